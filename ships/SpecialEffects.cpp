/*
 * Owns the effect objects that special abilities borrow, in one fixed array per kind. An ability
 * asks for the first free entry, starts it and keeps a plain pointer to it; the entry becomes free
 * again through its own state, not through a call to this code. Resetting ends all entries and
 * clears the ships' pointers together, and releasing does that before it gives up the device
 * objects.
 */
#include "ships/SpecialEffects.h"

#include "game/Game.h"
#include "ships/HyperspaceWeapon.h"
#include "ships/LaserBeamWeapon.h"
#include "ships/RepulsorWeapon.h"
#include "ships/RingWeapon.h"
#include "ships/ShieldWeapon.h"
#include "ships/VampireWeapon.h"

namespace {

// The arrays live as long as the program, so a borrowed pointer must never be deleted.
RingWeapon g_rings[kSpecialEffectPoolSize];
HyperspaceWeapon g_jumps[kSpecialEffectPoolSize];
VampireWeapon g_vampires[kSpecialEffectPoolSize];
ShieldWeapon g_shields[kSpecialEffectPoolSize];
RepulsorWeapon g_repulsors[kSpecialEffectPoolSize];
LaserBeamWeapon g_beams[kLaserBeamPoolSize];

// Finding an entry does not reserve it: until the caller starts it, the next search returns the
// same one.
template <typename T, int N>
T* FirstFree(T (&pool)[N]) {
    for (T& entry : pool)
        if (entry.IsFree()) return &entry;
    return nullptr;
}

// Returns the entry whether it is busy or idle; an index below 0 or from N upwards gives null.
template <typename T, int N>
T* Entry(T (&pool)[N], int i) {
    return i >= 0 && i < N ? &pool[i] : nullptr;
}

}  // namespace

RingWeapon* FreeRingWeapon() {
    return FirstFree(g_rings);
}
HyperspaceWeapon* FreeHyperspaceWeapon() {
    return FirstFree(g_jumps);
}
VampireWeapon* FreeVampireWeapon() {
    return FirstFree(g_vampires);
}
ShieldWeapon* FreeShieldWeapon() {
    return FirstFree(g_shields);
}
RepulsorWeapon* FreeRepulsorWeapon() {
    return FirstFree(g_repulsors);
}
// Beams are searched by IsActive instead of IsFree, hence the separate loop.
LaserBeamWeapon* FreeLaserBeamWeapon() {
    for (LaserBeamWeapon& beam : g_beams)
        if (!beam.IsActive()) return &beam;
    return nullptr;
}

RingWeapon* RingWeaponEntry(int i) {
    return Entry(g_rings, i);
}
HyperspaceWeapon* HyperspaceWeaponEntry(int i) {
    return Entry(g_jumps, i);
}
VampireWeapon* VampireWeaponEntry(int i) {
    return Entry(g_vampires, i);
}
ShieldWeapon* ShieldWeaponEntry(int i) {
    return Entry(g_shields, i);
}
RepulsorWeapon* RepulsorWeaponEntry(int i) {
    return Entry(g_repulsors, i);
}
LaserBeamWeapon* LaserBeamWeaponEntry(int i) {
    return Entry(g_beams, i);
}

// The loop covers the pools that share one size; the beams have their own count and need their own
// loop. Entries end before the ships' pointers are cleared, so no effect is left running undriven.
void ResetSpecialEffects() {
    for (int i = 0; i < kSpecialEffectPoolSize; ++i) {
        g_rings[i].life = -1.0f;
        g_jumps[i].Reset();
        g_vampires[i].Reset();
        g_shields[i].Reset();
        g_repulsors[i].Reset();
    }
    // The beams too: a beam left flying would hold its entry into the next game.
    for (LaserBeamWeapon& beam : g_beams) beam.Stop();
    // No ability drives an entry any longer.
    if (Game* game = GetGame())
        for (Ship& ship : game->ships) ship.special.effect = nullptr;
}

void ReleaseSpecialEffects() {
    // Comes first so that no ship still points at an effect whose device objects are about to go.
    ResetSpecialEffects();
    for (int i = 0; i < kSpecialEffectPoolSize; ++i) {
        g_rings[i].ReleaseBuffer();
        g_jumps[i].departure.Release();
        g_jumps[i].arrival.Release();
        // Each of these flags is cleared along with what it describes, or it would go on reporting
        // released objects as ready.
        g_jumps[i].texturesReady = false;
        g_vampires[i].bolt.ReleaseDeviceObjects();
        g_vampires[i].boltReady = false;
        g_shields[i].instance.Release();
        g_shields[i].modelBound = false;
        g_repulsors[i].instance.Release();
        g_repulsors[i].modelBound = false;
    }
    for (LaserBeamWeapon& beam : g_beams) {
        beam.shot.ReleaseDeviceObjects();
        beam.trail.Release();
        beam.trailTextured = false;
    }
}
