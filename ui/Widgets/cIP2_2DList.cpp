/*
 * Shows a data list as a window of reused row items cloned from a template menu, and lets the
 * player scroll, highlight and choose an entry. Three positions drive it: the index of the
 * window's top entry, the highlighted row counted from that top, and the cursor, an index into all
 * entries kept in the data list's remembered slot 0. UpdateData fetches the entries, settles those
 * positions, and then builds the rows and hands them their entries; Render places and colours them
 * on each draw. Navigation and dragging move the highlight or the window, and SelectRow turns the
 * highlight into the cursor and sends its entry on. Choosing calls a field callback that may
 * delete the list, so the code after it checks a watch before touching members.
 */
#include "ui/Widgets/cIP2_2DList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include <json/value.h>
#include <rapidjson/document.h>

#include "XMath/XMatrix4.h"
#include "XRender/helpers/XDrawHelpers.h"
#include "ui/Base/cIPB_JsonRead.h"
#include "ui/DataBinding/cNDS_Base_Store.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_JsonNumber.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_StyleGuide.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_2DScrollBar.h"

namespace
{
// The order is shared with the ID arrays in SerialiseOut and SerialiseIn, which pair with these
// keys by index; a key moved here alone would load one ID into another's field.
constexpr const char* kIDKeys[5] = {"m_TemplateID", "m_FocusTemplateID", "m_SelectTemplateID", "m_NDSLocalFieldID",
                                    "m_ContextMenuID"};
// Each state colour's keys, alpha first as the file holds them, and the slot each fills.
constexpr const char* kColourKeys[3][4] = {
    {"m_DefaultStateColour_a", "m_DefaultStateColour_r", "m_DefaultStateColour_g", "m_DefaultStateColour_b"},
    {"m_SelectedStateColour_a", "m_SelectedStateColour_r", "m_SelectedStateColour_g", "m_SelectedStateColour_b"},
    {"m_FocusedStateColour_a", "m_FocusedStateColour_r", "m_FocusedStateColour_g", "m_FocusedStateColour_b"}};
constexpr int kColourSlot[4] = {3, 0, 1, 2};
constexpr float kEditorColour[4] = {0.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};

// Both halves must be non-zero: 0x00010002 passes, while 0x00010000 and 0x00000002 do not. An ID
// of 0 therefore serves as "no link" throughout the list.
bool IsValidXID(uint32_t id)
{
    return (id >> 16) != 0 && (id & 0xFFFFu) != 0;
}

// No system counts as not running, so BuildRows makes nothing and Render draws the editor frame
// instead.
bool Running()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr && system->GetClock().IsRunning();
}

int32_t ClickMode()
{
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr ? system->m_ClickMode : 0;
}

// Callers do pass empty ranges, such as a highlight limit of -1 when the window's top lies past
// the last entry: Clamp(3, 0, -1) gives 0.
int32_t Clamp(int32_t v, int32_t lo, int32_t hi)
{
    // The lower bound last: an empty range answers it.
    return std::max(std::min(v, hi), lo);
}

// Pairs each item below source with its copy below clone; false when the two trees differ (a
// part the copy could not get an ID for).
bool PairTrees(const cIP2_2DP& source, cIP2_2DP& clone, std::vector<std::pair<uint32_t, cIP2_2DP*>>& pairs)
{
    // Parent before children, and each copied item is kept by pointer, since its new ID is read
    // from it later when the links are replaced.
    pairs.emplace_back(source.GetFullID(), &clone);
    const cIP2_2DP* from = source.GetFirstChild();
    cIP2_2DP* to = clone.GetFirstChild();
    for (; from != nullptr && to != nullptr; from = from->GetNextSibling(), to = to->GetNextSibling())
        if (!PairTrees(*from, *to, pairs))
            return false;
    // Both walks must end together; one side with a child left over means that the child counts
    // differ.
    return from == nullptr && to == nullptr;
}

// A missing member or one that is not a number gives 0, which IsValidXID refuses, so the link
// counts as not set.
uint32_t ReadID(const rapidjson::Value* object, const char* key)
{
    const rapidjson::Value* value = cIPB_JsonMember(object, key);
    return value != nullptr && value->IsNumber() ? cNDS_JsonLow32(*value) : 0u;
}
} // namespace

cIP2_2DList::cIP2_2DList()
{
    ResetFields();
    SetFlagBits(kFlag_Clickable | kFlag_Focusable, true);
    SetAlwaysFocusable(true);
}

// The rows are items of the scene, so they are deleted through it and not by dropping the
// references. That step also moves an open context menu out of its row first.
cIP2_2DList::~cIP2_2DList()
{
    DeleteRowItems();
    m_DataList.Reset();
}

// Shared by the constructor and Reset. The focus and selection template IDs are not touched here,
// which is why they outlive a Reset.
void cIP2_2DList::ResetFields()
{
    m_RowTemplate.Clear();
    m_TemplateID = 0;
    for (auto& colour : m_StateColours)
        std::fill(colour, colour + 4, 1.0f);
    m_HeaderHeight = 0.0f;
    m_NDSLocalFieldID = 0;
    m_RememberedIndex = 0;
    m_ContextMenuID = 0;
}

void cIP2_2DList::Reset()
{
    // The focus and selection templates, the highlights and the context menu stay.
    DeleteRowItems();
    m_DataList.Reset();
    ResetFields();
    cIP2_PCListFrame::Reset();
    // Set again after the base reset, so that the list ends up clickable and focusable whatever
    // the base left in the flags.
    SetFlagBits(kFlag_Clickable | kFlag_Focusable, true);
    SetAlwaysFocusable(true);
}

// The settings are copied but no row or highlight items are made here; the copy builds its own
// rows from the same template ID when its data is updated. Null when the base assignment fails,
// otherwise the caller owns the copy.
cIP2_2DP* cIP2_2DList::Clone() const
{
    auto* copy = new cIP2_2DList();
    if (!copy->Assign(*this))
    {
        delete copy;
        return nullptr;
    }
    CopyFrameInto(*copy);
    copy->m_TemplateID = m_TemplateID;
    copy->m_FocusTemplateID = m_FocusTemplateID;
    copy->m_SelectTemplateID = m_SelectTemplateID;
    std::memcpy(copy->m_StateColours, m_StateColours, sizeof(m_StateColours));
    copy->m_NDSLocalFieldID = m_NDSLocalFieldID;
    copy->m_ContextMenuID = m_ContextMenuID;
    copy->m_MoveSound = m_MoveSound;
    return copy;
}

bool cIP2_2DList::SerialiseOut(Json::Value& record) const
{
    if (!cIP2_PCListFrame::SerialiseOut(record))
        return false;
    Json::Value& list = record["List"];
    const uint32_t ids[5] = {m_TemplateID, m_FocusTemplateID, m_SelectTemplateID, m_NDSLocalFieldID, m_ContextMenuID};
    for (int i = 0; i < 5; ++i)
        list[kIDKeys[i]] = static_cast<Json::UInt>(ids[i]);
    // The slot table undoes the file's alpha-first order: key 0 of a colour is written from
    // component 3, keys 1 to 3 from components 0 to 2.
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 4; ++k)
            list[kColourKeys[c][k]] = static_cast<double>(m_StateColours[c][kColourSlot[k]]);
    return true;
}

bool cIP2_2DList::SerialiseIn(const rapidjson::Value& record)
{
    if (!cIP2_PCListFrame::SerialiseIn(record))
        return false;
    const rapidjson::Value* list = cIPB_JsonMember(&record, "List");
    uint32_t* ids[5] = {&m_TemplateID, &m_FocusTemplateID, &m_SelectTemplateID, &m_NDSLocalFieldID, &m_ContextMenuID};
    for (int i = 0; i < 5; ++i)
        *ids[i] = ReadID(list, kIDKeys[i]);
    // Both cached items belong to the IDs held before the load. GetContextMenu does not compare
    // its cached item with the ID, so without the clear it would go on using the old menu.
    m_RowTemplate.Clear();
    m_ContextMenu.Clear();
    // A missing member reads 0, although a list made in code starts white.
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 4; ++k)
            m_StateColours[c][kColourSlot[k]] = cIPB_JsonFloat(list, kColourKeys[c][k]);
    return true;
}

// MakeClone relies on this to point a copied list at the copied items. The local field ID is left
// alone, because it names a data field and not an item.
void cIP2_2DList::ReplaceID(uint32_t oldId, uint32_t newId, bool noRecursion)
{
    cIP2_PCListFrame::ReplaceID(oldId, newId, noRecursion);
    for (uint32_t* id : {&m_TemplateID, &m_FocusTemplateID, &m_SelectTemplateID, &m_ContextMenuID})
        if (*id == oldId)
            *id = newId;
}

// The base's finding is carried through, so the answer is true when either level found a problem.
// Without a scene the links cannot be looked up and only the base's answer counts.
bool cIP2_2DList::AnalyseIDs()
{
    bool problem = cIP2_PCListFrame::AnalyseIDs();
    cIP2_2DScene* scene = GetScene();
    if (scene == nullptr)
        return problem;
    const std::pair<const char*, uint32_t> links[] = {{"TemplateID", m_TemplateID},
                                                      {"FocusTemplateID", m_FocusTemplateID},
                                                      {"SelectTemplateID", m_SelectTemplateID},
                                                      {"ContextMenuID", m_ContextMenuID}};
    for (const auto& [label, id] : links)
    {
        // A link that was never set is not a problem.
        if (!IsValidXID(id))
            continue;
        const cIP2_2DP* found = cIP2_2DScene::FindItemByIndex(scene, id & 0xFFFFu);
        // The lookup uses only the low 16 bits, so the slot may hold another item by now.
        // Comparing the full ID catches that: a link to 0x00020005 is reported when slot 5 holds
        // 0x00030005.
        if (found == nullptr || found->GetFullID() != id)
        {
            ReportBadID(label, this, found, id);
            problem = true;
        }
    }
    return problem;
}

void cIP2_2DList::SetStateColour(StateColour which, const float rgba[4])
{
    std::copy(rgba, rgba + 4, m_StateColours[which]);
}

// A menu is shown and hidden through its own Show, other items through their active state. Rows
// take the first way, as the row template must be a menu.
void cIP2_2DList::ShowItem(cIP2_2DP& item, bool shown)
{
    if (auto* menu = dynamic_cast<cIP2_2DMenu*>(&item))
        menu->Show(shown);
    else
        item.SetActive(shown);
}

// ---- the store ----

int32_t cIP2_2DList::GetCursor() const
{
    // An index into all entries, not a row of the window: with the top at 4 and the highlight on
    // row 2 the cursor is 6.
    return m_DataList.GetRemembered(0);
}

void cIP2_2DList::SetCursor(int32_t index)
{
    m_DataList.SetRemembered(0, index);
}

// Gives 0 without a store or for an index outside it. Rows past the last entry get this 0, and
// IsValidXID refuses it.
uint32_t cIP2_2DList::GetEntry(int32_t index) const
{
    const cNDS_Base_Store* typed = m_DataList.GetTyped();
    return typed != nullptr && typed->IsValidRow(index) ? typed->GetID(index) : 0u;
}

// Null for a row outside the window, and callers also check the result inside the range, because
// the reference is looked up in the scene on each call.
cIP2_2DP* cIP2_2DList::GetRowItem(int32_t row)
{
    if (row < 0 || row >= GetRowItemCount())
        return nullptr;
    return m_RowItems[static_cast<size_t>(row)].Get(GetScene());
}

cIP2_2DScrollBar* cIP2_2DList::Bar()
{
    return dynamic_cast<cIP2_2DScrollBar*>(GetScrollBar());
}

// The entry sent is the cursor's, not the highlight's, so the cursor has to be set before the
// call. The target takes it as context and as binding ID, and is then marked sent and dirty so
// that its data is fetched for the new entry. False when the ID is not set or names no item.
bool cIP2_2DList::PushNDSContext(uint32_t id)
{
    if (!IsValidXID(id))
        return false;
    cIP2_2DP* item = cIP2_2DScene::FindItem(GetScene(), id);
    if (item == nullptr)
        return false;
    const uint32_t entry = GetEntry(GetCursor());
    item->SetNDSGlobalContext(entry);
    item->GetBinding().m_ID = entry;
    item->GetBinding().m_SentToID = entry;
    item->SetDataSent(true);
    item->SetFlag(kDirty_Data);
    return true;
}

// Makes the highlighted row the current entry. The row is limited first: with 6 entries and the
// top at 4, asking for row 2 highlights row 1 and sets the cursor to 5. An empty list puts the
// cursor at 0.
void cIP2_2DList::SelectRow(int32_t row)
{
    SetHighlightRow(row);
    const int32_t index = std::max(std::min(GetTopIndex() + GetHighlightRow(), GetEntryCount() - 1), 0);
    SetCursor(index);
    const uint32_t entry = GetEntry(index);
    if (cIP2_2DSystem* system = cIP2_2DSystem::GetInstance())
        system->GetNDS().m_SelectedValue = static_cast<int32_t>(entry);
    SetNDSGlobalContext(entry);
    SetDataSent(true);
    // Comes after SetCursor, because PushNDSContext reads the entry at the cursor.
    PushNDSContext(GetBinding().m_SendToOnAcceptID);
}

// Limits the row to the window and to the last entry: with 10 entries, 5 rows and the top at 7,
// row 4 becomes row 2. An empty list keeps its highlight unchanged, so code that must reset it
// regardless calls the base version.
void cIP2_2DList::SetHighlightRow(int32_t row)
{
    const int32_t entries = GetEntryCount();
    if (entries <= 0)
        return;
    cIP2_PCListFrame::SetHighlightRow(Clamp(row, 0, std::min(GetRowCount() - 1, entries - 1 - GetTopIndex())));
}

// Moves the window so that index is its top entry. The same top is skipped only while the list
// already has a valid context; without one the steps run anyway and supply it.
void cIP2_2DList::SetNDSDataIndex(int32_t index)
{
    if (index == GetTopIndex() && IsValidXID(GetNDSGlobalContext()))
        return;
    cIP2_2DP::SetNDSDataIndex(index);
    // The rows find their entries from the list's cursor row.
    SetCursorRow(index);
    const int32_t entries = GetEntryCount();
    const cNDS_Base_Store* typed = m_DataList.GetTyped();
    // The highlight stays on its row while the window moves, so the cursor goes along with it, but
    // not past the last entry.
    if (typed != nullptr && entries > 0)
        SetCursor(std::min(index + GetHighlightRow(), entries - 1));
    // The context and the selected value take the top entry here, not the highlighted one.
    // Navigation and UpdateData call SelectRow afterwards to put the highlighted entry in its
    // place.
    const uint32_t entry = GetEntry(index);
    SetNDSGlobalContext(entry);
    if (cIP2_2DSystem* system = cIP2_2DSystem::GetInstance())
        system->GetNDS().m_SelectedValue = static_cast<int32_t>(entry);
    if (GetDirtyActionGroup() != -1)
        MarkDirtyActionGroup();
    SetDataSent(true);
    BindRowEntries();
}

void cIP2_2DList::BindRowEntries(bool refilled)
{
    // A row's items ask the row which entry they show: it holds that entry as its value, and
    // one whose entry changed sends, so that they fetch theirs again. After a refill every row
    // sends: an entry may stay while what it names changed (the rows after a removed one).
    for (int32_t i = 0; i < GetRowItemCount(); ++i)
        if (cIP2_2DP* row = GetRowItem(i))
        {
            // Row i shows the entry i places below the top: with the top at 3, row 2 holds entry
            // 5.
            const uint32_t entry = GetEntry(GetTopIndex() + i);
            if (row->GetValue() == entry && !refilled)
                continue;
            row->SetValue(entry);
            row->SetDataSent(true);
            row->SetFlag(kDirty_Data);
        }
}

void cIP2_2DList::SetScrollPosition(float position)
{
    const int32_t h = GetRowHeight();
    // A position that is no number, or past what a whole number of units holds, scrolls nothing.
    if (h == 0 || !(std::fabs(position) < 1.0e9f))
        return;
    // Whole rows move the window and the rest stays in the position, where Render uses it as a
    // shift. With rows of 40, position 130 gives top 3 and a shift of 10.
    const int32_t top = static_cast<int32_t>(position) / h;
    if (top != GetTopIndex())
        ScrollRows(top - GetTopIndex());
    cIP2_PCListFrame::SetScrollPosition(position);
}

void cIP2_2DList::ScrollRows(int32_t delta)
{
    const int32_t rows = GetRowItemCount();
    const int32_t old = GetTopIndex();
    // BuildRows makes two rows more than fit, and the 2 takes them out again. With 20 entries and
    // 7 rows made for 5 that fit, the top stops at 15 and entries 15 to 19 fill the view. A list
    // shorter than its window gives a negative limit, which Clamp turns into 0.
    const int32_t top = Clamp(old + delta, 0, GetEntryCount() - rows + 2);
    if (top == old)
        return;
    // The rows that leave one end of the window come in at the other: they are rebound, not
    // remade.
    const int32_t moved = top - old;
    // Rotating keeps the items whose entries stay in view. Moving down by 2 with 7 rows puts the
    // first two items at places 5 and 6; moving up by 2 puts the last two at 0 and 1. A jump of a
    // whole window or more keeps no entry in view, so the order is left as it is.
    if (std::abs(moved) < rows)
    {
        if (moved > 0)
            std::rotate(m_RowItems.begin(), m_RowItems.begin() + moved, m_RowItems.end());
        else
            std::rotate(m_RowItems.begin(), m_RowItems.end() + moved, m_RowItems.end());
        const int32_t first = moved > 0 ? rows - moved : 0;
        for (int32_t i = first; i < first + std::abs(moved); ++i)
            if (cIP2_2DP* row = GetRowItem(i))
                row->SetFlag(kDirty_Redraw | kDirty_Data);
        for (int32_t i = 0; i < rows; ++i)
            if (cIP2_2DP* row = GetRowItem(i))
            {
                // The offset is the item's place in the window, and the rotation changed the place
                // of every item, not just of those that came in.
                row->GetBinding().m_OffsetIndex = i;
                row->SetFlag(kDirty_Data);
            }
    }
    else
        for (int32_t i = 0; i < rows; ++i)
            if (cIP2_2DP* row = GetRowItem(i))
                row->SetFlag(kDirty_Redraw | kDirty_Data);
    // Last, because it binds entries to rows by their place and so needs the rotated order.
    SetNDSDataIndex(top);
}

// ---- rows ----

cIP2_2DP* cIP2_2DList::ResolveRowTemplate()
{
    // The cached template is used only while its ID is still the list's, so a changed m_TemplateID
    // takes effect at the next call.
    cIP2_2DP* cached = m_RowTemplate.Get(GetScene());
    if (cached != nullptr && cached->GetFullID() == m_TemplateID)
        return cached;
    cIP2_2DP* found = IsValidXID(m_TemplateID) ? cIP2_2DScene::FindItem(GetScene(), m_TemplateID) : nullptr;
    // Only a menu can be a row template. Any other item leaves the reference empty, and the next
    // call looks it up again.
    m_RowTemplate.Set(found != nullptr && found->IsMenu() ? found : nullptr);
    return m_RowTemplate.item;
}

// Returns a copy that is already in the scene, or null with nothing left behind: each failure
// deletes the copy first. A null parent leaves it unattached.
cIP2_2DP* cIP2_2DList::MakeClone(cIP2_2DP& source, cIP2_2DP* parent, bool overlay)
{
    cIP2_2DScene* scene = GetScene();
    cIP2_2DP* clone = source.Clone();
    if (clone == nullptr || scene == nullptr)
    {
        delete clone;
        return nullptr;
    }
    // A part the copy could not get an ID for would leave it without that part.
    std::vector<std::pair<uint32_t, cIP2_2DP*>> pairs;
    // The pairs serve twice: they prove that the copy is complete, and they are the old-to-new
    // table for the links below. Each copied item is in the table, so ReplaceID is told not to
    // recurse.
    if (!PairTrees(source, *clone, pairs))
    {
        delete clone;
        return nullptr;
    }
    if (parent != nullptr)
        clone->SetParent(parent, true);
    clone->SetGeneratedTree(true);
    if (overlay)
        clone->SetNeedsOverlayTree(true);
    if (auto* menu = dynamic_cast<cIP2_2DMenu*>(clone))
        menu->SetIgnoreDirtyFocusSystem(true);
    // Links between the template's items become links between the copy's.
    for (const auto& b : pairs)
        for (const auto& a : pairs)
            b.second->ReplaceID(a.first, a.second->GetFullID(), true);
    if (clone->HasEvents())
        clone->PlayEvent(2, 0, 0, clone->GetFullID(), 0.0f);
    if (!scene->InsertItemTree(clone))
    {
        // The parent already lists the copy at this point. It has to be taken out before the
        // delete, or the parent would keep a pointer to a deleted item.
        if (cIP2_2DP* up = clone->GetParent())
            up->RemoveChild(clone);
        delete clone;
        return nullptr;
    }
    return clone;
}

// Makes the row items once; UpdateData calls it on each refill and it returns at once when they
// exist. If the template, the scene or the container is missing it leaves the built mark clear, so
// a later update tries again.
void cIP2_2DList::BuildRows(float offset)
{
    if (!Running() || m_bRowsBuilt)
        return;
    cIP2_2DP* rowTemplate = ResolveRowTemplate();
    cIP2_2DP* container = GetRowContainer();
    if (rowTemplate == nullptr || GetScene() == nullptr || container == nullptr)
        return;
    const float h = rowTemplate->GetHeight();
    // Written as a negation so that a height that is no number is refused too. The heights let
    // through also keep the whole-number row step, used as a divisor elsewhere, from being 0.
    if (!(h >= 2.0f))
        return;
    SetRowStep(static_cast<int32_t>(h));
    const int32_t visible = static_cast<int32_t>(container->GetHeight() / h);
    // Two spare rows cover the partly visible ones while scrolling: a container of 400 with rows
    // of 60 fits 6, so 8 are made, unless kMaxRows is lower.
    const int32_t wanted = std::min(visible + 2, kMaxRows);
    const bool overlay = IsDropDown();
    m_RowItems.clear();
    for (int32_t i = 0; i < wanted; ++i)
    {
        cIP2_2DP* row = MakeClone(*rowTemplate, container, overlay);
        // The scene has no ID left: the rows made so far are the list's rows.
        if (row == nullptr)
            break;
        // Hidden until Render has worked out which rows have an entry.
        ShowItem(*row, false);
        row->GetBinding().m_DataParentID = GetFullID();
        row->GetBinding().m_OffsetIndex = i;
        // Only a starting place; Render sets the row's position again on each draw.
        row->SetPosition(0.0f, container->GetHeight() / 2.0f - h + offset - static_cast<float>(i) * h);
        row->SetDataRefreshRequested(true);
        row->SetFlag(kDirty_Data);
        row->SetDataSent(true);
        m_RowItems.emplace_back();
        m_RowItems.back().Set(row);
    }
    // The number made, not the number wanted, so that navigation never counts on a row the scene
    // had no room for.
    SetVisibleRows(GetRowItemCount());
    // Up to three rows more than fit are shown so that a scroll moves smoothly; the container
    // cuts them at its edges, or they would draw over whatever lies below the list.
    if (!container->HasFlagBits(kFlag_Scissorable))
    {
        container->SetFlagBits(kFlag_Scissorable, true);
        container->SetFlag(kDirty_Position);
    }
    // The template is only the pattern for the rows and must not show beside them.
    ShowItem(*rowTemplate, false);
    const std::pair<uint32_t, IP2_ItemRef*> highlights[] = {{m_FocusTemplateID, &m_FocusHighlight},
                                                            {m_SelectTemplateID, &m_SelectHighlight}};
    for (const auto& [id, ref] : highlights)
    {
        cIP2_2DP* source = IsValidXID(id) ? cIP2_2DScene::FindItem(GetScene(), id) : nullptr;
        if (source == nullptr)
            continue;
        // A highlight from an earlier build goes first, since the reference is about to be
        // overwritten and nothing else here would lead to that item.
        DeleteItemOf(*ref);
        ref->Set(MakeClone(*source, this, overlay));
        source->SetActive(false);
    }
    CloseContextMenu();
    // Set only now, after the steps that can return early.
    m_bRowsBuilt = true;
    BindRowEntries();
}

void cIP2_2DList::DeleteItemOf(IP2_ItemRef& ref)
{
    cIP2_2DScene* scene = GetScene();
    if (cIP2_2DP* item = ref.Get(scene))
        scene->DeleteItem(item->GetFullID());
    ref.Clear();
}

// Cheap when there is nothing to remove, as DrawEditorFrame calls it on each draw.
// PlaceHighlightOn may have hung the highlights below rows, so they are deleted before the rows
// are.
void cIP2_2DList::DestroyRows()
{
    if (!m_bRowsBuilt)
        return;
    DeleteItemOf(m_FocusHighlight);
    DeleteItemOf(m_SelectHighlight);
    DeleteRowItems();
}

void cIP2_2DList::DeleteRowItems()
{
    // The context menu open over a row is an item of the scene, not part of the row: it is
    // closed back to the scene before the row goes.
    if (const cIP2_2DP* menu = m_ContextMenu.Get(GetScene()))
        for (int32_t i = 0; i < GetRowItemCount(); ++i)
            if (cIP2_2DP* row = GetRowItem(i); row != nullptr && menu->IsDescendantOf(row))
            {
                CloseContextMenu();
                break;
            }
    for (IP2_ItemRef& row : m_RowItems)
        DeleteItemOf(row);
    m_RowItems.clear();
    // Lets BuildRows make a fresh set at the next data update.
    m_bRowsBuilt = false;
}

// Switches data updates off or on for the whole tree of each template. IDs that are not set or not
// found are skipped, and the context menu is not included.
void cIP2_2DList::MarkTemplates(bool mark)
{
    cIP2_2DScene* scene = GetScene();
    if (scene == nullptr)
        return;
    for (uint32_t id : {m_TemplateID, m_FocusTemplateID, m_SelectTemplateID})
        if (cIP2_2DP* item = IsValidXID(id) ? cIP2_2DScene::FindItem(scene, id) : nullptr)
            item->SetNoDataUpdateTree(mark);
}

// ---- the context menu ----

cIP2_2DP* cIP2_2DList::GetContextMenu()
{
    // The ID is looked up only when the cached item is gone, and the result is cached again, so
    // this may be called freely.
    cIP2_2DP* menu = m_ContextMenu.Get(GetScene());
    if (menu == nullptr && IsValidXID(m_ContextMenuID))
    {
        m_ContextMenu.Set(cIP2_2DScene::FindItem(GetScene(), m_ContextMenuID));
        menu = m_ContextMenu.item;
    }
    return menu;
}

// Works as well when no menu is open. Moving the menu back under the scene's root matters most:
// left below a row it would depend on an item that the list deletes and reuses. The scene's
// context item is cleared even when no menu is found.
void cIP2_2DList::CloseContextMenu()
{
    cIP2_2DScene* scene = GetScene();
    cIP2_2DP* menu = GetContextMenu();
    if (menu != nullptr)
    {
        menu->SetActive(false);
        if (scene != nullptr && scene->GetRoot() != nullptr)
            menu->SetParent(scene->GetRoot(), true);
    }
    if (scene != nullptr)
        scene->SetContextItem(nullptr);
}

// Opens the menu for the highlighted row. The row under the pointer serves only as a hit test, so
// that a release outside the entries opens nothing. Nothing is attached either when the cursor's
// entry is not a valid ID.
void cIP2_2DList::OpenContextMenu(float x, float y)
{
    if (!IsValidXID(m_ContextMenuID))
        return;
    // Puts the cursor on the highlighted entry, which the check of GetEntry(GetCursor()) below
    // depends on.
    SelectRow(GetHighlightRow());
    const int32_t row = RowUnderPointer(y, false);
    if (row < 0 || row > std::max(std::min(GetRowCount() - 1, GetEntryCount() - 1), 0))
        return;
    cIP2_2DP* rowItem = GetRowItem(GetHighlightRow());
    cIP2_2DScene* scene = GetScene();
    if (!IsValidXID(GetEntry(GetCursor())) || rowItem == nullptr || scene == nullptr)
        return;
    cIP2_2DP* menu = GetContextMenu();
    // A menu that is the row itself or one of its ancestors cannot become its child; the tree
    // would form a loop.
    if (menu == nullptr || menu == rowItem || rowItem->IsDescendantOf(menu))
        return;
    // Only after RowUnderPointer, which expects the pointer's own coordinates.
    if (const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance())
        system->ScreenToCentred(&x, &y);
    menu->SetParent(rowItem, true);
    // Positions are centres relative to the row, so half the menu's size puts its top left corner
    // at the pointer. With the pointer at x 100, the row at 40 and a width of 80 the menu's x is
    // 100, and its left edge lands at 60 + 40 = 100.
    menu->SetPosition(x - rowItem->GetFinalPos()[0] + menu->GetWidth() / 2.0f,
                      y - rowItem->GetFinalPos()[1] - menu->GetHeight() / 2.0f);
    scene->SetContextItem(menu);
    // The menu takes over the row's context and binding before it is made active, so its items
    // work on that row's entry from the start.
    menu->SetNDSGlobalContext(rowItem->GetNDSGlobalContext());
    menu->CopyNDSBinding(*rowItem);
    menu->SetDataRefreshRequested(true);
    menu->SetActive(true);
}

void cIP2_2DList::OnPointerAltRelease(float x, float y)
{
    OpenContextMenu(x, y);
}

// Gives a row of the window, not an entry index, or -1 for a miss. A point outside the list's
// height gives -1 even with clamp set; clamp only pulls a hit back to the last row that has an
// entry.
int32_t cIP2_2DList::RowUnderPointer(float y, bool clamp) const
{
    const int32_t h = GetRowHeight();
    // Before the rows exist there is no row to hit; nor does a pointer that is nowhere.
    if (h <= 0 || !(std::fabs(y) < 1.0e9f))
        return -1;
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    float x0 = GetFinalPos()[0], y0 = GetFinalPos()[1] - m_HeaderHeight;
    if (system != nullptr)
        system->ScreenToCentred(&x0, &y0);
    // The list's centre was converted into the pointer's space, where y grows downwards. With the
    // centre at 300, height 200, rows of 40 and scroll 50, the top is 300 - 100 - 10 = 190, and a
    // pointer at 235 hits row 1.
    const float top = y0 - GetHeight() / 2.0f - static_cast<float>(static_cast<int32_t>(GetScrollPosition()) % h);
    if (!(y >= top && y <= top + GetHeight() + static_cast<float>(h)))
        return -1;
    const int32_t row = (static_cast<int32_t>(y) - static_cast<int32_t>(top)) / h;
    if (!clamp)
        return row;
    return Clamp(row, 0, std::min(GetRowCount() - 1, GetEntryCount() - 1 - GetTopIndex()));
}

bool cIP2_2DList::HighlightRowUnderFinger()
{
    // The point the scene routes, in screen form; the tracker's only for a release no scene
    // routed.
    const cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    bool found = true;
    float x = 0.0f, y = 0.0f;
    if (system != nullptr && system->m_bHasRoutedPoint)
    {
        x = system->m_RoutedPoint[0], y = system->m_RoutedPoint[1];
        system->ScreenToCentred(&x, &y);
    }
    else if (flow != nullptr)
        y = flow->GetTracker().m_current.y;
    else
        found = false;
    const int32_t row = found ? RowUnderPointer(y, false) : -1;
    // The space below the last entry is a miss: with 10 entries and the top at 8, row 2 is
    // refused. The highlight then stays where it was.
    if (row < 0 || row >= GetRowCount() || GetTopIndex() + row >= GetEntryCount())
        return false;
    SetHighlightRow(row);
    return true;
}

void cIP2_2DList::OnRelease()
{
    // A tap (a press and a release in place) never reaches OnDrag, which skips the press's frame,
    // so the highlight may still lie where the pad or an earlier drag left it: the release takes
    // the row under the finger. A finger that left the list (click mode 1) or lifts over no entry
    // (below the last one) ends its press without a choice.
    const int32_t mode = ClickMode();
    if ((mode == 0 || mode == 2) && HighlightRowUnderFinger())
    {
        cIP2_PCListFrame::OnRelease();
        return;
    }
    // The base release is not called on this path, so the pressed look has to be ended here.
    SetFlag(kDirty_Redraw);
    SetFlagBits(kFlag_Clicked, false);
}

void cIP2_2DList::OnDrag(float, float)
{
    cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    if (!IsFocused() || flow == nullptr || flow->GetTracker().m_pressed != 0 || GetRowHeight() == 0)
        return;
    const int32_t row = RowUnderPointer(flow->GetTracker().m_current.y, true);
    if (row < 0)
        return;
    // SetHighlightRow may limit the row, so the sound depends on what the highlight became and not
    // on the row asked for. The cursor is not moved by a drag; that waits for the choice.
    const int32_t before = GetHighlightRow();
    SetHighlightRow(row);
    if (GetHighlightRow() != before)
        PlayMoveSound();
}

// ---- drawing ----

void cIP2_2DList::TakeStyleSounds()
{
    // Sounds once taken stay: no style lookup at every draw.
    if (!GetClickSound().IsEmpty() && !m_MoveSound.IsEmpty())
        return;
    cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    const cIP2_Style* style = system != nullptr ? system->GetStyleGuide().FindStyle(GetType(), GetStyle().GetString())
                                                : nullptr;
    if (style == nullptr)
        return;
    // Only an empty sound is filled, so one that was already set wins over the style's.
    if (GetClickSound().IsEmpty())
        SetClickSound(style->selectSound.c_str());
    if (m_MoveSound.IsEmpty())
        m_MoveSound.Set(style->highlightSound.c_str());
}

void cIP2_2DList::Render()
{
    if (DrawEditorFrame())
        return;
    TakeStyleSounds();
    PlaceFocusHighlight();
    PlaceSelectHighlight();
    ApplyRowColours();
    const int32_t h = GetRowHeight();
    if (h != 0)
    {
        // The entries left below the top limit what is shown: with 7 rows, 10 entries and the top
        // at 6, four rows are shown and the others hidden. A top past the end shows none.
        int32_t visible = std::max(std::min(GetRowCount() + 1, GetEntryCount() - GetTopIndex()), 0);
        if (const cNDS_Base_Store* typed = m_DataList.GetTyped())
            visible = std::min(visible, typed->GetRowCount());
        const float step = static_cast<float>(h);
        // The part of the scroll that is less than a row lifts all rows together: at position 130
        // with a step of 40 they sit 10 higher, with entry 3 at the top.
        const float shift = std::fmod(GetScrollPosition(), step);
        for (int32_t i = 0; i < GetRowItemCount(); ++i)
        {
            cIP2_2DP* row = GetRowItem(i);
            if (row == nullptr)
                continue;
            ShowItem(*row, i < visible);
            row->SetPosition(0.0f, GetHeight() / 2.0f - step / 2.0f + shift - static_cast<float>(i) * step);
        }
    }
    ClearDirty(kDirty_Redraw);
}

// Hangs the highlight below the row, so that it takes on the row's place, unless the row itself
// lies below the highlight, which would close a loop.
void cIP2_2DList::PlaceHighlightOn(cIP2_2DP& highlight, cIP2_2DP& row)
{
    if (highlight.GetParent() != &row && !row.IsDescendantOf(&highlight))
        highlight.SetParent(&row, true);
    highlight.SetPosition(0.0f, 0.0f);
    highlight.SetFlag(kDirty_Position);
    // Updated at once from the row's matrix and colours, so the highlight does not stay at its
    // former place for this draw.
    highlight.Update(kDirty_Position, row.IsShown(), row.GetWorldMatrix(), row.GetFinalColours(), true, 0.0, 0.0f);
}

void cIP2_2DList::PlaceFocusHighlight()
{
    cIP2_2DP* highlight = GetFocusHighlight();
    if (highlight == nullptr)
        return;
    const cNDS_Base_Store* typed = m_DataList.GetTyped();
    if (!IsFocused() || typed == nullptr || typed->GetRowCount() <= 0)
    {
        highlight->SetActive(false);
        return;
    }
    cIP2_2DP* row = GetRowItem(GetHighlightRow());
    if (row == nullptr)
        return;
    // A drop-down's highlight is placed but not switched on here.
    if (!IsDropDown())
        highlight->SetActive(true);
    PlaceHighlightOn(*highlight, *row);
}

void cIP2_2DList::PlaceSelectHighlight()
{
    cIP2_2DP* highlight = GetSelectHighlight();
    if (highlight == nullptr)
        return;
    // The cursor as a row of the window: cursor 5 with the top at 3 is row 2. Once it is scrolled
    // out of the window the highlight is hidden, while the choice itself stays.
    const int32_t d = GetCursor() - GetTopIndex();
    const cNDS_Base_Store* typed = m_DataList.GetTyped();
    cIP2_2DP* row = d >= 0 && d < GetRowCount() && typed != nullptr && typed->GetRowCount() > 0 ? GetRowItem(d)
                                                                                                 : nullptr;
    if (row == nullptr)
    {
        highlight->SetActive(false);
        return;
    }
    highlight->SetActive(true);
    PlaceHighlightOn(*highlight, *row);
}

void cIP2_2DList::ApplyRowColours()
{
    // May be negative or past the last row when the current entry is scrolled out of view; then no
    // row gets the selected colour.
    const int32_t selected = GetCursor() - GetTopIndex();
    const int32_t focused = GetHighlightRow();
    for (int32_t i = 0; i < GetRowItemCount(); ++i)
    {
        cIP2_2DP* row = GetRowItem(i);
        if (row == nullptr)
            continue;
        // The current entry's look wins over the highlight's.
        const StateColour which = i == selected ? kSelected : i == focused ? kFocused : kDefault;
        row->SetColour(m_StateColours[which]);
    }
}

// True tells Render that the frame was all there is to draw. Rows left from when the clock ran are
// removed here, and the built mark is cleared with them.
bool cIP2_2DList::DrawEditorFrame()
{
    if (Running())
        return false;
    DestroyRows();
    if (XPrimitiveSystem* primitives = GetPrimitiveSystem())
    {
        float left, top, w, h;
        GetScreenRect(&left, &top, &w, &h);
        const float z = GetWorldMatrix().m[3][2];
        // The item's rectangle grown by 2 units on each side, with y growing upwards. The corners
        // go round in order, and the modulo joins the last to the first.
        const float corners[4][3] = {{left - 2.0f, top + 2.0f, z},
                                     {left + w + 2.0f, top + 2.0f, z},
                                     {left + w + 2.0f, top - h - 2.0f, z},
                                     {left - 2.0f, top - h - 2.0f, z}};
        for (int i = 0; i < 4; ++i)
            XDrawHelpers::DrawLine(primitives, GetDrawLayer(), corners[i], corners[(i + 1) % 4], 1.0f, GetLayer(),
                                   kEditorColour, 0);
    }
    ClearDirty(kDirty_Redraw);
    return true;
}

// ---- choosing ----

bool cIP2_2DList::ChooseHighlightedEntry(bool fromClick)
{
    // Without a field to tell, the choice ends here and counts as handled.
    if (!IsValidXID(m_NDSLocalFieldID))
        return true;
    const int32_t top = GetTopIndex();
    const int32_t index = top + GetHighlightRow();
    // A copy, so that asking the local field about the highlighted entry leaves the list's own
    // binding unchanged.
    cNDS_ID binding(GetBinding());
    binding.m_FieldID = m_NDSLocalFieldID;
    binding.m_pField = nullptr;
    binding.m_Index = static_cast<uint32_t>(top);
    // The record's row comes out as the chosen index.
    binding.m_OffsetIndex = GetHighlightRow();
    binding.m_ID = GetEntry(index);
    binding.m_DataParentID = 0;
    binding.m_pDataParent = nullptr;
    binding.m_Flags &= static_cast<uint16_t>(~cNDS_ID::kUseParentCursorIndex);
    cNDS_CallbackData record;
    record.m_pItem = this;
    record.m_bSet = true;
    record.m_ItemNumber = index;
    // The callback may delete the list. Past this point no member may be touched until the watch
    // has been asked; the binding and the record are locals and stay valid.
    const cIP2_FocusSystem::Watch alive(this);
    binding.CallFieldCallback(&record, false);
    if (alive.Get() == nullptr)
        return true;
    const uint32_t result = record.m_OutID;
    // The context takes the ID the callback answered with, which may differ from the entry passed
    // in.
    SetNDSGlobalContext(result);

    const bool locked = IsLocked(result);
    // Asked again, because the lock check may run a field's code too.
    if (alive.Get() == nullptr)
        return true;
    if (!locked)
        PushNDSContext(GetBinding().m_SendToOnAcceptID);
    const uint8_t hinge = GetBinding().m_HingeSet;
    cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    // The hinge takes the result even for a locked entry, but only on a click and only when its
    // index is within the array.
    if (fromClick && hinge < cNDS_System::kHingeCount && system != nullptr)
    {
        system->GetNDS().m_Hinges[hinge].m_Value = static_cast<int32_t>(result);
        system->GetNDS().m_Hinges[hinge].m_bChanged = true;
    }
    // The order decides: a focus target comes first, then an exit, then going back. A lock holds
    // back the exit and the way back but not the focus target. With none of them the answer is
    // true only for a locked entry.
    if (GetBinding().FocusTarget(this))
        return true;
    if (IsValidXID(GetBinding().m_ExitID))
    {
        if (!locked)
            Activate();
        return true;
    }
    if (GetBinding().GetNavBack() && !locked)
        return Activate();
    return locked;
}

bool cIP2_2DList::OnClick(uint32_t flags)
{
    // The press only sounds; the choice waits for the release. Its false answer differs from
    // Click, which answers true.
    if ((flags & kClick_Press) != 0)
    {
        PlayClickSound();
        return false;
    }
    SelectRow(GetHighlightRow());
    if (GetDirtyActionGroup() != -1)
        MarkDirtyActionGroup();
    SetDataSent(true);
    const cIP2_FocusSystem::Watch alive(this);
    const bool answer = ChooseHighlightedEntry(true);
    // ChooseHighlightedEntry can return after the list was deleted, so its answer alone does not
    // say whether the list still exists.
    if (alive.Get() != nullptr)
        SetFlag(kDirty_Redraw);
    return answer;
}

// Makes the highlighted entry current without telling the local field. The sound plays only when
// the cursor really moved.
bool cIP2_2DList::Click(uint32_t)
{
    const int32_t before = GetCursor();
    SelectRow(GetHighlightRow());
    if (GetCursor() != before)
        PlayClickSound();
    return true;
}

bool cIP2_2DList::OnDropDownPointerAlt(float, float)
{
    SelectRow(GetHighlightRow());
    // Flags of 0 lack the press bit, so this runs the full choice.
    return OnClick(0);
}

bool cIP2_2DList::CanNavigateBack() const
{
    // The lock asks with the list's context; a locked list keeps the player on it.
    return !const_cast<cIP2_2DList*>(this)->IsLocked(GetNDSGlobalContext());
}

// ---- navigation ----

bool cIP2_2DList::NavigateUp(bool, int32_t rows)
{
    // The highlight moves first, and the window only when the highlight would leave its top. With
    // the highlight on row 0 and the top at 5, one step up gives top 4 and keeps row 0.
    int32_t row = GetHighlightRow() - rows;
    bool answer = true;
    if (row < 0)
    {
        PushNDSContext(GetBinding().m_SendToID);
        const int32_t top = GetTopIndex() - rows;
        SetNDSDataIndex(top);
        if (top < 1)
            SetNDSDataIndex(0);
        // False only when the new top would be below 1 and the focus may leave at the end.
        answer = top >= 1 || !CanFocusLeaveAtEnd();
        row = 0;
    }
    SetHighlightRow(row);
    SetDataSent(true);
    PushNDSContext(GetBinding().m_SendToID);
    // SetNDSDataIndex worked out the cursor from the highlight before it was moved; this sets it
    // from the final row.
    SelectRow(GetHighlightRow());
    if (cIP2_2DScrollBar* bar = Bar())
        bar->SyncSliderFromList();
    PlayMoveSound();
    return answer;
}

bool cIP2_2DList::NavigateDown(bool, int32_t rows)
{
    const int32_t entries = GetEntryCount();
    const int32_t top = GetTopIndex();
    const int32_t target = GetHighlightRow() + rows;
    // A step past the last entry moves nothing at all, even when part of it would fit: with 10
    // entries, the top at 6 and the highlight on row 3, the target 4 exceeds the 3 entries left
    // below the top.
    if (entries <= 0 || std::abs(entries - 1 - top) < target)
        return !CanFocusLeaveAtEnd();
    // The window moves before the highlight is set, because SetHighlightRow limits the row by the
    // current top.
    const int32_t row = StepWindowDown(target);
    SetDataSent(true);
    SetHighlightRow(row);
    PushNDSContext(GetBinding().m_SendToID);
    SelectRow(GetHighlightRow());
    if (cIP2_2DScrollBar* bar = Bar())
        bar->SyncSliderFromList();
    PlayMoveSound();
    return true;
}

int32_t cIP2_2DList::StepWindowDown(int32_t target)
{
    const int32_t entries = GetEntryCount();
    const int32_t top = GetTopIndex();
    // Fewer than three rows (none made in a full scene, or a list lower than its row) keep the
    // highlight on the top row: the window then moves one entry a step, never past entries.
    const int32_t keep = std::max(GetRowCount() - 3, 0);
    const int32_t row = std::min(target, entries - top);
    if (target < keep)
        return row;
    // What goes beyond the kept row moves the window instead. With 7 rows keep is 4, so from top 0
    // a target of 5 gives top 1 and row 4, which is entry 5 again.
    const int32_t s = row - keep;
    if (top + s <= entries - keep)
        SetNDSDataIndex(top + s);
    else
        SetNDSDataIndex(top + std::max(entries - keep - top, 0));
    return keep;
}

bool cIP2_2DList::OnInputUp(bool pressed, float)
{
    // The release is answered as handled, so one key stroke moves one row.
    if (!pressed)
        return true;
    if (GetDirtyActionGroup() != -1)
        MarkDirtyActionGroup();
    return NavigateUp(true, 1);
}

bool cIP2_2DList::OnInputDown(bool pressed, float)
{
    if (!pressed)
        return true;
    if (GetDirtyActionGroup() != -1)
        MarkDirtyActionGroup();
    return NavigateDown(true, 1);
}

bool cIP2_2DList::OnInputTop(bool pressed)
{
    cIP2_2DScrollBar* bar = Bar();
    return bar != nullptr && bar->OnInputTop(pressed);
}

bool cIP2_2DList::OnInputBottom(bool pressed)
{
    cIP2_2DScrollBar* bar = Bar();
    return bar != nullptr && bar->OnInputBottom(pressed);
}

bool cIP2_2DList::OnScroll(float amount)
{
    cIP2_2DScrollBar* bar = Bar();
    return bar != nullptr && bar->OnScroll(amount);
}

bool cIP2_2DList::OnInputPageUp(bool pressed)
{
    // Paging happens on the release, unlike the single step. The input counts as handled even when
    // there is no scroll bar to page with.
    if (cIP2_2DScrollBar* bar = Bar(); bar != nullptr && !pressed)
        bar->PageListUp();
    return true;
}

bool cIP2_2DList::OnInputPageDown(bool pressed)
{
    if (cIP2_2DScrollBar* bar = Bar(); bar != nullptr && !pressed)
        bar->PageListDown();
    return true;
}

// ---- focus ----

bool cIP2_2DList::SetFocus(uint32_t flags)
{
    cIP2_PCListFrame::SetFocus(flags);
    PlayMoveSound();
    SetFlag(kDirty_Redraw);
    return true;
}

bool cIP2_2DList::KillFocus()
{
    const bool answer = cIP2_PCListFrame::KillFocus();
    // UpdateData goes back to this entry after a refill, unless a field asks for another one.
    // Without a store the earlier value is kept.
    if (m_DataList.GetTyped() != nullptr)
        m_RememberedIndex = GetCursor();
    SetFlag(kDirty_Redraw);
    return answer;
}

bool cIP2_2DList::CanTakeFocus() const
{
    if (!HasFlagBits(kFlag_Focusable))
        return false;
    // The constructor sets this, so by default an empty or hidden list can be focused; the checks
    // below count only once it is switched off.
    if (IsAlwaysFocusable())
        return true;
    if (!IsShown())
        return false;
    const cNDS_Base_Store* typed = m_DataList.GetTyped();
    return typed != nullptr && typed->GetRowCount() > 0;
}

// While the list has the focus the anchor is the highlight's place, so it follows the row and not
// the centre of the list.
void cIP2_2DList::GetFocusAnchor(float out[3]) const
{
    const cIP2_2DP* highlight = const_cast<cIP2_2DList*>(this)->GetFocusHighlight();
    if (highlight != nullptr && IsFocused())
        highlight->GetFinalPos3(out);
    else
        GetFinalPos3(out);
}

// ---- data ----

void cIP2_2DList::ResetWindow()
{
    // The base versions are called on purpose: the list's own ones would send contexts and rebind
    // rows, and would leave the highlight alone in an empty list.
    SetStoredRow(0);
    cIP2_PCListFrame::SetHighlightRow(0);
    cIP2_2DP::SetNDSDataIndex(0);
    SetCursorRow(0);
}

// Runs in three stages: look for reasons to refetch, let the base fetch, then settle the window on
// the new entries. A return before the last stage leaves kDirty_Data set, so a refill held up by a
// menu is taken up by a later update.
bool cIP2_2DList::UpdateData()
{
    if (GetNoDataUpdate())
        return true;
    const cNDS_Base_Store* typed = m_DataList.GetTyped();
    // Taken before the fetch, to tell afterwards whether the list has shrunk.
    const int32_t oldCount = typed != nullptr ? typed->GetRowCount() : 0;
    cIP2_2DScene* scene = GetScene();
    cNDS_ID& binding = GetBinding();
    const bool remember = (binding.m_Flags & cNDS_ID::kUsesStoreRemember) != 0;
    const int32_t group = GetDirtyActionGroup();
    const cIP2_2DP* sender = group >= 0 && scene != nullptr ? scene->GetActionGroupItem(group) : nullptr;
    // Another item triggered the list's action group, so the list starts again from its first
    // entry, whether or not it is set to remember its place.
    if (sender != nullptr && sender != this)
    {
        SetFlag(kDirty_Data);
        SetNDSDataIndex(0);
        SetStoredRow(0);
        SetHighlightRow(0);
        SetDataSent(true);
    }
    if (cNDS_ID::IsSet(binding.m_MonitorID) && binding.CallMonitor(this))
    {
        if (!remember)
        {
            SetNDSDataIndex(0);
            SetStoredRow(0);
            SetHighlightRow(0);
        }
        SetDataSent(true);
        SetFlag(kDirty_Data);
    }
    if (const cIP2_2DP* parent = scene != nullptr ? binding.GetDataParent(scene) : nullptr;
        parent != nullptr && parent->IsDataSent())
    {
        SetFlag(kDirty_Data);
        if (parent->IsHeldByMenu())
            return true;
        if (!remember)
        {
            SetNDSDataIndex(0);
            SetStoredRow(0);
            SetHighlightRow(0);
        }
    }
    if (IsHeldByMenu())
        return true;
    // Read before the base update and ResetWindow, which can move the window; the later branches
    // put these values back.
    const int32_t rememberedTop = GetTopIndex();
    int32_t h = GetHighlightRow();
    const int32_t stored = GetStoredRow();
    if (!cIP2_PCListFrame::UpdateData())
        return false;
    if ((GetDirty() & kDirty_Data) == 0)
        return true;
    const int32_t top = GetTopIndex() != 0 ? GetTopIndex() : rememberedTop;
    typed = m_DataList.GetTyped();
    bool requested = false;
    if (!remember)
    {
        ResetWindow();
        // A field callback asks for an entry to be shown through mark 0.
        const int32_t mark = typed != nullptr ? m_DataList.GetMark(0) : -1;
        requested = mark >= 0;
        // From here h may hold an entry index taken from the mark, no longer a row of the window.
        if (requested)
            h = mark;
        SetCursor(0);
        m_DataList.ClearMark(0);
        m_DataList.ClearRemembered(1);
        m_DataList.ClearRemembered(2);
        if (IsDataSent())
            SetNDSDataIndex(0);
    }
    const int32_t newCount = typed != nullptr ? typed->GetRowCount() : 0;
    cIP2_2DScrollBar* bar = Bar();
    if (typed != nullptr && typed->HasIDRows() && IsValidXID(typed->GetRememberedID(4)))
    {
        if (bar != nullptr)
            bar->RestoreWindowTop();
    }
    else if (newCount < oldCount)
    {
        SetStoredRow(0);
        cIP2_PCListFrame::SetHighlightRow(requested && h < newCount ? h : 0);
        SetNDSDataIndex(0);
        m_RememberedIndex = 0;
    }
    else
    {
        SetStoredRow(stored);
        SetHighlightRow(h);
        // From here on h is an entry index: the mark's, or the one kept when the list lost the
        // focus.
        if (!requested)
            h = m_RememberedIndex;
        // No rows are built yet, as at the first fill, so there is no window to compare the entry
        // with.
        if (GetRowCount() == 0)
        {
            SetNDSDataIndex(top);
            SelectRow(GetHighlightRow());
        }
        else if (h < top || h > top + GetRowCount() - 1)
        {
            const int32_t rh = GetRowHeight();
            // p is 1 when the scroll stops partway through a row, so that the top row is cut off.
            // With rows of 40, scroll 210, the top at 5 and entry 3 wanted, k is 2 and row 1 is
            // selected, which shows entry 3 whole below the cut row.
            const int32_t p = rh >= 1 && static_cast<int32_t>(GetScrollPosition()) % rh > 0 ? 1 : 0;
            const int32_t k = h >= top ? h + p : h - p;
            SetNDSDataIndex(std::max(k, 0));
            SelectRow(k >= 0 ? p : 0);
        }
        else
        {
            SetNDSDataIndex(top);
            // The entry is already in view, so only the highlight moves: entry 7 with the top at 5
            // is row 2.
            SelectRow(h - top);
        }
    }
    BuildRows(0.0f);
    // Rows that existed already are all made to send, since an unchanged ID may stand for changed
    // content.
    BindRowEntries(true);
    PushNDSContext(binding.m_SendToOnAcceptID);
    if (GetDirtyOnFocus())
        PushNDSContext(binding.m_SendToID);
    SetFlag(kDirty_Redraw);
    ClearDirty(kDirty_Data);
    if ((bar = Bar()) != nullptr)
    {
        // The slider first takes its place from the window settled above and is then applied back,
        // so that the bar and the list agree on one position.
        bar->SyncSliderFromList();
        bar->ApplySliderToList();
    }
    return true;
}
