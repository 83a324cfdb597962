/*
 * Scrolls a container's children by adding an offset to the matrix they are updated with, while
 * the zone itself stays put. Drags, wheel input and page steps never touch the offset directly:
 * they go to the bar found by GetBar, and the offset follows when MoveToBar is called with the
 * bar's slider position. Focus works the other way round: EaseToFocus shifts the offset inside
 * Update, and the bar is then synced from the zone. Update ties this together, and its order
 * matters: base pass, offset changes, bar sync, children, then any focus move left pending by a
 * page step.
 */
#include "ui/Widgets/cIP2_2DScrollZone.h"

#include <cmath>

#include <json/value.h>
#include <rapidjson/document.h>

#include "XRender/primitives/XPrimitiveSystem.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/DataBinding/cNDS_JsonNumber.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Widgets/IP2_CallbackIDs.h"
#include "ui/Widgets/IP2_ZoneOutline.h"

namespace
{
// The outline stands this far outside the zone.
constexpr float kOutlineMargin = 2.0f;
// Focus given by a page step: the focus system's mode for a move it did not choose itself.
constexpr uint32_t kFocusMode_Nearest = 4;

// Without a system the answer is false, so the zone then behaves as it does in editing: no offset,
// outline drawn.
bool Running()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr && system->GetClock().IsRunning();
}
} // namespace

cIP2_2DScrollZone::cIP2_2DScrollZone()
{
    ResetFields();
}

// Shared by the constructor and Reset. Setting m_bIsFirstUpdate makes the next running Update
// measure the home offset again. A new field needs a line here and one in Clone.
void cIP2_2DScrollZone::ResetFields()
{
    m_ScrollOffset[0] = m_ScrollOffset[1] = 0.0f;
    m_ScrollBarID = 0;
    m_ScrollBar.Clear();
    m_LastFocused.Clear();
    m_TargetOffsetY = 0.0f;
    m_bIsEasing = false;
    m_bOffsetChanged = false;
    m_bIsFirstUpdate = true;
    m_HomeOffsetY = 0.0f;
    m_FocusPoint[0] = m_FocusPoint[1] = 0.0f;
    m_bFocusNearestPending = false;
    m_LastPointerY = 0.0f;
}

void cIP2_2DScrollZone::Reset()
{
    cIP2_2DP::Reset();
    ResetFields();
}

cIP2_2DP* cIP2_2DScrollZone::Clone() const
{
    // Assign covers the base part only, so the zone's own fields are copied one by one below. A
    // failed Assign frees the copy and gives null, which callers must expect.
    auto* copy = new cIP2_2DScrollZone();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    copy->m_ScrollOffset[0] = m_ScrollOffset[0];
    copy->m_ScrollOffset[1] = m_ScrollOffset[1];
    copy->m_ScrollBarID = m_ScrollBarID;
    copy->m_ScrollBar = m_ScrollBar;
    copy->m_LastFocused = m_LastFocused;
    copy->m_TargetOffsetY = m_TargetOffsetY;
    copy->m_bIsEasing = m_bIsEasing;
    copy->m_bOffsetChanged = m_bOffsetChanged;
    copy->m_bIsFirstUpdate = m_bIsFirstUpdate;
    copy->m_HomeOffsetY = m_HomeOffsetY;
    copy->m_FocusPoint[0] = m_FocusPoint[0];
    copy->m_FocusPoint[1] = m_FocusPoint[1];
    copy->m_bFocusNearestPending = m_bFocusNearestPending;
    copy->m_LastPointerY = m_LastPointerY;
    return copy;
}

float cIP2_2DScrollZone::PointerY()
{
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    return flow != nullptr ? flow->GetTracker().m_current.y : 0.0f;
}

// The type check before caching is what makes the static_cast at the end valid. The link back to
// the zone is set only when a lookup succeeds, not on each call. The result can be null, so
// callers test it.
cIP2_2DScrollZoneBar* cIP2_2DScrollZone::GetBar()
{
    cIP2_2DP* cached = m_ScrollBar.Get(GetScene());
    if (cached == nullptr && IP2_IsRealID(m_ScrollBarID))
    {
        cIP2_2DP* found = cIP2_2DScene::FindItem(GetScene(), m_ScrollBarID);
        if (found != nullptr && found->GetType() == cIP2_2DScrollZoneBar::kType)
        {
            m_ScrollBar.Set(found);
            static_cast<cIP2_2DScrollZoneBar*>(found)->SetZone(this);
            cached = found;
        }
    }
    return static_cast<cIP2_2DScrollZoneBar*>(cached);
}

void cIP2_2DScrollZone::DragScroll(const XPointerDevice* pointer, float amountX, float amountY)
{
    (void)amountX;
    float amount = amountY;
    if (pointer != nullptr)
    {
        const float y = PointerY();
        // Pointer y grows downwards, so the sign is flipped: a move from 300 up to 290 gives an
        // amount of 10. With a pointer the passed amounts are ignored; without one amountY goes
        // through unchanged.
        amount = -(y - m_LastPointerY);
        m_LastPointerY = y;
    }
    OnScroll(amount);
}

bool cIP2_2DScrollZone::BeginDrag(const XPointerDevice* pointer)
{
    (void)pointer;
    // Sets the starting point for the first ContinueDrag. Without it the first step would measure
    // from wherever an earlier drag ended and the zone would jump.
    m_LastPointerY = PointerY();
    return false;
}

bool cIP2_2DScrollZone::ContinueDrag(const XPointerDevice* pointer)
{
    DragScroll(pointer, 0.0f, 0.0f);
    return false;
}

bool cIP2_2DScrollZone::EndDrag(const XPointerDevice* pointer)
{
    (void)pointer;
    return false;
}

bool cIP2_2DScrollZone::OnScroll(float amount)
{
    cIP2_2DScrollZoneBar* bar = GetBar();
    return bar != nullptr && bar->OnScroll(amount);
}

bool cIP2_2DScrollZone::PageStep(bool up, cIP2_2DP* child)
{
    (void)child;
    cIP2_2DScrollZoneBar* bar = GetBar();
    if (bar == nullptr)
        return false;
    cIP2_2DP* focused = cIP2_FocusSystem::GetGlobalFocus();
    // The focused item's position is noted before the bar moves, because the page step shifts the
    // content. Update later focuses whatever lies nearest to that point, so focus keeps its place
    // on screen. Focus on the zone itself or outside it is left alone.
    if (focused != nullptr && focused != this && focused->IsDescendantOf(this))
    {
        m_FocusPoint[0] = focused->GetFinalPos()[0];
        m_FocusPoint[1] = focused->GetFinalPos()[1];
        m_bFocusNearestPending = true;
    }
    return up ? bar->OnInputPageUp(true) : bar->OnInputPageDown(true);
}

bool cIP2_2DScrollZone::OnChildPageUp(cIP2_2DP* child)
{
    return PageStep(true, child);
}

bool cIP2_2DScrollZone::OnChildPageDown(cIP2_2DP* child)
{
    return PageStep(false, child);
}

void cIP2_2DScrollZone::MoveToBar(const cIP2_2DScrollZoneBar& bar)
{
    // A move by the bar overrides an ease in progress; otherwise the next Update would pull the
    // offset back towards the old target.
    m_bIsEasing = false;
    const float T = bar.GetTravel();
    // A bar too short to travel (or a range that is no number) has nowhere to put the zone
    // but home: the division would give an offset that is no number.
    float y = m_HomeOffsetY;
    // The slider's share of its travel, applied to the content range and counted from home. With
    // home -30, range 400, travel 200 and slider 50: 4 * (50 / 2) = 100, so y is 70.
    if (T > 0.0f)
        y = m_HomeOffsetY + bar.GetContentRange() / 100.0f * (bar.GetSliderPos() / (T / 100.0f));
    if (!std::isfinite(y))
        y = m_HomeOffsetY;
    m_ScrollOffset[1] = m_TargetOffsetY = y;
    SetFlag(kDirty_Position);
    m_bOffsetChanged = true;
}

void cIP2_2DScrollZone::EaseToFocus()
{
    cIP2_2DP* focused = FindFocusedDescendant();
    // Each newly focused item is considered once. As long as focus stays on it, the user can
    // scroll it out of view without the zone pulling it back.
    if (focused != nullptr && !focused->HasFlagBits(1u << 28) && focused != m_LastFocused.Get(GetScene()))
    {
        m_LastFocused.Set(focused);
        const float zoneTop = GetFinalPos()[1] + GetHeight() / 2.0f;
        const float zoneBottom = GetFinalPos()[1] - GetHeight() / 2.0f;
        const float itemTop = focused->GetFinalPos()[1] + focused->GetHeight() / 2.0f;
        const float itemBottom = focused->GetFinalPos()[1] - focused->GetHeight() / 2.0f;
        float d = 0.0f;
        // World y grows upwards here. A zone top of 100 and an item top of 130 give d = -30, which
        // lowers the content by 30. The top edge is tested first, so an item that sticks out at
        // both ends is aligned by its top.
        if (itemTop > zoneTop)
            d = zoneTop - itemTop;
        else if (zoneBottom > itemBottom)
            d = zoneBottom - itemBottom;
        if (d != 0.0f)
        {
            m_TargetOffsetY = m_ScrollOffset[1] + d;
            m_bIsEasing = true;
        }
    }
    if (!m_bIsEasing)
        return;
    const float gap = m_TargetOffsetY - m_ScrollOffset[1];
    if (std::fabs(gap) < kSnap)
    {
        m_ScrollOffset[1] = m_TargetOffsetY;
        m_bIsEasing = false;
        return;
    }
    // A tenth of the gap is covered per update, whatever the step time: a gap of 30 becomes 27,
    // then 24.3. The shrinking steps would never quite arrive, hence the snap above.
    m_ScrollOffset[1] += gap * kEase;
    SetFlag(kDirty_Position);
}

cIP2_2DP* cIP2_2DScrollZone::FindTopmostFocusable(cIP2_2DP* first) const
{
    cIP2_2DP* best = nullptr;
    for (cIP2_2DP* item = first; item != nullptr; item = item->GetNextSibling())
    {
        if (item->HasFlagBits(kFlag_Focusable) && (best == nullptr || item->GetTopEdge() > best->GetTopEdge()))
            best = item;
        // The search goes below items that are not focusable too, so a plain container does not
        // hide its children.
        cIP2_2DP* below = FindTopmostFocusable(item->GetFirstChild());
        if (below != nullptr && (best == nullptr || below->GetTopEdge() > best->GetTopEdge()))
            best = below;
    }
    return best;
}

// The best squared distance is shared through the whole recursion, so the first caller must seed
// it with infinity. A nested call returns an item only if it beat that value, which is why its
// result replaces nearest without another comparison.
cIP2_2DP* cIP2_2DScrollZone::FindNearestFocusable(cIP2_2DP* first, const float point[2], float& best) const
{
    cIP2_2DP* nearest = nullptr;
    for (cIP2_2DP* item = first; item != nullptr; item = item->GetNextSibling())
    {
        if (item->HasFlagBits(kFlag_Focusable))
        {
            const float dx = item->GetFinalPos()[0] - point[0];
            const float dy = item->GetFinalPos()[1] - point[1];
            const float distance = dx * dx + dy * dy;
            if (distance < best)
            {
                best = distance;
                nearest = item;
            }
        }
        if (cIP2_2DP* below = FindNearestFocusable(item->GetFirstChild(), point, best))
            nearest = below;
    }
    return nearest;
}

void cIP2_2DScrollZone::Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                               const cIP2_ColourQuad& parentColours, bool recurse, double time, float step)
{
    (void)recurse;
    // What the base's pass clears is still owed to the children.
    uint32_t childDirty = GetDirty() | (parentDirty & 0x0Fu);
    // Recursion is turned off because the base would hand the children the unscrolled matrix. The
    // loop further down updates them with the scrolled one.
    cIP2_2DP::Update(parentDirty, parentActive, parentMatrix, parentColours, false, time, step);
    if (!Running())
    {
        m_bIsFirstUpdate = true;
        m_ScrollOffset[0] = m_ScrollOffset[1] = 0.0f;
        SetFlag(kDirty_Position);
    }
    else
    {
        EaseToFocus();
        if (m_bIsFirstUpdate)
        {
            m_bIsFirstUpdate = false;
            const cIP2_2DP* top = FindTopmostFocusable(GetFirstChild());
            const float zoneTop = GetFinalPos()[1] + GetHeight() / 2.0f;
            // Content that starts above the zone is brought down so its highest focusable item
            // meets the top edge. Zone top 100 and item top 130 give a home offset of -30, the
            // origin MoveToBar counts from.
            if (top != nullptr && zoneTop < top->GetTopEdge())
            {
                m_ScrollOffset[1] = m_TargetOffsetY = m_HomeOffsetY = zoneTop - top->GetTopEdge();
                m_bOffsetChanged = true;
                SetFlag(kDirty_Position);
            }
        }
        // Comes after easing and the home offset, so the bar reads this update's values.
        if (cIP2_2DScrollZoneBar* bar = GetBar())
            bar->SyncFromZone();
    }
    if (m_bOffsetChanged)
    {
        SetFlag(kDirty_Position);
        m_bOffsetChanged = false;
    }
    childDirty |= GetDirty();
    XMatrix4f matrix = GetWorldMatrix();
    // Only the matrix is cut to whole units. m_ScrollOffset keeps its fraction, so easing steps
    // smaller than one unit still add up.
    matrix.m[3][0] = std::trunc(matrix.m[3][0] + m_ScrollOffset[0]);
    matrix.m[3][1] = std::trunc(matrix.m[3][1] + m_ScrollOffset[1]);
    matrix.m[3][2] = std::trunc(matrix.m[3][2]);
    const bool shown = IsShown();
    for (cIP2_2DP* child = GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        child->Update(childDirty, shown, matrix, GetFinalColours(), true, time, step);
    ClearDirty(0x4Fu);
    // Must follow the children's update, since the search compares their final positions with the
    // new offset applied. The request is dropped even if nothing focusable is found.
    if (m_bFocusNearestPending && GetScene() != nullptr)
    {
        float best = INFINITY;
        if (cIP2_2DP* nearest = FindNearestFocusable(GetFirstChild(), m_FocusPoint, best))
            GetScene()->GetFocusSystem().FocusItem(nearest, kFocusMode_Nearest);
        m_bFocusNearestPending = false;
    }
}

void cIP2_2DScrollZone::Render()
{
    if (Running())
        return;
    XPrimitiveSystem* primitives = GetPrimitiveSystem();
    if (primitives != nullptr)
    {
        const float w = GetWidth() + 2.0f * kOutlineMargin, h = GetHeight() + 2.0f * kOutlineMargin;
        const float left = GetWorldMatrix().m[3][0] - w / 2.0f, top = GetWorldMatrix().m[3][1] + h / 2.0f;
        IP2_DrawZoneOutline(*primitives, GetDrawLayer(), kIP2_ZoneOutline, left, top, w, h);
    }
    ClearRedraw();
}

bool cIP2_2DScrollZone::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DP::SerialiseOut(record))
        return false;
    record["ScrollZone"]["m_ScrollBarID"] = static_cast<Json::UInt>(m_ScrollBarID);
    return true;
}

bool cIP2_2DScrollZone::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_2DP::SerialiseIn(record))
        return false;
    const rapidjson::Value* zone = cIPB_JsonMember(&record, "ScrollZone");
    const rapidjson::Value* id = zone != nullptr && zone->IsObject() ? cIPB_JsonMember(zone, "m_ScrollBarID") : nullptr;
    // A missing or non-numeric ID loads as 0 rather than failing. The cached bar is cleared with
    // it, so GetBar looks up the loaded ID.
    m_ScrollBarID = id != nullptr && id->IsNumber() ? cNDS_JsonLow32(*id) : 0u;
    m_ScrollBar.Clear();
    return true;
}

bool cIP2_2DScrollZone::AnalyseIDs()
{
    cIP2_2DScene* scene = GetScene();
    if (scene == nullptr)
        return true;
    bool problem = cIP2_2DP::AnalyseIDs();
    if (IP2_IsRealID(m_ScrollBarID))
    {
        // The low 16 bits pick the slot and the full ID is then compared, so a different item now
        // in that slot is reported. True means a problem was found.
        const cIP2_2DP* found = cIP2_2DScene::FindItemByIndex(scene, m_ScrollBarID & 0xFFFFu);
        if (found == nullptr || found->GetFullID() != m_ScrollBarID || found->GetType() != cIP2_2DScrollZoneBar::kType)
        {
            ReportBadID("ScrollBarID", this, found, m_ScrollBarID);
            problem = true;
        }
    }
    return problem;
}
