/*
 * Checks the HUD's layout, its per-frame state, the numbers, the radar, messages, status models
 * and the 3D arrows, without a display. HudFixture builds a Game with ship 0 as the local ship and
 * a Hud on a recording device. Tests change that ship's systems, run Frame, and read the Hud's
 * public images or the counts in the overlay and the scene. FrameTime, the current game, the scene
 * and the dialogue are global state, which is why the tests set them up and put them back with
 * care. The arrow tests at the end need no Game.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/FrameTime.h"
#include "core/Timer.h"
#include "game/Dialogue.h"
#include "game/Game.h"
#include "platform/gfx/RecordingSystem.h"
#include "render/BitmapFont.h"
#include "render/Graphics.h"
#include "render/Overlay.h"
#include "render/Scene.h"
#include "ui/Hud.h"

namespace {

// A laid-out HUD for a Game whose ship 0 is the local ship, on a recording device of the
// given size, in the assembled game folder (the HUD reads its art there and writes nothing).
class HudFixture {
public:
    // The device and font come first, then the game is made current, and the Hud is created and
    // laid out last. A gtest ASSERT cannot be used in a constructor, so the device's result is
    // kept in ok for the tests to check.
    HudFixture(int width, int height) {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(KORVANE_DATA_DIR);
        Graphics::UseSystem(&system_);
        ok = Graphics::InitD3D(nullptr, width, height, 32, true) == platform::kGfxOk;
        BitmapFont::Init();
        game = Game::Create();
        SetGame(game.get());
        game->overlay = &overlay;
        game->localShip = 0;
        Ship& ship = game->ships[0];
        ship.alive = true;
        ship.systems.hull = ship.systems.maxHull = 100;
        ship.systems.shields = ship.systems.maxShields = 200;
        hud = std::make_unique<Hud>();
        hud->Init();
        hud->SetVisible(true);
        FrameTime = 0.01f;
    }
    // The Hud is freed while its device is alive, and the global game pointer is cleared before
    // the game member is destroyed. The system is detached after Cleanup, and its member outlives
    // this body.
    ~HudFixture() {
        hud.reset();
        SetGame(nullptr);
        GetScene().ClearLists();
        Graphics::Cleanup();
        Graphics::UseSystem(nullptr);
        std::filesystem::current_path(previous_);
    }
    Ship& ship() { return game->ships[0]; }
    // Needs an InitD3D that succeeded, since the last device is dereferenced unchecked.
    platform::RecordingDevice& Device() { return *system_.LastDevice(); }
    // One HUD frame with the overlay and the scene's lists emptied first.
    void Frame() {
        // Without emptying these, images and models of earlier frames would add to the counts that
        // tests compare.
        overlay.Shutdown();
        GetScene().ClearLists();
        hud->Update();
    }
    // Whether this frame's overlay holds the image: drawn when the overlay draws.
    bool Submitted(const Image2D& image) {
        // Draws the overlay in a frame of its own and looks for a draw whose stream is the image's
        // vertex buffer. An image without a buffer counts as not submitted, even if some draw had
        // a null stream.
        Graphics::BeginFrame();
        auto* buffer = image.vertexBuffer;
        Device().ClearDraws();
        overlay.Draw();
        Graphics::EndFrame();
        for (const auto& draw : Device().Draws())
            if (draw.state.stream == buffer && buffer) return true;
        return false;
    }

    bool ok = false;
    Overlay overlay;
    std::unique_ptr<Game> game;
    std::unique_ptr<Hud> hud;

private:
    std::filesystem::path previous_;
    platform::RecordingSystem system_;
};

// The expected placing of one image: its rectangle in pixels, then the origin and the size of its
// part of the texture.
struct Element {
    const char* name;
    const Image2D* image;
    int x, y, w, h;
    float u, v, du, dv;
};

void CheckTable(const std::vector<Element>& table) {
    for (const Element& e : table) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.image->x, e.x);
        EXPECT_EQ(e.image->y, e.y);
        EXPECT_EQ(e.image->width, e.w);
        EXPECT_EQ(e.image->height, e.h);
        EXPECT_FLOAT_EQ(e.image->u0, e.u);
        EXPECT_FLOAT_EQ(e.image->v0, e.v);
        EXPECT_FLOAT_EQ(e.image->du, e.du);
        EXPECT_FLOAT_EQ(e.image->dv, e.dv);
    }
}

// One 256th of a texture's side, the offset at which many of the cells begin.
constexpr float kT = 1.0f / 256.0f;

TEST(HudLayoutTest, EveryElementAtEightHundredBySixHundred) {
    HudFixture f(800, 600);
    ASSERT_TRUE(f.ok);
    const Hud& h = *f.hud;
    // Most positions are those of the 1024 by 768 table scaled down in whole numbers: the engine
    // icon's y is 587 * 600 / 768 = 458. Others hang on an edge or the centre: the effects frame
    // starts at 800 - 171 = 629, the discs at 600 - 93 = 507, and the target caption at 400 - 123
    // / 2 = 339. Several captions and the height of the bars keep their size.
    const std::vector<Element> table = {
        {"power frame", &Hud::powerFrame, 0, 400, 171, 200, 0, 0.0078125f, 0.859375f, 1.0f},
        {"effects frame", &Hud::effectsFrame, 629, 400, 171, 200, 0.14453125f, 0.0078125f,
         0.85546875f, 0.9921875f},
        {"engine icon", &h.rowIcons[0], 12, 458, 23, 27, 1.05f * 0.125f, kT, 0.125f, 0.125f},
        {"shield icon", &h.rowIcons[1], 12, 487, 23, 27, 2.05f * 0.125f, kT, 0.125f, 0.125f},
        {"weapon icon", &h.rowIcons[2], 12, 516, 23, 27, 3.05f * 0.125f, kT, 0.125f, 0.125f},
        {"engine bar", &h.barBacks[0], 45, 464, 79, 16, kT, 0.1328125f, 0.2421875f, 0.1171875f},
        {"weapon bar", &h.barBacks[2], 45, 522, 79, 16, kT, 0.1328125f, 0.2421875f, 0.1171875f},
        {"hull icon", &h.hullIcon, 141, 509, 16, 16, 0.50625f, kT, 0.125f, 0.125f},
        {"missile 0", &h.missileIcons[0], 13, 556, 12, 25, 0.03125f, 0.25f, 0.0625f, 0.125f},
        {"missile 5", &h.missileIcons[5], 107, 556, 12, 25, 0.03125f, 0.25f, 0.0625f, 0.125f},
        {"pip 0", &h.pips[0], 684, 556, 25, 25, 0.10546875f, 0.25f, 0.12109375f, 0.125f},
        {"pip 2", &h.pips[2], 762, 556, 25, 25, 0.10546875f, 0.25f, 0.12109375f, 0.125f},
        {"reticle", &h.reticle, 0, 0, 33, 33, 0.62875f, kT, 0.125f, 0.1171875f},
        {"centre marker", &Hud::centreMarker, 395, 295, 13, 13, kT, 0.5859375f, 0.083984375f,
         0.083984375f},
        {"target caption", &h.targetCaption, 339, 8, 123, 16, 0, 0.375f, 0.3203125f, 0.0625f},
        {"speed caption", &h.speedCaption, 354, 580, 92, 16, 0.3203125f, 0.375f, 0.359375f,
         0.0625f},
        {"thrust", &h.thrustIndicator, 354, 32, 82, 16, 0, 0.44140625f, 0.3203125f, 0.0625f},
        {"score caption", &h.scoreCaption, 4, 4, 84, 16, 0.33203125f, 0.44140625f, 0.328125f,
         0.0625f},
        {"counter caption", &h.counterCaption, 4, 24, 64, 14, 0.25f, 0.25390625f, 0.3203125f,
         0.0703125f},
        {"front disc", &h.frontDisc, 173, 507, 93, 93, 0.03125f, 0.03125f, 0.828125f, 0.828125f},
        {"rear disc", &h.rearDisc, 535, 507, 93, 93, 0.03125f, 0.03125f, 0.828125f, 0.828125f},
        {"front caption", &h.frontCaption, 185, 488, 56, 18, 0, 0.859375f, 0.4375f, 0.140625f},
        {"rear caption", &h.rearCaption, 547, 488, 56, 18, 0.5625f, 0.859375f, 0.4375f, 0.140625f},
        {"blip", &h.blips[0], 0, 0, 9, 9, 0.8671875f, 0, 0.125f, 0.125f},
        {"leech icon", &h.statusIcons[0], 0, 0, 32, 32, 0, 0.875f, 0.125f, 0.125f},
        {"stealth icon", &h.statusIcons[5], 0, 0, 32, 32, 0.625f, 0.875f, 0.125f, 0.125f},
    };
    CheckTable(table);
    EXPECT_EQ(h.reloadBar.x, 12);
    EXPECT_EQ(h.reloadBar.y, 579);
    EXPECT_EQ(h.reloadBar.height, 3);
    EXPECT_EQ(h.cooldownBar.x, 673);
    EXPECT_EQ(h.hullBar.x, 141);
    EXPECT_EQ(h.hullBar.width, 16);
    // Rotated, because this bar stands upright and grows in height, not in width.
    EXPECT_TRUE(h.hullBar.rotated);
    // Frames, discs and the hull bar are drawn first, under the bars, icons and blips.
    const Image2D* const unders[] = {&Hud::powerFrame, &Hud::effectsFrame, &h.frontDisc,
                                     &h.rearDisc, &h.hullBar};
    for (const Image2D* under : unders) EXPECT_TRUE(under->underlay);
    EXPECT_FALSE(h.barFills[0].underlay);
    EXPECT_FALSE(h.blips[0].underlay);
    // A texture shows that the art was really found in the game folder.
    EXPECT_NE(Hud::powerFrame.texture, nullptr);
    EXPECT_NE(h.frontDisc.texture, nullptr);
}

TEST(HudLayoutTest, EveryElementAtTenTwentyFourBySevenSixtyEight) {
    HudFixture f(1024, 768);
    ASSERT_TRUE(f.ok);
    const Hud& h = *f.hud;
    // At this size the scale is 1, so the table holds the layout's own numbers. Power rows are 37
    // apart (587, 624, 661), and missile icons are 24 apart, from 17 to 137.
    const std::vector<Element> table = {
        {"power frame", &Hud::powerFrame, 0, 512, 220, 256, 0, 0.0078125f, 0.859375f, 1.0f},
        {"effects frame", &Hud::effectsFrame, 804, 512, 220, 256, 0.14453125f, 0.0078125f,
         0.85546875f, 0.9921875f},
        {"engine icon", &h.rowIcons[0], 16, 587, 30, 35, 1.05f * 0.125f, kT, 0.125f, 0.125f},
        {"shield icon", &h.rowIcons[1], 16, 624, 30, 35, 2.05f * 0.125f, kT, 0.125f, 0.125f},
        {"weapon icon", &h.rowIcons[2], 16, 661, 30, 35, 3.05f * 0.125f, kT, 0.125f, 0.125f},
        {"engine bar", &h.barBacks[0], 59, 595, 101, 16, kT, 0.1328125f, 0.2421875f, 0.1171875f},
        {"weapon bar", &h.barBacks[2], 59, 669, 101, 16, kT, 0.1328125f, 0.2421875f, 0.1171875f},
        {"hull icon", &h.hullIcon, 181, 652, 21, 21, 0.50625f, kT, 0.125f, 0.125f},
        {"missile 0", &h.missileIcons[0], 17, 712, 16, 32, 0.03125f, 0.25f, 0.0625f, 0.125f},
        {"missile 5", &h.missileIcons[5], 137, 712, 16, 32, 0.03125f, 0.25f, 0.0625f, 0.125f},
        {"pip 0", &h.pips[0], 876, 712, 32, 32, 0.10546875f, 0.25f, 0.12109375f, 0.125f},
        {"pip 2", &h.pips[2], 976, 712, 32, 32, 0.10546875f, 0.25f, 0.12109375f, 0.125f},
        {"centre marker", &Hud::centreMarker, 507, 379, 13, 13, kT, 0.5859375f, 0.083984375f,
         0.083984375f},
        {"target caption", &h.targetCaption, 451, 8, 123, 16, 0, 0.375f, 0.3203125f, 0.0625f},
        {"speed caption", &h.speedCaption, 466, 748, 92, 16, 0.3203125f, 0.375f, 0.359375f,
         0.0625f},
        {"thrust", &h.thrustIndicator, 466, 32, 82, 16, 0, 0.44140625f, 0.3203125f, 0.0625f},
        {"score caption", &h.scoreCaption, 4, 4, 84, 16, 0.33203125f, 0.44140625f, 0.328125f,
         0.0625f},
        {"counter caption", &h.counterCaption, 4, 24, 82, 18, 0.25f, 0.25390625f, 0.3203125f,
         0.0703125f},
        {"front disc", &h.frontDisc, 222, 648, 120, 120, 0.03125f, 0.03125f, 0.828125f, 0.828125f},
        {"rear disc", &h.rearDisc, 683, 648, 120, 120, 0.03125f, 0.03125f, 0.828125f, 0.828125f},
        {"front caption", &h.frontCaption, 238, 629, 56, 18, 0, 0.859375f, 0.4375f, 0.140625f},
        {"rear caption", &h.rearCaption, 699, 629, 56, 18, 0.5625f, 0.859375f, 0.4375f, 0.140625f},
        {"blip", &h.blips[0], 0, 0, 12, 12, 0.8671875f, 0, 0.125f, 0.125f},
    };
    CheckTable(table);
    EXPECT_EQ(h.reloadBar.y, 742);
    EXPECT_EQ(h.reloadBar.height, 4);
    EXPECT_EQ(h.cooldownBar.x, 862);
    EXPECT_FLOAT_EQ(h.velocityArrow.baseRadius, 16.0f);
}

// gtest makes a new object for each test, so each one starts with a fresh Hud and Game at 800 by
// 600.
class HudTest : public ::testing::Test {
protected:
    HudFixture f{800, 600};
    Hud& hud() { return *f.hud; }
    ShipSystems& systems() { return f.ship().systems; }
};

TEST_F(HudTest, PowerRowsFillAndColourByTheirStores) {
    struct Case {
        const char* what;
        float engine, engineMax;
        int shields, shieldsMax;
        int fillWidth;
        std::uint32_t colour;
    };
    // Both rows get the same ratio in each case and must agree. The fill is 78 pixels times the
    // ratio, held between 0 and 1: 5 of 10 gives 39, and 20 of 10 still gives 78. A maximum of 0
    // counts as empty. The half colour lies midway between FF1010 and 10FF10, where (0xFF + 0x10)
    // / 2 = 0x87; a full store takes a brighter green.
    const Case cases[] = {
        {"full", 10, 10, 200, 200, 78, 0xFF40FF40u},
        {"half", 5, 10, 100, 200, 39, 0xFF878710u},
        {"empty", 0, 10, 0, 200, 0, 0xFFFF1010u},
        {"no maximum", 5, 0, 5, 0, 0, 0xFFFF1010u},
        {"over full", 20, 10, 400, 200, 78, 0xFF40FF40u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        systems().engineEnergy = c.engine;
        systems().engineEnergyMax = c.engineMax;
        systems().shields = c.shields;
        systems().maxShields = c.shieldsMax;
        f.Frame();
        for (int row : {0, 1}) {
            EXPECT_EQ(hud().barFills[row].width, c.fillWidth);
            EXPECT_EQ(hud().barFills[row].colour, c.colour);
        }
    }
    // A ratio that is not a number must colour as empty, since it passes through ordinary
    // comparisons unnoticed.
    EXPECT_EQ(Hud::RowColour(std::nanf("")), Hud::RowColour(0.0f));
}

TEST_F(HudTest, TheWeaponRowShowsTheGunsState) {
    struct Case {
        const char* what;
        float energy;
        bool ready;
        std::uint32_t colour;
    };
    // Low energy takes precedence over readiness: at 1.5 the row is red although the gun could
    // fire. With enough energy it is yellow while reloading and green when ready.
    const Case cases[] = {
        {"low energy", 1.5f, true, 0xFFFF1010u},
        {"reloading", 5.0f, false, 0xFFFFFF1Au},
        {"ready", 5.0f, true, 0xFF10FF10u},
        {"ready and full", 10.0f, true, 0xFF40FF40u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        systems().weaponEnergy = c.energy;
        systems().laser.interval = 1000.0f;
        // With an interval of 1000, a shot 0.001 before now is still reloading, and one at -5000
        // is long past.
        systems().laser.lastFire = c.ready ? -5000.0f : Timer(TimerCommand::AppTime) - 0.001f;
        f.Frame();
        EXPECT_EQ(hud().barFills[2].colour, c.colour);
    }
    // Asking did not restart the gun's clock.
    systems().laser.lastFire = -5000.0f;
    f.Frame();
    EXPECT_FLOAT_EQ(systems().laser.lastFire, -5000.0f);
}

TEST_F(HudTest, PowerRowsMoveToTheirPriorityRank) {
    for (int mode = 0; mode < 12; ++mode) {
        systems().powerMode = mode;
        f.Frame();
        const int ranks[3] = {systems().GetEnginePriority(), systems().GetShieldPriority(),
                              systems().GetWeaponPriority()};
        for (int k = 0; k < 3; ++k) {
            // A row's height on screen follows its rank and not its index. Rank 1 gives (587 + 37)
            // * 600 / 768 = 487, and the bar sits 6 below the icon.
            EXPECT_EQ(hud().rowIcons[k].y, (587 + 37 * ranks[k]) * 600 / 768) << mode;
            EXPECT_EQ(hud().barFills[k].y, hud().rowIcons[k].y + 6) << mode;
        }
    }
}

TEST_F(HudTest, TheHullBarGrowsWithTheHull) {
    systems().hull = 50;
    f.Frame();
    // Half a hull gives a bar 68 high in 768-line units, which is 53 here. Its bottom stays at
    // 730, so the top moves down as the hull shrinks: (730 - 68) * 600 / 768 = 517.
    EXPECT_EQ(hud().hullBar.height, 68 * 600 / 768);
    EXPECT_EQ(hud().hullBar.y, (730 - 68) * 600 / 768);
    // The part of the texture shown shrinks with the bar, so the picture is cut off and not
    // squeezed.
    EXPECT_FLOAT_EQ(hud().hullBar.du, 0.5f - 1.0f / 128.0f);
    systems().hull = -5;
    f.Frame();
    EXPECT_EQ(hud().hullBar.height, 0);
    // With a maximum of 0 the bar is empty, and no division by zero may leak into its size.
    systems().hull = 10;
    systems().maxHull = 0;
    f.Frame();
    EXPECT_EQ(hud().hullBar.height, 0);
}

TEST_F(HudTest, MissileIconsLabelAndReloadBar) {
    struct Case {
        int count;
        int kind;
        float reload;
        int shown;
        int label;
        bool bar;
    };
    // Nine missiles show as six icons. Kind 7 uses label 5 and kind 6 has no label. With no
    // missiles left, both the label and the reload bar are gone, although the reload time is still
    // 1.
    const Case cases[] = {
        {3, 0, 0.0f, 3, 0, false},  {9, 1, 0.0f, 6, 1, false},  {2, 7, 1.0f, 2, 5, true},
        {4, 6, 0.0f, 4, -1, false}, {0, 2, 1.0f, 0, -1, false}, {1, 4, 0.0f, 1, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " of kind " + std::to_string(c.kind));
        systems().missiles = c.count;
        systems().missileKind = c.kind;
        systems().missileReloadTime = c.reload;
        f.Frame();
        EXPECT_EQ(hud().MissilesShown(), c.shown);
        EXPECT_EQ(hud().KindLabelShown(), c.label);
        EXPECT_EQ(f.Submitted(hud().reloadBar), c.bar);
        if (c.shown > 0) {
            // The icons turn grey while a reload is running.
            EXPECT_EQ(hud().missileIcons[0].colour, c.reload > 0 ? 0xFF808080u : 0xFFFFFFFFu);
        }
        if (c.shown < Hud::kMissileIcons) {
            // Submitted has already drawn this overlay, so a new frame fills it again before the
            // second look. The first icon past the count must be absent.
            f.Frame();
            EXPECT_FALSE(f.Submitted(hud().missileIcons[c.shown]));
        }
    }
    systems().missiles = 2;
    systems().missileReloadTime = 1.0f;
    f.Frame();
    // A reload time of 1 gives half the full length: 0.5 * 800 * 0.140625 = 56.25, cut to 56.
    EXPECT_EQ(hud().reloadBar.width, static_cast<int>(0.5f * 800 * 0.140625f));
}

TEST_F(HudTest, ChargePipsAndTheCooldownBar) {
    SpecialAbility& special = f.ship().special;
    // Only whole charges show: 2.7 lights two pips.
    special.charge = 2.7f;
    special.cooldown = 20.0f;
    special.cooldownLeft = 10.0f;
    f.Frame();
    EXPECT_EQ(hud().PipsShown(), 2);
    EXPECT_TRUE(hud().CooldownShown());
    // Ten of twenty seconds left gives the half length, 56 pixels, and the pips are grey
    // meanwhile.
    EXPECT_EQ(hud().cooldownBar.width, static_cast<int>(0.5f * 800 * 0.140625f));
    EXPECT_EQ(hud().pips[0].colour, 0xFF808080u);
    // Below one whole charge the bar goes too, although the cooldown still has time left.
    special.charge = 0.5f;
    f.Frame();
    EXPECT_EQ(hud().PipsShown(), 0);
    EXPECT_FALSE(hud().CooldownShown());
    special.charge = 3.0f;
    special.cooldown = 0.0f;  // no cooldown length: no bar, no division by zero
    f.Frame();
    EXPECT_EQ(hud().PipsShown(), 3);
    EXPECT_FALSE(hud().CooldownShown());
    EXPECT_EQ(hud().pips[2].colour, 0xFFFFFFFFu);
}

TEST_F(HudTest, StatusIconsFillTheirColumns) {
    // Scaled in whole numbers as the Hud does it: the first icon is at y = 460 and the next 25
    // lower; the columns are at x = 673 and 709, and the extra place is 25 further right.
    const int b = 589 * 600 / 768;
    const int step = 32 * 600 / 768;
    const int a = 862 * 800 / 1024;
    const int c = 908 * 800 / 1024;
    const int extra = 32 * 800 / 1024;
    // Alone, the stealth icon takes the top of the first column. Once hardened is on too, stealth
    // moves one step down, so an icon's place depends on what is shown above it.
    systems().stealth.on = true;
    f.Frame();
    EXPECT_EQ(hud().statusIcons[5].x, a);
    EXPECT_EQ(hud().statusIcons[5].y, b);
    systems().hardened.on = true;
    systems().leech.on = systems().emp.on = systems().warpWeb.on = systems().ion.on = true;
    f.Frame();
    struct Place {
        int cell, x, y;
    };
    // Listed in the order the icons are shown. The first column holds two, the second stacks
    // three, and cell 1 stands beside the second column's top.
    const Place places[] = {{4, a, b},        {5, a, b + step},     {0, c, b},
                            {2, c, b + step}, {3, c, b + 2 * step}, {1, c + extra, b}};
    ASSERT_EQ(hud().StatusIconsShown(), 6);
    for (int n = 0; n < 6; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(hud().StatusIconShown(n), places[n].cell);
        EXPECT_EQ(hud().statusIcons[places[n].cell].x, places[n].x);
        EXPECT_EQ(hud().statusIcons[places[n].cell].y, places[n].y);
    }
}

TEST_F(HudTest, TheScoreShowsItsSignAndLowestSevenDigits) {
    // The sign uses entry 0 but is not counted as a digit, so the two digits are in entries 1 and
    // 2. Each starts where the one before ends: 86 + 7 = 93, then 93 + 15 = 108.
    hud().DrawNumber(-42);
    EXPECT_EQ(hud().ScoreDigitCount(), 2);
    EXPECT_EQ(hud().scoreDigits[0].x, 86);
    EXPECT_EQ(hud().scoreDigits[0].width, 7);
    EXPECT_FLOAT_EQ(hud().scoreDigits[0].u0, 135.0f / 256.0f);
    EXPECT_EQ(hud().scoreDigits[1].x, 93);
    EXPECT_EQ(hud().scoreDigits[1].width, 66 - 52 + 1);
    EXPECT_FLOAT_EQ(hud().scoreDigits[1].u0, 52.0f / 256.0f);
    EXPECT_FLOAT_EQ(hud().scoreDigits[1].du, 13.0f / 256.0f);
    EXPECT_FLOAT_EQ(hud().scoreDigits[1].v0, 0.5078125f);
    EXPECT_EQ(hud().scoreDigits[2].x, 93 + 15);
    EXPECT_FLOAT_EQ(hud().scoreDigits[2].u0, 26.0f / 256.0f);

    f.overlay.Shutdown();
    hud().SetVisible(false);  // the score shows also without the rest of the HUD
    // The leading 1 falls away, leaving 2345678. Without a sign, the first digit takes the place
    // at 86.
    hud().DrawNumber(12345678);
    EXPECT_EQ(hud().ScoreDigitCount(), 7);
    EXPECT_EQ(hud().scoreDigits[0].x, 86);
    EXPECT_FLOAT_EQ(hud().scoreDigits[0].u0, 26.0f / 256.0f);  // the 2
    // Seven digits and the caption.
    EXPECT_EQ(f.overlay.SecondLayerCount(), 8);
    // Zero still shows one digit.
    hud().DrawNumber(0);
    EXPECT_EQ(hud().ScoreDigitCount(), 1);
}

TEST_F(HudTest, TheCounterShowsNothingBelowOne) {
    // At zero or below, the caption is left out along with the digits.
    hud().DrawCounter(0);
    EXPECT_EQ(f.overlay.SecondLayerCount(), 0);
    hud().DrawCounter(-3);
    EXPECT_EQ(f.overlay.SecondLayerCount(), 0);
    hud().DrawCounter(305);
    // Three digits and the caption.
    EXPECT_EQ(f.overlay.SecondLayerCount(), 4);
    // The caption's left edge, its width at this screen size, and a gap of 2.
    const int start = 4 + 64 + 2;
    EXPECT_EQ(hud().counterDigits[0].x, start);
    // Digits are scaled with the screen, 14 * 800 / 1024 = 10 wide, and follow each other without
    // a gap.
    EXPECT_EQ(hud().counterDigits[0].width, (39 - 26 + 1) * 800 / 1024);
    EXPECT_EQ(hud().counterDigits[1].x, start + hud().counterDigits[0].width);
    EXPECT_EQ(hud().counterDigits[0].height, 600 / 48);
}

TEST_F(HudTest, SmallNumbersAreCentred) {
    struct Case {
        int n;
        int digits[3];
        int count;
    };
    // Only the lowest three digits are shown: 1234 becomes 234.
    const Case cases[] = {{5, {5}, 1}, {42, {4, 2}, 2}, {1234, {2, 3, 4}, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        f.overlay.Shutdown();
        hud().DrawSmallNumber(c.n);
        ASSERT_EQ(f.overlay.SecondLayerCount(), c.count);
        int total = 0;
        for (int i = 0; i < c.count; ++i) {
            const int d = c.digits[i];
            // Three quarters of the digit's width in the font, rounded up: 13 columns give (39 +
            // 3) / 4 = 10.
            const int w = (3 * (Hud::kDigitColumns[d + 1] - Hud::kDigitColumns[d]) + 3) / 4;
            EXPECT_EQ(hud().speedDigits[i].width, w);
            total += w;
        }
        // The widths are summed first, so the group is centred on x = 400 even though digits
        // differ in width.
        EXPECT_EQ(hud().speedDigits[0].x, 400 - total / 2);
        EXPECT_EQ(hud().speedDigits[0].y, 600 - 36);
    }
    f.overlay.Shutdown();
    // Unlike the score, this number disappears with the hidden HUD.
    hud().SetVisible(false);
    hud().DrawSmallNumber(7);
    EXPECT_EQ(f.overlay.SecondLayerCount(), 0);
}

TEST_F(HudTest, RadarBlipsGoToTheirDiscs) {
    // Begins a new list of blips; without it those of the last frame would still count towards the
    // limit.
    ASSERT_TRUE(hud().BeginRadarFrame());
    // The local ship at the origin looking down +z (orientation identity).
    hud().AddRadarBlip({0, 0, 100}, false, false);   // straight ahead
    hud().AddRadarBlip({0, 0, -100}, true, false);   // straight behind, friendly
    hud().AddRadarBlip({100, 0, 100}, false, true);  // ahead and right, selected
    hud().AddRadarBlip({0, 1000, 1}, false, false);  // far above: the disc's rim
    const Image2D& front = hud().frontDisc;
    const Image2D& rear = hud().rearDisc;
    // Straight ahead means the middle of the front disc, less half a blip, cut to whole pixels:
    // 173 + 46.5 - 4.5 = 215.
    const int frontCx =
        static_cast<int>(front.x + front.width * 0.5f - hud().blips[0].width * 0.5f);
    const int frontCy =
        static_cast<int>(front.y + front.height * 0.5f - hud().blips[0].height * 0.5f);
    EXPECT_EQ(hud().blips[0].x, frontCx);
    EXPECT_EQ(hud().blips[0].y, frontCy);
    // The texture row tells the kinds apart: 0 for others, 0.125 for friendly and 0.25 for
    // selected.
    EXPECT_FLOAT_EQ(hud().blips[0].v0, 0.0f);
    EXPECT_EQ(hud().blips[1].x,
              static_cast<int>(rear.x + rear.width * 0.5f - hud().blips[1].width * 0.5f));
    EXPECT_FLOAT_EQ(hud().blips[1].v0, 0.125f);
    EXPECT_GT(hud().blips[2].x, frontCx);
    EXPECT_FLOAT_EQ(hud().blips[2].v0, 0.25f);
    // The distance from the middle is limited to 0.7 of the disc's half height, about 33 pixels
    // up, however steep the angle.
    EXPECT_NEAR(hud().blips[3].y, frontCy - front.height * 0.5f * 0.7f, 1.0f);
    // Sixteen more calls on top of four would make twenty blips.
    for (int i = 4; i < 20; ++i) hud().AddRadarBlip({0, 0, 50}, false, false);
    EXPECT_EQ(hud().BlipCount(), Hud::kMaxBlips);  // the 17th and later are dropped
    f.overlay.Shutdown();
    hud().DrawRadarBlips();
    EXPECT_EQ(f.overlay.SecondLayerCount(), Hud::kMaxBlips);
    ASSERT_TRUE(hud().BeginRadarFrame());
    EXPECT_EQ(hud().BlipCount(), 0);
}

TEST_F(HudTest, TheSelectedBlipBlinksWithThePointerPhase) {
    std::vector<float> cells;
    // Twelve frames of 0.1 s are enough for the blink to change phase.
    FrameTime = 0.1f;
    for (int frame = 0; frame < 12; ++frame) {
        f.Frame();
        hud().BeginRadarFrame();
        hud().AddRadarBlip({0, 0, 100}, true, true);
        cells.push_back(hud().blips[0].v0);
        // A selected friendly blip switches between its own row and the selected one. The phase is
        // read from the Hud, so the test does not fix its length.
        EXPECT_FLOAT_EQ(hud().blips[0].v0, hud().BlinkPhase() == 1 ? 0.125f : 0.25f);
    }
    // Without this check a blink that stayed in one phase would pass.
    EXPECT_NE(std::find(cells.begin(), cells.end(), 0.125f), cells.end());
}

TEST_F(HudTest, TheMessageShowsForSixSeconds) {
    systems().missiles = 0;  // no missile label: the message is the only text
    hud().ShowMessage("Jump gate open");
    EXPECT_FLOAT_EQ(hud().MessageTime(), 6.0f);
    // Three quarters of the way down the screen, and centred by its measured width.
    EXPECT_FLOAT_EQ(hud().message.Y(), 450.0f);
    EXPECT_FLOAT_EQ(hud().message.X(),
                    (800.0f - BitmapFont::TextWidth("Jump gate open", 1.0f)) / 2);
    FrameTime = 0.5f;
    int shown = 0;
    for (int frame = 0; frame < 16; ++frame) {
        f.Frame();
        // Frame empties the overlay first, so a text found here was added in this very frame.
        if (f.overlay.TextCount() > 0) ++shown;
    }
    EXPECT_EQ(shown, 11);  // 5.5 s of frames, the twelfth reaches 0
    // The label's buffer is released once the time has run out.
    EXPECT_EQ(hud().message.Buffer(), nullptr);
}

TEST_F(HudTest, StatusModelsFlyInAndAMissingModelClearsTheStatus) {
    // The checks below need both models; a missing one would clear the status at once, as the end
    // of the test shows.
    ASSERT_TRUE(hud().levelDoneLoaded);
    ASSERT_TRUE(hud().gameOverLoaded);
    hud().SetMissionStatus(Hud::StatusLevelDone, 1.0f);
    EXPECT_EQ(hud().MissionStatusNow(), Hud::StatusLevelDone);
    // The second argument drives the flight: at 1.0 the model is far off at z = 820, and by 0.4 it
    // has arrived at z = 20.
    EXPECT_FLOAT_EQ(hud().levelDone.position.z, 820.0f);
    EXPECT_FLOAT_EQ(hud().levelDone.position.y, 20.0f);
    hud().SetMissionStatus(Hud::StatusLevelDone, 0.4f);
    EXPECT_FLOAT_EQ(hud().levelDone.position.z, 20.0f);
    hud().SetMissionStatus(Hud::StatusGameOver, 0.75f);
    EXPECT_FLOAT_EQ(hud().gameOver.position.z, 200.0f);
    // Yaw is kept in radians: two full turns at this point.
    EXPECT_NEAR(hud().gameOver.yaw, 720.0f * 3.14159265f / 180.0f, 1e-3f);
    f.Frame();
    EXPECT_EQ(GetScene().OverlayCount(), 2u);  // the model and the velocity arrow
    // Stands in for a model that failed to load. The status falls back to none, so nothing tries
    // to draw it.
    hud().gameOverLoaded = false;
    hud().SetMissionStatus(Hud::StatusGameOver, 1.0f);
    EXPECT_EQ(hud().MissionStatusNow(), Hud::StatusNone);
}

TEST_F(HudTest, ADialogueOrAHiddenHudDrawsOnlyTheStatusModel) {
    f.Frame();
    const int visibleImages = f.overlay.SecondLayerCount() + f.overlay.FirstLayerCount();
    // Shows that the visible HUD does fill the overlay, which gives the zeros below their meaning.
    EXPECT_GT(visibleImages, 10);
    hud().SetVisible(false);
    f.Frame();
    EXPECT_EQ(f.overlay.SecondLayerCount() + f.overlay.FirstLayerCount(), 0);
    EXPECT_EQ(GetScene().OverlayCount(), 0u);
    hud().SetVisible(true);
    StartDialogue(21);
    hud().SetMissionStatus(Hud::StatusLevelDone, 1.0f);
    f.Frame();
    EXPECT_EQ(f.overlay.SecondLayerCount() + f.overlay.FirstLayerCount(), 0);
    // The status model alone; during a dialogue the velocity arrow is left out as well.
    EXPECT_EQ(GetScene().OverlayCount(), 1u);
    // The dialogue is global and the fixture does not end it, so it would still run in the next
    // test.
    StopDialogue();
}

TEST_F(HudTest, TheReticleFollowsThePointAheadOfTheShip) {
    Scene& scene = GetScene();
    scene.SetCameraDirection({0, 0, 1});
    scene.SetCameraUp({0, 1, 0});
    struct Case {
        const char* what;
        platform::Vec3 ship;
        platform::Vec3 camera;
        int x, y;
    };
    // The reticle is 33 wide, so centring it on the screen gives 400 - 16. In the last case the
    // camera has passed the point, which now lies behind it, and the reticle is parked off the
    // screen at (-100, -100) so that no mirrored position shows.
    const Case cases[] = {
        // The camera far from the origin: the view's rotation alone turns the point.
        {"behind the ship", {0, 0, 0}, {0, 0, -50}, 400 - 16, 300 - 16},
        {"far from the origin", {5000, 0, 0}, {5000, 0, -50}, 400 - 16, 300 - 16},
        {"past the point", {0, 0, 0}, {0, 0, 1000}, -100, -100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.ship().position = c.ship;
        scene.SetCameraPosition(c.camera);
        // The view must be rebuilt after the camera moves and before the reticle is placed by it.
        scene.SetupCamera(f.Device());
        hud().PlaceReticle();
        EXPECT_EQ(hud().reticle.x, c.x);
        EXPECT_EQ(hud().reticle.y, c.y);
    }
    // Without a local ship there is no point to follow, so the reticle takes a fixed place near
    // the centre.
    f.game->localShip = -1;
    hud().PlaceReticle();
    EXPECT_EQ(hud().reticle.x, 400 - 32);
    EXPECT_EQ(hud().reticle.y, 300 - 32);
}

TEST_F(HudTest, TheGamesForwardersReachTheOneHud) {
    // The results are read from the Hud that GetHud returns, since that is where the Game's calls
    // must arrive.
    Hud& one = GetHud();
    f.game->PlaceTargetPointer(783, 300, 0.0f);
    EXPECT_EQ(one.targetPointer.x, 783);
    EXPECT_EQ(one.targetPointer.y, 300);
    EXPECT_FLOAT_EQ(one.targetPointer.angle, 0.0f);
    EXPECT_EQ(f.overlay.SecondLayerCount(), 1);
    f.game->SetTargetPointerVisible(true);
    EXPECT_TRUE(one.PointerVisible());
    f.game->SetTargetArrow({0, 30, 40});
    EXPECT_TRUE(one.targetArrow.visible);
    // The vector (0, 30, 40) has length 50 and is stored as a unit direction, so y is 30 / 50.
    EXPECT_FLOAT_EQ(one.targetArrow.direction.y, 0.6f);
    // A zero vector has no direction and hides the arrow.
    f.game->SetTargetArrow({0, 0, 0});
    EXPECT_FALSE(one.targetArrow.visible);
    f.overlay.Shutdown();
    f.game->ShowPushIndicator(false);
    EXPECT_EQ(f.overlay.SecondLayerCount(), 0);
    f.game->ShowPushIndicator(true);
    EXPECT_EQ(f.overlay.SecondLayerCount(), 1);
    f.game->ShowHudMessage("Hello");
    EXPECT_FLOAT_EQ(one.MessageTime(), 6.0f);
}

TEST_F(HudTest, AVisibleTargetArrowIsDrawnWithItsCaption) {
    // The frame without a target is the baseline: one arrow and no caption.
    f.Frame();
    EXPECT_EQ(GetScene().OverlayCount(), 1u);  // the velocity arrow, every frame
    EXPECT_FALSE(f.Submitted(hud().targetCaption));
    hud().SetTargetArrow({0, 30, 40});
    f.Frame();
    EXPECT_EQ(GetScene().OverlayCount(), 2u);
    EXPECT_TRUE(f.Submitted(hud().targetCaption));
    // The length depends on the screen's width: 5 * 16384 / 800 = 102.4.
    EXPECT_FLOAT_EQ(hud().targetArrow.length, 5.0f * 16384.0f / 800.0f);
}

TEST(HudArrowTest, SetVectorScalesLengthAndBlinkAndKeepsALengthAtRest) {
    HudArrow arrow;
    struct Case {
        float magnitude;
        float length;
        float period;
    };
    // The length is 1.6 times the magnitude up to 50, and 400 gives no more than 50 does. The
    // blink gets faster as the magnitude rises. The vector's own length of 3 has no effect.
    const Case cases[] = {{25.0f, 40.0f, 0.65f}, {50.0f, 80.0f, 0.15f}, {400.0f, 80.0f, 0.15f}};
    for (const Case& c : cases) {
        arrow.SetVector({0, 0, 3}, c.magnitude);
        EXPECT_FLOAT_EQ(arrow.length, c.length) << c.magnitude;
        EXPECT_FLOAT_EQ(arrow.blinkPeriod, c.period) << c.magnitude;
    }
    arrow.visible = true;
    arrow.SetVector({0, 0, 0}, 0.0f);  // at rest: hidden, length and direction finite
    EXPECT_FALSE(arrow.visible);
    EXPECT_FLOAT_EQ(arrow.length, 80.0f);
    EXPECT_TRUE(std::isfinite(arrow.direction.x) && std::isfinite(arrow.direction.z));
    // A negative magnitude turns the arrow round and sizes it by the absolute value: 10 * 1.6 =
    // 16.
    arrow.SetVector({1, 0, 0}, -10.0f);
    EXPECT_FLOAT_EQ(arrow.direction.x, -1.0f);
    EXPECT_FLOAT_EQ(arrow.length, 16.0f);
}

TEST(HudArrowTest, VerticesTransformsAndBlink) {
    platform::RecordingSystem system;
    Graphics::UseSystem(&system);
    ASSERT_EQ(Graphics::InitD3D(nullptr, 800, 600, 32, true), platform::kGfxOk);
    {
        // The inner block destroys the arrow before Cleanup takes down the device it was created
        // on.
        HudArrow arrow;
        arrow.SetVector({0, 0, 1}, 50.0f);
        // Two updates of 0.1 s fall on either side of the 0.15 s blink period set by magnitude 50.
        FrameTime = 0.1f;
        arrow.Update(platform::Matrix4::Identity());
        ASSERT_TRUE(arrow.Created());
        const HudArrow::Vertex* v = arrow.Vertices();
        // Vertices 0 and 10 are the tips of two fans, both at the arrow's length, each followed by
        // its ring. From index 1 to 3 the ring makes a quarter turn; the second ring goes the
        // opposite way, so its x is -16 at the same step.
        EXPECT_FLOAT_EQ(v[0].z, 80.0f);
        EXPECT_FLOAT_EQ(v[10].z, 80.0f);
        EXPECT_FLOAT_EQ(v[1].y, 16.0f);   // the ring starts at (0, 1)
        EXPECT_FLOAT_EQ(v[3].x, 16.0f);   // (1, 0)
        EXPECT_FLOAT_EQ(v[11].y, 16.0f);  // the second ring runs the other way round
        EXPECT_FLOAT_EQ(v[13].x, -16.0f);
        EXPECT_EQ(v[1].colour, 0xff002060u);
        EXPECT_EQ(v[11].colour, 0xffff0000u);
        EXPECT_EQ(v[0].colour, 0xffff9000u);
        EXPECT_EQ(v[10].colour, 0xffff8080u);
        arrow.Update(platform::Matrix4::Identity());  // 0.2 s: past the 0.15 s period
        EXPECT_EQ(arrow.Vertices()[0].colour, 0xff805000u);
        EXPECT_EQ(arrow.Vertices()[10].colour, 0xffffffffu);

        // A direction to the right turns the arrow a quarter turn in yaw.
        arrow.direction = {1, 0, 0};
        const platform::Matrix4 world = arrow.WorldTransform();
        // The angle is half of pi.
        EXPECT_TRUE(world == platform::Matrix4::RotationYawPitchRoll(1.5707964f, 0.0f, 0.0f));
        arrow.offset = 380.0f;
        // The offset moves the arrow down in its own view, which does not depend on the scene's
        // camera.
        EXPECT_TRUE(arrow.ViewTransform() == platform::Matrix4::Translation(0, -380.0f, 1090.0f));

        auto& device = *system.LastDevice();
        Graphics::BeginFrame();
        // Cleared after BeginFrame, so what is recorded comes from the arrow alone.
        device.ClearCalls();
        device.ClearDraws();
        arrow.Draw(nullptr);
        EXPECT_EQ(device.Draws().size(), 2u);
        const auto& calls = device.Calls();
        ASSERT_FALSE(calls.empty());
        // Draw has to end by setting the view transform, or whatever is drawn next would use the
        // arrow's view.
        EXPECT_EQ(calls.back().rfind("SetTransform View", 0), 0u);
        Graphics::EndFrame();
    }
    Graphics::Cleanup();
    Graphics::UseSystem(nullptr);
}

}  // namespace
