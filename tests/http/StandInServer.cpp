/*
 * Serves canned HTTP answers from loopback sockets, with one thread that accepts and one more for
 * each connection. Serve passes each accepted socket to Answer, which reads the request head,
 * records the target, asks the route for an answer and sends it as that answer directs. Routes
 * therefore run on connection threads, possibly several at once. m_stopping ends the loops, m_wake
 * cuts waits short, and m_mutex guards the recorded targets.
 */
#include "StandInServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

StandInAnswer StandInAnswer::Status(int status, std::string body, const std::string& extraHeaders) {
    StandInAnswer answer;
    // Each extra header has to bring its own line end, because the blank line that closes the head
    // follows directly. The length is read here, before body is moved from below.
    answer.head = "HTTP/1.1 " + std::to_string(status) +
                  " Status\r\nContent-Length: " + std::to_string(body.size()) +
                  "\r\nConnection: close\r\n" + extraHeaders + "\r\n";
    answer.body = std::move(body);
    return answer;
}

StandInAnswer StandInAnswer::Redirect(const std::string& location) {
    return Status(302, std::string(), "Location: " + location + "\r\n");
}

StandInServer::StandInServer(Route route) : m_route(std::move(route)) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, and getsockname below reads back which one it was.
    address.sin_port = 0;
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 16);
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    // The thread starts last, since Serve uses the listener at once.
    m_acceptor = std::thread([this] { Serve(); });
}

StandInServer::~StandInServer() {
    {
        // Setting the flag under the mutex keeps a thread in Pause from testing it, missing the
        // notify and then sleeping out its full wait.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    // The acceptor is joined first because it adds to m_connections; after that the list no longer
    // changes and can be walked.
    m_acceptor.join();
    for (std::thread& connection : m_connections) connection.join();
    ::close(m_listener);
}

std::string StandInServer::HostAndPort() const {
    return "127.0.0.1:" + std::to_string(m_port);
}

std::string StandInServer::Url(const std::string& target) const {
    return "http://" + HostAndPort() + target;
}

std::vector<std::string> StandInServer::Requests() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

bool StandInServer::Pause(int ms) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // wait_for returns the value of the predicate, so a stop gives false at once and a full wait
    // gives true.
    return !m_wake.wait_for(lock, std::chrono::milliseconds(ms),
                            [this] { return m_stopping.load(); });
}

void StandInServer::Serve() {
    while (!m_stopping) {
        // Polling for 20 ms at a time, instead of blocking in accept, lets the loop notice
        // m_stopping soon.
        pollfd ready{m_listener, POLLIN, 0};
        if (::poll(&ready, 1, 20) <= 0) continue;
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        m_connections.emplace_back([this, connection] {
            Answer(connection);
            ::close(connection);
        });
    }
}

void StandInServer::Answer(int connection) {
    std::string request;
    char buffer[2048];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // One recv may bring only part of the head, so bytes are gathered until the blank line, for
    // about 5 seconds at most.
    while (request.find("\r\n\r\n") == std::string::npos) {
        if (m_stopping || std::chrono::steady_clock::now() > deadline) return;
        pollfd ready{connection, POLLIN, 0};
        if (::poll(&ready, 1, 20) <= 0) continue;
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    // "GET <target> HTTP/1.1"
    const std::size_t first = request.find(' ');
    const std::size_t second = request.find(' ', first + 1);
    // For "GET /f HTTP/1.1" the blanks are at 3 and 6, so two characters from position 4 give
    // "/f".
    const std::string target = request.substr(first + 1, second - first - 1);
    {
        // The target is recorded before anything is sent, so a client that has its answer will
        // find it in Requests.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(target);
    }
    const StandInAnswer answer = m_route(target);
    // MSG_NOSIGNAL turns a send to a client that has hung up into an error, where SIGPIPE would
    // end the test program.
    auto send = [connection](const std::string& bytes) {
        return bytes.empty() || ::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
                                    static_cast<ssize_t>(bytes.size());
    };
    if (!answer.silent) {
        if (!send(answer.head)) return;
        if (answer.pieceBytes == 0) {
            if (!send(answer.body)) return;
        } else {
            // substr shortens the last piece when the body is not a multiple of pieceBytes.
            for (std::size_t at = 0; at < answer.body.size(); at += answer.pieceBytes) {
                if (!send(answer.body.substr(at, answer.pieceBytes))) return;
                if (answer.pauseMs > 0 && !Pause(answer.pauseMs)) return;
            }
        }
    }
    if (answer.holdOpen || answer.silent) {
        while (Pause(50)) {}
    }
}
