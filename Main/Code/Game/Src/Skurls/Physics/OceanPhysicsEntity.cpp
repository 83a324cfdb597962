/*
 * Stands for the water as a pinned body whose position is worked out from the water level and the
 * drowning line at each query. It reuses the land's fixed answers for velocity, hits and drowning.
 */
#include "Skurls/Physics/OceanPhysicsEntity.h"

#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_OceanPhysicsEntity = {0x4A90D3B7, 0x1C26, 0x4E8F, {0x85, 0x4D, 0xE7, 0x2B, 0x09, 0xF6, 0xA1, 0x3C}};

HUX_GAME_CLASS_RECORD(OceanPhysicsEntity, XEntityClass, LandPhysicsEntity)

namespace
{
constexpr uint32_t kOceanMask = 2;
}

IXUnknown* OceanPhysicsEntity::Create()
{
    return static_cast<IXSerializable*>(new OceanPhysicsEntity);
}

OceanPhysicsEntity::OceanPhysicsEntity(HuxClass* record)
    : LandPhysicsEntity(record != nullptr ? record : GetStaticClass())
{
}

void OceanPhysicsEntity::Initialise()
{
    ResetDamageState();
    // Calls past the land's own Initialise, which would file the body under the land's group and
    // mask.
    PhysicsEntity::Initialise();
    SetCollision(kGroup_OceanCollidable, kOceanMask);
    AddToCollisionGroup();
    // Copies the computed middle into the stored position, which base code reads directly.
    SetPosition(GetPosition());
    SetPinned(true);
    SetCollidable(true);
}

XVector2f OceanPhysicsEntity::GetPosition()
{
    if (BaseTurnStats::GetInstance() == nullptr)
        return {0.0f, 0.0f};
    const float surface = BaseTurnStats::GetWaterLevel(true);
    const float line = LandscapeMan::GetDrowningLine(true);
    return {0.0f, surface + (line - surface) * 0.5f};
}
