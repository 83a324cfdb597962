/*
 * Takes a placed target from resting or falling, through landed, to destroyed. Deploy finds its
 * spot, widens its collision mask in stages and works out its event id. Update advances the state
 * and, once health is 0, drops the registration before scheduling the explosion. Simulated copies
 * go through the same states but leave animations, sounds and the registry alone.
 */
#include "Skurls/Payload/TargetPayload.h"

#include <cmath>

#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "WorldSystem/ES_EntityManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_TargetPayload = {0x1E84C6B9, 0x72D3, 0x4A5F, {0xA0, 0x3B, 0x5D, 0x96, 0xE2, 0x17, 0xC8, 0x4E}};

HUX_GAME_CLASS_RECORD(TargetPayload, XEntityClass, BasePayload)
HUX_SNAPSHOT_BLOCK_DEFINE(TargetPayload, BasePayload, &m_block)

namespace
{
// "Target"
constexpr uint32_t kEquip_Target = 66;
constexpr uint32_t kMask_Target = 31;
constexpr uint32_t kLandOnly = 1u << kGroup_Land;
constexpr int32_t kPlayMode_Loop = 0;
} // namespace

IXUnknown* TargetPayload::Create()
{
    return static_cast<IXSerializable*>(new TargetPayload);
}

TargetPayload::TargetPayload(HuxClass* record) : BasePayload(record != nullptr ? record : GetStaticClass())
{
    m_block.state = kState_Resting;
    SetCollision(kGroup_OilDrum, kMask_Target);
}

TargetPayload::~TargetPayload() = default;

uint32_t TargetPayload::GetSourceEquip()
{
    return kEquip_Target;
}

uint32_t TargetPayload::EventIdFor(int32_t scriptObjectId)
{
    // Type 13023 is 0x32DF, so script id 5 gives 0x32DF0005; 0x10005 gives the same, as its upper
    // half is masked off.
    return XID(kType_Target, uint16_t(uint32_t(scriptObjectId) & 0xFFFFu)).GetFull();
}

void TargetPayload::Initialise()
{
    BasePayload::Initialise();
    m_block.state = kState_Resting;
}

void TargetPayload::PlayClip(const char* name)
{
    if (IsSimulated() != 0)
        return;
    m_clip = name;
    StopMeshAnimation();
    PlayMeshAnimation(name, kPlayMode_Loop, false, false);
}

XVector2f TargetPayload::PlaceOnGround(XVector2f at)
{
    const WS_System* world = WS_System::GetInstance();
    // World y is up and landscape y down, so the edge changes sign: -600 becomes 600. Without a
    // world the bottom is the starting height, and the first refused move ends the search.
    const float bottom = world != nullptr ? -world->GetWorldBounds().bottom : at.y;
    while (!TryMoveToXY(at.x, at.y))
    {
        // A column solid to the bottom (or a spot that is no number) would hold the search for
        // ever: the bottom of the world is where it ends.
        const float next = at.y + 1.0f;
        // The negated comparison catches NaN. The second test catches heights so large that adding
        // 1 no longer changes the float, such as 16777216.
        if (!(at.y < bottom) || next == at.y)
        {
            GameLog("***Warning : TargetPayload: no free spot below (%g, %g); placed at the world's bottom %g", at.x,
                    at.y, bottom);
            at.y = bottom;
            // The position is set here without a free-spot test. If x is not finite, the target
            // stays where it was and that place is returned.
            if (std::isfinite(at.x))
                SetPosition(at);
            else
                at = GetPosition();
            break;
        }
        at.y = next;
    }
    return at;
}

void TargetPayload::Deploy(const PayloadSpawnDesc& description)
{
    SetActivityInterest(kInterest_Placed);
    BasePayload::Deploy(description);
    SetMaxHealth(1);
    SetHealth(1);
    AddToCollisionGroup();
    // The search for a spot tests against the land alone, so other bodies there do not push the
    // target further down.
    SetCollideWithGroups(kLandOnly);
    XVector2f at = description.Position;
    bool standing = true;
    // Placing on the ground wins when both flags are set.
    if (description.PlaceOnGround != 0)
        at = PlaceOnGround(at);
    else if (description.ParachuteIn != 0)
    {
        SetBounce(0.0f);
        SetVerticalBounce(0.0f);
        m_block.state = kState_Falling;
        PlayClip("Fall");
        at.y = kParachuteHeight;
        standing = false;
    }
    else
    {
        SetBounce(0.6f);
        SetVerticalBounce(0.6f);
    }
    if (standing)
    {
        m_block.state = kState_Resting;
        if (IsSimulated() == 0)
        {
            // A target that stands at once gives up the interest taken at the top of Deploy; a
            // falling one keeps it until Update brings it to rest.
            SetActivityInterest(0);
            PlayClip("Idle");
        }
    }
    // Direction serves as the starting velocity here, so its default of (0, 0) leaves the target
    // without a push.
    SetVelocity(description.Direction);
    SetCollideWithGroups(kCollideGroups);
    SetWaterDrag(PlacedWaterDrag(at));
    SetFriction(0.0f);
    SetMass(1.0f);
    SetCanClimb(false);
    SetCollidable(true);
    // The conversion turns its argument round in place: it is given a copy.
    XVector2f world = at;
    SetWorldPosition(LegacyLandscape::LandscapeToWorld(world));
    TryMoveTo(at);
    // Stored after the move, so the previous state is the new place and not where this pooled
    // object was last used.
    StorePreviousState();
    SetMeshSpin(0.0f);
    // Adds bits 17 and 21 (0x220000) after the move, so flames at the spot play no part in it.
    SetCollideWithGroups(kCollideGroupsWithFlames);
    m_eventId = EventIdFor(description.ScriptObjectId);
    if (IsSimulated() == 0)
        ResetExplosionHistory();
    SetActivityState(false);
}

void TargetPayload::LeaveRegistry()
{
    XID held;
    held.SetFull(m_eventId);
    // The id is not saved: a target restored into a world built afresh has none, yet the
    // spawner has registered it again. It leaves under the id it is found under.
    if (held.GetFull() == 0)
        held = ES_EntityManager::FindIdOf(static_cast<const void*>(this), kType_Target);
    if (held.GetType() == 0 || held.GetIndex() == 0)
        return;
    ES_EntityManager::Unregister(held, static_cast<const void*>(this));
    // Forgets the id, so that a later call does not unregister it a second time.
    m_eventId = XID().GetFull();
}

float TargetPayload::Update(float gameTime)
{
    const float step = BasePayload::Update(gameTime);
    if (GetLifeState() != kLife_Alive || (GetFlags() & kTaskFlag_Paused) != 0)
        return kLogicStep;
    // Both values are read before pending damage is applied. A hit that takes health from 1 to 0
    // in this update therefore leads to the explosion in the next.
    const bool scheduled = IsExplosionScheduled();
    const int32_t health = GetHealth();
    // Landed is tested ahead of Falling, so a target that touches down keeps the Landed state
    // until the following update.
    if (m_block.state == kState_Landed)
    {
        m_block.state = kState_Resting;
        if (IsSimulated() == 0)
        {
            SetActivityInterest(0);
            PlayClip("Idle");
        }
    }
    else if (m_block.state == kState_Falling && IsOnGround(false))
    {
        m_block.state = kState_Landed;
        PlayClip("Land");
    }
    // Without this return, a target at health 0 would schedule its explosion and play the sound
    // again on each update.
    if (scheduled)
        return step;
    if (health != 0)
    {
        ApplyPendingDamage();
        return step;
    }
    if (IsSimulated() == 0)
        LeaveRegistry();
    ScheduleExplosion();
    m_block.state = kState_Destroyed;
    if (IsSimulated() == 0)
        SoundMan::PlaySoundAt("Skurls/Weapons/Explosion", GetWorldPosition());
    return step;
}

bool TargetPayload::OnHitBy(PhysicsEntity* hitter, int32_t side, bool queue)
{
    // A missing hitter counts as group 0 and is refused like any other non-flame.
    const int32_t group = hitter != nullptr ? hitter->GetCollisionGroup() : 0;
    if (group != kGroup_Flames && group != kGroup_BarrelFlames)
        return false;
    return BasePayload::OnHitBy(hitter, side, queue);
}

void TargetPayload::PostSnapshotLoad()
{
    BasePayload::PostSnapshotLoad();
    if (GetLifeState() != kLife_Alive && IsSimulated() == 0)
        LeaveRegistry();
}
