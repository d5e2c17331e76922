#pragma once

#include <string>

// A call-sign for an AI pilot flying a ship class: "%s %s" in one of three forms chosen by
// one draw mod 3: an adjective and the class name, the class name and a noun, or an
// adjective and a noun (the noun drawn first). Draws through platform/rand.
std::string MakeAiCallsign(int shipClass);
