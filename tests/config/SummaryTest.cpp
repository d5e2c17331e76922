/*
 * Pins the exact text of BuildSettingsSummary, tabs and line ends included, for the defaults, for
 * changed settings and for extreme volumes. The text follows the values in memory, so no Save is
 * needed before it.
 */
#include <string>

#include <gtest/gtest.h>

#include "ConfigDirectory.h"
#include "config/GameConfig.h"

namespace {

using GameConfigSummary = ConfigDirectory;

}  // namespace

TEST_F(GameConfigSummary, DefaultDocument) {
    GameConfig config;
    config.Load();
    EXPECT_EQ(config.BuildSettingsSummary(),
              "Graphics:\t\tdefault at 32 bits Full screen.\r\n\r\n"
              "Input:\t\tMouse flight controls. Joystick Throttle Enabled.\r\n\r\n"
              "Audio:\t\tMusic 50% , Effects 100%.\r\n\r\n"
              "Multiplayer:\t(select to view)\r\n\r\n"
              "Updates:\t\tAuto-update is on.");
}

TEST_F(GameConfigSummary, FollowsTheSettings) {
    GameConfig config;
    config.Load();
    config.SetWidth(1024);
    config.SetHeight(768);
    config.SetDepth(16);
    config.SetFullscreen(false);
    config.SetInverted(true);
    config.SetUseMouse(false);
    config.SetUseThrottle(false);
    // Percentages drop their fraction: 0.075 is 7.5 and shows as 7. The value 0.29 must still show
    // 29, although 0.29 * 100 in double arithmetic is 28.999999999999996 and would be cut to 28.
    config.SetMusicVolume(0.29f);
    config.SetMusicMuted(true);
    config.SetEffectsVolume(0.075f);
    config.SetAutoUpdate(false);
    EXPECT_EQ(config.BuildSettingsSummary(),
              "Graphics:\t\t1024 x 768 at 16 bits Windowed.\r\n\r\n"
              "Input:\t\tInverted Joystick flight controls. \r\n\r\n"
              "Audio:\t\tMusic 29% (Muted), Effects 7%.\r\n\r\n"
              "Multiplayer:\t(select to view)\r\n\r\n"
              "Updates:\t\tAuto-update is off.");
}

TEST_F(GameConfigSummary, DefaultFormNeedsBothSizes) {
    GameConfig config;
    config.Load();
    // The height is left unset, so the line keeps saying "default" instead of showing half a size.
    config.SetWidth(800);
    const std::string text = config.BuildSettingsSummary();
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "Graphics:\t\tdefault at 32 bits Full screen.");
}

TEST_F(GameConfigSummary, OutOfRangeVolumesDoNotOverflow) {
    WriteText("case.xml", "<KRConfig><Audio music=\"1e300\" effects=\"-1e300\"/></KRConfig>");
    GameConfig config;
    config.Load("case.xml");
    const std::string text = config.BuildSettingsSummary();
    // Volumes are held to the int limits, since converting a double outside that range to int is
    // undefined.
    EXPECT_NE(text.find("Music 2147483647% , Effects -2147483648%."), std::string::npos) << text;
}
