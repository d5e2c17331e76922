#include "ships/SpecialLaunches.h"

bool LaunchSpecialMine(int ship) {
    (void)ship;
    return false;
}

bool LaunchSpecialDiamond(int ship) {
    (void)ship;
    return false;
}

void LaunchSpecialTripleMissiles(int ship, int target) {
    (void)ship;
    (void)target;
}

void LaunchSpecialMirvMissile(int ship, int target) {
    (void)ship;
    (void)target;
}

void DetonateMissilesAround(const platform::Vec3& point, float radius) {
    (void)point;
    (void)radius;
}
