/*
 * Turns raw packets into messages and keeps them in a singly linked queue, where each node owns
 * the one after it. The queue's tail is a plain pointer into that chain, so adding, taking and
 * clearing must keep it in step with the owning head.
 */
#include "net/ZNMessage.h"

#include <cstring>

ZNMessage::~ZNMessage() {
    // Unlink the rest iteratively: a long chain must not recurse node by node.
    std::unique_ptr<ZNMessage> rest = std::move(next);
    while (rest) rest = std::move(rest->next);
}

void ZNMessage::Free() {
    data.clear();
    data.shrink_to_fit();
    length = 0;
}

std::size_t ZNMessage::Parse(std::int16_t fromPeer, std::size_t size, const std::uint8_t* packet) {
    peer = fromPeer;
    receivedLength = static_cast<std::uint16_t>(size > 0xFFFF ? 0xFFFF : size);
    data.clear();
    if (!packet || size < kPacketHeaderSize) return 0;
    sequence = static_cast<std::uint32_t>(packet[0]) | static_cast<std::uint32_t>(packet[1]) << 8 |
               static_cast<std::uint32_t>(packet[2]) << 16 |
               static_cast<std::uint32_t>(packet[3]) << 24;
    length = static_cast<std::uint16_t>(packet[4] | packet[5] << 8);
    // Bytes 4 and 5 of 0x2C and 0x01 give length 300 and total 306; surplus bytes in a longer
    // packet are not copied.
    const std::size_t total = kPacketHeaderSize + length;
    if (total > size) return 0;
    if (length == 0) return kPacketHeaderSize;
    data.assign(packet, packet + total);
    return total;
}

void ZNMessageQueue::Append(std::unique_ptr<ZNMessage> message) {
    if (!message) return;
    message->next.reset();
    ZNMessage* raw = message.get();
    if (m_tail) {
        m_tail->next = std::move(message);
    } else {
        m_head = std::move(message);
    }
    m_tail = raw;
    ++m_size;
}

std::unique_ptr<ZNMessage> ZNMessageQueue::Take() {
    if (!m_head) return nullptr;
    std::unique_ptr<ZNMessage> head = std::move(m_head);
    m_head = std::move(head->next);
    // The last node now belongs to the caller; a tail still pointing at it would make the next
    // Append link into that node.
    if (!m_head) m_tail = nullptr;
    --m_size;
    return head;
}

void ZNMessageQueue::Clear() {
    while (m_head) m_head = std::move(m_head->next);
    m_tail = nullptr;
    m_size = 0;
}
