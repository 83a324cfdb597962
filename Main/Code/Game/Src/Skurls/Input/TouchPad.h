// TouchPad: the callbacks of the on-screen game pad. The touch-control classes (the HUD's
// virtual pad, the walking and gadget touch states) give each of their buttons one of these;
// a callback turns a touch on its button into the input a physical game pad would give,
// queued on the first pad device, so the rest of the game cannot tell the two apart. Plain
// functions; their only state is the four pad parameters and the aim stick's turn-around
// toggle, process-wide.
#pragma once

#include <cstdint>

namespace TouchPad
{
// Event kinds.
enum : int32_t
{
    kTouch_Down = 0,
    kTouch_Held = 1,
    kTouch_Up = 2,
};
// The pad indices the callbacks drive.
enum : int32_t
{
    kAxis_Horizontal = 0,
    kAxis_Vertical = 1,
    kAxis_Aim = 5,
    kButton_TurnAround = 36,
    kButton_AimHeld = 37,
};
// The aim stick's state flags.
constexpr uint32_t kAimFlag_Armed = 1u << 4;
constexpr uint32_t kAimFlag_Pointer = 1u << 5;

// An on-screen button as its touch-control class keeps it; the rectangle spans the centre
// plus and minus half the width and height (top = centre y + height / 2).
struct Button
{
    float centreX = 0.0f;
    float centreY = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float touchX = 0.0f;
    float touchY = 0.0f;
};
// The aim stick's control state: its flags and the screen position of its reference point (its
// world point as the touch state last projected it).
struct AimState
{
    uint32_t flags = 0;
    float referenceX = 0.0f;
    float referenceY = 0.0f;
};

// What the callbacks reach beyond the pad device: the current creature, the raw input
// translator's pointer target and the 2-D interface's screen size. The default answers from the
// creature manager's current creature, the translator and the 2D system, and queues on the
// input service.
class Environment
{
public:
    virtual ~Environment() = default;
    // A synthetic pad event: button or axis, its index, its value.
    virtual void QueueJoystickInput(bool isButton, bool isAxis, int32_t index, float value);
    // There is a creature manager with a current creature and a raw input translator.
    virtual bool CanAim();
    // True without a creature.
    virtual bool IsSkurlFacingRight();
    // 0 x 0 without the 2D system.
    virtual void GetScreenSize(float* width, float* height);
    virtual void SetPointerTarget(float x, float y);
    virtual void ClearPointerTarget();
};
// The installed one (null: the default); the caller keeps it alive while installed.
void SetEnvironment(Environment* environment);

// min start, max start, minimum value, maximum value (1.0).
void SetParameters(float minStart, float maxStart, float minValue, float maxValue);
// A pad button event of the given control through the installed environment.
void SendButton(int32_t button, float value);
// Clears the turn-around toggle (a new aim stick, a test).
void ResetToggle();

void DPadLeft(const Button& button, int32_t kind);
void DPadRight(const Button& button, int32_t kind);
void DPadUp(const Button& button, int32_t kind);
void DPadDown(const Button& button, int32_t kind);
void DPadUpLeft(const Button& button, int32_t kind);
void DPadUpRight(const Button& button, int32_t kind);
void Button5(const Button& button, int32_t kind);
void Button0(const Button& button, int32_t kind);
// On release only: 1.0 when pressed is set, else 0.
void Button0OnRelease(const Button& button, int32_t kind, bool pressed);
void Button1(const Button& button, int32_t kind);
// Silent while the touch is held.
void Button3(const Button& button, int32_t kind);
// The touch is relative to the screen centre.
void AimStick(const Button& button, int32_t kind, AimState* state);
} // namespace TouchPad
