/*
 * Frames outgoing game messages for the transport and turns the transport's events into queued
 * messages. Events are read in AddMessage alone, which moves the connected flags with them; Send,
 * GetMessage and Disconnect each run it without waiting, so link state advances as callers use the
 * layer. Setup comes first, since it creates the host and stores the port that Connect uses. The
 * send sequence is shared by all instances in the process.
 */
#include "net/ZORLNet.h"

#include <cstring>

#include "core/DebugTrace.h"
#include "net/EnetTransport.h"

namespace {

std::uint32_t g_sendSequence = 0;

bool IsPeerIndex(int peer) {
    return peer >= 0 && peer < ZORLNet::kPeerCount;
}

}  // namespace

ZORLNet::ZORLNet() : ZORLNet(std::make_unique<EnetTransport>()) {}

ZORLNet::ZORLNet(std::unique_ptr<NetTransport> transport) : m_transport(std::move(transport)) {}

ZORLNet::~ZORLNet() {
    m_transport->Destroy();
    m_queue.Clear();
}

std::uint32_t ZORLNet::SendSequence() {
    return g_sendSequence;
}

void ZORLNet::SetSendSequence(std::uint32_t sequence) {
    g_sendSequence = sequence;
}

bool ZORLNet::Setup(std::uint16_t port, bool clientOnly) {
    DebugTrace("Setting up socket on port %d... clientOnly = %d", port, clientOnly ? 1 : 0);
    m_transport->Destroy();
    m_hostCreated = false;
    m_port = port;
    // The incarnation counters are deliberately not cleared with the flags: if they restarted, an
    // event kept from the old host could match a new link on the same index.
    std::memset(m_connected, 0, sizeof m_connected);
    m_queue.Clear();
    if (!m_transport->Create(port, clientOnly)) {
        DebugTrace("An error occurred while trying to create an ENet server host.");
        return false;
    }
    m_hostCreated = true;
    return true;
}

int ZORLNet::Connect(std::uint32_t address) {
    if (!m_transport->IsCreated()) return -1;
    return m_transport->Connect(address, m_port);
}

bool ZORLNet::Send(int peer, int channel, std::uint16_t length, const void* payload,
                   bool reliable) {
    if (!IsPeerIndex(peer) || !m_connected[peer]) return false;
    if (channel < 0 || channel >= kChannelCount || length == 0 || !payload) return false;
    // Stored only once the transport accepts the packet, so a refused number is used again by the
    // next send. After 0xFFFFFFFF the sum wraps to 0.
    const std::uint32_t sequence = g_sendSequence + 1;
    m_packet.resize(kPacketHeaderSize + length);
    // Low byte first whatever the machine's byte order: 0x01020304 goes out as 04 03 02 01.
    for (int i = 0; i < 4; ++i) m_packet[i] = static_cast<std::uint8_t>(sequence >> (8 * i));
    m_packet[4] = static_cast<std::uint8_t>(length);
    m_packet[5] = static_cast<std::uint8_t>(length >> 8);
    std::memcpy(m_packet.data() + kPacketHeaderSize, payload, length);
    const bool sent = m_transport->Send(peer, channel, m_packet.data(), m_packet.size(), reliable);
    if (sent) g_sendSequence = sequence;
    // This pass may bring in the peer's disconnect, so the connected flag can already be down when
    // Send returns true.
    AddMessage(0);
    return sent;
}

void ZORLNet::AddMessage(std::uint32_t timeoutMs) {
    if (!m_transport->IsCreated()) {
        DebugTrace("NOTE: Zorlnet has not yet been initialized.");
        return;
    }
    TransportEvent event;
    if (!m_transport->Service(event, timeoutMs)) return;
    if (!IsPeerIndex(event.peer)) {
        DebugTrace("ZORLNET: UNKNOWN CLIENT!!!!");
        return;
    }
    auto node = std::make_unique<ZNMessage>();
    node->peer = static_cast<std::int16_t>(event.peer);
    node->kind = static_cast<std::uint8_t>(event.kind);
    switch (event.kind) {
        case TransportEventKind::Connect:
            m_connected[event.peer] = true;
            // Counts on connect but not on disconnect, so a disconnect event carries the same
            // number as the connect that opened its link.
            ++m_incarnation[event.peer];
            break;
        case TransportEventKind::Disconnect:
            m_connected[event.peer] = false;
            break;
        case TransportEventKind::Receive:
            node->Parse(node->peer, event.size, event.data);
            if (!node->HasData()) {
                DebugTrace("ZORLNET: dropped a malformed packet of %zu bytes from peer %d",
                           event.size, event.peer);
                return;
            }
            break;
        default:
            return;
    }
    node->incarnation = m_incarnation[event.peer];
    m_queue.Append(std::move(node));
}

std::unique_ptr<ZNMessage> ZORLNet::GetMessage() {
    // A null result does not prove that the transport is drained: this pass may have used up an
    // event that AddMessage dropped.
    AddMessage(0);
    return m_queue.Take();
}

void ZORLNet::Disconnect(int peer) {
    DebugTrace("Zorlnet Disconnecting");
    if (!IsPeerIndex(peer) || !m_transport->IsCreated()) return;
    m_transport->Disconnect(peer);
    AddMessage(0);
}

void ZORLNet::Disconnect(int peer, std::uint32_t incarnation) {
    // An event of incarnation 3 handled after the index was linked again as 4 closes nothing.
    if (!IsPeerIndex(peer) || m_incarnation[peer] != incarnation) return;
    Disconnect(peer);
}

bool ZORLNet::IsConnected(int peer) const {
    return IsPeerIndex(peer) && m_connected[peer];
}

std::uint32_t ZORLNet::Incarnation(int peer) const {
    return IsPeerIndex(peer) ? m_incarnation[peer] : 0;
}

ZORLNet& GetNet() {
    static ZORLNet net;
    return net;
}
