#include "ships/MirvMines.h"

bool LaunchMirvMine(int /*owner*/, int /*team*/, const platform::Vec3& /*position*/,
                    const platform::Vec3& /*velocity*/, int /*netTag*/) {
    return false;
}
