#pragma once

#include <cstdint>
#include <string>

#include "platform/gfx/GfxTexture.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec4.h"
#include "render/TexManager.h"

// The keeper of the procedural textures: each texture of a tagged name (".pt64" to
// ".pt512") keeps a square field of 8-bit intensities that a generator steps at most 30
// times a second (a rising fire for names beginning with "flame", any letter case, else a
// crackling bolt); each step is filled into the texture's system-memory copy and copied
// into the texture the renderer draws. Entries are made and dropped by the texture cache
// and live in one list, newest first. Main thread only.
class ProcTexManager final : public ProceduralTextureRegistry {
public:
    enum Kind : std::int32_t { Fire = 0, Lightning = 1 };

    struct Rgb {
        float r, g, b;
    };

    struct Entry {
        std::string name;        // kept whole
        std::int32_t slot = -1;  // -1: dropped at the end of the next update pass
        bool valid = false;      // the video-memory texture exists
        platform::GfxTexture* systemTexture = nullptr;
        std::int32_t kind = Lightning;
        std::int32_t size = 0;
        float lastStep = -16.0f;
        float interval = 1.0f / 30.0f;
        const Rgb* palette = nullptr;   // null: grey
        std::uint8_t* field = nullptr;  // size x size, rows from the top
        Entry* previous = nullptr;
        Entry* next = nullptr;
    };

    // The program's one manager.
    static ProcTexManager& Instance();
    // Hooks the manager into the frame (UpdateAll from BeginFrame, OnLostDevice when the
    // device is lost) and into the scene's texture cache.
    static void Install();

    // ProceduralTextureRegistry, called by the texture cache. A slot and name already
    // registered keep their one entry.
    void RegisterProceduralTexture(int size, const char* name, int slot,
                                   platform::GfxTexture* systemTexture) override;
    // Drops the entry of exactly that name.
    void UnregisterProceduralTexture(const char* name) override;
    // After a reset: every entry whose video texture could be made again is valid.
    void RestoreAll() override;

    // Steps every entry that is due (Timer AbsoluteTime) and drops the entries whose
    // texture went.
    static void UpdateAll();
    // Device lost: every video texture is released and its entry invalid.
    static void OnLostDevice();
    void UpdateTexture(Entry& entry, float now);
    // Drops every entry.
    void Clear();

    Entry* Head() const { return head_; }
    int Count() const;
    Entry* Find(const char* name) const;

    // The texel colour of an entry's field at texel centre uv (the fill function).
    static void FillTexel(platform::Vec4* out, const platform::Vec2* uv,
                          const platform::Vec2* texelSize, void* entry);
    // The generators, on a field of n x n.
    static void StepFire(std::uint8_t* field, int n);
    static void StepBolt(std::uint8_t* field, int n);
    // The fire's 256 colours, black through red and yellow to white.
    static const Rgb* FirePalette();

private:
    ProcTexManager() = default;
    void Unlink(Entry* entry);
    static void Delete(Entry* entry);

    Entry* head_ = nullptr;
};
