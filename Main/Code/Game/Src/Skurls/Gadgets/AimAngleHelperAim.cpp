// The aim itself: the per-frame step from input to aim position, the angles and offsets the
// gadgets read, and the aim animation's blend.
#include <cmath>
#include <limits>

#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/AimAngleHelper.h"
#include "Skurls/Gadgets/AimWedges.h"
#include "Skurls/Gadgets/InputChannelBits.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Landscape/LegacyLandscape.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XMath/XFastMath.h"

namespace
{
// Control state bits the aim reads and writes.
constexpr uint32_t kStatus_AimAllowed = 15;
// These are bit numbers, not masks. The three 15s go to different calls (TestFlag on the report
// flags, SetMode, SetRequest) and are not interchangeable.
constexpr uint32_t kMode_Aiming = 15;
constexpr uint32_t kRequest_Activity = 23;
constexpr uint32_t kRequest_AimAngle = 15;
// Assigned whole to activityInterest, not used as a bit.
constexpr int32_t kInterest_Aiming = 7;

constexpr float kDegreesToRadians = XMath::kPi / 180.0f;

// (x cos r - y sin r, x sin r + y cos r).
XVector2f Rotate(float x, float y, float radians)
{
    // Turns counter-clockwise with y up: (1, 0) by a quarter turn gives (0, 1).
    float sine = 0.0f;
    float cosine = 0.0f;
    XMath::FastSinCos(&sine, &cosine, radians);
    return XVector2f(x * cosine - y * sine, x * sine + y * cosine);
}

float GameTimeNow()
{
    // Without a task manager the time stands at 0.
    const TaskMan* tasks = TaskMan::GetInstance();
    return tasks != nullptr ? tasks->GetGameTime() : 0.0f;
}
} // namespace

// Reads the stored position, lets direct and then stepped input change it, and writes it back
// before the reticle and the control state are given the angle. A null control leaves everything
// as it was, pending frame bits included.
void AimAngleHelper::Update(ControlState* control)
{
    if (control == nullptr)
        return;
    Block& b = m_block;
    const bool allowed = ControlState::TestFlag(control->ReportFlags(), kStatus_AimAllowed);

    // 1. An angle set directly (a touch on the aim dial) places the aim for this frame.
    bool direct = false;
    // The direct angle needs the aim to be allowed, its channel switched on and a value above 0.
    // Stepped input may still move the aim from there in the same update.
    if (allowed && (b.channelMask & (1u << kChannel_AngleSet)) != 0 && b.inputValues[kChannel_AngleSet] > 0.0f)
    {
        direct = true;
        const float a = (b.channelMask & (1u << kChannel_Angle)) != 0 ? b.inputValues[kChannel_Angle] : 0.0f;
        // With no wedges the last index is 0 rather than -1, which keeps the limits of the clamp
        // below in order.
        const int32_t last = b.wedgeCount > 0 ? int32_t(b.wedgeCount) - 1 : 0;
        int32_t k = AimWedges::FloorIndex(a);
        k = k < 0 ? 0 : (k > last ? last : k);
        const Wedge& wedge = AimWedges::At(b.wedges, b.wedgeCount, k);
        const float span = wedge.max - wedge.min;
        // Guards the division by the span below. In a wedge without width every position gives
        // practically the same angle, so the aim goes to its middle, t = 0.5.
        if (span <= AimWedges::kEmptySpan && span >= -AimWedges::kEmptySpan)
        {
            b.aimPosition = float(k) + 0.25f;
        }
        else
        {
            // The input is a fraction of a full turn. For wedge 0 from 0 to 180, an input of 0.25
            // is 90 degrees, and 90 / (2 * 180) gives position 0.25, the middle of the wedge.
            float d = 360.0f * a - wedge.min;
            // OnPress moves in steps of speed, so a direct angle is rounded to the nearest step:
            // with speed 15, 93.6 becomes 90. A speed of 0 has no steps and would divide by zero.
            if (b.style == kStyle_OnPress && b.speed != 0.0f)
                d = b.speed * std::floor(d / b.speed + 0.5f);
            d = d / (2.0f * span);
            b.aimPosition = d < float(b.wedgeCount) ? AimWedges::Clamp(d, 0.0f, d) : float(last);
        }
    }

    // 2. Where the aim is in its wedge and how fast full input moves it there.
    int32_t k = AimWedges::FloorIndex(b.aimPosition);
    // The fraction of the position covers half the range, so it is doubled: position 1.25 is wedge
    // 1 at t = 0.5.
    float t = 2.0f * (b.aimPosition - float(k));
    const Wedge& current = AimWedges::At(b.wedges, b.wedgeCount, k);
    const float span = current.max - current.min;
    // Speed is in degrees and t in wedge lengths: speed 2 over a span of 90 moves t by 1/45 an
    // update, so without acceleration full input crosses the wedge in 45 updates. A span that is
    // empty or negative gives 0, and stepped input does not move the aim there.
    const float rate = span < AimWedges::kEmptySpan ? 0.0f : b.speed / span;

    // 3, 4. The input's direction moves the aim by the (accelerated) step.
    const float s = allowed ? ReadInputDirection() : 0.0f;
    if (s != 0.0f || direct)
    {
        control->SetMode(kMode_Aiming, true);
        control->SetRequest(kRequest_Activity, true);
        control->activityInterest = kInterest_Aiming;
        // The turn's state is shared by the whole game, so a simulated aim must not mark the
        // gadget busy.
        if (IsSimulated() == 0)
            if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
                turn->SetGadgetBusy(true);
        // Without an acceleration time the full rate applies from the first update.
        float step = rate;
        if (b.accelerationTime > 0.0f)
        {
            // The step grows by the same amount each update the input lasts: an acceleration time
            // of ten logic steps adds a tenth of the rate each time. It is then held between 0 and
            // kLogicStep * speed.
            step = b.currentStep + rate * (kLogicStep / b.accelerationTime);
            const float most = kLogicStep * b.speed;
            step = step > most ? most : step;
            step = step < 0.0f ? 0.0f : step;
        }
        b.currentStep = step;
        // The wedge's direction decides what up means: at -1, an up input lowers t and takes the
        // angle towards min.
        t += s * step * current.direction;
    }
    else
    {
        // Letting go loses the speed built up, so the next input accelerates from nothing again.
        b.currentStep = 0.0f;
    }

    // 5. The wedge's end.
    ApplyLoopStyle(&k, &t);
    // The fraction never exceeds a half, so a wedge's far end, k + 0.5, still floors to wedge k
    // and cannot be taken for the start of the next.
    b.aimPosition = float(k) + 0.5f * AimWedges::Clamp(t, 0.0f, 1.0f);

    // 6, 7. The reticle follows the aim while the owner may aim and keeps its side.
    if (b.showReticle != 0)
    {
        if (!allowed)
        {
            if (IsSimulated() == 0)
                ShowHudReticle(false);
        }
        else if (control->facingRight == b.lastFacing)
        {
            // Reached when the facing is the one of the last update. In the update where the owner
            // turns, the reticle and the requested angle stay as they were; lastFacing is then
            // brought up to date below, so the next update follows.
            const int32_t facing = control->facingRight;
            const float g = GetAimAngle(facing, nullptr);
            XVector2f owner(control->position[0], control->position[1]);
            const XVector2f world = LegacyLandscape::LandscapeToWorld(owner);
            const XVector2f offset = RotateDropOriginOffset(facing, control->spinAngle);
            // The owner's position is converted from landscape to world coordinates first, as the
            // drop offset is added in world coordinates. The offset turns with the owner's spin.
            b.reticlePosition[0] = world.x + offset.x;
            b.reticlePosition[1] = world.y + offset.y;
            if (IsSimulated() == 0)
                PlaceHudReticle(g);
            // The control state comes from the caller, so a simulated helper hands over its angle
            // as well; the HUD and the settings are what it must leave alone. With the reticle
            // hidden no angle is requested here.
            control->SetRequest(kRequest_AimAngle, true);
            control->angleDegrees = g;
            if (IsSimulated() == 0)
                if (UISettings* settings = UISettings::GetInstance())
                    settings->SetAimValue(b.aimPosition);
        }
    }

    // 8.
    b.lastFacing = control->facingRight;
    // Cleared at the end, after ReadInputDirection has looked at them, so that an event in these
    // bits does not count again in the next update.
    for (uint8_t& bits : b.channelBits)
        bits &= uint8_t(~InputChannelBits::kFrameBits);
}

float AimAngleHelper::ReadInputDirection()
{
    Block& b = m_block;
    // A channel that is switched off counts as 0, whatever value was last stored for it.
    const float u = (b.channelMask & (1u << kChannel_Up)) != 0 ? b.inputValues[kChannel_Up] : 0.0f;
    const float v = (b.channelMask & (1u << kChannel_Down)) != 0 ? b.inputValues[kChannel_Down] : 0.0f;
    switch (b.style)
    {
    case kStyle_Click:
        // Down is tested first, so it wins when both were clicked in one frame.
        if ((b.channelBits[kChannel_Down] & InputChannelBits::kClickBits) != 0)
            return -1.0f;
        return (b.channelBits[kChannel_Up] & InputChannelBits::kClickBits) != 0 ? 1.0f : 0.0f;
    case kStyle_Press:
        // The held value itself is the result, so a half-pushed stick aims at half speed. Up wins
        // when both are past their dead zones.
        if (u > m_deadZoneUp)
            return u;
        return v > m_deadZoneDown ? -v : 0.0f;
    case kStyle_OnPress:
    {
        float s = 0.0f;
        // A press gives one step, and its latch blocks more until the input falls back into the
        // dead zone. With both pressed at once, up steps in this update and down in the next,
        // since up is latched by then.
        if (u > m_deadZoneUp && b.upLatch == 0)
        {
            b.upLatch = 1;
            s = 1.0f;
        }
        else if (v > m_deadZoneDown && b.downLatch == 0)
        {
            b.downLatch = 1;
            s = -1.0f;
        }
        // The negated test also releases the latch for a value that is not a number.
        if (!(u > m_deadZoneUp))
            b.upLatch = 0;
        if (!(v > m_deadZoneDown))
            b.downLatch = 0;
        return s;
    }
    default:
        // Auto takes no steps from the input.
        return 0.0f;
    }
}

void AimAngleHelper::ApplyLoopStyle(int32_t* k, float* t) const
{
    // Loop starts the same wedge again from its other end; Cycle passes on to the neighbour, so in
    // a list of three, going past the end of wedge 2 leads to the start of wedge 0. With None, t
    // is left alone and Update's clamp stops the aim at the end.
    const int32_t count = int32_t(m_block.wedgeCount);
    if (m_block.loopStyle == kLoop_Loop)
    {
        if (*t > 1.0f)
            *t = 0.0f;
        else if (*t < 0.0f)
            *t = 1.0f;
    }
    else if (m_block.loopStyle == kLoop_Cycle)
    {
        if (*t > 1.0f)
        {
            *k = count != 0 ? (*k + 1) % count : *k + 1;
            *t = 0.0f;
        }
        else if (*t < 0.0f)
        {
            *k = (*k == 0 ? count : *k) - 1;
            *t = 1.0f;
        }
    }
}

// Without use facing both sides share the wedge's own angle. With it, facing 1 takes the angle as
// it is and facing 0 its negative: 90 becomes -90. Another value, such as the initial 2, gives 0.
float AimAngleHelper::GetBaseAngle(int32_t facing) const
{
    const int32_t k = AimWedges::FloorIndex(m_block.aimPosition);
    const float base =
        AimWedges::AngleAt(AimWedges::At(m_block.wedges, m_block.wedgeCount, k), 2.0f * (m_block.aimPosition - float(k)));
    if (m_block.useFacing == 0)
        return base;
    return facing == 1 ? base : (facing == 0 ? -base : 0.0f);
}

float AimAngleHelper::GetAimAngle(int32_t facing, XVector2f* direction)
{
    // The offset is added after the mirroring, so a positive one turns the aim clockwise on both
    // sides.
    const float angle = GetBaseAngle(facing) + m_block.angleOffset;
    if (direction != nullptr)
        XMath::FastSinCos(&direction->x, &direction->y, angle * kDegreesToRadians);
    return angle;
}

void AimAngleHelper::SetAimAngle(int32_t facing, float degrees)
{
    // The wedges hold unmirrored angles, so the mirroring of GetBaseAngle is undone before the
    // search. The angle offset is not taken off: with an offset of 10, setting 90 makes
    // GetAimAngle return 100 where the wedges allow it.
    const float a = m_block.useFacing != 0 && facing == 0 ? -degrees : degrees;
    m_block.aimPosition = AimWedges::PositionOfAngle(m_block.wedges, m_block.wedgeCount, a);
}

float AimAngleHelper::GetReachableAngle(int32_t facing, float degrees) const
{
    const bool mirrored = m_block.useFacing != 0 && facing == 0;
    const float side = mirrored ? -1.0f : 1.0f;
    // Works back through GetAimAngle's steps without touching the stored aim: with an offset of 10
    // facing right, 100 degrees is looked up as 90 and gets the 10 back at the end.
    const float position =
        AimWedges::PositionOfAngle(m_block.wedges, m_block.wedgeCount, side * (degrees - m_block.angleOffset));
    const int32_t k = AimWedges::FloorIndex(position);
    const float base =
        AimWedges::AngleAt(AimWedges::At(m_block.wedges, m_block.wedgeCount, k), 2.0f * (position - float(k)));
    return side * base + m_block.angleOffset;
}

void AimAngleHelper::AddAimAngle(int32_t facing, float delta)
{
    // Works on the mirrored angle without the offset and clamps it to the facing's side. On the
    // left with use facing, -170 plus -20 is held at -180 and then looked up in the wedges as 180.
    float a = GetBaseAngle(facing) + delta;
    a = facing != 0 ? AimWedges::Clamp(a, 0.0f, 180.0f) : AimWedges::Clamp(a, -180.0f, 0.0f);
    if (m_block.useFacing != 0 && facing == 0)
        a = -a;
    m_block.aimPosition = AimWedges::PositionOfAngle(m_block.wedges, m_block.wedgeCount, a);
}

void AimAngleHelper::SetDropOriginOffset(const XVector2f& offset)
{
    m_block.dropOriginOffset[0] = offset.x;
    m_block.dropOriginOffset[1] = offset.y;
}

void AimAngleHelper::SetDropRadialOffset(const XVector2f& offset)
{
    m_block.dropRadialOffset[0] = offset.x;
    m_block.dropRadialOffset[1] = offset.y;
}

XVector2f AimAngleHelper::RotateDropOriginOffset(int32_t facing, float radians) const
{
    // Facing 1 gets the mirror image, so the stored offset is the one for facing 0: (4, 1) becomes
    // (-4, 1) before the turn.
    const float x = facing == 1 ? -m_block.dropOriginOffset[0] : m_block.dropOriginOffset[0];
    return Rotate(x, m_block.dropOriginOffset[1], radians);
}

XVector2f AimAngleHelper::RotateShellPositionOffset(int32_t facing, float radians) const
{
    const float x = facing == 1 ? -m_block.shellPositionOffset[0] : m_block.shellPositionOffset[0];
    return Rotate(x, m_block.shellPositionOffset[1], radians);
}

XVector2f AimAngleHelper::RotateDropRadialOffset(int32_t flag, float radians) const
{
    // Here y is mirrored, not x, and for flag 0 instead of 1.
    const float y = flag == 0 ? -m_block.dropRadialOffset[1] : m_block.dropRadialOffset[1];
    return Rotate(m_block.dropRadialOffset[0], y, radians);
}

XVector2f AimAngleHelper::RotateShellOffset(float radians) const
{
    const XVector2f turned = Rotate(m_block.shellOffset[0], m_block.shellOffset[1], radians);
    // Negating y after the turn equals mirroring the offset first and turning it the other way:
    // (1, 0) by a quarter turn comes out as (0, -1).
    return XVector2f(turned.x, -turned.y);
}

float AimAngleHelper::GetWedgeMin(uint32_t index) const
{
    // The second test keeps the index inside the array even if the count should exceed it.
    return index < m_block.wedgeCount && index < kMaxWedges ? m_block.wedges[index].min : 0.0f;
}

float AimAngleHelper::GetWedgeMax(uint32_t index) const
{
    return index < m_block.wedgeCount && index < kMaxWedges ? m_block.wedges[index].max : 0.0f;
}

void AimAngleHelper::GetAnimationBlend(const char** name, float* blend)
{
    const int32_t k = AimWedges::FloorIndex(m_block.aimPosition);
    const Wedge& wedge = AimWedges::At(m_block.wedges, m_block.wedgeCount, k);
    const float t = 2.0f * (m_block.aimPosition - float(k));
    // Blends by the wedge's own angle, without the facing or the angle offset, so both sides play
    // the same pose.
    const float a = wedge.min * (1.0f - t) + wedge.max * t;
    const float lo = m_block.animAngleMin;
    const float hi = m_block.animAngleMax;
    // Clamped into the range as the animation knows it (hi first, so a reversed range gives hi).
    const float held = a > hi ? hi : (a < lo ? lo : a);
    // No animation range: no blend (not a number, which the gadget then does not pass on).
    float value = m_block.animAngleSpan != 0.0f ? 1.0f - std::fabs(held - lo) / m_block.animAngleSpan
                                                : std::numeric_limits<float>::quiet_NaN();
    const float now = GameTimeNow();
    if (m_block.transitionEnd > now)
    {
        // The first call after a start finds the rate at 0 and fixes it so that the result begins
        // at transitionStart. The correction then shrinks with the time left: from 0.5 to a steady
        // 0.8, it is 0.3 with 0.6 seconds left and 0.15 with 0.3, giving 0.65. The time left is
        // above 0 here, so the division holds.
        const float left = m_block.transitionEnd - now;
        if (std::fabs(m_block.transitionRate) < AimWedges::kEmptySpan)
            m_block.transitionRate = (value - m_block.transitionStart) / left;
        value -= left * m_block.transitionRate;
    }
    else if (m_block.transitionEnd != 0.0f)
    {
        m_block.transitionEnd = 0.0f;
    }
    if (name != nullptr)
        *name = wedge.name;
    if (blend != nullptr)
        *blend = value;
}

void AimAngleHelper::StartAnimationTransition()
{
    const Wedge& first = AimWedges::At(m_block.wedges, m_block.wedgeCount, 0);
    m_block.transitionStart = (first.min + first.max) * 0.5f / (m_block.animAngleMax - m_block.animAngleMin);
    m_block.transitionEnd = GameTimeNow() + kTransitionTime;
    // 0 tells GetAnimationBlend to work out the rate at its next call, when the target blend is
    // known.
    m_block.transitionRate = 0.0f;
}

void AimAngleHelper::PlaceHudReticle(float degrees)
{
    SkurlHUDMan* hud = SkurlHUDMan::GetInstance();
    if (hud == nullptr)
        return;
    SkurlHUDAimReticle* reticle = hud->GetAimReticle();
    if (reticle == nullptr)
        return;
    reticle->SetVisible(true);
    reticle->SetPose(XVector3f(m_block.reticlePosition[0], m_block.reticlePosition[1], m_reticleZOffset),
                         XVector3f(0.0f, 0.0f, 0.0f));
    // Aim angles run clockwise from straight up, while this rotation runs counter-clockwise from
    // level right: 90 degrees gives no turn, 0 gives a quarter turn.
    reticle->SetRotation(XVector3f(0.0f, 0.0f, (90.0f - degrees) * kDegreesToRadians));
}
