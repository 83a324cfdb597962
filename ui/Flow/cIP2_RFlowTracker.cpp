/*
 * Turns pointer events into a press, drag and release state that others poll. Event flags last one
 * update, while the held and drag flags and the positions carry over. Moves are measured from the
 * position EndFrame stored, so EndFrame must run after the frame's events have been read.
 */
#include "ui/Flow/cIP2_RFlowTracker.h"

#include "XMath/XMathFunctions.h"

namespace
{
cIP2_TrackerPoint Point(float x, float y)
{
    return cIP2_TrackerPoint{x, y, 0.0f};
}

cIP2_TrackerPoint Minus(const cIP2_TrackerPoint& a, const cIP2_TrackerPoint& b)
{
    return cIP2_TrackerPoint{a.x - b.x, a.y - b.y, 0.0f};
}

float Length(const cIP2_TrackerPoint& p)
{
    return XMath::Sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
}

void Normalise(cIP2_TrackerPoint& p)
{
    const float squared = p.x * p.x + p.y * p.y + p.z * p.z;
    if (squared > 1e-9f)
    {
        const float length = XMath::Sqrt(squared);
        p.x /= length;
        p.y /= length;
        p.z /= length;
    }
}
} // namespace

void cIP2_RFlowTracker::Press(float x, float y)
{
    // A second press before the flags are cleared counts as holding; in later frames the held flag
    // makes it a no-op, so the drag's start point stays put.
    if (m_pressed != 0)
    {
        m_stillHeld = 1;
        return;
    }
    if (m_held != 0)
        return;
    m_start = m_previous = m_current = Point(x, y);
    m_held = m_pressed = 1;
    m_direction = cIP2_TrackerPoint{};
    m_releaseSpeed = 0.0f;
    m_total = cIP2_TrackerPoint{};
    m_drag = 0;
}

void cIP2_RFlowTracker::Move(float x, float y)
{
    m_lastMove = m_current = Point(x, y);
    m_moved = 1;
    // m_previous changes only at frame end, so moves within a frame accumulate: from x 10, moves
    // to 14 and 20 give deltas 4 and 10.
    m_lastDelta = Minus(m_current, m_previous);
    if (m_held != 0)
    {
        m_direction = m_lastDelta;
        m_direction.z = 0.0f;
        if (Length(m_direction) > 0.0001f)
        {
            Normalise(m_direction);
            m_drag = 1;
        }
    }
    m_total = Minus(m_current, m_start);
}

void cIP2_RFlowTracker::Release(float x, float y)
{
    m_direction = m_lastDelta;
    m_releaseSpeed = Length(m_direction);
    // Only a fast release gets a unit direction: delta (6, 8) gives speed 10 and (0.6, 0.8), while
    // (3, 4) gives speed 5 and stays (3, 4).
    if (m_releaseSpeed > 8.0f && m_releaseSpeed > 0.0001f)
    {
        Normalise(m_direction);
        m_current = m_lastMove;
    }
    m_previous = m_release;
    m_release = Point(x, y);
    m_released = 1;
    m_moved = 0;
    m_pressed = 0;
    m_current = Point(x, y);
    m_total = cIP2_TrackerPoint{};
    m_held = m_stillHeld = m_drag = 0;
}

void cIP2_RFlowTracker::DoubleTap(float x, float y)
{
    m_doubleTapAt = m_start = m_previous = m_current = Point(x, y);
    // Not held after a double tap, so moves that follow start no drag.
    m_held = m_pressed = 0;
    m_direction = cIP2_TrackerPoint{};
    m_releaseSpeed = 0.0f;
    m_doubleTap = 1;
    m_total = cIP2_TrackerPoint{};
}

void cIP2_RFlowTracker::SecondaryPress(float x, float y)
{
    if (m_secondaryPressed != 0)
    {
        m_secondaryStillHeld = 1;
        return;
    }
    if (m_secondaryHeld != 0)
        return;
    m_secondaryPress = Point(x, y);
    m_secondaryHeld = m_secondaryPressed = 1;
}

void cIP2_RFlowTracker::SecondaryRelease(float x, float y)
{
    m_secondaryReleased = 1;
    m_secondaryPressed = 0;
    m_secondaryRelease = Point(x, y);
    m_secondaryHeld = m_secondaryStillHeld = 0;
}

void cIP2_RFlowTracker::ClearFrameEvents()
{
    m_pressed = m_stillHeld = m_released = m_moved = m_doubleTap = 0;
    m_secondaryPressed = m_secondaryStillHeld = m_secondaryReleased = 0;
}

void cIP2_RFlowTracker::EndFrame()
{
    // A release's speed halves each update and stops once it is small.
    m_releaseSpeed *= 0.5f;
    // Speed 10 reaches zero on the seventh update; the negated test also zeroes a NaN.
    if (!(m_releaseSpeed > 0.1f))
        m_releaseSpeed = 0.0f;
    m_previous = m_current;
    ClearFrameEvents();
}
