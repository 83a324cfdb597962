/*
 * Turns a tracked vehicle's body until its end parts rest on the ground. LoadDefinition fills the
 * tilt tuning and marks the tilt settled; Update then runs StepTilt after the base's frame.
 * StepTilt wakes once the vehicle has moved far enough, looks for edges with IsProbeBlocked, asks
 * SeekLand for a turn rate at the front end and, failing that, at the back, and applies the result
 * to the body angle. What the steps remember between frames lives in m_tank, which goes into the
 * snapshot.
 */
#include "Skurls/Vehicle/TankVehicle.h"

#include <cmath>

#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "Skurls/Physics/Collision/CollisionMasks.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "Skurls/Vehicle/VehiclePart.h"
#include "Skurls/Vehicle/VehicleTypes.h"
#include "Skurls/Vehicle/WalkingVehiclePart.h"
#include "XBase/XEntityClass.h"

HUX_GAME_CLASS_RECORD(TankVehicle, XEntityClass, MobileVehicle)
HUX_SNAPSHOT_BLOCK_DEFINE(TankVehicle, MobileVehicle, &m_tank)

namespace
{
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = 1.5707964f;
// Converts degrees per second to radians per frame at 60 frames a second: 90 becomes about 0.026.
constexpr float kDegreesPerFrame = kPi / 180.0f / 60.0f;
// Moving this far (squared) unsettles the tilt.
constexpr float kUnsettleDistanceSquared = 225.0f;
constexpr float kSeekStep = 8.0f;
constexpr int32_t kOscillationsToSettle = 3;
constexpr float kLevel = 0.01f;
// The deepest land seek without a world to measure: the tallest mask sheet.
constexpr float kSeekWithoutWorld = 4096.0f;

float Clamp(float value, float low, float high)
{
    return value < low ? low : (value > high ? high : value);
}
} // namespace

TankVehicle::TankVehicle(HuxClass* record) : MobileVehicle(record != nullptr ? record : GetStaticClass())
{
    // TankBlock has no member initialisers, so it is zeroed here. Starting settled keeps StepTilt
    // from turning the body until the tank is far enough from the last tilt position.
    m_tank = TankBlock{};
    m_tank.settled = 1;
}

IXUnknown* TankVehicle::Create()
{
    return static_cast<IXSerializable*>(new TankVehicle);
}

// ---- set-up ----

void TankVehicle::CreateParts()
{
    // The parts come first, because ComputeProbeOffsets measures the main part's own mask and
    // falls back to the middle mask only without one.
    CreateTrackedParts(kMask_TracksSide, kMask_TracksMiddle, kMask_Body);
    BaseVehicle::CreateParts();
    ComputeProbeOffsets(kMask_TracksMiddle, kMask_BodyHalf);
}

void TankVehicle::CreateTrackedParts(uint32_t sideMask, uint32_t middleMask, uint32_t bodyMask)
{
    float left[2] = {0.0f, 0.0f};
    float right[2] = {0.0f, 0.0f};
    ReadDefinitionFloat("PartOffset_Left_X", &left[0]);
    ReadDefinitionFloat("PartOffset_Left_Y", &left[1]);
    ReadDefinitionFloat("PartOffset_Right_X", &right[0]);
    ReadDefinitionFloat("PartOffset_Right_Y", &right[1]);
    if (GetPartCount() != 0)
        return;
    // The order must match PartIndex, since GetMainPart and StepTilt find the parts by index.
    CreatePart(CLSID_VehiclePart, kGroup_Vehicle, sideMask, left[0], left[1]);
    CreatePart(CLSID_WalkingVehiclePart, kGroup_Vehicle, middleMask, 0.0f, 0.0f);
    CreatePart(CLSID_VehiclePart, kGroup_Vehicle, sideMask, right[0], right[1]);
    CreatePart(CLSID_VehiclePart, kGroup_Vehicle, bodyMask, 0.0f, 0.0f);
}

void TankVehicle::ComputeProbeOffsets(uint32_t middleMask, uint32_t halfMask)
{
    const CollisionMasks* masks = CollisionMasks::GetInstance();
    VehiclePart* main = GetMainPart();
    const CollisionMask* m = main != nullptr ? main->GetCollisionMask() : nullptr;
    if (m == nullptr && masks != nullptr)
        m = masks->GetMask(int32_t(middleMask));
    const CollisionMask* h = masks != nullptr ? masks->GetMask(int32_t(halfMask)) : nullptr;
    if (m == nullptr || h == nullptr)
        return;
    const float mw = float(m->GetWidth());
    const float mh = float(m->GetHeight());
    const float hw = float(h->GetWidth());
    const float hh = float(h->GetHeight());
    // A 40 by 20 main mask and a 10 by 8 half mask give probes at (-15, 14) and (15, 14): flush
    // with the outer edges and directly below the bottom, if offsets join mask centres.
    SetProbeOffsets({-mw / 2.0f + hw / 2.0f, mh / 2.0f + hh / 2.0f}, {mw / 2.0f - hw / 2.0f, mh / 2.0f + hh / 2.0f});
}

void TankVehicle::SetProbeOffsets(const XVector2f& left, const XVector2f& right)
{
    m_tank.leftProbe[0] = left.x;
    m_tank.leftProbe[1] = left.y;
    m_tank.rightProbe[0] = right.x;
    m_tank.rightProbe[1] = right.y;
}

void TankVehicle::LoadDefinition(const XVector2f& worldPosition, int32_t facing, uint32_t health, uint32_t maxHealth)
{
    MobileVehicle::LoadDefinition(worldPosition, facing, health, maxHealth);
    TiltTuning& t = m_tilt;
    float value = 0.0f;
    if (SUCCEEDED(ReadDefinitionFloat("PartTurnRate_DegsPerSec_Min", &value)))
        t.minTurnRate = value * kDegreesPerFrame;
    if (SUCCEEDED(ReadDefinitionFloat("PartTurnRate_DegsPerSec_Max", &value)))
        t.maxTurnRate = value * kDegreesPerFrame;
    // Unlike the turn rates this is a share of the angle, which StepTilt multiplies by the current
    // tilt, so it gets no conversion to radians.
    if (SUCCEEDED(ReadDefinitionFloat("SelfRightingRotateRate", &value)))
        t.selfRightingRate = value * kLogicStep;
    if (SUCCEEDED(ReadDefinitionFloat("EdgeTipSpeed", &value)))
        t.edgeTipSpeed = value * kDegreesPerFrame;
    ReadDefinitionFloat("LandSeekMax", &t.landSeekMax);
    ReadDefinitionBool("ApplyGravityOnFront", &t.applyGravityOnFront);
    // The seek steps down to this depth: never past the world, so it always ends.
    float deepest = kSeekWithoutWorld;
    if (LandscapeMan::Get() != nullptr)
    {
        const WS_Rect bounds = LandscapeMan::GetWorldBounds();
        deepest = bounds.top - bounds.bottom;
    }
    if (!std::isfinite(t.landSeekMax) || t.landSeekMax > deepest)
        t.landSeekMax = deepest;
    // Comes after the base's load, because the vehicle's current position becomes the point
    // StepTilt measures movement from.
    ResetTilt();
    m_tank.oscillationCount = 0;
}

void TankVehicle::ResetTilt()
{
    const XVector2f at = GetWorldPosition();
    m_tank.lastTiltChange = 0.0f;
    m_tank.lastTiltPosition[0] = at.x;
    m_tank.lastTiltPosition[1] = at.y;
    m_tank.settled = 1;
}

bool TankVehicle::IsAtRest()
{
    return MobileVehicle::IsAtRest() && m_tank.settled != 0;
}

void TankVehicle::SetRotation(float angle)
{
    MobileVehicle::SetRotation(angle);
    ResetTilt();
}

// ---- the frame ----

float TankVehicle::Update(float gameTime)
{
    const float next = MobileVehicle::Update(gameTime);
    if (IsAlive() && (GetFlags() & kTaskFlag_Paused) == 0)
        StepTilt();
    return next;
}

float TankVehicle::SeekLand(VehiclePart* end, bool* noGround, bool forcedTip)
{
    *noGround = false;
    if (end == nullptr || IsJumping())
        return 0.0f;
    const float* previous = end->GetPreviousPositionRef();
    const XVector2f from{previous[0], previous[1]};
    const uint32_t groups = end->GetDefaultCollideWithGroups();
    // The land the end already sits in counts: that is what the first probe asks.
    if (end->IsPositionBlockedBy(from, groups, true))
        return -m_tilt.maxTurnRate;
    float rate = 0.0f;
    bool hit = false;
    // A maximum below one step skips the loop, so noGround is set and the division by max never
    // meets zero.
    const float max = m_tilt.landSeekMax;
    for (float d = kSeekStep; d <= max; d += kSeekStep)
    {
        if (end->IsPositionBlockedBy({from.x, from.y + d}, groups, true))
        {
            // The rate runs from the minimum to the maximum with depth: with rates 0.01 and 0.05,
            // a maximum of 64 and land at 16, it is 0.01 + 0.25 * 0.04 = 0.02.
            rate = m_tilt.minTurnRate + d / max * (m_tilt.maxTurnRate - m_tilt.minTurnRate);
            hit = true;
            break;
        }
    }
    if (!hit)
        *noGround = true;
    // The tip speed replaces the rate even when no land was found, while noGround still reports
    // the miss. An end already in the ground has returned above, so it is never tipped.
    return forcedTip ? m_tilt.edgeTipSpeed : rate;
}

bool TankVehicle::IsProbeBlocked(VehiclePart* front, const float (&offset)[2])
{
    VehiclePart* main = GetMainPart();
    PhysicsMan* physics = main != nullptr ? main->GetPhysicsMan() : nullptr;
    if (physics == nullptr)
        return false;
    const XVector2f at = main->GetLandscapePosition();
    return physics->FindEntityOverlappingMask(kMask_BodyHalf, {at.x + offset[0], at.y + offset[1]},
                                              front->GetGroundGroups()) != nullptr;
}

void TankVehicle::StepTilt()
{
    TankBlock& t = m_tank;
    // 1.
    const float a = GetBodyAngle();
    const XVector2f at = GetWorldPosition();
    // While settled the last tilt position is not refreshed, so slow movement adds up: 9 across
    // and 12 down give 81 + 144 = 225, just enough to wake the step.
    const float dx = at.x - t.lastTiltPosition[0];
    const float dy = at.y - t.lastTiltPosition[1];
    if (dx * dx + dy * dy >= kUnsettleDistanceSquared)
    {
        t.lastTiltChange = 0.0f;
        t.settled = 0;
    }
    else if (t.settled != 0)
        return;
    // 2.
    const bool facingLeft = GetFacing() == 0;
    VehiclePart* front = GetPart(facingLeft ? kPart_Left : kPart_Right);
    VehiclePart* back = GetPart(facingLeft ? kPart_Right : kPart_Left);
    if (front == nullptr || back == nullptr)
        return;
    // Front and back turn the body in opposite directions and the facing swaps both: a front rate
    // of 0.02 gives +0.02 facing left and -0.02 facing right.
    const float s = facingLeft ? 1.0f : -1.0f;
    float f = 0.0f;
    if (IsJumping())
    {
        // 3. In the air only a straight-up jump (or the water) rights the tank.
        if (HasWaterContact())
            f = std::fabs(a) >= kLevel ? -a * m_tilt.selfRightingRate : -a;
    }
    else
    {
        // 4. The edge probes.
        bool frontTip = false;
        bool backTip = false;
        if (m_tilt.applyGravityOnFront && (GetFacing() == 0 || GetFacing() == 1))
        {
            // Tipping needs exactly one probe over empty space. With both blocked or both free the
            // ordinary land seek decides alone.
            const bool frontBlocked = IsProbeBlocked(front, facingLeft ? t.leftProbe : t.rightProbe);
            const bool backBlocked = IsProbeBlocked(front, facingLeft ? t.rightProbe : t.leftProbe);
            frontTip = !frontBlocked && backBlocked;
            backTip = frontBlocked && !backBlocked;
        }
        // 5.
        bool frontNoGround = false;
        bool backNoGround = false;
        const float h = SeekLand(front, &frontNoGround, frontTip);
        if (h > 0.0f)
        {
            f = s * h;
            front->SetActiveEnd(true);
            back->SetActiveEnd(false);
        }
        else
        {
            // The back is asked only when the front gives no positive rate. If both ends are
            // already in the ground f stays 0, and a body angle within range then settles.
            const float l = SeekLand(back, &backNoGround, backTip);
            if (l > 0.0f)
            {
                f = -s * l;
                back->SetActiveEnd(true);
                front->SetActiveEnd(false);
            }
            else if (h < 0.0f && backNoGround)
            {
                // The front is in the ground and the back has none within reach, so the body
                // swings back by a whole radian, limited by the clamp below.
                f = -s;
                back->SetActiveEnd(true);
            }
        }
    }
    // 6.
    const float n = Clamp(a + f, -kHalfPi, kHalfPi);
    // Taken after the clamp, so a body pressed against the quarter-turn limit shows no change and
    // settles.
    const float c = n - a;
    // Read before it is overwritten, since the sign comparison below needs the last frame's
    // change.
    const float previous = t.lastTiltChange;
    t.lastTiltChange = c;
    t.lastTiltPosition[0] = at.x;
    t.lastTiltPosition[1] = at.y;
    // 7.
    if (std::fabs(c) <= 1e-9f)
    {
        t.settled = 1;
        t.oscillationCount = 0;
    }
    else if ((previous > 0.0f && c < 0.0f) || (previous < 0.0f && c > 0.0f))
    {
        // Rocking back and forth: the angle holds, and the third swing settles it.
        if (++t.oscillationCount >= kOscillationsToSettle)
        {
            // Turns in one direction do not clear the count, so the three reversals need not
            // follow each other directly. A held reversal is still stored as the last change, so
            // the same direction next frame does turn the body.
            t.settled = 1;
            t.oscillationCount = 0;
        }
    }
    else
        SetBodyAngle(IsFloating() && std::fabs(n) < kLevel ? 0.0f : n);
    // 8.
    if (t.settled != 0 && std::fabs(a) < kLevel)
        SetBodyAngle(0.0f);
}

float TankVehicle::GetEngineSoundParamValue()
{
    const XVector2f out = GetDriveOutput();
    if (out.x * out.x + out.y * out.y <= 1e-9f)
        return 0.0f;
    // Maps the tilt to 0..1 with level at 0.5. An eighth of a turn (pi / 4) gives 0.75 for facing
    // 1 and the mirrored 0.25 otherwise.
    const float t = (Clamp(GetBodyAngle(), -kHalfPi, kHalfPi) + kHalfPi) / kPi;
    return GetFacing() == 1 ? t : 1.0f - t;
}

void TankVehicle::UpdateFiringAnimation()
{
    if (GetActiveMesh() == nullptr)
        return;
    const bool firing = IsFiringHeld() && IsWeaponReady();
    const float time = IsWeaponReady() && IsFireQueued() ? 0.0f : -1.0f;
    RequestChannel(2, GetFiringAnim(), false, time, 1.0f, firing ? 1.0f : 0.0f);
}
