#pragma once

#include <cstddef>
#include <cstdint>

// What a transport reports from one service call.
enum class TransportEventKind : std::uint8_t {
    None = 0,
    Connect = 1,     // a peer's link came up
    Disconnect = 2,  // a peer's link closed or timed out; its index is free again
    Receive = 3,     // a packet arrived from a peer
};

struct TransportEvent {
    TransportEventKind kind = TransportEventKind::None;
    // The peer's index 0..31 in the transport's peer array; -1 when the peer is not one of
    // them.
    int peer = -1;
    // Receive only: the packet's bytes, owned by the transport and valid until its next
    // Service, Create or Destroy call.
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// The datagram link under ZORLNet: one host with 32 peer slots, numbered channels and
// reliable or unreliable packets. The game runs on ENet (EnetTransport); unit tests run on
// CaptureTransport, which records what is sent and plays back scripted events.
// No call blocks longer than the time-out it is given.
class NetTransport {
public:
    static constexpr int kPeerCount = 32;

    virtual ~NetTransport() = default;

    // Replaces any existing host (its peers vanish without events) by a new one: listening
    // on `port` on every address unless clientOnly, else unbound. False when it could not be
    // created; there is no host then.
    virtual bool Create(std::uint16_t port, bool clientOnly) = 0;
    virtual void Destroy() = 0;
    virtual bool IsCreated() const = 0;

    // Starts a link to address (IPv4, network byte order) and port and answers its peer
    // index; a peer that is already connected or connecting to that same address and port
    // is answered again without a second link. -1 without a host or a free peer.
    virtual int Connect(std::uint32_t address, std::uint16_t port) = 0;

    // Hands a copy of the bytes to the peer on `channel` and pushes it onto the wire. False,
    // with nothing queued, when the peer is not connected, the channel is outside the
    // link's channels or the packet is too large.
    virtual bool Send(int peer, int channel, const std::uint8_t* bytes, std::size_t size,
                      bool reliable) = 0;

    // Closes the peer's link once what was already sent to it has arrived; its Disconnect
    // event follows. Nothing for an index outside 0..31 or an idle peer.
    virtual void Disconnect(int peer) = 0;

    // At most one event, waiting up to timeoutMs for it (0: only what is already there).
    // False when there was none.
    virtual bool Service(TransportEvent& event, std::uint32_t timeoutMs) = 0;
};
