#pragma once

#include "platform/math/Vec3.h"

// One mine of a MIRV's split from the mine pool, started at a point with a velocity and the
// missile's target as its network tag, and announced to the others by the host. False when
// the mine pool is full (the MIRV then drops fewer mines).
bool LaunchMirvMine(int owner, int team, const platform::Vec3& position,
                    const platform::Vec3& velocity, int netTag);
