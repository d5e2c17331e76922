/*
 * Turns encoded images or the results of a callback into texture contents. CreateTextureFromFile
 * reads the bytes and passes them to CreateTextureFromMemory, which decodes them, settles the
 * format and writes the texels under a lock, by way of a staging texture for the default pool.
 * FillTexture computes the texels of an existing texture instead. Both ways write 16-bit texels
 * for R5G6B5 and 32-bit ones otherwise.
 */
#include "platform/gfx/TextureFile.h"

#include "platform/fs/FileSystem.h"
#include "platform/image/Image.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace platform {

namespace {

std::uint16_t ToR5G6B5(std::uint32_t argb) {
    // Keeps the top 5, 6 and 5 bits and drops alpha: 0xFFFF8040 has 255, 128 and 64, which become
    // 31, 32 and 8 and pack to 0xFC08.
    const std::uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

// Writes ARGB texels into a locked level of the given format.
void WriteTexels(const GfxLockedRect& rect, GfxFormat format, std::uint32_t width,
                 std::uint32_t height, const std::uint32_t* argb) {
    auto* base = static_cast<std::uint8_t*>(rect.bits);
    for (std::uint32_t y = 0; y < height; ++y) {
        // The target steps by its pitch, which may exceed the bytes of a row; the source is packed
        // at width texels.
        std::uint8_t* row = base + static_cast<std::size_t>(y) * rect.pitch;
        const std::uint32_t* src = argb + static_cast<std::size_t>(y) * width;
        if (format == GfxFormat::R5G6B5) {
            auto* dst = reinterpret_cast<std::uint16_t*>(row);
            for (std::uint32_t x = 0; x < width; ++x) dst[x] = ToR5G6B5(src[x]);
        } else {
            std::memcpy(row, src, static_cast<std::size_t>(width) * 4);
        }
    }
}

std::uint32_t ToByte(float c) {
    const float clamped = std::clamp(c, 0.0f, 1.0f);
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128. The clamp keeps the result
    // within 0..255.
    return static_cast<std::uint32_t>(clamped * 255.0f + 0.5f);
}

}  // namespace

GfxResult CreateTextureFromMemory(GfxDevice& device, const void* bytes, std::size_t size,
                                  std::uint32_t colourKey, GfxFormat format, GfxPool pool,
                                  GfxTexture** out) {
    if (out == nullptr) {
        return kGfxInvalidCall;
    }
    *out = nullptr;
    Image image;
    if (!Image::Decode(bytes, size, image)) {
        return kGfxFail;
    }
    // A non-zero key forces A8R8G8B8 whatever was asked. Without one, the two formats that lack
    // alpha are kept, and any other becomes A8R8G8B8, so WriteTexels meets only 2-byte and 4-byte
    // texels.
    if (colourKey != 0) {
        image.ApplyColourKey(colourKey);
        format = GfxFormat::A8R8G8B8;
    } else if (format == GfxFormat::X8R8G8B8 || format == GfxFormat::R5G6B5) {
        image.ForceOpaque();
    } else {
        format = GfxFormat::A8R8G8B8;
    }

    // Default-pool textures cannot be locked: fill a system-memory copy and update.
    const bool staged = (pool == GfxPool::Default);
    GfxTexture* target = nullptr;
    GfxResult r = device.CreateTexture(image.Width(), image.Height(), 1, 0, format, pool, &target);
    if (GfxFailed(r)) {
        return r;
    }
    // The same texture as target unless staged, so only the staged case has a second one to
    // release.
    GfxTexture* fill = target;
    if (staged) {
        r = device.CreateTexture(image.Width(), image.Height(), 1, 0, format, GfxPool::SystemMem,
                                 &fill);
        if (GfxFailed(r)) {
            target->Release();
            return r;
        }
    }
    GfxLockedRect rect;
    r = fill->LockRect(rect);
    if (GfxSucceeded(r)) {
        WriteTexels(rect, format, image.Width(), image.Height(), image.Texels().data());
        r = fill->UnlockRect();
    }
    if (GfxSucceeded(r) && staged) {
        r = device.UpdateTexture(fill, target);
    }
    // The staging texture goes whether or not the steps above succeeded. target is released only
    // on failure, and *out is set only once everything has worked.
    if (staged) {
        fill->Release();
    }
    if (GfxFailed(r)) {
        target->Release();
        return r;
    }
    *out = target;
    return kGfxOk;
}

GfxResult CreateTextureFromFile(GfxDevice& device, const char* path, std::uint32_t colourKey,
                                GfxFormat format, GfxPool pool, GfxTexture** out) {
    // Cleared before the path is checked, so a failure leaves null in any out that was given.
    if (out) {
        *out = nullptr;
    }
    if (path == nullptr || out == nullptr) {
        return kGfxInvalidCall;
    }
    std::string bytes;
    if (!ReadFile(path, bytes)) {
        return kGfxFail;
    }
    return CreateTextureFromMemory(device, bytes.data(), bytes.size(), colourKey, format, pool,
                                   out);
}

GfxResult FillTexture(GfxTexture& texture, TextureFillFunction fill, void* data) {
    if (fill == nullptr) {
        return kGfxInvalidCall;
    }
    const GfxFormat format = texture.Format();
    const std::uint32_t w = texture.Width(), h = texture.Height();
    GfxLockedRect rect;
    const GfxResult r = texture.LockRect(rect);
    if (GfxFailed(r)) {
        return r;
    }
    const Vec2 texelSize{1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h)};
    auto* base = static_cast<std::uint8_t*>(rect.bits);
    for (std::uint32_t y = 0; y < h; ++y) {
        std::uint8_t* row = base + static_cast<std::size_t>(y) * rect.pitch;
        for (std::uint32_t x = 0; x < w; ++x) {
            // Samples texel centres: in a texture 4 wide, x = 0 gives 0.125 and x = 3 gives 0.875.
            const Vec2 uv{(static_cast<float>(x) + 0.5f) * texelSize.x,
                          (static_cast<float>(y) + 0.5f) * texelSize.y};
            Vec4 c;
            fill(&c, &uv, &texelSize, data);
            // The callback's x, y, z and w are red, green, blue and alpha; alpha moves to the top
            // byte.
            std::uint32_t argb =
                (ToByte(c.w) << 24) | (ToByte(c.x) << 16) | (ToByte(c.y) << 8) | ToByte(c.z);
            if (format == GfxFormat::R5G6B5) {
                reinterpret_cast<std::uint16_t*>(row)[x] = ToR5G6B5(argb);
            } else {
                if (format == GfxFormat::X8R8G8B8) argb |= 0xFF000000u;
                reinterpret_cast<std::uint32_t*>(row)[x] = argb;
            }
        }
    }
    return texture.UnlockRect();
}

}  // namespace platform
