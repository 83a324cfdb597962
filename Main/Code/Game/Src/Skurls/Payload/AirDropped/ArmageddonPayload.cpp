/*
 * Configures a missile that points along its flight and swaps mesh animations as it falls. Deploy
 * starts "Go", OnStartSinking replaces it with "Sink", and Kill stops whichever is running before
 * the missile's own Kill. It has no flight sound, only the trail effect.
 */
#include "Skurls/Payload/AirDropped/ArmageddonPayload.h"

#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_ArmageddonPayload = {0x2C91D4E7, 0x8A05, 0x4B36, {0xB7, 0x4E, 0x19, 0xA8, 0x3D, 0x56, 0xE2, 0x0F}};

HUX_GAME_CLASS_RECORD(ArmageddonPayload, XEntityClass, MissilePayload)

namespace
{
// "Devezoruva"
constexpr uint32_t kEquip_Devezoruva = 24;
constexpr uint32_t kMask_Meteor = 22;
} // namespace

IXUnknown* ArmageddonPayload::Create()
{
    return static_cast<IXSerializable*>(new ArmageddonPayload);
}

ArmageddonPayload::ArmageddonPayload(HuxClass* record) : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    SetCollision(kGroup_Missile, kMask_Meteor);
    SetOrientationMode(kOrient_AlongFlight);
    SetImpactMode(kImpact_Bouncing);
    SetChainOnExplosion(0);
    SetCollideMask(kDetonateGroups);
    SetExtraCollideGroups(0);
}

ArmageddonPayload::~ArmageddonPayload() = default;

uint32_t ArmageddonPayload::GetSourceEquip()
{
    return kEquip_Devezoruva;
}

void ArmageddonPayload::Deploy(const PayloadSpawnDesc& description)
{
    MissilePayload::Deploy(description);
    // Set again at each deployment, after the missile's Deploy. At 0.99 a step, about 55% of the
    // speed is left after 60 steps in water.
    SetWaterDrag(kWaterDrag);
    PlayMeshAnimation("Go", 0, false, false);
    EnsureTrailEffect();
}

void ArmageddonPayload::OnStartSinking()
{
    MissilePayload::OnStartSinking();
    StopMeshAnimation();
    PlayMeshAnimation("Sink", 0, false, false);
}

void ArmageddonPayload::Kill()
{
    StopMeshAnimation();
    MissilePayload::Kill();
}
