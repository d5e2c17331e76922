// The turrets of battlefield 8 on the recording device: installation with the match, the
// gun's arc, the salvo and its timing, what a pause leaves, and mounts of any tilt.
#include "ships/Turret.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/FrameTime.h"
#include "input/Input.h"
#include "models/ModelInstancePool.h"
#include "platform/gfx/RecordingDevice.h"
#include "platform/math/MathConstants.h"
#include "render/Graphics.h"
#include "render/Scene.h"
#include "tests/game/CombatFixture.h"
#include "ui/Hud.h"

namespace {

using platform::Vec3;

constexpr float kPi = 3.14159265f;

// Turret 0's pivot: its mount (4, 64, 168) raised 22 along its up (0, 1, 0). The mount
// faces -z.
const Vec3 kPivot0{4.0f, 86.0f, 168.0f};

// A direction from the mount's forward (-z) raised by an angle toward +y.
Vec3 Raised(float degrees) {
    const float a = degrees * kPi / 180.0f;
    return {0.0f, std::sin(a), -std::cos(a)};
}

class TurretTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        game().mode = GameModeLocal;
        game().StartMatch(8, MatchFlagFreeForAll, 0);
        turret = GetTurret(0);
        ASSERT_TRUE(turret->active);
    }
    void TearDown() override {
        Input::OnKey(Input::GetKey(SlotPause), false);
        ClearTurrets();
        CombatFixture::TearDown();
    }

    // Only turret 0 runs, on a field without other ships or collidable scenery, with ship
    // 0 where the test puts it and unharmed by the bolts; no bolt in flight.
    Ship& Alone(const Vec3& shipAt) {
        ClearField();
        for (int i = 1; i < Turret::kCount; ++i) GetTurret(i)->active = false;
        for (LaserShot& shot : turret->shots) shot.active = false;
        turret->fireInterval = 5.0f;
        Ship& ship = Place(0, shipAt, Vec3(0, 0, 1), false);
        ship.invulnerable = true;
        return ship;
    }
    bool AnyBoltFlying() const {
        for (const LaserShot& shot : turret->shots)
            if (shot.active) return true;
        return false;
    }
    // Runs for a while and gives the times (from now) at which salvos went off.
    std::vector<float> SalvoTimes(float seconds) {
        std::vector<float> times;
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int f = 1; f <= frames; ++f) {
            const float before = turret->fireTimer;
            Step();
            if (turret->fireTimer < before) times.push_back(static_cast<float>(f) * kDt);
        }
        return times;
    }

    Turret* turret = nullptr;
};

TEST_F(TurretTest, BattlefieldEightMountsFourGunsAndEveryOtherClearsThem) {
    const struct {
        Vec3 position;
        Vec3 up;
    } mounts[] = {{{4, 64, 168}, {0, 1, 0}},
                  {{4, 32, 420}, {0, 1, 0}},
                  {{8, -76, -222}, {0, -1, 0}},
                  {{8, -33, 122}, {0, -1, 0}}};
    const int inUse = CountModelInstancesInUse();
    for (int i = 0; i < Turret::kCount; ++i) {
        const Turret& t = *GetTurret(i);
        EXPECT_TRUE(t.active) << i;
        EXPECT_EQ(t.position, mounts[i].position) << i;
        EXPECT_EQ(t.baseUp, mounts[i].up) << i;
        EXPECT_EQ(t.baseForward, Vec3(0, 0, -1)) << i;
        EXPECT_EQ(t.target, 0);
        const ModelInstance* gun = GetModelInstance(t.model);
        ASSERT_NE(gun, nullptr) << i;
        EXPECT_NE(gun->Template(), nullptr) << "gun1.ms3d is bound";
        EXPECT_EQ(gun->ownerType, ModelInstance::OwnerWorldObject);
        EXPECT_EQ(gun->ownerIndex, t.model);
        EXPECT_TRUE(gun->collidable);
    }
    EXPECT_EQ(GetTurret(4), nullptr);
    EXPECT_EQ(GetTurret(-1), nullptr);

    game().StartMatch(1, MatchFlagFreeForAll, 0);
    for (int i = 0; i < Turret::kCount; ++i) {
        EXPECT_FALSE(GetTurret(i)->active) << i;
        EXPECT_EQ(GetTurret(i)->model, -1) << i;
    }

    // Back on battlefield 8 the guns come again; a new match there takes no more.
    game().StartMatch(8, MatchFlagFreeForAll, 0);
    EXPECT_EQ(CountModelInstancesInUse(), inUse);
    for (int i = 0; i < Turret::kCount; ++i) EXPECT_TRUE(GetTurret(i)->active) << i;
    ClearTurrets();
    EXPECT_EQ(CountModelInstancesInUse(), inUse - Turret::kCount) << "the guns went back";
}

TEST_F(TurretTest, AFullInstancePoolLeavesTheTurretInactive) {
    ClearTurrets();
    std::vector<int> taken;
    for (int h = AllocModelInstance(); h >= 0; h = AllocModelInstance()) taken.push_back(h);
    Turret& t = *GetTurret(1);
    t.Install({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    EXPECT_FALSE(t.active);
    EXPECT_EQ(t.model, -1);
    for (int h : taken) FreeModelInstance(h);
    t.Install({0, 0, 0}, {0, 0, 1}, {0, 1, 0});
    EXPECT_TRUE(t.active);
}

// A game whose model library has not loaded the gun yet (the title match has no turrets).
using TurretLoad = CombatFixture;

TEST_F(TurretLoad, AMissingGunModelLeavesTheTurretInactive) {
    namespace fs = std::filesystem;
    ClearTurrets();
    const int inUse = CountModelInstancesInUse();
    fs::rename("MS_Models/gun1.ms3d", "MS_Models/gun1.ms3d.away");
    Turret& t = *GetTurret(3);
    t.Install({8, -33, 122}, {0, 0, -1}, {0, -1, 0});
    fs::rename("MS_Models/gun1.ms3d.away", "MS_Models/gun1.ms3d");
    EXPECT_FALSE(t.active);
    EXPECT_EQ(t.model, -1);
    EXPECT_EQ(CountModelInstancesInUse(), inUse);
    UpdateTurrets(false);  // an inactive turret does nothing

    t.Install({8, -33, 122}, {0, 0, -1}, {0, -1, 0});
    EXPECT_TRUE(t.active);
    ClearTurrets();
}

TEST_F(TurretTest, TheArcHoldsTheGunTo45DegreesUpAnd9Down) {
    // Pitch is measured in the mount's frame: negative toward the mount's up.
    const struct {
        float degrees;  // the target's elevation above the mount's forward
        bool inArc;
        float pitch;  // the gun's pitch afterwards
    } cases[] = {
        {0.0f, true, 0.0f},     {30.0f, true, -30.0f},  {44.0f, true, -44.0f},
        {46.0f, false, -45.0f}, {89.0f, false, -45.0f}, {-8.0f, true, 8.0f},
        {-10.0f, false, 9.0f},  {-60.0f, false, 9.0f},
    };
    Ship& ship = Alone(kPivot0 + Vec3(0, 0, -300));
    for (const auto& c : cases) {
        ship.position = kPivot0 + Raised(c.degrees) * 300.0f;
        EXPECT_EQ(turret->Aim(), c.inArc) << c.degrees;
        EXPECT_NEAR(turret->pitch * 180.0f / kPi, c.pitch, 1e-3f) << c.degrees;
        EXPECT_NEAR(turret->yaw, 0.0f, 1e-5f) << c.degrees;
        // The gun points at its pitch, toward the target as far as the arc lets it.
        const Vec3 expected = Raised(-c.pitch);
        EXPECT_NEAR(turret->forward.x, expected.x, 1e-4f) << c.degrees;
        EXPECT_NEAR(turret->forward.y, expected.y, 1e-4f) << c.degrees;
        EXPECT_NEAR(turret->forward.z, expected.z, 1e-4f) << c.degrees;
        EXPECT_NEAR(platform::Dot(turret->forward, turret->up), 0.0f, 1e-5f);
    }

    // The hanging mounts have their up toward -y: "up" for them is down in the world.
    Turret& hanging = *GetTurret(2);
    const Vec3 pivot2 = hanging.position + hanging.baseUp * 22.0f;
    ship.position = pivot2 + Vec3(0, -std::sin(0.5f), -std::cos(0.5f)) * 300.0f;
    EXPECT_TRUE(hanging.Aim());
    ship.position = pivot2 + Vec3(0, std::sin(0.5f), -std::cos(0.5f)) * 300.0f;
    EXPECT_FALSE(hanging.Aim());
}

TEST_F(TurretTest, ATiltedMountAimsAtItsTarget) {
    // Mounts whose world-to-mount rotation is not its own transpose.
    const struct {
        Vec3 forward;
        Vec3 up;
    } mounts[] = {
        {{1, 0, 0}, {0, 1, 0}},
        {platform::Normalise(Vec3(1, 0, 1)), {0, 1, 0}},
        {{0, 0, 1}, platform::Normalise(Vec3(1, 1, 0))},
        {platform::Normalise(Vec3(-1, 0.3f, 2)), platform::Normalise(Vec3(0.2f, 1, 0))},
    };
    Ship& ship = Alone({0, 0, 0});
    Turret& t = *GetTurret(1);
    for (const auto& m : mounts) {
        // Up made square to forward, as a mount's frame is.
        const Vec3 up = platform::Normalise(m.up - m.forward * platform::Dot(m.up, m.forward));
        t.Install({100, 50, -20}, m.forward, up);
        const Vec3 pivot = t.position + up * 22.0f;
        const Vec3 side = platform::Normalise(platform::Cross(up, m.forward));
        // Targets ahead, aside and somewhat toward the mount's up: all within the arc.
        const Vec3 directions[] = {m.forward, platform::Normalise(m.forward + side * 0.5f),
                                   platform::Normalise(m.forward - side + up * 0.3f),
                                   platform::Normalise(m.forward * -1.0f + up * 0.2f)};
        for (const Vec3& d : directions) {
            ship.position = pivot + d * 250.0f;
            EXPECT_TRUE(t.Aim());
            EXPECT_GT(platform::Dot(t.forward, d), 0.9999f)
                << m.forward.x << "," << m.forward.y << "," << m.forward.z;
            EXPECT_NEAR(platform::Dot(t.forward, t.up), 0.0f, 1e-5f);
        }
    }
}

TEST_F(TurretTest, TheSalvoLeavesTheBarrelsOfTheCurrentAim) {
    // No frame draws the gun here: the muzzles come from the aim itself.
    Ship& ship = Alone({0, 0, 0});
    ship.position = kPivot0 + platform::Normalise(Vec3(0.6f, 0.3f, -1)) * 400.0f;
    ASSERT_TRUE(turret->Aim());
    turret->Fire();
    const Vec3 side = platform::Cross(turret->up, turret->forward);
    const Vec3 tips[] = {{7.5f, 17.8f, 132.75f}, {-7.5f, 17.8f, 132.75f}, {0, 27.35f, 132.75f}};
    for (int i = 0; i < Turret::kShots; ++i) {
        const LaserShot& shot = turret->shots[i];
        const Vec3 offset = shot.position - turret->position;
        EXPECT_NEAR(platform::Dot(offset, side), tips[i].x, 1e-3f) << i;
        EXPECT_NEAR(platform::Dot(offset, turret->up), tips[i].y, 1e-3f) << i;
        EXPECT_NEAR(platform::Dot(offset, turret->forward), tips[i].z, 1e-3f) << i;
        EXPECT_EQ(shot.tail, shot.position);
        EXPECT_EQ(shot.previousPosition, shot.position);
        EXPECT_TRUE(shot.active);
        EXPECT_NEAR(platform::Length(shot.velocity), 700.0f, 1e-2f);
        EXPECT_GT(platform::Dot(platform::Normalise(shot.velocity), turret->forward), 0.99999f);
        EXPECT_EQ(shot.damage, 40);
        EXPECT_EQ(shot.life, 2.0f);
        EXPECT_EQ(shot.owner, -1);
        EXPECT_EQ(shot.width, 1.5f);
        EXPECT_EQ(shot.colour, 0xFFFFFFFFu);
        EXPECT_EQ(turret->flares[i].colour, 0xFFFFFF00u);
        EXPECT_EQ(turret->flares[i].baseVelocity, shot.velocity);
        EXPECT_FALSE(turret->flares[i].stopped);
    }
    EXPECT_TRUE(turret->flaresTextured);
    EXPECT_EQ(turret->fireTimer, 0.0f);
}

TEST_F(TurretTest, TheFirstSalvoComesAfterTwoSecondsThenEveryFive) {
    EXPECT_EQ(Turret().fireTimer, 3.0f) << "a turret starts 2 s short of its interval";
    // Near enough that every bolt hits the ship (unharmed) long before its life runs out.
    Alone(kPivot0 + Vec3(0, 0, -200));
    turret->fireTimer = 3.0f;
    const std::vector<float> times = SalvoTimes(13.0f);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 2.0f, 2.5f * kDt);
    EXPECT_NEAR(times[1], 7.0f, 2.5f * kDt);
    EXPECT_NEAR(times[2], 12.0f, 2.5f * kDt);
}

TEST_F(TurretTest, NoSalvoWhileABoltOfTheLastFlies) {
    // Too far for the bolts to arrive: each flies its whole 2 s.
    Alone(kPivot0 + Vec3(0, 0, -3000));
    turret->fireInterval = 0.5f;
    turret->fireTimer = 1.0f;
    const std::vector<float> times = SalvoTimes(5.0f);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0], 0.0f, 1.5f * kDt);
    EXPECT_NEAR(times[1] - times[0], 2.0f, 2.5f * kDt);
    EXPECT_NEAR(times[2] - times[1], 2.0f, 2.5f * kDt);
}

TEST_F(TurretTest, NoSalvoOutsideTheArcOrAtADeadShipOrInACutscene) {
    Ship& ship = Alone(kPivot0 + Raised(60.0f) * 300.0f);
    turret->fireTimer = 10.0f;
    StepFor(0.5f);
    EXPECT_FALSE(AnyBoltFlying()) << "out of the arc";
    EXPECT_NEAR(turret->pitch, -0.7853982f, 1e-6f) << "it turns as far as it can";

    ship.position = kPivot0 + Vec3(0, 0, -300);
    ship.KillForRespawn();
    ship.lifeTimer = 100.0f;
    StepFor(0.5f);
    EXPECT_FALSE(AnyBoltFlying()) << "ship 0 is not alive";
    EXPECT_NEAR(turret->pitch, 0.0f, 1e-5f) << "it still aims";

    ship.alive = true;
    game().missionObjective.kind = MissionKindCutscene;
    StepFor(0.5f);
    EXPECT_FALSE(AnyBoltFlying()) << "turrets stay idle in a cutscene";
    EXPECT_EQ(turret->forward, Vec3(0, 0, 1));

    game().missionObjective.kind = MissionKindPlain;
    Step();
    EXPECT_TRUE(AnyBoltFlying());
}

TEST_F(TurretTest, PausedTheGunAndItsBoltsStandStillButAreDrawn) {
    Ship& ship = Alone(kPivot0 + Vec3(0, 0, -3000));
    turret->fireTimer = 10.0f;
    Step();
    ASSERT_TRUE(AnyBoltFlying());
    Step();

    // The pause key: the frames go on with the game paused.
    Input::OnKey(Input::GetKey(SlotPause), true);
    Step();
    Input::OnKey(Input::GetKey(SlotPause), false);
    ASSERT_TRUE(game().paused);
    const Vec3 forward = turret->forward;
    const float timer = turret->fireTimer;
    Vec3 heads[Turret::kShots];
    for (int i = 0; i < Turret::kShots; ++i) heads[i] = turret->shots[i].position;
    turret->fireInterval = 0.0f;  // due at once, were it not paused
    ship.position = kPivot0 + Raised(20.0f) * 3000.0f;
    for (int f = 0; f < 30; ++f) Step();
    ASSERT_TRUE(game().paused);
    EXPECT_EQ(turret->forward, forward);
    EXPECT_EQ(turret->fireTimer, timer);
    for (int i = 0; i < Turret::kShots; ++i) EXPECT_EQ(turret->shots[i].position, heads[i]) << i;

    // What a paused frame queues: the gun, and each bolt with its flare.
    GetScene().ClearLists();
    UpdateTurrets(true);
    EXPECT_EQ(GetScene().OpaqueCount(), 1u);
    EXPECT_EQ(GetScene().TransparentCount(), 2u * Turret::kShots);

    Input::OnKey(Input::GetKey(SlotPause), true);
    Step();
    Input::OnKey(Input::GetKey(SlotPause), false);
    ASSERT_FALSE(game().paused);
    Step();
    EXPECT_NE(turret->forward, forward) << "unpaused it turns again";
    EXPECT_NE(turret->shots[0].position, heads[0]);
}

TEST_F(TurretTest, ABoltThatEndsTakesItsFlareAlong) {
    Alone(kPivot0 + Vec3(0, 0, -600));
    turret->fireTimer = 10.0f;
    Step();
    ASSERT_TRUE(AnyBoltFlying());
    StepFor(0.1f);
    int particles = 0;
    for (int p = 0; p < ParticleBatch::kParticles; ++p)
        particles += turret->flares[0].GetParticle(p)->used ? 1 : 0;
    EXPECT_GT(particles, 0) << "the flare trails the bolt";
    StepFor(0.9f);  // 600 units at 700 per second: the bolts have hit the ship
    EXPECT_FALSE(AnyBoltFlying());
    for (int i = 0; i < Turret::kShots; ++i) {
        EXPECT_TRUE(turret->flares[i].stopped) << i;
        for (int p = 0; p < ParticleBatch::kParticles; ++p)
            EXPECT_FALSE(turret->flares[i].GetParticle(p)->used) << i;
    }
}

TEST_F(TurretTest, TheSalvoFliesOutOfItsOwnGun) {
    // The gun placed as a drawn frame leaves it, its barrels along the mount's -z: the bolts
    // start on the barrels' tips.
    Alone(kPivot0 + Vec3(0, 0, -3000));
    ModelInstance* gun = GetModelInstance(turret->model);
    ASSERT_NE(gun, nullptr);
    gun->vectorOrientation = false;
    gun->SetRotation(0.0f, 180.0f, 0.0f);
    turret->fireTimer = 10.0f;
    Step();
    ASSERT_TRUE(AnyBoltFlying());
    StepFor(0.5f);
    EXPECT_TRUE(AnyBoltFlying());
    EXPECT_LT(turret->shots[0].position.z, 168.0f - 132.75f - 300.0f);
    EXPECT_TRUE(gun->collidable) << "other bolts still hit it";
}

TEST_F(TurretTest, AFrameWithASalvoInFlightIsDrawnWithinTheDevicesRules) {
    Alone(kPivot0 + Vec3(300, 0, -3000));
    turret->fireTimer = 10.0f;
    // The HUD lives for the whole test program and may hold its arrows' buffers from an
    // earlier test's device.
    GetHud().targetArrow.ReleaseDeviceObjects();
    GetHud().velocityArrow.ReleaseDeviceObjects();
    for (int f = 0; f < 10; ++f) {
        Step();
        GetScene().SetupCamera(*Graphics::Device());
        Graphics::BeginFrame();
        GetScene().Draw();
        Graphics::BeginText();
        Graphics::EndFrame();
    }
    ASSERT_TRUE(AnyBoltFlying());
    for (int i = 0; i < Turret::kShots; ++i) {
        EXPECT_NE(turret->shots[i].Texture(), nullptr) << "laser2.bmp";
        EXPECT_NE(turret->flares[i].Texture(), nullptr) << "SFX/bflare.jpg";
        EXPECT_GT(turret->flares[i].VertexCount(), 0);
    }
    // The drawn gun points where it aims.
    const ModelInstance* gun = GetModelInstance(turret->model);
    const Vec3 drawnForward = platform::TransformNormal(Vec3(0, 0, 1), gun->Rotation());
    EXPECT_GT(platform::Dot(drawnForward, turret->forward), 0.9999f);
    ASSERT_NE(system_.LastDevice(), nullptr);
    EXPECT_TRUE(system_.LastDevice()->Violations().empty())
        << system_.LastDevice()->Violations().front();
}

}  // namespace
