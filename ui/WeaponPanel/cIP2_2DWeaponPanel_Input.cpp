// The weapon panel's frame step (slide and fling) and its input: pad moves of the selection,
// pointer scrolling and clicks.
#include <algorithm>
#include <cmath>

#include "ui/Items/cIP2_2DSystem.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"

namespace
{
// Closer than this to its target, the sliding panel is put on it.
constexpr float kSlideDone = 0.01f;
// A fling slower than this (squared) has stopped.
constexpr float kFlingRest = 0.1f;
constexpr float kFlingDecay = 0.9f;
// A pad move to a column outside the grid flings it this share of the distance per frame.
constexpr float kBringInShare = -0.2f;
// A pointer moved more than this from the press starts a drag.
constexpr float kDragStart = 5.0f;
constexpr float kReleaseFling = 0.5f;

bool UiRunning()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetPublished();
    return system != nullptr && system->GetClock().IsRunning();
}

// The scroll moved back by a pointer or fling movement, kept in 0..max; a movement that is not
// a number (a pointer read from nowhere) leaves the scroll where it was, since a scroll that is
// not a number would never come back and would place the whole grid nowhere.
float ScrolledBack(float scroll, float by, float max)
{
    const float moved = scroll - by;
    return std::isnan(moved) ? scroll : std::clamp(moved, 0.0f, max);
}
} // namespace

void cIP2_2DWeaponPanel::Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                                const cIP2_ColourQuad& parentColours, bool recurse, double time, float step)
{
    Step(step);
    cIP2_2DP::Update(parentDirty, parentActive, parentMatrix, parentColours, recurse, time, step);
}

void cIP2_2DWeaponPanel::Step(float step)
{
    if (UiRunning() && (m_state == kState_Opening || m_state == kState_Closing))
    {
        const float d = m_target[0] - GetX();
        if (std::fabs(d) > kSlideDone)
        {
            // A long frame covers at most the whole distance: a share above 1 would overshoot
            // and swing ever wider about the target.
            // A step that is not a number or not forward moves nothing.
            float share = m_layout.openSpeed * step;
            share = share > 0.0f ? std::min(share, 1.0f) : 0.0f;
            SetPosition(GetX() + d * share, m_target[1]);
        }
        else
        {
            SetPosition(m_target[0], m_target[1]);
            m_state = m_stateAfterSlide;
        }
        SetFlag(kDirty_Redraw);
    }
    // A fling with no measure would never decay to rest: it stops where it is.
    if (!std::isfinite(m_velocity[0]) || !std::isfinite(m_velocity[1]))
        m_velocity[0] = m_velocity[1] = 0.0f;
    if (m_velocity[0] * m_velocity[0] + m_velocity[1] * m_velocity[1] > kFlingRest)
    {
        const float max = GetMaxScroll();
        if (max > 0.0f)
            m_scroll = ScrolledBack(m_scroll, m_velocity[0], max);
        m_velocity[0] *= kFlingDecay;
        m_velocity[1] *= kFlingDecay;
        SetFlag(kDirty_Redraw);
    }
}

// ---- focus ----

bool cIP2_2DWeaponPanel::SetFocus(uint32_t flags)
{
    const bool focused = cIP2_2DP::SetFocus(flags);
    // A style not fetched yet (the panel focused before its first draw) is fetched now, as the
    // draw would, so the sound is the style's in use; without a style there is none.
    const bool styled = (GetDirty() & kDirty_Style) == 0 || ApplyStyle();
    if (styled && !m_focusSound.empty())
        PlaySound(m_focusSound.c_str());
    SetFlag(kDirty_Redraw);
    return focused;
}

bool cIP2_2DWeaponPanel::KillFocus()
{
    const bool answer = cIP2_2DP::KillFocus();
    m_dragging = m_dragArmed = false;
    SetFlag(kDirty_Redraw);
    return answer;
}

// ---- pad moves ----

void cIP2_2DWeaponPanel::CallSelectHook()
{
    if (GetHooks().select != nullptr)
        GetHooks().select(*this);
}

void cIP2_2DWeaponPanel::BringColumnIn()
{
    const float p = GetPitch();
    const float d = p * float(m_selectedColumn) - m_scroll;
    if (d < 0.0f)
        m_velocity[0] = kBringInShare * d;
    else if (p + d > m_grid.w)
        m_velocity[0] = kBringInShare * (p + d - m_grid.w);
}

namespace
{
// Where a pad move of a selected row or column lands (the same place when it stays): the grid's
// edges hold it, and from no selection only a move back comes in, at the far end.
uint8_t Moved(uint8_t at, int32_t by, uint8_t count)
{
    if (at == cIP2_2DWeaponPanel::kNoSelection)
        return by < 0 ? uint8_t(count - 1) : at;
    const int32_t to = int32_t(at) + by;
    return to >= 0 && to < int32_t(count) ? uint8_t(to) : at;
}
} // namespace

bool cIP2_2DWeaponPanel::MoveSelection(bool pressed, int32_t rows, int32_t columns)
{
    if (!pressed && m_state == kState_Open)
    {
        const uint8_t row = Moved(m_selectedRow, rows, kRows);
        const uint8_t column = Moved(m_selectedColumn, columns, kColumns);
        if (row != m_selectedRow || column != m_selectedColumn)
        {
            Select(row, column);
            CallSelectHook();
            // The hook may have closed the panel, whose closing stopped the grid.
            if (columns != 0 && m_state == kState_Open)
                BringColumnIn();
        }
    }
    MarkDirtyActionGroup();
    return true;
}

bool cIP2_2DWeaponPanel::OnInputUp(bool pressed, float x)
{
    return (void)x, MoveSelection(pressed, -1, 0);
}

bool cIP2_2DWeaponPanel::OnInputDown(bool pressed, float x)
{
    return (void)x, MoveSelection(pressed, 1, 0);
}

bool cIP2_2DWeaponPanel::OnInputLeft(bool pressed, float x)
{
    return (void)x, MoveSelection(pressed, 0, -1);
}

bool cIP2_2DWeaponPanel::OnInputRight(bool pressed, float x)
{
    return (void)x, MoveSelection(pressed, 0, 1);
}

// ---- the pointer ----

namespace
{
// The 2D input's pointer (the screen's units, top left, y down); (0, 0) without a 2D system.
void RawPointer(float out[2])
{
    cIP2_2DSystem* system = cIP2_2DSystem::GetPublished();
    const float* at = system != nullptr ? system->GetInputSystem().GetPointerPosition() : nullptr;
    out[0] = at != nullptr ? at[0] : 0.0f;
    out[1] = at != nullptr ? at[1] : 0.0f;
}

void ToCentred(float xy[2])
{
    if (const cIP2_2DSystem* system = cIP2_2DSystem::GetPublished())
        system->ScreenToCentred(&xy[0], &xy[1]);
}
} // namespace

void cIP2_2DWeaponPanel::OnPress()
{
    float at[2];
    RawPointer(at);
    ToCentred(at);
    PressAt(at[0], at[1]);
}

void cIP2_2DWeaponPanel::PressAt(float x, float y)
{
    cIP2_2DP::OnPress();
    m_lastPointer[0] = x;
    m_lastPointer[1] = y;
    if (m_state != kState_Open)
        return;
    if (x + m_grid.w / 2.0f - GetPitch() / 2.0f - GetX() >= 0.0f)
        m_dragArmed = true;
}

void cIP2_2DWeaponPanel::OnDrag(float x, float y)
{
    cIP2_2DP::OnDrag(x, y);
    if (m_state != kState_Open || !m_dragArmed)
        return;
    const float max = std::max(GetMaxScroll(), 0.0f);
    const float dx = x - m_lastPointer[0];
    if (m_dragging)
    {
        m_scroll = ScrolledBack(m_scroll, dx, max);
        m_lastPointer[0] = x;
        m_lastPointer[1] = y;
        SetFlag(kDirty_Redraw);
    }
    else if (std::fabs(dx) > kDragStart)
    {
        m_scroll = ScrolledBack(m_scroll, dx, max);
        m_dragging = true;
        SetFlag(kDirty_Redraw);
    }
}

void cIP2_2DWeaponPanel::OnRelease()
{
    float at[2];
    RawPointer(at);
    ToCentred(at);
    ReleaseAt(at[0], at[1]);
}

void cIP2_2DWeaponPanel::ReleaseAt(float x, float y)
{
    // The base's release clicks: the click reads where the pointer was let go.
    m_releaseAt[0] = x;
    m_releaseAt[1] = y;
    m_releasing = true;
    cIP2_2DP::OnRelease();
    m_releasing = false;
    if (m_dragging)
    {
        m_velocity[0] = (x - m_lastPointer[0]) * kReleaseFling;
        m_velocity[1] = (y - m_lastPointer[1]) * kReleaseFling;
        m_dragging = false;
    }
    m_dragArmed = false;
}

bool cIP2_2DWeaponPanel::OnClick(uint32_t flags)
{
    return ClickAt((flags & kClick_Press) != 0, m_releasing ? m_releaseAt : nullptr);
}

bool cIP2_2DWeaponPanel::ClickAt(bool pressed, const float* centred)
{
    if (pressed)
    {
        PlaySound(GetClickSound().GetString());
        return false;
    }
    MarkDirtyActionGroup();
    SetDataSent(true);
    if (centred != nullptr)
    {
        const float px = centred[0];
        const float py = centred[1];
        if (HitTest(px, py, m_openButton.x, m_openButton.y, m_openButton.w, m_openButton.h))
        {
            if (m_dragging)
                return false;
            if (m_state == kState_Open)
                CloseTo(-1);
            else if (m_state == kState_Closed && IsAvailable())
                m_openRequest = true;
            return false;
        }
        if (m_state != kState_Open || m_dragging)
            return false;
        const float gx = px - GetX() + m_grid.w / 2.0f - m_grid.x;
        const float gy = m_grid.y + (GetY() - py + m_grid.h / 2.0f);
        if (gx < 0.0f || gx >= m_grid.w || gy < 0.0f || gy >= m_grid.h)
            return false;
        const float p = GetPitch();
        const float column = std::trunc((gx + m_scroll) / p);
        const float row = std::trunc(gy / p);
        if (row >= 0.0f && row < float(kRows) && column >= 0.0f && column < float(kColumns) &&
            (uint8_t(row) != m_selectedRow || uint8_t(column) != m_selectedColumn))
            Select(uint8_t(row), uint8_t(column));
        CallSelectHook();
    }
    if (GetHooks().confirm != nullptr && GetHooks().confirm(*this) != 0 &&
        (m_state == kState_Opening || m_state == kState_Open))
        CloseTo(-1);
    return false;
}
