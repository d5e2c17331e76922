#pragma once

// Constants of the launcher build.

// Host name of the web page behind the main window's link button ("http://%s/").
inline constexpr const char* WebsiteHost = "www.korvane.net";

// Where a player without a working OpenGL 2.1 driver is sent for help.
inline constexpr const char* DirectXDownloadPage = "https://wiki.debian.org/GraphicsCard";
