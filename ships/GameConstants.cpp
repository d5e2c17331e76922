#include "ships/GameConstants.h"

#include "ships/ShipData.h"

namespace {

CameraKey g_introPath[4];

void BuildIntroCameraPath() {
    using platform::Vec3;
    g_introPath[0] = {0.0f, -1, Vec3(0, 0, 100), Vec3(0, 0, 1), Vec3(0, -1, 0)};
    g_introPath[1] = {6.0f, -1, Vec3(0, 0, -400), Vec3(0, 0, 1), Vec3(1, 0, 0)};
    g_introPath[2] = {12.0f, -1, Vec3(0, 0, -900), Vec3(0, 0, 1), Vec3(0, 1, 0)};
    g_introPath[3] = {18.0f, -2, Vec3(0, 0, -900), Vec3(0, 0, 1), Vec3(0, 1, 0)};
}

}  // namespace

void InitGameConstants() {
    LoadShipList();
    BuildIntroCameraPath();
}

void FreeGameConstants() {
    ClearShipData();
}

const CameraKey* IntroCameraPath() {
    return g_introPath;
}
