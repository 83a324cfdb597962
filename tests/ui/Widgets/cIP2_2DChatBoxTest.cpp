// The chat box: a press and a click handed to its linked text entry (a text entry only, and
// only while the scene holds it), the page inputs on their release through its scroll bar,
// its keys (the list frame's neither written nor read, the shadow not read back) and its
// editor check of the link.
#include <gtest/gtest.h>

#include <json/value.h>
#include <rapidjson/document.h>

#include "XMath/XMatrix4.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/UiLogCapture.h"
#include "ui/Widgets/ButtonTestKit.h"
#include "ui/Widgets/cIP2_2DChatBox.h"
#include "ui/Widgets/cIP2_2DScrollBar.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"
#include "ui/Widgets/cIP2_2DTxt.h"
#include "ui/Widgets/cIP2_PCListFrame.h"

namespace
{
using ButtonTestKit::World;

// Has to equal what GetType returns, as the creator is registered under it and the upper half of
// an item's full ID carries the type.
constexpr uint16_t kRowsType = 7016;

// Twenty rows 30 high in a window of five, the least a scroll bar pages.
class Rows : public cIP2_PCListFrame
{
public:
    // The room for the ids is allocated first, then filled, and the count is set last, so the
    // store never claims rows that hold no value yet.
    Rows()
    {
        m_store.Create(cNDS_Store::kType_ID);
        auto* ids = static_cast<cNDS_ID_Store*>(m_store.GetTyped());
        uint32_t* values = ids->Allocate(20);
        // Each id has 12001 in its upper half and 1 to 20 in its lower, so no two rows share an id
        // and none is 0.
        for (uint32_t i = 0; i < 20; ++i)
            values[i] = 12001u << 16 | (i + 1);
        ids->SetCount(20);
        SetNDSDataMaxElements(20);
        SetRowStep(30);
        SetVisibleRows(7);
    }
    uint16_t GetType() const override { return kRowsType; }
    cNDS_Store* GetDataList() override { return &m_store; }
    // The rows are filled once by the constructor and don't change, so there is never anything to
    // fetch again.
    bool NeedsDataRefresh() const override { return false; }

private:
    cNDS_Store m_store;
};

// An item whose loss of focus deletes another item of its scene, as a callback run by a
// committed field may.
constexpr uint16_t kDoorType = 7099;
// Full ID of the item to delete, shared by Door and Bomb; 0 means none. A test sets it just before
// the step it is about and clears it after, so that focus changes and updates during set-up and
// teardown delete nothing.
uint32_t s_doomed = 0;

class Door : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return kDoorType; }
    // The base runs first, so the focus is already given up when the other item is deleted. The
    // doomed item must not be the door itself, whose scene is still being asked for here.
    bool KillFocus() override
    {
        cIP2_2DP::KillFocus();
        if (s_doomed != 0 && GetScene() != nullptr)
            GetScene()->DeleteItem(s_doomed);
        return true;
    }
};

// An item whose update deletes another item of its scene, as a callback it runs may.
constexpr uint16_t kBombType = 7098;

class Bomb : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return kBombType; }
    using cIP2_2DP::Update;
    // The deletion comes last because the doomed item may be this item's parent, and this item may
    // go with it. When that happens, the parent's own Update is still running further up the call
    // stack.
    void Update(uint32_t parentDirty, bool parentActive, const XMatrix4f& parentMatrix,
                const cIP2_ColourQuad& parentColours, bool recurse, double time, float step) override
    {
        cIP2_2DP::Update(parentDirty, parentActive, parentMatrix, parentColours, recurse, time, step);
        if (s_doomed != 0 && GetScene() != nullptr)
            GetScene()->DeleteItem(s_doomed);
    }
};

// The World comes first among the members and is thus destroyed last, after the scene and its
// items. Box and entry belong to the scene; the pointers here only refer to them, and a test that
// deletes one must not use its pointer again.
struct ChatScene
{
    ChatScene()
    {
        scene.Initialise(0);
        scene.SetFlowScene(&shown);
        flow.SetCurrentScene(&shown);
        box = static_cast<cIP2_2DChatBox*>(scene.CreateItem(cIP2_2DChatBox::kType, 10, 0));
        entry = static_cast<cIP2_2DTextEntry*>(scene.CreateItem(cIP2_2DTextEntry::kType, 11, 0));
        // Without this flag the entry could not take the focus that a click on the box is meant to
        // hand over.
        entry->SetFlagBits(cIP2_2DP::kFlag_Focusable, true);
        box->m_LinkedTextEntryID = entry->GetFullID();
        box->m_bFocusOnEntryWhenClicked = true;
    }
    ~ChatScene()
    {
        // Focus and typing are ended here, while the entry is still alive, because the scene with
        // its items is destroyed only after this body. A test that has deleted the entry must have
        // set the pointer to null.
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
        if (entry != nullptr)
            entry->StopEditing();
    }
    // One update of the whole tree from the root. The box looks its linked ID up during it, so a
    // test that changes the link needs a Frame before asking for the linked entry.
    void Frame() { scene.GetRoot()->Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, true, 0.0, 1.0f); }

    World w;
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    cIP2_2DScene scene;
    cIP2_2DChatBox* box = nullptr;
    cIP2_2DTextEntry* entry = nullptr;
};

void Read(cIP2_2DChatBox& box, const char* json)
{
    rapidjson::Document document;
    document.Parse(json);
    ASSERT_FALSE(document.HasParseError());
    ASSERT_TRUE(box.SerialiseIn(document));
}
} // namespace

TEST(cIP2_2DChatBoxTest, APressStartsTypingAndAClickAlsoMovesTheFocusToTheEntry)
{
    ChatScene s;
    s.Frame();
    ASSERT_EQ(s.box->GetLinkedTextEntry(), s.entry);
    s.box->OnPress();
    EXPECT_TRUE(s.entry->IsEditing());
    EXPECT_FALSE(s.entry->HasKeyboardRequest()) << "typing without the keyboard";
    EXPECT_FALSE(s.box->HasFlagBits(cIP2_2DP::kFlag_Clicked)) << "the base's press does not run";
    // Stopped so that the editing seen after the click was started by the click and is not left
    // over from the press.
    s.entry->StopEditing();

    s.scene.GetFocusSystem().Refresh(s.scene.GetRoot(), false);
    EXPECT_FALSE(s.box->OnClick(0));
    EXPECT_TRUE(s.entry->IsEditing());
    EXPECT_TRUE(s.entry->IsFocused());

    // Stopped again for the same reason: only then does a false IsEditing show that the press left
    // the entry alone.
    s.entry->StopEditing();
    s.box->m_bFocusOnEntryWhenClicked = false;
    s.box->OnPress();
    EXPECT_FALSE(s.entry->IsEditing()) << "without focus-on-entry the box keeps its taps";
}

TEST(cIP2_2DChatBoxTest, OnlyATextEntryLinksAndALinkTheSceneDeletedIsDropped)
{
    ChatScene s;
    auto* text = static_cast<cIP2_2DTxt*>(s.scene.CreateItem(cIP2_2DTxt::kType, 12, 0));
    // This ID does lead to an item of the scene, only of another type, so the box must check the
    // type and not merely whether the item exists. The press and click below then run without any
    // link.
    s.box->m_LinkedTextEntryID = text->GetFullID();
    s.Frame();
    EXPECT_EQ(s.box->GetLinkedTextEntry(), nullptr) << "a text item is no text entry";
    s.box->OnPress();
    EXPECT_FALSE(s.box->OnClick(0));

    s.box->m_LinkedTextEntryID = s.entry->GetFullID();
    s.Frame();
    ASSERT_EQ(s.box->GetLinkedTextEntry(), s.entry);
    s.scene.DeleteItem(s.entry->GetFullID());
    // The pointer now dangles. Null tells the fixture's destructor to leave it alone.
    s.entry = nullptr;
    // The deleted entry is never reached (ASan): the tap goes to the box itself.
    s.box->OnPress();
    EXPECT_FALSE(s.box->OnClick(0));
    EXPECT_EQ(s.box->GetLinkedTextEntry(), nullptr);
}

TEST(cIP2_2DChatBoxTest, APageDownOnThePressDoesNothingAndOnTheReleasePagesTheScrollBar)
{
    ChatScene s;
    // Has to come before CreateItem, which otherwise has no way to make an item of this type.
    s.w.ui.RegisterItemCreator(kRowsType, []() -> cIP2_2DP* { return new Rows(); });
    cIP2_2DP* rows = s.scene.CreateItem(kRowsType, 14, 0);
    auto* bar = static_cast<cIP2_2DScrollBar*>(s.scene.CreateItem(cIP2_2DScrollBar::kType, 13, 0));
    bar->SetRectXYWH(0, 0, 20, 300);
    bar->SetControlledItem(rows->GetFullID());
    s.box->SetScrollBarID(bar->GetFullID());
    // The press reports that it was handled although nothing moves. The paging happens on the
    // release, so one press and release moves a single page, not two.
    EXPECT_TRUE(s.box->OnInputPageDown(true));
    EXPECT_EQ(bar->GetSliderPos(), 0.0f);
    EXPECT_TRUE(s.box->OnInputPageDown(false));
    // One window of five rows (150 of the 450 that overflow) down a travel of 225.
    EXPECT_EQ(bar->GetSliderPos(), 75.0f);
    EXPECT_TRUE(s.box->OnInputTop(false));
    EXPECT_EQ(bar->GetSliderPos(), 0.0f);

    // With no scroll bar the page input still reports that it was handled, while the jump to the
    // top and the scroll report that they were not.
    s.box->SetScrollBarID(0);
    EXPECT_TRUE(s.box->OnInputPageUp(false));
    EXPECT_FALSE(s.box->OnInputTop(false)) << "nothing without a scroll bar";
    EXPECT_FALSE(s.box->OnScroll(1.0f));
}

TEST(cIP2_2DChatBoxTest, ItsKeysLeaveTheListFrameOutAndKeepTheLinkWhenTheFileLacksIt)
{
    ChatScene s;
    s.box->m_shadow = true;
    s.box->m_Align = 2;
    s.box->m_nLineSpace = 4;
    s.box->SetLockedCallbackID(0x10000005u);
    Json::Value written;
    ASSERT_TRUE(s.box->SerialiseOut(written));
    EXPECT_FALSE(written.isMember("PCListFrame"));
    EXPECT_TRUE(written["chat_box"]["m_shadow"].asBool());
    EXPECT_EQ(written["chat_box"]["m_LinkedTextEntryID"].asUInt(), s.entry->GetFullID());

    cIP2_2DChatBox back;
    // A value that appears in no JSON here, so finding it after the read proves that a missing key
    // leaves the link alone. The shadow does the opposite: it is in the JSON and still comes out
    // false.
    back.m_LinkedTextEntryID = 77;
    Read(back, R"({"chat_box": {"m_shadow": true, "m_Align": 2, "m_nLineSpace": 4,
                   "m_bFocusOnEntryWhenClicked": true}})");
    EXPECT_FALSE(back.m_shadow) << "the shadow is not read back";
    EXPECT_EQ(back.m_Align, 2);
    EXPECT_EQ(back.m_nLineSpace, 4);
    EXPECT_TRUE(back.m_bFocusOnEntryWhenClicked);
    EXPECT_EQ(back.m_LinkedTextEntryID, 77u) << "no m_LinkedTextEntryID: kept";
    EXPECT_EQ(back.GetLockedCallbackID(), 0u);
    EXPECT_EQ(cIP2_2DChatBox().GetWidth(), 200.0f);
}

TEST(cIP2_2DChatBoxTest, TheEditorCheckReportsALinkToNoItem)
{
    ChatScene s;
    UiLogCapture log;
    // The intact link is checked first, so the later report can only come from the changed ID.
    // True means that a problem was found.
    EXPECT_FALSE(s.box->AnalyseIDs());
    // Well formed, with the right type in its upper half, but no entry was created with index 99.
    // So it is the lookup that fails, not the type check.
    s.box->m_LinkedTextEntryID = (cIP2_2DTextEntry::kType << 16) | 99u;
    EXPECT_TRUE(s.box->AnalyseIDs());
    EXPECT_TRUE(log.Has("LinkedTextEntryID"));
}

TEST(cIP2_2DChatBoxTest, AClickWhoseFocusMoveDeletesTheBoxStillStartsTheEntryWithoutTouchingTheBox)
{
    ChatScene s;
    s.w.ui.RegisterItemCreator(kDoorType, []() -> cIP2_2DP* { return new Door(); });
    cIP2_2DP* door = s.scene.CreateItem(kDoorType, 15, 0);
    door->SetFlagBits(cIP2_2DP::kFlag_Focusable, true);
    s.Frame();
    ASSERT_EQ(s.box->GetLinkedTextEntry(), s.entry);
    s.scene.GetFocusSystem().Refresh(s.scene.GetRoot(), false);
    // The door must hold the focus before s_doomed is set: moving it to the entry then calls the
    // door's KillFocus, which deletes the box in the middle of the box's own OnClick.
    ASSERT_TRUE(s.scene.GetFocusSystem().FocusItem(door, 0));
    s_doomed = s.box->GetFullID();
    // The box is gone once the focus has moved (ASan): only the entry is touched after it.
    EXPECT_FALSE(s.box->OnClick(0));
    s_doomed = 0;
    // Built from type and index, because the box pointer dangles and can't be asked for its ID any
    // more.
    EXPECT_EQ(s.scene.GetItemByXID((cIP2_2DChatBox::kType << 16) | 10u), nullptr);
    EXPECT_TRUE(s.entry->IsFocused());
    EXPECT_TRUE(s.entry->IsEditing());
}

TEST(cIP2_2DChatBoxTest, ABoxDeletedWithinItsOwnUpdateIsNotTouchedAfter)
{
    ChatScene s;
    s.w.ui.RegisterItemCreator(kBombType, []() -> cIP2_2DP* { return new Bomb(); });
    // Made a child of the box, so that its update runs inside the box's. When control returns to
    // the box's Update, the box itself has already been deleted.
    cIP2_2DP* child = s.scene.CreateItem(kBombType, 16, s.box->GetFullID());
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(child->GetParent(), s.box);
    s.box->SetFlagBits(cIP2_2DP::kFlag_Active | cIP2_2DP::kFlag_ParentActive, true);
    s_doomed = s.box->GetFullID();
    s.Frame(); // the box's child deletes the box (ASan)
    s_doomed = 0;
    EXPECT_EQ(s.scene.GetItemByXID((cIP2_2DChatBox::kType << 16) | 10u), nullptr);
    // A second pass over the tree shows that the parent kept no pointer to the deleted box.
    s.Frame();
}
