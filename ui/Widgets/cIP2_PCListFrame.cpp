/*
 * Decides whether a widget is locked by asking a registered callback, and moves the window of a
 * data list so that a given entry shows near its middle. The frame's own state is plain numbers
 * and IDs: one routine sets the defaults for both the constructor and Reset, and another copies
 * them into a clone after the base part has been assigned. Of these fields the record holds the
 * lock callback's ID and its unlocked answer, not the scroll bar's ID or the list position. The
 * scroll bar is looked up in the scene by ID at each request, so no pointer to it is kept.
 */
#include "ui/Widgets/cIP2_PCListFrame.h"

#include <algorithm>

#include <json/value.h>
#include <rapidjson/document.h>

#include "ui/Base/cIPB_JsonRead.h"
#include "ui/DataBinding/cNDS_Base_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Items/IP2_JsonRead.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/IP2_CallbackIDs.h"

namespace
{
typedef uint32_t (*LockFunc)(uint32_t context, cIP2_2DP* item);
} // namespace

cIP2_PCListFrame::cIP2_PCListFrame()
{
    ResetFrame();
}

void cIP2_PCListFrame::ResetFrame()
{
    m_bLockedState = 1;
    m_StoredRow = 0;
    m_HighlightRow = 0;
    m_VisibleRows = 0;
    m_RowStep = 0;
    m_ScrollPosition = 0.0f;
    m_ScrollBarID = 0;
    m_LockedCallbackID = 0;
    m_bDataDirty = 0;
}

void cIP2_PCListFrame::Reset()
{
    ResetFrame();
    cIP2_2DP::Reset();
}

void cIP2_PCListFrame::CopyFrameInto(cIP2_PCListFrame& other) const
{
    other.m_bLockedState = m_bLockedState;
    other.m_StoredRow = m_StoredRow;
    other.m_HighlightRow = m_HighlightRow;
    other.m_VisibleRows = m_VisibleRows;
    other.m_RowStep = m_RowStep;
    other.m_ScrollPosition = m_ScrollPosition;
    other.m_ScrollBarID = m_ScrollBarID;
    other.m_LockedCallbackID = m_LockedCallbackID;
}

cIP2_2DP* cIP2_PCListFrame::Clone() const
{
    auto* copy = new cIP2_PCListFrame();
    if (!copy->Assign(*this))
    {
        // The half-made copy belongs to this function until it is returned, so a failed Assign
        // must delete it here.
        delete copy;
        return nullptr;
    }
    CopyFrameInto(*copy);
    return copy;
}

bool cIP2_PCListFrame::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_2DP::SerialiseOut(record))
        return false;
    Json::Value& frame = record["PCListFrame"];
    frame["m_LockedCallbackID"] = static_cast<Json::UInt>(m_LockedCallbackID);
    frame["m_bLockedState"] = m_bLockedState != 0;
    return true;
}

bool cIP2_PCListFrame::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_2DP::SerialiseIn(record))
        return false;
    const rapidjson::Value* frame = cIPB_JsonMember(&record, "PCListFrame");
    m_LockedCallbackID = IP2_JsonU32(frame, "m_LockedCallbackID");
    // Only the literal true: a file without the key reads as locked-when-true (0), unlike a
    // constructed frame.
    m_bLockedState = IP2_JsonTrue(frame, "m_bLockedState") ? 1 : 0;
    return true;
}

void cIP2_PCListFrame::ReplaceID(uint32_t oldId, uint32_t newId, bool noRecursion)
{
    cIP2_2DP::ReplaceID(oldId, newId, noRecursion);
    if (m_ScrollBarID == oldId)
        m_ScrollBarID = newId;
}

bool cIP2_PCListFrame::AnalyseIDs()
{
    cIP2_2DScene* scene = GetScene();
    // True means a problem was found, so an item without a scene counts as one: its IDs cannot be
    // looked up.
    if (scene == nullptr)
        return true;
    bool problem = cIP2_2DP::AnalyseIDs();
    if (IP2_IsRealID(m_ScrollBarID))
    {
        // The low 16 bits find the item by index. The full ID is compared afterwards, since the
        // item at that index may differ in the upper half, which holds the type.
        const cIP2_2DP* found = cIP2_2DScene::FindItemByIndex(scene, m_ScrollBarID & 0xFFFFu);
        if (found == nullptr || found->GetFullID() != m_ScrollBarID)
        {
            ReportBadID("ScrollBarID", this, found, m_ScrollBarID);
            problem = true;
        }
    }
    if (IP2_IsRealID(m_LockedCallbackID) && !IP2_HasCallbackRecord(m_LockedCallbackID))
    {
        IP2_ReportBadCallbackID(*this, "BAD Locked Callback Activator", m_LockedCallbackID);
        problem = true;
    }
    return problem;
}

cIP2_2DP* cIP2_PCListFrame::GetScrollBar()
{
    if ((m_ScrollBarID >> 16) != kType_ScrollBar)
        return nullptr;
    return cIP2_2DScene::FindItem(GetScene(), m_ScrollBarID);
}

bool cIP2_PCListFrame::IsLocked(uint32_t context)
{
    if (!IP2_IsRealID(m_LockedCallbackID) || IP2_IsLoadingScreenShown())
        return false;
    const auto lock = reinterpret_cast<LockFunc>(IP2_FindCallbackFunction(m_LockedCallbackID));
    if (lock == nullptr)
        return false;
    // Taken before the call: a callback that ends the widget's page deletes the widget.
    const bool unlockedAnswer = m_bLockedState != 0;
    // With the default state 1, a callback answering 5 gives true != true, so the widget is
    // unlocked, and an answer of 0 locks it. State 0 turns both round.
    return (lock(context, this) != 0) != unlockedAnswer;
}

void cIP2_PCListFrame::CentreOnEntry(uint32_t entryId)
{
    cNDS_Store* store = GetDataList();
    cNDS_Base_Store* list = store != nullptr ? store->GetTyped() : nullptr;
    if (list == nullptr || list->GetIDArray() == nullptr)
        return;
    list->m_FirstVisibleRow = 0;
    list->SetRemembered(0, 0);
    if (!IP2_IsRealID(entryId))
        return;
    const int32_t count = list->GetRowCount();
    // Two rows fewer than the visible ones are counted. With 1 visible row this is -1, and the
    // list stays at its top.
    const int32_t shown = std::min(count, m_VisibleRows - 2);
    if (shown < 0)
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        if (list->GetStoredID(i) != entryId)
            continue;
        // With 20 rows and 12 visible, shown is 10: entry 7 puts row 2 first, entry 3 would give
        // -2 and is held at 0, and entry 18 would give 13 and is held at 10, the last full window.
        list->m_FirstVisibleRow = std::max(0, std::min(i - shown / 2, count - shown));
        list->SetRemembered(0, i);
        return;
    }
}
