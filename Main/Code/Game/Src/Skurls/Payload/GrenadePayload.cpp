/*
 * Sets a missile up as a thrown, rolling body and adds a trail when it is deployed. The
 * constructor chooses the modes once for the pooled object; MissilePayload then runs its flight,
 * bounces and fuse from them.
 */
#include "Skurls/Payload/GrenadePayload.h"

#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_GrenadePayload = {0x7A0C3D92, 0x5E18, 0x4B6F, {0x9D, 0x41, 0xC7, 0x2B, 0x80, 0x5F, 0xE3, 0x16}};

HUX_GAME_CLASS_RECORD(GrenadePayload, XEntityClass, MissilePayload)

namespace
{
constexpr uint32_t kEquip_Grenade = 1;
} // namespace

IXUnknown* GrenadePayload::Create()
{
    return static_cast<IXSerializable*>(new GrenadePayload);
}

GrenadePayload::GrenadePayload(HuxClass* record) : MissilePayload(record != nullptr ? record : GetStaticClass())
{
    SetCollision(kGroup_Missile, 3);
    SetOrientationMode(kOrient_Rolling);
    SetImpactMode(kImpact_Bouncing);
    SetChainOnExplosion(0);
    // Contact never sets it off: the fuse does.
    SetCollideMask(0);
    SetExtraCollideGroups(kThrownExtraGroups);
}

GrenadePayload::~GrenadePayload() = default;

uint32_t GrenadePayload::GetSourceEquip()
{
    return kEquip_Grenade;
}

void GrenadePayload::Deploy(const PayloadSpawnDesc& description)
{
    MissilePayload::Deploy(description);
    // Must follow the missile's deployment, which places the grenade and clears the state of the
    // slot's last throw.
    EnsureTrailEffect();
}
