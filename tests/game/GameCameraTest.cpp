/*
 * Checks which view the game's camera takes in the title match, in a skirmish and in a cutscene.
 * In the title match a director works from attractCameraTimer: it counts down, a cut comes when it
 * has run out, and the cut sets a new time. Setting it to -1 therefore forces a cut at the next
 * update. Some tests call UpdateAttractCamera directly and so look at the cut alone; others run
 * whole frames, where ships, labels and dialogue move along with the camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/Dialogue.h"

#include "core/FrameTime.h"
#include "platform/rand/Random.h"
#include "ships/ShipData.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/Vec3Near.h"

using platform::Vec3;

namespace {

using AttractCamera = GameFixture;

TEST_F(AttractCamera, IntroPathEndsAtEighteenSecondsThenTheDirectorCuts) {
    Game& g = game();
    // Nobody dies here, so no cut comes early to leave a dead ship.
    for (Ship& ship : g.ships) ship.invulnerable = true;
    EXPECT_EQ(g.camera.GetMode(), Camera::ScriptedPath);
    float t = 0.0f;
    // The 30 seconds only end the loop if the path does not; the path itself has to end at 18.
    while (g.camera.GetMode() == Camera::ScriptedPath && t < 30.0f) {
        Frame();
        t += kDt;
    }
    EXPECT_NEAR(t, 18.0f, 2 * kDt);
    Frame();
    // The first frame after the path cuts to a ship at once.
    EXPECT_GE(g.attractCameraTimer, 4.9f);
    EXPECT_LE(g.attractCameraTimer, 12.0f);

    // Cuts come every 5 to 12 seconds, each to a ship that flies or a battlefield view.
    std::vector<float> cuts;
    float last = g.attractCameraTimer;
    for (int frame = 0; frame < 60 * 120; ++frame) {
        Frame();
        t += kDt;
        // Between cuts the timer only falls, so a rise of more than 1 marks a new cut, which sets
        // it to 5 or more.
        if (g.attractCameraTimer > last + 1.0f) cuts.push_back(t);
        last = g.attractCameraTimer;
    }
    // Even at the longest gap of 12 seconds, 120 seconds hold ten cuts; one is given away for the
    // gap already running at the start.
    ASSERT_GE(cuts.size(), 9u);
    for (size_t i = 1; i < cuts.size(); ++i) {
        // Cuts land on whole frames, hence the two frames of slack.
        EXPECT_GE(cuts[i] - cuts[i - 1], 5.0f - 2 * kDt);
        EXPECT_LE(cuts[i] - cuts[i - 1], 12.0f + 2 * kDt);
    }
}

TEST_F(AttractCamera, ViewsComeFromTheTableAndSometimesFromTheBattlefield) {
    Game& g = game();
    // Leaves the intro path, which would otherwise hold the camera for its 18 seconds.
    g.camera.SetMode(Camera::Still);
    int battlefieldViews = 0;
    int views[8] = {};
    for (int cut = 0; cut < 2000; ++cut) {
        g.attractCameraTimer = -1.0f;
        FrameTime = kDt;
        g.UpdateAttractCamera();
        const int mode = g.camera.GetMode();
        // mode is the index into views, so a value outside 0 to 7 has to stop the test before the
        // count is written.
        ASSERT_GE(mode, 0);
        ASSERT_LT(mode, 8);
        ++views[mode];
        if (mode == Camera::Still) {
            ++battlefieldViews;
            bool atSpawn = false;
            // A battlefield view stands 12 units behind a spawn point and looks along its facing.
            // The cut may use any of them, so one match is enough.
            for (int s = 0; s < g.battlefield.SpawnCount() && !atSpawn; ++s) {
                const SpawnPoint& p = g.battlefield.Spawn(s);
                atSpawn = Near(g.camera.Position(), p.position - p.facing * 12.0f) &&
                          Near(g.camera.Forward(), p.facing) && Near(g.camera.Up(), p.up);
            }
            EXPECT_TRUE(atSpawn);
            continue;
        }
        const Ship& ship = g.ships[g.camera.Target()];
        EXPECT_TRUE(ship.alive);
        if (mode == Camera::Chase) {
            EXPECT_EQ(g.camera.Offset(), Vec3(0, 15, -40));
        }
        // This offset is built from the ship's own axes, 15 ahead and 7.5 below, while Chase has
        // fixed numbers. It is compared right after the cut, before a frame can turn the ship.
        if (mode == Camera::LookAt) {
            EXPECT_TRUE(Near(g.camera.Offset(), ship.forward * 15.0f - ship.up * 7.5f));
        }
    }
    // One cut in 32 looks from the battlefield; the six views share the rest.
    EXPECT_GT(battlefieldViews, 2000 / 32 / 2);
    // 2000 / 32 is 62 in whole numbers, so 31 to 124 battlefield views pass. The wide range leaves
    // room for chance.
    EXPECT_LT(battlefieldViews, 2000 / 32 * 2);
    EXPECT_EQ(views[Camera::CloseFollow] + views[Camera::ScriptedPath], 0);
    EXPECT_GT(views[Camera::Follow], views[Camera::Cockpit]);  // choices 2, 4 and 5
}

TEST_F(AttractCamera, CutsAwayFromADeadShipAndFallsBackToTheBattlefield) {
    Game& g = game();
    g.camera.SetMode(Camera::Still);
    g.attractCameraTimer = -1.0f;
    g.UpdateAttractCamera();
    // A cut may land on the battlefield, which has no ship to kill, so cuts are forced until the
    // camera is on one.
    while (g.camera.GetMode() == Camera::Still) {
        g.attractCameraTimer = -1.0f;
        g.UpdateAttractCamera();
    }
    g.ships[g.camera.Target()].alive = false;
    g.attractCameraTimer = 10.0f;
    FrameTime = kDt;
    g.UpdateAttractCamera();
    // A dead target shortens the wait, here from 10 seconds to 2.5, so the view does not stay on
    // it for the full time.
    EXPECT_FLOAT_EQ(g.attractCameraTimer, 2.5f);

    // With no ship left in play there is nothing to follow, so this cut has to end on the
    // battlefield.
    for (Ship& ship : g.ships) ship.ClearLifeState();
    g.attractCameraTimer = -1.0f;
    g.UpdateAttractCamera();
    EXPECT_EQ(g.camera.GetMode(), Camera::Still);
}

TEST_F(AttractCamera, OwnShipViewsFollowTheViewModeAndTheShipsLife) {
    Game& g = game();
    StartSkirmish(g, 0, 2);
    Ship& own = g.ships[0];
    // On a level ship the cockpit point would come out right even if it were added without the
    // ship's rotation.
    own.Orient(0.3f, 0.2f, 0.1f);
    Frame();
    EXPECT_EQ(g.camera.GetMode(), Camera::Cockpit);
    // The cockpit eye sits at the class's cockpit point, turned with the ship.
    const Vec3 cockpit = own.position + platform::TransformNormal(
                                            ShipData[own.shipClass].CockpitPosition, own.world);
    EXPECT_TRUE(Near(g.camera.Position(), cockpit, 0.01f));

    const struct {
        int viewMode;
        int cameraMode;
        Vec3 offset;
    } views[] = {{1, Camera::Chase, {0, 15, -40}}, {2, Camera::CloseFollow, {0, 15, 75}}};
    for (const auto& v : views) {
        g.viewMode = v.viewMode;
        Frame();
        EXPECT_EQ(g.camera.GetMode(), v.cameraMode);
        EXPECT_EQ(g.camera.Offset(), v.offset);
    }
    // Death overrides the view mode: 0 asks for the cockpit, yet the camera goes outside with the
    // same offset as view mode 1.
    own.alive = false;
    g.viewMode = 0;
    Frame();
    EXPECT_EQ(g.camera.GetMode(), Camera::Chase);
    EXPECT_EQ(g.camera.Offset(), Vec3(0, 15, -40));
    // viewMode is still 0, so coming back to life is enough to return to the cockpit.
    own.alive = true;
    Frame();
    EXPECT_EQ(g.camera.GetMode(), Camera::Cockpit);
}

}  // namespace

namespace {

TEST_F(AttractCamera, TheTitleMatchLabelsItsCamera) {
    Game& g = game();
    g.camera.SetMode(Camera::Still);
    for (int cut = 0; cut < 200; ++cut) {
        g.attractCameraTimer = -1.0f;
        // A whole frame is run here, as the label is written along with the cut and not by the
        // test.
        Frame();
        const std::string label = g.screenItems.cameraLabelBox.Text();
        char expected[96];
        switch (g.camera.GetMode()) {
            case Camera::Still:
                std::snprintf(expected, sizeof(expected), "Camera: Battlefield");
                break;
            case Camera::Cockpit:
                std::snprintf(expected, sizeof(expected), "Camera: Internal Ship %d",
                              g.camera.Target());
                break;
            case Camera::Chase:
                std::snprintf(expected, sizeof(expected), "Camera: External Ship %d",
                              g.camera.Target());
                break;
            case Camera::Follow:
                std::snprintf(expected, sizeof(expected), "Camera: Following Ship %d",
                              g.camera.Target());
                break;
            case Camera::LookAt:
                std::snprintf(expected, sizeof(expected), "Camera: Tracking Ship %d",
                              g.camera.Target());
                break;
            default:
                continue;
        }
        EXPECT_EQ(label, expected);
    }
}

TEST_F(AttractCamera, CutsceneLinesSetTheirViews) {
    Game& g = game();
    g.menu.SetCallsign("Ace");
    // The campaign is started as the menu does it: the choice and the request are set first, and
    // the next frame acts on them.
    g.menu.gameType = MenuGameCampaign;
    g.menu.startRequest = true;
    Frame();
    ASSERT_TRUE(g.IsCutsceneMission());
    int lines = 0;
    // Ends with the dialogue, or after 60 seconds if it does not stop.
    for (int frame = 0; frame < 60 * 60 && IsDialogueRunning(); ++frame) {
        Frame();
        const DialogueState& d = GetDialogueState();
        // Only the frame in which a line begins is checked, since that is when its view is set.
        if (!d.newLine) continue;
        ++lines;
        EXPECT_EQ(g.camera.GetMode(), d.cameraMode);
        EXPECT_EQ(g.camera.Target(), d.cameraTarget);
        if (d.cameraMode == Camera::Still) {
            EXPECT_TRUE(Near(g.camera.Position(), Vec3(1000, 80, -200)));
            // The camera looks back at the origin: the direction is the position (1000, 80, -200)
            // divided by -1000.
            EXPECT_TRUE(Near(g.camera.Forward(), Vec3(-1, -0.08f, 0.2f)));
        }
        if (d.cameraMode == Camera::Chase) {
            EXPECT_EQ(g.camera.Offset().z, -24.0f);
        }
        if (d.cameraMode == Camera::DialogueOrbit) {
            EXPECT_EQ(g.camera.Offset().z, 24.0f);
        }
    }
    // Without this the test would pass even if no line had been spoken and nothing compared.
    EXPECT_GT(lines, 0);
    // No camera read-out outside the title match.
    const char* label = g.screenItems.cameraLabelBox.Text();
    EXPECT_TRUE(label == nullptr || label[0] == '\0');
}

}  // namespace
