// The vehicle's frame: its parts laid out around its angle and followed, its meshes turned and
// placed, the collision-ignore and settle timers, and how interesting it is to the camera.
#include <cfloat>

#include "Skurls/AI/AISimulationManager.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Gadgets/BaseGadget.h"
#include "Skurls/Gadgets/GadgetMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/TaskTree/TaskObject.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehiclePart.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "XMath/XFastMath.h"

namespace
{
// Both rest limits are squares, compared with squared lengths so that no root is needed: 40 units
// from the target place, and a speed of 2.
constexpr float kRestDistanceSquared = 40.0f * 40.0f;
constexpr float kRestSpeedSquared = 4.0f;
constexpr float kOnTopReach = 20.0f;
// None is 2, not the lowest level, so levels are compared for equality with it. A level of 1 still
// counts as interesting in UpdateActivity.
constexpr int32_t kInterestNone = 2;
constexpr int32_t kInterestNotInteresting = 1;
constexpr int32_t kInterestSkurlAiming = 7;
// These are indices into m_interest, counted from 0, so their order must match the order in which
// that table is laid out.
enum InterestKey : uint32_t
{
    kCurrentMoving,
    kNotCurrentMoving,
    kDeployingGadget,
    kRetreat,
    kRetreatMoving,
    kDying,
};

// World y grows upward and landscape y downward. Negating y is its own inverse, so the same flip
// serves both directions.
XVector2f ToLandscape(const XVector2f& world)
{
    return {world.x, -world.y};
}

XVector2f ToWorld(const float* landscape)
{
    return {landscape[0], -landscape[1]};
}
} // namespace

// ---- the frame ----

float BaseVehicle::Update(float gameTime)
{
    DestructibleEntity::Update(gameTime);
    TickTimer(m_block.settleTimer);
    // Pooled vehicles wait paused and dead.
    if ((GetFlags() & kTaskFlag_Paused) != 0 || GetLifeState() != kLife_Alive)
        return kLogicStep;
    if (IsUnderWater(GetLandscapePosition().y))
        DestroyParts();
    // everySinking starts true and is only ever narrowed, so without the test for parts a vehicle
    // that has none would sink at once.
    if (!GetStateBit(kBit_Sinking) && !m_parts.empty())
    {
        bool everySinking = true;
        for (const HuxPtr<VehiclePart>& part : m_parts)
            everySinking = everySinking && part->IsSinkingNow();
        // The level is compared with landscape y, which grows downward: with water at 500, a part
        // at 510 is below it and one at 490 is above.
        const float water = BaseTurnStats::GetWaterLevel(true);
        bool below = false;
        for (const HuxPtr<VehiclePart>& part : m_parts)
            below = below || (!part->IsAmphibious() && part->GetPreviousPositionRef()[1] > water);
        // One submerged part that is not amphibious is enough, while the other route needs every
        // part to be sinking.
        if (everySinking || below)
            Sink();
    }
    ConsumeQueuedExplosions(gameTime);

    // The state is remembered before the parts and the weapon run, because the tests further down
    // look for what began in this frame.
    const bool wasMoving = IsMoving();
    // This is a copy of the raw byte, so the later mask works only while kBit_Jumping is below 8.
    const uint8_t firstByte = m_block.state[0];
    const bool wasFiring = IsFiringHeld();
    const XVector2f before = GetWorldPosition();
    // Both steps come between the two position readings, so a shift made by either one counts in
    // the frame's velocity.
    StepParts(gameTime);
    UpdateWeaponControl(gameTime);

    if (IsControlledThisTurn())
    {
        const bool jumpedNow = (firstByte & (1u << kBit_Jumping)) == 0 && IsJumping();
        float start = 0.0f;
        // Firing outranks jumping, and jumping outranks starting to move. A time of zero passes
        // the choice on: with times of 1, 0.5 and 0 for move, jump and fire, firing and jumping in
        // one frame gives 0.5. Starting to move counts only with another vehicle on top.
        if (!wasFiring && IsFiringHeld() && m_ignoreTimes[2] > 0.0f)
            start = m_ignoreTimes[2];
        else if (jumpedNow && m_ignoreTimes[1] > 0.0f)
            start = m_ignoreTimes[1];
        else if (!wasMoving && IsMoving() && m_ignoreTimes[0] > 0.0f && IsVehicleOnTop())
            start = m_ignoreTimes[0];
        // A new start replaces whatever is left of a running timer, even when the new time is
        // shorter.
        if (start > 0.0f)
        {
            m_block.ignoreTimer = start;
            m_block.ignoreActive = 1;
        }
    }

    const XVector2f now = GetWorldPosition();
    // The position change scaled by the logic step, as every reader of it expects.
    m_block.velocity[0] = (now.x - before.x) * kLogicStep;
    m_block.velocity[1] = (now.y - before.y) * kLogicStep;
    PlaceMeshes();

    // While someone is inside, this block is skipped and kBit_CurrentSkurlAtVehicle keeps its last
    // value.
    if (!HasOccupant())
    {
        const BaseEntity* current = SkurlMan::GetInstance() != nullptr ? SkurlMan::GetInstance()->GetCurrentSkurl(-1) : nullptr;
        Skurl* creature = const_cast<Skurl*>(dynamic_cast<const Skurl*>(current));
        // A vehicle index of -1 is ruled out first, so a vehicle without an index cannot match
        // whatever GetEnterableVehicle returns.
        const bool at = creature != nullptr && m_block.vehicleIndex != -1 &&
                        creature->GetEnterableVehicle(false) == m_block.vehicleIndex;
        // The comparison has to come before the new value is stored, or the change would never be
        // noticed.
        if (at != IsCurrentSkurlAtVehicle())
            SetStateBit(kBit_ProximityChanged, true);
        SetStateBit(kBit_CurrentSkurlAtVehicle, at);
    }
    UpdateAnimations(gameTime);
    AdvanceAnimations(kLogicStep);
    UpdateSounds(gameTime);
    UpdateActivity(gameTime);
    UpdateParticles(gameTime);

    // The timer already counts down in the frame that started it: a time of exactly one kLogicStep
    // starts and ends within the same Update.
    if (m_block.ignoreTimer > 0.0f)
    {
        m_block.ignoreTimer -= kLogicStep;
        if (m_block.ignoreTimer <= 0.0f)
            m_block.ignoreActive = 0;
    }
    // These bits report one frame's events and are cleared after animations, sounds, activity and
    // particles have had their turn. A paused or dead vehicle returns before this point, so bits
    // set meanwhile wait for its next full frame.
    for (const uint32_t bit : {kBit_OccupantChangedThisFrame, kBit_FacingChanged, kBit_OccupantChanged,
                               kBit_ProximityChanged, kBit_FireQueued})
        SetStateBit(bit, false);
    // Impact suppression outlives the frame for as long as the vehicle is settling, and ends with
    // the first frame that finds it settled.
    if (!GetStateBit(kBit_Settling))
        SetStateBit(kBit_ImpactSuppressed, false);
    return kLogicStep;
}

// The queue is filled from the front, so the first invalid id ends it. The hit is registered with
// the history before Applies and LimitDamage are asked about it.
void BaseVehicle::ConsumeQueuedExplosions(float gameTime)
{
    const int32_t turn = int32_t(BaseTurnStats::GetTurnNumber());
    for (uint32_t i = 0; i < kQueuedExplosions && m_block.queued[i].IsIdValid(); ++i)
    {
        ExplosionDesc& explosion = m_block.queued[i];
        const float factor = m_block.history.RegisterHit(explosion, turn, gameTime);
        const bool counts = m_block.history.Applies();
        // The history's factor scales the queued damage before the limit is applied: a factor of
        // 0.5 on 60 offers 30 to LimitDamage.
        const float damage = m_block.history.LimitDamage(explosion, factor * m_block.queuedDamage[i]);
        if (damage > 0.0f && counts)
        {
            // The fraction is dropped in the same way for the pending damage and the history's
            // total, so the two agree: 37.8 adds 37 to both.
            AddPendingDamage(int32_t(damage), 0);
            m_block.history.AddToTotal(explosion, int32_t(damage));
        }
        // The slot is emptied whether or not it did damage. That makes its id invalid, so the same
        // explosion is not counted again next frame.
        explosion = ExplosionDesc();
        m_block.queuedDamage[i] = 0.0f;
    }
}

void BaseVehicle::PlaceMeshes()
{
    const XVector2f at = GetWorldPosition();
    // Facing 0 mirrors the mesh: its sideways offset and its x scale both change sign. With the
    // vehicle at x 100 and an offset of 5, the mesh stands at 95 instead of 105.
    const float mirror = m_block.facing == 0 ? -1.0f : 1.0f;
    // Every stage mesh showed the same angle last frame, so each turns from there: the turn is
    // the vehicle's one turn of this frame, not one per mesh.
    const float shownAngle = m_block.meshAngle;
    const float turnSpeed = m_block.meshTurnSpeed;
    const uint8_t turnDirection = m_block.meshTurnDirection;
    for (const HuxPtr<BaseMesh>& mesh : m_meshes)
    {
        if (!mesh)
            continue;
        mesh->SetPosition(at.x + m_meshOffset.x * mirror, at.y + m_meshOffset.y, m_block.meshDepth * 0.01f);
        // UpdateMeshRotation writes all three of these. Without the reset, a turn of 2 from angle
        // 10 would show the first mesh at 12 and the second at 14.
        m_block.meshAngle = shownAngle;
        m_block.meshTurnSpeed = turnSpeed;
        m_block.meshTurnDirection = turnDirection;
        UpdateMeshRotation(mesh.Get());
        mesh->SetScale(m_meshScale * mirror, m_meshScale, m_meshScale * 0.01f);
    }
}

// ---- the parts ----

void BaseVehicle::StepParts(float gameTime)
{
    // Returning here also keeps the mean from being divided by zero. The state bits and the
    // position stay as they were.
    if (m_parts.empty())
        return;
    const float count = float(m_parts.size());
    XVector2f centre{0.0f, 0.0f};
    for (const HuxPtr<VehiclePart>& part : m_parts)
    {
        const XVector2f p = ToWorld(part->GetPreviousPositionRef());
        // The body's centre is the plain mean of the parts' stored positions, rigid and simulated
        // parts alike.
        centre.x += p.x / count;
        centre.y += p.y / count;
    }
    float sine = 0.0f;
    float cosine = 1.0f;
    XMath::FastSinCos(&sine, &cosine, m_block.bodyAngle);

    // A vehicle at rest wakes its parts every sixteenth frame, so that land cut from under it
    // lets it fall.
    bool wake = false;
    if (IsSettled())
    {
        wake = m_block.restCheck == 0;
        // The count runs only while the vehicle is settled. It wakes the parts at 0 and then
        // reloads, so the period is kRestCheckFrames plus one frame.
        m_block.restCheck = wake ? int32_t(kRestCheckFrames) : m_block.restCheck - 1;
    }

    // Read before the new rest state is stored, so that coming to rest can be told from having
    // been at rest already.
    const bool wasAtRest = IsAtRest();
    bool moving = false, jumping = false, everyJumping = true, falling = false, grounded = false, floating = false;
    // Rest is assumed until a simulated part disproves it, so a vehicle made only of rigid parts
    // counts as at rest and on the ground.
    bool atRest = true;
    bool anySimulated = false;
    for (const HuxPtr<VehiclePart>& part : m_parts)
    {
        part->StorePreviousState();
        if (wake && !part->IsRigid())
        {
            // A pinned part has to be released where it stands before gravity can move it again.
            if (part->IsPartPinned())
                part->Release(part->GetWorldPosition());
            part->SetGravityEnabled(true);
        }
        const XVector2f offset = part->GetOffset();
        // This turns the part's offset by the body angle around the centre: with an offset of (10,
        // 0) and a quarter turn, sine is 1 and cosine 0, and the target lies 10 units above the
        // centre.
        const XVector2f target{centre.x + offset.x * cosine - offset.y * sine,
                               centre.y + offset.x * sine + offset.y * cosine};
        part->SetTargetPosition(target.x, target.y);
        if (part->IsRigid())
        {
            part->SetPosition(ToLandscape(target));
            part->SetWorldPosition(target);
            // Rigid parts follow the body and never jump: only simulated ones tell whether the
            // whole vehicle is in the air.
            continue;
        }
        const XVector2f at = part->GetWorldPosition();
        part->SetWorldPosition(at);
        part->SetStepped(true);
        // The qualified call asks the base class directly, past the part's own version. Either
        // answer is enough to count as moving.
        const bool partMoving = part->IsMoving(0u) || part->PhysicsEntity::IsMoving(0.0f);
        const bool partJumping = part->IsJumping();
        anySimulated = true;
        moving = moving || partMoving;
        jumping = jumping || partJumping;
        everyJumping = everyJumping && partJumping;
        // A pinned part is held in place, so its falling state says nothing about the vehicle.
        falling = falling || (part->IsFalling() && !part->IsPartPinned());
        grounded = grounded || part->IsOnGround(false);
        floating = floating || (part->IsAmphibious() && part->IsRestingOnWater());
        const float dx = at.x - target.x;
        const float dy = at.y - target.y;
        const XVector2f v = part->GetVelocity();
        // A part 30 and 20 units off its target gives 1300, within 1600, and a velocity of (1, 1)
        // gives 2, within 4, so it rests if it neither moves nor jumps. One part that fails keeps
        // the whole vehicle awake.
        const bool partAtRest =
            dx * dx + dy * dy <= kRestDistanceSquared && v.x * v.x + v.y * v.y <= kRestSpeedSquared && !partMoving && !partJumping;
        atRest = atRest && partAtRest;
    }

    SetStateBit(kBit_Jumping, jumping);
    SetStateBit(kBit_Falling, falling);
    SetStateBit(kBit_AtRest, atRest);
    // One part on the ground is enough here, whereas rest needs all the simulated ones.
    SetStateBit(kBit_OnGround, atRest || grounded);
    SetStateBit(kBit_Floating, floating);
    // Water contact outlasts floating: a vehicle that leaps from the water with every simulated
    // part jumping keeps it, until some part no longer jumps and none floats. anySimulated is
    // needed because everyJumping stays true when there is nothing to test.
    if (floating)
        SetStateBit(kBit_WaterContact, true);
    else if (!everyJumping || !anySimulated)
        SetStateBit(kBit_WaterContact, false);
    SetStateBit(kBit_Moving, moving);

    // The mean is taken again because the loop above stored fresh positions. Moves made since the
    // last frame's step, such as those the weapon asked for, enter the vehicle's position here.
    centre = {0.0f, 0.0f};
    for (const HuxPtr<VehiclePart>& part : m_parts)
    {
        const XVector2f p = ToWorld(part->GetPreviousPositionRef());
        centre.x += p.x / count;
        centre.y += p.y / count;
    }
    SetWorldPosition(centre);
    // A block holds until the vehicle turns round or gets a full unit away from where it was
    // blocked: a shift of (0.6, 0.8) is just enough.
    if (IsBlocked())
    {
        const float dx = centre.x - m_block.blocked[0];
        const float dy = centre.y - m_block.blocked[1];
        if (IsFacingChanged() || dx * dx + dy * dy >= 1.0f)
            SetStateBit(kBit_Blocked, false);
    }

    // Facing right, the front part is the last: it leads the second pass.
    const bool reverse = m_block.facing == 1;
    // True only in the frame in which rest begins, so the parts are stopped and pinned once and
    // not in every resting frame.
    const bool cameToRest = atRest && !wasAtRest;
    for (size_t n = 0; n < m_parts.size(); ++n)
    {
        VehiclePart* part = m_parts[reverse ? m_parts.size() - 1 - n : n].Get();
        // The order decides: one moving part gives gravity to all, even when others are falling,
        // and the parts are stopped only if none moves or falls.
        if (moving)
            part->SetGravityEnabled(true);
        else if (falling)
            part->SetStepped(false);
        else if (cameToRest)
        {
            // The speed is cleared before the part is pinned where it stands.
            part->SetVelocity({0.0f, 0.0f});
            if (!part->IsRigid() && !part->IsPartPinned())
                part->Pin(part->GetWorldPosition());
        }
        part->UpdatePart(gameTime);
        part->StorePreviousState();
        // The first blocked part of the pass sets the bit and later ones are passed over. The
        // centre kept here is the point the release test measures from in later frames.
        if (!IsBlocked() && part->IsBlocked())
        {
            SetStateBit(kBit_Blocked, true);
            m_block.blocked[0] = centre.x;
            m_block.blocked[1] = centre.y;
        }
    }
}

void BaseVehicle::UpdateMeshRotation(BaseMesh* mesh)
{
    // Without a mesh the shown angle and its turning speed are left unchanged.
    if (mesh == nullptr)
        return;
    // The shown angle is the block's, not the mesh's: the mesh's rotation is in no snapshot.
    const float a = m_block.bodyAngle - m_block.meshAngle;
    const float maxStep = m_maxMeshTurnStep;
    float speed = maxStep;
    if (IsGroundVehicleType(m_block.vehicleType))
    {
        // Ground vehicles gather speed when they turn one way, negative when facing right and
        // otherwise positive or zero. The other way they turn at the full step. A change of way
        // starts the speed again from zero.
        const bool needed = m_block.facing == 1 ? a < 0.0f : a >= 0.0f;
        if (needed != (m_block.meshTurnDirection != 0))
            m_block.meshTurnSpeed = 0.0f;
        if (needed)
        {
            // The speed grows by a share of the full step and is held between 0 and that step:
            // with an acceleration of 0.25 and a step of 4, it goes 1, 2, 3, 4 and stays there.
            const float grown = m_meshTurnAcceleration * maxStep + m_block.meshTurnSpeed;
            m_block.meshTurnSpeed = grown < 0.0f ? 0.0f : (grown > maxStep ? maxStep : grown);
        }
        else
            m_block.meshTurnSpeed = maxStep;
        m_block.meshTurnDirection = needed ? 1 : 0;
        speed = m_block.meshTurnSpeed;
    }
    else
    {
        // Other vehicle types turn at the full step, and their direction is kept at a fixed value.
        m_block.meshTurnSpeed = maxStep;
        m_block.meshTurnDirection = 1;
    }
    const float magnitude = a < 0.0f ? -a : a;
    // A gap no larger than the step is closed exactly, so the mesh does not swing past the body:
    // at a speed of 4, a gap of 10 shrinks to 6, then 2, then 0.
    if (magnitude <= speed)
        m_block.meshAngle = m_block.bodyAngle;
    else
        m_block.meshAngle += a < 0.0f ? -speed : speed;
    const float* rotation = mesh->GetRotation();
    // Only the third angle belongs to the vehicle. The other two are handed back as the mesh had
    // them.
    mesh->SetRotation(rotation[0], rotation[1], m_block.meshAngle);
}

// ---- activity and settling ----

void BaseVehicle::UpdateActivity(float)
{
    int32_t level = kInterestNone;
    bool busy = false;
    bool settle = false;
    const bool active = IsActive();
    // The first matching state wins. A scheduled explosion is busy outright and does not go
    // through Settle, so a vehicle about to blow up is not dropped for standing still.
    if (IsExplosionScheduled())
    {
        level = m_interest[kDying];
        busy = true;
    }
    else if (GetStateBit(kBit_Sinking))
        level = kInterestNone;
    else if (IsFiringHeld())
    {
        const int32_t team = BaseTurnStats::GetCurrentTeam();
        // The team is checked for being negative before the cast, since -1 would turn into a huge
        // unsigned index.
        level = team >= 0 && MatchSpec::AreAllTeamUsersNamed(uint32_t(team)) ? kInterestNotInteresting
                                                                            : m_interest[kCurrentMoving];
        // Asking to settle makes the vehicle busy, but once kBit_Settling is set, Settle may end
        // that.
        settle = true;
    }
    else if (IsAtRest())
    {
        const BaseTurnStats* turn = BaseTurnStats::GetInstance();
        const bool usedWeapon = turn != nullptr && turn->IsFiring() && turn->HasUsedWeapon();
        Skurl* occupant = GetOccupant();
        if (!active)
            level = kInterestNone;
        else if (usedWeapon)
        {
            const GadgetMan* gadgets = GadgetMan::Get();
            const BaseGadget* gadget = gadgets != nullptr ? gadgets->GetCurrentGadget() : nullptr;
            level = gadget != nullptr && gadget->IsInUse() ? m_interest[kDeployingGadget]
                                                                                        : kInterestNotInteresting;
            settle = true;
        }
        else if (m_block.control.TestRequest(23))
        {
            // This branch can only prolong a level of 7 already held in the control state while
            // the gadget is not in use. In other cases the level stays none, and the retreat test
            // below is not reached.
            const GadgetMan* gadgets = GadgetMan::Get();
            const BaseGadget* gadget = gadgets != nullptr ? gadgets->GetCurrentGadget() : nullptr;
            if (m_block.control.activityInterest == 7 && gadget != nullptr && !gadget->IsInUse())
            {
                level = kInterestSkurlAiming;
                settle = true;
            }
        }
        else if (occupant != nullptr && occupant->IsRetreating())
        {
            // Despite its name this is the squared length of the velocity. The tiny limit tells
            // standing still from moving without an exact test against zero.
            const float speed = m_block.velocity[0] * m_block.velocity[0] + m_block.velocity[1] * m_block.velocity[1];
            level = speed > 1e-9f ? m_interest[kRetreatMoving] : m_interest[kRetreat];
            settle = usedWeapon;
        }
    }
    else
    {
        VehiclePart* main = GetMainPart();
        const bool settlingOnly = GetStateBit(kBit_Settling) && !GetStateBit(kBit_Settled);
        // A main part on the ground ends the interest if the vehicle is inactive or has settled,
        // but not while it is still settling for the first time.
        if (main != nullptr && main->IsOnGround(false) && !settlingOnly && (!active || GetStateBit(kBit_Settled)))
            level = kInterestNone;
        else if (HasOccupant())
        {
            level = active ? m_interest[kCurrentMoving] : m_interest[kNotCurrentMoving];
            settle = true;
        }
    }
    // Without kBit_Settling the vehicle is simply busy. With it, Settle decides and returns false
    // once the vehicle has stayed close to one spot for long enough.
    if (settle)
        busy = GetStateBit(kBit_Settling) && !IsExplosionScheduled() ? Settle() : true;

    // This comes after Settle on purpose to note: the settle count advances even for a vehicle
    // that has no activity to report to.
    if (!HasActivity())
        return;
    // The level already held is weighed against this frame's busy state: losing it switches the
    // activity off, gaining it switches it on, having it still just updates the level, and having
    // neither clears a leftover busy state.
    const bool interesting = m_block.activityInterest != kInterestNone;
    if (interesting && !busy)
    {
        SetActivityState(false);
        SetActivityInterest(kInterestNone);
    }
    else if (!interesting && busy)
    {
        SetActivityState(level != kInterestNone);
        SetActivityInterest(level);
    }
    else if (!interesting && !busy)
    {
        if (IsActivityBusy())
            SetActivityState(false);
    }
    else
        SetActivityInterest(level);
}

// Returns true while the vehicle still has to be waited for. The count starts afresh whenever the
// vehicle strays too far from the anchor, and Update ticks it down.
bool BaseVehicle::Settle()
{
    const XVector2f p = GetWorldPosition();
    float& timer = m_block.settleTimer;
    // -1 marks that no count is running. The value is stored exactly, so the equality test holds,
    // but it depends on TickTimer leaving -1 unchanged.
    if (timer == -1.0f)
    {
        timer = m_settleSeconds;
        m_block.settleAnchor[0] = p.x;
        m_block.settleAnchor[1] = p.y;
        return true;
    }
    const float dx = p.x - m_block.settleAnchor[0];
    const float dy = p.y - m_block.settleAnchor[1];
    // The anchor stays put during small moves, so slow drift adds up: with a limit of 25, a drift
    // of 3 units passes, but 3 more the same way make 36 and restart the count.
    if (dx * dx + dy * dy > m_settleDistanceSquared)
    {
        timer = m_settleSeconds;
        m_block.settleAnchor[0] = p.x;
        m_block.settleAnchor[1] = p.y;
        return true;
    }
    if (timer <= 0.0f)
    {
        // The timer goes back to its idle mark so that a later settling takes a new anchor.
        timer = -1.0f;
        SetStateBit(kBit_Settling, false);
        SetStateBit(kBit_Settled, true);
        return false;
    }
    return true;
}

void BaseVehicle::SetActivityInterest(int32_t level)
{
    // An unchanged level is not passed on to the base class again.
    if (level == m_block.activityInterest)
        return;
    m_block.activityInterest = level;
    DestructibleEntity::SetActivityInterest(level);
}

bool BaseVehicle::IsControlledThisTurn()
{
    // A simulation copy counts as controlled even when it is empty or another creature has the
    // turn.
    if (IsSimulationCopy())
        return true;
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    return turn != nullptr && HasOccupant() && turn->GetCurrentSkurl() == m_block.occupant;
}

// Tells whether another living, driveable vehicle stands on this one. Only the main parts' bounds
// are compared, and only with vehicles of the same simulation.
bool BaseVehicle::IsVehicleOnTop()
{
    VehiclePart* main = GetMainPart();
    const VehicleMan* vehicles = VehicleMan::Get();
    if (main == nullptr || vehicles == nullptr)
        return false;
    float own[4];
    main->GetMaskBoundsAt(main->GetPosition(), own);
    for (uint32_t i = 0; i < VehicleMan::kPooledVehicles; ++i)
    {
        BaseVehicle* other = vehicles->GetVehicle(i, GetSimulationIndex());
        VehiclePart* otherMain = other != nullptr ? other->GetMainPart() : nullptr;
        // otherMain is null whenever other is, so the calls on other after that test do not meet a
        // null pointer.
        if (other == this || otherMain == nullptr || !other->IsAlive() || !IsDriveableVehicleType(other->GetVehicleType()))
            continue;
        float box[4];
        otherMain->GetMaskBoundsAt(otherMain->GetPosition(), box);
        // World orientation: left, top, right, bottom with y up.
        const float gap = box[3] - own[1];
        // The gap runs from this vehicle's top to the other's bottom: with the top at 100 and the
        // bottom at 95 it is -5, which is near. Slight sinking in counts as well as hovering.
        const bool near = gap >= -kOnTopReach && gap <= kOnTopReach;
        // The third test catches a wider vehicle that covers this one on both sides: for 0 to 10
        // under -5 to 15, neither of the other's edges lies within, but 0 lies within the other.
        const bool overlaps = (box[0] >= own[0] && box[0] <= own[2]) || (box[2] >= own[0] && box[2] <= own[2]) ||
                              (own[0] >= box[0] && own[0] <= box[2]);
        if (near && overlaps)
            return true;
    }
    return false;
}

// ---- moving it ----

void BaseVehicle::MoveTo(const XVector2f& worldPosition)
{
    // The old position has to be read before the base class moves the vehicle. The jump points
    // from the new place back to it, and the tween is skipped for moves under one unit.
    const XVector2f from = GetWorldPosition();
    const XVector2f jump{from.x - worldPosition.x, from.y - worldPosition.y};
    if (BaseMesh* mesh = GetActiveMesh(); mesh != nullptr && jump.x * jump.x + jump.y * jump.y >= 1.0f)
        mesh->StartPositionTween(jump.x, jump.y, 0.5f);
    DestructibleEntity::MoveTo(worldPosition);
    for (const HuxPtr<VehiclePart>& part : m_parts)
    {
        // The offsets are used here without the body's angle. StepParts is what works out the
        // turned layout.
        const XVector2f offset = part->GetOffset();
        const XVector2f at{worldPosition.x + offset.x, worldPosition.y + offset.y};
        part->SetWorldPosition(at);
        part->SetPosition(ToLandscape(at));
    }
}

void BaseVehicle::OnMoved(const XVector2f& velocity)
{
    DestructibleEntity::OnMoved(velocity);
    for (const HuxPtr<VehiclePart>& part : m_parts)
        part->SetVelocityFromWorld(velocity);
}

void BaseVehicle::Teleport(const XVector2f& worldPosition, const XVector2f& worldVelocity, int32_t moveKind, int32_t facing)
{
    (void)moveKind;
    // Setting the position first makes the jump inside MoveTo zero, so the mesh does not glide
    // across to the new place.
    SetWorldPosition(worldPosition);
    MoveTo(worldPosition);
    // The parts are brought to a stop before they are stepped at the new place, and the requested
    // velocity is given only after the weapon has been updated.
    OnMoved({0.0f, 0.0f});
    StepParts(0.0f);
    SetWeaponActive(HasOccupant());
    UpdateWeaponControl(0.0f);
    SetWeaponActive(HasOccupant());
    if (worldVelocity.x * worldVelocity.x + worldVelocity.y * worldVelocity.y > 1e-9f)
        OnMoved(worldVelocity);
    // kFacingNone keeps the present facing, and a facing already held does not trigger a new turn.
    if (facing != kFacingNone && facing != m_block.facing)
        SetFacing(facing);
}

// ---- geometry from the parts ----

float BaseVehicle::GetDistanceSquaredBetween(const XVector2f& point, const XVector2f& at)
{
    // The nearest part decides. A vehicle without parts answers FLT_MAX, so it loses any search
    // for the closest.
    float best = FLT_MAX;
    for (const HuxPtr<VehiclePart>& part : m_parts)
    {
        const float d = part->GetDistanceSquaredBetween(point, at);
        best = d < best ? d : best;
    }
    return best;
}

float BaseVehicle::GetDistanceSquared(const XVector2f& point)
{
    float best = FLT_MAX;
    for (const HuxPtr<VehiclePart>& part : m_parts)
    {
        const float d = part->GetDistanceSquared(point);
        best = d < best ? d : best;
    }
    return best;
}

XVector2f BaseVehicle::GetCollisionExtents()
{
    // Starting from zero keeps the result from going negative. Parts at -10 and 10, each reaching
    // 5, give -5 and 15, so the result is 15: the reach from the centre towards positive x and y.
    XVector2f extents{0.0f, 0.0f};
    for (const HuxPtr<VehiclePart>& part : m_parts)
    {
        const XVector2f offset = part->GetOffset();
        const XVector2f own = part->GetCollisionExtents();
        extents.x = offset.x + own.x > extents.x ? offset.x + own.x : extents.x;
        extents.y = offset.y + own.y > extents.y ? offset.y + own.y : extents.y;
    }
    return extents;
}

XVector2f BaseVehicle::GetCollisionOffset()
{
    VehiclePart* main = GetMainPart();
    return main != nullptr ? main->GetCollisionOffset() : XVector2f{0.0f, 0.0f};
}

uint32_t BaseVehicle::GetCollisionGroupBit()
{
    VehiclePart* main = GetMainPart();
    return main != nullptr ? main->GetCollisionGroupBit() : 0u;
}

PhysicsMan* BaseVehicle::GetPhysicsMan()
{
    // A main part knows the physics it lives in. A simulation copy without one is sent to its own
    // simulation before the general manager is considered.
    if (VehiclePart* main = GetMainPart())
        return main->GetPhysicsMan();
    if (IsSimulationCopy())
        return AISimulationManager::GetPhysicsMan(GetSimulationIndex());
    return PhysicsMan::Get();
}

bool BaseVehicle::IsSelfOrPart(int32_t physicsIndex)
{
    // A negative index stands for no entity and is turned away before the lookup.
    if (physicsIndex < 0)
        return false;
    PhysicsMan* physics = GetPhysicsMan();
    const PhysicsEntity* entity = physics != nullptr ? physics->GetEntity(physicsIndex) : nullptr;
    // Only the parts are compared, by address. An index that finds no entity matches nothing.
    for (const HuxPtr<VehiclePart>& part : m_parts)
        if (entity != nullptr && part.Get() == entity)
            return true;
    return false;
}

// ---- animation time ----
