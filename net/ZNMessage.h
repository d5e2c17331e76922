#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The header in front of every game message on the wire (little-endian): the sender's send
// sequence (u32 at 0) and the payload length (u16 at 4); the payload follows at 6.
constexpr std::size_t kPacketHeaderSize = 6;

// What a ZNMessage reports (the transport's event kinds).
enum ZNMessageKind : std::uint8_t {
    ZNMessageConnect = 1,
    ZNMessageDisconnect = 2,
    ZNMessageData = 3,
};

// One received event: a peer's link coming up or closing, or one framed game message.
// Owned by the queue until ZORLNet::GetMessage hands it out, then by the caller.
struct ZNMessage {
    std::uint32_t sequence = 0;        // from the packet header; 0 for other events
    std::uint16_t length = 0;          // the payload length from the header
    std::uint16_t receivedLength = 0;  // the packet's size, held to 16 bits
    std::uint8_t kind = 0;             // ZNMessageKind
    // The whole packet, header and payload (length + 6 bytes); empty for other events.
    std::vector<std::uint8_t> data;
    std::int16_t peer = -1;  // the peer's index 0..31; -1 when not among them
    // Which link of that peer index the event belongs to (ZORLNet::Incarnation).
    std::uint32_t incarnation = 0;
    std::unique_ptr<ZNMessage> next;

    ~ZNMessage();

    bool HasData() const { return !data.empty(); }
    // The game message after the header, `length` bytes; null without data.
    const std::uint8_t* Payload() const {
        return data.empty() ? nullptr : data.data() + kPacketHeaderSize;
    }
    // Drops the data; length becomes 0.
    void Free();
    // Takes one packet of `receivedLength` bytes from `peer`. Keeps a copy of header and
    // payload and answers the bytes used (length + 6) only when the packet holds a header
    // whose non-zero length fits in it; else keeps no data and answers 0 (a header with
    // length 0 answers 6, still without data).
    std::size_t Parse(std::int16_t peer, std::size_t receivedLength, const std::uint8_t* packet);
};

// The received events in arrival order: appended at the tail, taken from the head.
class ZNMessageQueue {
public:
    ZNMessageQueue() = default;
    ~ZNMessageQueue() { Clear(); }
    ZNMessageQueue(const ZNMessageQueue&) = delete;
    ZNMessageQueue& operator=(const ZNMessageQueue&) = delete;

    void Append(std::unique_ptr<ZNMessage> message);
    // The head, removed; null when the queue is empty.
    std::unique_ptr<ZNMessage> Take();
    // Frees every node and its data.
    void Clear();
    bool Empty() const { return !m_head; }
    std::size_t Size() const { return m_size; }

private:
    std::unique_ptr<ZNMessage> m_head;
    ZNMessage* m_tail = nullptr;
    std::size_t m_size = 0;
};
