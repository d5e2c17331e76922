/*
 * Checks the path from the configuration file to the startup values: GameConfig loads the XML,
 * ReadStartupSettings copies it into a plain struct, and small helpers derive the port and window
 * size from that struct. The port ends up in the global NetworkPort, so the port test restores the
 * default.
 */
#include "shell/StartupSettings.h"

#include <gtest/gtest.h>

#include "config/GameConfig.h"
#include "core/NetworkPort.h"
#include "tests/support/ScratchFolder.h"

namespace {

TEST(StartupSettingsTest, PortFromTheConfiguration) {
    // Zero and negative ports leave the default 5012. A port too large for 16 bits wraps: 70000 -
    // 65536 = 4464.
    const struct {
        int port;
        int networkPort;
    } cases[] = {{0, 5012}, {-5, 5012}, {6000, 6000}, {70000, 4464}};
    for (const auto& c : cases) {
        // Reset for each case, or an ignored port would show the value of the case before.
        NetworkPort = kDefaultNetworkPort;
        StartupSettings s;
        s.port = c.port;
        ApplyConfiguredPort(s);
        EXPECT_EQ(NetworkPort, c.networkPort) << c.port;
    }
    NetworkPort = kDefaultNetworkPort;
}

TEST(StartupSettingsTest, WindowSize) {
    StartupSettings s;
    int w = 0, h = 0;
    WindowSizeFor(s, w, h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    s.width = 1024;
    s.height = 768;
    WindowSizeFor(s, w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    // One missing dimension discards both: width is still 1024, yet 800 comes back.
    s.height = 0;
    WindowSizeFor(s, w, h);
    EXPECT_EQ(w, 800);
}

TEST(StartupSettingsTest, ReadsTheLoadedFileAndLeavesItUntouched) {
    ScratchFolder folder;
    const std::string xml =
        "<?xml version=\"1.0\" ?>\n<KRConfig version=\"1.0\">\n"
        "  <Graphics width=\"1024\" height=\"768\" depth=\"32\" fullscreen=\"false\" />\n"
        "  <Audio musicmute=\"true\" music=\"0.25\" effects=\"0.75\" />\n"
        "  <Input usemouse=\"true\" inverted=\"true\" />\n"
        "  <Network port=\"6100\" />\n</KRConfig>\n";
    ScratchFolder::Write("KRConfig.xml", xml);
    GameConfig config;
    config.Load("KRConfig.xml");
    const StartupSettings s = ReadStartupSettings(config);
    EXPECT_EQ(s.width, 1024);
    EXPECT_EQ(s.height, 768);
    EXPECT_EQ(s.depth, 32);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_TRUE(s.musicMuted);
    EXPECT_TRUE(s.useMouse);
    EXPECT_TRUE(s.inverted);
    EXPECT_EQ(s.port, 6100);
    EXPECT_FLOAT_EQ(s.musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(s.effectsVolume, 0.75f);
    EXPECT_EQ(ScratchFolder::Read("KRConfig.xml"), xml);
}

}  // namespace
