// AIShotSimData: what one shot test did inside its simulation world. Each shot-test job owns
// one; the explosions of that world write into it as they go off (which bodies they hit, with
// what damage and push, how much land they carved, how near they came to the shooter and its
// friends), and the tester's state machine keeps its test state and launch record here. The
// job's thread writes it while the job steps; the main thread reads it once the job is done.
#pragma once

#include <cstdint>

#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Explosion/ExplosionHitHistory.h"
#include "XMath/XVector.h"

class DestructibleEntity;
class Skurl;

class AIShotSimData
{
public:
    static constexpr uint32_t kEntitySlots = 64;
    static constexpr float kNoDistance = 3.4028235e38f;

    uint32_t world;
    uint8_t payloadsRunning;
    uint32_t testState; // 0 launch, 1 settle, 2 follow-up check, 3 follow-up, 4 finish
    uint8_t pathTracked;
    uint8_t spawned; // the launch step has fired its bullets
    XVector2f primaryPosition; // world coordinates

    ExplosionDesc firstExplosion;
    float firstCarve;
    uint8_t firstRecorded;
    uint8_t firstCarvedLand;

    DestructibleEntity* entities[kEntitySlots]; // not owned: the world's bodies
    XVector2f push[kEntitySlots]; // world units
    float damage[kEntitySlots];
    ExplosionHitHistory history[kEntitySlots];

    uint8_t shooterHit;
    float closestToShooter; // squared
    float closestToFriend; // squared
    float landVolume;
    float bunkerLand;

    // ---- the launch record ----
    uint32_t equip;
    XVector2f launchPosition;
    XVector2f targetPosition;
    float aimAngle;
    float power;
    uint32_t facing;
    float fuseTime;
    uint8_t followUp;
    int32_t followUpSlot;
    int32_t followUpCopy;
    XVector2f followUpStart;
    XVector2f followUpLast;
    float followUpTime;
    float elapsed;
    float animalFuse;
    uint32_t randomValue;
    XVector2f recordedPoint;
    float flightLength;
    uint32_t airRaidPass;
    uint32_t overheadPasses;
    uint8_t magnetAffected;
    uint32_t extraBullets;

    // Nothing recorded: slots empty, distances none, equipment Nothing, facing right, a 3 s
    // fuse, no follow-up; the world index is kept.
    void Reset();
    // The explosion's hit on the body, accumulated in the body's slot; a 65th body is lost.
    void RecordHit(DestructibleEntity* entity, const ExplosionDesc& explosion);
    // The land the explosion would carve (a depth), added to the volume as a disc; the first
    // explosion's carve kept apart. Nothing on indestructible land.
    float RecordLandCarve(const ExplosionDesc& explosion);
    // The body in the follow-up slot while it is still a creature, else null.
    DestructibleEntity* GetFollowUpEntity() const;
    // That creature's copy in the world, looked up once.
    Skurl* GetFollowUpCopy();
    // The index of the slot holding the body (or one of its parts), -1 when none.
    int32_t FindSlot(DestructibleEntity* entity) const;
};
