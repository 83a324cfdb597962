/*
 * Translates touch button updates into calls on the virtual pad. Most callbacks copy the button's
 * geometry and touch point and forward the phase; the reticle one also exchanges flags with the
 * control info. Presses that have no natural release set a bit in a shared mask, and
 * FlushPendingReleases later sends the matching releases, so it has to run regularly for those
 * controls to come up again.
 */
#include "Skurls/Input/TouchButtonCallbacks.h"

#include "Skurls/Camera/SkurlHUDMan.h"
#include "Skurls/Gui/FrontEnd/TouchButton.h"
#include "Skurls/Input/TouchControlInfo.h"
#include "Skurls/Input/TouchPad.h"

namespace
{
// Bit per control whose one-frame press waits for its release.
uint32_t s_pendingReleases = 0;

// The pad callbacks work on this copy and so cannot alter the touch button itself.
TouchPad::Button AsPadButton(const TouchButton* button)
{
    TouchPad::Button pad;
    pad.centreX = button->GetX();
    pad.centreY = button->GetY();
    pad.width = button->GetWidth();
    pad.height = button->GetHeight();
    pad.touchX = button->GetTouchX();
    pad.touchY = button->GetTouchY();
    return pad;
}

typedef void (*PadCallback)(const TouchPad::Button&, int32_t);

void Forward(PadCallback callback, TouchButton* button, int32_t phase)
{
    if (button != nullptr)
        callback(AsPadButton(button), phase);
}

// Serves for both press and release, as the phase is passed separately. A control needs a case
// here before PressForOneFrame can use it; others give null.
PadCallback PressOf(int32_t control)
{
    switch (control)
    {
    case kTouchPad_X:
        return &TouchPad::Button0;
    case kTouchPad_A:
        return &TouchPad::Button1;
    case kTouchPad_Y:
        return &TouchPad::Button3;
    case kTouchPad_RB:
        return &TouchPad::Button5;
    default:
        return nullptr;
    }
}
} // namespace

void TouchButtonX(TouchButton* button, int32_t phase, uint8_t, void*, float)
{
    Forward(&TouchPad::Button0, button, phase);
}

void TouchButtonXOnRelease(TouchButton* button, int32_t phase, uint8_t releasedNormally, void*, float)
{
    if (button == nullptr)
        return;
    // The pad call comes first and the release is only noted afterwards, so the press stands until
    // the next flush. A touch that did not end normally notes nothing.
    TouchPad::Button0OnRelease(AsPadButton(button), phase, releasedNormally != 0);
    // The pad source holds what it was last sent: a press with no release would keep firing
    // held and hide every later tap.
    if (phase == TouchButton::kPhase_Released && releasedNormally != 0)
        s_pendingReleases |= 1u << kTouchPad_X;
}

void TouchButtonA(TouchButton* button, int32_t phase, uint8_t, void*, float)
{
    Forward(&TouchPad::Button1, button, phase);
}

void TouchButtonY(TouchButton* button, int32_t phase, uint8_t, void*, float)
{
    Forward(&TouchPad::Button3, button, phase);
}

void TouchButtonRB(TouchButton* button, int32_t phase, uint8_t, void*, float)
{
    Forward(&TouchPad::Button5, button, phase);
}

void TouchDpadLeft(TouchButton* button, int32_t phase, uint8_t, void*, float)
{
    Forward(&TouchPad::DPadLeft, button, phase);
}

void TouchDpadRight(TouchButton* button, int32_t phase, uint8_t, void*, float)
{
    Forward(&TouchPad::DPadRight, button, phase);
}

void TouchDpadUp(TouchButton* button, int32_t phase, uint8_t, void*, float)
{
    Forward(&TouchPad::DPadUp, button, phase);
}

void TouchDpadDown(TouchButton* button, int32_t phase, uint8_t, void*, float)
{
    Forward(&TouchPad::DPadDown, button, phase);
}

void TouchJetpackLeft(TouchButton* button, int32_t phase, uint8_t, void*, float)
{
    Forward(&TouchPad::DPadUpLeft, button, phase);
}

void TouchJetpackRight(TouchButton* button, int32_t phase, uint8_t, void*, float)
{
    Forward(&TouchPad::DPadUpRight, button, phase);
}

void TouchReticle(TouchButton* button, int32_t phase, uint8_t, void* userData, float)
{
    // The user data points to a cell that holds the info pointer, so the callback follows whatever
    // info the cell holds at the time of the call.
    TouchControlInfo* info = userData != nullptr ? *static_cast<TouchControlInfo**>(userData) : nullptr;
    if (button == nullptr || info == nullptr)
        return;
    TouchPad::AimState state;
    state.flags = info->flags;
    if (const SkurlHUDMan* hud = SkurlHUDMan::GetInstance())
    {
        // The reticle is projected anew on each call, so the stick's reference point follows
        // camera movement; without a HUD the state keeps its default reference.
        const XVector2f reference = hud->WorldToScreen(info->reticleWorld);
        state.referenceX = reference.x;
        state.referenceY = reference.y;
    }
    TouchPad::AimStick(AsPadButton(button), phase, &state);
    // AimStick works on a copy of the flags, and only its armed bit is carried back, as the
    // dragged flag; its other flag changes are dropped.
    info->Set(TouchControlInfo::kFlag_Dragged, (state.flags & TouchPad::kAimFlag_Armed) != 0);
}

namespace TouchButtonCallbacks
{
void PressForOneFrame(int32_t control)
{
    PadCallback press = PressOf(control);
    if (press == nullptr)
        return;
    press(TouchPad::Button(), TouchPad::kTouch_Down);
    // Two presses of one control before a flush share a bit and so get a single release. The shift
    // stays in range because PressOf has already turned away every control but 0, 1, 3 and 5.
    s_pendingReleases |= 1u << control;
}

void FlushPendingReleases()
{
    // The mask is copied and cleared before anything is sent, so a press noted during the loop
    // waits for the next flush instead of being wiped.
    const uint32_t pending = s_pendingReleases;
    s_pendingReleases = 0;
    for (int32_t control = 0; control < 32; ++control)
    {
        // With X and A pending the mask is 1 | 2 = 3, so only controls 0 and 1 get a release.
        if ((pending & (1u << control)) == 0)
            continue;
        if (PadCallback release = PressOf(control))
            release(TouchPad::Button(), TouchPad::kTouch_Up);
    }
}

void Reset()
{
    s_pendingReleases = 0;
}
} // namespace TouchButtonCallbacks
