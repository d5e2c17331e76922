#include "ships/Laser.h"

#include "core/Timer.h"

float Laser::GetShotCost() const {
    return alternate ? shotCost : static_cast<float>(portCount) * shotCost;
}

bool Laser::IsReady(bool restart) {
    const float now = Timer(TimerCommand::AppTime);
    if (now > lastFire && now - lastFire < interval) return false;
    if (restart) lastFire = now;
    return true;
}
