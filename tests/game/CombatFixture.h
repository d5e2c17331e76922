#pragma once

#include <cstdint>

#include "platform/clock/TestClock.h"
#include "tests/game/GameTestSupport.h"

// A Game on the recording device (its Timer reads the fixture's test clock, which moves with
// the simulated frames), with the AI pilot records as the program starts them.
class CombatFixture : public GameFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame of dt: the clock moves by dt, then the game's frame.
    void Step(float dt = kDt);
    void StepFor(float seconds, float dt = kDt);

    // Every ship out of play and every bolt gone: a quiet battlefield for staged scenes.
    void ClearField();
    // Ship i alive at a place, facing forward, with the class and its model, AI-controlled
    // or not, out of every team.
    Ship& Place(int i, const platform::Vec3& at, const platform::Vec3& forward, bool ai);

    // A collidable cube of half-size half at a place, from a MilkShape file written into the
    // game folder (its collision tree is built on load); the instance index.
    int AddBox(const platform::Vec3& at, float half, int ownerType, int ownerIndex);
    // The bounding radius of ship i's model instance.
    float ShipRadius(int i);
};
