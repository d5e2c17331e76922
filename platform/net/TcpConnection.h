#pragma once

#include <cstdint>
#include <string>

namespace platform {

// One outgoing TCP connection that never blocks: the connect is started and then polled,
// sends and receives take what the socket takes now. Writing to a connection the other
// side closed answers an error (no SIGPIPE). Closed on destruction.
class TcpConnection {
public:
    enum class State { Closed, Connecting, Connected, Failed };

    TcpConnection() = default;
    ~TcpConnection() { Close(); }
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Starts connecting to an IPv4 address (network byte order) and port. False (state
    // Failed) when no socket could be made or the connect failed at once.
    bool Start(std::uint32_t address, std::uint16_t port);
    // The state now: a pending connect that completed becomes Connected, a refused or
    // unreachable one Failed.
    State Poll();
    State Current() const { return state_; }
    // Bytes taken by the socket (0 when it takes none now); -1 on an error.
    long Send(const void* data, std::size_t size);
    // Bytes read into the buffer; 0 when nothing is there yet; -1 when the other side closed
    // or the connection failed.
    long Receive(void* buffer, std::size_t size);
    // The dotted local address of the connection ("" when unknown).
    std::string LocalAddress() const;
    // The system's text for the last failure.
    const std::string& ErrorText() const { return error_; }
    void Close();

private:
    int fd_ = -1;
    State state_ = State::Closed;
    std::string error_;
};

// The dotted form of an IPv4 address in network byte order.
std::string DottedAddress(std::uint32_t address);

}  // namespace platform
