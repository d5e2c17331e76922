/*
 * Runs a non-blocking IPv4 TCP client socket. Start opens it and begins connecting, Poll moves
 * Connecting to Connected or Failed, and Send and Receive work just in the Connected state. Both
 * return a byte count, 0 for try again later, or -1 for the end or an error.
 */
#include "platform/net/TcpConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool TcpConnection::Start(std::uint32_t address, std::uint16_t port) {
    Close();
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        error_ = std::strerror(errno);
        state_ = State::Failed;
        return false;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    // The address is already in network byte order, unlike the port, which is converted above.
    to.sin_addr.s_addr = address;
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) {
        state_ = State::Connected;
        return true;
    }
    if (errno == EINPROGRESS) {
        state_ = State::Connecting;
        return true;
    }
    // The text is taken before Close, whose own system call may change errno. Failed is set after
    // it, because Close sets Closed.
    error_ = std::strerror(errno);
    Close();
    state_ = State::Failed;
    return false;
}

TcpConnection::State TcpConnection::Poll() {
    if (state_ != State::Connecting) return state_;
    pollfd p{fd_, POLLOUT, 0};
    // A zero timeout makes this a glance: still connecting means no change.
    if (::poll(&p, 1, 0) <= 0) return state_;
    int err = 0;
    socklen_t len = sizeof err;
    // Writable just means the attempt has ended; SO_ERROR tells whether it succeeded.
    if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
    if (err != 0) {
        error_ = std::strerror(err);
        Close();
        state_ = State::Failed;
    } else {
        state_ = State::Connected;
    }
    return state_;
}

long TcpConnection::Send(const void* data, std::size_t size) {
    if (state_ != State::Connected) return -1;
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE. The count may
    // be less than size, leaving the rest to the caller.
    const ssize_t n = ::send(fd_, data, size, MSG_NOSIGNAL);
    if (n >= 0) return static_cast<long>(n);
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
    error_ = std::strerror(errno);
    return -1;
}

long TcpConnection::Receive(void* buffer, std::size_t size) {
    if (state_ != State::Connected) return -1;
    const ssize_t n = ::recv(fd_, buffer, size, 0);
    if (n > 0) return static_cast<long>(n);
    // The peer has closed its side; error_ is not touched here.
    if (n == 0) return -1;
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return 0;
    error_ = std::strerror(errno);
    return -1;
}

std::string TcpConnection::LocalAddress() const {
    if (fd_ < 0) return std::string();
    sockaddr_in self{};
    socklen_t len = sizeof self;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&self), &len) != 0) return std::string();
    return DottedAddress(self.sin_addr.s_addr);
}

void TcpConnection::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    state_ = State::Closed;
}

std::string DottedAddress(std::uint32_t address) {
    char text[INET_ADDRSTRLEN] = {};
    in_addr in{};
    in.s_addr = address;
    if (!::inet_ntop(AF_INET, &in, text, sizeof text)) return std::string();
    return text;
}

}  // namespace platform
