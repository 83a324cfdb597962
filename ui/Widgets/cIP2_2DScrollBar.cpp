/*
 * Turns a slider's place along a bar into the scroll position of a linked list, and back. Take
 * looks the list up and measures it afresh, and the conversions start from its figures. Input
 * handlers change m_SliderPos, then ApplySliderToList sends it to the list and reads back what the
 * list accepted; SyncSliderFromList goes the other way. The window's top row is kept by index and,
 * where the store has identifiers, by ID, so that RestoreWindowTop can find it after the rows
 * change.
 */
#include "ui/Widgets/cIP2_2DScrollBar.h"

#include <algorithm>
#include <cmath>

#include <json/value.h>
#include <rapidjson/document.h>

#include "XRender/display/XDisplayManager.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/DataBinding/cNDS_Base_Store.h"
#include "ui/DataBinding/cNDS_JsonNumber.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/IP2_BarQuad.h"
#include "ui/Widgets/cIP2_PCListFrame.h"

namespace
{
// In the order the file holds them: alpha first.
constexpr const char* kColourKeys[4] = {"m_SliderColour_a", "m_SliderColour_r", "m_SliderColour_g",
                                        "m_SliderColour_b"};
// The array holds red, green, blue, alpha, so key 0, the alpha, goes to slot 3.
constexpr int kColourSlot[4] = {3, 0, 1, 2};

bool Running()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr && system->GetClock().IsRunning();
}

// The high half of an ID is the item's type, the low half its index; with either at zero, as in
// 0x00050000, there is no link.
bool IsValidXID(uint32_t id)
{
    return (id >> 16) != 0 && (id & 0xFFFFu) != 0;
}

// An identifier store behind the list, or null.
cNDS_Base_Store* IDStore(cIP2_PCListFrame& list)
{
    cNDS_Store* store = list.GetDataList();
    cNDS_Base_Store* typed = store != nullptr ? store->GetTyped() : nullptr;
    return typed != nullptr && typed->HasIDRows() ? typed : nullptr;
}

// When hi lies below lo, lo wins: a bar 6 high with a slider of 10 passes hi as -4 and gets 0.
float Clamp(float v, float lo, float hi)
{
    return std::max(std::min(v, hi), lo);
}
} // namespace

cIP2_2DScrollBar::cIP2_2DScrollBar()
{
    ResetFields();
    SetFlagBits(kFlag_Clickable | kFlag_Focusable, true);
    SetAlwaysFocusable(true);
}

void cIP2_2DScrollBar::ResetFields()
{
    m_bDragging = false;
    m_ControlledItemID = 0;
    m_SliderPos = 0.0f;
    m_SliderLength = kDefaultSliderLength;
    for (float& c : m_SliderColour)
        c = 1.0f;
    m_WindowTopIndex = 0;
    m_WindowTopID = 0;
}

void cIP2_2DScrollBar::Reset()
{
    ResetFields();
    cIP2_2DP::Reset();
    SetFlagBits(kFlag_Clickable | kFlag_Focusable, true);
    SetAlwaysFocusable(true);
}

cIP2_2DP* cIP2_2DScrollBar::Clone() const
{
    auto* copy = new cIP2_2DScrollBar();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    return copy;
}

bool cIP2_2DScrollBar::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DP::SerialiseOut(record))
        return false;
    Json::Value& bar = record["ScrollBar"];
    bar["m_ControlledItemID"] = static_cast<Json::UInt>(m_ControlledItemID);
    for (int i = 0; i < 4; ++i)
        bar[kColourKeys[i]] = static_cast<double>(m_SliderColour[kColourSlot[i]]);
    return true;
}

bool cIP2_2DScrollBar::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_2DP::SerialiseIn(record))
        return false;
    const rapidjson::Value* bar = cIPB_JsonMember(&record, "ScrollBar");
    const rapidjson::Value* id = cIPB_JsonMember(bar, "m_ControlledItemID");
    m_ControlledItemID = id != nullptr && id->IsNumber() ? cNDS_JsonLow32(*id) : 0u;
    for (int i = 0; i < 4; ++i)
        m_SliderColour[kColourSlot[i]] = cIPB_JsonFloat(bar, kColourKeys[i]);
    return true;
}

bool cIP2_2DScrollBar::AnalyseIDs()
{
    cIP2_2DScene* scene = GetScene();
    if (scene == nullptr)
        return true;
    bool problem = cIP2_2DP::AnalyseIDs();
    const struct
    {
        const char* label;
        uint32_t id;
    } links[] = {{"ControlledItemID", m_ControlledItemID}, {"WindowTopID", m_WindowTopID}};
    for (const auto& link : links)
    {
        if (!IsValidXID(link.id))
            continue;
        const cIP2_2DP* found = cIP2_2DScene::FindItemByIndex(scene, link.id & 0xFFFFu);
        // The index alone may find an item of another type, so the full ID is compared too.
        if (found == nullptr || found->GetFullID() != link.id)
        {
            ReportBadID(link.label, this, found, link.id);
            problem = true;
        }
    }
    return problem;
}

cIP2_PCListFrame* cIP2_2DScrollBar::GetControlledList() const
{
    if (!IsValidXID(m_ControlledItemID))
        return nullptr;
    return dynamic_cast<cIP2_PCListFrame*>(cIP2_2DScene::FindItem(GetScene(), m_ControlledItemID));
}

void cIP2_2DScrollBar::SetControlledItem(uint32_t id)
{
    // The old list is let go before the ID changes, since GetControlledList goes by
    // m_ControlledItemID.
    if (cIP2_PCListFrame* old = GetControlledList())
        old->SetScrollBarID(0);
    m_ControlledItemID = id;
    if (cIP2_PCListFrame* list = GetControlledList())
        list->SetScrollBarID(GetFullID());
}

float cIP2_2DScrollBar::ComputeSliderLength()
{
    // Without a list the length stays what it was.
    Take();
    return m_SliderLength;
}

// h is the row step, n the entry count, w the window's height, O the content beyond the window,
// and travel how far the slider can move. With a bar of 200, rows of 20, 50 entries and 12 visible
// rows, w is 200, O is 800, the slider is 40 long and travel is 160. Callers must test list before
// using the rest.
cIP2_2DScrollBar::Measure cIP2_2DScrollBar::Take()
{
    Measure m;
    m.list = GetControlledList();
    const float H = GetHeight();
    if (m.list == nullptr)
        return m;
    m.h = static_cast<float>(m.list->GetRowStep());
    m.n = static_cast<float>(m.list->GetNDSDataMaxElements());
    // Two visible rows do not count towards the window; the last index in RestoreWindowTop allows
    // for the same two.
    m.w = static_cast<float>(m.list->GetVisibleRows() - 2) * m.h;
    m.O = m.n * m.h - m.w;
    const float content = m.n * m.h;
    // An empty list, or rows of no height, has nothing to scroll: the slider fills the track.
    if (content > 0.0f && content >= m.w)
        m_SliderLength = std::trunc(std::max(std::min(H * m.w / content, H), 10.0f) + 0.5f);
    else
        m_SliderLength = H;
    // A bar shorter than the least slider has no travel (not a negative one).
    m.travel = std::max(std::trunc(H - m_SliderLength), 0.0f);
    return m;
}

void cIP2_2DScrollBar::TakeWindowTopID(cIP2_PCListFrame& list)
{
    cNDS_Base_Store* ids = IDStore(list);
    const uint32_t id = ids != nullptr ? ids->GetID(m_WindowTopIndex) : 0u;
    if (id == 0)
    {
        // Without an ID store, or with ID 0 at that row, only the remembered top is cleared; the
        // slider and the list stay put.
        m_WindowTopIndex = 0;
        m_WindowTopID = 0;
        return;
    }
    m_WindowTopID = id;
}

// With the figures at Take, a top index of 10 is 200 of the 800 overflow, so the slider goes to 40
// of 160.
void cIP2_2DScrollBar::SyncSliderFromList()
{
    const Measure m = Take();
    if (m.list == nullptr)
        return;
    m_WindowTopIndex = m.list->GetNDSDataIndex();
    if (m.w < m.n * m.h)
    {
        const float t = std::max(std::min(static_cast<float>(m_WindowTopIndex), m.n), 0.0f);
        m_SliderPos = std::trunc(std::min(t * m.h / m.O, 1.0f) * m.travel + 0.5f);
    }
    else
    {
        m.list->SetScrollPosition(0.0f);
        m_WindowTopIndex = 0;
        m_SliderPos = 0.0f;
    }
    if (static_cast<float>(m_WindowTopIndex) < m.n)
        TakeWindowTopID(*m.list);
}

// With the figures at Take, a slider at 40 scrolls the list to 800 / 160 * 40 = 200. O is above
// zero wherever it divides, as that branch needs content larger than the window.
void cIP2_2DScrollBar::ApplySliderToList()
{
    const Measure m = Take();
    if (m.list == nullptr)
        return;
    const bool dropDown = m.list->GetType() == cIP2_2DScene::kType_DropDown;
    if (m.w < m.n * m.h)
    {
        const float travel = std::max(m.travel, 1.0f);
        float s = m.O / travel * m_SliderPos;
        // A drop-down scrolls by whole rows: with rows of 20, 215 becomes 200.
        if (dropDown)
            s = m.h * std::trunc(std::trunc(s) / m.h);
        m.list->SetScrollPosition(s);
        m_WindowTopIndex = m.list->GetNDSDataIndex();
        // The list may not have taken the position as sent, so the slider follows what the list
        // now reports.
        m_SliderPos = std::trunc(m.list->GetScrollPosition() / m.O * travel + 0.5f);
        if (static_cast<float>(m_WindowTopIndex) >= m.n)
            return;
    }
    else
    {
        m.list->SetScrollPosition(0.0f);
        m_SliderPos = 0.0f;
        m_WindowTopIndex = 0;
        if (m.n < 1.0f)
            return;
    }
    TakeWindowTopID(*m.list);
}

// Works the top index out from the slider, without asking the list: 40 * (800 / 160) / 20 is row
// 10. Without an ID store nothing changes, and an index past the last entry leaves the old ID.
void cIP2_2DScrollBar::UpdateWindowTop()
{
    const Measure m = Take();
    if (m.list == nullptr)
        return;
    cNDS_Base_Store* ids = IDStore(*m.list);
    if (ids == nullptr)
        return;
    const float window = m.w < m.n * m.h ? m.w : 0.0f;
    // Rows of no height: the window stays at its top.
    const int32_t i =
        m.h > 0.0f ? static_cast<int32_t>(m_SliderPos * ((m.n * m.h - window) / std::max(m.travel, 1.0f)) / m.h) : 0;
    m_WindowTopIndex = i;
    if (static_cast<float>(i) < m.n)
        m_WindowTopID = ids->GetID(i);
}

// Finds the remembered top row by its ID, wherever it now stands in the store, and moves the
// list's index and the slider to it.
void cIP2_2DScrollBar::RestoreWindowTop()
{
    cIP2_PCListFrame* list = GetControlledList();
    cNDS_Base_Store* ids = list != nullptr ? IDStore(*list) : nullptr;
    if (ids == nullptr)
        return;
    const int32_t count = ids->GetRowCount();
    if (count < 1 || !IsValidXID(m_WindowTopID))
    {
        m_WindowTopIndex = 0;
        m_WindowTopID = 0;
        return;
    }
    int32_t index = -1;
    for (int32_t i = 0; i < count && index < 0; ++i)
        if (ids->GetID(i) == m_WindowTopID)
            index = i;
    if (index < 0)
    {
        // The row is gone: the window keeps its old index while that is still in range, else it
        // goes to the first row.
        index = m_WindowTopIndex < count && m_WindowTopIndex >= 0 ? m_WindowTopIndex : 0;
        m_WindowTopID = ids->GetID(index);
    }
    // The last index that still fills the window: 50 - 12 + 2 = 40. It is negative when everything
    // fits, and the next line raises it to 0.
    const int32_t last = list->GetNDSDataMaxElements() - list->GetVisibleRows() + 2;
    m_WindowTopIndex = std::max(std::min(index, last), 0);
    // The index alone: the list's own setter would move its cursor and send its entry.
    list->cIP2_2DP::SetNDSDataIndex(m_WindowTopIndex);
    SyncSliderFromList();
    list->SetHighlightRow(list->GetHighlightRow());
}

// A page is one window. A slider at 40 stands for a scroll of 200; a page down makes that 400 and
// the slider 80. The scroll is held between 0 and O and cut to a whole row before it is turned
// back.
void cIP2_2DScrollBar::PageList(bool down)
{
    const Measure m = Take();
    if (m.list == nullptr)
        return;
    // Nothing overflows, or the slider has no travel: the list stays at its top.
    if (m.O <= 0.0f || m.travel <= 0.0f)
        m_SliderPos = 0.0f;
    else
    {
        const bool dropDown = m.list->GetType() == cIP2_2DScene::kType_DropDown;
        float p = m_SliderPos * m.O / m.travel;
        if (dropDown && m.h > 0.0f)
            p = m.h * std::trunc(std::trunc(p) / m.h);
        p += down ? m.w : -m.w;
        float q = Clamp(std::trunc(p), 0.0f, m.O);
        if (m.h > 0.0f)
            q = m.h * std::trunc(q / m.h);
        m_SliderPos = q / m.O * m.travel;
    }
    ApplySliderToList();
    // This comes last because ApplySliderToList may have moved m_SliderPos to match the list.
    UpdateWindowTop();
}

void cIP2_2DScrollBar::ClampSlider(float max)
{
    // A move that is no number leaves the slider at the top, never at NaN.
    m_SliderPos = std::isfinite(m_SliderPos) ? Clamp(m_SliderPos, 0.0f, max) : 0.0f;
}

// Press and slider are compared in centred coordinates. For a bar of 200 centred on 0, with a
// slider 40 long at position 40, the slider covers -60 to -20: a press at -80 pages up, one at -40
// starts a drag and one at 0 pages down.
void cIP2_2DScrollBar::OnPress()
{
    XDisplayManager* displays = XDisplayManager::GetInstance();
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    if (displays == nullptr || displays->GetCurrent() == nullptr || system == nullptr || flow == nullptr)
        return;
    const float y = flow->GetTracker().m_current.y;
    float x = GetFinalPos()[0], top = GetFinalPos()[1];
    system->ScreenToCentred(&x, &top);
    top = top - GetHeight() / 2.0f + m_SliderPos;
    ComputeSliderLength();
    if (y < top)
        PageListUp();
    else if (y > top + m_SliderLength)
        PageListDown();
    else
        m_bDragging = true;
}

// The arguments are ignored and the move comes from the tracker. Only a press on the slider itself
// sets m_bDragging, so one that paged the list does not drag.
void cIP2_2DScrollBar::OnDrag(float, float)
{
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    if (!m_bDragging || flow == nullptr)
        return;
    float dx = 0.0f, dy = 0.0f;
    flow->GetTracker().GetLastDelta(&dx, &dy);
    if (dy == 0.0f || !std::isfinite(dy))
        return;
    ComputeSliderLength();
    m_SliderPos += dy;
    ClampSlider(GetHeight() - m_SliderLength);
    ApplySliderToList();
    UpdateWindowTop();
}

void cIP2_2DScrollBar::OnRelease()
{
    m_bDragging = false;
}

// The jump is made on release; a press changes nothing, yet also returns true. The bottom and page
// inputs work the same way.
bool cIP2_2DScrollBar::OnInputTop(bool pressed)
{
    if (!pressed)
    {
        m_SliderPos = 0.0f;
        ApplySliderToList();
        UpdateWindowTop();
    }
    return true;
}

bool cIP2_2DScrollBar::OnInputBottom(bool pressed)
{
    if (!pressed)
    {
        m_SliderPos = Take().travel;
        ApplySliderToList();
        UpdateWindowTop();
    }
    return true;
}

bool cIP2_2DScrollBar::OnInputPageUp(bool pressed)
{
    if (!pressed)
        PageListUp();
    return true;
}

bool cIP2_2DScrollBar::OnInputPageDown(bool pressed)
{
    if (!pressed)
        PageListDown();
    return true;
}

bool cIP2_2DScrollBar::OnInputUp(bool, float)
{
    m_SliderPos -= 2.0f;
    ClampSlider(GetHeight() - ComputeSliderLength());
    ApplySliderToList();
    return true;
}

bool cIP2_2DScrollBar::OnInputDown(bool, float)
{
    m_SliderPos += 2.0f;
    ClampSlider(GetHeight() - ComputeSliderLength());
    ApplySliderToList();
    return true;
}

// A positive amount moves the slider up. With a list, an amount of 1 is travel / n, here 160 / 50
// = 3.2 units; without one it is 2.
bool cIP2_2DScrollBar::OnScroll(float amount)
{
    const Measure m = Take();
    if (m.list != nullptr)
        // No entries: nothing to move through.
        amount = m.n > 0.0f ? m.travel / m.n * amount : 0.0f;
    else
        amount = 2.0f * amount;
    // An amount that is no finite number is dropped here, or ClampSlider would send the slider to
    // the top.
    if (std::isfinite(amount))
        m_SliderPos -= amount;
    ClampSlider(std::trunc(GetHeight() - m_SliderLength));
    ApplySliderToList();
    return true;
}

void cIP2_2DScrollBar::Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                              const cIP2_ColourQuad& parentColours, bool recurse, double time, float step)
{
    cIP2_2DP::Update(parentDirty, parentActive, parentMatrix, parentColours, recurse, time, step);
    cIP2_PCListFrame* list = GetControlledList();
    if (list != nullptr && !list->NeedsDataRefresh())
        list->SetScrollBarID(GetFullID());
}

// True while the clock runs, which lets Render go on; otherwise the track alone is drawn, if a
// list is linked, and Render stops.
bool cIP2_2DScrollBar::DrawEditorFrame()
{
    if (Running())
        return true;
    if (GetControlledList() != nullptr)
        IP2_DrawBarQuad(*this, -GetWidth() / 2.0f, GetHeight() / 2.0f, GetWidth(), GetHeight(), nullptr, GetLayer());
    return false;
}

void cIP2_2DScrollBar::Render()
{
    if (!DrawEditorFrame())
        return;
    cIP2_PCListFrame* list = GetControlledList();
    if (list == nullptr || list->NeedsDataRefresh())
        return;
    list->SetScrollBarID(GetFullID());
    const float L = ComputeSliderLength();
    const float W = GetWidth(), H = GetHeight();
    IP2_DrawBarQuad(*this, -W / 2.0f, H / 2.0f, W, H, nullptr, GetLayer());
    // The slider fades with the bar.
    m_SliderColour[3] = GetFinalColours().c[1][3];
    // The slider is drawn 4 units short at each end, so a length of 40 shows as 32. Heights run
    // upwards here while m_SliderPos counts down from the top, hence the subtraction.
    IP2_DrawBarQuad(*this, -0.3f * W, H / 2.0f - (m_SliderPos + 4.0f), 0.6f * W, L - 8.0f, m_SliderColour,
                    GetLayer() + 1);
}
