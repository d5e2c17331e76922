#pragma once

#include <cstdlib>
#include <string>

// Constants of the launcher build.

// Host name of the web page behind the main window's link button ("http://%s/").
inline constexpr const char* WebsiteHost = "www.korvane.net";

// Where a player without a working OpenGL 2.1 driver is sent for help.
inline constexpr const char* DirectXDownloadPage = "https://wiki.debian.org/GraphicsCard";

// The update server, asked for the update document at "/cgi-bin/auserver.py". A host name
// or address, optionally with ":port".
inline constexpr const char* DefaultUpdateServerHost = "update.korvane.net";

// The environment variable that, when set and not empty, names another update server
// (host or host:port), so a test can point the launcher at a local stand-in.
inline constexpr const char* UpdateServerHostVariable = "KORVANE_UPDATE_SERVER";

inline std::string UpdateServerHost() {
    const char* chosen = std::getenv(UpdateServerHostVariable);
    return chosen && *chosen ? std::string(chosen) : std::string(DefaultUpdateServerHost);
}
