#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "net/NetTransport.h"
#include "net/ZNMessage.h"

// The game's network layer: one transport host with 32 peers, a connected flag per peer,
// the 6-byte header on every outgoing game message, and every received event turned into a
// ZNMessage on a first-in, first-out queue. Main thread only; nothing blocks (every service
// pass waits 0 ms unless told otherwise).
class ZORLNet {
public:
    static constexpr int kPeerCount = NetTransport::kPeerCount;
    // The game's messages travel on channels 0..8.
    static constexpr int kChannelCount = 9;

    // Over ENet.
    ZORLNet();
    // Over the given transport (tests hand in a CaptureTransport).
    explicit ZORLNet(std::unique_ptr<NetTransport> transport);
    ~ZORLNet();
    ZORLNet(const ZORLNet&) = delete;
    ZORLNet& operator=(const ZORLNet&) = delete;

    // Replaces any host by a new one, listening on `port` unless clientOnly, and stores the
    // port as the remote port of later Connect calls. The old host's peers vanish: their
    // connected flags and everything still queued are cleared. False when the host could
    // not be created (the port in use, say); the layer is then not set up.
    bool Setup(std::uint16_t port, bool clientOnly);

    // Starts a link to address (IPv4, network byte order) on the stored port and answers
    // the peer index; a peer already linked or linking to that address and port is answered
    // again. -1 without a host or a free peer. The link is up when its connect event is
    // queued (IsConnected).
    int Connect(std::uint32_t address);

    // Frames `length` payload bytes with the next send sequence and hands them to the peer
    // on `channel`, then runs one service pass. Nothing is sent, and the sequence does not
    // move, when the peer is not connected, the channel is outside 0..8, length is 0 or the
    // transport refuses the packet. True when it was sent.
    bool Send(int peer, int channel, std::uint16_t length, const void* payload, bool reliable);

    // One service pass: at most one transport event becomes a queued ZNMessage. Packets
    // without a well-formed message (shorter than the header, shorter than the header's
    // length, or an empty payload) and events of unknown peers are dropped here.
    void AddMessage(std::uint32_t timeoutMs = 0);

    // One service pass, then the head of the queue; null when it is empty.
    std::unique_ptr<ZNMessage> GetMessage();

    // Closes the link to a peer 0..31 once what was sent to it has arrived, then runs one
    // service pass. The connected flag drops when the disconnect event comes in.
    void Disconnect(int peer);
    // The same, but only while the peer index still holds the link of that incarnation: a
    // handler acting on an old queued event must not close a newer link on the same index.
    void Disconnect(int peer, std::uint32_t incarnation);

    bool IsConnected(int peer) const;
    // A number that changes every time a new link comes up on the peer index; the queued
    // events carry the one they belong to. 0 for an index outside 0..31.
    std::uint32_t Incarnation(int peer) const;
    bool HostCreated() const { return m_hostCreated; }
    std::uint16_t Port() const { return m_port; }
    std::size_t QueuedCount() const { return m_queue.Size(); }
    NetTransport& Transport() { return *m_transport; }

    // The process-wide send sequence: the sequence of the last message handed to a
    // transport (0 before the first). It wraps at 2^32.
    static std::uint32_t SendSequence();
    // Sets it, so that tests can cross the wrap.
    static void SetSendSequence(std::uint32_t sequence);

private:
    std::unique_ptr<NetTransport> m_transport;
    bool m_hostCreated = false;
    std::uint16_t m_port = 0;
    bool m_connected[kPeerCount] = {};
    std::uint32_t m_incarnation[kPeerCount] = {};
    ZNMessageQueue m_queue;
    // The outgoing packet, kept between sends.
    std::vector<std::uint8_t> m_packet;
};

// The game's one network layer, over ENet; created on first use, destroyed at exit.
ZORLNet& GetNet();
