/*
 * Places the landscape body at the origin, with its own group and mask, and answers the motion
 * queries with fixed results: zero velocity, never under water, no reaction to a hit. Its
 * landscape position comes from the virtual GetPosition, so a subclass that overrides that one is
 * followed here too.
 */
#include "Skurls/Physics/LandPhysicsEntity.h"

#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_LandPhysicsEntity = {0x8E3C1F62, 0xA54B, 0x47D0, {0xB2, 0x9A, 0x0D, 0x61, 0xC8, 0x3E, 0x7F, 0x15}};

HUX_GAME_CLASS_RECORD(LandPhysicsEntity, XEntityClass, PhysicsEntity)

namespace
{
constexpr uint32_t kLandMask = 1;
}

IXUnknown* LandPhysicsEntity::Create()
{
    return static_cast<IXSerializable*>(new LandPhysicsEntity);
}

LandPhysicsEntity::LandPhysicsEntity(HuxClass* record) : PhysicsEntity(record != nullptr ? record : GetStaticClass())
{
}

void LandPhysicsEntity::Initialise()
{
    ResetDamageState();
    PhysicsEntity::Initialise();
    // Has to follow the base set-up, which unpins the body, zeroes its position and takes it out
    // of any group.
    SetCollision(kGroup_Land, kLandMask);
    AddToCollisionGroup();
    TryMoveToXY(0.0f, 0.0f);
    SetPinned(true);
    SetCollidable(true);
}

XVector2f LandPhysicsEntity::GetLandscapePosition()
{
    return GetPosition();
}

void LandPhysicsEntity::GetLandscapePositionXY(float* x, float* y)
{
    GetPositionXY(x, y);
}

void LandPhysicsEntity::GetVelocityXY(float* x, float* y)
{
    WriteXY({0.0f, 0.0f}, x, y);
}

bool LandPhysicsEntity::IsUnderWater(float)
{
    return false;
}

bool LandPhysicsEntity::OnHitBy(PhysicsEntity*, int32_t, bool)
{
    return false;
}
