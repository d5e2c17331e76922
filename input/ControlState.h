#pragma once

#include <cstdint>

// A control that fires once per press: pressed is true only in the frame in which its key
// or button went down; latch remembers that it is still held.
struct ControlEdge {
    bool pressed;
    bool latch;
};

// The frame's digest of the keyboard and the joystick buttons (Input::ReadControls).
// Pitch and yaw are not here: the ship's steering reads them from the mouse or the stick.
struct ControlState {
    int roll;  // +1 roll left held, else -1 roll right held, else 0
    // Lasers: set by the game from mouse button 0 or the stick's fire button.
    bool fire;
    bool fireLatch;
    ControlEdge fireMissile;
    std::int8_t thrust;  // +1 forward thrust held, else -1 reverse thrust held, else 0
    ControlEdge escape;
    ControlEdge targetLock;
    ControlEdge viewModes;
    ControlEdge fireSpecial;
    ControlEdge toggleScores;
    ControlEdge offensiveModes;
    ControlEdge defensiveModes;
    ControlEdge flightModes;
    ControlEdge taunts[8];  // F1..F8
    bool tab;               // TAB held
    ControlEdge enter;
    ControlEdge debug;
    // The pause toggle: flips on each press of the pause key or button.
    bool paused;
    bool pauseLatch;
};
