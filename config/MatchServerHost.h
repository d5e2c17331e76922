#pragma once

#include <cstdlib>
#include <string>

// The match server of both programs: hosted public games are announced to it and the
// launcher lists the open games from it. A host name or address, optionally with ":port".
inline constexpr const char* DefaultMatchServerHost = "match.korvane.net";

// The environment variable that, when set and not empty, names another match server
// (host or host:port), so a test can point both programs at a local stand-in.
inline constexpr const char* MatchServerHostVariable = "KORVANE_MATCH_SERVER";

inline std::string MatchServerHost() {
    const char* chosen = std::getenv(MatchServerHostVariable);
    return chosen && *chosen ? std::string(chosen) : std::string(DefaultMatchServerHost);
}
