#pragma once

#include <cstdint>

// The pilot of one ship that no person flies: pilot i always drives ship i. It works the
// ship's controls as a player would; the match sets its skill and wing.
class AiPilot {
public:
    static constexpr int kCount = 40;
    static constexpr int kMaxSkill = 12;

    void SetShip(int ship) { ship_ = ship; }
    int Ship() const { return ship_; }
    // Not active, skill 1; the ship binding is kept.
    void Reset();

    bool active = false;
    int32_t skill = 1;  // 0..12, higher is better
    int32_t wing = 0;

private:
    int ship_ = -1;
};

// Pilot i, or null outside 0..39.
AiPilot* GetAiPilot(int ship);
// Every pilot reset and bound to the ship of its index (at every match).
void BindAiPilots();
