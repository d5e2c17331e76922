#pragma once

class RingWeapon;
class HyperspaceWeapon;
class VampireWeapon;
class ShieldWeapon;
class RepulsorWeapon;
class LaserBeamWeapon;

// The pools of special-weapon effects: 20 rings, 20 hyperspace jumps, 20 vampire drains, 20
// shields, 20 repulsors and 4 laser beams, built before the game starts and kept to the end.
// A request takes the first free entry in array order; a full pool answers null.
constexpr int kSpecialEffectPoolSize = 20;
constexpr int kLaserBeamPoolSize = 4;

RingWeapon* FreeRingWeapon();
HyperspaceWeapon* FreeHyperspaceWeapon();
VampireWeapon* FreeVampireWeapon();
ShieldWeapon* FreeShieldWeapon();
RepulsorWeapon* FreeRepulsorWeapon();
LaserBeamWeapon* FreeLaserBeamWeapon();

// Entry i of a pool (0..19, beams 0..3), or null outside it.
RingWeapon* RingWeaponEntry(int i);
HyperspaceWeapon* HyperspaceWeaponEntry(int i);
VampireWeapon* VampireWeaponEntry(int i);
ShieldWeapon* ShieldWeaponEntry(int i);
RepulsorWeapon* RepulsorWeaponEntry(int i);
LaserBeamWeapon* LaserBeamWeaponEntry(int i);

// Every entry of every pool ends (the start of a game): rings die, jumps, drains, shields
// (their owners' immunity with them) and repulsors are reset, laser beams stop.
void ResetSpecialEffects();
// Every entry ended and its textures, buffers and model instance given back (the Game's
// shutdown: the pools outlive the device); the next use sets its entry up again.
void ReleaseSpecialEffects();
