#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/ModelGraphics.h"
#include "platform/gfx/GfxDevice.h"

// The procedural-texture side of the cache: the keeper of the generated textures is told
// when a procedural slot is filled or freed, and restores its textures after a reset.
class ProceduralTextureRegistry {
public:
    virtual void RegisterProceduralTexture(int size, const char* name, int slot,
                                           platform::GfxTexture* systemTexture) = 0;
    virtual void UnregisterProceduralTexture(const char* name) = 0;
    virtual void RestoreAll() = 0;

protected:
    ~ProceduralTextureRegistry() = default;
};

// The one texture cache of the game: 512 named, reference-counted slots. Equal names
// (compared exactly, case and all) share one texture. A permanent texture (count 12001 and
// up) survives every plain release. Names tagged ".pt256", ".pt512", ".pt128" or ".pt64"
// are procedural textures, generated into a dynamic texture instead of read from a file.
// Main thread only.
class TexManager : public ModelTextureSource {
public:
    static constexpr int SlotCount = 512;
    static constexpr uint16_t PermanentCount = 12001;
    static constexpr uint16_t PermanentThreshold = 12000;

    TexManager() = default;
    ~TexManager();
    TexManager(const TexManager&) = delete;
    TexManager& operator=(const TexManager&) = delete;

    // The device the textures are created on (set before the first load).
    void SetDevice(platform::GfxDevice* device) { device_ = device; }
    void SetProceduralRegistry(ProceduralTextureRegistry* registry) { registry_ = registry; }

    // The texture of that name, loaded into the first free slot on first use; null when the
    // cache is full or the file cannot be read. A colour-keyed load is always A8R8G8B8, with
    // texels of the key's colour made transparent black.
    platform::GfxTexture* Load(const char* name, bool permanent, bool colourKeyed,
                               uint32_t colourKey, platform::GfxFormat format);
    // Gives back one reference; the last one (or a forced release) frees the slot. False
    // when the cache does not hold that texture (null included).
    bool Release(platform::GfxTexture* texture, bool force);
    // What a holder of a procedural texture must draw: a device loss takes a procedural
    // slot's texture and the reset makes a new one, which holders of the old pointers reach
    // through this (null while the device is lost). Any other texture answers itself.
    platform::GfxTexture* Current(platform::GfxTexture* texture) const;
    // The slot's texture when the slot still carries that name, else null.
    platform::GfxTexture* FindTexture(int slot, const char* name) const;
    // A system-memory texture (out) and a default-pool texture in the first free slot, both
    // dynamic, size x size with one level; the slot, or -1.
    int CreateDynamicTexture(const char* name, platform::GfxTexture** systemTexture, int size,
                             uint32_t colourKey, platform::GfxFormat format);
    // A new video-memory texture for a procedural slot after a reset.
    platform::GfxResult RecreateDynamicTexture(int slot, int size);
    // Drops the slot's texture but keeps its name and count (device lost).
    void ReleaseSlotTexture(int slot);
    void RestoreProceduralTextures();
    // Frees every slot, permanent ones included.
    bool ReleaseAll();

    // ModelTextureSource: plain loads without a colour key.
    platform::GfxTexture* LoadModelTexture(const char* name, platform::GfxFormat format) override;
    void ReleaseModelTexture(platform::GfxTexture* texture) override;

    // The count of the slot that holds this name (0 when none does).
    uint16_t CountOf(const char* name) const;
    // Slots whose texture is alive.
    int SlotsInUse() const;

    // The size tag of a procedural name (256, 512, 128 or 64, tested in that order), 0 when
    // the name has none.
    static int ProceduralSize(const char* name);

private:
    void FreeSlot(int slot);
    // The slot named name (not null), or -1.
    int SlotOf(const char* name) const;
    int FirstFreeSlot() const;

    std::string names_[SlotCount];
    bool named_[SlotCount] = {};
    platform::GfxTexture* textures_[SlotCount] = {};
    // The earlier textures of a procedural slot, taken by device losses: holders of them
    // reach the slot's current texture (the device never hands the same pointer out again
    // while the slot lives).
    std::vector<platform::GfxTexture*> retired_[SlotCount];
    bool anyRetired_ = false;
    // The slot whose texture, now or before a loss, is this one; -1 when none.
    int SlotHolding(const platform::GfxTexture* texture) const;
    uint16_t counts_[SlotCount] = {};
    platform::GfxDevice* device_ = nullptr;
    ProceduralTextureRegistry* registry_ = nullptr;
};
