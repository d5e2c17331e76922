#pragma once

#include "platform/math/Vec3.h"

// What the special abilities launch from the other weapon pools: mines, diamonds and
// missiles, and the missiles a ring ends.

// A mine dropped behind the ship (the mine specials); false when no mine is free.
bool LaunchSpecialMine(int ship);
// A diamond under the ship (the diamond special); false while the live diamonds weigh 8 or
// more or when none is free.
bool LaunchSpecialDiamond(int ship);
// Three small missiles from the gun ports, or one MIRV missile (target -1: none).
void LaunchSpecialTripleMissiles(int ship, int target);
void LaunchSpecialMirvMissile(int ship, int target);
// Every missile within radius of the point ends.
void DetonateMissilesAround(const platform::Vec3& point, float radius);
