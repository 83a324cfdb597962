// TouchControlInfo: what the touch buttons need to know of the current creature, kept by the
// touch-control widget each frame and read by its button sets: whether a creature exists and is
// on screen, its equipment, gadget and vehicle, its and its vehicle's positions, the reticle and
// where the aim button rests. Positions are centred-frame screen points unless called world.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

struct TouchControlInfo
{
    enum Flag : uint16_t
    {
        kFlag_Creature = 1u << 0,
        kFlag_OnScreen = 1u << 1,
        kFlag_AtVehicle = 1u << 2,
        kFlag_Reticle = 1u << 3,
        kFlag_Dragged = 1u << 4,
        kFlag_TargetCursor = 1u << 5,
    };
    static constexpr float kFar = 3.40282347e+38f;
    static constexpr uint32_t kNoEquip = 50;

    uint16_t flags = 0;
    uint32_t equipment = kNoEquip;
    uint32_t gadgetKind = 0;
    int32_t vehicle = -1;
    XVector3f creatureWorld = {kFar, kFar, kFar};
    XVector3f creatureScreen = {kFar, kFar, kFar};
    XVector3f vehicleWorld = {kFar, kFar, kFar};
    XVector3f vehicleScreen = {kFar, kFar, kFar};
    XVector3f reticleWorld = {kFar, kFar, kFar};
    float aimAngle = 0.0f;
    XVector3f aimButton = {kFar, kFar, kFar};

    // The values of no creature; the drag bit survives, since a finger may still hold the aim.
    void Reset()
    {
        const uint16_t dragged = flags & kFlag_Dragged;
        *this = TouchControlInfo();
        flags = dragged;
    }
    bool Has(uint16_t flag) const { return (flags & flag) != 0; }
    void Set(uint16_t flag, bool on) { flags = on ? uint16_t(flags | flag) : uint16_t(flags & ~flag); }
    // Reticle shown and it is the target cursor.
    bool IsTargetCursorMode() const { return Has(kFlag_Reticle) && Has(kFlag_TargetCursor); }
};
