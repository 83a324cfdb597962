// TouchButtonCallbacks: what each touch button of the touch-control sets feeds into the game-pad
// controls, as the button's per-frame update calls it. Each is a thin adapter over the on-screen
// pad's callbacks (TouchPad), which queue the synthetic events on the first pad device. A press
// that only a release makes (fire on release, the tap's jump) is let go on the next frame by
// FlushPendingReleases, so the pad source sees each such press once.
#pragma once

#include <cstdint>

class TouchButton;

// Game-pad controls the buttons drive.
enum : int32_t
{
    kTouchPad_X = 0,
    kTouchPad_A = 1,
    kTouchPad_Y = 3,
    kTouchPad_RB = 5,
};

void TouchButtonX(TouchButton* button, int32_t phase, uint8_t releasedNormally, void* userData, float alpha);
void TouchButtonXOnRelease(TouchButton* button, int32_t phase, uint8_t releasedNormally, void* userData,
                           float alpha);
void TouchButtonA(TouchButton* button, int32_t phase, uint8_t releasedNormally, void* userData, float alpha);
void TouchButtonY(TouchButton* button, int32_t phase, uint8_t releasedNormally, void* userData, float alpha);
void TouchButtonRB(TouchButton* button, int32_t phase, uint8_t releasedNormally, void* userData, float alpha);
void TouchDpadLeft(TouchButton* button, int32_t phase, uint8_t releasedNormally, void* userData, float alpha);
void TouchDpadRight(TouchButton* button, int32_t phase, uint8_t releasedNormally, void* userData, float alpha);
void TouchDpadUp(TouchButton* button, int32_t phase, uint8_t releasedNormally, void* userData, float alpha);
void TouchDpadDown(TouchButton* button, int32_t phase, uint8_t releasedNormally, void* userData, float alpha);
void TouchJetpackLeft(TouchButton* button, int32_t phase, uint8_t releasedNormally, void* userData, float alpha);
void TouchJetpackRight(TouchButton* button, int32_t phase, uint8_t releasedNormally, void* userData, float alpha);
// User data: a cell holding the TouchControlInfo pointer.
void TouchReticle(TouchButton* button, int32_t phase, uint8_t releasedNormally, void* userData, float alpha);

namespace TouchButtonCallbacks
{
// The button is pressed now and let go at the next flush.
void PressForOneFrame(int32_t control);
// Sends 0 for every press made since the last flush; the touch widget calls it first thing
// each frame.
void FlushPendingReleases();
// Drops the pending releases unsent (a new match, a test).
void Reset();
} // namespace TouchButtonCallbacks
