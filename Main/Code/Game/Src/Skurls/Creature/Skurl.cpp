/*
 * Builds the creature, gives it an identity and a place, and answers questions about its state.
 * The constructor fills the data block with neutral values, Initialise reads the tuning, adds a
 * poser to a real creature and lists the creature as live, and SetUp then uses that tuning to
 * place it, so Initialise has to come first. Nearly all state sits in one block, while a list of
 * live creatures serves the lookups and the pass that applies work queued by jobs. Where a state
 * change is pending, most state queries judge by it rather than by the current state.
 */
#include "Skurls/Creature/Skurl.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/TaskTree/CreateTask.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_Skurl = {0x47D2A0C9, 0x8E15, 0x4B63, {0xA4, 0x1F, 0x0C, 0x6B, 0xD3, 0x92, 0x5E, 0x78}};

HUX_GAME_CLASS_RECORD(Skurl, XEntityClass, PhysicsEntity)

namespace
{
// The live creatures, logic thread only: the after-jobs pass walks them in creature order.
// Never destroyed: the creatures of a match still running when the process exits leave it from
// the exit's own teardown, which may come after the destructors of statics made later.
std::vector<Skurl*>& LiveSkurls()
{
    static auto* live = new std::vector<Skurl*>;
    return *live;
}

// Installed with the first creature; the task manager runs it after each frame's pool wait.
void InstallAfterJobsPass()
{
    // The comma expression adds the hook while the static is initialised, so later calls do
    // nothing and the pass runs once a frame however many creatures exist.
    static const bool installed = (TaskMan::AddAfterJobsHook(&Skurl::ApplyAllQueuedServices), true);
    (void)installed;
}
} // namespace

IXUnknown* Skurl::Create()
{
    // The cast picks the IXSerializable base as the path to the IXUnknown that is returned.
    return static_cast<IXSerializable*>(new Skurl);
}

Skurl::Skurl(HuxClass* record) : PhysicsEntity(record != nullptr ? record : GetStaticClass())
{
    // Every byte a known value: the block is hashed and sent.
    std::memset(static_cast<void*>(&m_block), 0, sizeof(m_block));
    // The constructor runs in place over the zeroed bytes, so it must follow the memset, which
    // would wipe out whatever it sets.
    new (&m_block.control) ControlState();
    ClearInputBlock();
    m_block.state = kSkurlState_None;
    m_block.pendingState = kSkurlState_None;
    m_block.frameState = kSkurlState_None;
    // Team and member are held plus one. The getters return -1 for anything below 1, so both -1
    // here and 0 mean none, while team 0 is stored as 1.
    m_block.teamPlusOne = -1;
    m_block.memberPlusOne = -1;
    m_block.skurlId = -1;
    m_block.facing = 1;
    m_block.ropeAngleFactor = 0.5f;
    m_block.aimValue = 0.5f;
    m_block.lastWholePhase = -1;
    m_block.enterableVehicle = -1;
    m_block.vehicleIndex = -1;
    m_block.shoveTarget = -1;
    m_block.shoveEndTime = -1.0f;
    m_block.pushFactor = 1.0f;
    m_block.revengeTarget = -1;
    // The zero left by the memset would name the first bit of the first speech byte, so "none" has
    // to be written explicitly.
    m_block.events.vehicleKillBit = kTrigger_None;
    m_block.requestedEquip = kEquipNothing;
    m_block.currentEquip = kEquipNothing;
    m_block.lastFiredEquip = kEquipNothing;
    m_block.bodyMode = -1;
    // Far enough back that the first collision may turn the creature.
    m_block.lastCollisionTurnFrame = -1000;
    m_block.groundNormal[1] = 1.0f;
    m_block.animation.Clear();
}

Skurl::~Skurl()
{
    UnregisterInputHandler();
    std::vector<Skurl*>& live = LiveSkurls();
    // Erasing finds nothing for a creature that never reached Initialise, which is harmless, and
    // the others keep their order.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Skurl::ClearInputBlock()
{
    for (uint32_t i = 0; i < kInputCount; ++i)
    {
        m_block.inputValues[i] = 0.0f;
        m_block.inputRest[i] = 0.0f;
        m_block.inputStates[i] = 0;
    }
    // Every slot starts enabled; the mask has 16 bits for the nine slots.
    m_block.inputEnabled = 0xFFFF;
}

// May run again on the same creature: the poser test and the registered mark keep it to one poser
// and one place in the live list, while states, equipment and tuning start afresh.
void Skurl::Initialise()
{
    ResetDamageState();
    PhysicsEntity::Initialise();
    SetCollision(kGroup_Skurl, 4);
    AddToCollisionGroup();
    // A simulation copy gets no poser, which is why the other methods test m_poser before using
    // it.
    if (IsSimulationCopy() == false && !m_poser)
    {
        TaskObject* child =
            AttachTaskOfKind(this, CLSID_SkurlPoser, SkurlPoser::GetStaticClass(), "Skurl", "poser");
        m_poser = static_cast<SkurlPoser*>(child);
    }
    m_block.state = kSkurlState_None;
    m_block.pendingState = kSkurlState_None;
    m_block.requestedEquip = kEquipNothing;
    m_block.equipRequested = 0;
    m_block.currentEquip = kEquipNothing;
    m_block.offerEquip = MatchSpec::GetMatchType() == 0 ? kEquipNothing : 0;
    m_block.legacyWeapon = 0;
    m_tuning.Read();
    SetSkimFactor(m_tuning.skim);
    LoadDeathExplosion();
    // Copies are listed too, so a lookup has to compare the simulation index as well as the id. A
    // second entry would make the pass visit the creature twice.
    if (m_registered == 0)
    {
        InstallAfterJobsPass();
        LiveSkurls().push_back(this);
        m_registered = 1;
    }
}

// The position is read and, for a real creature, written back, so the caller learns where it came
// to stand. Null starts from the landscape origin and hands nothing back.
void Skurl::SetUp(int32_t skurlId, int32_t teamIndex, int32_t memberIndex, XVector2f* position)
{
    Block& b = m_block;
    // 1. Damage, inputs, fall and jump fields, the control record and the identity.
    ResetDamageState();
    ClearInputBlock();
    b.poison = 0;
    b.fallDamageLevel = 0;
    b.takeOffTime = 0.0f;
    b.jumpKind = 0;
    b.takeOffPosition[0] = b.takeOffPosition[1] = 0.0f;
    b.aftertouchStep = 0.0f;
    b.aftertouchDirection = 0.0f;
    b.aftertouchBlocked = 0;
    b.control.Reset();
    b.skurlId = skurlId;
    b.teamPlusOne = teamIndex + 1;
    b.memberPlusOne = memberIndex + 1;
    b.groundNormal[0] = 0.0f;
    b.groundNormal[1] = 1.0f;
    b.flagsA |= kA_MeasureGround;
    SetCollideWithGroups(kCreatureCollideMask);
    b.ropeAngleFactor = 0.5f;
    b.aimValue = 0.5f;
    // 2. Placed on the land (real creatures) and the landscape position handed back.
    XVector2f at = position != nullptr ? *position : XVector2f{0.0f, 0.0f};
    if (IsSimulationCopy())
    {
        // A copy is put exactly where asked, with no search for a place on the land; the full
        // creature mask follows in step 3.
        SetCollideWithGroups(1u << kGroup_Land);
        SetPosition(at);
    }
    else
    {
        XVector2f world = at;
        PlaceAtWorldPosition(LegacyLandscape::LandscapeToWorld(world), kCreatureCollideMask);
        at = GetPosition();
        if (position != nullptr)
            *position = at;
    }
    // 3. Collision, water drag by start position, bounces, friction.
    SetCollideWithGroups((1u << kGroup_Vehicle) | (1u << kGroup_StaticGun));
    SetCollideWithGroups(kCreatureCollideMask);
    // Only the fraction of the sum over 256 counts, so the drag lies from 0.75 to just under 0.80
    // and the same start always gives the same drag. At (300, 84) the sum is 384, mixed is 1.5 and
    // the drag 0.775. The floor keeps the fraction positive for negative sums: -64 gives -0.25,
    // then 0.75, and a drag of 0.7875.
    const float mixed = (at.x + at.y) / 256.0f;
    SetWaterDrag(0.75f + (mixed - std::floor(mixed)) / 20.0f);
    SetBounce(m_tuning.bounceX);
    SetVerticalBounce(m_tuning.bounceY);
    SetFriction(m_tuning.landDrag);
    SetCanClimb(true);
    SetCollidable(true);
    // 4. No vehicle, shove or revenge.
    b.enterableVehicle = -1;
    b.vehicleIndex = -1;
    b.shoveTarget = -1;
    b.revengeTarget = -1;
    b.shoveEndTime = -1.0f;
    // 5. Standing, with an activity record.
    if (IsSimulated() == 0)
    {
        SetState(kSkurlState_Standing);
        StartIdleAnimation();
        RegisterActivity();
    }
    // 6. The poser.
    if (m_poser)
    {
        m_poser->SetUp(skurlId);
        m_poser->SetAnimState(0);
    }
    // 7. A vehicle to start in.
    const bool known = teamIndex >= 0 && memberIndex >= 0;
    // The known test comes first because a negative index cast to unsigned would become a huge
    // one.
    b.startsInVehicle =
        known && MatchSpec::GetSkurlSpawnInVehicle(uint32_t(teamIndex), uint32_t(memberIndex)) ? 1 : 0;
    // 8. World position, previous state, sound triggers.
    MirrorWorldPosition();
    StorePreviousState();
    b.impactPending = 0;
    b.impactVolume = 0.0f;
    b.gravePending = 0;
    b.graveVolume = 0.0f;
    b.deathSoundPending = 0;
    // 9. Facing from the match description; any other value faces inwards.
    const uint32_t facing =
        known ? MatchSpec::GetSkurlFacing(uint32_t(teamIndex), uint32_t(memberIndex)) : 2u;
    // The description's 1 faces right and 0 left. An unknown identity was given 2 and so takes the
    // last branch, where a world x below 0 faces right and 0 or more faces left.
    if (facing == 1)
        b.facing = 1;
    else if (facing == 0)
        b.facing = -1;
    else
        b.facing = GetWorldPosition().x < 0.0f ? 1 : -1;
}

// Unlike SetActive, which changes only the flag, this also attaches or detaches the input of a
// real creature.
void Skurl::SetIsCurrent(bool on)
{
    if (on)
        m_block.flagsA |= kA_IsCurrent;
    else
        m_block.flagsA &= uint8_t(~kA_IsCurrent);
    if (!IsSimulationCopy())
        SetInputAttached(on);
}

bool Skurl::IsKnocked() const
{
    // Relaxed order is enough because the flag stands alone: no other data is handed over with it.
    return std::atomic_ref<const uint8_t>(m_block.knocked).load(std::memory_order_relaxed) != 0;
}

void Skurl::SetKnocked()
{
    // Another body's step may knock this creature while its own step runs: set only, atomically.
    std::atomic_ref<uint8_t>(m_block.knocked).store(1, std::memory_order_relaxed);
}

bool Skurl::IsJetpackBoosting() const
{
    return m_block.control.TestRequest(20) && m_block.control.TestGadgetFlag(10);
}

// A requested state counts at once, before the update applies it.
int32_t Skurl::GetEffectiveState() const
{
    return m_block.pendingState != kSkurlState_None ? m_block.pendingState : m_block.state;
}

bool Skurl::IsJumping() const
{
    const int32_t state = GetEffectiveState();
    return state == kSkurlState_PreJump || state == kSkurlState_Jumping;
}

bool Skurl::IsGrounded()
{
    // A pending fall already counts as off the ground, even while the body still touches it.
    return GetEffectiveState() != kSkurlState_Falling && IsOnGround(false);
}

bool Skurl::IsAtRest()
{
    const XVector2f v = GetWorldVelocity();
    // The speed is compared squared: 1e-18 means a speed of 1e-9, far stricter than
    // kMovingThreshold.
    return IsOnGround(false) && v.x * v.x + v.y * v.y <= 1e-18f;
}

bool Skurl::IsReadyToAct() const
{
    if (IsGadgetHolding())
        return false;
    const int32_t state = GetEffectiveState();
    return state == kSkurlState_Standing || state == kSkurlState_Aiming || state == kSkurlState_InVehicle ||
           state == kSkurlState_UsingStaticGun;
}

bool Skurl::IsJetpackFlying() const
{
    // Not the same test as IsJetPackFlying in the header, whose name differs by one capital: that
    // one reads request 21 and gadget flag 11 and ignores the equipment.
    return m_block.currentEquip == 7 && m_block.control.TestRequest(19) && m_block.control.TestGadgetFlag(9);
}

bool Skurl::IsStandingOnGround()
{
    return !IsJetpackFlying() && IsOnGround(false);
}

XVector3f Skurl::GetRidePosition()
{
    const XVector2f at = GetWorldPosition();
    return {at.x, at.y, 0.0f};
}

void Skurl::OnCrateCollected(int32_t kind)
{
    m_block.events.crateKind = kind;
    // Only marks the speech; the update consumes the bit, so the kind is stored along with it.
    m_block.speech[2] |= kSpeechC_Crate;
}

// ---- overrides of the bases ----

HUX_SNAPSHOT_BLOCK_DEFINE(Skurl, PhysicsEntity, &m_block)

float Skurl::RenderUpdate(float renderTime)
{
    // The poser is a child in the tree: the render walk updates it right after the creature.
    return PhysicsEntity::RenderUpdate(renderTime);
}

int32_t Skurl::IsReadyToPause(float time)
{
    // Without a poser there is nothing to wait for, so the creature never holds up a pause.
    return m_poser ? m_poser->IsReadyToPause(time) : 1;
}

void Skurl::PostSnapshotLoad()
{
    if (m_poser)
        m_poser->PostSnapshotLoad();
    PhysicsEntity::PostSnapshotLoad();
    // The loaded attached flag says whether the creature takes input; the node itself was this
    // world's. A copy shares the real creature's handler name and id: it never touches the node.
    if (!IsSimulationCopy())
        SetInputAttached((m_block.flagsB & kB_InputAttached) != 0);
}

void Skurl::GetTrackedValue(uint32_t key, void* out)
{
    if (m_poser)
        m_poser->GetTrackedValue(key, out);
    PhysicsEntity::GetTrackedValue(key, out);
    // The poser and the base have had their chance by now. A record still marked 0 was answered by
    // neither, so it gets a zero offset and the mark 2.
    if (out != nullptr && key == kTrackKey_Off2)
    {
        auto* record = static_cast<TrackedVector2*>(out);
        if (record->answered == 0)
        {
            record->x = 0.0f;
            record->y = 0.0f;
            record->answered = 2;
        }
    }
}

void Skurl::SetTrackedValue(uint32_t key, const void* in)
{
    if (m_poser)
        m_poser->SetTrackedValue(key, in);
    if (in != nullptr && key == kTrackKey_Pos2)
    {
        const auto* record = static_cast<const TrackedVector2*>(in);
        if (record->answered == 0)
            SetWorldPosition({record->x, record->y});
        // The position key ends here whether or not the creature moved, so the base never sees it.
        return;
    }
    PhysicsEntity::SetTrackedValue(key, in);
}

void Skurl::SetActivityInterest(int32_t level)
{
    // Only a real creature inside a job queues the call; a copy, or a call outside the jobs, goes
    // straight to the base.
    if (IsInJob() && IsSimulated() == 0)
    {
        m_services.Add({SkurlServiceQueue::kActivityInterest, level, 0, nullptr, 0.0f});
        return;
    }
    PhysicsEntity::SetActivityInterest(level);
}

// The creature has a world and a landscape position; both are set here so that they stay in step.
void Skurl::SetWorldPosition(const XVector2f& position)
{
    PhysicsEntity::SetWorldPosition(position);
    XVector2f landscape = position;
    SetPosition(LegacyLandscape::WorldToLandscape(landscape));
}

XString Skurl::GetDebugName()
{
    if (!m_copyName.IsEmpty())
        return m_copyName;
    const int32_t team = GetTeamIndex();
    // Either index may be -1, which must be caught before the unsigned casts below.
    const int32_t member = GetTeamMemberIndex();
    if (team < 0 || member < 0)
        return XString("!!!INVALID!!!");
    return MatchSpec::GetSkurlName(uint32_t(team), uint32_t(member));
}

XString Skurl::GetDebugDescription()
{
    XString text = PhysicsEntity::GetDebugDescription();
    const Block& b = m_block;
    text.AppendFormat("(S=%s[%d]", GetStateName(b.state), b.state);
    if (b.pendingState != kSkurlState_None)
        text.AppendFormat(", PS=%s[%d]", GetStateName(b.pendingState), b.pendingState);
    if (IsJetpackBoosting())
        text += ", JetpackBoosting";
    if ((b.flagsA & kA_Moved) != 0)
        text += ", kMoved";
    if ((b.flagsA & kA_Retreating) != 0)
        text += ", kRetreating";
    if ((b.flagsA & kA_IsCurrent) != 0)
        text += ", IsCurrent";
    if (HasPendingDamage())
        text += ", HasPendingDamage";
    if (GetLifeState() == kLife_Dying)
        text += ", IsDying";
    text += ")";
    return text;
}

// ---- the after-jobs pass ----

uint32_t Skurl::GetLiveCount()
{
    return uint32_t(LiveSkurls().size());
}

Skurl* Skurl::FindLive(int32_t skurlId, int32_t simulationIndex)
{
    // Creatures not yet set up hold the id -1, so without this test a search for -1 would find one
    // of them.
    if (skurlId < 0)
        return nullptr;
    for (Skurl* skurl : LiveSkurls())
    {
        if (skurl->m_block.skurlId == skurlId && skurl->GetSimulationIndex() == simulationIndex)
            return skurl;
    }
    return nullptr;
}

Skurl* Skurl::FindRider(int32_t vehicleIndex, int32_t simulationIndex)
{
    if (vehicleIndex < 0)
        return nullptr;
    // The lowest creature id answers, whatever order the creatures were made in.
    Skurl* rider = nullptr;
    for (Skurl* skurl : LiveSkurls())
    {
        const Block& b = skurl->m_block;
        // A static gun counts from the moment its state is requested, a vehicle only once its
        // state has been entered.
        const bool riding = b.state == kSkurlState_InVehicle || skurl->IsAtStaticGun();
        if (riding && b.vehicleIndex == vehicleIndex && skurl->GetSimulationIndex() == simulationIndex &&
            (rider == nullptr || uint32_t(b.skurlId) < uint32_t(rider->m_block.skurlId)))
            rider = skurl;
    }
    return rider;
}

void Skurl::ApplyAllQueuedServices()
{
    // A separate list is sorted, so the live list keeps its own order, and creatures with nothing
    // queued are left out.
    std::vector<Skurl*> order;
    for (Skurl* skurl : LiveSkurls())
    {
        if (skurl->m_services.GetCount() != 0)
            order.push_back(skurl);
    }
    // Creature index first; creatures without one (not yet set up) after, by physics index.
    std::stable_sort(order.begin(), order.end(),
                     [](Skurl* a, Skurl* b)
                     {
                         // As unsigned, the id -1 becomes the largest value and sorts last. A copy
                         // with the same id as its real creature ties here, and the physics index
                         // decides.
                         const uint32_t ia = uint32_t(a->m_block.skurlId);
                         const uint32_t ib = uint32_t(b->m_block.skurlId);
                         if (ia != ib)
                             return ia < ib;
                         return uint32_t(a->GetPhysicsBlock().physicsIndex) <
                                uint32_t(b->GetPhysicsBlock().physicsIndex);
                     });
    for (Skurl* skurl : order)
        skurl->ApplyQueuedServices();
}
