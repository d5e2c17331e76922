#include "ships/SpecialAbility.h"

#include "core/NoCase.h"

namespace {

struct NamedSpecial {
    const char* shipName;
    SpecialClassEntry entry;
};

// The classes with a special of their own; every other class jumps through hyperspace.
constexpr NamedSpecial kNamedSpecials[] = {
    {"tigershark", {SpecialRing, 0.5f, 2.0f}},
    {"fireboltdrone", {SpecialNone, 0.0001f, 10000.0f}},
    {"renown", {SpecialVampire, 1.0f / 22.0f, 15.0f}},
    {"tempest", {SpecialShield, 1.0f / 15.0f, 12.0f}},
    {"intrepid", {SpecialMine, 1.0f / 18.0f, 12.0f}},
    {"cyclone", {SpecialRepulsor, 1.0f / 15.0f, 10.0f}},
    {"firebolt", {SpecialTripleMissiles, 1.0f / 22.0f, 15.0f}},
    {"osprey", {SpecialMineHyperspace, 0.05f, 15.0f}},
    {"claw", {SpecialMirv, 1.0f / 18.0f, 12.0f}},
    {"solaris", {SpecialLaserBeam, 1.0f / 9.0f, 5.0f}},
    {"saucer", {SpecialDiamond, 1.0f / 15.0f, 30.0f}},
};

constexpr SpecialClassEntry kOtherClasses = {SpecialHyperspace, 1.0f / 22.0f, 15.0f};

}  // namespace

SpecialClassEntry SpecialForShipName(const char* shipName) {
    if (!shipName) return kOtherClasses;
    for (const NamedSpecial& named : kNamedSpecials)
        if (EqualsNoCase(shipName, named.shipName)) return named.entry;
    return kOtherClasses;
}

void SpecialAbility::Init(SpecialType newType, int newOwner) {
    owner = newOwner;
    type = newType;
    charge = 0.0f;
    cooldownLeft = 0.0f;
    rechargeRate = 0.1f;
    effect = nullptr;
}

void SpecialAbility::Update(float dt) {
    if (cooldownLeft > 0.0f) cooldownLeft -= dt;
    charge += dt * rechargeRate;
    if (charge > kMaxCharge) charge = kMaxCharge;
}

void SpecialAbility::SetCharge(float n) {
    if (n < 0.0f)
        charge = 0.0f;
    else if (n > kMaxCharge)
        charge = kMaxCharge;
    else
        charge = n;
}

bool SpecialAbility::CanFire() const {
    return type >= 0 && cooldownLeft <= 0.0f && charge >= 1.0f && effect == nullptr;
}
