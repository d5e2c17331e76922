#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP server on 127.0.0.1 (a port of its own) that answers each GET with what the test's
// route gives for the request target, and records every target it was asked for. Answers
// can be sent slowly, cut short or held open, to stand in for a hostile or broken server.
struct StandInAnswer {
    std::string head;  // status line and headers, up to and including the blank line
    std::string body;
    // The body goes out in pieces of pieceBytes with pauseMs between them (0: at once).
    std::size_t pieceBytes = 0;
    int pauseMs = 0;
    // After head and body the connection stays open, silent, until the server stops.
    bool holdOpen = false;
    // Nothing at all is sent: the connection stays open, silent, until the server stops.
    bool silent = false;

    // A complete answer with that status and a Content-Length.
    static StandInAnswer Status(int status, std::string body,
                                const std::string& extraHeaders = std::string());
    static StandInAnswer Ok(std::string body) { return Status(200, std::move(body)); }
    static StandInAnswer Redirect(const std::string& location);
};

class StandInServer {
public:
    using Route = std::function<StandInAnswer(const std::string& target)>;

    explicit StandInServer(Route route);
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    int Port() const { return m_port; }
    // "127.0.0.1:port"
    std::string HostAndPort() const;
    // "http://127.0.0.1:port" followed by the target.
    std::string Url(const std::string& target) const;
    // Every request target so far, in order.
    std::vector<std::string> Requests() const;

private:
    void Serve();
    void Answer(int connection);
    // Waits up to ms; false when the server is stopping.
    bool Pause(int ms);

    Route m_route;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::string> m_requests;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};
