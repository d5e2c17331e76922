/*
 * Maps texture names to numbered slots and shares one texture among the callers that ask for the
 * same name, counting their references. Load finds or fills a slot, either from a file or, for a
 * name with a size tag, with a dynamic texture whose system copy goes to the registry. Release
 * takes back one reference and frees the slot with the last. Around a device loss,
 * ReleaseSlotTexture empties a slot that keeps its name, RecreateDynamicTexture refills it, and
 * Current leads from an old pointer to the new one. A slot is free only when it has neither
 * texture nor name.
 */
#include "render/TexManager.h"

#include <cstring>

#include "core/DebugTrace.h"
#include "platform/gfx/TextureFile.h"

using platform::GfxFormat;
using platform::GfxTexture;

TexManager::~TexManager() {
    // Freeing a procedural slot calls the registry, so a registry that is set must still be alive
    // here.
    ReleaseAll();
    // Model instances given back after the cache is gone must not reach it.
    if (GetModelGraphics().textures == this) {
        // Only the texture source is cleared: the other settings are copied back as they were, and
        // a different source installed meanwhile is left alone by the test above.
        ModelGraphics graphics = GetModelGraphics();
        graphics.textures = nullptr;
        SetModelGraphics(graphics);
    }
}

int TexManager::ProceduralSize(const char* name) {
    if (!name) {
        return 0;
    }
    // The tag may stand anywhere in the name and its case matters. The first match wins, so
    // "a.pt64.pt256" gives 256.
    if (std::strstr(name, ".pt256")) {
        return 256;
    }
    if (std::strstr(name, ".pt512")) {
        return 512;
    }
    if (std::strstr(name, ".pt128")) {
        return 128;
    }
    if (std::strstr(name, ".pt64")) {
        return 64;
    }
    return 0;
}

int TexManager::SlotOf(const char* name) const {
    for (int i = 0; i < SlotCount; ++i) {
        // The flag is tested as well because a free slot has an empty name, which an empty search
        // string would otherwise match.
        if (named_[i] && names_[i] == name) {
            return i;
        }
    }
    return -1;
}

int TexManager::FirstFreeSlot() const {
    // A procedural slot whose texture is away while the device is lost still belongs to
    // its name.
    for (int i = 0; i < SlotCount; ++i) {
        if (!textures_[i] && !named_[i]) {
            return i;
        }
    }
    return -1;
}

GfxTexture* TexManager::Load(const char* name, bool permanent, bool colourKeyed, uint32_t colourKey,
                             GfxFormat format) {
    if (!name) {
        return nullptr;
    }
    const int held = SlotOf(name);
    // A held name is answered before the device is looked at. The key and format of this call are
    // ignored, since those of the first load decided the texture. The result is null while a
    // procedural slot waits for its new texture, yet the reference is still counted.
    if (held >= 0) {
        if (permanent) {
            counts_[held] = PermanentCount;
        } else if (counts_[held] < UINT16_MAX) {
            // The count stops at 65535 instead of wrapping to 0, which would make a shared texture
            // look unused.
            ++counts_[held];
        }
        return textures_[held];
    }
    if (!device_) {
        return nullptr;
    }

    const int procedural = ProceduralSize(name);
    GfxTexture* systemTexture = nullptr;
    int slot = -1;
    if (procedural > 0) {
        // The colour key and format passed to Load play no part for a procedural name.
        slot = CreateDynamicTexture(name, &systemTexture, procedural, 0xFF000000u,
                                    GfxFormat::A8R8G8B8);
    } else {
        slot = FirstFreeSlot();
        if (slot >= 0) {
            GfxTexture* texture = nullptr;
            const platform::GfxResult r =
                colourKeyed ? platform::CreateTextureFromFile(*device_, name, colourKey,
                                                              GfxFormat::A8R8G8B8,
                                                              platform::GfxPool::Managed, &texture)
                            : platform::CreateTextureFromFile(*device_, name, 0, format,
                                                              platform::GfxPool::Managed, &texture);
            if (platform::GfxFailed(r) || !texture) {
                DebugTrace("TEXMANAGER: unable to load texture '%s' (%s)\n", name,
                           platform::GfxResultName(r));
                slot = -1;
            } else {
                textures_[slot] = texture;
            }
        }
    }
    if (slot < 0) {
        // Creation can fail after the system copy was made, when the default-pool texture is
        // refused. The copy then belongs to this method and is released here.
        if (systemTexture) {
            systemTexture->Release();
        }
        return nullptr;
    }
    if (procedural > 0 && registry_) {
        // The system copy's reference goes to the registry with this call. The slot has its
        // texture but not yet its name, so FindTexture still answers null for it during the
        // callback.
        registry_->RegisterProceduralTexture(procedural, name, slot, systemTexture);
    } else if (systemTexture) {
        // Without a registry nothing fills the texture's system copy: it is not kept.
        systemTexture->Release();
    }
    names_[slot] = name;
    named_[slot] = true;
    counts_[slot] = permanent ? PermanentCount : 1;
    return textures_[slot];
}

void TexManager::FreeSlot(int slot) {
    // The texture goes first and the name last: both the release and the registry call read the
    // name to tell whether the slot is procedural.
    ReleaseSlotTexture(slot);
    if (named_[slot] && registry_ && ProceduralSize(names_[slot].c_str()) > 0) {
        registry_->UnregisterProceduralTexture(names_[slot].c_str());
    }
    retired_[slot].clear();
    names_[slot].clear();
    named_[slot] = false;
    counts_[slot] = 0;
}

bool TexManager::Release(GfxTexture* texture, bool force) {
    // Free slots hold null: a null texture is never one of the cache's.
    if (!texture) {
        return false;
    }
    const int i = SlotHolding(texture);
    if (i < 0) {
        return false;
    }
    // With a count of 3, two plain releases bring it to 1 and the third frees the slot. From 12000
    // up the count no longer falls, so a permanent texture at 12001 stays until it is forced out
    // or ReleaseAll runs.
    if (!force && counts_[i] >= 2) {
        if (counts_[i] < PermanentThreshold) {
            --counts_[i];
        }
        return true;
    }
    FreeSlot(i);
    return true;
}

// Looks through the live textures first and the retired ones after. The pointer must not be null,
// because null would match the first empty slot; both callers test for that.
int TexManager::SlotHolding(const GfxTexture* texture) const {
    for (int i = 0; i < SlotCount; ++i) {
        if (textures_[i] == texture) {
            return i;
        }
    }
    // The flag is set by the first retired texture and never cleared. Until then the second search
    // is skipped.
    if (!anyRetired_) {
        return -1;
    }
    for (int i = 0; i < SlotCount; ++i) {
        for (const GfxTexture* old : retired_[i]) {
            if (old == texture) {
                return i;
            }
        }
    }
    return -1;
}

GfxTexture* TexManager::Current(GfxTexture* texture) const {
    if (!texture || !anyRetired_) {
        return texture;
    }
    const int slot = SlotHolding(texture);
    return slot >= 0 ? textures_[slot] : texture;
}

GfxTexture* TexManager::FindTexture(int slot, const char* name) const {
    // The name is compared because a slot number kept by a caller may since have been freed and
    // given to another texture.
    if (slot < 0 || slot >= SlotCount || !name || !named_[slot] || names_[slot] != name) {
        return nullptr;
    }
    return textures_[slot];
}

int TexManager::CreateDynamicTexture(const char* name, GfxTexture** systemTexture, int size,
                                     uint32_t colourKey, GfxFormat format) {
    (void)name;
    if (systemTexture) {
        *systemTexture = nullptr;
    }
    const int slot = FirstFreeSlot();
    // The out pointer is already null at this point, so a caller can test it after any failure.
    if (slot < 0 || !device_ || !systemTexture || size <= 0) {
        return -1;
    }
    DebugTrace("Creating dynamic texture, size = %d x %d, Transparent Color = %x\n", size, size,
               colourKey);
    const uint32_t s = static_cast<uint32_t>(size);
    platform::GfxResult r = device_->CreateTexture(s, s, 1, platform::GfxUsage::Dynamic, format,
                                                   platform::GfxPool::SystemMem, systemTexture);
    if (platform::GfxFailed(r) || !*systemTexture) {
        DebugTrace("CreateDynamicTexture Error - unable to allocate texture in system memory.\n");
        if (r == platform::kGfxInvalidCall) {
            DebugTrace("    * Invalid Call\n");
        } else if (r == platform::kGfxOutOfVideoMemory) {
            DebugTrace("    * Out of Video Memory\n");
        } else if (r == platform::kGfxOutOfMemory) {
            DebugTrace("    * Out of memory error\n");
        } else {
            DebugTrace("No idea what error that was!\n");
        }
        *systemTexture = nullptr;
        return -1;
    }
    GfxTexture* video = nullptr;
    r = device_->CreateTexture(s, s, 1, platform::GfxUsage::Dynamic, format,
                               platform::GfxPool::Default, &video);
    // The system texture stays in the out parameter on this failure, and the caller has to release
    // it.
    if (platform::GfxFailed(r) || !video) {
        DebugTrace(
            "CreateDynamicTexture Error - unable to allocate Default Dynamic texture on VRAM.\n");
        return -1;
    }
    // The slot is taken from here on by its texture alone. Load adds the name and the count
    // afterwards.
    textures_[slot] = video;
    return slot;
}

platform::GfxResult TexManager::RecreateDynamicTexture(int slot, int size) {
    if (slot < 0 || slot >= SlotCount || !device_ || size <= 0) {
        return platform::kGfxInvalidCall;
    }
    // A texture still in the slot is retired and released before its pointer is overwritten. Name
    // and count are untouched, so the references handed out earlier stay valid for the new
    // texture.
    ReleaseSlotTexture(slot);
    const uint32_t s = static_cast<uint32_t>(size);
    const platform::GfxResult r =
        device_->CreateTexture(s, s, 1, platform::GfxUsage::Dynamic, GfxFormat::A8R8G8B8,
                               platform::GfxPool::Default, &textures_[slot]);
    if (platform::GfxFailed(r)) {
        textures_[slot] = nullptr;
        DebugTrace(
            "CreateDynamicTexture Error - unable to allocate Default Dynamic texture on VRAM.\n");
    }
    return r;
}

void TexManager::ReleaseSlotTexture(int slot) {
    if (slot < 0 || slot >= SlotCount || !textures_[slot]) {
        return;
    }
    // Holders of a procedural texture keep its pointer through a device loss: Current and
    // Release still know it as this slot's.
    if (named_[slot] && ProceduralSize(names_[slot].c_str()) > 0) {
        // The old pointer is kept only to be compared, never to be used: the cache's reference to
        // it is given up just below.
        retired_[slot].push_back(textures_[slot]);
        anyRetired_ = true;
    }
    textures_[slot]->Release();
    textures_[slot] = nullptr;
}

void TexManager::RestoreProceduralTextures() {
    if (registry_) {
        registry_->RestoreAll();
    }
}

bool TexManager::ReleaseAll() {
    for (int i = 0; i < SlotCount; ++i) {
        // Either sign is enough: a slot emptied by a device loss has only its name, and one filled
        // by CreateDynamicTexture alone has only its texture.
        if (textures_[i] || named_[i]) {
            FreeSlot(i);
        }
    }
    return true;
}

GfxTexture* TexManager::LoadModelTexture(const char* name, GfxFormat format) {
    return Load(name, false, false, 0, format);
}

void TexManager::ReleaseModelTexture(GfxTexture* texture) {
    Release(texture, false);
}

uint16_t TexManager::CountOf(const char* name) const {
    const int slot = name ? SlotOf(name) : -1;
    return slot >= 0 ? counts_[slot] : 0;
}

// A named slot emptied by a device loss is not counted here, though CountOf still reports its
// references.
int TexManager::SlotsInUse() const {
    int n = 0;
    for (GfxTexture* t : textures_) {
        n += t ? 1 : 0;
    }
    return n;
}
