#include "Skurls/Equip/BaseCrate.h"

#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BaseCrate = {0x9D0ACF5E, 0x7395, 0x46F9, {0x8F, 0x58, 0x1E, 0xBB, 0xA9, 0x01, 0x2A, 0x51}};

HUX_GAME_CLASS_RECORD(BaseCrate, XEntityClass, PhysicsEntity)

IXUnknown* BaseCrate::Create()
{
    return static_cast<IXSerializable*>(new BaseCrate);
}

void BaseCrate::Setup(uint32_t type)
{
    m_type = type < kCrateTypeCount ? type : kCrate_None;
    ResetPhysicsState();
    SetCollision(kGroup_Crate, kFirstCrateMask + (m_type > 0 ? m_type - 1 : 0));
    ResetDamageState();
    // Dormant until a drop puts it into play.
    Pause();
    Leave();
}

void BaseCrate::Spawn(const XVector2f& worldPosition, int32_t alliance)
{
    ResetPhysicsState();
    ResetDamageState();
    m_collectedContent = -1;
    m_alliance = alliance;
    if (!ApplyPhysicsSettings(worldPosition))
        return;
    Resume();
    SetState(kCrateState_Idle);
}

bool BaseCrate::ApplyPhysicsSettings(const XVector2f& worldPosition)
{
    SetCollideWithGroups(0);
    XVector2f landscape = worldPosition;
    LegacyLandscape::WorldToLandscape(landscape);
    if (!TryMoveTo(landscape))
        return false;
    SetCollideWithGroups(kCollideWith);
    SetCanClimb(false);
    SetPinned(false);
    AddToCollisionGroup();
    SetCollidable(true);
    StorePreviousState();
    return true;
}

void BaseCrate::Collect(Skurl*)
{
    // The contents come with the crate lists; until then a collection only ends the crate's play.
    SetState(kCrateState_OutOfPlay);
}

void BaseCrate::SetState(int32_t state)
{
    m_state = state;
    if (state == kCrateState_OutOfPlay)
        Leave();
}

void BaseCrate::Leave()
{
    SetCollideWithGroups(0);
    SetCollidable(false);
    SetInCollisionGroup(false);
}
