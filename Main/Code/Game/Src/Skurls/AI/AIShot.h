// AIShot: one shot the computer player chose or tested: where it is fired from, with what, at
// what, and how the scoring rated it. Plain data copied by value (the shot tester's best-shot
// table holds sixteen); the turn processor reads the chosen one through the accessors below.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

class BaseVehicle;
class DestructibleEntity;

// The scoring's per-term totals, in the order they add up to the score.
struct AIShotTerms
{
    float enemyDamage, vehicleDamage, nearMisses, kills, vehiclesDestroyed, oilDrums, crates, sentryGuns,
        vehicleHits, human, strongestTeam, friendlySkurls, friendlyVehicles, revenge, bully, closeSkurl,
        shotFromBuilding, usedJetPack, usedParachute, closeStaticGun, closeVehicle, nextSkurl, lastSkurl,
        hitsSubtotal;
    float lowAmmo, longshot, overheadPass, closeToCurrent, closeToFriend, magnet, bendy, illegalArc, range,
        landVolume, situationSubtotal;
    float drowned, dropEnemy, enemySuddenDeathRisk, minefield, followUpSubtotal;
    float sentryPlacement, electromagnet, bunkerCarve, danger, helicopter, suddenDeathRisk, nodeMovement[2],
        movementSubtotal;
};
static_assert(sizeof(AIShotTerms) == 49 * sizeof(float), "the scoring keeps 49 terms");

struct AIShot
{
    uint32_t id;
    uint32_t equip;
    uint8_t hasPowerRange;
    uint8_t aimAtTarget;
    float wedgeMin;
    float wedgeMax;
    int32_t launchNode;
    int32_t landingNode;
    int32_t pathNode;
    int32_t facing; // 0 left, 1 right, 2 not decided
    uint8_t facingFixed;
    float aimAngle; // degrees, before mirroring
    float nodeAngle; // radians
    float power;
    uint8_t errorsApplied;
    XVector2f launchPosition;
    XVector2f launchOffset;
    XVector2f targetPosition;
    float targetRaise;
    DestructibleEntity* targetEntity; // not owned; the match keeps its bodies for the round
    float fuseTime;
    uint8_t followUp;
    uint32_t randomValue;
    uint32_t airRaidPass;
    uint32_t pullsFriendsOnly;
    float movementValue;
    float pathLength;
    XVector2f launchVelocity;
    XVector2f restPosition;
    XVector2f recordedPoint;
    int32_t arcFlag;
    uint8_t blowTorch;
    float animalFuse;
    float flightLength;
    uint8_t scored;
    float totalScore;
    uint32_t cpuLevel;
    AIShotTerms terms;
    uint32_t friendlyHits;
    uint32_t nodeFlags;

    // Every byte 0; then no nodes, nothing in hand and no movement value.
    void Reset();
    // The next number of the process-wide shot counter.
    void AssignId();
    // A launch node and an equipment the table knows ("Nothing" never is).
    bool IsValid() const;
    XVector2f GetStart() const { return launchPosition; }
    XVector2f GetTarget() const { return targetPosition; }
    // Where the payload leaves: launch position and offset, plus the mesh offset of the launch
    // node's vehicle mirrored by the shot's facing.
    XVector2f GetOrigin(int32_t nodeVehicle) const;
    // The node angle in degrees as the aim reads it (its sign flipped).
    float GetAngleDegrees() const;
    bool IsHelicopterShot() const;
    // Without a target, or one outside buildings or in one the shooting alliance holds; a
    // target in another's building only when its creature's building flag is clear.
    bool IsTargetAttackable() const;
    // Both mech slams at one target and facing, a scoring higher than b.
    static bool IsBetterMechSlam(const AIShot& a, const AIShot& b);
    // The vehicle of the index in the real match, or null (-1 none).
    static BaseVehicle* FindNodeVehicle(int32_t nodeVehicle);
};
