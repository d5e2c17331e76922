#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Little-endian reads and writes at fixed offsets of a message buffer. The codec tests a
// message's length once, before any read or write, so these do no bounds checks of their
// own.
class WireWriter {
public:
    explicit WireWriter(std::uint8_t* bytes) : m_bytes(bytes) {}

    void U8(std::size_t at, std::uint8_t v) { m_bytes[at] = v; }
    void U16(std::size_t at, std::uint16_t v) {
        m_bytes[at] = static_cast<std::uint8_t>(v);
        m_bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void I16(std::size_t at, std::int16_t v) { U16(at, static_cast<std::uint16_t>(v)); }
    void U32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) m_bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void I32(std::size_t at, std::int32_t v) { U32(at, static_cast<std::uint32_t>(v)); }
    void F32(std::size_t at, float v) { U32(at, std::bit_cast<std::uint32_t>(v)); }
    // At most capacity - 1 characters of text, then zeros to the end of the field.
    void Text(std::size_t at, const char* text, std::size_t capacity) {
        std::memset(m_bytes + at, 0, capacity);
        if (!text) return;
        std::size_t n = 0;
        while (n + 1 < capacity && text[n]) ++n;
        std::memcpy(m_bytes + at, text, n);
    }

private:
    std::uint8_t* m_bytes;
};

class WireReader {
public:
    explicit WireReader(const std::uint8_t* bytes) : m_bytes(bytes) {}

    std::uint8_t U8(std::size_t at) const { return m_bytes[at]; }
    std::uint16_t U16(std::size_t at) const {
        return static_cast<std::uint16_t>(m_bytes[at] | m_bytes[at + 1] << 8);
    }
    std::int16_t I16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::size_t at) const {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(m_bytes[at + i]) << (8 * i);
        return v;
    }
    std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
    float F32(std::size_t at) const { return std::bit_cast<float>(U32(at)); }
    const std::uint8_t* At(std::size_t at) const { return m_bytes + at; }

private:
    const std::uint8_t* m_bytes;
};
