#include "Skurls/Gui/FrontEnd/TouchButton.h"

#include <memory>
#include <vector>

#include "Skurls/Input/RawInputTranslator.h"

void TouchButton::Reset()
{
    const float tint[3] = {m_tint[0], m_tint[1], m_tint[2]};
    const float alpha = m_alpha;
    *this = TouchButton();
    for (int i = 0; i < 3; ++i)
        m_tint[i] = tint[i];
    m_alpha = alpha;
}

void TouchButton::Initialise(float x, float y, const Placement& placement, const float tint[3],
                             cRM_Resource* texture, float drawScale, float idleAlpha, float pressedAlpha)
{
    Reset();
    m_centre[0] = x;
    m_centre[1] = y;
    m_depth = 1.0f;
    m_offset[0] = placement.offsetX;
    m_offset[1] = placement.offsetY;
    m_size[0] = placement.width;
    m_size[1] = placement.height;
    for (int i = 0; i < 3; ++i)
        m_tint[i] = tint != nullptr ? tint[i] : 1.0f;
    m_texture = texture;
    m_drawScale = drawScale;
    m_idleAlpha = idleAlpha;
    m_pressedAlpha = pressedAlpha;
    m_targetAlpha = idleAlpha;
    m_alpha = idleAlpha;
}

TouchButton::Edges TouchButton::GetRect() const
{
    const float halfW = m_size[0] * 0.5f;
    const float halfH = m_size[1] * 0.5f;
    return {m_centre[0] - halfW, m_centre[1] + halfH, m_centre[0] + halfW, m_centre[1] - halfH};
}

void TouchButton::TouchedBy(int32_t touchId, float x, float y)
{
    m_touchId = touchId;
    TouchedAt(x, y);
}

void TouchButton::TouchedAt(float x, float y)
{
    m_touched = 1;
    m_touchedThisFrame = 1;
    m_touchPosition[0] = x;
    m_touchPosition[1] = y;
}

void TouchButton::TouchEnded(float x, float y)
{
    m_touchId = -1;
    m_touched = 0;
    m_touchPosition[0] = x;
    m_touchPosition[1] = y;
}

bool TouchButton::IsKeptTouchGone() const
{
    RawInputTranslator* translator = RawInputTranslator::GetInstance();
    TouchTracker* tracker = translator != nullptr ? translator->GetTouchTracker() : nullptr;
    const TouchTracker::Touch* touch = tracker != nullptr ? tracker->FindTouch(m_touchId) : nullptr;
    return touch != nullptr && (touch->state & (TouchTracker::kState_Began | TouchTracker::kState_Held)) == 0;
}

void TouchButton::Update()
{
    if (m_touched == 0 && m_pressed == 0)
        return;
    if (m_keepsTouch != 0 && m_touchId != -1)
    {
        // A kept touch may leave the rectangle, so no hit marks it: the tracker vouches for it.
        m_touchedThisFrame = 1;
        if (IsKeptTouchGone())
        {
            EndTouch();
            return;
        }
    }
    int32_t phase = kPhase_Held;
    if (m_touched != 0 && m_pressed == 0)
    {
        m_pressed = 1;
        m_targetAlpha = m_pressedAlpha;
        phase = kPhase_Pressed;
    }
    else if (m_touched != 0 && m_touchedThisFrame == 0)
    {
        // Nobody reported the finger this frame: it went without an end event.
        m_touched = 0;
        m_pressed = 0;
        m_releasedNormally = 0;
        m_targetAlpha = m_idleAlpha;
        phase = kPhase_Released;
    }
    else if (m_touched == 0)
    {
        m_pressed = 0;
        m_targetAlpha = m_idleAlpha;
        phase = kPhase_Released;
    }
    m_alpha = m_targetAlpha;
    Deliver(phase);
    m_touchedThisFrame = 0;
    m_releasedNormally = 1;
    m_useSecondary = 0;
}

void TouchButton::Deliver(int32_t phase)
{
    if (m_useSecondary != 0)
    {
        if (m_primaryActive != 0 && m_primary != nullptr)
            m_primary(this, kPhase_Released, 1, m_primaryData, m_alpha);
        m_primaryActive = 0;
        if (m_secondary != nullptr)
        {
            m_secondary(this, phase, m_releasedNormally, m_secondaryData, m_alpha);
            m_secondaryActive = 1;
        }
        return;
    }
    if (m_primary == nullptr)
        return;
    if (m_secondaryActive != 0)
    {
        if (m_secondary != nullptr)
            m_secondary(this, kPhase_Released, 1, m_secondaryData, m_alpha);
        m_secondaryActive = 0;
        m_secondary = nullptr;
    }
    // The press just given may be the last: it is closed by the phase 2 after it, so only an
    // open press needs closing when the other callback takes over.
    m_primary(this, phase, m_releasedNormally, m_primaryData, m_alpha);
    m_primaryActive = phase == kPhase_Released ? 0 : 1;
}

void TouchButton::EndTouch()
{
    // Only a touch that exists is ended: a release from a button nobody touched would reach the
    // pad device as well and let go of a control a physical pad holds.
    const bool held = m_touched != 0 || m_pressed != 0;
    m_touchId = -1;
    m_touched = 0;
    m_pressed = 0;
    m_alpha = m_idleAlpha;
    if (held && m_primary != nullptr)
        m_primary(this, kPhase_Released, 0, m_primaryData, m_alpha);
    m_primaryActive = 0;
}

void TouchButton::SetEnabled(bool enabled)
{
    if (enabled == (m_enabled != 0))
        return;
    if (enabled)
    {
        m_enabled = 1;
        return;
    }
    EndTouch();
    m_touchedThisFrame = 0;
    m_targetAlpha = m_idleAlpha;
    m_alpha = m_idleAlpha;
    m_enabled = 0;
}

namespace
{
std::vector<std::unique_ptr<TouchButton>>& Pool()
{
    static std::vector<std::unique_ptr<TouchButton>> pool;
    return pool;
}
} // namespace

void TouchButtonPool::Reserve(uint32_t n)
{
    while (Pool().size() < n)
        Pool().push_back(std::make_unique<TouchButton>());
}

TouchButton* TouchButtonPool::Take()
{
    // The sets are sized to the pool the controls reserve; should one outgrow it, a new button
    // beats a null the set would draw and hit-test.
    if (Pool().empty())
        return new TouchButton();
    TouchButton* button = Pool().back().release();
    Pool().pop_back();
    button->Reset();
    return button;
}

void TouchButtonPool::Return(TouchButton* button)
{
    if (button == nullptr)
        return;
    button->Reset();
    Pool().emplace_back(button);
}

void TouchButtonPool::Clear()
{
    Pool().clear();
}

uint32_t TouchButtonPool::GetCount()
{
    return static_cast<uint32_t>(Pool().size());
}
