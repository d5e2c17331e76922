/*
 * Feeds key messages to the Input module and checks the controls, typed text and bindings that
 * result. Most cases are rows of steps: Run plays the steps in order and samples one control at
 * each frame, so a row shows both what a key does and for how many frames. OnKey takes in the
 * messages, ReadControls turns them into a frame's controls, and TakeText hands out typed
 * characters. The module's state is shared by all tests, so Reset brings it back to a known start
 * before each test and each table row.
 */
#include "input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kEnter = Input::KeyEnter, kShift = Input::KeyShift, kEsc = Input::KeyEscape;
constexpr int kTab = Input::KeyTab, kF1 = Input::KeyF1;

// One thing that happens to the input module: a key message, a frame (ReadControls), or the
// game turning text entry on.
struct Step {
    // key has a meaning only for the three key kinds; Frame and TextOn leave it at 0.
    enum Kind { Press, Release, Repeat, Frame, TextOn } kind;
    int key = 0;
};
Step P(int key) {
    return {Step::Press, key};
}
Step R(int key) {
    return {Step::Release, key};
}
// Differs from a press by the third argument of OnKey, which marks the message as an auto-repeat.
Step Rep(int key) {
    return {Step::Repeat, key};
}
const Step F{Step::Frame};
const Step TextOn{Step::TextOn};

// A fresh module: default bindings, empty key table and text, text entry off, controls zero.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    // SetUp runs once per test, so tests that loop over a table call this again for each row. The
    // sensitivity is not reset here.
    void Reset() {
        Input::SetDefaultBindings();
        Input::Init();
        Input::SetTextEntry(false);
        // Forget any ENTER state and text of a previous test.
        Input::OnKey(kEnter, true);
        // The press and release run with text entry off, so this ENTER can't close anything and
        // leaves no carry-over.
        Input::OnKey(kEnter, false);
        Input::OnKey(kShift, false);
        Input::SetTextEntryFlag(false);
        char sink[256];
        // TakeText returns 0 once nothing is left, which ends the loop.
        while (Input::TakeText(sink, sizeof sink) > 0) {}
        controls_ = ControlState{};
        // This read uses up the presses made above. The controls are then zeroed again, so that
        // paused, which flips from its previous value, starts at 0.
        Input::ReadControls(controls_);
        controls_ = ControlState{};
    }
    // Runs the steps; each Frame records one value of the field.
    template <typename Field>
    std::vector<int> Run(const std::vector<Step>& steps, Field field) {
        // The result has one value per Frame step. controls_ is kept from frame to frame and even
        // between two calls in one test, because toggles build on the value before.
        std::vector<int> values;
        for (const Step& s : steps) {
            switch (s.kind) {
                case Step::Press:
                    Input::OnKey(s.key, true);
                    break;
                case Step::Release:
                    Input::OnKey(s.key, false);
                    break;
                case Step::Repeat:
                    Input::OnKey(s.key, true, true);
                    break;
                case Step::TextOn:
                    Input::SetTextEntry(true);
                    break;
                case Step::Frame:
                    Input::ReadControls(controls_);
                    values.push_back(field(controls_));
                    break;
            }
        }
        return values;
    }
    // Taking the text also removes it, so a second call returns only what was typed since. The
    // string is built from the count because TakeText writes no terminator.
    std::string Typed() {
        char buffer[256];
        const int n = Input::TakeText(buffer, sizeof buffer);
        return std::string(buffer, static_cast<size_t>(n));
    }
    ControlState controls_{};
};

using Field = int (*)(const ControlState&);

// Each reader turns one control into an int, so a single table can hold rows for flags and
// directions alike. A flag reads as 1 or 0.
int TargetLock(const ControlState& c) {
    return c.targetLock.pressed;
}
int Tab(const ControlState& c) {
    return c.tab;
}
int Paused(const ControlState& c) {
    return c.paused;
}
// 1 is left, -1 is right and 0 is neither.
int Roll(const ControlState& c) {
    return c.roll;
}
// 1 is forward and -1 is reverse.
int Thrust(const ControlState& c) {
    return c.thrust;
}
int Escape(const ControlState& c) {
    return c.escape.pressed;
}
int Enter(const ControlState& c) {
    return c.enter.pressed;
}
// Text entry is not part of the controls, so this asks the module itself and ignores the argument.
int TextEntry(const ControlState&) {
    return Input::IsTextEntry();
}
int Special(const ControlState& c) {
    return c.fireSpecial.pressed;
}
int Missile(const ControlState& c) {
    return c.fireMissile.pressed;
}
// Taunts count from 0, so F3 (kF1 + 2) is index 2.
int Taunt3(const ControlState& c) {
    return c.taunts[2].pressed;
}
int Debug(const ControlState& c) {
    return c.debug.pressed;
}
int ViewModes(const ControlState& c) {
    return c.viewModes.pressed;
}
// Packs three flags into decimal digits: 100 is offensive alone, and 110 would mean that two fired
// in the same frame.
int Modes(const ControlState& c) {
    return c.offensiveModes.pressed * 100 + c.defensiveModes.pressed * 10 + c.flightModes.pressed;
}
int Scores(const ControlState& c) {
    return c.toggleScores.pressed;
}

// perFrame needs exactly one value for each F in steps, since whole vectors are compared.
struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    Field field;
    std::vector<int> perFrame;
};

TEST_F(InputTest, KeySequencesAgainstControls) {
    // A pressed flag is an edge and lasts one frame, while tab, roll and thrust follow the held
    // key. In the roll row A gives 1, adding D keeps 1, releasing A leaves -1 and releasing D
    // gives 0. In the ENTER rows it is the release that closes text entry, and the release of the
    // ENTER that was down when entry was turned on is passed over.
    const SequenceCase cases[] = {
        {"edge for one frame", {P('T'), F, F, R('T'), F}, TargetLock, {1, 0, 0}},
        {"auto-repeat is no new press", {P('T'), F, Rep('T'), F}, TargetLock, {1, 0}},
        {"press and release between frames counts once",
         {P('T'), R('T'), F, F},
         TargetLock,
         {1, 0}},
        {"released and pressed again between frames",
         {P('T'), F, R('T'), P('T'), F},
         TargetLock,
         {1, 1}},
        {"tab tapped between frames reads held once", {P(kTab), R(kTab), F, F}, Tab, {1, 0}},
        {"tab held", {P(kTab), F, F, R(kTab), F}, Tab, {1, 1, 0}},
        {"pause flips once per press",
         {P('P'), F, F, R('P'), F, P('P'), F, R('P'), F},
         Paused,
         {1, 1, 1, 0, 0}},
        {"roll left wins over right",
         {P('A'), F, P('D'), F, R('A'), F, R('D'), F},
         Roll,
         {1, 1, -1, 0}},
        {"forward wins over reverse",
         {P('W'), P('S'), F, R('W'), F, R('S'), F},
         Thrust,
         {1, -1, 0}},
        {"typed keys do not reach the ship", {TextOn, P('W'), F, P('T'), F}, Thrust, {0, 0}},
        {"a key released in text entry reads up", {P('W'), F, TextOn, R('W'), F}, Thrust, {1, 0}},
        {"ESC ends text entry and reaches the game", {TextOn, P(kEsc), F, F}, Escape, {1, 0}},
        {"ESC ends text entry", {TextOn, F, P(kEsc), R(kEsc), F}, TextEntry, {1, 0}},
        {"the ENTER that opened text entry does not close it, the next one does",
         {P(kEnter), F, TextOn, R(kEnter), F, P(kEnter), F, R(kEnter), F},
         TextEntry,
         {0, 1, 1, 0}},
        {"an auto-repeated ENTER leaves the chat it opened open",
         {P(kEnter), F, TextOn, Rep(kEnter), Rep(kEnter), F, R(kEnter), F, P(kEnter), R(kEnter), F},
         TextEntry,
         {0, 1, 1, 0}},
        {"the ENTER edge outside text entry only",
         {P(kEnter), F, TextOn, R(kEnter), P(kEnter), F},
         Enter,
         {1, 0}},
        {"either special key fires", {P('Z'), F, R('Z'), P(kShift), F, F}, Special, {1, 1, 0}},
        {"missile on the space bar", {P(' '), F, F}, Missile, {1, 0}},
        {"F3 is taunt 2", {P(kF1 + 2), F, F}, Taunt3, {1, 0}},
        {"M is the debug dump", {P('M'), F}, Debug, {1}},
        {"V cycles the views", {P('V'), F, R('V'), F, P('V'), F}, ViewModes, {1, 0, 1}},
        {"1, 2, 3 pick the power modes", {P('1'), F, P('2'), F, P('3'), F}, Modes, {100, 10, 1}},
        {"Q toggles the scores", {P('Q'), F}, Scores, {1}},
        {"codes above 255 are ignored", {P(256 + 'T'), F}, TargetLock, {0}},
    };
    for (const SequenceCase& c : cases) {
        Reset();
        EXPECT_EQ(Run(c.steps, c.field), c.perFrame) << c.name;
    }
}

TEST_F(InputTest, RebindingMovesTheCommandToTheNewKey) {
    Input::SetKey(SlotTargetLock, 'L');
    // 'T' gives 0 in the first frame and 'L' gives 1 in the second. 'L' is still down afterwards,
    // so the next run starts by releasing it.
    EXPECT_EQ(Run({P('T'), F, R('T'), P('L'), F}, TargetLock), (std::vector<int>{0, 1}));
    Input::SetKey(SlotTargetLock, 0);  // no key
    // An unbound slot holds 0, yet a message with key code 0 must not set it off.
    EXPECT_EQ(Run({R('L'), F, P(0), F}, TargetLock), (std::vector<int>{0, 0}));
}

struct TextCase {
    const char* name;
    std::vector<Step> steps;
    std::string text;
};

TEST_F(InputTest, TypedText) {
    const TextCase cases[] = {
        {"letters", {P('H'), R('H'), P('I'), R('I')}, "hi"},
        {"shifted letters", {P(kShift), P('H'), P('I'), R(kShift), P('J')}, "HIj"},
        {"SHIFT+1", {P(kShift), P('1'), R('1'), R(kShift)}, "!"},
        {"shifted digit row",
         {P(kShift), P('2'), P('3'), P('4'), P('5'), P('6'), P('7'), P('8'), P('9'), P('0')},
         "@#$%^&*()"},
        {"digits and blank", {P('0'), P(' '), P('9')}, "0 9"},
        {"keypad digits", {P(96), P(101), P(105)}, "059"},
        {"keypad operators", {P(106), P(107), P(109), P(110), P(111)}, "*+-./"},
        {"backspace", {P('A'), P(8)}, "a\b"},
        {"auto-repeat types again", {P('A'), Rep('A'), Rep('A')}, "aaa"},
        {"ENTER adds nothing (its release would end text entry)", {P(kEnter), P('B')}, "b"},
        {"keys without a printable mapping",
         {P(37),  P(38),  P(39), P(40), P(33), P(34), P(35), P(36),     P(45), P(46), P(kTab),
          P(kF1), P(123), P(17), P(20), P(91), P(92), P(93), P(kShift), P(19), P(108)},
         ""},
    };
    for (const TextCase& c : cases) {
        Reset();
        std::vector<Step> steps{TextOn};
        steps.insert(steps.end(), c.steps.begin(), c.steps.end());
        // None of these rows holds a frame, so the reader passed here is never called; Tab only
        // fills the parameter.
        Run(steps, Tab);
        EXPECT_EQ(Typed(), c.text) << c.name;
    }
}

TEST_F(InputTest, UsPunctuation) {
    const struct {
        int key;
        char unshifted, shifted;
    } keys[] = {{186, ';', ':'},  {187, '=', '+'}, {188, ',', '<'}, {189, '-', '_'},
                {190, '.', '>'},  {191, '/', '?'}, {192, '`', '~'}, {219, '[', '{'},
                {220, '\\', '|'}, {221, ']', '}'}, {222, '\'', '"'}};
    // Text entry stays on for the whole loop, and Typed empties the buffer after each key.
    Input::SetTextEntry(true);
    for (const auto& k : keys) {
        Input::OnKey(k.key, true);
        Input::OnKey(kShift, true);
        // Pressed a second time without a release between, now under SHIFT, so key 186 gives ";"
        // and then ":".
        Input::OnKey(k.key, true);
        Input::OnKey(kShift, false);
        EXPECT_EQ(Typed(), (std::string{k.unshifted, k.shifted})) << k.key;
    }
}

TEST_F(InputTest, ShiftHeldBeforeTextEntryCounts) {
    // SHIFT is tracked outside text entry as well; otherwise this letter would come out in lower
    // case.
    Input::OnKey(kShift, true);
    Input::SetTextEntry(true);
    Input::OnKey('A', true);
    EXPECT_EQ(Typed(), "A");
}

TEST_F(InputTest, BufferHolds128Characters) {
    Input::SetTextEntry(true);
    // Two presses more than fit. The extra ones are dropped and the start is kept: the text still
    // begins with "abc", and its last character is 'x' (127 % 26 is 23).
    for (int i = 0; i < 130; ++i) Input::OnKey('A' + i % 26, true);
    const std::string text = Typed();
    ASSERT_EQ(text.size(), 128u);
    EXPECT_EQ(text.substr(0, 3), "abc");
    EXPECT_EQ(text[127], 'a' + 127 % 26);
    EXPECT_EQ(Typed(), "");
}

TEST_F(InputTest, TakeTextFillsASizedBufferAndKeepsTheRest) {
    Input::SetTextEntry(true);
    // The upper-case letters serve as key codes, and without SHIFT they type lower-case text.
    for (char c : std::string("HELLO")) Input::OnKey(c, true);
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(Input::TakeText(buffer, 3), 3);
    // Just three bytes are written and no terminator, so the rest of the buffer keeps its x
    // characters.
    EXPECT_EQ(std::string(buffer), "helxxxx");
    // A null buffer or a size of 0 takes nothing, which is why "lo" is still there at the end.
    EXPECT_EQ(Input::TakeText(nullptr, 3), 0);
    EXPECT_EQ(Input::TakeText(buffer, 0), 0);
    EXPECT_EQ(Typed(), "lo");
}

TEST_F(InputTest, SetTextEntryFlagSkipsTheEnterCarryOver) {
    // SetTextEntry would note that ENTER is down and pass over its release. SetTextEntryFlag sets
    // the flag alone, so the same release closes text entry.
    Input::OnKey(kEnter, true);
    Input::SetTextEntryFlag(true);
    Input::OnKey(kEnter, false);  // nothing carried over: this release ends text entry
    EXPECT_FALSE(Input::IsTextEntry());
    EXPECT_TRUE(Input::IsKeyboardReady());
}

TEST_F(InputTest, DefaultBindings) {
    const struct {
        // The index is the slot, and 255 in the button column means no button. The last row, slot
        // 16, is the fire slot, with button 0 and no key.
        int key, button;
    } expected[CommandSlotCount] = {{'1', 255}, {'2', 255}, {'3', 255}, {'A', 255}, {'D', 255},
                                    {'Q', 255}, {'W', 1},   {'S', 255}, {16, 3},    {'Z', 255},
                                    {' ', 2},   {'T', 255}, {'V', 255}, {'P', 255}, {'M', 255},
                                    {'G', 255}, {0, 0}};
    for (int slot = 0; slot < CommandSlotCount; ++slot) {
        EXPECT_EQ(Input::GetKey(slot), expected[slot].key) << slot;
        EXPECT_EQ(Input::GetJoystickButton(slot), expected[slot].button) << slot;
    }
    // Slots just outside the table, on either side, read as having no button.
    EXPECT_EQ(Input::GetJoystickButton(17), NoJoystickButton);
    EXPECT_EQ(Input::GetJoystickButton(-1), NoJoystickButton);
}

TEST_F(InputTest, InitKeepsBindingsSetBefore) {
    Input::SetKey(SlotPause, 20);
    Input::Init();
    EXPECT_EQ(Input::GetKey(SlotPause), 20);
}

TEST_F(InputTest, JoystickButtonMovesBetweenSlotsButFireKeepsItsOwn) {
    // Button 2 belongs to the missile slot by default. A button serves one slot at a time, so
    // giving it to pause takes it away there.
    Input::SetJoystickButton(2, SlotPause);
    EXPECT_EQ(Input::GetJoystickButton(SlotPause), 2);
    EXPECT_EQ(Input::GetJoystickButton(SlotFireMissile), NoJoystickButton);

    // The fire slot is the exception: it keeps button 0 although target lock now answers to it as
    // well.
    Input::SetJoystickButton(0, SlotTargetLock);  // the fire slot's button
    EXPECT_EQ(Input::GetJoystickButton(SlotTargetLock), 0);
    EXPECT_EQ(Input::GetJoystickButton(SlotFire), 0);

    // Fire can take a button over from another slot: 3 was the default for fire special, which is
    // left with none.
    Input::SetJoystickButton(3, SlotFire);
    EXPECT_EQ(Input::GetJoystickButton(SlotFire), 3);
    EXPECT_EQ(Input::GetJoystickButton(SlotFireSpecial), NoJoystickButton);

    // Buttons run from 0 to 15. Numbers just outside that range, and 255, bind nothing.
    for (int button : {-1, 16, 255}) {
        Input::SetJoystickButton(button, SlotViewModes);
        EXPECT_EQ(Input::GetJoystickButton(SlotViewModes), NoJoystickButton) << button;
    }
}

TEST_F(InputTest, SensitivityStartsAtOneHalf) {
    // Holds only while each test that changes the sensitivity puts 0.5 back, as the last line here
    // does.
    EXPECT_FLOAT_EQ(Input::GetSensitivity(), 0.5f);
    Input::SetSensitivity(1.25f);
    EXPECT_FLOAT_EQ(Input::GetSensitivity(), 1.25f);
    Input::SetSensitivity(0.5f);
}

}  // namespace
