// The swing itself: the control steps of a use (wind-up, punches, recovery, completion), one punch
// at the target box, and the watch that plays the fanfare for a creature knocked out of play.
#include "Skurls/Gadgets/Melee/PunchGadget.h"

#include "Skurls/Creature/ControlState.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/PhysicsEntity.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/EffectsMan.h"
#include "Skurls/Render/PostProcessor.h"

namespace
{
// Group 6 is left out here although IsSkippedByPunch counts it among the owner's own bodies, so a
// hit on group 6 sets no fanfare target.
bool IsCreatureGroup(int32_t group)
{
    return group >= 2 && group <= 5;
}

// World y grows upwards, so bottom is the smaller bound. A point exactly on an edge still counts
// as inside.
bool Inside(const WS_Rect& bounds, const XVector2f& world)
{
    return world.x >= bounds.left && world.x <= bounds.right && world.y >= bounds.bottom && world.y <= bounds.top;
}
} // namespace

// One state is handled per call, so a state set inside a case is acted on in the next frame. The
// sinking test comes before the switch and therefore reaches Finish in the same frame.
void PunchGadget::UpdateControl(ControlState& control)
{
    BaseGadget::UpdateControl(control);
    PunchBlock& b = m_punchBlock;
    // Sinking cuts short a use under way; a finished one is not completed a second time.
    if (control.TestStatus(9) && b.state < kPunch_Finishing)
        b.state = kPunch_Finishing;
    if (AimAngleHelper* aim = GetAimHelper())
        aim->Update(&control);
    // The watch runs before the switch in every state. A creature hit by this frame's punch is
    // first looked at next frame, and it is still followed after the use has finished.
    WatchFanfareTarget(control);
    // The owner's clock: the match's game time in the match, the world's own in a simulation
    // world, whose steps do not move the match's clock.
    const float now = control.time;
    switch (b.state)
    {
    case kPunch_Ready:
        UpdateReady(control, now);
        break;
    case kPunch_WindUp:
        UpdateWindUp(control, now);
        break;
    case kPunch_Punching:
        UpdatePunching(control, now);
        break;
    case kPunch_Recovering:
        if (now >= b.phaseEnd)
            b.state = kPunch_Finishing;
        break;
    case kPunch_Finishing:
        Finish(control);
        break;
    default:
        UpdateMovedLatch(control);
        break;
    }
    // Read after the switch, so the flag goes up in the frame the press is accepted and is already
    // down in the frame Finish runs.
    control.SetGadgetFlag(6, b.state >= kPunch_WindUp && b.state <= kPunch_Finishing);
}

void PunchGadget::UpdateReady(ControlState& control, float now)
{
    UpdateAimPose();
    if (IsFirePressed())
    {
        // The press is used up before CanDeploy is asked, so a refused press does not stay
        // waiting.
        ConsumeFire();
        if (!CanDeploy(control))
            return;
        // The end is a time on the owner's clock, not a countdown: a press at 10.0 with a length
        // of 0.25 gives 10.25, and the first frame at or past that swings.
        m_punchBlock.phaseEnd = now + m_punch.prePunchLength;
        m_punchBlock.state = kPunch_WindUp;
    }
    if (m_punchBlock.debugLines != 0)
        DrawTargetBox(GetTargetPoint(control), kPunchDebugLayer);
    control.SetMode(21, false);
}

void PunchGadget::UpdateWindUp(ControlState& control, float now)
{
    if (now < m_punchBlock.phaseEnd)
        return;
    RecordDeployment();
    RecordWeaponFired();
    if (IsRealWorld())
        if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
            stats->SetTurnClockRunning(true);
    // Punch and PunchBlast copy the gadget's explosion, so it has to be set up before the swing.
    SetupExplosionDesc(GetTargetPoint(control), true);
    m_punchBlock.state = kPunch_Punching;
    RequestVehiclePose();
    Punch(control, false);
}

void PunchGadget::UpdatePunching(ControlState& control, float now)
{
    PunchBlock& b = m_punchBlock;
    // The wind-up's swing has already counted one. With one punch allowed the next frame starts
    // the recovery; with three, the state waits here for two more presses, without a time limit.
    if (b.punchCount >= b.punchesAllowed)
    {
        b.phaseEnd = now + m_punch.backFlipLength;
        b.state = kPunch_Recovering;
    }
    // A press in the frame the last punch is counted still swings: only the owner's state is
    // asked, not the uses left.
    if (IsFirePressed())
    {
        ConsumeFire();
        if (CheckDeployConditions(control))
        {
            SetupExplosionDesc(GetTargetPoint(control), true);
            RequestVehiclePose();
            Punch(control, false);
            // A watcher counts a strike again apart from the use's completion, which
            // OnCompletion reports on its own.
            if (GadgetWatcher* watcher = GetWatcher())
                watcher->OnFinished();
        }
    }
    UpdateMovedLatch(control);
}

void PunchGadget::Finish(ControlState& control)
{
    if (IsRealWorld())
        if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
        {
            stats->SetTargetChosen(true);
            stats->SetTurnClockRunning(true);
        }
    OnCompletion();
    // Finished falls into the default case of UpdateControl, which keeps the completion from being
    // reported twice.
    m_punchBlock.state = kPunch_Finished;
    UpdateMovedLatch(control);
}

// Once movedSinceFinishing is set, bit 21 stays off even when the owner stands still again,
// because the latch is not cleared here.
void PunchGadget::UpdateMovedLatch(ControlState& control)
{
    if (control.TestStatus(7) || control.TestStatus(3) || control.TestStatus(4))
    {
        m_punchBlock.movedSinceFinishing = 1;
        control.SetMode(21, false);
        return;
    }
    control.SetMode(21, m_punchBlock.movedSinceFinishing == 0);
}

bool PunchGadget::IsSkippedByPunch(PhysicsEntity* entity, const ControlState& control, const XVector2f& centre,
                                   const XVector2f& owner)
{
    const int32_t group = entity->GetCollisionGroup();
    if (!IsMeleeGroup(group))
        return true;
    // When the owner may not be hit, both its creature and the vehicle or gun it uses are spared.
    // A vehicle index of -1 means none, and without that test it would match every body that also
    // reports -1.
    if (!m_punch.canPunchSelf)
    {
        if (group >= 2 && group <= 6 && entity->GetSkurlIndex() == control.skurlIndex)
            return true;
        if (control.vehicleIndex != -1 && (group == kGroup_Vehicle || group == kGroup_StaticGun) &&
            entity->GetVehicleIndex() == control.vehicleIndex)
            return true;
    }
    if (!m_punch.canPunchMoving && entity->IsMoving(kMovingThreshold))
        return true;
    // This must come before the bounds are asked for, since they are taken from the mask.
    if (entity->GetCollisionMask() == nullptr)
        return true;
    float box[4];
    entity->GetMaskBoundsAt(entity->GetLandscapePosition(), box);
    if (!Overlaps(box, centre, GetTargetHalfSize()))
        return true;
    // box[1] is the top edge and world y grows upwards. With the owner at 100 and an allowance of
    // 10, a body whose top is at 89 is passed over and one at 90 is hit.
    if (box[1] < owner.y - m_punch.heightAllowance)
        return true;
    const XVector2f at = entity->GetWorldPosition();
    // The product is negative when the box centre and the body lie on opposite sides of the owner:
    // 20 times -5 gives -100 and the body is spared. A centre straight above or below the owner
    // gives 0 and spares nothing.
    return m_punch.preventHittingTargetsBehind && (centre.x - owner.x) * (at.x - owner.x) < 0.0f;
}

ExplosionDesc PunchGadget::PunchBlast(const XVector2f& origin, const ControlState& control) const
{
    ExplosionDesc blast = GetExplosion();
    const Settings& settings = GetSettings();
    blast.epicentre[0] = origin.x + settings.explosionOffset[0];
    // The epicentre is kept in landscape coordinates, where y grows downwards: a world y of 50
    // with an offset of 5 becomes -55.
    blast.epicentre[1] = -(origin.y + settings.explosionOffset[1]);
    blast.sourceValue = control.ownerEntityId;
    blast.attackerTeam = control.teamIndex;
    blast.attackerCreature = control.skurlIndex;
    blast.attackerExtra = control.vehicleIndex;
    return blast;
}

void PunchGadget::Punch(ControlState& control, bool force)
{
    PunchBlock& b = m_punchBlock;
    const bool real = IsRealWorld();
    if (GadgetWatcher* watcher = GetWatcher())
        watcher->OnDeployed();
    const XVector2f ownerAt =
        GetOwner() != nullptr ? GetOwnerWorldPosition() : XVector2f{control.position[0], -control.position[1]};
    if (real)
    {
        b.swingSoundPending = 1;
        b.soundPosition[0] = ownerAt.x;
        b.soundPosition[1] = ownerAt.y;
    }
    PhysicsMan* physics = GetPhysicsMan();
    // With no active bodies the swing ends here: its sound is already pending, but no land is cut
    // and punchCount does not go up.
    if (physics == nullptr || physics->GetActiveCount() == 0)
        return;
    const XVector2f centre = GetTargetPoint(control);
    b.punched = 1;
    b.lastPunchHoldEnd = control.time + b.punchHold;
    XVector2f aim{0.0f, 0.0f};
    if (AimAngleHelper* helper = GetAimHelper())
        helper->GetAimAngle(control.facingRight == 1 ? 1 : 0, &aim);
    bool hit = false;
    XVector2f lastHit{0.0f, 0.0f};
    const uint32_t count = physics->GetActiveCount();
    for (uint32_t slot = 0; slot < count; ++slot)
    {
        PhysicsEntity* entity = physics->GetActiveEntity(slot);
        if (entity == nullptr || IsSkippedByPunch(entity, control, centre, ownerAt))
            continue;
        const XVector2f at = entity->GetWorldPosition();
        // An outward push starts at the box centre. Otherwise the origin lies one aim vector
        // behind the body, so the push follows the aim: a body at (10, 5) with aim (1, 0) is
        // pushed from (9, 5).
        const XVector2f origin = m_punch.outwardForce ? centre : XVector2f{at.x - aim.x, at.y - aim.y};
        entity->ApplyExplosion(PunchBlast(origin, control));
        lastHit = at;
        hit = true;
        if (b.playsFanfare != 0 && IsCreatureGroup(entity->GetCollisionGroup()))
        {
            // There is one watch slot, so the last creature hit in the loop is the one followed.
            // Clearing fanfareSettled lets its fanfare play even if an earlier one already has.
            b.fanfareTarget = entity->GetSkurlIndex();
            b.fanfareSettled = 0;
        }
    }
    // The land is cut at the box centre whether or not a body was hit.
    if (GetBlastGouge() > 0.0f)
    {
        ExplosionDesc gouge = GetExplosion();
        gouge.epicentre[0] = centre.x;
        gouge.epicentre[1] = -centre.y;
        if (ExplosionMan* explosions = ExplosionMan::GetInstance())
            explosions->CutLandscape(gouge, false);
        if (real)
            if (PostProcessor* post = PostProcessor::GetInstance())
                post->PlayExplosionEffects(GetPostProcessSection());
    }
    if (real)
    {
        if (hit || force)
        {
            const float offset = m_punch.explosionParticleOffset[0];
            // A forced impact sits at the owner, with the particle offset mirrored by facing; an
            // ordinary one sits at the last body hit.
            const XVector2f at = force || !hit ? XVector2f{ownerAt.x + (control.facingRight == 1 ? offset : -offset),
                                                           ownerAt.y + m_punch.explosionParticleOffset[1]}
                                               : lastHit;
            if (ExplosionMan* explosions = ExplosionMan::GetInstance())
                explosions->PlayRumble(GetExplosion());
            if (PostProcessor* post = PostProcessor::GetInstance())
                post->PlayExplosionEffects(GetPostProcessSection());
            static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            if (!m_punch.explosionParticleName.IsEmpty())
                EffectsMan::SpawnTransientEffect(static_cast<const char*>(m_punch.explosionParticleName), 3, at,
                                                 kWhite);
            b.impactSoundPending = 1;
            // The swing and impact sounds share one position, so a hit moves the swing sound from
            // the owner to the impact as well.
            b.soundPosition[0] = at.x;
            b.soundPosition[1] = at.y;
        }
        if (BaseTurnStats* stats = BaseTurnStats::GetInstance())
            stats->SetUsedWeapon(false);
    }
    ++b.punchCount;
}

void PunchGadget::WatchFanfareTarget(ControlState& control)
{
    (void)control;
    PunchBlock& b = m_punchBlock;
    // A negative target means that no creature is being watched.
    if (!IsRealWorld() || b.fanfareTarget < 0 || b.playsFanfare == 0)
        return;
    SkurlMan* creatures = SkurlMan::GetInstance();
    auto* creature = creatures != nullptr ? dynamic_cast<PhysicsEntity*>(creatures->GetSkurl(uint32_t(b.fanfareTarget)))
                                          : nullptr;
    if (creature == nullptr)
        return;
    const XVector2f at = creature->GetWorldPosition();
    // While the creature is inside the world and not sinking there is nothing to announce; leaving
    // the bounds or sinking lets the code below run, and fanfareSettled limits it to once per hit.
    if (Inside(LandscapeMan::GetWorldBounds(), at) && !creature->IsSinkingNow())
        return;
    if (b.fanfareSettled != 0)
        return;
    b.fanfarePending = 1;
    b.soundPosition[0] = at.x;
    b.soundPosition[1] = at.y;
    b.fanfareSettled = 1;
}
