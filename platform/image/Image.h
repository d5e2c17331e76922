#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A decoded picture: 32-bit ARGB texels (0xAARRGGBB), rows from the top. Formats are
// recognised by content, not by name: uncompressed BMP, TGA (also RLE), baseline and
// progressive JPEG, PNG. Pictures without an alpha channel decode with alpha 0xFF.
class Image {
public:
    Image() = default;
    Image(std::uint32_t width, std::uint32_t height, std::uint32_t fill = 0);

    // Decodes bytes; false with a message in error (when given) on anything unreadable.
    static bool Decode(const void* bytes, std::size_t size, Image& out,
                       std::string* error = nullptr);
    // Reads a file (path rules of the file layer) and decodes it.
    static bool Load(std::string_view path, Image& out, std::string* error = nullptr);

    // Texels whose full ARGB equals key become 0x00000000. A key whose alpha is 0 matches
    // nothing (a zero key means "no key").
    void ApplyColourKey(std::uint32_t key);
    // Sets every alpha to 0xFF (formats without alpha).
    void ForceOpaque();

    std::uint32_t Width() const { return width_; }
    std::uint32_t Height() const { return height_; }
    bool Empty() const { return texels_.empty(); }
    // True when the source had an alpha channel.
    bool SourceHadAlpha() const { return sourceHadAlpha_; }

    std::uint32_t At(std::uint32_t x, std::uint32_t y) const { return texels_[y * width_ + x]; }
    void Set(std::uint32_t x, std::uint32_t y, std::uint32_t argb) {
        texels_[y * width_ + x] = argb;
    }
    const std::vector<std::uint32_t>& Texels() const { return texels_; }
    std::vector<std::uint32_t>& Texels() { return texels_; }

private:
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    bool sourceHadAlpha_ = false;
    std::vector<std::uint32_t> texels_;
};

}  // namespace platform
