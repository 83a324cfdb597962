// The list: rows cloned from a menu template (how many, and what a full scene leaves), the row
// rotation as it scrolls, its keys, navigation at the top, the row colours, the data pull with
// an entry asked for by the field's callback, a choice its lock refuses, and the context menu
// and the pointer before any row exists; a finger's tap, drag and scroll through the scene's routing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <json/value.h>
#include <rapidjson/document.h>

#include "XMath/XMatrix4.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Flow/cIP2_CallbackInterface.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Widgets/WidgetCallbackKit.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DDropDown.h"
#include "ui/Widgets/cIP2_2DList.h"
#include "ui/Widgets/cIP2_2DScrollBar.h"
#include "ui/Widgets/cIP2_2DScrollZoneInterface.h"
#include "ui/Widgets/cIP2_2DScrollZoneBar.h"
#include "ui/Widgets/cIP2_2DMenu.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DTickBox.h"

namespace
{
constexpr uint32_t Id(uint32_t type, uint32_t index)
{
    return (type << 16) | index;
}

constexpr uint32_t kRowsField = 6, kChoiceField = 9;

std::function<uint32_t(cNDS_CallbackData*)> s_rows;
std::function<uint32_t(cNDS_CallbackData*)> s_choice;
std::function<void()> s_lockDeletes;

uint32_t RowsField(cNDS_CallbackData* record)
{
    return s_rows ? s_rows(record) : 0u;
}

uint32_t ChoiceField(cNDS_CallbackData* record)
{
    return s_choice ? s_choice(record) : 0u;
}

bool RegisterFields(cIP2_CallbackInterface* callbacks)
{
    return callbacks->RegisterCallback(Id(12002, kRowsField), reinterpret_cast<cIP2_CallbackFunc>(&RowsField)) &&
           callbacks->RegisterCallback(Id(12002, kChoiceField), reinterpret_cast<cIP2_CallbackFunc>(&ChoiceField));
}

// Fills a store with n entries (entry i is an id of index i + 1).
void FillStore(cNDS_Store& store, int32_t n)
{
    store.Create(cNDS_Store::kType_ID);
    auto* ids = static_cast<cNDS_ID_Store*>(store.GetTyped());
    uint32_t* values = ids->Allocate(n > 0 ? n : 1);
    for (int32_t i = 0; i < n; ++i)
        values[i] = Id(13003, uint32_t(i + 1));
    ids->SetCount(n);
}

struct ListWorld
{
    ListWorld()
    {
        s_rows = nullptr;
        s_choice = nullptr;
        s_lockDeletes = nullptr;
        ui.GetNDS().Initialise({&RegisterFields});
        ui.GetNDS().AddField(kRowsField)->m_bTable = true;
        ui.GetNDS().AddField(kChoiceField);
        ui.GetClock().SetPlayMode(2);
        scene.Initialise(0);
        rowTemplate = scene.CreateItem(cIP2_2DMenu::kType, 2, 0);
        list = static_cast<cIP2_2DList*>(scene.CreateItem(cIP2_2DList::kType, 3, 0));
    }
    ~ListWorld()
    {
        s_rows = nullptr;
        s_choice = nullptr;
        s_lockDeletes = nullptr;
    }
    // A list h high over a template of row height, bound to nothing yet.
    void Shape(float h, float row)
    {
        list->SetRectXYWH(0, 0, 200, h);
        rowTemplate->SetRectXYWH(0, 0, 200, row);
        list->SetTemplateID(rowTemplate->GetFullID());
    }
    // n entries in the list's store, the rows built.
    void Entries(int32_t n)
    {
        FillStore(*list->GetDataList(), n);
        list->SetNDSDataMaxElements(n);
        list->BuildRows(0.0f);
    }
    int32_t ItemsInScene() const
    {
        int32_t count = 0;
        for (uint32_t i = 1; i < cIP2_2DScene::kIDCapacity; ++i)
            count += scene.GetItemByIndex(i) != nullptr ? 1 : 0;
        return count;
    }

    cIP2_2DSystem ui;
    cIP2_2DScene scene;
    cIP2_2DP* rowTemplate = nullptr;
    cIP2_2DList* list = nullptr;
};

TEST(List, MadeByTypeWithItsDefaults)
{
    ListWorld w;
    EXPECT_EQ(w.list->GetType(), 7016);
    EXPECT_TRUE(w.list->HasFlagBits(cIP2_2DP::kFlag_Clickable | cIP2_2DP::kFlag_Focusable));
    EXPECT_TRUE(w.list->IsAlwaysFocusable());
    EXPECT_EQ(w.list->GetStateColour(cIP2_2DList::kDefault)[3], 1.0f);
}

TEST(List, RowsForTheContainerAndTheTemplate)
{
    struct Case
    {
        float container, row;
        int32_t rows;
    } cases[] = {
        {100.0f, 30.0f, 5},  // 3 visible + 2
        {1.0f, 0.5f, 0},     // a template under 2 units builds nothing
        {5000.0f, 2.0f, 999} // never more than 999 (the scene's IDs cut it further)
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.container);
        ListWorld w;
        w.Shape(c.container, c.row);
        const int32_t free = int32_t(cIP2_2DScene::kIDCapacity) - 1 - w.ItemsInScene();
        w.Entries(3);
        const int32_t expected = std::min(c.rows, free);
        EXPECT_EQ(w.list->GetRowItemCount(), expected);
        EXPECT_EQ(w.list->AreRowsBuilt(), c.rows > 0);
        if (c.rows == 0)
            continue;
        EXPECT_EQ(w.list->GetRowCount(), expected);
        EXPECT_EQ(w.list->GetRowHeight(), int32_t(c.row));
        for (int32_t i = 0; i < expected; ++i)
        {
            cIP2_2DP* row = w.list->GetRowItem(i);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->GetParent(), w.list);
            EXPECT_TRUE(w.scene.Holds(row));
            EXPECT_TRUE(row->HasFlagBits(cIP2_2DP::kFlag_Generated));
            EXPECT_EQ(row->GetBinding().m_DataParentID, w.list->GetFullID());
            EXPECT_EQ(row->GetBinding().m_OffsetIndex, i);
        }
        EXPECT_FALSE(w.rowTemplate->IsActive());
    }
}

TEST(List, AFullSceneEndsTheRowsAtTheLastWholeOne)
{
    ListWorld w;
    for (uint32_t i = 0; i < 400; ++i)
        ASSERT_NE(w.scene.CreateItem(cIP2_2DMenu::kType, 10 + i, 0), nullptr);
    // Each row is a menu and one child: the pool runs out inside a row.
    cIP2_2DP* part = w.scene.CreateItem(cIP2_2DMenu::kType, 4, w.rowTemplate->GetFullID());
    ASSERT_NE(part, nullptr);
    w.Shape(5000.0f, 2.0f);
    const int32_t before = w.ItemsInScene();
    const int32_t free = int32_t(cIP2_2DScene::kIDCapacity) - 1 - before;
    ASSERT_EQ(free % 2, 1);
    w.Entries(10);
    EXPECT_EQ(w.list->GetRowItemCount(), free / 2);
    EXPECT_EQ(w.list->GetRowCount(), free / 2);
    for (int32_t i = 0; i < w.list->GetRowItemCount(); ++i)
        ASSERT_NE(w.list->GetRowItem(i)->GetFirstChild(), nullptr) << i;
    EXPECT_EQ(w.ItemsInScene(), before + 2 * (free / 2));
    w.list->DestroyRows();
    EXPECT_EQ(w.ItemsInScene(), before);
    // Every ID the rows took came back: the rows build again.
    w.list->BuildRows(0.0f);
    EXPECT_EQ(w.list->GetRowItemCount(), free / 2);
}

TEST(List, CloneLinksPointIntoTheirOwnRow)
{
    ListWorld w;
    w.Shape(100.0f, 30.0f);
    cIP2_2DP* a = w.scene.CreateItem(cIP2_2DMenu::kType, 4, w.rowTemplate->GetFullID());
    cIP2_2DP* b = w.scene.CreateItem(cIP2_2DMenu::kType, 5, w.rowTemplate->GetFullID());
    b->GetBinding().m_DataParentID = a->GetFullID();
    b->GetBinding().m_SendToID = w.rowTemplate->GetFullID();
    w.Entries(3);
    for (int32_t i = 0; i < w.list->GetRowItemCount(); ++i)
    {
        cIP2_2DP* row = w.list->GetRowItem(i);
        cIP2_2DP* rowA = row->GetFirstChild();
        cIP2_2DP* rowB = rowA->GetNextSibling();
        EXPECT_EQ(rowB->GetBinding().m_DataParentID, rowA->GetFullID()) << i;
        EXPECT_EQ(rowB->GetBinding().m_SendToID, row->GetFullID()) << i;
    }
}

TEST(List, ScrollingRotatesTheRows)
{
    ListWorld w;
    w.Shape(100.0f, 30.0f);
    w.Entries(10);
    ASSERT_EQ(w.list->GetRowCount(), 5);
    std::vector<cIP2_2DP*> before;
    for (int32_t i = 0; i < 5; ++i)
        before.push_back(w.list->GetRowItem(i));
    w.list->SetScrollPosition(95.0f);
    EXPECT_EQ(w.list->GetTopIndex(), 3);
    EXPECT_EQ(w.list->GetScrollPosition(), 95.0f);
    const int order[5] = {3, 4, 0, 1, 2};
    for (int32_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(w.list->GetRowItem(i), before[size_t(order[i])]) << i;
        EXPECT_EQ(w.list->GetRowItem(i)->GetBinding().m_OffsetIndex, i);
        EXPECT_NE(w.list->GetRowItem(i)->GetDirty() & cIP2_2DP::kDirty_Data, 0u);
    }
    // The rows read their entries from the list's top.
    EXPECT_EQ(w.list->GetCursorRow(), 3);
    w.list->SetScrollPosition(1000.0f);
    EXPECT_EQ(w.list->GetTopIndex(), 7); // entries - rows + 2
    // Positions that are no number, or too far for whole units, scroll nothing.
    for (float position : {std::nanf(""), INFINITY, 3.0e9f})
    {
        w.list->SetScrollPosition(position);
        EXPECT_EQ(w.list->GetTopIndex(), 7);
        EXPECT_EQ(w.list->GetScrollPosition(), 1000.0f);
        EXPECT_EQ(w.list->RowUnderPointer(position, true), -1);
    }
}

// An item of a row asks the row for its entry: the row holds the entry it shows as its value,
// after a scroll and after the store shrank (0 for a row past the entries).
TEST(List, EachRowHoldsTheEntryItShowsForTheItemsInIt)
{
    ListWorld w;
    w.Shape(100.0f, 30.0f);
    cIP2_2DP* text = w.scene.CreateItem(cIP2_2DPoly::kType, 4, w.rowTemplate->GetFullID());
    text->GetBinding().m_DataParentID = w.rowTemplate->GetFullID();
    w.list->GetBinding().m_FieldID = Id(12002, kRowsField);
    int32_t entries = 10;
    s_rows = [&entries](cNDS_CallbackData* record) {
        FillStore(*record->m_pStore, entries);
        return 1u;
    };
    const auto expectRows = [&w](int32_t top, int32_t count)
    {
        ASSERT_TRUE(w.list->AreRowsBuilt());
        for (int32_t i = 0; i < w.list->GetRowItemCount(); ++i)
        {
            cIP2_2DP* row = w.list->GetRowItem(i);
            const uint32_t entry = top + i < count ? Id(13003, uint32_t(top + i + 1)) : 0u;
            EXPECT_EQ(row->GetValue(), entry) << "row " << i;
            cNDS_CallbackData record;
            record.m_pItem = row->GetFirstChild();
            if (entry != 0)
            {
                EXPECT_EQ(record.m_pItem->GetBinding().ResolveDataID(&record), entry) << "row " << i;
            }
        }
    };
    w.list->SetFlag(cIP2_2DP::kDirty_Data);
    ASSERT_TRUE(w.list->UpdateData());
    expectRows(0, 10);
    w.list->SetScrollPosition(95.0f);
    ASSERT_EQ(w.list->GetTopIndex(), 3);
    expectRows(3, 10);
    w.list->SetScrollPosition(0.0f);
    entries = 2;
    w.list->SetFlag(cIP2_2DP::kDirty_Data);
    ASSERT_TRUE(w.list->UpdateData());
    expectRows(0, 2);
    EXPECT_TRUE(w.list->GetRowItem(2)->IsDataSent()) << "a row whose entry went tells its items";
}

// The rows shown past the list's rectangle (kept for a smooth scroll) are cut at its edges:
// every row and every item in a row clips to the list, even when the list's record did not ask
// for it, and a list inside a clipping panel clips to the part of it inside the panel.
TEST(List, ItsRowsAndTheirItemsClipToTheListsRectangle)
{
    struct Case
    {
        float panelHeight; // 0: no panel
        cIP2_Rect clip;
    } cases[] = {
        {0.0f, {-100.0f, 30.0f, 200.0f, 60.0f}},
        {40.0f, {-100.0f, 20.0f, 200.0f, 40.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.panelHeight);
        ListWorld w;
        w.Shape(60.0f, 20.0f);
        if (c.panelHeight > 0.0f)
        {
            cIP2_2DP* panel = w.scene.CreateItem(cIP2_2DMenu::kType, 5, 0);
            panel->SetRectXYWH(0, 0, 400, c.panelHeight);
            panel->SetFlagBits(cIP2_2DP::kFlag_Scissorable, true);
            w.list->SetParent(panel, false);
        }
        w.scene.CreateItem(cIP2_2DPoly::kType, 4, w.rowTemplate->GetFullID())->SetRectXYWH(0, 0, 200, 20);
        w.Entries(5);
        ASSERT_EQ(w.list->GetRowItemCount(), 5);
        w.list->Render();
        w.scene.Update(1.0f, 0.0);
        for (int32_t i = 0; i < w.list->GetRowItemCount(); ++i)
        {
            cIP2_2DP* row = w.list->GetRowItem(i);
            ASSERT_NE(row->GetFirstChild(), nullptr);
            for (cIP2_2DP* item : {row, row->GetFirstChild()})
            {
                EXPECT_TRUE(item->HasFlagBits(cIP2_2DP::kFlag_Clipping)) << "row " << i;
                EXPECT_EQ(item->GetClipRect(), c.clip) << "row " << i;
            }
        }
        EXPECT_TRUE(w.list->GetRowItem(3)->IsShown()) << "a row below the rectangle still shows, cut";
    }
}

// A refill may keep the entries while what they name changed (a player removed from the middle:
// the rows after it name the same numbers, now other players): every row sends, so that the
// items in it fetch again, not only the rows whose entry changed.
TEST(List, ARefillSendsEveryRowEvenWhereItsEntryStayed)
{
    ListWorld w;
    w.Shape(100.0f, 30.0f);
    w.list->GetBinding().m_FieldID = Id(12002, kRowsField);
    int32_t entries = 3;
    s_rows = [&entries](cNDS_CallbackData* record) {
        FillStore(*record->m_pStore, entries);
        return 1u;
    };
    w.list->SetFlag(cIP2_2DP::kDirty_Data);
    ASSERT_TRUE(w.list->UpdateData());
    ASSERT_TRUE(w.list->AreRowsBuilt());
    for (int32_t count : {3, 2})
    {
        SCOPED_TRACE(count);
        // The frame's end takes the marks back.
        for (int32_t i = 0; i < w.list->GetRowItemCount(); ++i)
            w.list->GetRowItem(i)->SetDataSent(false);
        w.list->SetDataSent(false);
        entries = count;
        w.list->SetFlag(cIP2_2DP::kDirty_Data);
        ASSERT_TRUE(w.list->UpdateData());
        for (int32_t i = 0; i < w.list->GetRowItemCount(); ++i)
            EXPECT_TRUE(w.list->GetRowItem(i)->IsDataSent()) << "row " << i;
    }
}

TEST(List, ReadsItsKeysWithMissingColourMembersAsZero)
{
    ListWorld w;
    rapidjson::Document record;
    record.Parse(R"({"List": {"m_TemplateID": 458754, "m_ContextMenuID": 458757,
                              "m_DefaultStateColour_r": 0.5, "m_SelectedStateColour_a": "x"}})");
    ASSERT_TRUE(w.list->SerialiseIn(record));
    EXPECT_EQ(w.list->GetTemplateID(), 458754u);
    EXPECT_EQ(w.list->GetContextMenuID(), 458757u);
    EXPECT_EQ(w.list->GetStateColour(cIP2_2DList::kDefault)[0], 0.5f);
    EXPECT_EQ(w.list->GetStateColour(cIP2_2DList::kDefault)[3], 0.0f); // drawn transparent
    EXPECT_EQ(w.list->GetStateColour(cIP2_2DList::kSelected)[3], 0.0f);
    Json::Value out;
    ASSERT_TRUE(w.list->SerialiseOut(out));
    EXPECT_EQ(out["List"]["m_TemplateID"].asUInt(), 458754u);
    EXPECT_EQ(out["List"]["m_DefaultStateColour_r"].asFloat(), 0.5f);
    EXPECT_EQ(out["List"].getMemberNames().size(), 17u);
}

// A list that never lets the focus leave at its ends, as a drop-down.
class HeldList : public cIP2_2DList
{
public:
    bool CanFocusLeaveAtEnd() const override { return false; }
};

TEST(List, NavigateUpAtTheTopLetsTheFocusLeaveUnlessItIsHeld)
{
    for (bool held : {false, true})
    {
        ListWorld w;
        cIP2_2DList* list = w.list;
        HeldList heldList;
        if (held)
        {
            heldList.SetID(Id(cIP2_2DList::kType, 50));
            w.scene.AddItem(&heldList);
            list = &heldList;
        }
        list->SetRectXYWH(0, 0, 200, 100);
        w.rowTemplate->SetRectXYWH(0, 0, 200, 30);
        list->SetTemplateID(w.rowTemplate->GetFullID());
        FillStore(*list->GetDataList(), 10);
        list->SetNDSDataMaxElements(10);
        list->BuildRows(0.0f);
        list->SetNDSDataIndex(1);
        list->SetHighlightRow(0);
        EXPECT_EQ(list->NavigateUp(true, 1), held) << held;
        EXPECT_EQ(list->GetTopIndex(), 0);
        EXPECT_EQ(list->GetHighlightRow(), 0);
        EXPECT_EQ(list->GetCursor(), 0);
        list->DestroyRows();
        if (held)
            w.scene.RemoveItem(&heldList);
    }
}

TEST(List, NavigateDownScrollsAndStopsAtTheEnd)
{
    ListWorld w;
    w.Shape(100.0f, 30.0f);
    w.Entries(4);
    int32_t moves = 0;
    while (w.list->NavigateDown(true, 1) && moves < 10)
        ++moves;
    EXPECT_EQ(moves, 3);
    EXPECT_EQ(w.list->GetTopIndex() + w.list->GetHighlightRow(), 3);
    EXPECT_EQ(w.list->GetCursor(), 3);
}

TEST(List, TheSelectedRowTakesTheSelectedColourOverTheFocusedOne)
{
    ListWorld w;
    w.Shape(100.0f, 30.0f);
    w.Entries(5);
    const float def[4] = {1, 1, 1, 1}, sel[4] = {1, 0, 0, 1}, foc[4] = {0, 1, 0, 1};
    w.list->SetStateColour(cIP2_2DList::kDefault, def);
    w.list->SetStateColour(cIP2_2DList::kSelected, sel);
    w.list->SetStateColour(cIP2_2DList::kFocused, foc);
    w.list->SelectRow(1); // cursor and highlight on row 1
    w.list->ApplyRowColours();
    EXPECT_TRUE(w.list->GetRowItem(1)->GetColours().Equals(sel));
    EXPECT_TRUE(w.list->GetRowItem(0)->GetColours().Equals(def));
    w.list->SetHighlightRow(2);
    w.list->ApplyRowColours();
    EXPECT_TRUE(w.list->GetRowItem(1)->GetColours().Equals(sel));
    EXPECT_TRUE(w.list->GetRowItem(2)->GetColours().Equals(foc));
}

TEST(List, AnEntryTheFieldCallbackAsksForIsShownAndCurrent)
{
    ListWorld w;
    w.Shape(100.0f, 30.0f);
    w.list->GetBinding().m_FieldID = Id(12002, kRowsField);
    int32_t asked = -1;
    s_rows = [&](cNDS_CallbackData* record) {
        FillStore(*record->m_pStore, 20);
        record->m_pStore->SetMark(0, asked);
        return 1u;
    };
    w.list->SetFlag(cIP2_2DP::kDirty_Data);
    ASSERT_TRUE(w.list->UpdateData());
    ASSERT_TRUE(w.list->AreRowsBuilt());
    EXPECT_EQ(w.list->GetEntryCount(), 20);
    EXPECT_EQ(w.list->GetCursor(), 0);
    asked = 12;
    w.list->SetFlag(cIP2_2DP::kDirty_Data);
    ASSERT_TRUE(w.list->UpdateData());
    EXPECT_EQ(w.list->GetCursor(), 12);
    EXPECT_EQ(w.list->GetTopIndex() + w.list->GetHighlightRow(), 12);
    EXPECT_EQ(w.list->GetNDSGlobalContext(), Id(13003, 13));
    EXPECT_EQ(w.list->GetDataList()->GetMark(0), -1) << "the request is taken once";
}

int g_lockCalls = 0;
uint32_t g_lockAnswer = 0;
uint32_t Locking(uint32_t, cIP2_2DP*)
{
    ++g_lockCalls;
    return g_lockAnswer;
}

// A list that counts its activations (its way out through the binding's exit).
class CountingList : public cIP2_2DList
{
public:
    bool Activate() override
    {
        ++activations;
        return true;
    }
    int activations = 0;
};

cIP2_2DP* MakeCountingList()
{
    return new CountingList();
}

TEST(List, AChoiceItsLockRefusesIsNotSentNorActivated)
{
    for (uint32_t answer : {1u, 0u})
    {
        SCOPED_TRACE(answer);
        ListWorld w;
        w.ui.RegisterItemCreator(cIP2_2DList::kType, &MakeCountingList);
        auto* list = static_cast<CountingList*>(w.scene.CreateItem(cIP2_2DList::kType, 40, 0));
        list->SetRectXYWH(0, 0, 200, 100);
        w.rowTemplate->SetRectXYWH(0, 0, 200, 30);
        list->SetTemplateID(w.rowTemplate->GetFullID());
        FillStore(*list->GetDataList(), 5);
        list->SetNDSDataMaxElements(5);
        list->BuildRows(0.0f);
        cIP2_2DP* target = w.scene.CreateItem(cIP2_2DMenu::kType, 20, 0);
        list->GetBinding().m_SendToOnAcceptID = target->GetFullID();
        list->GetBinding().m_ExitID = Id(26001, 3);
        list->SetNDSLocalFieldID(Id(12002, kChoiceField));
        int calls = 0;
        int32_t row = -1;
        uint32_t chosen = 0;
        s_choice = [&](cNDS_CallbackData* record) {
            ++calls;
            row = record->m_Index;
            chosen = record->m_InID;
            record->m_OutID = Id(13003, 77);
            return 1u;
        };
        g_lockCalls = 0;
        g_lockAnswer = answer;
        list->SetLockedCallbackID(WidgetCallbackKit::Add(w.ui, WidgetCallbackKit::kActivator, 7, &Locking));
        list->SetLockedState(0); // an answer of 1 is locked
        list->SetNDSDataIndex(1);
        list->SetHighlightRow(2);
        target->GetBinding().m_ID = 0;
        EXPECT_TRUE(list->ChooseHighlightedEntry(true));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(row, 3);
        EXPECT_EQ(chosen, Id(13003, 4));
        EXPECT_EQ(g_lockCalls, 1);
        EXPECT_EQ(list->GetNDSGlobalContext(), Id(13003, 77));
        const bool locked = answer == 1;
        EXPECT_EQ(target->GetBinding().m_ID, locked ? 0u : list->GetEntry(list->GetCursor()));
        EXPECT_EQ(list->activations, locked ? 0 : 1);
    }
}

TEST(List, AContextMenuTheSceneDeletedIsNotOpened)
{
    ListWorld w;
    w.Shape(100.0f, 30.0f);
    cIP2_2DP* menu = w.scene.CreateItem(cIP2_2DMenu::kType, 30, 0);
    w.list->SetContextMenuID(menu->GetFullID());
    w.Entries(5);
    ASSERT_EQ(w.list->GetContextMenu(), menu);
    w.scene.DeleteItem(menu->GetFullID());
    w.list->OnPointerAltRelease(960.0f, 540.0f); // ASan: the cached menu is gone
    EXPECT_EQ(w.list->GetContextMenu(), nullptr);
    EXPECT_EQ(w.scene.GetContextItem(), nullptr);
}

TEST(List, ThePointerHitsNoRowBeforeTheRowsExist)
{
    ListWorld w;
    w.Shape(100.0f, 30.0f);
    FillStore(*w.list->GetDataList(), 5);
    w.list->SetNDSDataMaxElements(5);
    w.list->SetContextMenuID(w.scene.CreateItem(cIP2_2DMenu::kType, 30, 0)->GetFullID());
    ASSERT_EQ(w.list->GetRowHeight(), 0);
    EXPECT_EQ(w.list->RowUnderPointer(540.0f, true), -1);
    w.list->OnPointerAltRelease(960.0f, 540.0f); // UBSan: no division by a row height of 0
    w.list->OnDrag(960.0f, 540.0f);
    EXPECT_EQ(w.scene.GetContextItem(), nullptr);
}
} // namespace

namespace
{
TEST(List, AScenesLoadMakesListsDropDownsAndBarsByTypeAndMarksTheirTemplates)
{
    cIP2_2DSystem ui;
    cIP2_2DScene scene;
    rapidjson::Document document;
    // Menus 2 (with 3 below it) and 7, a list 4, a scroll bar 5, a drop-down 6, a zone bar 8.
    document.Parse(R"({"m_filename": "lists.json", "loopMax": 9, "list": {
        "1": {"general": {"m_id": 458883074, "m_Name": "Row"}},
        "2": {"general": {"m_id": 458883075, "m_Name": "Part", "m_ParentID": 458883074}},
        "3": {"general": {"m_id": 459800580, "m_Name": "List"}, "List": {"m_TemplateID": 458883074}},
        "4": {"general": {"m_id": 459866117, "m_Name": "Bar"}, "ScrollBar": {"m_ControlledItemID": 459800580}},
        "5": {"general": {"m_id": 459931654, "m_Name": "Drop"},
              "List": {"m_TemplateID": 458883074}, "DropDown": {"m_CurrentTemplateID": 458883079}},
        "6": {"general": {"m_id": 460324872, "m_Name": "ZoneBar"}},
        "7": {"general": {"m_id": 458883079, "m_Name": "Current"}}}})");
    ASSERT_FALSE(document.HasParseError());
    ASSERT_TRUE(scene.SerialiseIn(document));
    EXPECT_NE(dynamic_cast<cIP2_2DList*>(scene.GetItemByIndex(4)), nullptr);
    EXPECT_NE(dynamic_cast<cIP2_2DScrollBar*>(scene.GetItemByIndex(5)), nullptr);
    EXPECT_NE(dynamic_cast<cIP2_2DDropDown*>(scene.GetItemByIndex(6)), nullptr);
    EXPECT_NE(dynamic_cast<cIP2_2DScrollZoneBar*>(scene.GetItemByIndex(8)), nullptr);
    EXPECT_EQ(static_cast<cIP2_2DScrollBar*>(scene.GetItemByIndex(5))->GetControlledItemID(), 459800580u);
    // The templates (and what hangs from them) take no data of their own.
    EXPECT_TRUE(scene.GetItemByIndex(2)->GetNoDataUpdate());
    EXPECT_TRUE(scene.GetItemByIndex(3)->GetNoDataUpdate());
    EXPECT_TRUE(scene.GetItemByIndex(7)->GetNoDataUpdate());
    EXPECT_FALSE(scene.GetItemByIndex(4)->GetNoDataUpdate());
}
} // namespace

namespace
{
uint32_t DeletingLock(uint32_t, cIP2_2DP*)
{
    if (s_lockDeletes)
        s_lockDeletes();
    return 1u;
}

// A choice whose field callback, or whose lock callback, deletes the list (a choice that ends
// its page): the list is not touched after the callback (ASan), by the click, the choice or the
// pointer's release that made the click, and the choice counts as handled.
TEST(List, AChoiceWhoseCallbackDeletesTheListEndsWithTheCallback)
{
    enum class Way
    {
        Click,
        Choice,
        Release,
    };
    for (bool byLock : {false, true})
        for (Way way : {Way::Click, Way::Choice, Way::Release})
        {
            SCOPED_TRACE(testing::Message() << (byLock ? "lock " : "field ") << static_cast<int>(way));
            const bool fromClick = way != Way::Choice;
            ListWorld w;
            w.Shape(100.0f, 30.0f);
            w.Entries(5);
            cIP2_2DP* target = w.scene.CreateItem(cIP2_2DMenu::kType, 20, 0);
            w.list->GetBinding().m_SendToOnAcceptID = target->GetFullID();
            w.list->SetNDSLocalFieldID(Id(12002, kChoiceField));
            const uint32_t id = w.list->GetFullID();
            int calls = 0;
            s_lockDeletes = [&] { w.scene.DeleteItem(id); };
            if (byLock)
                w.list->SetLockedCallbackID(
                    WidgetCallbackKit::Add(w.ui, WidgetCallbackKit::kActivator, 8, &DeletingLock));
            s_choice = [&](cNDS_CallbackData*) {
                ++calls;
                if (!byLock)
                    w.scene.DeleteItem(id);
                return 1u;
            };
            const int32_t items = w.ItemsInScene();
            target->GetBinding().m_ID = 0;
            if (way == Way::Release)
            {
                // The finger lifts over row 0.
                cIP2_RFlowSystem flow;
                flow.GetTracker().m_current.y = w.ui.GetScreenSize().height / 2.0f - 50.0f + 15.0f;
                w.list->OnRelease();
            }
            else
                EXPECT_TRUE(fromClick ? w.list->OnClick(0) : w.list->ChooseHighlightedEntry(false));
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(cIP2_2DScene::FindItem(&w.scene, id), nullptr);
            // The list went with its rows; nothing was sent on for it afterwards.
            EXPECT_EQ(w.ItemsInScene(), items - 1 - 5);
            EXPECT_EQ(target->GetBinding().m_ID, fromClick ? Id(13003, 1) : 0u)
                << "only the click's own select";
        }
}
} // namespace

namespace
{
// With fewer than three rows (a list lower than its row, or a scene with no ID left for any
// row) each step down moves to the next entry, not several entries on.
TEST(List, AStepDownWithFewerThanThreeRowsMovesOneEntry)
{
    struct Case
    {
        float container;
        bool fullScene;
        int32_t rows;
    } cases[] = {{10.0f, false, 2}, {100.0f, true, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rows);
        ListWorld w;
        w.Shape(c.container, 30.0f);
        for (uint32_t i = 4; c.fullScene && i < cIP2_2DScene::kIDCapacity; ++i)
            if (w.scene.GetItemByIndex(i) == nullptr)
            {
                ASSERT_NE(w.scene.CreateItem(cIP2_2DMenu::kType, i, 0), nullptr);
            }
        w.Entries(10);
        ASSERT_EQ(w.list->GetRowCount(), c.rows);
        for (int32_t step = 1; step <= 3; ++step)
        {
            EXPECT_TRUE(w.list->NavigateDown(true, 1));
            EXPECT_EQ(w.list->GetCursor(), step);
            EXPECT_EQ(w.list->GetTopIndex() + w.list->GetHighlightRow(), step);
        }
    }
}
} // namespace

namespace
{
// The context menu is the scene's own item, open over a row: rows that go (closed, remade,
// reset) leave it to the scene, closed, and it opens again over the new rows.
TEST(List, AContextMenuOpenOverARowOutlivesTheRows)
{
    for (bool destroy : {true, false})
    {
        SCOPED_TRACE(destroy);
        ListWorld w;
        w.Shape(100.0f, 30.0f);
        cIP2_2DP* menu = w.scene.CreateItem(cIP2_2DMenu::kType, 30, 0);
        const uint32_t menuId = menu->GetFullID();
        w.list->SetContextMenuID(menuId);
        w.Entries(5);
        float x = 0.0f, y = 0.0f;
        w.ui.ScreenToCentred(&x, &y);
        const float overRow0 = y - 50.0f + 10.0f;
        w.list->OnPointerAltRelease(960.0f, overRow0);
        ASSERT_EQ(w.scene.GetContextItem(), menu);
        ASSERT_EQ(menu->GetParent(), w.list->GetRowItem(0));
        if (destroy)
            w.list->DestroyRows();
        else
            w.list->DeleteRowItems();
        ASSERT_EQ(cIP2_2DScene::FindItem(&w.scene, menuId), menu) << "the menu is not a row's part";
        EXPECT_EQ(menu->GetParent(), w.scene.GetRoot());
        EXPECT_FALSE(menu->IsActive());
        EXPECT_EQ(w.scene.GetContextItem(), nullptr);
        w.list->BuildRows(0.0f);
        w.list->OnPointerAltRelease(960.0f, overRow0);
        EXPECT_EQ(w.scene.GetContextItem(), menu);
        EXPECT_EQ(menu->GetParent(), w.list->GetRowItem(0));
    }
}
} // namespace

// A rows field whose callback ends the list's page deletes the list, or the frame holding it,
// while the list pulls in the frame's update: the pull ends with the callback (ASan) and the
// frames go on.
TEST(List, APullWhoseCallbackDeletesTheListOrItsFrameEndsWithTheCallback)
{
    for (const bool frame : {false, true})
    {
        SCOPED_TRACE(frame ? "the frame" : "the list");
        ListWorld w;
        w.Shape(100.0f, 30.0f);
        cIP2_2DP* holder = w.scene.CreateItem(cIP2_2DMenu::kType, 4, 0);
        auto* list = static_cast<cIP2_2DList*>(w.scene.CreateItem(cIP2_2DList::kType, 5, holder->GetFullID()));
        list->SetRectXYWH(0, 0, 200, 100);
        list->SetTemplateID(w.rowTemplate->GetFullID());
        list->GetBinding().m_FieldID = Id(12002, kRowsField);
        const uint32_t listId = list->GetFullID();
        const uint32_t gone = frame ? holder->GetFullID() : listId;
        int calls = 0;
        s_rows = [&](cNDS_CallbackData* record) {
            ++calls;
            FillStore(*record->m_pStore, 20);
            w.scene.DeleteItem(gone);
            return 1u;
        };
        list->SetFlag(cIP2_2DP::kDirty_Data);
        w.scene.Update(1.0f, 0.0);
        w.scene.Update(1.0f, 0.0);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(cIP2_2DScene::FindItem(&w.scene, listId), nullptr);
        EXPECT_NE(cIP2_2DScene::FindItem(&w.scene, w.list->GetFullID()), nullptr) << "the other list stays";
    }
}

// A click sets the item's field; a field callback that ends the page deletes the clicked item
// (a menu entry, a shape, a tick box, a button): the click ends with the callback (ASan).
TEST(List, AClickWhoseFieldCallbackDeletesTheItemEndsWithTheCallback)
{
    for (const uint16_t type : {cIP2_2DMenu::kType, cIP2_2DPoly::kType, cIP2_2DTickBox::kType, cIP2_2DButton::kType})
    {
        SCOPED_TRACE(type);
        ListWorld w;
        cIP2_2DP* item = w.scene.CreateItem(type, 6, 0);
        ASSERT_NE(item, nullptr);
        item->GetBinding().m_FieldID = Id(12002, kChoiceField);
        const uint32_t id = item->GetFullID();
        int calls = 0;
        s_choice = [&](cNDS_CallbackData*) {
            ++calls;
            w.scene.DeleteItem(id);
            return 1u;
        };
        item->OnClick(0);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(cIP2_2DScene::FindItem(&w.scene, id), nullptr);
    }
}

namespace
{
// A finger on a list's scene as the flow routes it, one event a frame: the tracker takes the
// screen point, the scene the UI point, and the frame's events end with the frame.
struct Finger
{
    void Route(int32_t kind, float y)
    {
        float x = ui.GetScreenSize().width / 2.0f, uiY = y;
        ui.ScreenToCentred(&x, &uiY);
        scene.HandlePointer(kind, x, uiY, 0.0f, 0.0f, 1.0f);
        flow.GetTracker().EndFrame();
    }
    void Press(float y)
    {
        flow.GetTracker().Press(ui.GetScreenSize().width / 2.0f, y);
        Route(cIP2_2DScene::kPointer_Press, y);
    }
    void Move(float y)
    {
        flow.GetTracker().Move(ui.GetScreenSize().width / 2.0f, y);
        Route(cIP2_2DScene::kPointer_Move, y);
    }
    void Release(float y)
    {
        flow.GetTracker().Release(ui.GetScreenSize().width / 2.0f, y);
        Route(cIP2_2DScene::kPointer_Release, y);
    }

    cIP2_2DSystem& ui;
    cIP2_2DScene& scene;
    cIP2_RFlowSystem& flow;
};

// A scroll zone over the list that takes every drag and release, as a scrolling page does.
class DragZone : public cIP2_2DP, public cIP2_2DScrollZoneInterface
{
public:
    void DragScroll(const XPointerDevice*, float, float) override {}
    bool BeginDrag(const XPointerDevice*) override { return false; }
    bool ContinueDrag(const XPointerDevice*) override { return ++drags, true; }
    bool EndDrag(const XPointerDevice*) override { return true; }
    bool IsDragging() const override { return drags > 0; }
    int drags = 0;
};

// A tap chooses the row under the finger wherever the highlight was; a drag chooses where it
// lifts; a finger that leaves the list, lifts below the last entry or scrolls a page over it
// chooses nothing; the pad's highlight still chooses on the pad's accept.
TEST(List, ATapChoosesTheRowUnderTheFingerAndOnlyThere)
{
    enum Act
    {
        kTap,      // press and release in place over row a
        kDrag,     // press over row a, move to row b, release there
        kAway,     // press over row a, move off the list, release there
        kScroll,   // press over row a, move to row b and release there, a scroll zone over the list
        kPadAccept // the pad's accept release, no finger
    };
    struct Case
    {
        const char* name;
        int32_t entries, top, highlight, padDowns;
        Act act;
        int32_t a, b;
        int32_t chosen; // the entry index chosen (from the window's top after a scroll), -1 none
    } cases[] = {
        {"tap on row 0 under a highlight on row 3", 10, 0, 3, 0, kTap, 0, 0, 0},
        {"tap on row 2", 10, 0, 0, 0, kTap, 2, 0, 2},
        {"tap on the last entry's row", 10, 6, 0, 0, kTap, 3, 0, 9},
        {"tap below the last entry", 3, 0, 1, 0, kTap, 3, 0, -1},
        {"drag from row 0 to row 2", 10, 0, 0, 0, kDrag, 0, 2, 2},
        {"drag off the list", 10, 0, 1, 0, kAway, 1, 0, -1},
        {"a drag a scroll zone takes", 10, 0, 1, 0, kScroll, 0, 2, -1},
        {"pad down twice, then tap on row 0", 10, 0, 0, 2, kTap, 0, 0, 0},
        {"pad down twice, then the pad's accept", 10, 0, 0, 2, kPadAccept, 0, 0, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ListWorld w;
        cIP2_RFlowSystem flow;
        w.Shape(120.0f, 30.0f); // four rows in view
        w.Entries(c.entries);
        w.list->SetNDSLocalFieldID(Id(12002, kChoiceField));
        w.list->Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, true, 0.0, 1.0f / 60.0f);
        DragZone zone;
        if (c.act == kScroll)
        {
            zone.SetID(Id(7001, 40));
            w.scene.AddItem(&zone);
            zone.SetParent(w.scene.GetRoot());
            zone.SetRectXYWH(0.0f, 0.0f, 400.0f, 400.0f);
            zone.Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, false, 0.0, 1.0f / 60.0f);
        }
        w.list->SetNDSDataIndex(c.top);
        w.list->SetHighlightRow(c.highlight);
        for (int32_t i = 0; i < c.padDowns; ++i)
            w.list->OnInputDown(true, 0.0f);
        std::vector<uint32_t> chosen;
        s_choice = [&](cNDS_CallbackData* record) {
            chosen.push_back(record->m_InID);
            record->m_OutID = record->m_InID;
            return 1u;
        };
        const int32_t cursorBefore = w.list->GetCursor();
        const float listTop = w.ui.GetScreenSize().height / 2.0f - 60.0f;
        const auto rowY = [&](int32_t row) { return listTop + 30.0f * static_cast<float>(row) + 15.0f; };
        Finger finger{w.ui, w.scene, flow};
        switch (c.act)
        {
        case kTap:
            finger.Press(rowY(c.a));
            finger.Release(rowY(c.a));
            break;
        case kDrag:
        case kScroll:
            finger.Press(rowY(c.a));
            finger.Move(rowY(c.b));
            finger.Release(rowY(c.b));
            break;
        case kAway:
            finger.Press(rowY(c.a));
            finger.Move(listTop + 400.0f);
            finger.Release(listTop + 400.0f);
            break;
        case kPadAccept:
            w.list->OnClick(cIP2_2DP::kClick_Press);
            w.list->OnClick(0);
            break;
        }
        if (c.act == kScroll)
        {
            EXPECT_GT(zone.drags, 0) << "the zone took the drag";
            w.scene.RemoveItem(&zone);
        }
        if (c.chosen < 0)
        {
            EXPECT_TRUE(chosen.empty());
            EXPECT_EQ(w.list->GetCursor(), cursorBefore);
            continue;
        }
        EXPECT_EQ(chosen, std::vector<uint32_t>{Id(13003, uint32_t(c.chosen + 1))});
        EXPECT_EQ(w.list->GetCursor(), c.chosen);
    }
}
} // namespace

// A tap held back until a confirmation chooses the row it was put on, not the row under the
// finger that confirmed: the replay comes while the tracker holds the confirming tap.
TEST(List, AHeldBackTapChoosesItsRowWhenReplayed)
{
    ListWorld w;
    cIP2_RFlowSystem flow;
    cIP2_2DP* confirm = w.scene.CreateItem(cIP2_2DMenu::kType, 4, 0);
    ASSERT_NE(confirm, nullptr);
    w.Shape(120.0f, 30.0f);
    w.Entries(10);
    w.list->SetNDSLocalFieldID(Id(12002, kChoiceField));
    w.list->Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, true, 0.0, 1.0f / 60.0f);
    w.scene.SetInterceptionTarget(confirm->GetFullID());
    w.scene.FocusItemOrHand(w.list, 0);
    std::vector<uint32_t> chosen;
    s_choice = [&](cNDS_CallbackData* record) {
        chosen.push_back(record->m_InID);
        record->m_OutID = record->m_InID;
        return 1u;
    };
    const float listTop = w.ui.GetScreenSize().height / 2.0f - 60.0f;
    Finger finger{w.ui, w.scene, flow};
    finger.Press(listTop + 2.0f * 30.0f + 15.0f);
    finger.Release(listTop + 2.0f * 30.0f + 15.0f);
    ASSERT_TRUE(w.scene.HasQueuedInput());
    EXPECT_TRUE(chosen.empty()) << "held back";
    // The confirming tap lies over row 0.
    flow.GetTracker().Press(w.ui.GetScreenSize().width / 2.0f, listTop + 15.0f);
    flow.GetTracker().Release(w.ui.GetScreenSize().width / 2.0f, listTop + 15.0f);
    w.scene.RunDeferredActivation();
    EXPECT_EQ(chosen, std::vector<uint32_t>{Id(13003, 3u)});
    EXPECT_EQ(w.list->GetCursor(), 2);
    cIP2_FocusSystem::SetGlobalFocus(nullptr);
}
