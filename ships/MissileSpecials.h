#pragma once

// The two missile specials, fired by the special ability on the host or in a local game;
// each missile launched is announced with a launch record on the host. Nothing is launched
// for a ship outside 0..39 or not alive; a target outside 0..39 lets each missile pick its
// own. The number of missiles launched.
//
// Three small missiles from the first two gun ports and from below the nose; the ship's
// class needs at least 4 gun ports. Only the third goes for the target, the first two pick
// theirs.
int FireTripleMissiles(int ship, int target);
// One MIRV missile from 4 units ahead of the ship.
int FireMirvMissile(int ship, int target);
