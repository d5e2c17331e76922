#pragma once

// Whether the test program runs under a locale with a decimal comma.
extern bool g_commaLocaleAvailable;
