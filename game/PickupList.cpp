/*
 * Keeps one static table of pickups that all the calls share and takes each place through waiting,
 * appearing and being taken. Update turns the active pickups and hands them to the scene; for an
 * inactive one it counts the timer down, calls Spawn and, on a host, broadcasts the appearance.
 * Collect and Remove switch a pickup off and start its timer again. On a client Update leaves the
 * timers alone, and SetState or Spawn changes a place instead. Spawn uses the model names and
 * locations, so Init comes first, then SetTypeModel and SetLocations.
 */
#include "game/PickupList.h"

#include <cstdio>
#include <cstring>

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "game/Game.h"
#include "models/BaseModelLib.h"
#include "net/NetMessages.h"
#include "net/NetSession.h"
#include "platform/rand/Random.h"
#include "render/Scene.h"

using platform::Random;
using platform::Vec3;

namespace {

constexpr float kTurnDegreesPerSecond = 180.0f;
// The ship value of a pickup event that marks an appearance.
constexpr int kAppeared = -1;

// count stays within 0..kMaxPickups and typeCount within 0..kMaxTypes, so an index below them fits
// the arrays.
struct PickupTable {
    Pickup pickups[PickupList::kMaxPickups];
    int count = 0;
    int typeCount = 0;
    char modelNames[PickupList::kMaxTypes][PickupList::kModelNameSize] = {};
    bool respawnSuppressed = false;
};

PickupTable& Table() {
    static PickupTable table;
    return table;
}

bool Valid(int index) {
    return index >= 0 && index < Table().count;
}

bool IsClient() {
    const Game* game = GetGame();
    return game && game->mode == GameModeClient;
}

// Leaves respawnTimer as it was; a caller that wants a full wait sets it as well.
void Deactivate(Pickup& p) {
    p.active = false;
    p.instance.Release();
}

void SendAppearance(int index) {
    const Game* game = GetGame();
    if (!game || game->mode != GameModeHost) return;
    const Pickup& p = Table().pickups[index];
    PickupEntry entry;
    entry.type = static_cast<std::uint8_t>(p.type);
    entry.position = p.position;
    GetNetSession().BroadcastPickupEvent(index, entry, kAppeared);
}

}  // namespace

void PickupList::Init(int typeCount) {
    PickupTable& t = Table();
    t.count = 0;
    t.typeCount = typeCount < 0 ? 0 : typeCount > kMaxTypes ? kMaxTypes : typeCount;
    for (auto& name : t.modelNames) name[0] = '\0';
    // As at program start: every location gets its pickup at the first update.
    for (Pickup& p : t.pickups) {
        p.active = false;
        p.respawnTimer = 0.0f;
    }
}

int PickupList::SetTypeModel(int type, const char* model) {
    if (type < 0 || type >= kMaxTypes) return -1;
    char* name = Table().modelNames[type];
    std::snprintf(name, kModelNameSize, "%s", model ? model : "");
    // The lookup uses the name as stored, cut to 63 characters, because Spawn later searches by
    // that same text. After a failed load the name is emptied, and Spawn then treats the type as
    // having no model.
    const int slot = BaseModelLib::FindOrLoad(name);
    if (slot < 0) {
        DebugTrace("PickupList Error: Unable to load model %s\n", name);
        name[0] = '\0';
    }
    return slot;
}

void PickupList::SetLocations(int count, const Vec3* positions) {
    if (count > kMaxPickups) {
        DebugTrace("WARNING! Asked for too many pickup locations!\n");
        count = kMaxPickups;
    }
    if (count < 0 || !positions) count = 0;
    PickupTable& t = Table();
    t.count = count;
    for (int i = 0; i < count; ++i) t.pickups[i].position = positions[i];
}

// Walks all 32 entries and not just the first count, so active pickups beyond a shortened list go
// too.
void PickupList::DeactivateAll() {
    for (Pickup& p : Table().pickups)
        if (p.active) Deactivate(p);
}

void PickupList::Update() {
    PickupTable& t = Table();
    const float dt = FrameTime;
    const Game* game = GetGame();
    const bool client = IsClient();
    for (int i = 0; i < t.count; ++i) {
        Pickup& p = t.pickups[i];
        if (p.active) {
            // Odd indices turn one way, even ones the other. In a frame of 0.02 s the step is 3.6
            // degrees, so index 0 at angle 0 goes to -3.6 and wraps to 356.4. One correction is
            // enough for frames up to two seconds.
            p.angle += (i % 2 == 1) ? kTurnDegreesPerSecond * dt : -kTurnDegreesPerSecond * dt;
            if (p.angle > 360.0f) p.angle -= 360.0f;
            if (p.angle < 0.0f) p.angle += 360.0f;
            p.instance.SetRotation(p.angle, 0.0f, 0.0f);
            GetScene().AddObject(&p.instance, true);
            continue;
        }
        if (client || t.respawnSuppressed) continue;
        p.respawnTimer -= dt;
        if (p.respawnTimer > 0.0f) continue;
        const bool missilesOnly =
            game && game->missionObjective.condition == MissionConditionMissiles;
        Spawn(i, missilesOnly ? PowerUpExplosiveMissiles : -1);
        // Only a pickup that did appear is announced: one whose model is missing is not
        // there to take.
        if (p.active) SendAppearance(i);
    }
}

// Compares squared distances: a radius of 20 gives 32 * 32 = 1024, and a pickup exactly 32 away is
// not yet taken. type is written only on a hit. No message is sent here; the caller gets the index
// and type.
int PickupList::Collect(const Vec3& position, float radius, int& type) {
    if (IsClient()) return -1;
    PickupTable& t = Table();
    const float reachSq = (radius + kReach) * (radius + kReach);
    for (int i = 0; i < t.count; ++i) {
        Pickup& p = t.pickups[i];
        if (!p.active || platform::LengthSq(p.position - position) >= reachSq) continue;
        type = p.type;
        Deactivate(p);
        p.respawnTimer = kRespawnTime;
        return i;
    }
    return -1;
}

// With 10 types a random draw is taken modulo 9, so it never gives type 9. With no types at all
// the draw becomes 0, which the check against typeCount refuses.
void PickupList::Spawn(int index, int type) {
    if (!Valid(index)) return;
    PickupTable& t = Table();
    Pickup& p = t.pickups[index];
    // Random types leave out the last one (the Mind-Guard device comes only when asked for).
    if (type < 0) type = t.typeCount > 1 ? Random() % (t.typeCount - 1) : 0;
    if (type >= t.typeCount) {
        // No model name stands behind such a type: the pickup stays away.
        Deactivate(p);
        return;
    }
    const char* name = t.modelNames[type];
    const int slot = name[0] ? BaseModelLib::Find(name) : -1;
    if (slot >= 0 && p.instance.SetTemplate(BaseModelLib::GetTemplate(slot),
                                            BaseModelLib::GetTextureNames(slot))) {
        p.instance.collidable = true;
        p.angle = static_cast<float>(Random() & 7) * 30.0f;
        p.active = true;
        p.instance.SetPosition(p.position.x, p.position.y, p.position.z);
        p.type = type;
        return;
    }
    p.active = false;
    // Waits 60 to 75 seconds before Update tries again; with an expired timer left in place it
    // would try, and trace, in each frame.
    p.respawnTimer = static_cast<float>(Random() & 15) + 60.0f;
    if (!name[0])
        DebugTrace("Warning! No model name for pickup id %d\n", type);
    else
        DebugTrace("Warning! No model template loaded for %s\n", name);
}

void PickupList::Remove(int index) {
    if (!Valid(index)) return;
    Pickup& p = Table().pickups[index];
    Deactivate(p);
    p.respawnTimer = kRespawnTime;
}

// A negative type switches the pickup off here, whereas Spawn would draw one at random. A type
// from typeCount to 100 reaches Spawn, which switches the pickup off as well.
void PickupList::SetState(int index, int type) {
    if (!Valid(index)) return;
    if (type > 100 || type < 0) {
        Deactivate(Table().pickups[index]);
        return;
    }
    Spawn(index, type);
}

bool PickupList::IsActive(int index) {
    return Valid(index) && Table().pickups[index].active;
}

int PickupList::GetType(int index) {
    return IsActive(index) ? Table().pickups[index].type : -1;
}

// Returns inactive pickups too. The pointer leads into the static table, so it shows later
// changes.
const Pickup* PickupList::GetPosition(int index) {
    return Valid(index) ? &Table().pickups[index] : nullptr;
}

void PickupList::SetPosition(int index, float x, float y, float z) {
    if (Valid(index)) Table().pickups[index].position = Vec3(x, y, z);
}

void PickupList::SetRespawnSuppressed(bool on) {
    Table().respawnSuppressed = on;
}

int PickupList::Count() {
    return Table().count;
}

int PickupList::TypeCount() {
    return Table().typeCount;
}

const char* PickupList::ModelName(int type) {
    return type >= 0 && type < kMaxTypes ? Table().modelNames[type] : "";
}

void PickupList::ReleaseAll() {
    for (Pickup& p : Table().pickups) Deactivate(p);
}
