// How the creature moves: walking pixel by pixel over the land (through other creatures), the
// three jumps with aftertouch, its reactions to collisions and fall damage. Walking and the
// take-off run in the creature's physics-side step; the reactions run in its body's step, so
// whatever they ask of shared services goes through the creature's queue.
#include <cmath>

#include "Skurls/Creature/Poser/SkurlPoser.h"
#include "Skurls/Creature/IsOneOf.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/CrateMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XCtr/XFloatConvert.h"
#include "XMath/XMathFunctions.h"

namespace
{
// Displacement along x over one walk cycle, one entry per fifteenth.
constexpr float kWalkTable[15] = {0.0f,   0.529f, 2.079f, 3.46f,  4.539f, 6.188f, 6.289f, 6.619f,
                                  7.091f, 7.632f, 8.199f, 8.672f, 9.043f, 9.19f,  9.0f};
// Added to the walk phase once per tick spent in the walking state, so one cycle of the table
// lasts about 17 ticks (1 / 0.06).
constexpr float kPhaseStep = 0.06f;
constexpr float kNoSpeed = 1e-9f;

// The fraction is taken from the floor, so a negative phase wraps forwards: -0.25 gives 0.75.
float Frac(float value)
{
    return value - std::floor(value);
}

float GameTime()
{
    TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}
} // namespace

// A creature without a team or member index has no match setting to ask and may walk.
bool Skurl::MayMove() const
{
    const int32_t team = GetTeamIndexConst();
    const int32_t member = GetTeamMemberIndex();
    return team < 0 || member < 0 || MatchSpec::GetSkurlCanWalk(uint32_t(team), uint32_t(member));
}

// ---- walking ----

void Skurl::WalkStep()
{
    // Works on copies of the four held keys; opposite keys cancel each other, so at most one of
    // left and right reaches WalkTick.
    Block& b = m_block;
    int32_t left = b.held[kLeft], right = b.held[kRight], up = b.held[kUp], down = b.held[kDown];
    if (left != 0 && right != 0)
        left = right = 0;
    if (up != 0 && down != 0)
        up = down = 0;
    const int32_t state = GetEffectiveState();
    const bool still = IsOneOf(state, {kSkurlState_RopePrawning, kSkurlState_PreJump, kSkurlState_Roping,
                                       kSkurlState_Falling, kSkurlState_Prawning, kSkurlState_Blasted});
    // Riding a vehicle or a static gun: the vehicle takes the directions.
    const bool riding = state == kSkurlState_InVehicle || state == kSkurlState_UsingStaticGun;
    if (!still && !riding)
    {
        if ((left != 0 || right != 0) &&
            IsOneOf(state, {kSkurlState_Standing, kSkurlState_Walking, kSkurlState_Aiming}))
            WalkTick(right - left);
        else if ((left == 0 && right == 0) && state == kSkurlState_Walking)
            RequestState(kSkurlState_Standing);
        // Only the aim keys: the weapon's aim moves.
        if (left == 0 && right == 0 && (up != 0 || down != 0))
            AdjustAim();
    }
    // The keys are used up by each step, even in the states that ignore them, so one pressed in
    // mid-jump is not acted on after landing.
    for (int32_t& held : b.held)
        held = 0;
}

// The target is not the old position plus a speed: it is walkStartX plus the table's displacement
// for the current phase, times direction and scale. At scale 1, phase 0.12 picks entry 1 (0.529)
// and phase 0.18 entry 2 (2.079), so that tick covers 1.55 pixels. Every pixel is probed on the
// way.
void Skurl::WalkTick(int32_t d)
{
    Block& b = m_block;
    SetSpinAngle(0.0f);
    SetSpinSpeed(0.0f);
    XVector2f at = GetPosition();
    // A new walk or a change of direction anchors the table at the present x. The -1 makes the
    // whole-phase test at the end of the tick anchor it again.
    if (b.state != kSkurlState_Walking || d != b.lastWalkDirection)
    {
        b.walkStartFrame = XFloatToInt32(b.stepTime * 60.0f);
        b.walkStartX = at.x;
        b.lastWholePhase = -1;
        b.lastWalkDirection = d;
    }
    b.facing = d;
    if (MayMove())
    {
        // A tiny negative phase can round to a fraction of exactly 1.0 and so to entry 15; the
        // clamp below keeps the index within the table.
        const int32_t entry = int32_t(Frac(b.walkPhase) * 15.0f);
        const float m = b.walkStartX +
                        kWalkTable[entry < 0    ? 0
                                   : entry > 14 ? 14
                                                : entry] *
                            float(d) * b.walkScale -
                        at.x;
        const float sign = m < 0.0f ? -1.0f : 1.0f;
        const float length = std::fabs(m);
        // A shift no walk can take (wider than the map, or not a number: a walk scale read
        // from nowhere) is not walked.
        const bool walkable = length < 8192.0f;
        const int32_t whole = walkable ? int32_t(length) : 0;
        // Starts at 1 so that a tick with nothing to cover, such as phase 0 with its displacement
        // of 0, still puts the creature into the walking state.
        int32_t result = 1;
        bool throughCreature = false;
        float x = at.x, y = at.y;
        for (int32_t i = 0; walkable && i <= whole && result == 1; ++i)
        {
            // Full pixels come first and the remainder last: a length of 1.55 is walked as 1 and
            // then 0.55. A remainder of zero ends the loop without a probe.
            const float dx = i < whole ? sign : sign * (length - float(whole));
            if (i == whole && !(dx != 0.0f))
                break;
            float nx = x, ny = y;
            result = StepOnePixel(dx, float(d), &nx, &ny, &throughCreature);
            // A blocked step (0) keeps the last good position, while a step off an edge (-1) still
            // takes the position the probe left.
            if (result != 0)
                x = nx, y = ny;
        }
        if (result == 1 && b.state != kSkurlState_Walking)
            RequestState(kSkurlState_Walking);
        else if (result == -1)
        {
            ClearGroundState();
            RequestState(kSkurlState_Falling);
        }
        at = {x, y};
        // The first pixel into a creature: the move test still sees it (the body's overlap
        // list takes it from the next step on), the walk step already let it through.
        if (!TryMoveTo(at) && throughCreature)
            SetPosition(at);
    }
    else
        TryMoveTo(at);
    b.flagsA |= kA_MeasureGround;
    if (b.state == kSkurlState_Walking)
    {
        if (IsSimulated() == 0)
            PostPoserWalkSpeed(b.walkScale < 0.0f ? 0.0f : b.walkScale > 1.0f ? 1.0f : b.walkScale);
        // Advanced after the move, so the position above came from the previous phase. A new walk
        // does not set the phase back to zero.
        b.walkPhase += kPhaseStep;
        b.animation.SetFrame(b.walkPhase);
        const int32_t wholePhase = XFloatToInt32(std::floor(b.walkPhase));
        // At a new cycle the table falls back from 9 to 0, so the anchor has to move up to the
        // present x; without that the next target would lie about 9 pixels behind.
        if (wholePhase != b.lastWholePhase)
        {
            b.walkStartX = GetPosition().x;
            b.lastWholePhase = wholePhase;
        }
    }
    else if (IsSimulated() == 0)
        PostPoserWalkSpeed(1.0f);
}

// Answers 1 for a step taken, 0 for blocked and -1 for a fall. The new position goes to x and y;
// throughCreature is only ever raised here, so it holds for the whole tick.
int32_t Skurl::StepOnePixel(float dx, float d, float* x, float* y, bool* throughCreature)
{
    const int32_t h = m_tuning.walkStep;
    const float startX = *x, startY = *y;
    int32_t result = ProbeCollision(dx, x, y, h, h, true, 0);
    if (result == -1)
    {
        // The last shift of a tick may be a small fraction, so a fall is confirmed by a second
        // probe a full pixel ahead. It runs on copies: just its verdict counts, and anything but
        // -1 lets the step stand.
        float ax = startX, ay = startY;
        result = ProbeCollision(d, &ax, &ay, h, h, true, 0) == -1 ? -1 : 1;
    }
    // A non-zero verdict that met no creature is final. A block by anything, and any meeting with
    // a creature, is looked at again below: straight ahead first, then one pixel up.
    if (result != 0 && GetLastProbeGroup() != kGroup_Skurl)
        return result;
    // Creatures walk through creatures standing in the way.
    PhysicsEntity* level = FindCollisionAt({startX + dx, startY});
    if (level == nullptr)
    {
        *x = startX + dx, *y = startY;
        return 1;
    }
    // y grows downwards, so this is the spot one pixel higher; if it is free the creature climbs,
    // for example from y 200 to 199.
    PhysicsEntity* higher = FindCollisionAt({startX + dx, startY - 1.0f});
    if (higher == nullptr)
    {
        *x = startX + dx, *y = startY - 1.0f;
        return 1;
    }
    // With a creature in the higher spot the step goes through at the same height. The flag is
    // raised only if the obstacle at that height is a creature too, because WalkTick uses it to
    // override a refused move.
    if (higher->GetCollisionGroup() == kGroup_Skurl)
    {
        *x = startX + dx, *y = startY;
        *throughCreature = *throughCreature || level->GetCollisionGroup() == kGroup_Skurl;
        return 1;
    }
    return result;
}

// ---- jumping ----

void Skurl::OnJumpPrimary()
{
    // The first press prepares jump kind 1 and starts the preJumpSecs wait. A second press during
    // that wait turns it into kind 0 and leaves the take-off time as it was.
    Block& b = m_block;
    if (!MayMove() && !IsOnRope())
        return;
    const int32_t state = GetEffectiveState();
    if (IsOneOf(state, {kSkurlState_Standing, kSkurlState_Walking, kSkurlState_Aiming, kSkurlState_Landing}))
    {
        b.jumpKind = 1;
        SetState(kSkurlState_PreJump);
        // A simulation copy runs on its trial's clock, not the match's: it takes off at once.
        b.takeOffTime = IsSimulationCopy() ? b.control.time : GameTime() + m_tuning.preJumpSecs;
    }
    else if (state == kSkurlState_PreJump)
        b.jumpKind = 0;
}

// Prepares jump kind 2 with no added wait: JumpStep takes off as soon as the step time reaches the
// moment of the press.
void Skurl::OnJumpSecondary()
{
    Block& b = m_block;
    if (!MayMove())
        return;
    if (IsOneOf(GetEffectiveState(),
                {kSkurlState_Standing, kSkurlState_Walking, kSkurlState_Aiming, kSkurlState_Landing}))
    {
        b.jumpKind = 2;
        SetState(kSkurlState_PreJump);
        b.takeOffTime = IsSimulationCopy() ? b.control.time : GameTime();
    }
}

// The step that takes off returns at once, so aftertouch begins with a later step and sees the
// take-off position TakeOff stored.
void Skurl::JumpStep()
{
    Block& b = m_block;
    if (b.state == kSkurlState_PreJump)
    {
        if (b.stepTime >= b.takeOffTime)
            TakeOff();
        return;
    }
    SetSpinAngle(0.0f);
    // Aftertouch works while the creature is higher than where it took off (smaller y) and ends
    // once FallReaction has met a wall.
    if (GetPosition().y < b.takeOffPosition[1] && b.aftertouchBlocked == 0 &&
        std::fabs(b.aftertouchDirection) > kNoSpeed)
    {
        // The first aftertouch of a kind 0 jump turns it into kind 2, so the pose is posted once.
        // It keeps the aftertouchStep of kind 0; a jump that took off as kind 2 has a step of 0
        // and gets no push here.
        if (b.jumpKind == 0)
        {
            b.jumpKind = 2;
            PostPoserAnimState(b.aftertouchDirection < 0.0f ? 5 : 6);
        }
        const float force =
            b.jumpKind == 1 ? m_tuning.jumpForwardAftertouch : -m_tuning.jumpBackflipAftertouch;
        ApplyImpulse(b.aftertouchDirection * b.aftertouchStep * force, 0.0f, 0.0f);
    }
}

// Upward impulses are negative in y. Kind 0 rises with the backflip's height but no sideways
// speed; its backflip[0] goes into aftertouchStep, a sixtieth of it per step, for JumpStep to use.
void Skurl::TakeOff()
{
    Block& b = m_block;
    // A facing of 0 counts as left.
    const float f = float(b.facing > 0 ? 1 : -1);
    const float* forward = m_tuning.jumpForward;
    const float* backflip = m_tuning.jumpBackflip;
    switch (b.jumpKind)
    {
    case 1:
        PostPoserAnimState(3);
        ApplyImpulse(forward[0] * f, -forward[1], 0.0f);
        b.aftertouchStep = forward[0] * f / 60.0f;
        break;
    case 0:
        PostPoserAnimState(4);
        ApplyImpulse(0.0f, -backflip[1], 0.0f);
        b.aftertouchStep = backflip[0] * f / 60.0f;
        break;
    default:
        PostPoserAnimState(5);
        ApplyImpulse(backflip[0] * f, -backflip[1], 0.0f);
        b.aftertouchStep = 0.0f;
        break;
    }
    const XVector2f at = GetPosition();
    b.takeOffPosition[0] = at.x;
    b.takeOffPosition[1] = at.y;
    ClearGroundState();
    RequestState(kSkurlState_Jumping);
}

// ---- collisions ----

void Skurl::Stop()
{
    SetVelocityXY(0.0f, 0.0f);
    SetSpinSpeed(0.0f);
}

// The volume grows with the square of the speed and is full from speed 20 on: speed 10 gives 100 /
// 400 = 0.25. It reads the present velocity, so it has to be called before Stop.
void Skurl::ImpactTrigger()
{
    const XVector2f v = GetVelocity();
    const float volume = (v.x * v.x + v.y * v.y) / 400.0f;
    m_block.impactPending = 1;
    m_block.impactVolume = volume < 1.0f ? volume : 1.0f;
}

// Moves one pixel against the velocity on both axes: moving right and down gives (-1, -1). An axis
// without speed is nudged by +1.
void Skurl::WallNudge()
{
    SetSpinSpeed(0.0f);
    const XVector2f at = GetPosition();
    const XVector2f v = GetVelocity();
    TryMoveTo({at.x + (v.x > 0.0f ? -1.0f : 1.0f), at.y + (v.y > 0.0f ? -1.0f : 1.0f)});
}

bool Skurl::OnCollide(PhysicsEntity* other, int32_t side)
{
    JobScope scope(*this);
    Block& b = m_block;
    // A dead creature's knock is noted with a volume of speed / 20, at most 1, so speed 10 gives
    // 0.5; a speed of 1 or less is ignored.
    if (IsSimulated() == 0 && (b.flagsA & kA_Dead) != 0)
    {
        const XVector2f v = GetVelocity();
        const float speed = XMath::Sqrt(v.x * v.x + v.y * v.y);
        if (speed > 1.0f)
        {
            b.gravePending = 1;
            b.graveVolume = speed / 20.0f < 1.0f ? speed / 20.0f : 1.0f;
        }
    }
    if (other != nullptr && other->GetCollisionGroup() == kGroup_Mine && IsGadgetHolding())
        b.mineTouched = 1;
    // The overlap is resolved first because the reactions below read the position and probe the
    // land from it.
    PushOutOf(other, side);
    collide_main(other, side);
    return true;
}

// Reacts by the state the creature was in when it hit. Side 1 is a hit from below against
// something above, 3 is ground underfoot, and other sides count as walls. Each early return skips
// the bounce in BaseCollision.
void Skurl::collide_main(PhysicsEntity* other, int32_t side)
{
    JobScope scope(*this);
    Block& b = m_block;
    // For a crate this call is the pick-up itself; a collected crate causes no reaction or damage.
    if (other != nullptr && IsLinkedTo(other, 0, 1))
        return;
    const int32_t group = other != nullptr ? other->GetCollisionGroup() : kGroup_Invalid;
    const int32_t state = GetEffectiveState();
    bool damage = false;
    switch (state)
    {
    case kSkurlState_RopePrawning:
        if (side == 3)
            SetKnocked();
        b.tumbling = 1;
        // Falling is positive y, so a fast fall arms the damage while a fast rise does not. Arming
        // comes before the two fallthroughs, which lead to the damage check for this same hit.
        if (GetVelocity().y >= m_tuning.prawnVelY)
            ArmFallDamage();
        RequestState(kSkurlState_Prawning);
        [[fallthrough]];
    case kSkurlState_Sliding:
        if (group == kGroup_Skurl)
            SetKnocked();
        [[fallthrough]];
    case kSkurlState_Prawning:
    case kSkurlState_Skimming:
        damage = true;
        break;
    case kSkurlState_Jumping:
        // Up into a creature: it is shoved; into anything else, the jump stops.
        if (side == 1 && group == kGroup_Skurl)
            b.shoveTarget = other->GetSkurlIndex();
        else if (FallReaction(side, true))
            return;
        break;
    case kSkurlState_Falling:
    case kSkurlState_GadgetControl:
        if (FallReaction(side, state == kSkurlState_Falling))
            return;
        break;
    // A blast that arms fall damage goes through FallDamage. Any other blast gets just the
    // hard-landing test, and on land alone.
    case kSkurlState_Blasted:
        if (IsSimulated() == 0)
            b.flagsB |= kB_ReplayBlasted;
        if (b.blastArmsFallDamage != 0)
        {
            ArmFallDamage();
            damage = true;
        }
        else if (group == kGroup_Land)
        {
            // The trigger goes first, since a hard landing stops the creature and would leave no
            // speed to measure.
            ImpactTrigger();
            if (HardLandingStop())
                return;
        }
        break;
    default:
        break;
    }
    if (damage && FallDamage(other, side))
        return;
    BaseCollision(other, side);
}

// True means the hit is settled and the creature stopped; false, for walls, lets the caller go on
// to the bounce. Gadget control passes landAtWalls as false and so keeps its state at a wall.
bool Skurl::FallReaction(int32_t side, bool landAtWalls)
{
    if (side == 1)
    {
        Stop();
        return true;
    }
    if (side == 3)
    {
        ImpactTrigger();
        // On the ground now, whatever the cached probe says.
        m_block.control.SetStatus(0, true);
        RequestState(kSkurlState_Landing);
        Stop();
        return true;
    }
    m_block.aftertouchBlocked = 1;
    if (landAtWalls)
        RequestState(kSkurlState_Landing);
    WallNudge();
    return false;
}

// Puts the damage on the pending account and answers true only if the creature was stopped dead.
// With sample tuning of minimum 5, prawnVelY 4, maximum 14, scale 1 to 3 and constant 2, a hit at
// 9 with level 1 gives t = 0.5, scale 1 + 2 * 0.25 = 1.5 and damage 4 * 1.5 + 2 = 8.
bool Skurl::FallDamage(PhysicsEntity* other, int32_t side)
{
    Block& b = m_block;
    if (IsDead() || b.fallDamageLevel < 1)
        return false;
    // Only floors and ceilings count, and only by vertical speed; a wall hit is measured as 0.
    const float v = side == 1 || side == 3 ? std::fabs(GetVelocity().y) : 0.0f;
    const float excess = v - m_tuning.fallDamageMinVelocity;
    if (!(excess > kNoSpeed))
        return false;
    const float range = m_tuning.fallDamageMaxVelocity - m_tuning.prawnVelY;
    // Equal tuning velocities would divide by zero, so they give the full scale instead.
    float t = range != 0.0f ? (v - m_tuning.prawnVelY) / range : 1.0f;
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    const float scale =
        m_tuning.fallDamageScaleMin + (m_tuning.fallDamageScaleMax - m_tuning.fallDamageScaleMin) * t * t;
    // Summed in 64 bits so that the constant cannot overflow the result before it is clamped.
    const int64_t amount = int64_t(XFloatToInt32(excess * float(b.fallDamageLevel) * scale)) +
                           int64_t(m_tuning.fallDamageConstant);
    const int32_t damage = amount > INT32_MAX ? INT32_MAX : amount < INT32_MIN ? INT32_MIN : int32_t(amount);
    if (damage == 0)
        return false;
    const bool land = other != nullptr && other->GetCollisionGroup() == kGroup_Land;
    if (IsSimulated() == 0)
    {
        PostPoserCondition(SkurlPoser::kTookFallDamage, true);
        b.speech[1] |= kSpeechB_Bounce;
        if (land)
            ImpactTrigger();
    }
    // In a match without fall damage the hit costs no health; if the creature is the active one,
    // its turn is ended instead.
    if (MatchSpec::GetFallDamage())
    {
        PostPendingDamage(damage, 0);
        if (land && HardLandingStop())
            return true;
    }
    else if (IsActiveSkurl() && IsSimulated() == 0)
        PostTurnEnd("SignalTurnEnd(Skurl::collide_main)");
    return false;
}

// Stops a fast, steep landing dead if there is something to hit below. The steepness is v.y over
// the speed: 1 is straight down, and a velocity of (3, 4) gives 0.8.
bool Skurl::HardLandingStop()
{
    const XVector2f v = GetVelocity();
    const float speedSquared = v.x * v.x + v.y * v.y;
    if (!(speedSquared >= m_tuning.twangMinSpeedSquared) || !(speedSquared > 0.0f))
        return false;
    if (v.y / XMath::Sqrt(speedSquared) < m_tuning.twangMaxAngleCos)
        return false;
    // The previous velocity gives the path into the ground, as the present one may already be
    // changed by the hit. Without any, the path is taken as straight down, which also avoids
    // dividing by a zero length.
    const float* previous = GetPreviousVelocityRef();
    float px = previous[0], py = previous[1];
    if (px * px + py * py <= kNoSpeed)
        px = 0.0f, py = 1.0f;
    const float length = XMath::Sqrt(px * px + py * py);
    px /= length;
    py /= length;
    const XVector2f at = GetPosition();
    // Goes back along the path to where it was one pixel higher: a previous velocity of (3, 4)
    // puts x 0.75 to the left.
    const float x = py != 0.0f ? at.x - px / py : at.x;
    const float fall = std::fabs(previous[1]);
    // One probe per whole pixel of the last fall speed, from the creature's own y downwards: 4.7
    // gives four probes, y to y + 3, and less than 1 gives none.
    const int32_t steps = fall < 4096.0f ? int32_t(fall) : 4096;
    for (int32_t i = 1; i <= steps; ++i)
    {
        if (FindCollisionAt({x, at.y - 1.0f + float(i)}) != nullptr)
        {
            Stop();
            PostPoserAnimState(12);
            return true;
        }
    }
    return false;
}

// The base response runs first, so the choice between sliding and prawning (10 or more sideways)
// and the facing both go by the velocity it leaves.
void Skurl::BaseCollision(PhysicsEntity* other, int32_t side)
{
    PhysicsEntity::OnCollide(other, side);
    if (IsOneOf(GetEffectiveState(),
                {kSkurlState_Sliding, kSkurlState_Prawning, kSkurlState_Blasted, kSkurlState_Skimming}))
        RequestState(std::fabs(GetVelocity().x) < 10.0f ? kSkurlState_Sliding : kSkurlState_Prawning);
    FaceFromCollision();
}

void Skurl::FaceFromCollision()
{
    Block& b = m_block;
    const ControlState& c = b.control;
    // The facing turns at most once per walk start: a turn stores walkStartFrame, so the
    // difference stays 0 until a new walk begins at least 11 frames (sixtieths of a second) later.
    if (b.aftertouchBlocked != 0 || b.state == kSkurlState_Jumping ||
        int64_t(b.walkStartFrame) - int64_t(b.lastCollisionTurnFrame) < 11 || c.TestGadgetFlag(8) ||
        (c.TestRequest(22) && c.TestGadgetFlag(12)))
        return;
    const float vx = GetVelocity().x;
    if (vx < -0.4f || vx > 0.4f)
    {
        b.facing = vx < 0.0f ? -1 : 1;
        b.lastCollisionTurnFrame = b.walkStartFrame;
    }
}

// Decides whether a hit by another body exchanges momentum, by the hitter's group first and this
// creature's frame state second.
bool Skurl::OnHitBy(PhysicsEntity* hitter, int32_t side, bool queue)
{
    if (hitter == nullptr)
        return false;
    // This creature's own step may run meanwhile: only what the frame fixed is read of it.
    const int32_t state = m_block.frameState;
    const int32_t group = hitter->GetCollisionGroup();
    auto exchange = [&]() { return PhysicsEntity::OnHitBy(hitter, side, queue); };
    switch (group)
    {
    case kGroup_SkurlMoving:
        if (IsOneOf(state, {kSkurlState_Prawning, kSkurlState_Blasted, kSkurlState_Skimming}))
            return exchange();
        if (IsOneOf(state, {kSkurlState_Falling, kSkurlState_Sliding}))
        {
            SetKnocked();
            return exchange();
        }
        break;
    case kGroup_SkurlJumping:
        if (IsBelowWithin45(hitter))
            return exchange();
        break;
    case kGroup_SkurlRoping:
        if (!hitter->IsOnRope())
        {
            SetKnocked();
            return exchange();
        }
        break;
    // A crate gets its exchange, where the pick-up is tried, but the hit is reported as not taken.
    case kGroup_Crate:
        exchange();
        return false;
    default:
        break;
    }
    // Whatever the caller asked for, this exchange is queued.
    if (IsOneOf(state, {kSkurlState_Jumping, kSkurlState_Falling, kSkurlState_Sliding, kSkurlState_Prawning,
                        kSkurlState_Blasted, kSkurlState_Skimming}))
        return PhysicsEntity::OnHitBy(hitter, side, true);
    return false;
}

// True if the other is more than 8 below this creature's previous position and nearer to straight
// down than 45 degrees: dx 6, dy 10 passes, dx 12, dy 10 does not. Testing dy first keeps the
// division away from zero.
bool Skurl::IsBelowWithin45(PhysicsEntity* other)
{
    const float* mine = GetPreviousPositionRef();
    const XVector2f theirs = other->GetPosition();
    const float dy = theirs.y - mine[1];
    const float dx = theirs.x - mine[0];
    return dy > 8.0f && std::fabs(dx / dy) < 1.0f;
}

bool Skurl::ExchangeMomentum(PhysicsEntity* other, int32_t side)
{
    if (other == nullptr)
        return false;
    const int32_t group = other->GetCollisionGroup();
    // A jumper coming up from below lifts a resting creature: part of its vertical speed is handed
    // over, nothing sideways, and the creature starts to fall.
    if (group == kGroup_SkurlJumping && IsBelowWithin45(other) && !IsMoving(kMovingThreshold))
    {
        ApplyImpulse(0.0f, other->GetVelocity().y * m_tuning.shoveTransferStrength, 0.0f);
        RaiseBeHitSpeech();
        RequestState(kSkurlState_Falling);
        return true;
    }
    if ((group == kGroup_SkurlRoping && !other->IsOnRope()) || group == kGroup_SkurlMoving)
        Shove(other);
    else if (group == kGroup_Crate)
    {
        // Tries the pick-up without noting the crate's id; the result makes no difference, as a
        // crate gets no momentum either way.
        IsLinkedTo(other, 0, 0);
        return false;
    }
    if (IsOneOf(m_block.frameState, {kSkurlState_Jumping, kSkurlState_Falling, kSkurlState_Sliding,
                               kSkurlState_Prawning, kSkurlState_Blasted, kSkurlState_Skimming}))
        return PhysicsEntity::ExchangeMomentum(other, side);
    return false;
}

// Passes on the sideways speed the other creature had before the contact, provided that creature
// is itself falling, sliding, prawning, blasted or skimming.
void Skurl::Shove(PhysicsEntity* other)
{
    Skurl* creature = dynamic_cast<Skurl*>(other);
    if (creature == nullptr)
        return;
    const std::initializer_list<int32_t> moving = {kSkurlState_Falling, kSkurlState_Sliding,
                                                   kSkurlState_Prawning, kSkurlState_Blasted,
                                                   kSkurlState_Skimming};
    const int32_t theirs = creature->GetEffectiveState();
    if (!IsOneOf(theirs, moving))
        return;
    // With the new velocity transfer, two creatures both in motion are left to the general
    // exchange in ExchangeMomentum.
    if (IsOneOf(GetEffectiveState(), moving) && m_tuning.newCollisionVelocityTransfer)
        return;
    Block& b = m_block;
    float push = creature->GetPreviousVelocityRef()[0];
    // After enough time pushing, each further shove weakens the next: with a decay of 0.5 the
    // factor goes from 1 to 0.5 to 0.25.
    if (m_tuning.pushFrictionDecay < 1.0f && b.pushTimer >= m_tuning.pushFrictionMinPrawnSecs)
    {
        b.pushFactor *= m_tuning.pushFrictionDecay;
        push *= b.pushFactor;
        if (push < kNoSpeed)
            return;
    }
    ApplyImpulse(push, 0.0f, 0.0f);
    // The shoved creature takes over the other's state, except that the active one slides.
    if (GetEffectiveState() != theirs)
        SetState(IsActiveSkurl() ? kSkurlState_Sliding : theirs);
}

// A crate collected on the rope causes no bounce.
void Skurl::RopeBounce(PhysicsEntity* obstacle)
{
    if (obstacle != nullptr && IsLinkedTo(obstacle, 0, 0))
        return;
    PhysicsEntity::RopeBounce(obstacle);
    const XVector2f v = GetVelocity();
    // The boost is used up by the first bounce that is slow enough: (5, -6) adds up to 11 and gets
    // its own velocity again as an impulse, while (10, 8) gets nothing and keeps the boost for
    // later.
    if (m_block.ropeBoost != 0 && std::fabs(v.x) + std::fabs(v.y) < 16.0f)
    {
        ApplyImpulse(v.x, v.y, 0.0f);
        m_block.ropeBoost = 0;
    }
}

bool Skurl::MayCollectCrate(PhysicsEntity* other)
{
    // Only the current creature picks crates up, and only while it is in control of itself.
    if (other == nullptr || !IsActiveSkurl() || other->GetCollisionGroup() != kGroup_Crate)
        return false;
    return !IsOneOf(GetEffectiveState(), {kSkurlState_Sliding, kSkurlState_Prawning, kSkurlState_Blasted});
}

bool Skurl::TryCollectCrate(PhysicsEntity* other)
{
    CrateMan* crates = CrateMan::Get();
    return MayCollectCrate(other) && crates != nullptr && crates->CollectCrate(this, other, true);
}

// True means that the crate was collected. A non-zero second argument asks for its id to be kept
// for the logic step.
bool Skurl::IsLinkedTo(PhysicsEntity* other, int32_t first, int32_t second)
{
    // The crate manager decides the pick-up.
    if (!MayCollectCrate(other))
        return false;
    CrateMan* crates = CrateMan::Get();
    if (crates == nullptr || !crates->CollectCrate(this, other, first != 0))
        return false;
    // Met on the physics side: the hand-over waits for the logic step, at most two a step.
    Block& b = m_block;
    const int32_t id = other->GetPhysicsIndex(0);
    // The id is compared with the first entry so that one crate met twice is noted once: 7, 7, 9
    // stores 7 and 9. With the list full the answer is still true, but the id is not kept.
    if (first == 0 && second != 0 && id >= 0 && b.metCount >= 0 && b.metCount < 2 &&
        (b.metCount == 0 || b.metIds[0] != id))
        b.metIds[b.metCount++] = id;
    return true;
}

bool Skurl::IgnoresCollisionWith(PhysicsEntity* other)
{
    if (other == nullptr)
        return PhysicsEntity::IgnoresCollisionWith(other);
    const ControlState& c = m_block.control;
    const bool passThrough = c.TestRequest(21) && c.TestGadgetFlag(11);
    switch (other->GetCollisionGroup())
    {
    case kGroup_Skurl:
    case kGroup_SkurlMoving:
        // The creature this one jumped up into, set by collide_main, no longer blocks it. The -1
        // test keeps an unset target from matching a body whose index is -1.
        if (m_block.shoveTarget != -1 && other->GetSkurlIndex() == m_block.shoveTarget)
            return true;
        break;
    case kGroup_Mine:
        if (other->HasMoved() && (IsGadgetHolding() || passThrough))
            return true;
        break;
    case kGroup_Electromagnet:
    case 22:
        // Let through on the way up only; when falling, the base class decides.
        if ((passThrough || m_block.state == kSkurlState_Jumping) && GetVelocity().y < 0.0f)
            return true;
        break;
    default:
        break;
    }
    return PhysicsEntity::IgnoresCollisionWith(other);
}

void Skurl::DetachRope()
{
    PhysicsEntity::DetachRope();
    // A sinking creature keeps its state when the rope goes.
    if (!IsSinking())
        RequestState(kSkurlState_RopePrawning);
}

// Takes world coordinates with y up, so (100, -250) is looked up at (100, 250). A position that is
// not finite answers false without touching the tables.
bool Skurl::CanStandAt(const XVector2f& worldPosition)
{
    // The collision tables are in landscape coordinates (y down).
    return std::isfinite(worldPosition.x) && std::isfinite(worldPosition.y) &&
           !IsPositionBlocked({worldPosition.x, -worldPosition.y});
}
