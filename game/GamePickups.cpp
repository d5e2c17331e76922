// The pickups' share of the match start.
#include <iterator>

#include "game/Game.h"
#include "game/PickupList.h"

namespace {

// The model of each power-up type, in type order.
constexpr const char* kPowerUpModels[] = {
    "wrench2.ms3d",   "missilepu.ms3d", "bolt.ms3d",       "leechpu.ms3d", "warpwebpu.ms3d",
    "stealthpu.ms3d", "ionpu.ms3d",     "hardenedpu.ms3d", "emppu.ms3d",   "mindguardpu.ms3d",
};

}  // namespace

void Game::StartMatchPickups() {
    PickupList::DeactivateAll();
    for (int type = 0; type < static_cast<int>(std::size(kPowerUpModels)); ++type)
        PickupList::SetTypeModel(type, kPowerUpModels[type]);
}
