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
