// SkurlTuning: the creature's constants from the game variables, read in one pass in the
// order the creature's table gives them. A key with a coded default keeps it when missing; a
// key without one must be present, and a missing one leaves 0 (the reader reports it), never
// an uninitialised value. Interest keys hold camera-interest names under "Interest"; a missing
// one gives None.
#pragma once

#include <cstdint>

struct SkurlTuning
{
    static constexpr uint32_t kStates = 28;
    // The highest step a walk climbs or descends per pixel; the creature itself is shorter.
    static constexpr int32_t kMaxWalkStep = 64;

    int32_t walkStep = 0;
    float walkSpeed = 0.0f;
    bool newCollisionVelocityTransfer = false;
    float pushFrictionMinPrawnSecs = 10.0f;
    float pushFrictionDecay = 1.0f;
    float pushFrictionResetDistSquared = 0.0f;
    float preJumpSecs = 0.0f;
    float jumpForward[2] = {0.0f, 0.0f};
    float jumpBackflip[2] = {0.0f, 0.0f};
    float jumpForwardAftertouch = 0.0f;
    float jumpBackflipAftertouch = 0.0f;
    float prawnVelY = 0.0f;
    float airDrag = 0.0f;
    float twangMinSpeedSquared = 0.0f;
    float twangMaxAngleCos = 0.0f;
    uint32_t fallDamageLevel = 50;
    float fallDamageMinVelocity = 8.67f;
    float fallDamageMaxVelocity = 20.0f;
    float fallDamageScaleMin = 0.002f;
    float fallDamageScaleMax = 0.07f;
    int32_t fallDamageConstant = 1;
    bool fallDamageAfterExplosions = true;
    float ropeAimAngleMin = 0.0f;
    float ropeAimAngleMax = 0.0f;
    float skim = 2.0f;
    float bounceX = 0.6f;
    float bounceY = 0.0f;
    float landDrag = 0.96f;
    float knockedLandDrag = 0.96f;
    float yOffset = 0.0f;
    float shoveCollisionDelay = 0.5f;
    float shoveTransferStrength = 0.9f;
    float beHitSpeechFrequency = 1.0f;
    float drowningTimeout = 0.0f;
    bool hasDeathExplosion = false;
    float deadZones[4] = {0.0f, 0.0f, 0.0f, 0.0f}; // Left, Right, AimUp, AimDown
    int32_t retreatStartInterest = 2;
    int32_t vehicleRetreatStartInterest = 2;
    int32_t currentMovingInterest = 2;
    int32_t enterTurnInterest = 2;
    int32_t pendingDamageInterest = 2;
    int32_t damageOverInterest = 2;
    int32_t stateInterest[kStates] = {};
    int32_t escapeDeathDamage = 0;

    // Every value back to its default, then the keys in table order.
    void Read();
};
