/*
 * Stages combat scenes on top of the general game fixture, with seeded pilots, emptied
 * battlefields, and ships and collidable boxes put at chosen places. ClearField has to run before
 * Place and AddBox, because it switches off collision for the whole instance pool, boxes included.
 * Ships and boxes act through pooled model instances reached by handle, and a handle may yield
 * null, so each use is checked first.
 */
#include "tests/game/CombatFixture.h"

#include <fstream>
#include <string>

#include "core/FrameTime.h"
#include "core/Timer.h"
#include "models/BaseModelLib.h"
#include "models/ModelInstancePool.h"
#include "platform/rand/Random.h"
#include "render/Scene.h"
#include "ships/AiPilot.h"
#include "ships/LaserShot.h"
#include "ships/ShipCombatStats.h"
#include "tests/models/Ms3dWriter.h"

using platform::Vec3;

void CombatFixture::SetUp() {
    // The pilots draw their first missile times: from a seeded source, so runs repeat.
    platform::SeedRandom(kSeed);
    ConstructAiPilots();
    ResetCollisionStatistics();
    GameFixture::SetUp();
}

void CombatFixture::TearDown() {
    GameFixture::TearDown();
}

void CombatFixture::Step(float dt) {
    Frame(dt);  // the frame moves the Timer's clock too
}

void CombatFixture::StepFor(float seconds, float dt) {
    // Rounds to the nearest whole frame, so a quotient just under a whole number does not lose
    // one: 0.2 s at 0.05 gives 4.5, cut to 4. dt must be above zero.
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) Step(dt);
}

void CombatFixture::ClearField() {
    Game& g = game();
    for (Ship& ship : g.ships) {
        ship.ClearLifeState();
        ship.SetPlayerControlled();
        if (ModelInstance* instance = GetModelInstance(ship.modelInstance))
            instance->collidable = false;
    }
    g.FreeLaserShots();
    // Reaches the instances that no ship holds, such as earlier boxes, which stay allocated but no
    // longer collide.
    for (int i = 0; i < ModelInstancePoolSize; ++i)
        if (ModelInstance* instance = GetModelInstance(i)) instance->collidable = false;
}

int CombatFixture::AddBox(const Vec3& at, float half, int ownerType, int ownerIndex) {
    const std::string name = "testbox" + std::to_string(static_cast<int>(half * 10)) + ".ms3d";
    {
        // The inner scope closes the stream, so the whole file is on disk before FindOrLoad reads
        // it.
        std::ofstream out("MS_Models/" + name, std::ios::binary);
        const std::string bytes = Ms3dWriter::Cube(half).Bytes();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const int slot = BaseModelLib::FindOrLoad(name.c_str());
    const int handle = AllocModelInstance();
    ModelInstance* box = GetModelInstance(handle);
    if (slot < 0 || !box) return -1;
    box->SetTemplate(BaseModelLib::GetTemplate(slot), BaseModelLib::GetTextureNames(slot));
    box->ownerType = ownerType;
    box->ownerIndex = ownerIndex;
    box->collidable = true;
    // A pooled instance keeps its last owner's placement: the box is set square to the axes.
    box->vectorOrientation = false;
    box->SetRotation(0.0f, 0.0f, 0.0f);
    box->SetPosition(at.x, at.y, at.z);
    return handle;
}

float CombatFixture::ShipRadius(int i) {
    const ModelInstance* instance = GetModelInstance(game().ships[i].modelInstance);
    return instance ? instance->BoundingRadius() : 0.0f;
}

Ship& CombatFixture::Place(int i, const Vec3& at, const Vec3& forward, bool ai) {
    Game& g = game();
    Ship& ship = g.ships[i];
    g.SetupShipModel(i);
    ship.Init(&at, ship.shipClass);
    ship.SetupLaser();
    ship.forward = forward;
    ship.up = Vec3(0, 1, 0);
    // With forward along the y axis the cross product is zero and gives no sideways axis, so z
    // becomes up instead. Forward (0,0,1) gives length 1 and keeps y.
    if (platform::LengthSq(platform::Cross(ship.up, forward)) < 1e-6f) ship.up = Vec3(0, 0, 1);
    ship.Orient(0, 0, 0);
    ship.team = -1;
    if (ai)
        ship.SetAiControlled();
    else
        ship.SetPlayerControlled();
    // The instance takes the pose at once, so collision tests are right before any frame has run.
    if (ModelInstance* instance = GetModelInstance(ship.modelInstance)) {
        instance->vectorOrientation = true;
        instance->forward = ship.forward;
        instance->up = ship.up;
        instance->SetPosition(at.x, at.y, at.z);
        instance->collidable = true;
    }
    return ship;
}
