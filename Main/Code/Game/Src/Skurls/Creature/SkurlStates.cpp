// The creature's state machine: switching state (group, entry action, interest, activity),
// the logic step each frame and the physics-side step its job runs after the body's step.
#include <cmath>

#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/IsOneOf.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Sound/SoundMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XMath/XMathFunctions.h"
#include "XT/XTThreadPool.h"

namespace
{
// Timers in this file that add or subtract kStep count steps, not the clock: push, rest and
// drowning time advance by 1/60 s a step whatever gameTime does. The shove timer alone is measured
// in gameTime.
constexpr float kStep = 1.0f / 60.0f;
constexpr float kAnimationStep = 0.02f;
// Counted in physics-side steps, so 25 of them are about 0.42 s at 60 steps a second.
constexpr int32_t kIdleToAimFrames = 25;
// Compared squared. A blast that moved the creature by 600 and 800 is exactly 1000 away and does
// not count yet; 600 and 801 does.
constexpr float kThrownFar = 1000.0f;

// Indexed by state number, so the order has to match the enum and kRows. A state added to the enum
// but not here leaves a null pointer at the end, which GetStateName would hand out.
const char* const kStateNames[kSkurlState_Count] = {
    "Standing",      "Walking",    "Aiming",         "Powerup",
    "PreFiring",     "PostFiring", "RepeatFiring",   "InitialFiringNinjaRope",
    "RopePrawning",  "GettingUp",  "PreJump",        "Jumping",
    "Landing",       "Roping",     "Falling",        "Sliding",
    "Prawning",      "Blasted",    "LandDieing",     "LandDieingTeleport",
    "Drowning",      "Dead",       "Surrendered",    "Skimming",
    "GadgetControl", "InVehicle",  "UsingStaticGun", "Victorious"};

// Group and animation on entry: group -1 keeps the group, -2 takes the rule; animation 0 none,
// -1 cleared.
struct StateRow
{
    int32_t group;
    int32_t animation;
};
constexpr int32_t kKeep = -1;
constexpr int32_t kRule = -2;
// Rows are found by position only; the state names beside them are comments the compiler doesn't
// check. A row missing at the end would be zero-filled and set group 0 on entry instead of keeping
// the group. A new state also means looking at kStateNames and the number ranges in IsBusyState.
const StateRow kRows[kSkurlState_Count] = {
    {kRule, 0},                 // Standing
    {kRule, 8},                 // Walking
    {kKeep, 0},                 // Aiming
    {kGroup_SkurlMoving, 0},    // Powerup
    {kGroup_SkurlMoving, 0},    // PreFiring
    {kGroup_SkurlMoving, 0},    // PostFiring
    {kGroup_SkurlMoving, 0},    // RepeatFiring
    {kGroup_SkurlMoving, 0},    // InitialFiringNinjaRope
    {kGroup_SkurlRoping, 12},   // RopePrawning
    {kGroup_SkurlMoving, 7},    // GettingUp
    {kGroup_SkurlJumping, 1},   // PreJump
    {kGroup_SkurlJumping, 3},   // Jumping
    {kRule, 0},                 // Landing (5 or 6 by speed)
    {kGroup_SkurlRoping, 19},   // Roping
    {kGroup_SkurlMoving, 2},    // Falling
    {kGroup_SkurlMoving, 13},   // Sliding
    {kGroup_SkurlMoving, 12},   // Prawning
    {kGroup_SkurlMoving, 11},   // Blasted
    {kGroup_SkurlMoving, 0},    // LandDieing
    {kRule, 0},                 // LandDieingTeleport
    {kGroup_SkurlMoving, -1},   // Drowning
    {kGroup_Gravestone, 0},     // Dead
    {kGroup_Gravestone, 0},     // Surrendered
    {kGroup_SkurlMoving, 11},   // Skimming
    {kGroup_SkurlMoving, 0},    // GadgetControl
    {kGroup_SkurlInVehicle, 0}, // InVehicle
    {kGroup_Skurl, 0},          // UsingStaticGun
    {kGroup_Gravestone, 0},     // Victorious
};

// By the table's order, 3 to 12 is Powerup to Landing, 14 to 20 is Falling to Drowning, 23 is
// Skimming and 24 GadgetControl. Roping (13) is left out, as are Standing, Walking, Aiming, the
// vehicle states and the final ones. The bare numbers must be moved by hand if the enum changes.
bool IsBusyState(int32_t state)
{
    return (state >= 3 && state <= 12) || (state >= 14 && state <= 20) || state == 23 || state == 24;
}
} // namespace

const char* Skurl::GetStateName(int32_t state)
{
    return state >= 0 && state < kSkurlState_Count ? kStateNames[state] : "UNKNOWN";
}

// The answer holds for the moment of entry: EnterState asks once, for rows marked kRule, and does
// not follow a jetpack or gadget that starts later in the same state.
int32_t Skurl::RuleGroup() const
{
    return IsJetpackBoosting() || IsGadgetHolding() ? kGroup_SkurlMoving : kGroup_Skurl;
}

// ---- shared services ----

namespace
{
// Only a real creature inside its job queues its services, because the pool thread must not touch
// what the logic thread owns. A simulated creature has its step run inline by DispatchEntityJob,
// so its services run at once even there.
bool Defers(Skurl& skurl)
{
    return skurl.IsInJob() && skurl.IsSimulated() == 0;
}
} // namespace

void Skurl::PostActivityState(bool busy)
{
    // The fields go by position: kind, two integers, a text pointer and a float. A service fills
    // those its kind uses and leaves the rest zero or null, and the same entry serves both the
    // queued and the immediate path.
    const SkurlServiceQueue::Entry entry = {SkurlServiceQueue::kActivityState, busy ? 1 : 0, 0, nullptr,
                                            0.0f};
    Defers(*this) ? m_services.Add(entry) : SkurlServiceQueue::Run(*this, entry);
}

void Skurl::PostPoserAnimState(int32_t state)
{
    // Without a poser the request is dropped here rather than queued, so a poser made later does
    // not receive old requests.
    if (!m_poser)
        return;
    const SkurlServiceQueue::Entry entry = {SkurlServiceQueue::kPoserAnimState, state, 0, nullptr, 0.0f};
    Defers(*this) ? m_services.Add(entry) : SkurlServiceQueue::Run(*this, entry);
}

void Skurl::PostPoserCondition(uint32_t bit, bool on)
{
    if (!m_poser)
        return;
    const SkurlServiceQueue::Entry entry = {SkurlServiceQueue::kPoserCondition, int32_t(bit), on ? 1 : 0,
                                            nullptr, 0.0f};
    Defers(*this) ? m_services.Add(entry) : SkurlServiceQueue::Run(*this, entry);
}

void Skurl::PostPoserWalkSpeed(float factor)
{
    if (!m_poser)
        return;
    const SkurlServiceQueue::Entry entry = {SkurlServiceQueue::kPoserWalkSpeed, 0, 0, nullptr, factor};
    Defers(*this) ? m_services.Add(entry) : SkurlServiceQueue::Run(*this, entry);
}

void Skurl::PostPendingDamage(int32_t amount, uint32_t slot)
{
    const SkurlServiceQueue::Entry entry = {SkurlServiceQueue::kPendingDamage, amount, int32_t(slot), nullptr,
                                            0.0f};
    Defers(*this) ? m_services.Add(entry) : SkurlServiceQueue::Run(*this, entry);
}

void Skurl::PostTurnEnd(const char* trace)
{
    const SkurlServiceQueue::Entry entry = {SkurlServiceQueue::kTurnEnd, 0, 0, trace, 0.0f};
    Defers(*this) ? m_services.Add(entry) : SkurlServiceQueue::Run(*this, entry);
}

void Skurl::PostRetreat(uint32_t payloadKind)
{
    const SkurlServiceQueue::Entry entry = {SkurlServiceQueue::kRetreat, int32_t(payloadKind), 0, nullptr,
                                            0.0f};
    Defers(*this) ? m_services.Add(entry) : SkurlServiceQueue::Run(*this, entry);
}

// ---- switching state ----

void Skurl::SetState(int32_t state)
{
    Block& b = m_block;
    // 1.
    b.pendingState = kSkurlState_None;
    // When the state being left is Dead or Surrendered, steps 4 to 8 are skipped and b.state stays
    // as it is. The pending request is still cleared, the wall flag still follows the requested
    // state, and step 9 reports the state that was kept.
    const int32_t old = b.state;
    // 2. Rope prawning alone bounces off walls without rebound; tumbling ends outside it.
    if (state != kSkurlState_Sliding && state != kSkurlState_Prawning)
    {
        // Sliding and Prawning skip this block and inherit both values: RopePrawning to Prawning
        // keeps the wall rule and the tumbling, while RopePrawning to Standing drops both.
        SetNoWallRebound(state == kSkurlState_RopePrawning);
        if (state != kSkurlState_RopePrawning)
            b.tumbling = 0;
    }
    // 3. Final states stay.
    if (old != kSkurlState_Dead && old != kSkurlState_Surrendered)
    {
        // 4. Out of a vehicle: leaving it sets the state itself (a busy vehicle keeps its rider).
        const bool riding = old == kSkurlState_InVehicle || old == kSkurlState_UsingStaticGun;
        // The vehicle index decides. While it is set, the whole change is handed to LeaveVehicle
        // and nothing below runs, not even the activity post. A SetState call made from there with
        // the index still set would land in this branch again.
        if (riding && state != old && b.vehicleIndex != -1)
        {
            LeaveVehicle(state);
            return;
        }
        if (old == kSkurlState_InVehicle && state != kSkurlState_InVehicle)
        {
            // Undoes what entering InVehicle did: the saved mask comes back and the body is
            // unpinned. It has to come before EnterState, whose cases for Drowning, Dead and
            // Surrendered set masks of their own that must win. A static gun neither saved a mask
            // nor pinned the body, so it has nothing to undo.
            SetCollideWithGroups(b.savedCollideWith);
            SetPinned(false);
        }
        // 5. Climbing, rope boost, a rope's fall.
        if (state == kSkurlState_Jumping)
            SetCanClimb(false);
        else if (old == kSkurlState_Jumping)
            SetCanClimb(true);
        // Taking the rope, or entering Roping again, starts the boost from 0. Entering a state
        // other than Roping while still on a rope arms the fall damage, so letting go high up is
        // not free.
        if (state == kSkurlState_Roping)
            b.ropeBoost = 0;
        else if (IsOnRope())
            ArmFallDamage();
        // 6. Group and entry action.
        if (state < 0 || state >= kSkurlState_Count || state == kSkurlState_LandDieingTeleport)
            GameLog("unhandled state %d\n", state);
        // The range check protects the kRows lookup. LandDieingTeleport is logged above but still
        // entered through its row. Setting the current state again is an entry too, with
        // fromAnother false: its row's group and animation are applied afresh.
        if (state >= 0 && state < kSkurlState_Count)
            EnterState(state, old, old != state);
        // 7. Speech triggers.
        if (IsSimulated() == 0 && (b.flagsA & kA_Dead) == 0)
        {
            // Only a bit is set here; UpdatePresentation picks it up through
            // ConsumeSpeechTriggers. That keeps speech out of simulations and away from the point
            // where the state changes.
            if (state == kSkurlState_Jumping)
                b.speech[0] |= kSpeechA_Jump;
            if (state == kSkurlState_Drowning)
                b.speech[0] |= kSpeechA_Drowned;
        }
        // 8.
        b.state = state;
        // Runs after b.state has changed, unlike EnterState, which still finds the old state in
        // the block.
        if (state >= 0 && state < kSkurlState_Count)
            ApplyEntryInterest(state, old);
    }
    // 9. The activity record follows the state.
    if (HasActivity())
        PostActivityState(IsJetpackBoosting() || IsBusyState(b.state));
}

// Needs a state within 0 to kSkurlState_Count - 1, as the row is read unchecked. The row is
// applied first and the switch after it, so a case can override its row.
void Skurl::EnterState(int32_t state, int32_t old, bool fromAnother)
{
    Block& b = m_block;
    // The weapon states see the legacy animation as it was before the change.
    const int32_t oldAnimation = b.animation.animation;
    const float oldFrame = b.animation.frame;
    const StateRow& row = kRows[state];
    if (row.group == kRule)
        SetCollisionGroup(RuleGroup());
    else if (row.group != kKeep)
        SetCollisionGroup(row.group);
    // A 0 in the row leaves the running animation alone, so a creature can enter Standing with its
    // last animation still going until the physics-side step starts an idle one.
    if (row.animation > 0)
        b.animation.Start(row.animation);
    else if (row.animation < 0)
        b.animation.Clear();
    switch (state)
    {
    case kSkurlState_Standing:
        // Standing is where an armed fall damage is forgotten; Landing and GettingUp leave the
        // level as it is.
        b.fallDamageLevel = 0;
        SetSpinAngle(0.0f);
        // Only asks for the slope: MeasureGroundIfFlagged does the work in a later step, once the
        // creature has stopped moving.
        b.flagsA |= kA_MeasureGround;
        break;
    case kSkurlState_Walking:
        // Coming from another state, the cached ground probe may belong to another spot. Entering
        // Walking again keeps the cache and saves the probe.
        if (fromAnother)
            InvalidateGroundCheck();
        break;
    case kSkurlState_Aiming:
        SetSpinAngle(0.0f);
        EnterAiming(old);
        break;
    case kSkurlState_PreFiring:
        EnterPreFiring(oldAnimation);
        break;
    case kSkurlState_PostFiring:
        EnterPostFiring();
        break;
    case kSkurlState_RepeatFiring:
        EnterRepeatFiring(oldAnimation, oldFrame);
        break;
    case kSkurlState_RopePrawning:
    case kSkurlState_Sliding:
    case kSkurlState_Prawning:
        SetSpinAngle(0.0f);
        break;
    case kSkurlState_GettingUp:
        b.flagsA |= kA_MeasureGround;
        break;
    case kSkurlState_Landing:
    {
        if (fromAnother)
            InvalidateGroundCheck();
        SetSpinAngle(0.0f);
        // The row holds 0 because the landing speed picks the animation: 5.9 up or down starts
        // animation 5, 6.0 or more starts 6.
        const float vy = GetVelocity().y;
        b.animation.Start(std::fabs(vy) < 6.0f ? 5 : 6);
        b.flagsA |= kA_MeasureGround;
        break;
    }
    case kSkurlState_LandDieing:
    case kSkurlState_InVehicle:
    case kSkurlState_UsingStaticGun:
        SetVelocityXY(0.0f, 0.0f);
        SetSpinSpeed(0.0f);
        if (state == kSkurlState_InVehicle)
        {
            // The mask is saved on the first entry only. On a second entry the current mask is
            // already 0, and saving that would leave the creature colliding with nothing after it
            // got out.
            b.savedCollideWith = old == kSkurlState_InVehicle ? b.savedCollideWith : GetCollideWithGroups();
            SetCollideWithGroups(0);
        }
        // The gunner stays unpinned, and so SetState has no unpinning to do when a gun is left.
        // LandDieing is pinned here and released again by Dead, Surrendered or Victorious.
        if (state != kSkurlState_UsingStaticGun)
            SetPinned(true);
        break;
    case kSkurlState_Drowning:
        // With the ocean as its only partner, the body sinks through land instead of coming to
        // rest on it.
        SetCollideWithGroups(1u << kGroup_Ocean);
        break;
    case kSkurlState_Dead:
        // Without the dead flag the body gets the land and ocean mask and a small upward hop, as y
        // grows downwards here. With the flag set, mask and velocity stay, so a body that was
        // drowning goes on colliding with the ocean only.
        if ((b.flagsA & kA_Dead) == 0)
        {
            SetCollideWithGroups((1u << kGroup_Land) | (1u << kGroup_Ocean));
            SetVelocityXY(0.0f, -0.5f);
        }
        // LandDieing may have pinned the body; left pinned, it would hang where it died instead of
        // falling.
        SetPinned(false);
        break;
    case kSkurlState_Surrendered:
        SetCollideWithGroups((1u << kGroup_Land) | (1u << kGroup_Ocean));
        SetPinned(false);
        break;
    case kSkurlState_Victorious:
        SetPinned(false);
        break;
    default:
        break;
    }
}

void Skurl::ApplyEntryInterest(int32_t state, int32_t old)
{
    if (state == kSkurlState_Drowning && old != kSkurlState_Drowning)
    {
        // The drowning sequence: the camera keeps its drowning interest for a while.
        m_block.drowningTimer = m_tuning.drowningTimeout;
        // Together with the timer this happens on the first entry only. Entering Drowning again
        // falls to the switch below, which renews the interest but restarts neither the timer nor
        // the sequence.
        SetActivityInterest(m_tuning.stateInterest[kSkurlState_Drowning]);
        StartDrowningSequence();
        return;
    }
    switch (state)
    {
    case kSkurlState_Powerup:
    case kSkurlState_Falling:
    case kSkurlState_Prawning:
    case kSkurlState_Blasted:
    case kSkurlState_LandDieing:
    case kSkurlState_LandDieingTeleport:
    case kSkurlState_Drowning:
    case kSkurlState_Skimming:
        SetActivityInterest(m_tuning.stateInterest[state]);
        break;
    case kSkurlState_Standing:
        // The current creature keeps its interest when it comes to a stand, and so does one that
        // was standing already.
        if (old != kSkurlState_Standing && !IsActiveSkurl())
            SetActivityInterest(ActivityMan::kInterest_None);
        break;
    default:
        break;
    }
}

// ---- the logic step ----

float Skurl::Update(float gameTime)
{
    Block& b = m_block;
    // 1.
    const float answer = PhysicsEntity::Update(gameTime);
    // 2. Push friction.
    if (m_tuning.pushFrictionDecay != 1.0f)
    {
        // Time adds up only in these thrown states. The first such step fixes a reference point;
        // once the creature is far enough from it, timer, factor and reference start over. With a
        // squared reset distance of 100, a move of 6 and 8 gives 36 + 64 = 100 and resets. Other
        // states leave the values where they were.
        if (IsOneOf(b.state, {kSkurlState_Falling, kSkurlState_Sliding, kSkurlState_Prawning,
                              kSkurlState_Blasted, kSkurlState_Skimming}))
        {
            const XVector2f at = GetPosition();
            if (b.pushTimed == 0)
            {
                b.pushReference[0] = at.x;
                b.pushReference[1] = at.y;
                b.pushTimed = 1;
            }
            b.pushTimer += kStep;
            const float dx = at.x - b.pushReference[0];
            const float dy = at.y - b.pushReference[1];
            if (dx * dx + dy * dy >= m_tuning.pushFrictionResetDistSquared)
            {
                b.pushTimer = 0.0f;
                b.pushFactor = 1.0f;
                b.pushTimed = 0;
            }
        }
    }
    // 3. The pending state.
    if (b.pendingState != kSkurlState_None && b.pendingState != b.state)
        SetState(b.pendingState);
    // Also drops a request for the state already held, which never reaches SetState, and anything
    // requested while SetState was running.
    b.pendingState = kSkurlState_None;
    // 4.
    if (IsSimulated() == 0 && b.equipRequested != 0)
        ServeEquipRequest();
    // 5, 6.
    if (IsSimulated() == 0)
    {
        UpdatePose();
        UpdatePresentation();
        // The next held random samples: a firing uses up the first one held.
        if (!b.samples[0].Draw() && !b.samples[1].Draw())
            b.samples[2].Draw();
    }
    // 7. The shove runs out.
    if (b.shoveTarget != -1)
    {
        // The clock starts on the first step that sees a target, not where the target was set.
        // With a delay of 0.5 and a start at 10.0, the target is cleared on the first step later
        // than 10.5.
        if (b.shoveTimed == 0)
        {
            b.shoveEndTime = gameTime + m_tuning.shoveCollisionDelay;
            b.shoveTimed = 1;
        }
        else if (gameTime > b.shoveEndTime)
        {
            b.shoveTarget = -1;
            b.shoveEndTime = -1.0f;
            b.shoveTimed = 0;
        }
    }
    // 8.
    if (b.holdStill != 0)
        SetVelocityXY(0.0f, 0.0f);
    // 9.
    UpdateRestAndFriction();
    // 10. The control step.
    b.control.time = gameTime;
    UpdateControl();
    // The crates this step met are linked now, on the logic thread.
    const int32_t met = b.metCount < 0 ? 0 : b.metCount > 2 ? 2 : b.metCount;
    // At most two ids are read: a count of -1 gives none, a count of 5 gives two. The ids are
    // looked up again here, so a crate that has gone since it was met comes back null and is
    // skipped.
    for (int32_t i = 0; i < met; ++i)
    {
        PhysicsMan* manager = GetManager();
        if (PhysicsEntity* crate = manager != nullptr ? manager->GetEntity(b.metIds[i]) : nullptr)
            IsLinkedTo(crate, 1, 0);
    }
    b.metCount = 0;
    // 11. Crates within reach, while the creature moves itself or its gadget moves it.
    const int32_t effective = GetEffectiveState();
    const bool mayCollect = IsOneOf(effective, {kSkurlState_Walking, kSkurlState_Roping, kSkurlState_GadgetControl}) ||
                            IsGadgetHolding() || (b.control.TestRequest(21) && b.control.TestGadgetFlag(11));
    if (CrateMan* crates = CrateMan::Get(); crates != nullptr && mayCollect)
        crates->CheckCollection(this);
    // 12 - 14. Vehicles within reach, a changed equipment's legacy weapon, the input.
    UpdateEnterableVehicle();
    if ((b.flagsA & kA_EquipChanged) != 0)
        SelectLegacyWeaponForEquip();
    UpdateInput();
    // 15. The physics-side step, after the body's own.
    m_block.frameState = GetEffectiveState();
    // Dispatching comes last because a pool thread may run the step on this same block from here
    // on; logic that writes the block belongs before it. A creature in no collision group gets no
    // physics-side step at all.
    if (IsInCollisionGroupNow())
        DispatchEntityJob(gameTime);
    return answer;
}

namespace
{
// Measured against restTime, so 75 still steps; walking or moving sets the count back to 0.
constexpr float kSettledSeconds = 1.25f;
constexpr int32_t kPhase_WaitingToDraw = 11;
constexpr int32_t kPhase_Holstered = 12;
} // namespace

// The report half of the control record, as the gadget reads it this frame.
void Skurl::WriteControlReport()
{
    Block& b = m_block;
    ControlState& c = b.control;
    c.skurlIndex = b.skurlId;
    c.teamMemberIndex = GetTeamMemberIndex();
    c.teamIndex = GetTeamIndex();
    c.vehicleIndex = b.vehicleIndex;
    // A facing of 0 is reported as left.
    c.facingRight = b.facing > 0 ? 1 : 0;
    const XVector2f p = GetPosition();
    const XVector2f v = GetVelocity();
    c.position[0] = p.x;
    c.position[1] = p.y;
    c.velocity[0] = v.x;
    c.velocity[1] = v.y;
    c.spinAngle = GetSpinAngle();
    c.aimValue = b.aimValue;
    // The flying and gliding tools steer with these; a disabled action reads 0.
    c.upAxis = GetInputValue(kInput_Up);
    c.downAxis = GetInputValue(kInput_Down);
    c.leftAxis = GetInputValue(kInput_Left);
    c.rightAxis = GetInputValue(kInput_Right);
    // On the ground, from the cached probe, every step: a creature standing still since its
    // record was started afresh (a turn's end, a placement in a trial's world) has no landing to
    // report it.
    c.SetStatus(0, IsOnGround(false));
    c.SetStatus(1, b.state == kSkurlState_Sliding || b.state == kSkurlState_Prawning);
    c.SetStatus(3, b.state == kSkurlState_PreJump || b.state == kSkurlState_Jumping);
    c.SetStatus(4, b.state == kSkurlState_Falling);
    c.SetStatus(7, b.state == kSkurlState_Walking);
    c.SetStatus(9, IsSinking());
    c.SetStatus(16, HasPendingDamage());
    c.SetStatus(17, b.tumbling != 0);
    // The gadget's view of the pose: the laser sight shows once a held gadget has settled, and a
    // gadget drawn or being drawn counts as out.
    if (const SkurlPoser* poser = GetPoser())
    {
        const int32_t phase = poser->GetGadgetPhase();
        // Both conditions are needed: a gadget in phases 1 to 10 and a creature at rest long
        // enough. One step of walking clears restTime and with it this status.
        c.SetStatus(12, phase >= 1 && phase <= 10 && b.restTime > kSettledSeconds);
        c.SetStatus(15, phase != kPhase_WaitingToDraw && phase != kPhase_Holstered);
    }
    else
        c.SetStatus(15, false);
    if (b.mineTouched != 0)
    {
        // The touch is passed on once and then forgotten. This function only turns the status on,
        // never off.
        c.SetStatus(18, true);
        b.mineTouched = 0;
    }
}

bool Skurl::IsInCollisionGroupNow() const
{
    return (GetPhysicsBlock().flagsA & PhysicsEntity::kA_InGroup) != 0;
}

void Skurl::DispatchEntityJob(float gameTime)
{
    m_entityJob.SetTime(gameTime);
    // A simulation gets its result before Update returns, since it steps on the spot instead of
    // through the pool.
    if (IsSimulated() != 0)
    {
        m_entityJob.Run();
        return;
    }
    TaskMan* tasks = TaskMan::GetInstance();
    // The pool is asked for only when there is a task manager, because a queued job needs
    // HoldUntilJobsRun. With no manager, no pool or a refused task the step runs inline, so it is
    // run once in each case and never skipped.
    XTThreadPool* pool = tasks != nullptr ? XTThreadPool::GetInstance() : nullptr;
    if (pool == nullptr || FAILED(pool->AddTask(&m_entityJob)))
    {
        m_entityJob.Run();
        return;
    }
    tasks->HoldUntilJobsRun(this);
    // Only a body job still to run this frame can be waited for: inline steps have run by now
    // or run during the walk, before the pool is kicked.
    PhysicsMan* manager = GetManager();
    if (manager != nullptr && manager->IsThreaded())
        AddJobDependent(&m_entityJob);
}

void Skurl::UpdateRestAndFriction()
{
    Block& b = m_block;
    // Walking counts as moving even when the speed is below the threshold, for example against a
    // wall. The applied flag keeps SetFriction to the moments when the drag really changes.
    if (b.state == kSkurlState_Walking || IsMoving(kMovingThreshold))
    {
        b.restTime = 0.0f;
        if (IsKnocked() && b.knockedDragApplied == 0)
        {
            SetFriction(m_tuning.knockedLandDrag);
            b.knockedDragApplied = 1;
        }
    }
    else
    {
        b.restTime += kStep;
        b.knocked = 0;
    }
    // Asks IsKnocked again on purpose: the rest branch above may just have ended the knock, and
    // the normal land drag then returns in the same step.
    if (!IsKnocked() && b.knockedDragApplied != 0)
    {
        SetFriction(m_tuning.landDrag);
        b.knockedDragApplied = 0;
    }
}

void Skurl::UpdatePose()
{
    Block& b = m_block;
    if (!m_poser)
        return;
    const int32_t state = GetEffectiveState();
    if (b.state != kSkurlState_Surrendered)
    {
        // Mode 2 with animation 0 is the standing pose and serves the states without a case, the
        // firing ones among them.
        int32_t mode = 2;
        int32_t anim = 0;
        bool send = true;
        switch (state)
        {
        case kSkurlState_Walking:
            mode = 1, anim = 1;
            break;
        case kSkurlState_Aiming:
        case kSkurlState_Falling:
            // The ground decides, not the state: a Falling creature that was on the ground keeps
            // the standing pose, and an Aiming one in the air gets the airborne pose, mode 5.
            mode = WasOnGround() ? 2 : 5;
            anim = mode == 2 ? 0 : 4;
            break;
        case kSkurlState_PreJump:
            mode = 3, anim = 2;
            break;
        case kSkurlState_RopePrawning:
        case kSkurlState_Jumping:
            // Tumbling changes the animation but not the mode, so tumbling that begins or ends in
            // mid-jump does not send a new pose.
            mode = 4, anim = b.tumbling != 0 ? 8 : 15;
            // A jump without status 2 sends nothing, yet its mode is noted below. RopePrawning is
            // sent regardless.
            send = state == kSkurlState_RopePrawning || b.control.TestStatus(2);
            break;
        case kSkurlState_Roping:
            mode = 6, anim = 14;
            break;
        case kSkurlState_Sliding:
            mode = 7, anim = 13;
            break;
        case kSkurlState_Prawning:
            mode = 8, anim = 8;
            break;
        case kSkurlState_Landing:
            mode = 9, anim = 0;
            break;
        case kSkurlState_Blasted:
            mode = 10, anim = 9;
            break;
        case kSkurlState_Drowning:
            mode = 11, anim = 11;
            break;
        case kSkurlState_Victorious:
            mode = 12, anim = 23;
            break;
        default:
            break;
        }
        // bodyMode remembers the last pose, so the poser hears of changes only and not of every
        // frame. A Surrendered creature does not get here and keeps its mode.
        if (mode != b.bodyMode)
        {
            if (send)
                m_poser->SetAnimState(anim);
            b.bodyMode = mode;
        }
    }
    // A dead, riding or held creature keeps the world position it has, instead of taking it from
    // its own body here.
    const bool mayMove =
        GetLifeState() == kLife_Alive && b.state != kSkurlState_InVehicle && b.holdStill == 0;
    if (mayMove)
        MirrorWorldPosition();
    XVector2f at = GetWorldPosition();
    // The two rope states are drawn at the exact body position; the others get the tuned vertical
    // offset.
    if (state != kSkurlState_RopePrawning && state != kSkurlState_Roping)
        at.y += m_tuning.yOffset;
    const float position[2] = {at.x, at.y};
    const bool riding = state == kSkurlState_InVehicle || state == kSkurlState_UsingStaticGun;
    // A rider is posed upright with the normal (0, 1), since the slope was measured where it last
    // stood.
    const float normal[2] = {riding ? 0.0f : b.groundNormal[0], riding ? 1.0f : b.groundNormal[1]};
    m_poser->Update(this, position, normal, IsFacingRight(), mayMove, IsActiveSkurl(), WasOnGround());
}

void Skurl::UpdatePresentation()
{
    Block& b = m_block;
    const XVector2f at = GetWorldPosition();
    // Each pending flag is cleared as soon as its sound is played, so one impact makes one sound
    // however many frames follow. Update calls this for real creatures only, which keeps
    // simulations silent.
    if (b.impactPending != 0)
    {
        SoundMan::PlaySoundAtWithValue("Skurls/Weapons/SkurlImpact", at, b.impactVolume);
        b.impactPending = 0;
    }
    if (b.gravePending != 0)
    {
        SoundMan::PlaySoundAtWithValue("Skurls/Weapons/GraveImpact", at, b.graveVolume);
        b.gravePending = 0;
    }
    if (b.deathSoundPending != 0)
    {
        SoundMan::PlaySoundAt("Skurls/Weapons/SkurlDeath", at);
        b.deathSoundPending = 0;
    }
    UpdateMatchStatistics();
    ConsumeSpeechTriggers();
    // The thought bubble of the current creature.
    if (m_poser)
    {
        const uint32_t requests = b.thoughtRequests & 0x7FFFu;
        if (IsActiveSkurl() && requests != 0)
        {
            if (b.thoughtShown == 0)
            {
                m_poser->ShowThoughtBubble(true);
                b.thoughtShown = 1;
            }
            int32_t lowest = 0;
            // The lowest set bit wins: requests of 12 (bits 2 and 3) show kind 2. The mask above
            // leaves bits 0 to 14, and the loop ends because requests is not 0 here.
            while ((requests >> lowest & 1u) == 0)
                ++lowest;
            m_poser->SetThoughtKind(lowest);
        }
        else if (b.thoughtShown != 0)
        {
            m_poser->ShowThoughtBubble(false);
            b.thoughtShown = 0;
        }
    }
    // A killed creature that sinks drops into the water.
    if (b.state == kSkurlState_Dead && (b.flagsA & kA_Dead) != 0 && IsSinking() &&
        GetCollideWithGroups() != (1u << kGroup_Ocean))
    {
        // Setting this mask makes the condition above false from the next frame on, so
        // OnEnterWater is called once per sinking body.
        SetCollideWithGroups(1u << kGroup_Ocean);
        OnEnterWater();
    }
    if (b.state == kSkurlState_Surrendered && m_poser && m_poser->IsSurrenderFinished() && HasActivity())
        ReleaseActivity();
    ConsumeReplayEvents();
}

// ---- the physics-side step ----

void Skurl::RunEntityStep(float time)
{
    // Declared first so that it covers the whole step, early returns included. The Post functions
    // use IsInJob to choose between queueing and running at once.
    JobScope scope(*this);
    Block& b = m_block;
    b.stepTime = time;
    if (GetLifeState() != kLife_Alive)
        return;
    if (b.vehicleIndex != -1 && (b.state == kSkurlState_InVehicle || b.state == kSkurlState_UsingStaticGun))
        FollowVehicle();
    // 1.
    TrackAim();
    // 2. Idle to aim, except with the tools used at once and the parachute.
    if (IsActiveSkurl() && !IsMoving(kMovingThreshold))
    {
        ++b.stillFrames;
        // The count is not reset when another condition fails, so a creature still for 40 steps
        // goes to Aiming as soon as the rest holds. Moving or no longer being the current creature
        // sets it back to 0.
        if (b.stillFrames >= kIdleToAimFrames && b.legacyWeapon != 0 && b.state == kSkurlState_Standing &&
            b.pendingState == kSkurlState_None && AimsWhenIdle())
            RequestState(kSkurlState_Aiming);
    }
    else
        b.stillFrames = 0;
    // 3. The legacy animation.
    b.animation.Advance(kAnimationStep);
    // A simulation does not wait for animations: its GettingUp and Landing end on their first
    // step.
    const bool finished = IsSimulated() != 0 || b.animation.Get(nullptr, nullptr) >= 1.0f;
    // 4.
    if (IsExplosionScheduled() || (b.flagsA & kA_Surrendered) != 0)
        return;
    // 5. A fast fall arms the fall damage, a faster one curls the creature up.
    if (b.control.TestMode(4) &&
        IsOneOf(b.state, {kSkurlState_Jumping, kSkurlState_Falling, kSkurlState_Sliding}))
    {
        const float vy = GetVelocity().y;
        if (vy >= m_tuning.fallDamageMinVelocity)
            ArmFallDamage();
        if (vy >= m_tuning.prawnVelY)
        {
            ClearGroundState();
            RequestState(kSkurlState_Prawning);
        }
    }
    // 6.
    WalkStep();
    // 7. By state.
    switch (b.state)
    {
    case kSkurlState_Standing:
        // With a request waiting, the creature is about to leave Standing, and an idle animation
        // would start for nothing.
        if (b.pendingState == kSkurlState_None)
            StartIdleAnimation();
        break;
    case kSkurlState_PreFiring:
        UpdatePreFiring(finished);
        break;
    case kSkurlState_PostFiring:
        UpdatePostFiring();
        break;
    case kSkurlState_RepeatFiring:
        UpdateRepeatFiring();
        break;
    case kSkurlState_RopePrawning:
    case kSkurlState_Prawning:
        // While animation 12 runs, its frame follows the spin: the fraction of the angle, signed
        // by the facing. A spin of 2.25 gives 0.25 facing right and -0.25 facing left; a spin of
        // -0.25 gives 0.75, because floor rounds down. Another animation is left to its own
        // frames.
        if (b.animation.animation == 12)
        {
            const float spin = GetSpinAngle();
            b.animation.SetFrame((spin - std::floor(spin)) * float(b.facing));
        }
        break;
    case kSkurlState_GettingUp:
    case kSkurlState_Landing:
        if (finished)
            RequestRestState();
        break;
    case kSkurlState_PreJump:
    case kSkurlState_Jumping:
        JumpStep();
        break;
    case kSkurlState_Sliding:
        // A slide ends through GettingUp. StopCheck runs later in this step but reads the
        // requested state first, so it finds GettingUp and does not replace it with Standing.
        if (!IsMoving(kMovingThreshold))
            RequestState(kSkurlState_GettingUp);
        break;
    case kSkurlState_Blasted:
    case kSkurlState_Skimming:
        FaceByVelocity(GetVelocity().x);
        break;
    case kSkurlState_Drowning:
        // Until the timer runs out drowning does nothing else; 3 s would take 180 steps. After
        // that the creature stops being busy and loses whatever health it has left.
        if (b.drowningTimer > 0.0f)
            b.drowningTimer -= kStep;
        else
        {
            SetActivityInterest(ActivityMan::kInterest_None);
            PostActivityState(false);
            const int32_t health = GetHealth();
            const int32_t pending = health == kSpecialHealth ? GetPendingDamageInSlot(1) : GetPendingDamage();
            // Only the part not yet pending is added: health 100 with 30 pending posts 70, and
            // once that has been counted the difference is 0 and nothing more is posted. The
            // 64-bit subtraction cannot overflow.
            const int64_t owed = int64_t(health) - int64_t(pending);
            if (owed >= 1)
                PostPendingDamage(int32_t(owed), 1);
        }
        break;
    default:
        break;
    }
    // 8.
    StopCheck();
    // 9.
    MeasureGroundIfFlagged();
    // 10.
    if (b.state != kSkurlState_Jumping)
        b.aftertouchBlocked = 0;
    // 11.
    MirrorWorldPosition();
    // 12.
    UpdatePendingDamageInterest();
    // 13.
    if (IsSimulated() == 0 && b.state == kSkurlState_Blasted)
    {
        const XVector2f at = GetPosition();
        const float dx = at.x - b.blastStartPosition[0];
        const float dy = at.y - b.blastStartPosition[1];
        if (dx * dx + dy * dy > kThrownFar * kThrownFar)
            b.speech[1] |= kSpeechB_ThrownFar;
    }
}

void Skurl::MirrorWorldPosition()
{
    XVector2f at = GetPosition();
    // The base class is named outright, so an override of SetWorldPosition in the creature is not
    // called.
    PhysicsEntity::SetWorldPosition(LegacyLandscape::LandscapeToWorld(at));
}

void Skurl::RequestRestState()
{
    // A victorious creature that is knocked about goes back to its victory state and not to
    // Standing.
    RequestState((m_block.flagsB & kB_Victorious) != 0 ? kSkurlState_Victorious : kSkurlState_Standing);
}

void Skurl::FaceByVelocity(float vx)
{
    // Between -0.4 and 0.4, both included, the facing stays, so a nearly vertical flight does not
    // flip the creature from step to step.
    if (vx < -0.4f)
        m_block.facing = -1;
    else if (vx > 0.4f)
        m_block.facing = 1;
}

// Sorts the states into three: thrown or airborne ones come to rest when movement stops, rope,
// drowning and riding ones are left alone, and any other that moves while mode 4 is set starts
// Falling.
void Skurl::StopCheck()
{
    // Pending first: a take-off asks for Jumping while the creature is still in PreJump.
    const int32_t state = GetEffectiveState();
    if (IsOneOf(state,
                {kSkurlState_RopePrawning, kSkurlState_Jumping, kSkurlState_Falling, kSkurlState_Sliding,
                 kSkurlState_Prawning, kSkurlState_Blasted, kSkurlState_Skimming}))
    {
        if (!IsMoving(kMovingThreshold))
            RequestRestState();
        return;
    }
    if (IsOneOf(state, {kSkurlState_Roping, kSkurlState_Drowning, kSkurlState_InVehicle,
                        kSkurlState_UsingStaticGun}))
        return;
    if (m_block.control.TestMode(4) && IsMoving(kMovingThreshold))
    {
        ClearGroundState();
        RequestState(kSkurlState_Falling);
    }
}

void Skurl::MeasureGroundIfFlagged()
{
    Block& b = m_block;
    // The flag stays set while the creature moves, so the measurement is put off rather than lost.
    if (IsSimulated() != 0 || (b.flagsA & kA_MeasureGround) == 0 || IsMoving(kMovingThreshold))
        return;
    // Level ground, which stands if the measurement writes nothing.
    XVector2f statistics = {0.0f, 1.0f};
    MeasureGroundSlope(GetPosition(), m_tuning.walkStep, nullptr, &statistics);
    // The slope's rise over run turned into the ground's normal.
    float nx = statistics.x;
    float ny = statistics.y;
    // Still the squared length; the root is taken below. A slope of (3, 4) gives 25, root 5 and
    // the normal (0.6, 0.8). A vector close to zero is stored undivided to avoid dividing by 0.
    const float length = nx * nx + ny * ny;
    if (length > 1e-9f)
    {
        const float root = XMath::Sqrt(length);
        nx /= root;
        ny /= root;
    }
    b.groundNormal[0] = nx;
    b.groundNormal[1] = ny;
    b.flagsA &= uint8_t(~kA_MeasureGround);
}

void Skurl::UpdatePendingDamageInterest()
{
    if (!HasPendingDamage())
        return;
    if (!IsExplosionSuppressed())
    {
        // Interest goes to the latest damaged creature alone. With a tuned value of 5, an interest
        // of 3 becomes 5 for that creature and none for the others, while an interest of 7 is kept
        // by both.
        const int32_t interest = GetActivityInterest();
        if (!IsLatestDamaged())
        {
            if (interest <= m_tuning.pendingDamageInterest)
                SetActivityInterest(ActivityMan::kInterest_None);
        }
        else if (interest < m_tuning.pendingDamageInterest)
            SetActivityInterest(m_tuning.pendingDamageInterest);
    }
    // Not tied to the suppression test above: a creature with pending damage that is still being
    // thrown or getting up is marked on each step.
    if (IsOneOf(m_block.state,
                {kSkurlState_RopePrawning, kSkurlState_GettingUp, kSkurlState_Landing, kSkurlState_Falling,
                 kSkurlState_Sliding, kSkurlState_Prawning, kSkurlState_Blasted, kSkurlState_Skimming}))
        MarkHealthChanged();
}
