/*
 * Checks how the program's arguments become a host name and a port. JoinCommandLine makes one line
 * of them, ServerSwitchText and HostSwitchText recognise a switch at its start and hand over the
 * text after it, the parse functions split that into a SwitchAddress, and ApplySwitchPort stores
 * the port in the global NetworkPort.
 */
#include "shell/CommandLine.h"

#include "game/SwitchAddress.h"

#include <gtest/gtest.h>

#include "core/NetworkPort.h"

namespace {

TEST(CommandLineTest, JoinsArgumentsWithBlanks) {
    const char* argv[] = {"./korvane", "-server", "myhost", "-port", "6000"};
    // The program name in argv[0] is left out. This array has no closing null, so the count alone
    // must bound the reading.
    EXPECT_EQ(JoinCommandLine(5, argv), "-server myhost -port 6000");
    EXPECT_EQ(JoinCommandLine(1, argv), "");
}

// The match ignores case and looks only at the start of the line, so "-versionx" counts while a
// leading blank or a missing letter does not.
TEST(CommandLineTest, VersionQuery) {
    const struct {
        const char* line;
        bool version;
    } cases[] = {
        {"-version", true},    {"-VERSION", true},   {"-Version extra", true}, {"-versionx", true},
        {"x -version", false}, {" -version", false}, {"-versio", false},       {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsVersionQuery(c.line), c.version) << c.line;
}

// The whole path from the command line to NetworkPort and the host name the menu gets.
TEST(CommandLineTest, ServerAndHostSwitches) {
    const int configured = 5999;
    const struct {
        const char* line;
        bool server;
        bool host;
        std::string hostName;
        // Odd ports follow from keeping 16 bits: 70000 - 65536 = 4464. Text without digits gives
        // 0, and a number too large for any integer type ends as 65535. With no port text the
        // configured value stays.
        int port;
    } cases[] = {
        {"-server myhost -port 6000", true, false, "myhost", 6000},
        {"-SERVER myhost -port 6000", true, false, "myhost", 6000},
        {"-server myhost", true, false, "myhost", configured},
        {"-server myhost -port 70000", true, false, "myhost", 4464},
        {"-server myhost -port abc", true, false, "myhost", 0},
        {"-server myhost -port 99999999999999999999", true, false, "myhost", 65535},
        {"-server myhost -port", true, false, "myhost", configured},  // nothing after "-port"
        {"-server myhost -port ", true, false, "myhost", configured},
        {"-server -port 6000", true, false, "", 6000},  // "-port" starts the text
        {"-server", true, false, "", configured},       // bare switch
        {"-server ", true, false, "", configured},
        {"-host -port 6001", false, true, "", 6001},
        {"-HOST -port 6001", false, true, "", 6001},
        {"-host", false, true, "", configured},
        {"-host -port", false, true, "", configured},
        {"x -server myhost -port 6000", false, false, "", configured},  // only at the very start
        {"-version", false, false, "", configured},
    };
    for (const auto& c : cases) {
        // NetworkPort is global, so it is reset for each case; otherwise a port from the previous
        // line would pass for the configured one.
        NetworkPort = configured;
        std::string text;
        const bool server = ServerSwitchText(c.line, text);
        EXPECT_EQ(server, c.server) << c.line;
        std::string hostName;
        if (server) {
            const SwitchAddress address = ParseServerSwitch(text);
            hostName = address.hostName;
            ApplySwitchPort(address);
        }
        // Both switches are tried on each line, which also shows that neither answers to the
        // other's text.
        const bool host = HostSwitchText(c.line, text);
        EXPECT_EQ(host, c.host) << c.line;
        if (host) ApplySwitchPort(ParseHostSwitch(text));
        EXPECT_EQ(hostName, c.hostName) << c.line;
        EXPECT_EQ(NetworkPort, c.port) << c.line;
    }
    NetworkPort = kDefaultNetworkPort;
}

TEST(CommandLineTest, TextsAreCutTo127Characters) {
    const std::string longName(300, 'h');
    SwitchAddress a = ParseServerSwitch(longName);
    EXPECT_EQ(a.hostName, std::string(127, 'h'));
    EXPECT_FALSE(a.hasPort);

    // The name alone is longer than the limit, yet the port is still found: the two parts are cut
    // separately, after the split.
    a = ParseServerSwitch(longName + " -port " + std::string(200, '7'));
    EXPECT_EQ(a.hostName, std::string(127, 'h'));
    EXPECT_EQ(a.portText, std::string(127, '7'));
    EXPECT_TRUE(a.hasPort);

    // The name runs up to the port switch and may contain a blank. The port text keeps everything
    // after the switch, and PortFromText reads just its leading digits.
    a = ParseServerSwitch("my host -port 12 extra");
    EXPECT_EQ(a.hostName, "my host");
    EXPECT_EQ(a.portText, "12 extra");
    EXPECT_EQ(PortFromText(a.portText), 12);
}

}  // namespace
