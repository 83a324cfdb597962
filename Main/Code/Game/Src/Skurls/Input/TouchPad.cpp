/*
 * Turns touches on on-screen buttons into queued joystick axis and button input. Each handler
 * takes the button and the touch phase; direction zones turn the finger's place in the button into
 * a deflection, and plain buttons send 1 or 0. Everything queued goes through Env(), so an
 * installed Environment can stand in for the input service, creature, screen and pointer. The ramp
 * parameters and the turn-around toggle are shared by the whole process. AimStick either steers a
 * pointer or acts as a stick that turns the creature before it aims.
 */
#include "Skurls/Input/TouchPad.h"

#include "HuxInput/InputService.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "XMath/XFastMath.h"
#include "XMath/XMathFunctions.h"

namespace TouchPad
{
namespace
{
// The touch controls' own ramp until the virtual pad sets its tuned one.
struct Parameters
{
    // The two starts are fractions of the zone's width or height, counted from the side where
    // deflection is weakest; the two values are the deflections reached there. Even the weakest
    // touch therefore sends minValue, not 0.
    float minStart = 0.1f;
    float maxStart = 0.8f;
    float minValue = 0.45f;
    float maxValue = 1.0f;
};
Parameters g_parameters;
// True between the turn-around press and its release, which AimStick queues in separate calls.
bool g_turnAroundToggle = false;
Environment g_defaultEnvironment;
// Borrowed, not owned; null selects the default environment.
Environment* g_environment = nullptr;

Environment& Env()
{
    return g_environment != nullptr ? *g_environment : g_defaultEnvironment;
}

void QueueAxis(int32_t axis, float value)
{
    Env().QueueJoystickInput(false, true, axis, value);
}

void QueueButton(int32_t button, float value)
{
    Env().QueueJoystickInput(true, false, button, value);
}

// Serves both directions, because numerator and denominator change sign together when farEdge is
// the smaller. The edges must differ, or this divides by zero; the callers test that first.
float Interpolate(float p, float nearEdge, float farEdge)
{
    const float lo = g_parameters.minValue;
    const float hi = g_parameters.maxValue;
    return lo + (p - nearEdge) / (farEdge - nearEdge) * (hi - lo);
}

// The zone grows towards larger coordinates (right, up): lo below near, hi above far. With both
// starts equal there is nothing in between: hi from the start on.
float RisingDeflection(float edge, float width, float p)
{
    // With edge 0, width 200 and the default parameters, near is 20 and far is 160. A touch at 90
    // is halfway, giving 0.45 + 0.5 * 0.55 = 0.725.
    const float nearEdge = edge + g_parameters.minStart * width;
    const float farEdge = edge + g_parameters.maxStart * width;
    if (p > farEdge)
        return g_parameters.maxValue;
    if (p < nearEdge)
        return g_parameters.minValue;
    if (farEdge == nearEdge)
        return g_parameters.maxValue;
    return Interpolate(p, nearEdge, farEdge);
}

// The zone grows towards smaller coordinates (left, down): hi below far, lo above near.
float FallingDeflection(float edge, float width, float p)
{
    // The fractions are mirrored, so the same 200-wide zone has near at 180 and far at 40, and a
    // touch at 110 gives 0.725.
    const float nearEdge = edge + (1.0f - g_parameters.minStart) * width;
    const float farEdge = edge + (1.0f - g_parameters.maxStart) * width;
    if (p < farEdge)
        return g_parameters.maxValue;
    if (p > nearEdge)
        return g_parameters.minValue;
    if (farEdge == nearEdge)
        return g_parameters.maxValue;
    return Interpolate(p, nearEdge, farEdge);
}

float Left(const Button& b)
{
    return b.centreX - b.width / 2.0f;
}

float Bottom(const Button& b)
{
    return b.centreY - b.height / 2.0f;
}

// The axis carries the deflection while touched (negated for left and up), 0 on release.
void QueueZone(int32_t axis, int32_t kind, float deflection, bool negative)
{
    // A held touch queues again on every call, so the axis follows the finger. Phases other than
    // down, held and up queue nothing.
    if (kind == kTouch_Down || kind == kTouch_Held)
        QueueAxis(axis, negative ? -deflection : deflection);
    else if (kind == kTouch_Up)
        QueueAxis(axis, 0.0f);
}

void PressWhileTouched(int32_t button, int32_t kind)
{
    if (kind == kTouch_Down || kind == kTouch_Held)
        QueueButton(button, 1.0f);
    else if (kind == kTouch_Up)
        QueueButton(button, 0.0f);
}
} // namespace

void Environment::QueueJoystickInput(bool isButton, bool isAxis, int32_t index, float value)
{
    InputService::QueueJoystickInput(InputService::GetInstance(), isButton, isAxis, index, value);
}

namespace
{
// Null when there is no creature manager, no current creature, or the current one is not a Skurl.
Skurl* CurrentCreature()
{
    SkurlMan* creatures = SkurlMan::GetInstance();
    return creatures != nullptr ? dynamic_cast<Skurl*>(creatures->GetCurrentSkurl()) : nullptr;
}
} // namespace

bool Environment::CanAim()
{
    return CurrentCreature() != nullptr && RawInputTranslator::GetInstance() != nullptr;
}

// Without a creature the answer is right; AimStick does not get that far with this environment,
// since CanAim is false then.
bool Environment::IsSkurlFacingRight()
{
    Skurl* creature = CurrentCreature();
    return creature == nullptr || creature->IsFacingRight();
}

void Environment::GetScreenSize(float* width, float* height)
{
    // Without a 2D system the size is 0 x 0, which AimStick takes as nowhere to point.
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    *width = ui != nullptr ? ui->GetScreenSize().width : 0.0f;
    *height = ui != nullptr ? ui->GetScreenSize().height : 0.0f;
}

void Environment::SetPointerTarget(float x, float y)
{
    if (RawInputTranslator* translator = RawInputTranslator::GetInstance())
        translator->SetPointerTarget(x, y);
}

void Environment::ClearPointerTarget()
{
    if (RawInputTranslator* translator = RawInputTranslator::GetInstance())
        translator->ClearPointerTarget();
}

// The environment must stay alive until another one, or null, is set.
void SetEnvironment(Environment* environment)
{
    g_environment = environment;
}

// Replaces all four values for every direction zone from the next touch on. The ramp expects
// minStart not to exceed maxStart.
void SetParameters(float minStart, float maxStart, float minValue, float maxValue)
{
    g_parameters = Parameters{minStart, maxStart, minValue, maxValue};
}

// Without this, a toggle left set would make the next stick touch queue a turn-around release
// instead of aiming.
void ResetToggle()
{
    g_turnAroundToggle = false;
}

// Right and down send positive deflections, left and up negative ones.
void DPadRight(const Button& button, int32_t kind)
{
    QueueZone(kAxis_Horizontal, kind, RisingDeflection(Left(button), button.width, button.touchX), false);
}

void DPadLeft(const Button& button, int32_t kind)
{
    QueueZone(kAxis_Horizontal, kind, FallingDeflection(Left(button), button.width, button.touchX), true);
}

// The vertical zones measure their fractions along the height: with the width a tall-short up
// button would never reach full value within itself.
void DPadUp(const Button& button, int32_t kind)
{
    QueueZone(kAxis_Vertical, kind, RisingDeflection(Bottom(button), button.height, button.touchY), true);
}

void DPadDown(const Button& button, int32_t kind)
{
    QueueZone(kAxis_Vertical, kind, FallingDeflection(Bottom(button), button.height, button.touchY), false);
}

// The axes are worked out separately and not normalised together, so a touch in the far corner
// sends full deflection on both. Release sets both to 0.
void DPadUpLeft(const Button& button, int32_t kind)
{
    DPadLeft(button, kind);
    DPadUp(button, kind);
}

void DPadUpRight(const Button& button, int32_t kind)
{
    DPadRight(button, kind);
    DPadUp(button, kind);
}

void Button5(const Button&, int32_t kind)
{
    PressWhileTouched(5, kind);
}

void Button0(const Button&, int32_t kind)
{
    PressWhileTouched(0, kind);
}

// Nothing is sent while the finger is down; the release sends 1 or 0 as the caller's pressed says,
// so passing false lets go without firing.
void Button0OnRelease(const Button&, int32_t kind, bool pressed)
{
    if (kind == kTouch_Up)
        QueueButton(0, pressed ? 1.0f : 0.0f);
}

void Button1(const Button&, int32_t kind)
{
    PressWhileTouched(1, kind);
}

// Unlike PressWhileTouched, a held touch queues nothing here, so one touch gives one press and one
// release.
void Button3(const Button&, int32_t kind)
{
    if (kind == kTouch_Down)
        QueueButton(3, 1.0f);
    else if (kind == kTouch_Up)
        QueueButton(3, 0.0f);
}

// The state's pointer flag picks the mode. Pointer mode sets an absolute screen target; stick mode
// uses only the direction from the reference point to the finger, whatever the distance.
void AimStick(const Button& button, int32_t kind, AimState* state)
{
    Environment& env = Env();
    if (state == nullptr || !env.CanAim())
        return;
    const bool touched = kind == kTouch_Down || kind == kTouch_Held;
    if ((state->flags & kAimFlag_Pointer) != 0)
    {
        if (kind == kTouch_Up)
        {
            state->flags &= ~kAimFlag_Armed;
            env.ClearPointerTarget();
            return;
        }
        if (!touched)
            return;
        if (kind == kTouch_Down)
            state->flags |= kAimFlag_Armed;
        float width = 0.0f;
        float height = 0.0f;
        // Centred coordinates become fractions of the screen: on a 1920-wide screen x = 480 gives
        // (480 + 960) / 1920 = 0.75.
        env.GetScreenSize(&width, &height);
        // A screen without a size has no place to point at.
        if (width > 0.0f && height > 0.0f)
            env.SetPointerTarget((button.touchX + width / 2.0f) / width, (button.touchY + height / 2.0f) / height);
        return;
    }

    if (kind == kTouch_Up)
    {
        state->flags &= ~kAimFlag_Armed;
        QueueButton(kButton_AimHeld, 0.0f);
        QueueButton(kButton_TurnAround, 0.0f);
        return;
    }
    if (!touched)
        return;
    float dx = button.touchX - state->referenceX;
    float dy = button.touchY - state->referenceY;
    const float lengthSquared = dx * dx + dy * dy;
    // Guards the division when the finger is on the reference point; the tiny raw difference is
    // then used as it is.
    if (lengthSquared > 1e-9f)
    {
        const float length = XMath::Sqrt(lengthSquared);
        dx /= length;
        dy /= length;
    }
    // A turn takes two calls, one for the press and this one for the release, and neither queues
    // an aim angle. Only the call after that compares the facing again.
    if (g_turnAroundToggle)
    {
        QueueButton(kButton_TurnAround, 0.0f);
        g_turnAroundToggle = false;
        return;
    }
    // The angle below cannot tell left from right, so the creature must face the finger's side
    // first. A dx of exactly 0 counts as left.
    if ((dx > 0.0f) != env.IsSkurlFacingRight())
    {
        QueueButton(kButton_TurnAround, 1.0f);
        g_turnAroundToggle = true;
        return;
    }
    // A normalised vector can pass 1 by rounding; acos is only defined up to it.
    const float clamped = dy > 1.0f ? 1.0f : (dy < -1.0f ? -1.0f : dy);
    // The angle is a fraction of a full turn measured from straight up: dy = 1 gives 0, level
    // gives 0.25, dy = 0.5 gives 60 / 360 = 0.167 and straight down gives 0.5.
    const float angle = XMath::Acos(clamped) * 180.0f / XMath::kPi / 360.0f;
    // The first contact only zeroes the axis; the held calls that follow send the button and the
    // real angle.
    if (kind == kTouch_Down)
    {
        state->flags |= kAimFlag_Armed;
        QueueAxis(kAxis_Aim, 0.0f);
    }
    else
    {
        QueueButton(kButton_AimHeld, 1.0f);
        QueueAxis(kAxis_Aim, angle);
    }
}
// Gives code outside this namespace the same queue as the handlers, so an installed environment
// sees these events too.
void SendButton(int32_t button, float value)
{
    QueueButton(button, value);
}

} // namespace TouchPad
