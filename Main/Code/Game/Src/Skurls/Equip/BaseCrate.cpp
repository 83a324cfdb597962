#include "Skurls/Equip/BaseCrate.h"

#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BaseCrate = {0x9D0ACF5E, 0x7395, 0x46F9, {0x8F, 0x58, 0x1E, 0xBB, 0xA9, 0x01, 0x2A, 0x51}};

HUX_GAME_CLASS_RECORD(BaseCrate, XEntityClass, PhysicsEntity)
HUX_SNAPSHOT_BLOCK_DEFINE(BaseCrate, PhysicsEntity, &m_block)

BaseCrate::BaseCrate(HuxClass* record) : PhysicsEntity(record != nullptr ? record : GetStaticClass())
{
    CrateBlock& b = m_block;
    b.collectedContent = -1;
    b.vital = b.indestructible = b.silent = 0;
    b.quantityOverride = -1;
    b.state = kCrateState_OutOfPlay;
    b.impactThreshold = 0.1f;
    b.impactFullSpeed = 10.0f;
    b.stateTime = 0.0f;
    b.parachuteTarget[0] = b.parachuteTarget[1] = 0.0f;
    b.dropNow = b.impactEffectShown = 0;
    b.currentAnimation = b.spawnAnimation = -1;
    b.pendingAnimation = kNoPendingAnimation;
    b.activityInterest = 2;
    b.lastUpdateTime = 0.0f;
    b.alliance = -1;
    b.vitalEffect = -1;
    b.vitalEffectStarted = 0;
}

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
    CrateBlock& b = m_block;
    b.vital = b.indestructible = 0;
    b.silent = 1;
    b.collectedContent = -1;
    b.quantityOverride = -1;
    b.impactEffectShown = b.dropNow = 0;
    b.alliance = alliance;
    b.currentAnimation = -1;
    b.pendingAnimation = kNoPendingAnimation;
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

float BaseCrate::Update(float gameTime)
{
    const float step = PhysicsEntity::Update(gameTime);
    // The body drowns there, dead and out of its group: unless it leaves play too, the pool
    // counts it in play for the rest of the round and never hands its slot out again.
    if (IsActive() && IsUnderWater(GetPosition().y))
        SetState(kCrateState_OutOfPlay);
    return step;
}

void BaseCrate::SetState(int32_t state)
{
    m_block.state = state;
    const TaskMan* tasks = TaskMan::GetInstance();
    m_block.stateTime = tasks != nullptr ? tasks->GetGameTime() : 0.0f;
    if (state == kCrateState_OutOfPlay)
        Leave();
    // An idle crate is no longer silent.
    if (state == kCrateState_Idle)
        m_block.silent = 0;
}

void BaseCrate::Leave()
{
    SetCollideWithGroups(0);
    SetCollidable(false);
    SetInCollisionGroup(false);
}
