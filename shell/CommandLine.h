#pragma once

#include <string>
#include <string_view>

// The game's command line is the program arguments joined with single blanks. Switches are
// matched without regard to case and only at the very start of it:
//   "-version"                              print the version and exit
//   "-server <host> [-port <port>]"         join a game on that host
//   "-host [-port <port>]"                  host a game

// argv[1..] joined with single blanks.
std::string JoinCommandLine(int argc, const char* const* argv);

// The command line starts with "-version" (any case; anything after it is ignored).
bool IsVersionQuery(std::string_view commandLine);

// The text of the "-server" switch (from the character after its separator on) when the
// command line starts with "-server"; empty otherwise or when nothing follows.
bool ServerSwitchText(std::string_view commandLine, std::string& text);

// The text of the "-host" switch (everything after "-host") when the line starts with it.
bool HostSwitchText(std::string_view commandLine, std::string& text);

// What a switch text names. Host name and port text are cut to 127 characters; hasPort
// when a "-port" with a port text follows.
struct SwitchAddress {
    std::string hostName;
    std::string portText;
    bool hasPort = false;
};

// The text of "-server": the host name runs up to the blank before the first "-port";
// the port text starts after the separator that follows "-port". Without "-port" the
// whole text is the host name.
SwitchAddress ParseServerSwitch(std::string_view text);

// The text of "-host": only the optional "-port" and its port text.
SwitchAddress ParseHostSwitch(std::string_view text);

// The port a port text names: its leading decimal number (C atoi, saturating) masked to
// 16 bits.
int PortFromText(std::string_view portText);

// NetworkPort becomes the switch's port when it names one; true then.
bool ApplySwitchPort(const SwitchAddress& address);
