/*
 * Checks how a wreck breaks into flying pieces: their number, the exact order of random draws
 * behind them, their limits of speed and life, the smoke behind the odd ones, and the ship death
 * that sets them off. The set-up takes the ships out of play and empties the debris set, so a test
 * starts with nothing in the air. Exact values are predicted by seeding the random source, drawing
 * the numbers in the test, and seeding again before Spawn draws the same ones.
 */
#include "game/DebrisSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "models/ModelInstancePool.h"
#include "platform/math/MathConstants.h"
#include "platform/rand/Random.h"
#include "render/Scene.h"
#include "tests/game/GameTestSupport.h"

using platform::Vec3;

namespace {

class Debris : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (Ship& ship : game().ships) ship.ClearLifeState();
        debris().Reset();
        wreck_.SetPosition(10, 20, 30);
    }
    DebrisSystem& debris() { return game().debris; }
    ModelInstance wreck_;
};

TEST_F(Debris, TheTemplatesLoadedAtStart) {
    for (int t = 0; t < DebrisSystem::kTemplates; ++t)
        EXPECT_GT(debris().Template(t).ComputeRadius(), 0.0f) << t;
}

TEST_F(Debris, ADeathThrowsTwoToFivePiecesDrawnInOrder) {
    constexpr std::uint32_t kSeed = 4242;
    platform::SeedRandom(kSeed);
    // One draw for the count, then room for the first piece, of which the checks read d[0] to
    // d[14]. A draw added or moved inside Spawn shifts all the later ones and breaks this test.
    int r[1 + 16];
    for (int& n : r) n = platform::Random();
    platform::SeedRandom(kSeed);
    const Vec3 shipVelocity(100, 0, -50);
    debris().Spawn(&wreck_, shipVelocity, 24.0f);

    // The low two bits give 0 to 3, so the count runs from 2 to 5: a draw of 6 leaves 2 and makes
    // 4 pieces.
    const int n = (r[0] & 3) + 2;
    EXPECT_EQ(debris().FlyingCount(), n);
    const int* d = r + 1;  // the first piece's draws
    const ModelInstance& piece = debris().Piece(0);
    EXPECT_EQ(piece.Template(), &debris().Template(d[0] % 3));
    EXPECT_EQ(piece.position, Vec3(10, 20, 30));
    // Roll, yaw, then pitch.
    EXPECT_NEAR(piece.roll, (d[1] & 0x7f) / 64.0f * platform::kDegToRad, 1e-6f);
    // Seven bits over 64 give just under 2 degrees at most: 96 becomes 1.5 degrees, then radians.
    EXPECT_NEAR(piece.yaw, (d[2] & 0x7f) / 64.0f * platform::kDegToRad, 1e-6f);
    EXPECT_NEAR(piece.pitch, (d[3] & 0x7f) / 64.0f * platform::kDegToRad, 1e-6f);
    // Life runs from 3 s to just under 5 s: a draw of 64 gives 4 s.
    EXPECT_FLOAT_EQ(debris().Life(0), (d[4] & 0x7f) / 64.0f + 3.0f);
    Vec3 v((d[5] & 0xFF) / 255.0f * 24.0f, (d[6] & 0xFF) / 255.0f * 24.0f,
           (d[7] & 0xFF) / 255.0f * 24.0f);
    // The signs come from three draws of their own, taken after all three sizes.
    if (d[8] & 1) v.x = -v.x;
    if (d[9] & 1) v.y = -v.y;
    if (d[10] & 1) v.z = -v.z;
    EXPECT_EQ(debris().Velocity(0), v + shipVelocity);
    Vec3 spin(static_cast<float>(d[11] & 0x1FF), static_cast<float>(d[12] & 0x1FF),
              static_cast<float>(d[13] & 0x1FF));
    // One axis is always left without spin: a draw of 16 has remainder 1 and stills y.
    const int still = d[14] % 3;
    (still == 0 ? spin.x : still == 1 ? spin.y : spin.z) = 0.0f;
    EXPECT_EQ(debris().Spin(0), spin);
    EXPECT_TRUE(piece.collidable);
    EXPECT_FALSE(piece.vectorOrientation);
}

TEST_F(Debris, PiecesStayWithinTheirSpeedAndAFullSetMakesNone) {
    const Vec3 shipVelocity(5, 6, 7);
    for (int round = 0; round < 40; ++round) {
        debris().Reset();
        debris().Spawn(&wreck_, shipVelocity, 24.0f);
        for (int i = 0; i < DebrisSystem::kPieces; ++i) {
            // Places without a flying piece have no life left and are passed over.
            if (debris().Life(i) <= 0.0f) continue;
            // The ship's motion is taken off first, because the limit of 24 holds for the piece's
            // own speed along each axis.
            const Vec3 own = debris().Velocity(i) - shipVelocity;
            EXPECT_LE(std::fabs(own.x), 24.0f);
            EXPECT_LE(std::fabs(own.y), 24.0f);
            EXPECT_LE(std::fabs(own.z), 24.0f);
            EXPECT_GE(debris().Life(i), 3.0f);
            EXPECT_LT(debris().Life(i), 5.0f);
        }
    }
    debris().Reset();
    while (debris().FlyingCount() < DebrisSystem::kPieces) debris().Spawn(&wreck_, Vec3(), 24.0f);
    const std::uint32_t state = platform::RandomState();
    const int count = platform::Random();
    platform::SeedRandom(state);
    debris().Spawn(&wreck_, Vec3(), 24.0f);
    EXPECT_EQ(debris().FlyingCount(), DebrisSystem::kPieces);
    // Only the count was drawn.
    platform::SeedRandom(state);
    EXPECT_EQ(platform::Random(), count);

    // A ship without a model instance throws nothing and draws nothing.
    debris().Reset();
    const std::uint32_t before = platform::RandomState();
    debris().Spawn(nullptr, Vec3(), 24.0f);
    EXPECT_EQ(debris().FlyingCount(), 0);
    EXPECT_EQ(platform::RandomState(), before);
}

TEST_F(Debris, OddPiecesSmokeByLifeAndEvenPiecesNever) {
    // A reset stops the emitters; a new piece's emitter runs again.
    debris().Reset();
    while (debris().Life(1) <= 0.0f) debris().Spawn(&wreck_, Vec3(), 24.0f);
    EXPECT_FALSE(debris().Smoke(0).stopped);

    const float dt = 0.05f;
    int smokeFrames = 0;
    bool sawEachInterval[3] = {};
    while (debris().Life(1) > 0.0f) {
        // Worked out before Update, because the smoke is chosen from the life that remains after
        // this step.
        const float life = debris().Life(1) - dt;
        GetScene().ClearLists();
        debris().Update(dt);
        const ParticleEmitter& smoke = debris().Smoke(0);
        // A life of 3.5 s expects 0.015, 2 s expects 0.03 and 0.9 s expects 0.05. From 0.75 s down
        // the emitter is stopped but keeps the last interval.
        const float expected = life > 3.0f ? 0.015f : life > 1.0f ? 0.03f : 0.05f;
        EXPECT_FLOAT_EQ(smoke.interval, expected) << life;
        EXPECT_EQ(smoke.stopped, life <= 0.75f) << life;
        if (expected == 0.015f) sawEachInterval[0] = true;
        if (expected == 0.03f) sawEachInterval[1] = true;
        if (expected == 0.05f) sawEachInterval[2] = true;
        EXPECT_EQ(smoke.point1, debris().Piece(1).position);
        ++smokeFrames;
    }
    // The first interval is not required: a piece that starts at 3.03 s is already below 3 s after
    // one step of 0.05.
    EXPECT_TRUE(sawEachInterval[1] && sawEachInterval[2]);
    EXPECT_GT(smokeFrames, 0);

    // Every odd piece queues its smoke once a frame; even pieces queue only their model.
    debris().Reset();
    while (debris().FlyingCount() < DebrisSystem::kPieces) debris().Spawn(&wreck_, Vec3(), 24.0f);
    GetScene().ClearLists();
    debris().Update(dt);
    EXPECT_EQ(GetScene().TransparentCount(), static_cast<std::size_t>(DebrisSystem::kEmitters));
    EXPECT_EQ(GetScene().OpaqueCount(), static_cast<std::size_t>(DebrisSystem::kPieces));
}

TEST_F(Debris, AShipsDeathThrowsDebrisUnlessSilent) {
    for (const int silent : {0, 1}) {
        debris().Reset();
        Ship& ship = game().ships[2];
        ship.Init(&game().battlefield.Spawn(0).position, ship.shipClass);
        // Without an instance the ship would throw nothing, and the loud case would fail for the
        // wrong reason.
        ASSERT_GE(ship.modelInstance, 0);
        ship.silentDeath = silent;
        // Marks the ship as destroyed by hand, so the next Update carries out the death. Init at
        // the top of the loop brings it back for the second round.
        ship.systems.destroyed = true;
        ship.Update(1.0f / 60.0f);
        EXPECT_TRUE(ship.exploding);
        EXPECT_EQ(debris().FlyingCount() > 0, silent == 0);
    }
}

}  // namespace
