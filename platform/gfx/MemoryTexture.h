/*
 * Declares the in-memory texture that implements GfxTexture on top of MemoryResource's counting
 * and locking. Callers write through LockRect; a backend reads the same storage through Texels and
 * Pitch, and can note beside it the sampler values it last applied.
 */
#pragma once

#include "platform/gfx/GfxTexture.h"
#include "platform/gfx/MemoryResource.h"

#include <vector>

namespace platform {

class MemoryTexture final : public GfxTexture, public MemoryResource {
public:
    MemoryTexture(std::shared_ptr<DeviceLink> link, std::uint32_t width, std::uint32_t height,
                  std::uint32_t levels, std::uint32_t usage, GfxFormat format, GfxPool pool);

    std::uint32_t AddRef() override { return DoAddRef(); }
    std::uint32_t Release() override { return DoRelease(); }
    GfxResult LockRect(GfxLockedRect& out) override;
    GfxResult UnlockRect() override;
    std::uint32_t Width() const override { return width_; }
    std::uint32_t Height() const override { return height_; }
    std::uint32_t Levels() const override { return levels_; }
    GfxFormat Format() const override { return format_; }
    GfxPool Pool() const override { return pool_; }
    std::uint32_t Usage() const override { return usage_; }

    // Bytes per row, without padding: 64 texels of a 4-byte format give 256.
    std::uint32_t Pitch() const { return width_ * GfxFormatBytes(format_); }
    const std::uint8_t* Texels() const { return texels_.data(); }
    // Replaces the contents (UpdateTexture); sizes and formats must match.
    void CopyFrom(const MemoryTexture& source);
    bool Lockable() const;

    // Sampler parameters last given to the backend's object.
    std::uint32_t appliedMin = 0, appliedMag = 0, appliedU = 0, appliedV = 0;

private:
    // Holds one level, width * height * bytes per texel, zeroed at creation; levels_ does not
    // enter into its size.
    std::vector<std::uint8_t> texels_;
    std::uint32_t width_;
    std::uint32_t height_;
    std::uint32_t levels_;
    std::uint32_t usage_;
    GfxFormat format_;
    GfxPool pool_;
};

}  // namespace platform
