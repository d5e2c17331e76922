#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "net/NetTransport.h"

// A transport without a wire, for tests: it records every packet, link and close it is
// asked for and plays back the events a test scripts. A peer counts as connected between a
// scripted Connect event having been serviced and a scripted Disconnect event; Send to any
// other peer fails as ENet's does.
class CaptureTransport final : public NetTransport {
public:
    struct SentPacket {
        int peer;
        int channel;
        bool reliable;
        std::vector<std::uint8_t> bytes;
    };
    struct ConnectCall {
        std::uint32_t address;
        std::uint16_t port;
        int answer;
    };

    bool Create(std::uint16_t port, bool clientOnly) override;
    void Destroy() override;
    bool IsCreated() const override { return m_created; }
    int Connect(std::uint32_t address, std::uint16_t port) override;
    bool Send(int peer, int channel, const std::uint8_t* bytes, std::size_t size,
              bool reliable) override;
    void Disconnect(int peer) override;
    bool Service(TransportEvent& event, std::uint32_t timeoutMs) override;

    // Scripted events, served one per Service call in this order. A peer of -1 (or any
    // index outside 0..31) stands for a peer the host does not know.
    void QueueConnect(int peer);
    void QueueDisconnect(int peer);
    void QueueReceive(int peer, std::vector<std::uint8_t> bytes);
    std::size_t PendingEvents() const { return m_events.size(); }

    // Sends fail from now on while set, as when the link refuses the packet.
    bool failSends = false;
    // Create fails while set, as when the port is in use.
    bool failCreate = false;

    std::vector<SentPacket> sent;
    std::vector<ConnectCall> connects;
    std::vector<int> disconnects;
    int createCalls = 0;
    std::uint16_t createdPort = 0;
    bool createdClientOnly = false;

    bool IsPeerConnected(int peer) const;

private:
    struct Scripted {
        TransportEventKind kind;
        int peer;
        std::vector<std::uint8_t> bytes;
    };
    bool m_created = false;
    bool m_connected[kPeerCount] = {};
    // A peer that Connect handed out and that is not yet closed.
    bool m_linking[kPeerCount] = {};
    std::uint32_t m_linkAddress[kPeerCount] = {};
    std::uint16_t m_linkPort[kPeerCount] = {};
    std::deque<Scripted> m_events;
    std::vector<std::uint8_t> m_current;
};
