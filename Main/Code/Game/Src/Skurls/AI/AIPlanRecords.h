// The small records the computer player's planners share: an equipment option a trial found
// usable at a place, a place the movement search reached, the search's start, and the two
// 58-float records of per-node score details and movement character. Each is plain data with
// a Reset giving the state a new one starts from.
#pragma once

#include <cstdint>

#include "Skurls/AI/AIMoveCharacter.h"

// An equipment a trial found usable at its place.
struct AIEquipOption
{
    int32_t target; // -1 none
    uint32_t equip;
    float value;    // -1 none
    int32_t facing; // 0 left, 1 right, 2 none
    int32_t count;
    float aimAngle;
    float power;
    // A slam's: where the creature was and where the slam would come down, and whether that
    // landing reaches the target.
    float from[2];
    float landing[2];
    uint8_t landingInReach;

    void Reset();
};

// The per-node score details of the movement scoring.
struct AIMoveScoreDetails
{
    float values[kAIMoveCharacterValues];

    void Reset();
};


// A place the movement search reached.
struct AIMoveNode
{
    float arrivalRadius;
    float x;
    float y;
    int32_t parent;
    uint32_t parachutesUsed;
    uint32_t jetPacksUsed;
    uint32_t kind;
    float time;
    float flightTime;
    uint8_t parachute;
    uint32_t dangerBits;
    uint32_t hazardBits;
    int32_t nearestSkurl;
    float explosionCloseness;
    float drowningDanger;
    float fallingDanger;
    uint32_t building;
    int32_t enterableVehicle;
    int32_t vehicle;
    float vehicleAngle;
    float totalScore;
    AIMoveScoreDetails details;
    float flightDuration;
    AIEquipOption options[4];
    uint32_t optionCount;
    uint8_t clearOfLand;
    float restartVelocity[2];
    uint32_t facing;

    // Every field 0 but the options (reset) and the facing (none).
    void Reset();
};

// Where and how the movement search starts.
struct AIMoveSearchStart
{
    uint32_t equip;
    int32_t vehicle;
    int32_t enterableVehicle;
    uint32_t parachutesUsed;
    int32_t bestNode;
    float nearestDistance;
    float nearestTime;
    float time;
    float flightDuration;
    float vehicleAngle;
    AIEquipOption options[4];
    int32_t facing;

    void Reset();
};
