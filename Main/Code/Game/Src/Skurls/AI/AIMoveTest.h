// AIMoveTest: what one simulated move or knock-back in a simulation world needs and records:
// the world, where the creature starts, the vehicle it uses, the simulated time, and for a
// knock-back the creature hit with the impulse given to it. Plain data, one per trial.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

class BaseVehicle;

struct AIMoveTest
{
    int32_t world = -1;
    // Where and how the creature starts the move (world coordinates).
    XVector2f startPosition{0.0f, 0.0f};
    XVector2f startVelocity{0.0f, 0.0f};
    int32_t startFacing = 2;
    // The vehicle index the move starts in (-1 on foot), and the world's copy once placed.
    int32_t vehicleIndex = -1;
    BaseVehicle* vehicle = nullptr;
    // A move out of a vehicle starts on foot at the seat of this one (-1 for every other move).
    int32_t exitVehicleIndex = -1;
    uint32_t equip = 50;
    float simulatedTime = 0.0f;
    // A flight's wanted direction and the velocity the creature had as it began.
    XVector2f wantedDirection{0.0f, 0.0f};
    XVector2f flightVelocity{0.0f, 0.0f};
    uint8_t started = 0;
    // The knock-back: the creature hit, the impulse it takes, and where it was last seen.
    int32_t knockSkurl = -1;
    XVector2f knockImpulse{0.0f, 0.0f};
    XVector2f knockPosition{0.0f, 0.0f};
    // A melee test: the value the picks are measured from, and up to four picks from the shot
    // tester's candidate values (their index there and the side they were asked on).
    static constexpr uint32_t kMeleePicks = 4;
    float meleeValue = 0.0f;
    int32_t meleeIndex[kMeleePicks] = {-1, -1, -1, -1};
    int32_t meleeSide[kMeleePicks] = {};
    uint32_t meleeCount = 0;
};
