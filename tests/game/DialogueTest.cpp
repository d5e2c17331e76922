/*
 * Checks the scripted dialogues: the table of scripts, the fit of each line in the panel, and
 * playback with its portraits, camera words, mode calls and matching enemy ship class. The tests
 * of the table need no game, while the others use a fixture that lends the game an overlay and a
 * chat box. Time moves by setting the global FrameTime and calling UpdateDialogue, except in the
 * Escape test, which runs the game's own frames. The dialogue is reached through free functions
 * and outlives a single test, so the tear-down stops whatever still runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/FrameTime.h"
#include "game/Dialogue.h"
#include "input/Input.h"
#include "platform/rand/Random.h"
#include "render/BitmapFont.h"
#include "render/Graphics.h"
#include "render/Overlay.h"
#include "render/TextString.h"
#include "ships/ShipData.h"
#include "tests/game/GameTestSupport.h"
#include "ui/ChatBox.h"

namespace {

// The hook is a plain function with no object behind it, so the calls are gathered here, in order.
std::vector<bool> g_modeCalls;

void RecordMode(bool on) {
    g_modeCalls.push_back(on);
}

// The Game's folder, device and Init, with an overlay and a chat box and the mode calls
// recorded.
class DialogueTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        BitmapFont::Init();
        // The game gets only the addresses. Both objects are members of the fixture and so outlast
        // its tear-down.
        game().overlay = &overlay;
        game().chatBox = &chat;
        InitDialogue();
        // Emptied just before the hook goes in, so a test sees only the calls it caused.
        g_modeCalls.clear();
        SetDialogueModeHook(&RecordMode);
    }
    void TearDown() override {
        // Stopped while the overlay, the chat box and the game still exist, and before the hook is
        // removed.
        StopDialogue();
        SetDialogueModeHook(nullptr);
        GameFixture::TearDown();
    }
    // Plays the dialogue up to `seconds` in steps of dt; the overlay is emptied each frame.
    void PlayTo(float seconds, float dt = 0.05f) {
        FrameTime = dt;
        // Takes a frame only if the clock stays within the target afterwards. The small allowance
        // absorbs rounding, so 0.2 s in steps of 0.05 is four frames. The target is a time on the
        // dialogue's clock, not a length, so a second call carries on from the first.
        while (GetDialogueState().running && GetDialogueState().clock + dt <= seconds + 1e-4f) {
            overlay.Shutdown();
            UpdateDialogue();
        }
    }

    Overlay overlay;
    ChatBox chat;
};

// Indexed by portrait number and written as the name test reduces names: lower case, letters and
// digits only.
const char* kPortraitNames[kDialoguePortraits] = {"lance", "jackie",  "ethan", "tshark",
                                                  "claw",  "solaris", "clay",  "alien"};

// The script as the notation "speaker/seconds[ c3]" joined by ", ".
std::string Notation(const DialogueScript& script) {
    std::string out;
    // A camera mode of -1 ends the list of lines. A speaker of -1 does not, and script 16 closes
    // with such a line.
    for (const DialogueLine* line = script.lines; line->cameraMode != -1; ++line) {
        if (!out.empty()) out += ", ";
        // Speaker 2 for 3 seconds with camera mode 3 reads "2/3 c3". Fractions of a second are cut
        // off, and other camera modes leave no mark.
        out +=
            std::to_string(line->speaker) + "/" + std::to_string(static_cast<int>(line->seconds));
        if (line->cameraMode == 3) out += " c3";
    }
    return out;
}

TEST(DialogueScriptTest, ScriptsHaveTheirSpeakersSecondsPortraitsAndCameras) {
    struct Case {
        int id;
        const char* lines;
        int portrait;
        int camera;
    };
    // A portrait of -1 means that speaker 1 of that script has no picture.
    const Case cases[] = {
        {1, "0/10, 1/5, 0/5, 1/7, 0/6, 1/7, 0/5", -1, 3},
        {2, "0/10", -1, 3},
        {3, "1/6, 0/3, 1/5, 0/8, 1/8, 0/6, 1/5, 0/5", 3, 3},
        {4, "1/8, 0/5, 1/8, 1/8, 0/5, 1/8, 1/8, 0/4, 1/8, 0/4", 4, 7},
        {5, "1/4, 0/4, 1/6, 0/6, 1/5, 0/6", 5, 7},
        {6, "1/4, 0/5, 1/4, 0/6, 1/4, 0/7", 7, 7},
        {7, "1/6, 0/4, 1/6, 0/6, 1/8, 1/6, 0/4, 1/8, 0/6, 1/6, 0/5, 1/8, 0/5, 1/10, 0/8, 1/8", 6,
         7},
        {8, "0/4, 0/5, 1/5, 0/6", -1, 7},
        {9, "0/4, 1/5, 0/7, 1/4, 0/7, 0/10", 1, 7},
        {10, "1/4, 0/9, 1/6, 0/10, 1/8, 0/4, 1/7, 0/5", 1, 7},
        {11, "1/7, 0/3, 1/5, 0/4, 1/7", 1, 7},
        {12, "0/5, 1/8", 1, 7},
        {13, "1/5", 1, 7},
        {14, "1/4, 0/5, 1/4, 0/4, 1/4", 1, 7},
        {15,
         "2/3 c3, 0/4, 2/6 c3, 2/6 c3, 2/8 c3, 2/11 c3, 0/2, 2/3 c3, 0/2, 2/2 c3, 0/3, "
         "2/8 c3, 0/3, 2/6 c3, 1/6 c3, 0/6, 1/3 c3",
         1, 7},
        {16, "1/6 c3, 0/5, 2/8 c3, 2/8 c3, 0/5, 1/8 c3, 0/10, -1/10", 1, 7},
        {20, "0/8, 0/12, 0/12, 0/8", -1, 7},
        {21, "0/8, 0/8, 1/5, 0/7, 0/9, 0/5", -1, 7},
    };
    int count = 0;
    DialogueScripts(count);
    // The loop looks up only the listed ids, so this count is what notices a script added to the
    // table.
    EXPECT_EQ(count, static_cast<int>(std::size(cases)));
    for (const Case& c : cases) {
        const DialogueScript* script = FindDialogueScript(c.id);
        ASSERT_NE(script, nullptr) << c.id;
        EXPECT_EQ(Notation(*script), c.lines) << c.id;
        EXPECT_EQ(script->otherPortrait, c.portrait) << c.id;
        EXPECT_EQ(script->defaultCameraMode, c.camera) << c.id;
    }
    // Ids below, between and above the used ones must find nothing.
    for (int id : {0, 17, 18, 19, 22, -1}) EXPECT_EQ(FindDialogueScript(id), nullptr) << id;
}

TEST(DialogueScriptTest, EveryLineIsSpokenByItsPortraitAndReadsInItsTime) {
    int count = 0;
    const DialogueScript* scripts = DialogueScripts(count);
    for (int s = 0; s < count; ++s) {
        const DialogueScript& script = scripts[s];
        // Starts at 0, so a script opened by speaker 0 has no gap, while one opened by speaker 1
        // has.
        int previous = 0;
        for (const DialogueLine* line = script.lines; line->cameraMode != -1; ++line) {
            const std::string text = line->text;
            SCOPED_TRACE("script " + std::to_string(script.id) + ": " + text);
            int portrait = -1;
            if (line->speaker == 0) portrait = 0;
            if (line->speaker == 1) portrait = script.otherPortrait;
            if (line->speaker == 2) portrait = 2;
            if (line->speaker >= 0) {
                const std::size_t colon = text.find(": ");
                ASSERT_NE(colon, std::string::npos);
                std::string name;
                // Drops punctuation and case, so "T'Shark" becomes "tshark". The casts are needed
                // because these functions are undefined for negative char values.
                for (char ch : text.substr(0, colon))
                    if (std::isalnum(static_cast<unsigned char>(ch)))
                        name += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                if (portrait >= 0) {
                    EXPECT_EQ(name, kPortraitNames[portrait]);
                }
                // Only the player's character speaks as himself.
                if (line->speaker != 0) {
                    EXPECT_NE(name, "lance");
                }
            }
            const float gap = line->speaker != previous ? 0.25f : 0.0f;
            // Allows 15 characters a second, the name included. A 5 s line after a change of
            // speaker is shown for 4.75 s and may hold 71 characters.
            EXPECT_LE(static_cast<float>(text.size()), 15.0f * (line->seconds - gap));
            previous = line->speaker;
        }
    }
}

TEST_F(DialogueTest, EveryLineFitsItsPanelUncutAtEightHundredBySixHundred) {
    int count = 0;
    const DialogueScript* scripts = DialogueScripts(count);
    // Whole-number division matters here: the side is 133, which puts the text at x 137 and y 500,
    // with 659 by 100 pixels to fill.
    const int side = 800 / 6;
    const float x = static_cast<float>(side + 4);
    const float y = static_cast<float>(600 - side + side / 4);
    const float lineHeight = BitmapFont::kGlyphHeight * 0.75f;
    for (int s = 0; s < count; ++s) {
        for (const DialogueLine* line = scripts[s].lines; line->cameraMode != -1; ++line) {
            SCOPED_TRACE(line->text);
            TextString text;
            ASSERT_EQ(text.Set(line->text, x, y, 0.75f, 800.0f - x - 4.0f, 600.0f - y),
                      platform::kGfxOk);
            int glyphs = 0;
            // Counts only the characters the font can draw. Text that was cut to fit would hold
            // fewer glyphs than this.
            for (const char* p = line->text; *p; ++p)
                if (BitmapFont::GlyphOf(*p)) ++glyphs;
            EXPECT_EQ(text.GlyphCount(), glyphs);
            // The last glyph's row: at most the fourth.
            void* data = nullptr;
            ASSERT_EQ(text.Buffer()->Lock(&data), platform::kGfxOk);
            const auto* v = static_cast<const platform::VertexRhwDiffuseTex1*>(data);
            float lowest = 0.0f;
            // Each glyph has four corners, and y grows downwards, so the largest y is the bottom
            // of the last row.
            for (int i = 0; i < text.GlyphCount() * 4; ++i) lowest = std::max(lowest, v[i].y);
            text.Buffer()->Unlock();
            EXPECT_LE(lowest, 600.0f);
            EXPECT_LT(lowest, y + 4.0f * lineHeight + 1.0f);
        }
    }
}

TEST_F(DialogueTest, PlaybackShowsLinesPortraitsAndCameraWordsInTime) {
    // Each line's first frame: when it starts (just past the end of the previous line and
    // its gap), its portrait, and the camera words of that frame and of the next.
    struct Start {
        float after;
        int portrait;
        int cameraWord;
        int nextWord;
        int cameraTarget;
    };
    struct Case {
        int script;
        std::vector<Start> starts;
    };
    // A gap is taken out of the new line's own time and does not push later lines back. Script 3
    // opens with lines of 6 s and 3 s, so the next ones start at 6.25 and 9.25, not 9.5.
    const Case cases[] = {
        // Speaker 1 opens after 0.25 s with T'Shark's portrait; each change of speaker waits
        // 0.25 s and keeps the orbit word; the script's default word comes back after.
        {3, {{0.25f, 3, 7, 3, 1}, {6.25f, 0, 7, 3, 0}, {9.25f, 3, 7, 3, 1}}},
        // Speaker 0 opens at once; without a gap the orbit word becomes 3.
        {21, {{0.0f, 0, 3, 7, 0}, {8.0f, 0, 3, 7, 0}, {16.25f, -1, 7, 7, 1}}},
        // Ethan's still lines carry camera mode 3: word 0.
        {15, {{0.25f, 2, 0, 7, 1}, {3.25f, 0, 7, 7, 0}, {7.25f, 2, 0, 7, 1}, {13.0f, 2, 0, 7, 1}}},
    };
    constexpr float kDt = 0.03f;
    for (const Case& c : cases) {
        SCOPED_TRACE("script " + std::to_string(c.script));
        StartDialogue(c.script);
        FrameTime = kDt;
        std::size_t next = 0;
        bool checkNextWord = false;
        int expectedNextWord = 0;
        // Goes on for one frame after the last start, because that line's second camera word shows
        // only then.
        while (next < c.starts.size() || checkNextWord) {
            // Ends the test if an expected line never starts, where the loop would otherwise run
            // on.
            ASSERT_LT(GetDialogueState().clock, 60.0f);
            UpdateDialogue();
            const DialogueState& s = GetDialogueState();
            // Settles what the previous frame left to check before this frame's own line is looked
            // at.
            if (checkNextWord) {
                EXPECT_EQ(GetDialogueCameraMode(), expectedNextWord);
                checkNextWord = false;
            }
            if (!s.newLine) {
                if (next < c.starts.size()) {
                    // Until the line starts, the clock must not have passed its due time. Half a
                    // step is allowed for rounding.
                    EXPECT_LE(s.clock, c.starts[next].after + kDt * 0.5f);
                }
                continue;
            }
            ASSERT_LT(next, c.starts.size());
            const Start& start = c.starts[next];
            SCOPED_TRACE("line " + std::to_string(s.currentLine));
            EXPECT_EQ(s.currentLine, static_cast<int>(next));
            EXPECT_GT(s.clock, start.after);
            // A line starts in the first frame past its mark: with steps of 0.03 the mark at 0.25
            // is met at 0.27.
            EXPECT_LE(s.clock, start.after + kDt + 1e-3f);
            EXPECT_EQ(s.shownPortrait, start.portrait);
            EXPECT_TRUE(s.textShown);
            EXPECT_EQ(GetDialogueCameraMode(), start.cameraWord);
            EXPECT_EQ(GetDialogueCameraTarget(), start.cameraTarget);
            checkNextWord = true;
            expectedNextWord = start.nextWord;
            ++next;
        }
        StopDialogue();
    }
}

TEST_F(DialogueTest, NothingShowsDuringTheGapBeforeANewSpeaker) {
    StartDialogue(3);
    PlayTo(0.2f);
    EXPECT_EQ(GetDialogueState().currentLine, -1);
    EXPECT_EQ(GetDialogueState().shownPortrait, -1);
    EXPECT_FALSE(GetDialogueState().textShown);
    EXPECT_EQ(overlay.TextCount(), 0);
    // The first line ended at 6 s and the next waits until 6.25 s. The old line is still the
    // current one, but its text and portrait are gone.
    PlayTo(6.2f);
    EXPECT_EQ(GetDialogueState().currentLine, 0);
    EXPECT_EQ(GetDialogueState().shownPortrait, -1);
    EXPECT_FALSE(GetDialogueState().textShown);
}

TEST_F(DialogueTest, ALineAfterAChangeOfSpeakerLosesAQuarterSecond) {
    StartDialogue(3);  // line 2 is 5 s by speaker 1 after speaker 0
    float shown = 0.0f;
    FrameTime = 0.01f;
    while (GetDialogueState().currentLine <= 2 && GetDialogueState().clock < 30.0f) {
        UpdateDialogue();
        if (GetDialogueState().currentLine == 2 && GetDialogueState().textShown) shown += 0.01f;
    }
    EXPECT_NEAR(shown, 4.75f, 0.02f);
}

TEST_F(DialogueTest, TheFrameFillsThePanelWithPortraitTextAndChatBox) {
    chat.AddLine(0xFFFFFFFFu, "old line");
    StartDialogue(21);
    PlayTo(0.05f);
    // The line added before the start must be gone, as the chat box is cleared and moved to the
    // panel's corner.
    EXPECT_EQ(chat.LineCount(), 0);
    const Image2D& panel = DialoguePanel();
    // An 800 by 600 screen gives a portrait side of 800 / 6 = 133 and a top edge of 600 - 133 =
    // 467.
    EXPECT_EQ(panel.x, 133);
    EXPECT_EQ(panel.y, 467);
    EXPECT_EQ(panel.width, 800 - 133 - 1);
    EXPECT_EQ(panel.height, 600 - 467 - 1);
    EXPECT_EQ(chat.X(), 133);
    EXPECT_EQ(chat.Y(), 467);
    const Image2D& lance = DialoguePortrait(0);
    EXPECT_EQ(lance.x, 0);
    EXPECT_EQ(lance.y, 467);
    EXPECT_EQ(lance.width, 133);
    EXPECT_NE(lance.texture, nullptr);
    EXPECT_EQ(overlay.SecondLayerCount(), 1);
    EXPECT_EQ(overlay.TextCount(), 1);
    EXPECT_FLOAT_EQ(DialogueText().X(), 137.0f);
    EXPECT_FLOAT_EQ(DialogueText().Y(), 467.0f + 33.0f);
}

TEST_F(DialogueTest, StartAndStopSetTheModeAndOrbitRatesFollowTheRandomSequence) {
    platform::SeedRandom(99);
    const float rates[4] = {0.4f, 0.2f, -0.2f, -0.4f};
    // Two statements fix the order of the draws, which has to match the order in StartDialogue.
    const float a = rates[platform::Random() % 4];
    const float b = rates[platform::Random() % 4];
    platform::SeedRandom(99);
    StartDialogue(4);
    EXPECT_TRUE(IsDialogueRunning());
    EXPECT_FLOAT_EQ(GetDialogueState().orbitRateA, a);
    EXPECT_FLOAT_EQ(GetDialogueState().orbitRateB, b);
    FrameTime = 0.1f;
    UpdateDialogue();
    EXPECT_FLOAT_EQ(GetDialogueState().orbitA, 0.1f * a);
    EXPECT_FLOAT_EQ(GetDialogueState().orbitB, 0.1f * b);
    StopDialogue();
    EXPECT_FALSE(IsDialogueRunning());
    EXPECT_EQ(g_modeCalls, (std::vector<bool>{true, false}));
}

TEST_F(DialogueTest, AScriptlessIdAndAFinishedScriptEndAtOnce) {
    StartDialogue(17);
    FrameTime = 0.01f;
    UpdateDialogue();
    EXPECT_FALSE(IsDialogueRunning());
    EXPECT_FALSE(GetDialogueState().running);
    EXPECT_EQ(GetDialogueState().currentLine, kDialogueFinished);
    // Even an id without a script switches the mode on, and the first update switches it off
    // again.
    EXPECT_EQ(g_modeCalls, (std::vector<bool>{true, false}));

    StartDialogue(13);  // 5 s, one line
    PlayTo(5.1f);
    EXPECT_FALSE(IsDialogueRunning());
    EXPECT_FALSE(GetDialogueState().running);
    // Clears what the last running frame drew, so any text counted below would come from the
    // update after the end.
    overlay.Shutdown();
    UpdateDialogue();  // nothing more is drawn once finished
    EXPECT_EQ(overlay.TextCount(), 0);
}

TEST_F(DialogueTest, EscapeStopsARunningDialogueInTheGamesFrame) {
    // With no menu open, the last check can show that the same key press does not open one as
    // well.
    game().menu.SetScreen(MenuScreenNone);
    StartDialogue(20);
    Frame();
    ASSERT_TRUE(IsDialogueRunning());
    Input::OnKey(Input::KeyEscape, true);
    Frame();
    // Released before the checks, so the key does not stay down for later tests.
    Input::OnKey(Input::KeyEscape, false);
    EXPECT_FALSE(IsDialogueRunning());
    EXPECT_EQ(game().menu.Screen(), MenuScreenNone);
}

TEST_F(DialogueTest, MissionEnemiesTakeTheClassOfTheLastStartedScript) {
    struct Case {
        int script;
        int shipClass;
    };
    const Case cases[] = {{1, 12}, {3, 6},  {4, 8},   {5, 7}, {6, 10}, {7, 11}, {9, 9},
                          {12, 9}, {14, 9}, {21, 13}, {2, 3}, {15, 3}, {20, 3}};
    // The highest class expected below is 13, which needs 14 loaded records. With fewer, the
    // fallback would answer instead.
    ASSERT_GE(ShipDataCount, 14);
    for (const Case& c : cases) {
        StartDialogue(c.script);
        EXPECT_EQ(GetMissionEnemyShipClass(1), c.shipClass) << c.script;
        StopDialogue();
    }
    StartDialogue(8);
    EXPECT_EQ(GetMissionEnemyShipClass(0), 12);
    platform::SeedRandom(3);
    // Draws the expected class first and seeds again, so the call must make the same pick from the
    // same state.
    const int random = PickRandomShip();
    platform::SeedRandom(3);
    EXPECT_EQ(GetMissionEnemyShipClass(2), random);
    // A class beyond the loaded ones falls back to a random ordinary class.
    const int loaded = ShipDataCount;
    // Five classes leave 0 to 4, so class 13 of script 21 is out of range. The count is global and
    // is put back before the checks, so later tests find it whole.
    ShipDataCount = 5;
    StartDialogue(21);
    const int fallback = GetMissionEnemyShipClass(1);
    ShipDataCount = loaded;
    EXPECT_GE(fallback, 0);
    EXPECT_LT(fallback, 5);
}

}  // namespace
