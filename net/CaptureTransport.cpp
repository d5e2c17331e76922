/*
 * Plays a network host from memory: the Queue calls append scripted events, and Service hands them
 * out in order while updating the per-peer flags that Connect and Send consult. Connect reserves
 * an index, but Send to it succeeds only once a Connect event for that peer has been serviced.
 * Destroy drops the links yet keeps queued events and recorded calls, so events can be scripted
 * before Create.
 */
#include "net/CaptureTransport.h"

#include <cstring>

namespace {

bool IsPeer(int peer) {
    return peer >= 0 && peer < NetTransport::kPeerCount;
}

}  // namespace

bool CaptureTransport::Create(std::uint16_t port, bool clientOnly) {
    Destroy();
    // Counted before the failure check, so refused attempts count too, while createdPort and
    // createdClientOnly keep the values of the last success.
    ++createCalls;
    if (failCreate) return false;
    m_created = true;
    createdPort = port;
    createdClientOnly = clientOnly;
    return true;
}

void CaptureTransport::Destroy() {
    m_created = false;
    std::memset(m_connected, 0, sizeof m_connected);
    std::memset(m_linking, 0, sizeof m_linking);
    m_current.clear();
}

int CaptureTransport::Connect(std::uint32_t address, std::uint16_t port) {
    int answer = -1;
    if (m_created) {
        // A pending or open link to the same address and port gives its index back, so a repeated
        // call takes no second slot.
        for (int i = 0; i < kPeerCount && answer < 0; ++i) {
            if ((m_linking[i] || m_connected[i]) && m_linkAddress[i] == address &&
                m_linkPort[i] == port) {
                answer = i;
            }
        }
        for (int i = 0; i < kPeerCount && answer < 0; ++i) {
            if (!m_linking[i] && !m_connected[i]) {
                m_linking[i] = true;
                m_linkAddress[i] = address;
                m_linkPort[i] = port;
                answer = i;
            }
        }
    }
    // Failed calls are recorded as well, with answer -1.
    connects.push_back({address, port, answer});
    return answer;
}

bool CaptureTransport::Send(int peer, int channel, const std::uint8_t* bytes, std::size_t size,
                            bool reliable) {
    if (!m_created || failSends || !IsPeer(peer) || !m_connected[peer]) return false;
    sent.push_back({peer, channel, reliable, std::vector<std::uint8_t>(bytes, bytes + size)});
    return true;
}

void CaptureTransport::Disconnect(int peer) {
    // Only notes the request: the link stays up until a scripted Disconnect event is serviced.
    if (m_created && IsPeer(peer)) disconnects.push_back(peer);
}

bool CaptureTransport::Service(TransportEvent& event, std::uint32_t) {
    event = TransportEvent{};
    m_current.clear();
    if (!m_created || m_events.empty()) return false;
    Scripted s = std::move(m_events.front());
    m_events.pop_front();
    event.kind = s.kind;
    event.peer = IsPeer(s.peer) ? s.peer : -1;
    if (IsPeer(s.peer)) {
        if (s.kind == TransportEventKind::Connect) m_connected[s.peer] = true;
        if (s.kind == TransportEventKind::Disconnect) {
            m_connected[s.peer] = false;
            m_linking[s.peer] = false;
        }
    }
    if (s.kind == TransportEventKind::Receive) {
        // event.data points into this member, so the bytes last until the next Service or Destroy
        // call.
        m_current = std::move(s.bytes);
        event.data = m_current.data();
        event.size = m_current.size();
    }
    return true;
}

void CaptureTransport::QueueConnect(int peer) {
    m_events.push_back({TransportEventKind::Connect, peer, {}});
}

void CaptureTransport::QueueDisconnect(int peer) {
    m_events.push_back({TransportEventKind::Disconnect, peer, {}});
}

void CaptureTransport::QueueReceive(int peer, std::vector<std::uint8_t> bytes) {
    m_events.push_back({TransportEventKind::Receive, peer, std::move(bytes)});
}

bool CaptureTransport::IsPeerConnected(int peer) const {
    return IsPeer(peer) && m_connected[peer];
}
