#include "ships/AiPilot.h"

namespace {

AiPilot g_pilots[AiPilot::kCount];

}  // namespace

void AiPilot::Reset() {
    active = false;
    skill = 1;
}

AiPilot* GetAiPilot(int ship) {
    if (ship < 0 || ship >= AiPilot::kCount) return nullptr;
    return &g_pilots[ship];
}

void BindAiPilots() {
    for (int i = 0; i < AiPilot::kCount; ++i) {
        g_pilots[i].Reset();
        g_pilots[i].SetShip(i);
    }
}
