/*
 * Animates textures on the CPU: a fire or bolt generator advances each entry's byte field,
 * FillTexture turns the field into colours in a system-memory texture, and the device copies that
 * into the video texture. Install has to run before any of this happens by itself, as it connects
 * the update pass and the lost-device handler to Graphics and the registry to the scene's texture
 * cache. A lost device only marks entries invalid; their fields survive, and RestoreAll lets them
 * step again.
 */
#include "render/ProcTexManager.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/DebugTrace.h"
#include "core/SafeAlloc.h"
#include "core/Timer.h"
#include "platform/gfx/TextureFile.h"
#include "platform/rand/Random.h"
#include "render/Graphics.h"
#include "render/Scene.h"

using namespace platform;

namespace {

// A step is due once an interval has passed; the small allowance keeps a frame rate that
// divides 30 steps a second (120 frames: every fourth) from slipping a frame on rounding.
constexpr float kStepAllowance = 1.0e-4f;

// Only the first five characters count: "FlameBig" is a fire, while "flam" and "myflame" are
// bolts.
bool BeginsWithFlame(const std::string& name) {
    if (name.size() < 5) return false;
    for (int i = 0; i < 5; ++i) {
        const char c = name[static_cast<std::size_t>(i)];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != "flame"[i]) return false;
    }
    return true;
}

// Six-bit levels of 63: black, a dark blue to 10 over entries 1..7, red rising by 2 a step
// from entry 8 while the blue falls (32, 0, 0 at 23), red by about 1 a step to 63 at 56,
// green from 1 at entry 40 by about one every two entries to 63, then blue from 1 at
// entry 188 by one a step to 63 (white at 255).
std::array<ProcTexManager::Rgb, 256> MakeFirePalette() {
    std::array<ProcTexManager::Rgb, 256> p{};
    for (int i = 0; i < 256; ++i) {
        int r = 0, g = 0, b = 0;
        if (i >= 1 && i <= 7) b = (10 * i + 6) / 7;
        if (i >= 8 && i <= 23) {
            r = 2 + 2 * (i - 8);
            // The blue falls from 9 at entry 8, 10 - 18 / 16, to 0 at entry 23, 10 - 168 / 16, in
            // whole-number division.
            b = std::max(0, 10 - (10 * (i - 7) + 8) / 16);
        }
        if (i > 23) r = std::min(63, 32 + (i - 23) * 31 / 33);
        // Green reaches its full 63 at entry 161: 1 + 121 * 33 / 64.
        if (i >= 40) g = std::min(63, 1 + (i - 40) * 33 / 64);
        if (i >= 188) b = std::min(63, 1 + (i - 188));
        p[static_cast<std::size_t>(i)] = {static_cast<float>(r) / 63.0f,
                                          static_cast<float>(g) / 63.0f,
                                          static_cast<float>(b) / 63.0f};
    }
    return p;
}

// Stops at 255 instead of wrapping: 200 + 96 gives 255, not 40.
std::uint8_t SaturatedAdd(std::uint8_t a, int b) {
    return static_cast<std::uint8_t>(std::min(255, a + b));
}

}  // namespace

ProcTexManager& ProcTexManager::Instance() {
    static ProcTexManager manager;
    return manager;
}

void ProcTexManager::Install() {
    Graphics::SetProceduralTextureHooks(&ProcTexManager::UpdateAll, &ProcTexManager::OnLostDevice);
    GetScene().Textures().SetProceduralRegistry(&Instance());
}

const ProcTexManager::Rgb* ProcTexManager::FirePalette() {
    // Built on the first call and kept for the rest of the program, so entries can hold the
    // pointer without owning it.
    static const std::array<Rgb, 256> palette = MakeFirePalette();
    return palette.data();
}

int ProcTexManager::Count() const {
    int n = 0;
    for (Entry* e = head_; e != nullptr; e = e->next) ++n;
    return n;
}

ProcTexManager::Entry* ProcTexManager::Find(const char* name) const {
    if (name == nullptr) return nullptr;
    // The list runs newest first, so when a name is registered in several slots the latest entry
    // is found.
    for (Entry* e = head_; e != nullptr; e = e->next) {
        if (e->name == name) return e;
    }
    return nullptr;
}

void ProcTexManager::RegisterProceduralTexture(int size, const char* name, int slot,
                                               GfxTexture* systemTexture) {
    if (name == nullptr || size <= 0) return;
    for (Entry* e = head_; e != nullptr; e = e->next) {
        if (e->slot == slot && e->name == name) return;
    }
    auto* e = new Entry();
    e->name = name;
    e->size = size;
    e->kind = BeginsWithFlame(e->name) ? Fire : Lightning;
    const auto bytes = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
    e->field =
        static_cast<std::uint8_t*>(SafeAlloc("ProcTexManager::RegisterProceduralTexture", bytes));
    if (e->field != nullptr) std::memset(e->field, 0, bytes);
    // Far enough before time zero that the first update pass finds the entry due.
    e->lastStep = -16.0f;
    e->interval = 1.0f / 30.0f;
    e->palette = nullptr;
    e->slot = slot;
    e->systemTexture = systemTexture;
    e->valid = true;
    e->next = head_;
    if (head_ != nullptr) head_->previous = e;
    head_ = e;
}

void ProcTexManager::Unlink(Entry* e) {
    // An entry without a predecessor is the head, so the list start moves on instead. The entry
    // itself is not freed here.
    if (e->previous != nullptr) {
        e->previous->next = e->next;
    } else {
        head_ = e->next;
    }
    if (e->next != nullptr) e->next->previous = e->previous;
    e->previous = e->next = nullptr;
}

void ProcTexManager::Delete(Entry* e) {
    // The entry holds a reference to its system-memory texture and owns its field; the video
    // texture is not touched here.
    if (e->systemTexture != nullptr) e->systemTexture->Release();
    SafeFree(e->field);
    delete e;
}

void ProcTexManager::UnregisterProceduralTexture(const char* name) {
    Entry* e = Find(name);
    if (e == nullptr) return;
    Unlink(e);
    Delete(e);
}

void ProcTexManager::Clear() {
    while (head_ != nullptr) {
        Entry* e = head_;
        Unlink(e);
        Delete(e);
    }
}

void ProcTexManager::RestoreAll() {
    TexManager& textures = GetScene().Textures();
    for (Entry* e = head_; e != nullptr; e = e->next) {
        // An entry whose texture cannot be made stays listed but invalid, so a later RestoreAll
        // tries it again.
        e->valid = GfxSucceeded(textures.RecreateDynamicTexture(e->slot, e->size));
    }
}

void ProcTexManager::OnLostDevice() {
    TexManager& textures = GetScene().Textures();
    for (Entry* e = Instance().head_; e != nullptr; e = e->next) {
        // An invalid entry makes UpdateTexture return before it looks up the video texture.
        // Otherwise the released texture could be taken for one that went, and the entry would be
        // dropped instead of waiting for RestoreAll.
        e->valid = false;
        textures.ReleaseSlotTexture(e->slot);
    }
}

void ProcTexManager::UpdateAll() {
    ProcTexManager& m = Instance();
    const float now = Timer(TimerCommand::AbsoluteTime);
    Entry* e = m.head_;
    while (e != nullptr) {
        // Read before the update because the entry may be deleted below.
        Entry* next = e->next;
        m.UpdateTexture(*e, now);
        if (e->slot == -1) {
            m.Unlink(e);
            Delete(e);
        }
        e = next;
    }
}

void ProcTexManager::UpdateTexture(Entry& e, float now) {
    if (e.slot < 0 || e.systemTexture == nullptr || !e.valid || e.field == nullptr) return;
    if (now - e.lastStep + kStepAllowance < e.interval) return;
    // Taken from the clock rather than advanced by one interval, so a long pause costs one step
    // and no catching up. At 50 frames a second every second frame steps, which makes 25 steps a
    // second.
    e.lastStep = now;
    if (e.kind == Fire) {
        StepFire(e.field, e.size);
        // The palette also tells FillTexel which colouring to use, so it has to be set before the
        // fill.
        e.palette = FirePalette();
    } else {
        StepBolt(e.field, e.size);
        e.palette = nullptr;
    }
    if (GfxFailed(FillTexture(*e.systemTexture, &ProcTexManager::FillTexel, &e))) {
        DebugTrace("PROCTEX: unable to fill the texture '%s'\n", e.name.c_str());
    }
    GfxTexture* video = GetScene().Textures().FindTexture(e.slot, e.name.c_str());
    GfxDevice* device = Graphics::Device();
    if (video == nullptr) {
        // The texture went (or its slot holds another): the entry goes at the pass's end.
        e.slot = -1;
        return;
    }
    if (device != nullptr) device->UpdateTexture(e.systemTexture, video);
}

void ProcTexManager::FillTexel(Vec4* out, const Vec2* uv, const Vec2* texelSize, void* data) {
    (void)texelSize;
    const auto& e = *static_cast<const Entry*>(data);
    const int n = e.size;
    // With n = 64 the first texel centre, 0.5 / 64, scales to 0.5 and gives row 0. The clamp keeps
    // a coordinate of exactly 1 in the last row.
    const int row = std::clamp(static_cast<int>(static_cast<float>(n) * uv->y), 0, n - 1);
    const int column = std::clamp(static_cast<int>(static_cast<float>(n) * uv->x), 0, n - 1);
    const std::uint8_t i = e.field[n * row + column];
    if (e.palette != nullptr) {
        const Rgb& c = e.palette[i];
        // The hot core is opaque: alpha follows red.
        *out = {c.r, c.g, c.b, c.r};
    } else {
        const float grey = static_cast<float>(i) / 255.0f;
        *out = {grey, grey, grey, grey};
    }
}

void ProcTexManager::StepFire(std::uint8_t* f, int n) {
    if (f == nullptr || n < 3) return;
    const auto at = [f, n](int r, int c) -> std::uint8_t& { return f[r * n + c]; };
    for (int c = 0; c < n; ++c) {
        // The bottom row is seeded afresh each step: about half the cells are 0, the rest 128 to
        // 255.
        at(n - 1, c) = (Random() & 1) ? static_cast<std::uint8_t>((Random() & 0x7F) | 0x80) : 0;
    }
    // Working upwards means the rows below already hold this step's values, so heat can climb
    // several rows in one step. Row 0 and the side columns above the bottom row are not written
    // and keep their starting 0.
    for (int r = n - 2; r >= 1; --r) {
        for (int c = 1; c <= n - 2; ++c) {
            // The row just above the bottom has nothing two rows down, so it takes the cell
            // directly below.
            const int below = r < n - 2 ? at(r + 2, c) : at(r + 1, c);
            const int s = at(r, c) + at(r + 1, c - 1) + at(r + 1, c + 1) + below;
            int v = s / 4;
            // Random cooling by 0 or 1. A sum above 3 means v is at least 1, so it cannot drop
            // below zero; a sum of 360 gives 90 or 89.
            if (s > 3) v -= Random() & 1;
            at(r, c) = static_cast<std::uint8_t>(std::min(v, 255));
        }
    }
}

void ProcTexManager::StepBolt(std::uint8_t* f, int n) {
    if (f == nullptr || n < 2) return;
    // Earlier bolts fade to three quarters a step, 255 to 191 to 143, and rounding down takes them
    // to 0 in the end.
    for (int i = 0; i < n * n; ++i) f[i] = static_cast<std::uint8_t>(f[i] * 3 / 4);
    const bool down = (Random() & 1) != 0;
    int pointer = down ? 0 : n - 1;
    const int step = down ? 1 : -1;
    const int h = n / 2;
    int d = h;
    int left = h - 1;
    int right = h + 1;
    int row = 0;
    int column = h;
    for (int i = 1;; ++i) {
        std::uint8_t* cells = f + row * n;
        cells[column] = 255;
        if (column > 0) cells[column - 1] = SaturatedAdd(cells[column - 1], 96);
        if (column < n - 1) cells[column + 1] = SaturatedAdd(cells[column + 1], 96);
        if (i == n) break;
        if (i & 1) {
            // The limits open by one column on each side every other pass in the first half and
            // close again in the second. With n = 64 they go from 31 and 33 out to 15 and 49 and
            // back, which draws the bolt to the middle at its end.
            if (i < h) {
                --left;
                ++right;
            } else {
                ++left;
                --right;
            }
        }
        // At or past a limit the bolt holds or steps inwards and is pulled back to that limit;
        // between the limits it wanders by -1, 0 or 1.
        if (d <= left) {
            d = std::max(d + (Random() & 1), left);
        } else if (d < right) {
            d += Random() % 3 - 1;
        } else {
            d = std::min(d - (Random() & 1), right);
        }
        // Needed for tiny fields: with n = 2 both limits become 1 and the step can give 2, one
        // past the last column.
        d = std::clamp(d, 0, n - 1);
        row = pointer;
        column = d;
        pointer += step;
    }
}
