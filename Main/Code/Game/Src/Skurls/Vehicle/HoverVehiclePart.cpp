/*
 * Flies one physics part by thrust. Each frame UpdatePart limits the speed, StepThrust turns the
 * drive input into thrust and picks a state, the rest frames are counted, and StepState then
 * either lands the part or applies the thrust as an impulse. Contacts and explosions change the
 * same block from outside that path: touching ground starts a landing, and a blast can set a
 * landed part falling again. The tuning comes from the owning vehicle's definition and must be
 * read before thrust can build.
 */
#include "Skurls/Vehicle/HoverVehiclePart.h"

#include "Skurls/App/GameVars.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "XBase/XEntityClass.h"

const CLSID CLSID_HoverVehiclePart = {0x3C28A206, 0x52C5, 0x47B2, {0x8A, 0xD7, 0x23, 0xEC, 0xDC, 0x91, 0x80, 0x17}};

HUX_GAME_CLASS_RECORD(HoverVehiclePart, XEntityClass, VehiclePart)
HUX_SNAPSHOT_BLOCK_DEFINE(HoverVehiclePart, VehiclePart, &m_hover)

namespace
{
constexpr float kStill = 1e-9f;
// The push back into the world from beyond its edges.
constexpr float kEdgePushX = 25.0f;
constexpr float kCeilingPushY = 5.0f;
constexpr float kTakeOffStep = 2.0f;

float Clamp(float value, float low, float high)
{
    return value < low ? low : (value > high ? high : value);
}

float Abs(float value)
{
    return value < 0.0f ? -value : value;
}

// The value moved toward 0 by step; within the step it is 0.
float Decay(float value, float step)
{
    if (value > step)
        return value - step;
    if (value < -step)
        return value + step;
    return 0.0f;
}

float Sign(float value)
{
    // Values within kStill of 0 have no direction, and IsAtFullDrive then leaves that axis out.
    return value > kStill ? 1.0f : (value < -kStill ? -1.0f : 0.0f);
}
} // namespace

const char* HoverVehiclePart::GetHoverStateName(int32_t state)
{
    // The names are indexed by state, so their order must follow the state values.
    static const char* const kNames[kHoverCount] = {"Falling", "Landing", "Landed", "TakingOff", "Flying"};
    return state >= 0 && state < kHoverCount ? kNames[state] : "INVALID";
}

HoverVehiclePart::HoverVehiclePart(HuxClass* record) : VehiclePart(record != nullptr ? record : GetStaticClass())
{
    m_hover = HoverBlock{};
    m_hover.state = kHover_Falling;
    // -1 means the timer is not running, while 0 means it has run out; StepState treats the two
    // differently.
    m_hover.landTimer = -1.0f;
}

IXUnknown* HoverVehiclePart::Create()
{
    return static_cast<IXSerializable*>(new HoverVehiclePart);
}

void HoverVehiclePart::ResetDamageState()
{
    VehiclePart::ResetDamageState();
    // The tuning is read anew on each reset, while the hover state and landing timer stay as they
    // are.
    ReadTuning();
    m_hover.thrust[0] = 0.0f;
    m_hover.thrust[1] = 0.0f;
    m_hover.restCount = 0;
}

void HoverVehiclePart::ReadTuning()
{
    BaseVehicle* owner = GetOwner();
    // Without an owner the earlier tuning stays in force.
    if (owner == nullptr)
        return;
    Tuning& t = m_tuning;
    float value = 0.0f;
    owner->ReadDefinitionFloat("FlyMaxThrust_X", &t.maxThrust[0]);
    owner->ReadDefinitionFloat("FlyMaxThrust_Y", &t.maxThrust[1]);
    // The rates are per second; the step runs once a logic frame.
    if (SUCCEEDED(owner->ReadDefinitionFloat("FlyThrustIncRate_X", &value)))
        t.increase[0] = value * kLogicStep;
    // A rate of 100 per second with a logic step of 0.02 becomes 2 per frame; a missing key keeps
    // the earlier value.
    if (SUCCEEDED(owner->ReadDefinitionFloat("FlyThrustIncRate_Y", &value)))
        t.increase[1] = value * kLogicStep;
    if (SUCCEEDED(owner->ReadDefinitionFloat("FlyThrustDecRate_X", &value)))
        t.decrease[0] = value * kLogicStep;
    if (SUCCEEDED(owner->ReadDefinitionFloat("FlyThrustDecRate_Y", &value)))
        t.decrease[1] = value * kLogicStep;
    if (SUCCEEDED(owner->ReadDefinitionFloat("FlyThrustLandingDecRate_X", &value)))
        t.landingDecrease = value * kLogicStep;
    // The square is kept beside the speed so that ClampSpeed needs no root.
    if (SUCCEEDED(owner->ReadDefinitionFloat("FlyMaxSpeed", &t.maxSpeed)))
        t.maxSpeedSquared = t.maxSpeed * t.maxSpeed;
    // The keys are spelt so in every definition file.
    owner->ReadDefinitionFloat("CollsionThrustChangeLR", &t.collisionChange[0]);
    owner->ReadDefinitionFloat("CollsionThrustChangeUP", &t.collisionChange[1]);
    GameVars::ToVector2("AdditionalVehicleBounds", &t.bounds);
    owner->ReadDefinitionFloat("LandTimeoutSecs", &t.landTimeout);
}

// ---- the frame ----

void HoverVehiclePart::UpdatePart(float gameTime)
{
    VehiclePart::UpdatePart(gameTime);
    // A paused part (a pooled vehicle waiting) and a dead one do not fly.
    if ((GetFlags() & kTaskFlag_Paused) != 0 || GetLifeState() != kLife_Alive)
        return;
    HoverBlock& h = m_hover;
    // The countdown stops at exactly 0, which StepState tests for, and leaves the idle value -1
    // alone.
    if (h.landTimer > 0.0f)
        h.landTimer = h.landTimer - kLogicStep > 0.0f ? h.landTimer - kLogicStep : 0.0f;
    BaseVehicle* owner = GetOwner();
    // A held vehicle is moved by something else, so its speed is not limited here.
    if (owner == nullptr || !owner->IsHeld())
        ClampSpeed();
    StepThrust();
    const bool still = h.thrust[0] * h.thrust[0] + h.thrust[1] * h.thrust[1] <= kStill;
    // Rest needs ground and no thrust in consecutive frames; one frame without either starts the
    // count again.
    if (IsOnGround(h.forceGroundProbe != 0) && still)
        ++h.restCount;
    else
        h.restCount = 0;
    // The forced probe lasts for one frame; an explosion sets it.
    h.forceGroundProbe = 0;
    StepState();
}

void HoverVehiclePart::ClampSpeed()
{
    const XVector2f v = GetVelocity();
    if (v.x * v.x + v.y * v.y <= m_tuning.maxSpeedSquared)
        return;
    // Per component, so a fast fall does not slow the sideways drift.
    const float max = m_tuning.maxSpeed;
    // With a maximum of 100, a velocity of (30, 200) becomes (30, 100).
    SetVelocity({Clamp(v.x, -max, max), Clamp(v.y, -max, max)});
}

void HoverVehiclePart::StepThrust()
{
    HoverBlock& h = m_hover;
    const Tuning& t = m_tuning;
    const XVector2f input = GetDriveInput();
    const float dx = input.x * t.increase[0];
    const float dy = input.y * t.increase[1];
    // Falling does not count as grounded, so sideways thrust can still build during a fall.
    const bool grounded = h.state == kHover_Landing || h.state == kHover_Landed || h.state == kHover_TakingOff;
    // 1. Sideways thrust builds only in the air; holding down brakes it at the landing rate.
    if (grounded || Abs(dx) < kStill)
        h.thrust[0] = Decay(h.thrust[0], dy < -kStill ? t.landingDecrease : t.decrease[0]);
    else
        h.thrust[0] = Clamp(h.thrust[0] + dx, -t.maxThrust[0], t.maxThrust[0]);
    // 2. Down on the ground pushes nothing.
    if (dy == 0.0f || (dy < 0.0f && grounded))
        h.thrust[1] = Decay(h.thrust[1], t.decrease[1]);
    else
        h.thrust[1] = Clamp(h.thrust[1] + dy, -t.maxThrust[1], t.maxThrust[1]);
    // 3.
    if (h.thrust[0] * h.thrust[0] + h.thrust[1] * h.thrust[1] > kStill)
        h.state = h.state == kHover_Landed || h.state == kHover_TakingOff ? kHover_TakingOff : kHover_Flying;
    else
    {
        // Tiny remainders become exactly 0, because OnPartCollide compares the sideways thrust
        // with 0. Landing and landed survive without thrust; the other states turn to falling.
        h.thrust[0] = 0.0f;
        h.thrust[1] = 0.0f;
        if (h.state != kHover_Landing && h.state != kHover_Landed)
            h.state = kHover_Falling;
    }
    // 4. Beyond the world's edges and its top the thrust turns the part back.
    // A world of no extent (none loaded) has no edges to keep to.
    const WS_Rect world = LandscapeMan::GetWorldBounds();
    if (!(world.left < world.right))
        return;
    // The sideways push replaces the thrust after the limits and the state were settled, so a
    // falling part can fly on it from the next frame at the earliest.
    const XVector2f at = GetWorldPosition();
    if (at.x <= world.left - t.bounds.x)
        h.thrust[0] = kEdgePushX;
    else if (at.x >= world.right + t.bounds.x)
        h.thrust[0] = -kEdgePushX;
    if (at.y >= world.top + t.bounds.y)
        h.thrust[1] = kCeilingPushY;
}

void HoverVehiclePart::StepState()
{
    HoverBlock& h = m_hover;
    switch (h.state)
    {
    case kHover_Landed:
        return;
    case kHover_Landing:
        // The timer only ends a touch-down that never comes to rest; the rest test still lands it.
        if (h.landTimer == 0.0f)
        {
            h.landTimer = -1.0f;
            h.state = kHover_Falling;
        }
        [[fallthrough]];
    case kHover_Falling:
        // A part that is pinned or has no gravity lands at once; otherwise it needs
        // kRestFramesToLand resting frames in a row.
        if (!IsPinned() && HasGravity() && h.restCount < kRestFramesToLand)
            return;
        h.state = kHover_Landed;
        h.landTimer = -1.0f;
        // Measured again at rest, since the part may have shifted since its first contact.
        MeasureGroundAngle();
        return;
    case kHover_TakingOff:
    case kHover_Flying:
        // A part still pinned is released first so that the impulse can move it.
        if (IsPartPinned())
            Release(GetWorldPosition());
        if (h.state == kHover_TakingOff)
        {
            // Taking off passes within this one step: the spot is sought once and the state moves
            // on to flying.
            FindTakeOffSpot();
            h.state = kHover_Flying;
        }
        // Positive thrust means up while y grows downwards here, hence the minus: thrust 200 with
        // a step of 0.02 gives -4.
        ApplyImpulse(h.thrust[0] * kLogicStep, -h.thrust[1] * kLogicStep, 0.0f);
        return;
    default:
        return;
    }
}

void HoverVehiclePart::FindTakeOffSpot()
{
    const XVector2f start = GetPosition();
    // A part that stands free takes off from where it is.
    if (!IsPositionBlocked(start))
        return;
    for (int32_t i = 1; i <= kTakeOffTries; ++i)
    {
        // Landscape y grows downwards: higher is smaller y.
        const float across = (i % 2 == 1) ? kTakeOffStep : -kTakeOffStep;
        // The tries zigzag upwards: 2 across and 2 up, then -2 and 4 up, then 2 and 6 up. If none
        // succeeds, the search ends without a move.
        if (TryMoveTo({start.x + across, start.y - kTakeOffStep * float(i)}))
            return;
    }
}

// ---- contacts ----

void HoverVehiclePart::OnPartCollide(bool isThisPart, PhysicsEntity* other, int32_t side)
{
    HoverBlock& h = m_hover;
    const Tuning& t = m_tuning;
    if (isThisPart && side == 3)
    {
        const bool airborne = h.state == kHover_Falling || h.state == kHover_TakingOff || h.state == kHover_Flying;
        // Any sideways or upward thrust means the part is flying on, so the contact starts no
        // landing. Downward thrust is allowed and is cleared below.
        if (airborne && h.thrust[0] == 0.0f && h.thrust[1] <= 0.0f)
        {
            h.state = kHover_Landing;
            h.thrust[0] = 0.0f;
            h.thrust[1] = 0.0f;
        }
        if (h.state == kHover_Landing)
        {
            MeasureGroundAngle();
            if (IsSimulated() == 0)
                h.landTimer = t.landTimeout;
        }
    }
    else if (isThisPart && (side == 1 || side == 2 || side == 4))
    {
        // Side 1 changes both axes, sides 2 and 4 only the sideways one. A factor of -0.5 turns
        // thrust 40 into -20, and the clamp holds a factor above 1 within the maximum.
        if (side == 1 && h.thrust[1] != 0.0f)
            h.thrust[1] = Clamp(h.thrust[1] * t.collisionChange[1], -t.maxThrust[1], t.maxThrust[1]);
        if (h.thrust[0] != 0.0f)
            h.thrust[0] = Clamp(h.thrust[0] * t.collisionChange[0], -t.maxThrust[0], t.maxThrust[0]);
    }
    else
    {
        // A contact of another part, or on a side outside 1 to 4, ends all thrust.
        h.thrust[0] = 0.0f;
        h.thrust[1] = 0.0f;
    }
    VehiclePart::OnPartCollide(isThisPart, other, side);
}

void HoverVehiclePart::ApplyExplosion(const ExplosionDesc& description)
{
    // The explosion is applied in every state, as its call comes first in the test; only a landed
    // part needs waking here.
    if (ApplyPartExplosion(description) && description.HasPush() && m_hover.state == kHover_Landed)
    {
        m_hover.state = kHover_Falling;
        m_hover.forceGroundProbe = 1;
        // Old rest frames would let the part land again at once.
        m_hover.restCount = 0;
    }
}

// ---- the computer player's full drive ----

void HoverVehiclePart::StartFullDrive(const XVector2f& input)
{
    // Goes straight to flying at full thrust, skipping both the build-up and the search for a free
    // take-off spot.
    m_hover.state = kHover_Flying;
    m_hover.thrust[0] = Sign(input.x) * m_tuning.maxThrust[0];
    m_hover.thrust[1] = Sign(input.y) * m_tuning.maxThrust[1];
}

bool HoverVehiclePart::IsAtFullDrive()
{
    if (m_hover.state != kHover_Flying)
        return false;
    const XVector2f input = GetDriveInput();
    const float in[2] = {input.x, input.y};
    for (int axis = 0; axis < 2; ++axis)
    {
        const float s = Sign(in[axis]);
        // Multiplying by the sign lets one test serve both directions: input -1 with thrust -200
        // gives 200 against a maximum of 200. An axis without input passes, so a flying part with
        // no input counts as being at full drive.
        if (s != 0.0f && !(m_hover.thrust[axis] * s >= m_tuning.maxThrust[axis] - kStill))
            return false;
    }
    return true;
}
