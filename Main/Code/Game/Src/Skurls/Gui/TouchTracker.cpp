#include "Skurls/Gui/TouchTracker.h"

#include <cfloat>
#include <cmath>

#include "Skurls/Input/TouchLayout.h"

namespace
{
float SquaredDistance(const TouchTracker::Touch& a, const TouchTracker::Touch& b)
{
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}
} // namespace

TouchTracker::TouchTracker()
{
    for (Slot& slot : m_slots)
    {
        // Unknown until the finger's first message.
        slot.touch.x = slot.touch.y = FLT_MAX;
        slot.touch.previousX = slot.touch.previousY = FLT_MAX;
    }
}

void TouchTracker::HandleTouch(uint32_t index, uint32_t phase, float x, float y)
{
    // The platform may number more fingers than there are slots; those are not followed.
    if (index >= kMaxTouches)
        return;
    Slot& slot = m_slots[index];
    const bool pressUnstepped = slot.down && !slot.wasDown;
    if (phase == kPhase_Down)
    {
        // Messages come before the step of their frame: that step is the press time.
        slot.pressStep = m_steps + 1;
        if (!slot.liftAfterPress)
            slot.wasDown = slot.down;
        slot.liftAfterPress = false;
        slot.down = true;
    }
    else if ((phase == kPhase_Up || phase == kPhase_Cancelled) && pressUnstepped)
    {
        // A tap quicker than a step would otherwise never be listed at all.
        slot.liftAfterPress = true;
    }
    else if (phase == kPhase_Up || phase == kPhase_Cancelled)
    {
        slot.wasDown = slot.down;
        slot.down = false;
    }
    slot.touch.id = static_cast<int32_t>(index);
    slot.touch.previousX = slot.touch.x;
    slot.touch.previousY = slot.touch.y;
    slot.touch.x = x;
    slot.touch.y = y;
}

const TouchTracker::Touch* TouchTracker::GetTouch(uint32_t n) const
{
    return n < m_activeCount ? &m_slots[m_active[n]].touch : nullptr;
}

TouchTracker::Touch* TouchTracker::GetTouch(uint32_t n)
{
    return n < m_activeCount ? &m_slots[m_active[n]].touch : nullptr;
}

void TouchTracker::GetUiPosition(const Touch& touch, float* x, float* y) const
{
    const XVector2f at = TouchLayout::TouchToCentred(touch.x, touch.y);
    *x = at.x;
    *y = at.y;
}

const TouchTracker::Touch* TouchTracker::FindTouch(int32_t id) const
{
    for (uint32_t i = 0; i < m_activeCount; ++i)
        if (m_slots[m_active[i]].touch.id == id)
            return &m_slots[m_active[i]].touch;
    return nullptr;
}

// Fingers released in the previous step leave the list, from its end so the order holds.
void TouchTracker::RemoveEnded()
{
    for (uint32_t i = m_activeCount; i-- > 0;)
    {
        const int32_t state = m_slots[m_active[i]].touch.state;
        if ((state & (kState_Ended | kState_Tapped)) == 0)
            continue;
        for (uint32_t j = i + 1; j < m_activeCount; ++j)
            m_active[j - 1] = m_active[j];
        --m_activeCount;
        m_changed = true;
    }
}

void TouchTracker::Update()
{
    ++m_steps;
    m_changed = false;
    RemoveEnded();
    for (uint32_t index = 0; index < kMaxTouches; ++index)
    {
        Slot& slot = m_slots[index];
        slot.touch.state = kState_None;
        if (slot.down)
        {
            if (slot.wasDown)
            {
                slot.touch.state = kState_Held;
                continue;
            }
            slot.wasDown = true;
            slot.touch.state = kState_Began;
            slot.touch.taken = 0;
            if (slot.liftAfterPress)
            {
                slot.liftAfterPress = false;
                slot.down = false;
            }
            // A slot still listed (pressed again before its release was stepped) keeps its place.
            bool listed = false;
            for (uint32_t i = 0; i < m_activeCount; ++i)
                listed = listed || m_active[i] == index;
            if (!listed && m_activeCount < kMaxTouches)
                m_active[m_activeCount++] = index;
            m_changed = true;
        }
        else if (slot.wasDown)
        {
            slot.wasDown = false;
            // Counted in whole steps seen down: more than 0.1 s is more than six.
            const uint64_t held = m_steps - slot.pressStep;
            slot.touch.state = held > kTapSteps ? kState_Ended : kState_Tapped;
        }
    }
    if (m_autoAnalyse)
        Analyse();
}

float TouchTracker::CurrentSpread() const
{
    const Touch& a = m_slots[m_gestureSlots[0]].touch;
    const Touch& b = m_slots[m_gestureSlots[1]].touch;
    if (m_gestureCount == 2)
        return SquaredDistance(a, b);
    const Touch& c = m_slots[m_gestureSlots[2]].touch;
    return (SquaredDistance(a, b) + SquaredDistance(a, c) + SquaredDistance(b, c)) / 3.0f;
}

void TouchTracker::StartGesture()
{
    m_gestureCount = m_activeCount < 3 ? m_activeCount : 3;
    for (uint32_t i = 0; i < m_gestureCount; ++i)
        m_gestureSlots[i] = m_active[i];
    m_startSpread = m_gestureCount >= 2 ? CurrentSpread() : 0.0f;
}

void TouchTracker::ResetPinch()
{
    m_gestureCount = 0;
    m_startSpread = 0.0f;
    m_scale = m_previousScale = 0.0f;
}

void TouchTracker::Analyse()
{
    if (m_changed)
        StartGesture();
    if (m_gestureCount <= 1)
    {
        m_scale = m_previousScale = 0.0f;
        return;
    }
    const float spread = CurrentSpread();
    const float threshold = m_pinch.minDistance * m_pinch.minDistance;
    if (!(std::fabs(spread - m_startSpread) > threshold))
        return;
    // Fingers that landed on one point have no spread to compare with.
    const float base = threshold != 0.0f ? threshold : m_startSpread;
    if (base == 0.0f)
        return;
    m_previousScale = m_scale;
    m_scale = spread / base;
}
