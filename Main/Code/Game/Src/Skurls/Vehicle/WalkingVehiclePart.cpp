/*
 * Moves a ground vehicle's body with a state machine that runs once per unpaused frame, after the
 * position has been held inside the world. On the ground, Walk turns drive input into speed and
 * probes the land, and FinishWalk places the body and picks the next state. A jump from the ground
 * only records its vector and enters PreJump; the state step pushes the body later, and contacts
 * or the ground tests bring it back. The methods share m_walk. World y grows upward and the body's
 * own y downward, so y changes sign wherever a position crosses between them.
 */
#include "Skurls/Vehicle/WalkingVehiclePart.h"

#include <cmath>

#include "Skurls/App/GameVars.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/MobileVehicle.h"
#include "XBase/XEntityClass.h"
#include "XMath/XMathFunctions.h"

const CLSID CLSID_WalkingVehiclePart = {0x2E9B7A41, 0xC5D3, 0x4F08, {0x9A, 0x1E, 0x63, 0xB8, 0x27, 0xD0, 0x4C, 0x95}};

HUX_GAME_CLASS_RECORD(WalkingVehiclePart, XEntityClass, VehiclePart)
HUX_SNAPSHOT_BLOCK_DEFINE(WalkingVehiclePart, VehiclePart, &m_walk)

namespace
{
constexpr float kHalfPi = 1.5707964f;
// Seconds to full speed or to a stop: the walk divides by them.
constexpr float kLeastDriveTime = 0.01f;
// Indexed by WalkState, so the order must match. A state added there without a name here would
// leave a null entry.
constexpr const char* kStateNames[WalkingVehiclePart::kStateCount] = {
    "Standing", "Walking", "WalkBlocked", "PreJump", "Jumping", "DoubleJumping", "Falling", "Landing"};

float AtLeastDriveTime(float seconds)
{
    // A time of 0 becomes 0.01. NaN fails the comparison and becomes 0.01 too.
    return seconds >= kLeastDriveTime ? seconds : kLeastDriveTime;
}
} // namespace

// A new part starts falling and settles once the state step finds ground. The timer's -1 means
// that no countdown runs, and the normal (0, -1) points straight up in body coordinates.
WalkingVehiclePart::WalkingVehiclePart(HuxClass* record) : VehiclePart(record != nullptr ? record : GetStaticClass())
{
    m_walk = WalkBlock{};
    m_walk.state = kState_Falling;
    m_walk.preJumpTimer = -1.0f;
    m_walk.groundNormal[1] = -1.0f;
    m_walk.doubleJumpAvailable = 1;
}

IXUnknown* WalkingVehiclePart::Create()
{
    return static_cast<IXSerializable*>(new WalkingVehiclePart);
}

const char* WalkingVehiclePart::GetWalkStateName(int32_t state)
{
    return state >= 0 && state < kStateCount ? kStateNames[state] : "INVALID";
}

// ---- tuning ----

void WalkingVehiclePart::ResetDamageState()
{
    VehiclePart::ResetDamageState();
    ReadTuning();
    m_walk.state = kState_Falling;
    m_walk.walkSpeed = 0.0f;
    m_walk.blockedSpeed = 0.0f;
    m_walk.preJumpTimer = -1.0f;
    m_walk.jumpVector[0] = m_walk.jumpVector[1] = 0.0f;
    m_walk.groundNormal[0] = 0.0f;
    m_walk.groundNormal[1] = -1.0f;
    m_walk.doubleJumpAvailable = 1;
    m_preJumpDelay = 0.0f;
}

void WalkingVehiclePart::ReadTuning()
{
    // Without an owner the tuning keeps the values it had.
    BaseVehicle* owner = GetOwner();
    if (owner == nullptr)
        return;
    Tuning& t = m_tuning;
    owner->ReadDefinitionFloat("JumpForwardUpForce", &t.jumpForwardUp);
    owner->ReadDefinitionFloat("JumpForwardAheadForce", &t.jumpForwardAhead);
    owner->ReadDefinitionFloat("JumpUpForce", &t.jumpUp);
    owner->ReadDefinitionFloat("JumpForwardAftertouchForce", &t.jumpForwardAftertouch);
    owner->ReadDefinitionFloat("JumpUpAftertouchForce", &t.jumpUpAftertouch);
    // Read unsigned and capped before the cast, so 4000000000 becomes 1000 and not a negative
    // height. A failed read leaves the old height.
    uint32_t height = 0;
    if (SUCCEEDED(owner->ReadDefinitionUInt("DriveHeight", &height)))
        t.driveHeight = height > 1000u ? 1000 : int32_t(height);
    owner->ReadDefinitionFloat("DoubleJumpUpForce", &t.doubleJumpUp);
    owner->ReadDefinitionFloat("DoubleJumpAheadForce", &t.doubleJumpAhead);
    GameVars::ToVector2("AdditionalVehicleBounds", &t.additionalBounds);
}

float WalkingVehiclePart::GetOwnerMaxSpeed() const
{
    const MobileVehicle* owner = dynamic_cast<const MobileVehicle*>(GetOwner());
    return owner != nullptr ? owner->GetCurrentMaxSpeed() : 0.0f;
}

void WalkingVehiclePart::PostSnapshotLoad()
{
    VehiclePart::PostSnapshotLoad();
    // A state no rule leaves would keep the part from ever driving again.
    if (m_walk.state < 0 || m_walk.state >= kStateCount)
    {
        GameLogWarning("walking part: loaded walk state %d is none; falling", int(m_walk.state));
        m_walk.state = kState_Falling;
    }
}

// ---- the frame ----

void WalkingVehiclePart::UpdatePart(float gameTime)
{
    VehiclePart::UpdatePart(gameTime);
    // A paused part (a pooled vehicle waiting) does not run.
    if ((GetFlags() & kTaskFlag_Paused) != 0)
        return;
    // The countdown stops at exactly 0, because the PreJump case compares with 0 to fire the jump.
    // The -1 of an idle timer is not counted down.
    if (m_walk.preJumpTimer > 0.0f)
        m_walk.preJumpTimer = m_walk.preJumpTimer - kLogicStep > 0.0f ? m_walk.preJumpTimer - kLogicStep : 0.0f;
    // Cleared each frame since only the airborne states set it; otherwise GetAfterTouchTime would
    // go on reporting the last push after landing.
    m_walk.appliedAftertouch = 0.0f;
    ClampToWorld();
    UpdateJumpStates();
}

void WalkingVehiclePart::ClampToWorld()
{
    if (LandscapeMan::Get() == nullptr)
        return;
    // The extra bounds widen the world: with a right edge of 1000 and an extra x of 50, the part
    // is stopped at 1050. The top, left and right are limited here, the bottom is not.
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    const XVector2f extra = m_tuning.additionalBounds;
    XVector2f at = GetWorldPosition();
    bool clamped = false;
    if (at.y > bounds.top + extra.y)
    {
        at.y = bounds.top + extra.y;
        clamped = true;
    }
    if (at.x > bounds.right + extra.x)
    {
        at.x = bounds.right + extra.x;
        clamped = true;
    }
    else if (at.x < bounds.left - extra.x)
    {
        at.x = bounds.left - extra.x;
        clamped = true;
    }
    if (!clamped)
        return;
    SetWorldPosition(at);
    // The same place in body coordinates, so that both positions agree after the clamp.
    SetPosition({at.x, -at.y});
    StorePreviousState();
}

// Runs one logic step of the state found on entry. A state chosen inside a case is acted on at the
// next call, apart from Walk, which works on the state at once.
void WalkingVehiclePart::UpdateJumpStates()
{
    WalkBlock& w = m_walk;
    BaseVehicle* owner = GetOwner();
    switch (w.state)
    {
    case kState_Standing:
    case kState_Walking:
    case kState_WalkBlocked:
        // Letting go of the input is what frees a blocked walk here.
        if (GetDriveInput().x == 0.0f && w.state == kState_WalkBlocked)
            w.state = kState_Standing;
        Walk(kLogicStep, GetDriveInput().x);
        w.doubleJumpAvailable = 1;
        break;
    case kState_PreJump:
        // The body is held still until the jump fires, so the run-up speed is dropped and the jump
        // vector alone sets the push.
        SetVelocity({0.0f, 0.0f});
        w.walkSpeed = 0.0f;
        if (owner != nullptr && owner->IsBlocked())
        {
            w.state = kState_Standing;
            break;
        }
        // The delay is loaded on the first pass. With a delay of 0 the test below succeeds in the
        // same pass and the jump starts at once.
        if (w.preJumpTimer == -1.0f)
            w.preJumpTimer = m_preJumpDelay;
        if (w.preJumpTimer == 0.0f)
        {
            Release(GetWorldPosition());
            // Gravity must be on before the state becomes Jumping, as that case returns to
            // Standing when it finds none.
            SetGravityEnabled(true);
            PushWorld(w.jumpVector[0], w.jumpVector[1]);
            w.state = kState_Jumping;
            w.preJumpTimer = -1.0f;
        }
        break;
    case kState_Jumping:
    case kState_DoubleJumping:
        if (IsPinned() || !HasGravity())
            w.state = kState_Standing;
        else if (w.state == kState_DoubleJumping && ConsumesDoubleJump())
            w.doubleJumpAvailable = 0;
        // The sideways push in the air: an input of 0.5 with a force of 4 gives 2. The force was
        // chosen by the jump that started the flight.
        w.appliedAftertouch = GetDriveInput().x * w.aftertouchForce;
        ApplyImpulse(w.appliedAftertouch, 0.0f, 0.0f);
        break;
    case kState_Falling:
        // Landing lasts until the next state step, which turns it into Standing.
        if (IsPinned() || !HasGravity() || IsOnGround(false))
            w.state = kState_Landing;
        break;
    case kState_Landing:
        w.state = kState_Standing;
        break;
    default:
        break;
    }
}

// One step on the ground. The sign of the input is the direction; a sinking part or a non-finite
// input counts as no input, since a NaN would spread through the speed into the position. Apart
// from a failed Release, every way out goes through FinishWalk, so the speed and state are settled
// in one place.
void WalkingVehiclePart::Walk(float timeStep, float input)
{
    WalkBlock& w = m_walk;
    BaseVehicle* owner = GetOwner();
    const MobileVehicle* mobile = dynamic_cast<const MobileVehicle*>(owner);
    // 1.
    if (IsSinkingNow() || !std::isfinite(input))
        input = 0.0f;
    XVector2f p = GetPosition();
    float v = w.walkSpeed;
    const float max = mobile != nullptr ? mobile->GetCurrentMaxSpeed() : 0.0f;
    // An owner that is not a MobileVehicle gives a maximum of 0 and the least times, so it gains
    // no speed and nothing divides by zero.
    const float accel = AtLeastDriveTime(mobile != nullptr ? mobile->GetCurrentAccel() : 0.0f);
    const float decel = AtLeastDriveTime(mobile != nullptr ? mobile->GetCurrentDecel() : 0.0f);
    // 2. and 3. The speed.
    if (input == 0.0f)
    {
        // With a maximum of 100, a decel of 0.5 s and a step of 0.02 s the speed drops by 4. A
        // speed of 3 would become -1; the change of sign means it has stopped, so it ends at 0
        // instead of swinging back and forth.
        const float step = max / decel * timeStep;
        const float slowed = v > 0.0f ? v - step : v + step;
        if (v == 0.0f || (v > 0.0f) != (slowed > 0.0f) || slowed == 0.0f)
            return FinishWalk(false, p, 0.0f);
        v = slowed;
    }
    else
    {
        if (w.blockedSpeed != 0.0f && (w.blockedSpeed > 0.0f) != (input > 0.0f))
        {
            // Turning away from an obstacle costs one step: blocked at 30 with input -1, the speed
            // goes to 0 now and builds up the other way from the next step.
            w.blockedSpeed = 0.0f;
            return FinishWalk(false, p, 0.0f);
        }
        // With a maximum of 100, an accel of 0.5 s and a step of 0.02 s, full input adds 4 per
        // step until the limit.
        v += input * max / accel * timeStep;
        v = v > max ? max : (v < -max ? -max : v);
    }
    // 4. The slope slows the climb.
    if (v == 0.0f)
        return FinishWalk(false, p, v);
    // Speed and body angle of the same sign mean climbing. Downhill keeps factor 1, and a body
    // tipped past a quarter turn crawls at a tenth whichever way it drives.
    const float a = owner != nullptr ? owner->GetBodyAngle() : 0.0f;
    float factor = 1.0f;
    if (a > kHalfPi || a < -kHalfPi)
        factor = 0.1f;
    else if (v * a > 0.0f)
    {
        // A short polynomial for the cosine: an angle of 1 gives about 0.54. Near the quarter turn
        // it sinks below 0.1 (1.5 gives about 0.07), so the next line keeps a tenth.
        factor = 1.0f + a * a * (a * a * 0.03705f - 0.4967f);
        factor = factor > 0.1f ? factor : 0.1f;
    }
    // Only the probed distance is scaled. The stored speed stays v, so the vehicle is back at full
    // pace as soon as the slope ends.
    const float s = v * factor;
    // 5.
    if (!Release({p.x, -p.y}))
    {
        // The step ends here with the walk state and speed as they were.
        Release(GetLastPlacedPosition());
        return;
    }
    // 6. and 7. Along the ground.
    if (IsStepped() && (owner == nullptr || !owner->IsBlocked()))
    {
        // Kept because the probe writes the new place into p, and a fall needs the difference.
        const XVector2f old = p;
        const int32_t height = m_tuning.driveHeight;
        // The answer decides the step: -1 starts a fall, 0 is a stop that may be another body, 1
        // is a free move, and anything else counts as not moved.
        const int32_t answer = ProbeCollision(s, &p.x, &p.y, height, height, true, 0u);
        if (answer == -1)
        {
            w.state = kState_Falling;
            // The step's own displacement carries on into the fall: from (10, 5) to (12, 6) gives
            // a velocity of (2, 1).
            SetVelocity({p.x - old.x, p.y - old.y});
            SetGravityEnabled(true);
            return FinishWalk(false, p, v);
        }
        if (answer == 0)
        {
            // The land is a body too; only another body makes the walk blocked.
            PhysicsEntity* there = FindCollisionAt({p.x + input, p.y});
            if (there != nullptr && there->GetCollisionGroup() != kGroup_Land)
            {
                // Remembers which way the walk was blocked; the next Walk compares its sign with
                // the input.
                w.blockedSpeed = v;
                w.state = kState_WalkBlocked;
            }
            return FinishWalk(false, p, v);
        }
        if (answer != 1)
            return FinishWalk(false, p, v);
    }
    // When the probe was skipped, p is still the starting place, and the step counts as moved all
    // the same.
    FinishWalk(true, p, v);
}

// Takes p in body coordinates. A move that cannot be placed is treated like no move and falls
// through to step 9.
void WalkingVehiclePart::FinishWalk(bool moved, const XVector2f& p, float v)
{
    WalkBlock& w = m_walk;
    // 8. Moved: onto the probed place.
    if (moved)
    {
        bool placed = true;
        // From Standing the first step only changes the state to Walking and stores the speed; the
        // body is moved from the next step on.
        if (w.state != kState_Standing)
        {
            placed = TryMoveToXY(p.x, p.y);
            if (placed)
                SetWorldPosition({p.x, -p.y});
        }
        if (placed)
        {
            w.state = kState_Walking;
            w.walkSpeed = v;
            return MeasureNormal(p);
        }
    }
    // 9.
    if (w.state == kState_WalkBlocked || w.state == kState_DoubleJumping || w.state == kState_Falling)
    {
        // These states outlast the step. Going on to Standing would cancel a fall or a block that
        // Walk has just begun.
        w.walkSpeed = v;
        return;
    }
    // Read before the state is overwritten, so the ground is measured on coming to rest and not
    // again at each step of standing.
    const bool wasStanding = w.state == kState_Standing;
    w.state = kState_Standing;
    w.walkSpeed = v;
    if (!wasStanding)
        MeasureNormal(p);
}

void WalkingVehiclePart::MeasureNormal(const XVector2f& p)
{
    // 10.
    float slope = 0.0f;
    XVector2f normal{0.0f, 0.0f};
    MeasureGroundSlope(p, m_tuning.driveHeight, &slope, &normal);
    // This is the squared length: (3, -4) gives 25, and scaling by 1/5 gives (0.6, -0.8). A normal
    // near zero is skipped and the previous one stays.
    const float length = normal.x * normal.x + normal.y * normal.y;
    if (length > 1e-9f)
    {
        const float inverse = 1.0f / XMath::Sqrt(length);
        m_walk.groundNormal[0] = normal.x * inverse;
        m_walk.groundNormal[1] = normal.y * inverse;
    }
}

// ---- jumps and contacts ----

bool WalkingVehiclePart::Jump(bool pressed, int32_t facing)
{
    WalkBlock& w = m_walk;
    const float ahead = facing == 1 ? 1.0f : -1.0f;
    if (!pressed)
    {
        if (w.state != kState_DoubleJumping)
            return false;
        w.state = kState_Jumping;
        return true;
    }
    if (w.state == kState_Jumping)
    {
        // The flag is cleared by the state step during DoubleJumping, not here. Press, release and
        // press again therefore ends here until a ground step sets it back to 1.
        if (w.doubleJumpAvailable == 0)
            return false;
        w.aftertouchForce = m_tuning.jumpForwardAftertouch;
        const float x = m_tuning.doubleJumpAhead * ahead;
        const float y = m_tuning.doubleJumpUp;
        // With both forces at 0 there is no push, yet the state still changes and the answer is
        // true.
        if (x * x + y * y > 1e-9f)
        {
            Release(GetWorldPosition());
            SetGravityEnabled(true);
            PushWorld(x, y);
        }
        w.state = kState_DoubleJumping;
        return true;
    }
    // A blocked walk cannot jump; its input must be released first, or the part must move off.
    if (w.state == kState_Standing || w.state == kState_Walking)
    {
        w.aftertouchForce = m_tuning.jumpForwardAftertouch;
        w.jumpVector[0] = m_tuning.jumpForwardAhead * ahead;
        w.jumpVector[1] = m_tuning.jumpForwardUp;
        w.state = kState_PreJump;
        return true;
    }
    return false;
}

bool WalkingVehiclePart::JumpStraightUp(bool pressed)
{
    WalkBlock& w = m_walk;
    if (!pressed || (w.state != kState_Standing && w.state != kState_Walking))
        return false;
    w.jumpVector[0] = 0.0f;
    w.jumpVector[1] = m_tuning.jumpUp;
    w.aftertouchForce = m_tuning.jumpUpAftertouch;
    w.state = kState_PreJump;
    return true;
}

bool WalkingVehiclePart::IsJumping()
{
    // PreJump counts although the body has not left the ground yet.
    return m_walk.state == kState_PreJump || m_walk.state == kState_Jumping || m_walk.state == kState_DoubleJumping;
}

bool WalkingVehiclePart::IsMoving(uint32_t flag)
{
    (void)flag;
    return IsJumping() || m_walk.state == kState_Walking || m_walk.state == kState_WalkBlocked;
}

// Ends or redirects a flight on contact. While jumping or falling, side 3 can land the part, sides
// 2 and 4 move it a unit back, and other sides turn the flight into a fall.
void WalkingVehiclePart::OnPartCollide(bool isThisPart, PhysicsEntity* other, int32_t side)
{
    WalkBlock& w = m_walk;
    // Runs first so that a subclass's choice of side is used both here and by the base class
    // below.
    AdjustContactSide(other, &side);
    const XVector2f at = GetPosition();
    const XVector2f v = GetVelocity();
    // One unit against the horizontal motion; with no horizontal speed it is one unit towards
    // positive x.
    const float backX = v.x > 0.0f ? at.x - 1.0f : at.x + 1.0f;
    if (w.state == kState_Jumping || w.state == kState_Falling)
    {
        if (side == 2 || side == 4)
            TryMoveTo({backX, v.y > 0.0f ? at.y - 1.0f : at.y + 1.0f});
        else if (side == 3)
        {
            w.state = isThisPart ? kState_Landing : kState_Falling;
            TryMoveTo({backX, at.y});
        }
        else
            w.state = kState_Falling;
    }
    else if (w.state == kState_DoubleJumping)
    {
        // Backs off by the whole velocity and downward: at (100, 50) with velocity (3, -5) it
        // tries (97, 55). The double jump ends only if that place is refused.
        if (!TryMoveTo({at.x - v.x, at.y + std::fabs(v.y)}))
            w.state = kState_Landing;
    }
    VehiclePart::OnPartCollide(isThisPart, other, side);
}

bool WalkingVehiclePart::IsAtFullDrive()
{
    return GetLastProbeGroup() == kGroup_Land && m_walk.state == kState_Walking &&
           std::fabs(m_walk.walkSpeed) >= GetOwnerMaxSpeed() - 1e-9f;
}

void WalkingVehiclePart::StartFullDrive(const XVector2f& input)
{
    const float max = GetOwnerMaxSpeed();
    if (input.x >= 1.0f)
    {
        m_walk.state = kState_Walking;
        m_walk.walkSpeed = max;
    }
    else if (input.x <= -1.0f)
    {
        m_walk.state = kState_Walking;
        m_walk.walkSpeed = -max;
    }
    else
    {
        m_walk.state = kState_Standing;
        m_walk.walkSpeed = 0.0f;
    }
    m_walk.blockedSpeed = 0.0f;
}

// Gives no push and does not touch gravity. Gravity must be on by the next state step, or Jumping
// turns into Standing there.
void WalkingVehiclePart::EnterAirborneState()
{
    m_walk.state = kState_Jumping;
    InvalidateGroundCheck();
}
