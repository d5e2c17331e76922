/*
 * Writes a KRConfig.xml, loads it through GameConfig, hands it to ApplyInputConfig and reads the
 * resulting bindings back from Input. Input is one module-wide state that outlives a test, so the
 * fixture sets the default bindings before each test and restores the sensitivity after it. The
 * closing test calls SlotForCommand directly and needs no file.
 */
#include "input/ApplyInputConfig.h"

#include <gtest/gtest.h>

#include <string>

#include "config/GameConfig.h"
#include "input/Input.h"
#include "tests/support/ScratchFolder.h"

namespace {

// A KRConfig.xml with the given Input attributes and children, loaded as the game loads it.
class ApplyInputConfigTest : public ::testing::Test {
protected:
    // Init leaves existing bindings alone, so the defaults have to be set explicitly to drop those
    // of an earlier test.
    void SetUp() override {
        Input::SetDefaultBindings();
        Input::Init();
    }
    // InputTest expects to find 0.5 when it starts.
    void TearDown() override { Input::SetSensitivity(0.5f); }
    // May be called again within a test: the file is rewritten and loaded into the same config_,
    // while Input keeps what the first call bound. The method returns void because ASSERT_EQ needs
    // that.
    void Apply(const std::string& inputAttributes, const std::string& inputChildren) {
        ScratchFolder::Write("KRConfig.xml",
                             "<?xml version=\"1.0\" ?>\n<KRConfig version=\"1.0\">\n"
                             "  <Input " +
                                 inputAttributes + ">\n" + inputChildren +
                                 "  </Input>\n</KRConfig>\n");
        ASSERT_EQ(config_.Load(GameConfig::FileName), GameConfig::LoadResult::Loaded);
        ApplyInputConfig(config_);
    }
    // The key name goes into both the input and the default attribute, so these tests don't tell
    // the two apart.
    static std::string Keymap(const char* command, const char* key) {
        return std::string("    <keymap input=\"") + key + "\" default=\"" + key + "\" command=\"" +
               command + "\" />\n";
    }
    static std::string Button(int button, int command) {
        return "    <button buttonindex=\"" + std::to_string(button) + "\" commandindex=\"" +
               std::to_string(command) + "\" />\n";
    }
    ScratchFolder folder_;
    GameConfig config_;
};

TEST_F(ApplyInputConfigTest, EachCommandBindsItsSlot) {
    // Letters stand for their own upper-case code, while named keys are looked up: "num5" gives
    // 101 and "f1" gives 112.
    const struct {
        const char* command;
        const char* key;
        int slot;
        int virtualKey;
    } cases[] = {
        {"offensive modes", "f1", SlotOffensiveModes, 112},
        {"defensive modes", "f2", SlotDefensiveModes, 113},
        {"flight modes", "f3", SlotFlightModes, 114},
        {"fire missile", "return", SlotFireMissile, 13},
        {"toggle scores", "tab", SlotToggleScores, 9},
        {"roll left", "J", SlotRollLeft, 'J'},
        {"roll right", "L", SlotRollRight, 'L'},
        {"forward thrust", "I", SlotForwardThrust, 'I'},
        {"reverse thrust", "K", SlotReverseThrust, 'K'},
        {"target lock", "num5", SlotTargetLock, 101},
        {"view modes", "insert", SlotViewModes, 45},
        {"pause", "caps", SlotPause, 20},
        {"fire special", "shift", SlotFireSpecial, 16},
        {"fire special(alt)", "X", SlotFireSpecialAlt, 'X'},
    };
    std::string keymaps;
    // All keymaps go into one file, so a command that bound the wrong slot would also show up as a
    // wrong key there.
    for (const auto& c : cases) keymaps += Keymap(c.command, c.key);
    keymaps += Keymap("fire", "G");
    Apply("usemouse=\"true\" sensitivity=\"0.5\"", keymaps);
    for (const auto& c : cases) EXPECT_EQ(Input::GetKey(c.slot), c.virtualKey) << c.command;
    // "fire" binds no key: the lasers fire from the mouse or the stick.
    EXPECT_EQ(Input::GetKey(SlotFire), 0);
    EXPECT_EQ(Input::GetKey(SlotSpare), 'G');
    EXPECT_EQ(Input::GetKey(SlotDebug), 'M');
}

TEST_F(ApplyInputConfigTest, SensitivityAndMissingKeymaps) {
    Apply("usemouse=\"true\" sensitivity=\"0.5\"", Keymap("pause", "caps"));
    // The sensitivity is converted on the way: 0.5 in the file becomes 1.25 in Input.
    EXPECT_FLOAT_EQ(Input::GetSensitivity(), 1.25f);
    EXPECT_EQ(Input::GetKey(SlotPause), 20);
    // The space bar that fires missiles by default is gone too, so applying a file clears the
    // slots it doesn't mention.
    EXPECT_EQ(Input::GetKey(SlotFireMissile), 0);  // no keymap: no key
    EXPECT_EQ(Input::GetKey(SlotRollLeft), 0);
}

TEST_F(ApplyInputConfigTest, JoystickButtonsOnlyInJoystickMode) {
    // Through SlotForCommand, command 14 is slot 16 (fire), 7 is slot 6 (forward thrust), 11 is
    // slot 13 (pause) and 9 is slot 11 (target lock).
    const std::string buttons = Button(0, 14) + Button(1, 7) + Button(2, 11) + Button(3, 9);
    Apply("usemouse=\"true\"", buttons);
    // In mouse mode the file's buttons are passed over, and the default missile button 2 stays.
    EXPECT_EQ(Input::GetJoystickButton(SlotPause), NoJoystickButton);
    EXPECT_EQ(Input::GetJoystickButton(SlotFireMissile), 2);

    Apply("usemouse=\"false\"", buttons);
    EXPECT_EQ(Input::GetJoystickButton(SlotFire), 0);
    EXPECT_EQ(Input::GetJoystickButton(SlotForwardThrust), 1);
    EXPECT_EQ(Input::GetJoystickButton(SlotPause), 2);
    // Button 2 went to pause and button 3 to target lock, which takes them from the missile and
    // special slots that held them by default.
    EXPECT_EQ(Input::GetJoystickButton(SlotFireMissile), NoJoystickButton);
    EXPECT_EQ(Input::GetJoystickButton(SlotTargetLock), 3);
    EXPECT_EQ(Input::GetJoystickButton(SlotFireSpecial), NoJoystickButton);
}

TEST_F(ApplyInputConfigTest, UnknownJoystickCommandsGoToTheFireSlot) {
    // Commands 3 and 13 are known and lead to slots 10 and 9. 99 and -4 lie outside the table and
    // fall back to the fire slot.
    Apply("usemouse=\"false\"", Button(0, 3) + Button(1, 99) + Button(2, -4) + Button(3, 13));
    EXPECT_EQ(Input::GetJoystickButton(SlotFireMissile), 0);
    EXPECT_EQ(Input::GetJoystickButton(SlotFireSpecialAlt), 3);
    // The fire slot takes 1, then 2: the last one given wins.
    EXPECT_EQ(Input::GetJoystickButton(SlotFire), 2);
}

TEST_F(ApplyInputConfigTest, AReboundKeyTakesOver) {
    Apply("usemouse=\"true\"", Keymap("target lock", "L") + Keymap("roll left", "A"));
    ControlState controls{};
    // 'T' is the default target lock key and must do nothing once the file gives that command to
    // 'L'.
    Input::OnKey('T', true);
    Input::ReadControls(controls);
    EXPECT_FALSE(controls.targetLock.pressed);
    Input::OnKey('L', true);
    Input::ReadControls(controls);
    EXPECT_TRUE(controls.targetLock.pressed);
}

TEST(SlotForCommand, Map) {
    // Indexed by command, so command 3 gives slot 10 and command 14 gives slot 16.
    const int slots[] = {0, 1, 2, 10, 5, 3, 4, 6, 7, 11, 12, 13, 8, 9, 16};
    for (int command = 0; command < 15; ++command)
        EXPECT_EQ(SlotForCommand(command), slots[command]) << command;
    // One step past either end of the table already gives the fire slot.
    EXPECT_EQ(SlotForCommand(-1), SlotFire);
    EXPECT_EQ(SlotForCommand(15), SlotFire);
}

}  // namespace
