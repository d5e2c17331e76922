/*
 * Checks the force a well puts on a ship and the particle stream it shows. The wells are centred
 * on (100, 0, 0) with range 500 and strength 40. A force case puts ship 1 somewhere, calls Update
 * and reads the force left on the ship; the particle case calls UpdateParticles alone and follows
 * each slot from one frame to the next.
 */
#include "game/GravWell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/FrameTime.h"
#include "render/Scene.h"
#include "tests/game/GameTestSupport.h"

using platform::Vec3;

namespace {

// A quiet field: every ship out of play but ship 1, placed where the case puts it.
class GravWells : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (Ship& ship : game().ships) ship.ClearLifeState();
    }

    // Reuses ship 1 for each case. Force and knockBackTime go back to zero, so what a test reads
    // afterwards comes from the Update that follows.
    Ship& PlaceShip(const Vec3& at) {
        Ship& ship = game().ships[1];
        ship.alive = true;
        ship.position = at;
        ship.force = Vec3();
        ship.knockBackTime = 0.0f;
        ship.specialNpc = 0;
        return ship;
    }

    std::unique_ptr<GravWell> MakeWell(bool repel, const char* model) {
        auto well = std::make_unique<GravWell>();
        well->Init(Vec3(100, 0, 0), Vec3(), 500.0f, 40.0f, repel, model);
        return well;
    }
};

TEST_F(GravWells, ForcesByDistanceAndKind) {
    auto attractor = MakeWell(false, "gravwell.ms3d");
    auto repeller = MakeWell(true, "repel.ms3d");
    ASSERT_TRUE(attractor->Active());
    ASSERT_TRUE(repeller->Active());
    // The expected forces are 40 x 500 / distance: 100 at 200 units, 2000 at 10 units and 50 at
    // 400 units. The sign gives the direction, toward the centre for the attractor and away from
    // it for the repeller.
    const struct {
        bool repel;
        Vec3 at;
        Vec3 force;
        bool knocked;
    } cases[] = {
        // Inside an attractor's core: the knock, and no pull.
        {false, {110, 0, 0}, {}, true},
        // Outside the core: strength x range / distance toward the centre.
        {false, {100, 200, 0}, {0, -100, 0}, false},
        // A repeller pushes away, also at 10 units.
        {true, {110, 0, 0}, {2000, 0, 0}, false},
        {true, {100, 0, -400}, {0, 0, -50}, false},
        // At exactly the range nothing happens.
        {false, {600, 0, 0}, {}, false},
        {true, {100, -500, 0}, {}, false},
    };
    for (const auto& c : cases) {
        Ship& ship = PlaceShip(c.at);
        (c.repel ? *repeller : *attractor).Update();
        EXPECT_NEAR(ship.force.x, c.force.x, 1e-2f) << c.at.x << " " << c.at.y << " " << c.at.z;
        EXPECT_NEAR(ship.force.y, c.force.y, 1e-2f) << c.at.y;
        EXPECT_NEAR(ship.force.z, c.force.z, 1e-2f) << c.at.z;
        EXPECT_EQ(ship.knockBackTime > 0.0f, c.knocked) << c.at.x;
        EXPECT_FALSE(ship.pushed);
    }
}

TEST_F(GravWells, ACentredShipGetsABoundedPushAndSpecialNpcsAreExempt) {
    auto repeller = MakeWell(true, "repel.ms3d");
    // At the centre there is no direction to push in, and 0.001 units away the plain formula would
    // give about 20,000,000. The bound is the force at distance 1, which is 20,000, plus 1 for
    // rounding.
    for (const Vec3& at : {Vec3(100, 0, 0), Vec3(100.001f, 0, 0), Vec3(100, 0.5f, 0)}) {
        Ship& ship = PlaceShip(at);
        repeller->Update();
        EXPECT_TRUE(std::isfinite(ship.force.x) && std::isfinite(ship.force.y) &&
                    std::isfinite(ship.force.z));
        EXPECT_LE(platform::Length(ship.force), 40.0f * 500.0f + 1.0f);
    }
    // An ordinary ship 100 units away would get a force of 200 here.
    Ship& npc = PlaceShip(Vec3(100, 100, 0));
    npc.specialNpc = 1;
    repeller->Update();
    EXPECT_EQ(npc.force, Vec3());
}

TEST_F(GravWells, AWellWithoutItsModelDoesNothing) {
    auto well = MakeWell(false, "no-such-well.ms3d");
    EXPECT_FALSE(well->Active());
    Ship& ship = PlaceShip(Vec3(100, 100, 0));
    GetScene().ClearLists();
    well->Update();
    EXPECT_EQ(ship.force, Vec3());
    EXPECT_EQ(GetScene().TransparentCount(), 0u);
    EXPECT_EQ(well->LiveParticles(), 0);
}

TEST_F(GravWells, StreamsAboutOneParticleEverySecondFrameWithItsColourRamp) {
    for (const bool repel : {false, true}) {
        auto well = MakeWell(repel, repel ? "repel.ms3d" : "gravwell.ms3d");
        FrameTime = 1.0f / 60.0f;
        int peak = 0;
        // Four seconds is twice a particle's life, so the stream has time to reach its full size.
        for (int frame = 0; frame < 60 * 4; ++frame) {
            // The lives are saved before the step because a particle's colour follows from its
            // life before the step, while its position follows from the life after it.
            float lives[GravWell::kParticles];
            for (int i = 0; i < GravWell::kParticles; ++i) lives[i] = well->Life(i);
            GetScene().ClearLists();
            well->UpdateParticles();
            EXPECT_EQ(GetScene().TransparentCount(), 1u);
            for (int i = 0; i < GravWell::kParticles; ++i) {
                // Slots that were born or died in this step have no life on one side of it, so
                // they are left out.
                if (lives[i] <= 0.0f || well->Life(i) <= 0.0f) continue;
                // Full brightness down to life 0.75, then a linear fade. Life 0.375 gives 127,
                // which is 0xFF7F7F7F for a repeller; the attractor halves the red and gets
                // 0xFF3F7F7F.
                const auto g = lives[i] >= 0.75f
                                   ? 255u
                                   : static_cast<std::uint32_t>(lives[i] * 255.0f * 1.3333334f);
                const std::uint32_t expected =
                    repel ? 0xFF000000u | g * 0x10101u : 0xFF000000u | (g >> 1) << 16 | g << 8 | g;
                ASSERT_EQ(well->Particles().GetParticle(i)->colour, expected) << i;
                // A well's particles fall in toward the centre, a repeller's fly out.
                const float h = std::pow((2.0f - well->Life(i)) / 2.0f, 2.0f);
                const float fraction = repel ? h : 1.0f - h;
                EXPECT_NEAR(
                    platform::Length(well->Particles().GetParticle(i)->position - well->Centre()),
                    fraction * 750.0f, 0.5f);
            }
            if (well->LiveParticles() > peak) peak = well->LiveParticles();
        }
        // One particle every 1/36 s at the least, so one each second frame at 60 frames per
        // second, living two seconds: the stream holds about 60 and never more than the
        // batch's 72.
        EXPECT_GE(peak, 58);
        EXPECT_LE(peak, GravWell::kParticles);
    }
}

}  // namespace
