/*
 * Turns a battlefield type into a filled arena and keeps it running. Load copies the preset's
 * name, radius and sky, derives the spawn points from the radius, then creates wells, scenery and
 * a planet; scenery and planets are held as handles into the shared model pool, each table with
 * its own count. Update turns planets and queues scenery, while planets are queued by a separate
 * call. FreeScenery and FreePlanets must run before the next Load, which forgets the old scenery
 * handles and adds planets behind those still counted.
 */
#include "game/Battlefield.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "game/BattlefieldPresets.h"
#include "models/BaseModelLib.h"
#include "models/ModelInstancePool.h"
#include "platform/math/MathConstants.h"
#include "platform/rand/Random.h"
#include "render/Scene.h"

using platform::Vec3;

namespace {

constexpr float kRingStep = 0.19634955f;  // 2 pi / 32

// The "%s" format copies percent signs as plain text, and snprintf cuts a long name to fit: name_
// holds at most 63 characters and the closing zero.
void CopyName(char* out, size_t size, const char* text) {
    std::snprintf(out, size, "%s", text ? text : "");
}

// Binds a pooled instance to a library model, placed and turned; false leaves it unbound.
bool BindToModel(ModelInstance& instance, const ModelTemplate::TextureNames* names, int slot) {
    // A negative slot means the model could not be loaded; it must stop here, before it is used to
    // look up a template.
    if (slot < 0) return false;
    return instance.SetTemplate(BaseModelLib::GetTemplate(slot),
                                names ? names : BaseModelLib::GetTextureNames(slot));
}

}  // namespace

void Battlefield::Load(int type) {
    sceneryCount_ = 0;
    gravityWellCount_ = 0;
    // All eight wells are switched off, not just those the new preset fills, so a type with fewer
    // wells keeps none from the last match.
    for (GravWell& well : gravityWells_) well.Deactivate();
    SetPickupLocations(type);

    const BattlefieldPreset& preset = GetBattlefieldPreset(type);
    if (preset.name) CopyName(name_, sizeof(name_), preset.name);
    radius_ = preset.radius;
    CopyName(skyName_, sizeof(skyName_), preset.sky);
    // Needs the new radius_, so it follows the assignment above. SetRadius alone does not move the
    // points; the ring has to be built again after it.
    BuildSpawnRing();
    for (const WellPlacement& w : preset.wells) {
        if (gravityWellCount_ >= kMaxGravityWells) break;
        gravityWells_[gravityWellCount_++].Init(w.position, Vec3(), w.range, w.strength, w.repel,
                                                w.model);
    }
    // The results are ignored: an object whose model fails to load is left out and the rest of the
    // arena still loads.
    for (const SceneryPlacement& s : preset.scenery) AddScenery(s.model, s.position, s.rotation);
    if (preset.planet)
        AddPlanet(preset.planet->model, preset.planet->texture, preset.planet->position, Vec3());
    DebugTrace("Loading Battlefield %s \n", name_);
}

void Battlefield::SetPickupLocations(int type) {
    const std::span<const Vec3> locations = GetPickupLocations(type);
    pickupLocationCount_ = 0;
    for (const Vec3& p : locations) {
        if (pickupLocationCount_ >= kMaxPickupLocations) break;
        pickupLocations_[pickupLocationCount_++] = p;
    }
}

void Battlefield::BuildSpawnRing() {
    const float r = radius_;
    for (int i = 0; i < 32; ++i) {
        const float a = static_cast<float>(i) * kRingStep;
        // With radius 1000 the first pair lies at (750, 0, -250) and (750, 0, 250), about 791 from
        // the centre and so inside the edge.
        const float x = std::cos(a) * 0.75f * r;
        const float y = std::sin(a) * 0.75f * r;
        spawnPoints_[i].position = Vec3(x, y, -0.25f * r);
        spawnPoints_[32 + i].position = Vec3(x, y, 0.25f * r);
    }
    for (SpawnPoint& s : spawnPoints_) {
        s.facing = platform::Normalise(-s.position);
        // The facing turned by -90 degrees about x, (x, y, z) -> (x, z, -y), keeps the
        // facing's x part, so it is made square to the facing and of unit length: the
        // ships placed here get a valid basis.
        const Vec3 turned(s.facing.x, s.facing.z, -s.facing.y);
        // Taking away the part along the facing leaves a vector square to it. That remainder
        // cannot vanish here, because each point has a z part and so no facing lies along the x
        // axis, the one direction the turn leaves unchanged.
        s.up = platform::Normalise(turned - s.facing * platform::Dot(turned, s.facing));
        s.useCount = 0;
        s.team = -1;
    }
    spawnCount_ = kMaxSpawnPoints;
}

SpawnPoint& Battlefield::PickSpawnPoint(int /*team*/) {
    if (spawnCount_ < 2) return spawnPoints_[0];
    return spawnPoints_[platform::Random() % spawnCount_];
}

bool Battlefield::PushBack(const Vec3& p, Vec3& push) const {
    const float distSq = platform::LengthSq(p);
    // Comparing squares avoids a root for positions inside the sphere, and a point exactly on the
    // edge counts as inside.
    if (distSq <= radius_ * radius_) {
        push = Vec3();
        return false;
    }
    const float distance = std::sqrt(distSq);
    // The push starts at 10 just past the edge and gains 1 for every 20 units: with radius 1000, a
    // ship at 1200 gets 200 x 0.05 + 10 = 20.
    push = platform::Normalise(-p) * ((distance - radius_) * 0.05f + 10.0f);
    return true;
}

void Battlefield::Update(bool paused) {
    if (!paused) {
        const float dt = FrameTime;
        for (int i = 0; i < planetCount_; ++i) {
            ModelInstance* planet = GetModelInstance(planetInstances_[i]);
            if (!planet) continue;
            // The instance keeps its angles in radians while SetRotation takes degrees, so they
            // are converted before the frame's turn is added: a stored 1.5708 with spin 10 and a
            // frame of 0.02 becomes 90.2.
            constexpr float kDegrees = 1.0f / platform::kDegToRad;
            planet->SetRotation(planet->pitch * kDegrees + dt * planetSpins_[i].x,
                                planet->yaw * kDegrees + dt * planetSpins_[i].y,
                                planet->roll * kDegrees + dt * planetSpins_[i].z);
        }
        for (int i = 0; i < gravityWellCount_; ++i) gravityWells_[i].Update();
    }
    for (int i = 0; i < sceneryCount_; ++i)
        if (ModelInstance* scenery = GetModelInstance(sceneryInstances_[i]))
            GetScene().AddObject(scenery, false);
}

void Battlefield::AddPlanetsToScene() const {
    for (int i = 0; i < planetCount_; ++i)
        if (ModelInstance* planet = GetModelInstance(planetInstances_[i]))
            GetScene().AddObject(planet, false);
}

int Battlefield::AddPlanet(const char* model, const char* texture, const Vec3& position,
                           const Vec3& rotation) {
    if (planetCount_ >= kMaxPlanets) return -1;
    const int handle = AllocModelInstance();
    if (handle < 0) return -1;
    ModelInstance& instance = *GetModelInstance(handle);
    const int slot = BaseModelLib::FindOrLoad(model);
    // A text model script names no textures: the planet's own texture stands in as the
    // first one.
    ModelTemplate::TextureNames scriptNames = {};
    // Any name containing ".txt" counts as a script; for other models the texture argument is
    // ignored and the library's own names are used.
    const bool script = model && std::strstr(model, ".txt");
    if (script)
        CopyName(scriptNames[0], sizeof(scriptNames[0]), texture ? texture : "planettex1.bmp");
    if (!BindToModel(instance, script ? &scriptNames : nullptr, slot)) {
        // The instance was taken before the model was known to load, so it goes back to the pool
        // here and no table entry or count changes.
        FreeModelInstance(handle);
        return -1;
    }
    instance.SetPosition(position.x, position.y, position.z);
    instance.SetRotation(rotation.x, rotation.y, rotation.z);
    instance.ownerType = ModelInstance::OwnerPlanet;
    instance.ownerIndex = 0;
    instance.collidable = true;
    planetInstances_[planetCount_] = handle;
    planetSpins_[planetCount_] = Vec3();
    return planetCount_++;
}

int Battlefield::AddScenery(const char* model, const Vec3& position, const Vec3& rotation) {
    if (sceneryCount_ >= kMaxScenery) return -1;
    const int handle = AllocModelInstance();
    if (handle < 0) return -1;
    ModelInstance& instance = *GetModelInstance(handle);
    if (!BindToModel(instance, nullptr, BaseModelLib::FindOrLoad(model))) {
        FreeModelInstance(handle);
        return -1;
    }
    // The index is offset by 2, so the first object carries 2 and the third 4; code going from
    // owner fields back to the scenery table has to subtract it.
    instance.ownerIndex = sceneryCount_ + 2;
    instance.ownerType = ModelInstance::OwnerScenery;
    instance.collidable = true;
    instance.SetPosition(position.x, position.y, position.z);
    instance.SetRotation(rotation.x, rotation.y, rotation.z);
    sceneryInstances_[sceneryCount_] = handle;
    return sceneryCount_++;
}

int Battlefield::GetSceneryInstance(int index) const {
    if (index < 0 || index >= sceneryCount_) return -1;
    return sceneryInstances_[index];
}

void Battlefield::FreePlanets() {
    // Zeroing the count afterwards makes a second call do nothing, so no handle is returned to the
    // pool twice.
    for (int i = 0; i < planetCount_; ++i) FreeModelInstance(planetInstances_[i]);
    planetCount_ = 0;
}

void Battlefield::ReleaseWells() {
    for (GravWell& well : gravityWells_) well.ReleaseAll();
    gravityWellCount_ = 0;
}

void Battlefield::FreeScenery() {
    for (int i = 0; i < sceneryCount_; ++i) FreeModelInstance(sceneryInstances_[i]);
    sceneryCount_ = 0;
}
