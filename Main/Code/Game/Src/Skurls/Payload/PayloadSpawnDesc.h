// PayloadSpawnDesc: everything the payload manager needs to make one payload: its kind, where
// and how fast (landscape coordinates), who owns it, its definition, its clocks, and the few
// values the landscape objects set on what they put down (scene id, dud mine, the
// electromagnet's polarity and lifetime). Filled by the caller, read once by the manager.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

namespace HuxScript
{
class Datum;
}

struct PayloadSpawnDesc
{
    // Defaults: no owner (-1 ids), no launch or fuse time (-1), setting 2, still, no flags.
    PayloadSpawnDesc(uint32_t payloadKind, const XVector2f& at, int32_t simulation)
        : kind(payloadKind), position(at), simulationIndex(simulation)
    {
    }

    uint32_t kind = 0;
    XVector2f position = {0.0f, 0.0f};
    XVector2f velocity = {0.0f, 0.0f};
    int32_t ownerEntityId = -1;
    int32_t equipSerial = -1;
    int32_t ownerSkurlId = -1;
    int32_t ownerTeam = -1;
    const HuxScript::Datum* definition = nullptr;
    uint32_t flags = 0;
    float launchTime = -1.0f;
    uint32_t setting = 2;
    XVector2f launchVelocity = {0.0f, 0.0f};
    float orientation[4] = {0.0f, 0.0f, 1.5707964f, 0.0f};
    float fuseTime = -1.0f;
    uint8_t droppedFromPlane = 0;
    // The event system's id of a placed object (type in the high half); 0 none.
    uint32_t sceneId = 0;
    uint8_t isDud = 0;
    uint8_t attract = 0;
    uint8_t everlasting = 0;
    // The computer player's simulation to make it in; -1 the real world.
    int32_t simulationIndex = -1;
};
