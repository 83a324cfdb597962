/*
 * Turns input into a slider position on a vertical track and passes it to the linked zone.
 * Presses, drags, wheel steps and input actions change m_SliderPos and then call Moved, which
 * clamps it and has the zone follow. Render works the other way: it measures the zone's content,
 * and SetSizes turns the result into the slider length on which travel, page size and clamping
 * depend. SyncFromZone sets the slider from an offset the zone already has, without moving the
 * zone.
 */
#include "ui/Widgets/cIP2_2DScrollZoneBar.h"

#include <algorithm>
#include <cmath>

#include <json/value.h>
#include <rapidjson/document.h>

#include "XRender/display/XDisplayManager.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/IP2_BarQuad.h"

namespace
{
constexpr const char* kColourKeys[4] = {"m_SliderColour_a", "m_SliderColour_r", "m_SliderColour_g",
                                        "m_SliderColour_b"};
constexpr int kColourSlot[4] = {3, 0, 1, 2};

// The lowest bottom edge below item (its first child first; the first kept on ties).
void LowestBottom(const cIP2_2DP* first, bool& found, float& lowest)
{
    for (const cIP2_2DP* child = first; child != nullptr; child = child->GetNextSibling())
    {
        const float bottom = child->GetBottomEdge();
        // The flag is needed because any float, 0 included, can be a real edge. Smaller is lower,
        // as y grows upwards here.
        if (!found || bottom < lowest)
        {
            found = true;
            lowest = bottom;
        }
        LowestBottom(child->GetFirstChild(), found, lowest);
    }
}
} // namespace

cIP2_2DScrollZoneBar::cIP2_2DScrollZoneBar()
{
    ResetFields();
    SetFlagBits(kFlag_Clickable | kFlag_Focusable, true);
    SetAlwaysFocusable(true);
}

void cIP2_2DScrollZoneBar::ResetFields()
{
    m_bDragging = false;
    const float colour[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    std::copy(colour, colour + 4, m_SliderColour);
    m_SliderPos = 0.0f;
    m_SliderLength = kDefaultSliderLength;
    m_ContentRange = 0.0f;
    m_ViewHeight = 0.0f;
    m_Zone.Clear();
}

void cIP2_2DScrollZoneBar::Reset()
{
    ResetFields();
    cIP2_2DP::Reset();
    SetFlagBits(kFlag_Clickable | kFlag_Focusable, true);
    SetAlwaysFocusable(true);
}

cIP2_2DP* cIP2_2DScrollZoneBar::Clone() const
{
    auto* copy = new cIP2_2DScrollZoneBar();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    return copy;
}

bool cIP2_2DScrollZoneBar::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DP::SerialiseOut(record))
        return false;
    Json::Value& bar = record["ScrollZoneBar"];
    for (int i = 0; i < 4; ++i)
        bar[kColourKeys[i]] = static_cast<double>(m_SliderColour[kColourSlot[i]]);
    return true;
}

bool cIP2_2DScrollZoneBar::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_2DP::SerialiseIn(record))
        return false;
    const rapidjson::Value* bar = cIPB_JsonMember(&record, "ScrollZoneBar");
    for (int i = 0; i < 4; ++i)
        m_SliderColour[kColourSlot[i]] = cIPB_JsonFloat(bar, kColourKeys[i]);
    return true;
}

cIP2_2DScrollZoneBar::ZoneLink* cIP2_2DScrollZoneBar::Link()
{
    return dynamic_cast<ZoneLink*>(GetZone());
}

float cIP2_2DScrollZoneBar::GetPage() const
{
    // Before the first draw (or for an empty zone) the sizes are not known: no page.
    if (m_ContentRange <= 0.0f || m_ViewHeight <= 0.0f)
        return 0.0f;
    // This is travel * view / range. With a height of 108, a view of 100 and a range of 300,
    // SetSizes gives a slider of 25, so the travel is 75 and a page is 75 * 100 / 300 = 25, one
    // slider length.
    return GetTravel() / 100.0f * (m_ViewHeight / (m_ContentRange / 100.0f));
}

void cIP2_2DScrollZoneBar::SetSizes(float view, float range)
{
    m_ViewHeight = view;
    m_ContentRange = range;
    const float H = GetHeight();
    // The height less a margin of 4 at each end is scaled by the share of the content in view:
    // (108 - 8) / (400 / 100) = 25. Otherwise the slider fills the bar, the travel becomes -8 and
    // Moved holds the position at 0.
    m_SliderLength = view > 0.0f && range >= 0.0f ? (H - 8.0f) / ((view + range) / view) : H;
}

// The upper limit is applied before the lower one, so a negative travel still gives 0.
void cIP2_2DScrollZoneBar::Moved()
{
    // A move that is no number leaves the slider at the top, never at NaN.
    m_SliderPos = std::isfinite(m_SliderPos) ? std::max(std::min(m_SliderPos, GetTravel()), 0.0f) : 0.0f;
    if (ZoneLink* zone = Link())
        zone->MoveToBar(*this);
}

void cIP2_2DScrollZoneBar::SyncFromZone()
{
    ZoneLink* zone = Link();
    if (zone == nullptr || m_ContentRange <= 0.0f)
    {
        m_SliderPos = 0.0f;
        return;
    }
    const float T = GetTravel();
    // With a travel of 75, a range of 300 and an offset 150 past home this is 0.75 * (150 / 3) =
    // 37.5, the middle of the travel.
    const float p = T / 100.0f * ((zone->GetScrollOffsetY() - zone->GetHomeOffsetY()) / (m_ContentRange / 100.0f));
    m_SliderPos = std::max(std::min(p, T), 0.0f);
}

void cIP2_2DScrollZoneBar::OnPress()
{
    XDisplayManager* displays = XDisplayManager::GetInstance();
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    if (displays == nullptr || displays->GetCurrent() == nullptr || system == nullptr || flow == nullptr)
        return;
    const float y = flow->GetTracker().m_current.y;
    float x = GetFinalPos()[0], top = GetFinalPos()[1];
    system->ScreenToCentred(&x, &top);
    // The final position is the bar's centre, so half the height comes off to reach the top of the
    // track; y grows downwards in these coordinates.
    top = top - GetHeight() / 2.0f + m_SliderPos;
    if (y < top)
        m_SliderPos -= GetPage();
    else if (y > top + m_SliderLength)
        m_SliderPos += GetPage();
    // top still belongs to the slider before the page step, so a press beside it pages and starts
    // no drag, even when the step brings the slider under the pointer.
    if (top <= y && y <= top + m_SliderLength)
        m_bDragging = true;
    Moved();
}

void cIP2_2DScrollZoneBar::OnDrag(float, float)
{
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    if (!m_bDragging || flow == nullptr)
        return;
    float dx = 0.0f, dy = 0.0f;
    flow->GetTracker().GetLastDelta(&dx, &dy);
    if (dy == 0.0f)
        return;
    m_SliderPos += dy;
    Moved();
}

void cIP2_2DScrollZoneBar::OnRelease()
{
    m_bDragging = false;
}

bool cIP2_2DScrollZoneBar::KillFocus()
{
    m_bDragging = false;
    return cIP2_2DP::KillFocus();
}

bool cIP2_2DScrollZoneBar::OnInputTop(bool)
{
    m_SliderPos = 0.0f;
    Moved();
    return true;
}

bool cIP2_2DScrollZoneBar::OnInputBottom(bool)
{
    m_SliderPos = GetTravel();
    Moved();
    return true;
}

bool cIP2_2DScrollZoneBar::OnInputPageUp(bool pressed)
{
    // Pages on the release only, so a press and its release move one page. The top and bottom
    // inputs act on both, where the repeat sets the same position.
    if (!pressed)
    {
        m_SliderPos -= GetPage();
        Moved();
    }
    return true;
}

bool cIP2_2DScrollZoneBar::OnInputPageDown(bool pressed)
{
    if (!pressed)
    {
        m_SliderPos += GetPage();
        Moved();
    }
    return true;
}

bool cIP2_2DScrollZoneBar::OnInputUp(bool, float)
{
    m_SliderPos -= 2.0f;
    Moved();
    return true;
}

bool cIP2_2DScrollZoneBar::OnInputDown(bool, float)
{
    m_SliderPos += 2.0f;
    Moved();
    return true;
}

bool cIP2_2DScrollZoneBar::OnScroll(float amount)
{
    m_SliderPos -= 4.0f * amount;
    Moved();
    return true;
}

bool cIP2_2DScrollZoneBar::DrawEditorFrame()
{
    // True lets Render go on. While the clock is not running, or without a system, only the bare
    // track is drawn and Render stops before it asks IsShown.
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    if (system != nullptr && system->GetClock().IsRunning())
        return true;
    IP2_DrawBarQuad(*this, -GetWidth() / 2.0f, GetHeight() / 2.0f, GetWidth(), GetHeight(), nullptr, GetLayer());
    return false;
}

void cIP2_2DScrollZoneBar::Render()
{
    if (!DrawEditorFrame() || !IsShown())
        return;
    cIP2_2DP* zone = GetZone();
    ZoneLink* link = Link();
    if (zone != nullptr && link != nullptr)
    {
        float view = zone->GetHeight();
        float range = m_ContentRange;
        if (zone->GetFirstChild() != nullptr)
        {
            view = std::max(view, 1.0f);
            bool found = false;
            float lowest = 0.0f;
            LowestBottom(zone->GetFirstChild(), found, lowest);
            // The scroll is taken out of the measured edge, so the range stays the same while the
            // content moves. With the zone's bottom at -100, the lowest edge at -450 and an offset
            // of 50 it is -100 - (-500) = 400. The floor of 1 keeps GetPage from taking measured
            // content for unknown.
            range = std::max(zone->GetBottomEdge() - (lowest - link->GetScrollOffsetY()), 1.0f);
        }
        SetSizes(view, range);
    }
    const float W = GetWidth(), H = GetHeight();
    IP2_DrawBarQuad(*this, -W / 2.0f, H / 2.0f, W, H, nullptr, GetLayer());
    m_SliderColour[3] = 1.0f;
    IP2_DrawBarQuad(*this, -0.3f * W, H / 2.0f - (m_SliderPos + 4.0f), 0.6f * W, m_SliderLength, m_SliderColour,
                    GetLayer() + 1);
    cIP2_2DP::Render();
}
