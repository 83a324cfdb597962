// cIP2_RFlowTracker: the flow's pointer tracker, fed by the 2D input system and read by scroll
// zones and gestures, with the secondary (right-button) tracker beside it. The per-frame events
// are cleared at the end of every flow update.
#pragma once

#include <cstdint>

#include "ui/Items/cIP2_InputTracker.h"

struct cIP2_TrackerPoint
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class cIP2_RFlowTracker : public cIP2_InputTracker
{
public:
    void Press(float x, float y);
    void Move(float x, float y);
    void Release(float x, float y);
    void Hold() { m_stillHeld = 1; }
    void DoubleTap(float x, float y);
    void SecondaryPress(float x, float y);
    void SecondaryRelease(float x, float y);
    void ClearFrameEvents();
    // After each flow update: the previous position catches up, the release speed decays.
    void EndFrame();
    // Everything cleared.
    void Reset() { *this = cIP2_RFlowTracker(); }

    bool IsDragging() const override { return m_drag != 0; }

    // What the 2D input system tells it each frame, and the drag it reads back.
    void TrackerPress(float x, float y) override { Press(x, y); }
    void TrackerRelease(float x, float y) override { Release(x, y); }
    void TrackerHold(float, float) override { Hold(); }
    void TrackerMove(float x, float y) override { Move(x, y); }
    void TrackerDoubleTap(float x, float y) override { DoubleTap(x, y); }
    void TrackerSecondaryPress(float x, float y) override { SecondaryPress(x, y); }
    void TrackerSecondaryRelease(float x, float y) override { SecondaryRelease(x, y); }
    void ClearDrag() override { m_drag = 0; }
    void GetLastDelta(float* x, float* y) const override { *x = m_lastDelta.x, *y = m_lastDelta.y; }
    float GetReleaseSpeed() const override { return m_releaseSpeed; }
    // The momentum a scroll takes: the vertical part of the release direction.
    float GetDirection() const override { return m_direction.y; }

    uint8_t m_held = 0, m_pressed = 0, m_stillHeld = 0, m_released = 0, m_moved = 0, m_doubleTap = 0;
    uint8_t m_drag = 0;
    cIP2_TrackerPoint m_start, m_previous, m_current, m_lastMove, m_release, m_doubleTapAt;
    cIP2_TrackerPoint m_lastDelta, m_total, m_direction;
    float m_releaseSpeed = 0.0f;

    uint8_t m_secondaryHeld = 0, m_secondaryPressed = 0, m_secondaryStillHeld = 0, m_secondaryReleased = 0;
    cIP2_TrackerPoint m_secondaryPress, m_secondaryRelease;
};
