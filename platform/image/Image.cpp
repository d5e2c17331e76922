#include "platform/image/Image.h"

#include "platform/fs/FileSystem.h"

#include <climits>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace platform {

Image::Image(std::uint32_t width, std::uint32_t height, std::uint32_t fill)
    : width_(width), height_(height), texels_(static_cast<std::size_t>(width) * height, fill) {}

bool Image::Decode(const void* bytes, std::size_t size, Image& out, std::string* error) {
    out = Image{};
    if (bytes == nullptr || size == 0 || size > static_cast<std::size_t>(INT_MAX)) {
        if (error) *error = "empty or oversized image data";
        return false;
    }
    const auto* data = static_cast<const stbi_uc*>(bytes);
    const int len = static_cast<int>(size);
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &channels)) {
        if (error) *error = std::string("unrecognised image: ") + stbi_failure_reason();
        return false;
    }
    stbi_uc* rgba = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (rgba == nullptr || w <= 0 || h <= 0) {
        if (error) *error = std::string("cannot decode image: ") + stbi_failure_reason();
        if (rgba) stbi_image_free(rgba);
        return false;
    }
    Image img(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h));
    img.sourceHadAlpha_ = (channels == 2 || channels == 4);
    const std::size_t n = img.texels_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const stbi_uc* p = rgba + i * 4;
        const std::uint32_t a = img.sourceHadAlpha_ ? p[3] : 0xFFu;
        img.texels_[i] = (a << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) |
                         std::uint32_t{p[2]};
    }
    stbi_image_free(rgba);
    out = std::move(img);
    return true;
}

bool Image::Load(std::string_view path, Image& out, std::string* error) {
    std::string bytes;
    if (!ReadFile(path, bytes)) {
        out = Image{};
        if (error) *error = "cannot read " + std::string(path);
        return false;
    }
    return Decode(bytes.data(), bytes.size(), out, error);
}

void Image::ApplyColourKey(std::uint32_t key) {
    if ((key >> 24) == 0) {
        return;
    }
    for (std::uint32_t& t : texels_) {
        if (t == key) {
            t = 0;
        }
    }
}

void Image::ForceOpaque() {
    for (std::uint32_t& t : texels_) {
        t |= 0xFF000000u;
    }
}

}  // namespace platform
