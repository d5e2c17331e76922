/*
 * Tests the target markers against a fixed view: ships are placed by coordinates around a camera
 * at the origin, so expected screen positions and counts can be worked out by hand. The fixture
 * runs one whole frame, then sets camera, own ship and selection; after that the tests drive
 * TargetMarkers::Update directly. Selection, enabled flag and counters are reached through static
 * calls rather than an object, so SetUp sets them again for each test. Results are read back from
 * TargetMarkers, the HUD, the ship labels and the player table.
 */
#include "ui/TargetMarkers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "net/PlayerTable.h"
#include "render/Graphics.h"
#include "render/Overlay.h"
#include "render/Scene.h"
#include "tests/game/GameTestSupport.h"
#include "ui/Hud.h"
#include "ui/ShipLabels.h"

using platform::Vec2;
using platform::Vec3;

namespace {

class TargetMarking : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartSkirmish(game(), 0);
        Frame();  // the HUD lays itself out in its first frame
        // The camera at the origin looking along +z.
        for (Ship& ship : game().ships) ship.ClearLifeState();
        // The own ship is alive but 1000 behind the camera, so it adds nothing to the marker,
        // label and blip counts expected below.
        Ship& own = game().ships[0];
        own.alive = true;
        own.position = Vec3(0, 0, -1000);
        LookFromOrigin();
        TargetMarkers::SetOwnShip(0);
        // MarkersLabelsAndBlips ends with the markers disabled, so a test must not rely on the
        // flag it finds.
        TargetMarkers::SetEnabled(true);
        TargetMarkers::Select(-1);
    }
    void TearDown() override {
        TargetMarkers::Release();
        GameFixture::TearDown();
    }
    static void LookFromOrigin() {
        Scene& scene = GetScene();
        scene.SetCameraPosition(Vec3(0, 0, 0));
        scene.SetCameraDirection(Vec3(0, 0, 1));
        scene.SetCameraUp(Vec3(0, 1, 0));
        scene.SetupCamera(*Graphics::Device());
    }
    // Makes ship i a plain visible target; hull and shields stay as they were, so a test that
    // needs certain values sets them through the returned reference.
    Ship& Put(int i, const Vec3& at) {
        Ship& ship = game().ships[i];
        ship.alive = true;
        ship.position = at;
        ship.specialType = SpecialNone;
        ship.systems.stealth.on = false;
        return ship;
    }
    Overlay overlay_;
};

TEST_F(TargetMarking, SizeFollowsTheDepth) {
    const struct {
        float depth;
        float size;
    } cases[] = {{5, 5.0f}, {10, 5.0f}, {250, 1.0f}, {100000, 0.6f}, {12.5f, 20.0f}};
    // The middle sizes fit 250 / depth: 12.5 gives 20 and 250 gives 1. At 100000 the quotient
    // would be 0.0025, but 0.6 is the floor; at 10 and 5 the size is 5, not 25 or 50.
    for (const auto& c : cases) {
        const TargetMarkers::Mark m =
            TargetMarkers::MarkShip(Vec3(0, 0, c.depth), 5.0f, false, false);
        EXPECT_NEAR(m.size, c.size, 1e-4f) << c.depth;
        EXPECT_TRUE(m.onScreen);
        EXPECT_NEAR(m.screen.x, 400.0f, 0.01f);
        EXPECT_NEAR(m.screen.y, 300.0f, 0.01f);
        // The label anchor stands 30 sizes above the ship.
        EXPECT_NEAR(TargetMarkers::LabelAnchor().y, 300.0f - 30.0f * c.size, 0.01f);
    }
}

TEST_F(TargetMarking, BracketsCloseAndTheBarsFollowTheShipsState) {
    Ship& target = Put(3, Vec3(0, 0, 250));
    target.systems.shields = target.systems.maxShields / 2;
    target.systems.hull = target.systems.maxHull;
    TargetMarkers::Select(3);
    EXPECT_FLOAT_EQ(TargetMarkers::BracketTimer(), 0.5f);
    TargetMarkers::Update(false, &overlay_);
    EXPECT_EQ(TargetMarkers::SelectionShown(), 10);
    // A full bar is 30 wide, so half the shields give 15.
    EXPECT_EQ(TargetMarkers::ShieldBarWidth(), 15);
    EXPECT_EQ(TargetMarkers::HullBarWidth(), 30);
    // More updates than the timer needs: it has to stop at exactly 0 and not run negative.
    for (int i = 0; i < 40; ++i) TargetMarkers::Update(false, &overlay_);
    EXPECT_FLOAT_EQ(TargetMarkers::BracketTimer(), 0.0f);

    Vec2 p[8];
    TargetMarkers::BuildBracket(p, 0, 0, 1, 0);
    EXPECT_EQ(p[0].x, 10.0f);
    EXPECT_EQ(p[0].y, 25.0f);
    EXPECT_EQ(p[4].x, 25.0f);
    // Corner 2 mirrors corner 0 on both axes: the offset (10, 25) doubles to (20, 50) and is
    // subtracted from the centre (100, 50).
    TargetMarkers::BuildBracket(p, 100, 50, 2, 2);
    EXPECT_EQ(p[0].x, 100.0f - 20.0f);
    EXPECT_EQ(p[0].y, 50.0f - 50.0f);

    // A class without maxima gives empty bars, never NaN.
    target.systems.maxShields = 0;
    target.systems.maxHull = 0;
    TargetMarkers::Update(false, &overlay_);
    EXPECT_EQ(TargetMarkers::ShieldBarWidth(), 0);
    EXPECT_EQ(TargetMarkers::HullBarWidth(), 0);
}

TEST_F(TargetMarking, OffScreenTargetsGetTheEdgePointer) {
    const struct {
        Vec3 at;
        int x, y;
    } cases[] = {{{100, 0, 0}, 800 - 17, 300}, {{0, 100, 0}, 400, 17}, {{-100, 0, -5}, 17, 300}};
    // The first two targets lie at depth 0, where a perspective divide has no result, and the
    // third is 5 behind the camera; the pointer must still pick the right side, 17 in from the
    // edge of the 800 wide screen.
    for (const auto& c : cases) {
        Put(3, c.at);
        TargetMarkers::Select(3);
        TargetMarkers::Update(false, &overlay_);
        EXPECT_EQ(TargetMarkers::SelectionShown(), 0);
        EXPECT_TRUE(GetHud().PointerVisible());
        EXPECT_NEAR(GetHud().targetPointer.x, c.x, 2) << c.at.x << " " << c.at.y;
        EXPECT_NEAR(GetHud().targetPointer.y, c.y, 2) << c.at.x << " " << c.at.y;
    }
}

TEST_F(TargetMarking, CloakedOrDestroyedSelectionsAreDropped) {
    Ship& target = Put(3, Vec3(0, 0, 100));
    TargetMarkers::Select(3);
    target.systems.stealth.on = true;
    TargetMarkers::Update(false, &overlay_);
    EXPECT_EQ(TargetMarkers::Selected(), -1);
    // Uncloaked before it is selected again, so that only the empty hull can cause the second
    // drop.
    target.systems.stealth.on = false;
    TargetMarkers::Select(3);
    target.systems.hull = 0;
    TargetMarkers::Update(false, &overlay_);
    EXPECT_EQ(TargetMarkers::Selected(), -1);
}

TEST_F(TargetMarking, MarkersLabelsAndBlips) {
    Put(3, Vec3(20, 0, 200));
    Put(4, Vec3(-20, 0, 200));
    Put(5, Vec3(0, 0, -200));  // behind: no marker, still a blip
    GetPlayerTable().Free(3);  // a local game names a ship without a player itself
    GetHud().BeginRadarFrame();
    TargetMarkers::Update(false, &overlay_);
    EXPECT_EQ(TargetMarkers::MarkersUsed(), 2);
    // Ships 3, 4 and 5; the blip does not depend on the ship being in view.
    EXPECT_EQ(GetHud().BlipCount(), 3);
    EXPECT_STREQ(GetPlayerTable().Name(3), "Ship #3");
    EXPECT_TRUE(ShipLabels::Shown(3));
    EXPECT_FALSE(ShipLabels::Shown(5));
    // A label not placed since the last frame is no longer drawn.
    game().ships[3].alive = false;
    TargetMarkers::Update(false, &overlay_);
    TargetMarkers::Update(false, &overlay_);
    EXPECT_FALSE(ShipLabels::Submitted(3));
    // Disabled: nothing at all.
    TargetMarkers::SetEnabled(false);
    TargetMarkers::Update(false, &overlay_);
    // The count is not reset to 0: it stays at the 1 of the last enabled update, when ship 4 was
    // the only live ship ahead.
    EXPECT_EQ(TargetMarkers::MarkersUsed(), 1);
}

}  // namespace
