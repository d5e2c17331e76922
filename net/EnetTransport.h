#pragma once

#include <cstdint>
#include <vector>

#include "net/NetTransport.h"

struct _ENetHost;

// The game's transport: one ENet host with 32 peers and unlimited bandwidth. Every object
// keeps ENet initialised while it lives (a process-wide use count: the first starts ENet,
// the last one destroyed stops it); it stays usable when ENet fails to start, only Create
// then fails.
class EnetTransport final : public NetTransport {
public:
    // The largest packet a host accepts or sends, header included: well above the largest
    // game message, far below what ENet's reassembly would otherwise take from a peer.
    static constexpr std::size_t kMaximumPacketSize = 4096;
    // Channels a client asks for when it connects; the game's messages use 0..8.
    static constexpr int kConnectChannels = 255;

    EnetTransport();
    ~EnetTransport() override;
    EnetTransport(const EnetTransport&) = delete;
    EnetTransport& operator=(const EnetTransport&) = delete;

    bool Create(std::uint16_t port, bool clientOnly) override;
    void Destroy() override;
    bool IsCreated() const override { return m_host != nullptr; }
    int Connect(std::uint32_t address, std::uint16_t port) override;
    bool Send(int peer, int channel, const std::uint8_t* bytes, std::size_t size,
              bool reliable) override;
    void Disconnect(int peer) override;
    bool Service(TransportEvent& event, std::uint32_t timeoutMs) override;

    // ENet's time-out of a silent peer for links that come up from now on (ENet's own
    // defaults while all three are 0). For tests that must see a time-out quickly.
    void SetPeerTimeout(std::uint32_t limit, std::uint32_t minimumMs, std::uint32_t maximumMs);
    // The port the host is bound to (the system's choice when Create was given 0); 0 for a
    // client host or without a host.
    std::uint16_t BoundPort() const;

    // Bytes ENet put on and took off the wire since the host was created.
    std::uint32_t TotalSentBytes() const;
    std::uint32_t TotalReceivedBytes() const;

    // How many EnetTransport objects keep ENet initialised.
    static int UseCount();

private:
    _ENetHost* m_host = nullptr;
    bool m_listening = false;
    std::uint32_t m_timeoutLimit = 0;
    std::uint32_t m_timeoutMinimum = 0;
    std::uint32_t m_timeoutMaximum = 0;
    // The last received packet, copied out of ENet's so that it can be freed at once.
    std::vector<std::uint8_t> m_received;
};
