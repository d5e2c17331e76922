/*
 * Runs whole game frames with an overlay and a chat box attached and checks what the player sees
 * and hears: the HUD, the warning and level texts, the lines at the end of a match and the warning
 * sounds. A test starts a skirmish, changes the local ship or the score table, steps a frame and
 * reads the result. The sound tests replace the silent backend with a recording one and count
 * which sources started.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/FrameTime.h"
#include "game/MatchTexts.h"
#include "game/ScoreTable.h"
#include "render/BitmapFont.h"
#include "render/Overlay.h"
#include "render/TextString.h"
#include "sound/RecordingSoundBackend.h"
#include "sound/SoundId.h"
#include "sound/ZorlSound.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/FileBytes.h"
#include "ui/ChatBox.h"
#include "ui/Hud.h"

namespace {

// The Game's frame with an overlay and a chat box, as the entry function hands them over.
class HudFrameTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The Game keeps pointers to these two members. The base TearDown destroys the Game before
        // the fixture's members go, so the pointers stay valid for as long as it runs.
        game().overlay = &overlay;
        game().chatBox = &chat;
    }
    // The overlay is emptied before the frame, so the layer counts read afterwards belong to that
    // one frame.
    void Step() {
        overlay.Shutdown();
        Frame();
    }
    Overlay overlay;
    ChatBox chat;
};

TEST_F(HudFrameTest, ALocalMatchShowsTheHudAndTheScoreListView) {
    StartSkirmish(game(), 0);
    EXPECT_TRUE(overlay.ScoreListVisible());
    // A score of 42 is what makes the digit count below 2.
    ScoreTable::SetScore(0, 42);
    Step();
    Hud& hud = GetHud();
    EXPECT_TRUE(hud.LaidOut());
    EXPECT_TRUE(hud.Visible());
    EXPECT_EQ(hud.ScoreDigitCount(), 2);
    EXPECT_GE(overlay.FirstLayerCount(), 7);  // frames, discs, captions and the hull bar
    EXPECT_GT(overlay.SecondLayerCount(), 15);

    game().LocalShip()->alive = false;
    Step();
    EXPECT_FALSE(hud.Visible());
    EXPECT_EQ(overlay.FirstLayerCount(), 0);

    game().StartGame(1);  // the title match: no score list, no HUD
    EXPECT_FALSE(overlay.ScoreListVisible());
    Step();
    EXPECT_LE(overlay.FirstLayerCount(), 1);  // the title image at most
}

TEST_F(HudFrameTest, WarningsStackWhenBothShow) {
    StartSkirmish(game(), 0);
    Ship& ship = *game().LocalShip();
    // The flag lasts for one frame, so it is set again before each Step that should show the
    // warning.
    ship.systems.missileHoming = true;
    Step();
    EXPECT_TRUE(MatchTexts::MissileWarningShown());
    EXPECT_FALSE(MatchTexts::DangerWarningShown());
    // The warnings stack upward from the middle of the 600-line screen in steps of 64: the missile
    // text at 236, Danger! above it at 172.
    EXPECT_FLOAT_EQ(MatchTexts::MissileText().Y(), 300.0f - 64.0f);
    EXPECT_EQ(MatchTexts::MissileText().Colour(), MatchTexts::kWarningColour);

    ship.systems.shields = 0;
    ship.systems.hull = ship.systems.maxHull / 2;
    ship.systems.missileHoming = true;
    Step();
    // Without this the missile warning would be gone after the second Step, and Danger! would
    // already have moved down.
    ship.systems.missileHoming = true;
    Step();
    EXPECT_TRUE(MatchTexts::DangerWarningShown());
    EXPECT_FLOAT_EQ(MatchTexts::DangerText().Y(), 300.0f - 128.0f);
    Step();  // the missile has gone: Danger! comes down to the missile warning's place
    EXPECT_FALSE(MatchTexts::MissileWarningShown());
    EXPECT_FLOAT_EQ(MatchTexts::DangerText().Y(), 300.0f - 64.0f);
    // Both texts are centred.
    const float centre = MatchTexts::DangerText().X() * 2.0f;
    // Centred text has equal margins, so twice the left edge plus the width at scale 2 is the
    // screen width. A text 200 wide would start at 300, and 600 + 200 = 800.
    EXPECT_NEAR(centre + BitmapFont::TextWidth("Danger!", 2.0f), 800.0f, 1.0f);
}

TEST_F(HudFrameTest, TheLevelTextShowsForFiveSeconds) {
    StartSkirmish(game(), 0);
    MatchTexts::ShowLevel(3);
    EXPECT_FLOAT_EQ(MatchTexts::LevelText().Y(), 600.0f / 4 - 8);
    int frames = 0;
    // Five seconds are 300 frames; the limit of 400 ends the loop if the time does not run down.
    for (int i = 0; i < 400 && MatchTexts::LevelTextTime() > 0.0f; ++i) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames * kDt, 5.0f, 2 * kDt);
    MatchTexts::ShowLevel(4);
    MatchTexts::HideLevel();
    EXPECT_FLOAT_EQ(MatchTexts::LevelTextTime(), 0.0f);
}

TEST_F(HudFrameTest, TheContinuousRestartAnnouncesThePlacesInTheChatBox) {
    StartSkirmish(game(), 0);
    ScoreTable::SetName(3, "Third");
    // Slot 3 gets a name and is made active so that it is ranked. With 9 points against 4 the
    // local player comes first.
    ScoreTable::SetActive(3, true);
    ScoreTable::SetScore(0, 9);
    ScoreTable::SetScore(3, 4);
    chat.Clear();
    game().EndMatch(false);
    // Further places may stand between the second one and the closing line, so the count is a
    // minimum and the closing line is looked up from the end.
    ASSERT_GE(chat.LineCount(), 4);
    EXPECT_STREQ(chat.Line(0), "*****************************");
    EXPECT_EQ(std::string(chat.Line(1)), std::string("1st Place: ") + game().menu.Callsign());
    EXPECT_STREQ(chat.Line(2), "2nd Place: Third");
    EXPECT_STREQ(chat.Line(chat.LineCount() - 1), "****** GAME RESTARTING ******");
    EXPECT_EQ(chat.LineColour(1), 0xffffc050u);
    EXPECT_EQ(chat.ViewPosition(), chat.LineCount() - 1);
    EXPECT_NE(ReadBytes("gamelog.txt").find("2nd Place: Third"), std::string::npos);

    chat.Clear();
    ScoreTable::SetTeamScore(0, 5);
    ScoreTable::SetTeamScore(1, 5);
    // With true the teams are announced in place of the players' ranking, in exactly three lines.
    game().EndMatch(true);
    ASSERT_EQ(chat.LineCount(), 3);
    EXPECT_EQ(chat.LineColour(0), 0xffff505fu);
    EXPECT_STREQ(chat.Line(1), "Bravo Team WINS!");  // a tie goes to Bravo
    EXPECT_EQ(chat.LineColour(1), 0xffff5050u);
}

TEST_F(HudFrameTest, ANewMatchClearsTheStatusAndTheMessage) {
    StartSkirmish(game(), 0);
    Step();
    GetHud().ShowMessage("Something");
    GetHud().SetMissionStatus(Hud::StatusGameOver, 1.0f);
    StartSkirmish(game(), 1);
    EXPECT_EQ(GetHud().MissionStatusNow(), Hud::StatusNone);
    EXPECT_FALSE(GetHud().message.Ready());  // the message line shows nothing
}

// The frame's warnings heard through a recording sound device.
class WarningSounds : public HudFrameTest {
protected:
    void SetUp() override {
        HudFrameTest::SetUp();
        // The sound system is stopped on the backend it was started with, then started and loaded
        // again, because Heard looks the sounds up among the recording backend's own buffers.
        ZorlSound::Shutdown();
        ZorlSound::UseBackend(&recording_);
        ASSERT_TRUE(ZorlSound::Initialize());
        ZorlSound::LoadAllSounds();
    }
    void TearDown() override {
        // The order mirrors SetUp: stop the sound on the recording backend, give the fixture's
        // silent one back, and then let the Game shut down.
        ZorlSound::Shutdown();
        ZorlSound::UseBackend(&sound_);
        HudFrameTest::TearDown();
    }
    // How often the sound started since the last call.
    int Heard(int id) {
        // The sound id is used as a position in this list. That works as long as the buffers come
        // out of the backend in the order of their ids.
        std::vector<std::uint32_t> buffers;
        for (const auto& [name, buffer] : recording_.buffers) buffers.push_back(name);
        int heard = 0;
        for (auto& [name, source] : recording_.sources) {
            if (source.plays == 0 || source.state != SourceState::Playing) continue;
            if (static_cast<std::size_t>(id) < buffers.size() && buffers[id] == source.buffer)
                ++heard;
        }
        // Ending all the sounds here keeps the next call from counting them a second time.
        recording_.FinishAll();
        return heard;
    }
    RecordingSoundBackend recording_;
};

TEST_F(WarningSounds, TheFirstWarningFrameSoundsThenEverySecondOrFourSeconds) {
    StartSkirmish(game(), 0);
    Step();
    // The result is dropped; the call ends whatever is still playing from the start of the match.
    Heard(24);
    Ship& ship = *game().LocalShip();
    int missileBeeps = 0;
    int firstFrameBeeps = 0;
    for (int frame = 0; frame < 150; ++frame) {  // 2.5 s of a homing missile
        ship.systems.missileHoming = true;
        Step();
        const int heard = Heard(24);
        if (frame == 0) firstFrameBeeps = heard;
        missileBeeps += heard;
    }
    EXPECT_EQ(firstFrameBeeps, 1);
    EXPECT_EQ(missileBeeps, 3);  // at once, after 1 s and after 2 s

    // Out of danger for a frame, then in it.
    ship.systems.shields = ship.systems.maxShields;
    // Full shields and hull end the danger, so the frame that brings it back counts as a first
    // warning and sounds at once.
    ship.systems.hull = ship.systems.maxHull;
    Step();
    Heard(23);
    ASSERT_FALSE(MatchTexts::DangerWarningShown());
    ship.systems.shields = 0;
    ship.systems.hull = ship.systems.maxHull / 2;
    int dangerBeeps = 0;
    for (int frame = 0; frame < 300; ++frame) {  // 5 s in danger
        ship.systems.shields = 0;                // held down against the regeneration
        Step();
        dangerBeeps += Heard(23);
    }
    EXPECT_EQ(dangerBeeps, 2);  // at once and past 4 s
}

}  // namespace
