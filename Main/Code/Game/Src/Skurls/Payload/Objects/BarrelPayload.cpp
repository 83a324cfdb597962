/*
 * Carries a prop from placement through damage to its explosion. Deploy resets health and motion;
 * after that Update runs each step, handles water, settles pending damage and schedules the
 * explosion once health is gone. ApplyExplosion and ApplyDamage can cut that wait short, but only
 * when the ignore-delay flag in m_block is set. Both routes end in Explode, which picks the
 * epicentre and spawns the chained payloads there.
 */
#include "Skurls/Payload/Objects/BarrelPayload.h"

#include <cmath>

#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Payload/PayloadKinds.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_BarrelPayload = {0xB3D6F041, 0x58A2, 0x4C97, {0x8E, 0x14, 0x70, 0xC9, 0x2F, 0x5B, 0xA6, 0x1D}};

HUX_GAME_CLASS_RECORD(BarrelPayload, XEntityClass, BasePayload)
HUX_SNAPSHOT_BLOCK_DEFINE(BarrelPayload, BasePayload, &m_block)

namespace
{
// "OilBarrel"
constexpr uint32_t kEquip_OilBarrel = 64;
constexpr int32_t kPlayMode_Loop = 0;
} // namespace

IXUnknown* BarrelPayload::Create()
{
    // The inner cast fixes the path to IXUnknown through the IXSerializable base.
    return static_cast<IXSerializable*>(new BarrelPayload);
}

BarrelPayload::BarrelPayload(HuxClass* record) : BasePayload(record != nullptr ? record : GetStaticClass())
{
    m_block.ignoreExplosionDelay = 0;
    SetCollision(kGroup_OilDrum, 25);
}

BarrelPayload::~BarrelPayload() = default;

uint32_t BarrelPayload::GetSourceEquip()
{
    return kEquip_OilBarrel;
}

XString BarrelPayload::GetDebugName()
{
    return XString("OilDrum");
}

float BarrelPayload::GetExplosionDelay()
{
    return m_block.explodeDelay;
}

void BarrelPayload::Initialise()
{
    BasePayload::Initialise();
    // Zeroed before the read, so GetExplosionDelay has a defined value even if nothing is written
    // here.
    m_block.explodeDelay = 0.0f;
    GetDefinitionFloat("ExplodeDelay", &m_block.explodeDelay);
    bool ignore = false;
    GetDefinitionBool("IgnoreExplosionDelay", &ignore);
    m_block.ignoreExplosionDelay = ignore ? 1 : 0;
    XString level;
    GetDefinitionText("AboutToExplodeInterest", &level);
    // An empty text is looked up as "None", so the lookup is never handed an empty name.
    m_block.aboutToExplodeInterest = uint32_t(CameraInterestFromName(level.IsEmpty() ? "None" : static_cast<const char*>(level)));
    SetExplosionPushable(false);
}

void BarrelPayload::Deploy(const PayloadSpawnDesc& description)
{
    BasePayload::Deploy(description);
    SetActivityState(false);
    SetMaxHealth(1);
    SetHealth(1);
    AddToCollisionGroup();
    XVector2f spawn = description.Position;
    PlaceAtWorldPosition(LegacyLandscape::LandscapeToWorld(spawn), kCollideGroups);
    SetVelocity(description.Direction);
    SetCollideWithGroups(kCollideGroups);
    SetWaterDrag(PlacedWaterDrag(GetPosition()));
    SetBounce(0.6f);
    SetVerticalBounce(0.6f);
    SetFriction(0.0f);
    SetMass(1.0f);
    SetCanClimb(false);
    SetCollidable(true);
    StorePreviousState();
    SetMeshSpin(0.0f);
    PlayMeshAnimation("Go", kPlayMode_Loop, true, false);
}

bool BarrelPayload::IsBelowWater()
{
    // Landscape y grows downwards, so a larger y than the water level means below it.
    return GetLandscapePosition().y > BaseTurnStats::GetWaterLevel(true);
}

float BarrelPayload::Update(float gameTime)
{
    // A dying barrel still runs the base so that it returns to its pool.
    if ((GetLifeState() & kLife_Alive) == 0)
        return kLogicStep;
    const float step = BasePayload::Update(gameTime);
    // Two tests of the life state: the first looks at one bit, this one wants exact equality. A
    // state that has the bit along with others gets the base update and nothing more.
    if (GetLifeState() != kLife_Alive)
        return step;
    if (IsBelowWater())
    {
        SetCollideWithGroups(kOceanOnly);
        // The sinking state makes this a one-time step: the barrel drops its old velocity and
        // starts down at 1 unit, and OnEnterWater is called once.
        if (!IsSinking())
        {
            SetSinking(true);
            SetPinned(false);
            SetVelocity({0.0f, 1.0f});
            OnEnterWater();
        }
    }
    if (IsExplosionScheduled())
        return step;
    if (GetHealth() > 0)
    {
        ApplyPendingDamage();
        // With the flag clear, the step that takes health to 0 stops here and the next update
        // schedules the explosion. With the flag set, scheduling follows in the same step.
        if (GetHealth() > 0 || m_block.ignoreExplosionDelay == 0)
            return step;
    }
    AnnounceAndSchedule();
    return step;
}

void BarrelPayload::AnnounceAndSchedule()
{
    if (!IsBelowWater())
    {
        SetActivityInterest(int32_t(m_block.aboutToExplodeInterest));
        if (IsSimulated() == 0)
            if (CameraMan* camera = CameraMan::GetInstance())
                camera->HoldPosition();
    }
    ScheduleExplosion();
}

void BarrelPayload::ExplodeNow()
{
    Explode(GetLandscapePosition());
    Kill();
}

void BarrelPayload::ApplyExplosion(const ExplosionDesc& description)
{
    // A barrel already gone off is not set off a second time by a later blast of the frame.
    if (GetLifeState() != kLife_Alive)
        return;
    // Without the flag the health is left for Update to settle, so the normal delay applies.
    if (!ApplyExplosionHit(description) || m_block.ignoreExplosionDelay == 0)
        return;
    ApplyPendingDamage();
    if (GetHealth() > 0)
        return;
    // Another barrel's blast keeps the chain one delay a link; anything else sets it off now.
    if (description.payloadKind == kPayload_OilBarrel)
        AnnounceAndSchedule();
    else
        ExplodeNow();
}

void BarrelPayload::ApplyDamage(int32_t amount, uint32_t slot, int32_t simulationIndex)
{
    BasePayload::ApplyDamage(amount, slot, simulationIndex);
    // Only a simulationIndex of -1 may set the barrel off at once; other indices stop after the
    // base call.
    if (m_block.ignoreExplosionDelay == 0 || GetLifeState() != kLife_Alive || simulationIndex != -1)
        return;
    ApplyPendingDamage();
    if (GetHealth() <= 0)
        ExplodeNow();
}

void BarrelPayload::Explode(const XVector2f& at)
{
    // Where the blast reached it, though it may have fallen since.
    const XVector2f hit = {GetPhysicsBlock().lastDamagePosition[0], GetPhysicsBlock().lastDamagePosition[1]};
    // A recorded position of exactly (0, 0) counts as no hit recorded, and the caller's point is
    // used instead. A hit at (0, 5) is still taken as it is.
    const XVector2f epicentre = hit.x == 0.0f && hit.y == 0.0f ? at : hit;
    BasePayload::Explode(epicentre);
    const TaskMan* tasks = TaskMan::GetInstance();
    SpawnChainedPayloads(epicentre, -1, tasks != nullptr ? tasks->GetGameTime() : 0.0f);
}

bool BarrelPayload::OnHitBy(PhysicsEntity*, int32_t, bool)
{
    // Refuses every hitter without asking the base.
    return false;
}
