// PayloadSpawnDesc: everything the payload manager needs to make one payload: its kind, where and
// how it is launched (landscape coordinates, y down), who owns it, the launching gadget's
// definition, its clocks, and the few values placed objects read (script id, dud mine, the
// electromagnet's mode). Filled by the caller, read once by the manager and the payload.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

namespace HuxScript
{
class Datum;
}

struct PayloadSpawnDesc
{
    // Every field at its default: no owner or launcher (-1), no launch time or fuse (-1), facing 2
    // (none), a magnet that pulls.
    PayloadSpawnDesc(uint32_t kind, const XVector2f& position, int32_t simulationIndex)
        : PayloadKind(kind), Position(position), SimulationIndex(simulationIndex)
    {
    }
    // The same with position and direction given as one block (x, y, dx, dy), as the fragment
    // spread hands them over.
    PayloadSpawnDesc(uint32_t kind, const float (&block)[4], int32_t simulationIndex)
        : PayloadKind(kind), Position{block[0], block[1]}, Direction{block[2], block[3]},
          SimulationIndex(simulationIndex)
    {
    }

    uint32_t PayloadKind = 0;
    XVector2f Position = {0.0f, 0.0f};
    XVector2f Direction = {0.0f, 0.0f};
    int32_t LauncherPhysicsIndex = -1;
    // Non-zero skips the deployment limit (a later payload of one firing).
    uint32_t ShotIndex = 0;
    int32_t DeploymentId = -1;
    int32_t OwnerSkurlId = -1;
    int32_t OwnerTeam = -1;
    int32_t OwnerVehicle = -1;
    // The event system's id of a placed object (16 bits used); -1 none.
    int32_t ScriptObjectId = -1;
    uint8_t Untracked = 0;
    // Launched by the current equipment's secondary gadget: the input slot of payloads the player
    // sets off.
    uint8_t SecondaryGadget = 0;
    // The computer player's simulation world to make it in; -1 the real world.
    int32_t SimulationIndex = -1;
    const HuxScript::Datum* EquipDatum = nullptr;
    float LaunchTime = -1.0f;
    // Of the launcher: 0 left, 1 right, 2 none.
    uint32_t Facing = 2;
    // Subtracted from the position for a second placement try.
    XVector2f PlacementOffset = {0.0f, 0.0f};
    // World coordinates, z 0.
    XVector3f LaunchVelocity = {0.0f, 0.0f, 0.0f};
    XVector3f AimDirection = {0.0f, 0.0f, 0.0f};
    float FuseTime = -1.0f;
    XVector2f TargetPosition = {0.0f, 0.0f};
    uint8_t MineDud = 0;
    uint8_t MagnetAttract = 1;
    uint8_t MagnetPermanent = 0;
    uint8_t MinePreArmed = 0;
    uint8_t PlaceOnGround = 0;
    uint8_t ParachuteIn = 0;
};
