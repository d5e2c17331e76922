/*
 * Runs one ENet host and translates between its peer pointers and the plain indices 0 to
 * kPeerCount - 1 that callers use. Create makes the host, Connect and Send act on it, and Service
 * must be called regularly, since it drives ENet's protocol and yields at most one event per call.
 * Without a host these calls fail quietly with false or -1. The constructor and destructor share a
 * process-wide count that is not locked, so objects should be made and destroyed on one thread.
 */
#include "net/EnetTransport.h"

#include <enet/enet.h>

#include "core/DebugTrace.h"
#include "net/SocketLayer.h"

namespace {

// Process-wide: decides who starts and stops the socket layer and ENet.
int g_useCount = 0;

// The count is raised before the start-up result is known, so a failed start is still paired with
// one ReleaseEnet call.
void AcquireEnet() {
    if (g_useCount < 1) {
        g_useCount = 1;
        Windows_Startup();
        if (enet_initialize() == 0) {
            DebugTrace("ZORLNet initialized");
        } else {
            DebugTrace("ZORLNet failed to initialized");
        }
    } else {
        ++g_useCount;
    }
}

void ReleaseEnet() {
    --g_useCount;
    if (g_useCount < 1) {
        // Reverse of the start order: ENet uses the sockets, so it stops before the socket layer
        // does.
        enet_deinitialize();
        Windows_Cleanup();
    }
}

}  // namespace

EnetTransport::EnetTransport() {
    AcquireEnet();
}

EnetTransport::~EnetTransport() {
    // The host has to go first, because ReleaseEnet may shut ENet down.
    Destroy();
    ReleaseEnet();
}

int EnetTransport::UseCount() {
    return g_useCount;
}

bool EnetTransport::Create(std::uint16_t port, bool clientOnly) {
    // A repeated Create replaces the current host; its peers are dropped without a disconnect
    // notice, so call Disconnect and keep servicing first if they should hear of it.
    Destroy();
    ENetAddress bindAddress{};
    bindAddress.host = ENET_HOST_ANY;
    bindAddress.port = port;
    // Channel limit 0 is ENet's maximum; bandwidth 0 is unlimited.
    m_host = enet_host_create(clientOnly ? nullptr : &bindAddress, kPeerCount, 0, 0, 0);
    if (!m_host) return false;
    m_host->maximumPacketSize = kMaximumPacketSize;
    m_listening = !clientOnly;
    return true;
}

void EnetTransport::Destroy() {
    if (m_host) enet_host_destroy(m_host);
    m_host = nullptr;
    m_listening = false;
    m_received.clear();
}

int EnetTransport::Connect(std::uint32_t address, std::uint16_t port) {
    if (!m_host) return -1;
    // One link per address and port: a peer in any state but disconnected is reused, including one
    // still connecting or closing.
    for (int i = 0; i < kPeerCount; ++i) {
        const ENetPeer& p = m_host->peers[i];
        if (p.state != ENET_PEER_STATE_DISCONNECTED && p.address.host == address &&
            p.address.port == port) {
            return i;
        }
    }
    ENetAddress remote{};
    remote.host = address;
    remote.port = port;
    ENetPeer* peer = enet_host_connect(m_host, &remote, kConnectChannels, 0);
    if (!peer) return -1;
    // ENet keeps a host's peers in one array, so the pointer difference is the index: &peers[5]
    // gives 5.
    return static_cast<int>(peer - m_host->peers);
}

bool EnetTransport::Send(int peer, int channel, const std::uint8_t* bytes, std::size_t size,
                         bool reliable) {
    // Channels 0 to 254 are the 255 that Connect asks for.
    if (!m_host || peer < 0 || peer >= kPeerCount || channel < 0 || channel > 254) return false;
    if (!bytes || size == 0) return false;
    ENetPacket* packet = enet_packet_create(bytes, size, reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (!packet) return false;
    if (enet_peer_send(&m_host->peers[peer], static_cast<enet_uint8>(channel), packet) < 0) {
        // ENet did not take the packet: it is still ours to free.
        enet_packet_destroy(packet);
        return false;
    }
    // Puts the packet on the wire now instead of at the next Service call.
    enet_host_flush(m_host);
    return true;
}

void EnetTransport::Disconnect(int peer) {
    if (!m_host || peer < 0 || peer >= kPeerCount) return;
    // Waits for the packets already queued to this peer, so that a last answer (a refusal,
    // the host's leaving notice) arrives before the link closes: a peer that receives the
    // close drops whatever it had not yet handed out.
    enet_peer_disconnect_later(&m_host->peers[peer], 0);
    enet_host_flush(m_host);
}

bool EnetTransport::Service(TransportEvent& event, std::uint32_t timeoutMs) {
    event = TransportEvent{};
    m_received.clear();
    if (!m_host) return false;
    ENetEvent e{};
    // Zero means that nothing happened within timeoutMs and a negative value that ENet failed;
    // callers see false for both.
    if (enet_host_service(m_host, &e, timeoutMs) <= 0) return false;
    int index = -1;
    if (e.peer && e.peer >= m_host->peers && e.peer < m_host->peers + kPeerCount) {
        index = static_cast<int>(e.peer - m_host->peers);
    }
    event.peer = index;
    switch (e.type) {
        case ENET_EVENT_TYPE_CONNECT:
            event.kind = TransportEventKind::Connect;
            // Applied as each link comes up, so a later SetPeerTimeout leaves open links alone. If
            // only some of the values are 0, ENet uses its default for those.
            if (e.peer && (m_timeoutLimit || m_timeoutMinimum || m_timeoutMaximum)) {
                enet_peer_timeout(e.peer, m_timeoutLimit, m_timeoutMinimum, m_timeoutMaximum);
            }
            break;
        case ENET_EVENT_TYPE_DISCONNECT:
            event.kind = TransportEventKind::Disconnect;
            // ENet has reset the peer when it reports the close; make sure of it, so that
            // the index is free for a new link.
            if (e.peer && e.peer->state != ENET_PEER_STATE_DISCONNECTED) {
                enet_peer_reset(e.peer);
                enet_host_flush(m_host);
            }
            break;
        case ENET_EVENT_TYPE_RECEIVE:
            event.kind = TransportEventKind::Receive;
            if (e.packet) {
                // event.data will point at this copy, which stays valid until the next Service or
                // Destroy call.
                m_received.assign(e.packet->data, e.packet->data + e.packet->dataLength);
                enet_packet_destroy(e.packet);
            }
            event.data = m_received.data();
            event.size = m_received.size();
            break;
        default:
            if (e.packet) enet_packet_destroy(e.packet);
            return false;
    }
    return true;
}

void EnetTransport::SetPeerTimeout(std::uint32_t limit, std::uint32_t minimumMs,
                                   std::uint32_t maximumMs) {
    m_timeoutLimit = limit;
    m_timeoutMinimum = minimumMs;
    m_timeoutMaximum = maximumMs;
}

std::uint16_t EnetTransport::BoundPort() const {
    return m_host && m_listening ? m_host->address.port : 0;
}

std::uint32_t EnetTransport::TotalSentBytes() const {
    // The counter belongs to the host, so it restarts at 0 with each Create and wraps around past
    // 32 bits.
    return m_host ? m_host->totalSentData : 0;
}

std::uint32_t EnetTransport::TotalReceivedBytes() const {
    return m_host ? m_host->totalReceivedData : 0;
}
