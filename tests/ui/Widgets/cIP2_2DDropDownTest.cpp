// The drop-down: its frames and its folded and open geometry, the arrows' rule and pulse, the
// step past the last entry, working without a current-focus template, a scene with no ID left
// for its frames, frames the scene deleted (an open one's rows made again with its list frame),
// and the entry sent on and previewed while open.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "XMath/XMatrix4.h"
#include "XRender/display/XDisplayManager.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Flow/cIP2_CallbackInterface.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/BareDisplayKit.h"
#include "ui/UiTextureKit.h"
#include "ui/Widgets/cIP2_2DDropDown.h"
#include "ui/Widgets/cIP2_2DMenu.h"

namespace
{
void FillStore(cNDS_Store& store, int32_t n)
{
    store.Create(cNDS_Store::kType_ID);
    auto* ids = static_cast<cNDS_ID_Store*>(store.GetTyped());
    uint32_t* values = ids->Allocate(n > 0 ? n : 1);
    for (int32_t i = 0; i < n; ++i)
        values[i] = (13003u << 16) | uint32_t(i + 1);
    ids->SetCount(n);
}

struct DropWorld
{
    explicit DropWorld(bool withFocusTemplate = true)
    {
        ui.GetClock().SetPlayMode(2);
        scene.Initialise(0);
        rowTemplate = Menu(2, 40.0f);
        current = Menu(3, 40.0f);
        focusTemplate = withFocusTemplate ? Menu(4, 40.0f) : nullptr;
        highlight = Menu(5, 40.0f);
        drop = static_cast<cIP2_2DDropDown*>(scene.CreateItem(cIP2_2DDropDown::kType, 6, 0));
        drop->SetRectXYWH(0, 0, 300, 200);
        drop->SetTemplateID(rowTemplate->GetFullID());
        drop->SetCurrentTemplateID(current->GetFullID());
        drop->SetCurrentFocusTemplateID(withFocusTemplate ? focusTemplate->GetFullID() : (7002u << 16 | 44u));
        drop->SetFocusTemplateID(highlight->GetFullID());
    }
    cIP2_2DP* Menu(uint32_t index, float h)
    {
        cIP2_2DP* menu = scene.CreateItem(cIP2_2DMenu::kType, index, 0);
        menu->SetRectXYWH(0, 0, 300, h);
        return menu;
    }
    void Entries(int32_t n)
    {
        FillStore(*drop->GetDataList(), n);
        drop->SetNDSDataMaxElements(n);
    }
    void Frame()
    {
        scene.GetRoot()->Update(0u, true, XMatrix4::Identity(), cIP2_ColourQuad{}, true, 0.0, 1.0f);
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
    cIP2_2DP* current = nullptr;
    cIP2_2DP* focusTemplate = nullptr;
    cIP2_2DP* highlight = nullptr;
    cIP2_2DDropDown* drop = nullptr;
};

TEST(DropDown, FramesUnderTheCurrentValueLine)
{
    DropWorld w;
    EXPECT_EQ(w.drop->GetType(), 7018);
    w.Entries(10);
    w.Frame();
    ASSERT_TRUE(w.drop->AreFramesBuilt());
    cIP2_2DP* line = w.drop->GetCurrentFrame();
    cIP2_2DP* list = w.drop->GetListFrame();
    ASSERT_NE(line, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(line->GetParent(), w.drop);
    EXPECT_EQ(line->GetRect(), (cIP2_Rect{0.0f, 80.0f, 300.0f, 40.0f}));
    EXPECT_EQ(list->GetRect(), (cIP2_Rect{0.0f, -20.0f, 300.0f, 160.0f}));
    char name[32];
    std::snprintf(name, sizeof(name), "DD_FrameCurrent[%u]", line->GetFullID() & 0xFFFFu);
    EXPECT_STREQ(line->GetName(), name);
    std::snprintf(name, sizeof(name), "DD_FrameList[%u]", list->GetFullID() & 0xFFFFu);
    EXPECT_STREQ(list->GetName(), name);
    EXPECT_TRUE(line->HasFlagBits(cIP2_2DP::kFlag_Generated | cIP2_2DP::kFlag_Scissorable));
    ASSERT_NE(w.drop->GetCurrentClone(), nullptr);
    EXPECT_EQ(w.drop->GetCurrentClone()->GetParent(), line);
    ASSERT_NE(w.drop->GetCurrentFocusClone(), nullptr);
    EXPECT_FALSE(w.current->IsActive());
    EXPECT_EQ(w.drop->GetRowHeight(), 40);

    w.drop->Open();
    EXPECT_TRUE(w.drop->IsOpen());
    ASSERT_EQ(w.drop->GetRowCount(), 6); // 160 / 40 + 2
    EXPECT_EQ(w.drop->GetRowItem(0)->GetParent(), list);
    EXPECT_TRUE(w.drop->GetRowItem(0)->HasFlagBits(cIP2_2DP::kFlag_NeedsOverlay));
    w.drop->CloseList();
    EXPECT_FALSE(w.drop->IsOpen());
    EXPECT_EQ(w.drop->GetRowItemCount(), 0);
}

TEST(DropDown, FoldedItAnswersForItsCurrentValueLine)
{
    DropWorld w;
    w.Entries(10);
    w.Frame();
    w.Frame();
    float left, top, width, height;
    w.drop->GetScreenRect(&left, &top, &width, &height);
    EXPECT_EQ(top, 80.0f);
    EXPECT_EQ(height, 40.0f);
    EXPECT_EQ(w.drop->GetBottomEdge(), 60.0f);
    XMatrix4f world;
    w.drop->CopyWorldMatrix(&world);
    EXPECT_EQ(world.m[3][1], 80.0f);
    w.drop->Open();
    w.drop->GetScreenRect(&left, &top, &width, &height);
    EXPECT_EQ(top, 100.0f);
    EXPECT_EQ(height, 200.0f);
    EXPECT_EQ(w.drop->GetBottomEdge(), -100.0f);
    w.drop->CopyWorldMatrix(&world);
    EXPECT_EQ(world.m[3][1], 0.0f);
}

TEST(DropDown, ArrowsOnlyWhenTheEntriesOverflowAndTheirPulse)
{
    cRM_Texture* arrow = UiTextureKit::AddTexture(cIP2_2DDropDown::kArrowTexture, 16, 16);
    ASSERT_NE(arrow, nullptr);
    for (int32_t entries : {3, 10})
    {
        SCOPED_TRACE(entries);
        DropWorld w;
        w.Entries(entries);
        w.Frame();
        w.drop->Open();
        ASSERT_EQ(w.drop->GetRowCount(), 6);
        w.drop->Render();
        // 3 entries at 6 rows leave c = -1: no arrow, and no pulse.
        EXPECT_EQ(w.drop->GetArrowFade() != 1.0f, entries == 10);
    }
    cRM_System::PeekInstance()->DeleteResource(arrow->GetID()->GetFull());

    DropWorld w;
    w.ui.GetClock().m_RenderDelta = 1.0;
    for (int n = 1; n <= 9; ++n)
    {
        w.drop->StepArrowFade();
        EXPECT_NEAR(w.drop->GetArrowFade(), std::pow(0.6f, float(n)), 1e-5f) << n;
        EXPECT_EQ(w.drop->GetArrowFadeTarget(), 0.0f);
    }
    w.drop->StepArrowFade(); // about 0.006: it snaps and turns
    EXPECT_EQ(w.drop->GetArrowFade(), 0.0f);
    EXPECT_EQ(w.drop->GetArrowFadeTarget(), 1.0f);
    // A long frame never carries the fade past its target.
    w.ui.GetClock().m_RenderDelta = 10.0;
    w.drop->StepArrowFade();
    EXPECT_EQ(w.drop->GetArrowFade(), 1.0f);
}

TEST(DropDown, StepsAtEitherEndAreItsOwn)
{
    DropWorld w;
    w.Entries(3);
    w.Frame();
    w.drop->Open();
    EXPECT_TRUE(w.drop->NavigateDown(true, 1));
    EXPECT_TRUE(w.drop->NavigateDown(true, 1));
    EXPECT_EQ(w.drop->GetHighlightRow(), 2);
    EXPECT_TRUE(w.drop->NavigateDown(true, 1)) << "the last entry keeps the focus";
    EXPECT_EQ(w.drop->GetHighlightRow(), 2);
    EXPECT_EQ(w.drop->GetOpenRow(), 2);

    DropWorld up;
    up.Entries(10);
    up.Frame();
    up.drop->Open();
    up.drop->SetNDSDataIndex(1);
    up.drop->SetHighlightRow(0);
    EXPECT_TRUE(up.drop->NavigateUp(true, 1));
    EXPECT_EQ(up.drop->GetTopIndex(), 0);
    EXPECT_TRUE(up.drop->NavigateUp(true, 1));
}

TEST(DropDown, WorksWithoutACurrentFocusTemplate)
{
    DropWorld w(false);
    w.Entries(5);
    w.Frame();
    ASSERT_TRUE(w.drop->AreFramesBuilt());
    EXPECT_EQ(w.drop->GetCurrentFocusClone(), nullptr);
    w.drop->SetFocus(0);
    w.drop->Open();
    w.drop->OnInputDown(true, 0.0f);
    w.drop->OnDrag(0.0f, 0.0f);
    w.drop->ApplyRowColours();
    w.drop->CloseList();
    w.drop->KillFocus();
    w.Frame();
    EXPECT_FALSE(w.drop->IsOpen());
}

TEST(DropDown, NoFramesWhileTheSceneHasNoIDForThem)
{
    for (bool locked : {false, true})
    {
        SCOPED_TRACE(locked);
        DropWorld w;
        w.Entries(5);
        if (locked)
            w.scene.GetIDPool().SetLocked(true);
        else
            for (uint32_t i = 7; i < cIP2_2DScene::kIDCapacity; ++i)
                ASSERT_NE(w.scene.CreateItem(cIP2_2DMenu::kType, i, 0), nullptr);
        w.Frame();
        EXPECT_FALSE(w.drop->AreFramesBuilt());
        EXPECT_EQ(w.drop->GetCurrentFrame(), nullptr);
        EXPECT_EQ(w.drop->GetCurrentClone(), nullptr);
        EXPECT_FALSE(w.drop->OnClick(0));
        EXPECT_FALSE(w.drop->IsOpen());
        w.scene.GetIDPool().SetLocked(false);
    }
}

TEST(DropDown, FramesTheSceneDeletedAreForgotten)
{
    DropWorld w;
    w.Entries(5);
    w.Frame();
    w.drop->Open();
    ASSERT_NE(w.drop->GetCurrentFrame(), nullptr);
    // The current frame goes with both clones inside it, the list frame with the rows.
    w.scene.DeleteItem(w.drop->GetCurrentFrame()->GetFullID());
    w.scene.DeleteItem(w.drop->GetListFrame()->GetFullID());
    EXPECT_EQ(w.drop->GetCurrentClone(), nullptr);
    EXPECT_EQ(w.drop->GetCurrentFocusClone(), nullptr);
    EXPECT_EQ(w.drop->GetRowItem(0), nullptr);
    w.drop->SetFocus(0);
    w.drop->OnInputDown(true, 0.0f);
    w.drop->CloseList(); // ASan: nothing reached through the caches
    w.Frame();
    EXPECT_NE(w.drop->GetCurrentClone(), nullptr) << "made again";
    EXPECT_NE(w.drop->GetListFrame(), nullptr);
}

// Open, its list frame deleted (the rows with it): the next frame makes the list frame again
// and the rows in it, without a close and an open of the player's.
TEST(DropDown, AnOpenDropDownWhoseListFrameWasDeletedShowsItsRowsAgain)
{
    DropWorld w;
    w.Entries(10);
    w.Frame();
    w.drop->Open();
    ASSERT_EQ(w.drop->GetRowItemCount(), 6);
    w.scene.DeleteItem(w.drop->GetListFrame()->GetFullID());
    ASSERT_EQ(w.drop->GetRowItem(0), nullptr);
    w.Frame();
    cIP2_2DP* list = w.drop->GetListFrame();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(w.drop->IsOpen());
    ASSERT_EQ(w.drop->GetRowItemCount(), 6);
    for (int32_t row = 0; row < 6; ++row)
    {
        ASSERT_NE(w.drop->GetRowItem(row), nullptr) << row;
        EXPECT_EQ(w.drop->GetRowItem(row)->GetParent(), list) << row;
    }
    EXPECT_NE(w.drop->GetFocusHighlight(), nullptr);
    // Closed and opened again, it holds one set of rows, no more.
    const int32_t items = w.ItemsInScene();
    w.drop->CloseList();
    w.drop->Open();
    EXPECT_EQ(w.ItemsInScene(), items);
}

// The frames deleted again after they were made again, or the list frame and the current
// frame in one frame: each time one set of rows comes back in the newest list frame, and the
// scene holds no more items than after the first open.
TEST(DropDown, FramesDeletedAgainGiveOneSetOfRowsEachTime)
{
    for (const bool both : {false, true})
    {
        SCOPED_TRACE(both ? "both frames at once" : "the list frame twice");
        DropWorld w;
        w.Entries(10);
        w.Frame();
        w.drop->Open();
        const int32_t items = w.ItemsInScene();
        for (int round = 0; round < 2; ++round)
        {
            SCOPED_TRACE(round);
            w.scene.DeleteItem(w.drop->GetListFrame()->GetFullID());
            if (both)
                w.scene.DeleteItem(w.drop->GetCurrentFrame()->GetFullID());
            w.Frame();
            cIP2_2DP* list = w.drop->GetListFrame();
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(w.drop->GetRowItemCount(), 6);
            for (int32_t row = 0; row < 6; ++row)
            {
                ASSERT_NE(w.drop->GetRowItem(row), nullptr) << row;
                EXPECT_EQ(w.drop->GetRowItem(row)->GetParent(), list) << row;
            }
            EXPECT_EQ(w.ItemsInScene(), items);
        }
    }
}
} // namespace

namespace
{
constexpr uint32_t kPreviewField = 11;
struct Previewed
{
    int calls = 0;
    bool set = true;
    bool preview = false;
    uint32_t entry = 0;
    const cIP2_2DP* item = nullptr;
} s_previewed;

uint32_t PreviewField(cNDS_CallbackData* record)
{
    ++s_previewed.calls;
    s_previewed.set = record->m_bSet;
    s_previewed.preview = record->m_bPreview;
    s_previewed.entry = record->m_OutID;
    s_previewed.item = record->m_pItem;
    return 1;
}

bool RegisterPreview(cIP2_CallbackInterface* callbacks)
{
    return callbacks->RegisterCallback((12002u << 16) | kPreviewField, reinterpret_cast<cIP2_CallbackFunc>(&PreviewField));
}

TEST(DropDown, MovingOverTheOpenRowsSendsAndPreviewsTheEntryButChoosesNothing)
{
    DropWorld w;
    ASSERT_TRUE(w.ui.GetNDS().Initialise({&RegisterPreview}));
    ASSERT_NE(w.ui.GetNDS().AddField(kPreviewField), nullptr);
    s_previewed = Previewed{};
    w.Entries(6);
    cIP2_2DP* target = w.scene.CreateItem(cIP2_2DMenu::kType, 30, 0);
    w.drop->GetBinding().m_SendToID = target->GetFullID();
    w.drop->SetNDSLocalFieldID((12002u << 16) | kPreviewField);
    w.drop->SetCanPreview(true);
    w.Frame();
    const uint32_t chosenBefore = w.drop->GetNDSGlobalContext();
    w.drop->Open();
    ASSERT_TRUE(w.drop->NavigateDown(true, 1));
    ASSERT_TRUE(w.drop->NavigateDown(true, 1));
    const uint32_t third = (13003u << 16) | 3u;
    EXPECT_EQ(target->GetBinding().m_ID, third);
    EXPECT_EQ(target->GetNDSGlobalContext(), third);
    EXPECT_EQ(s_previewed.calls, 2);
    EXPECT_TRUE(s_previewed.preview);
    EXPECT_FALSE(s_previewed.set);
    EXPECT_EQ(s_previewed.entry, third);
    EXPECT_NE(s_previewed.item, w.drop) << "the callback sees a stand-in";
    EXPECT_EQ(w.drop->GetNDSGlobalContext(), chosenBefore);
    // Closed, the send-to item takes the current value back.
    w.drop->CloseList();
    EXPECT_EQ(target->GetNDSGlobalContext(), w.drop->GetCurrentClone()->GetNDSGlobalContext());
    // Closed, a move sends nothing on.
    s_previewed.calls = 0;
    w.drop->OnScroll(-1.0f);
    EXPECT_EQ(s_previewed.calls, 0);
    const int32_t top = w.drop->GetTopIndex();
    w.drop->OnScroll(std::nanf("")); // no number is made a row count
    w.drop->OnScroll(INFINITY);
    EXPECT_EQ(w.drop->GetTopIndex(), top);
}
} // namespace

namespace
{
constexpr uint32_t kDeleteField = 12;
cIP2_2DScene* s_scene = nullptr;
uint32_t s_victim = 0;
int s_deleteCalls = 0;
uint32_t DeleteField(cNDS_CallbackData*)
{
    ++s_deleteCalls;
    s_scene->DeleteItem(s_victim);
    return 1;
}

bool RegisterDelete(cIP2_CallbackInterface* callbacks)
{
    return callbacks->RegisterCallback((12002u << 16) | kDeleteField,
                                       reinterpret_cast<cIP2_CallbackFunc>(&DeleteField));
}

// Choosing a row by the pointer runs the field callback; one that deletes the drop-down ends
// the choice there (ASan).
TEST(DropDown, AChoiceWhoseCallbackDeletesTheDropDownEndsWithTheCallback)
{
    DropWorld w;
    ASSERT_TRUE(w.ui.GetNDS().Initialise({&RegisterDelete}));
    ASSERT_NE(w.ui.GetNDS().AddField(kDeleteField), nullptr);
    w.Entries(6);
    w.drop->SetNDSLocalFieldID((12002u << 16) | kDeleteField);
    w.Frame();
    s_scene = &w.scene;
    s_victim = w.drop->GetFullID();
    s_deleteCalls = 0;
    cIP2_RFlowSystem flow;
    // The current-value line is the drop-down's top 40 units, the list frame below it.
    float x = 0.0f, top = 0.0f;
    w.ui.ScreenToCentred(&x, &top);
    top -= 100.0f;
    flow.GetTracker().m_current.y = top + 20.0f;
    w.drop->Click(0);
    ASSERT_TRUE(w.drop->IsOpen());
    w.Frame();
    flow.GetTracker().m_current.y = top + 60.0f;
    EXPECT_FALSE(w.drop->Click(0));
    EXPECT_EQ(s_deleteCalls, 1);
    EXPECT_EQ(cIP2_2DScene::FindItem(&w.scene, s_victim), nullptr);
    s_scene = nullptr;
}
} // namespace

namespace
{
// Opened in a scene with no ID left for its rows, the drop-down still steps entry by entry.
TEST(DropDown, OpenedInAFullSceneStepsOneEntryAtATime)
{
    DropWorld w;
    w.Entries(10);
    w.Frame();
    ASSERT_TRUE(w.drop->AreFramesBuilt());
    for (uint32_t i = 7; i < cIP2_2DScene::kIDCapacity; ++i)
        if (w.scene.GetItemByIndex(i) == nullptr)
        {
            ASSERT_NE(w.scene.CreateItem(cIP2_2DMenu::kType, i, 0), nullptr);
        }
    w.drop->Open();
    ASSERT_EQ(w.drop->GetRowItemCount(), 0);
    w.Frame();
    for (int32_t step = 1; step <= 2; ++step)
    {
        EXPECT_TRUE(w.drop->NavigateDown(true, 1));
        EXPECT_EQ(w.drop->GetTopIndex() + w.drop->GetHighlightRow(), step);
        EXPECT_EQ(w.drop->GetOpenTop() + w.drop->GetOpenRow(), step);
    }
    w.drop->CloseList();
}
} // namespace

namespace
{
// The preview runs the same field callback as a choice: one that deletes the drop-down ends
// the step or the drag there (ASan).
TEST(DropDown, APreviewWhoseCallbackDeletesTheDropDownEndsTheMove)
{
    for (int move = 0; move < 3; ++move)
    {
        SCOPED_TRACE(move);
        DropWorld w;
        ASSERT_TRUE(w.ui.GetNDS().Initialise({&RegisterDelete}));
        ASSERT_NE(w.ui.GetNDS().AddField(kDeleteField), nullptr);
        w.Entries(6);
        cIP2_2DP* target = w.scene.CreateItem(cIP2_2DMenu::kType, 30, 0);
        w.drop->GetBinding().m_SendToID = target->GetFullID();
        w.drop->SetNDSLocalFieldID((12002u << 16) | kDeleteField);
        w.drop->SetCanPreview(true);
        w.Frame();
        w.drop->Open();
        w.drop->SetHighlightRow(1);
        s_scene = &w.scene;
        s_victim = w.drop->GetFullID();
        s_deleteCalls = 0;
        if (move == 0)
            EXPECT_TRUE(w.drop->NavigateDown(true, 1));
        else if (move == 1)
            EXPECT_TRUE(w.drop->NavigateUp(true, 1));
        else
            w.drop->OnDrag(0.0f, 0.0f);
        EXPECT_EQ(s_deleteCalls, 1);
        EXPECT_EQ(cIP2_2DScene::FindItem(&w.scene, s_victim), nullptr);
        s_scene = nullptr;
    }
}
} // namespace
namespace
{
constexpr uint32_t kEntriesField = 13;
int32_t s_entries = 20;
uint32_t EntriesField(cNDS_CallbackData* record)
{
    FillStore(*record->m_pStore, s_entries);
    return 1;
}

bool RegisterEntries(cIP2_CallbackInterface* callbacks)
{
    return callbacks->RegisterCallback((12002u << 16) | kEntriesField,
                                       reinterpret_cast<cIP2_CallbackFunc>(&EntriesField));
}

// Bound to a field that comes back with fewer entries while the drop-down was scrolled down:
// it shows the first entry, not none, and later pulls keep the window on the entries.
TEST(DropDown, FewerEntriesWhileScrolledShowTheFirstEntry)
{
    DropWorld w;
    ASSERT_TRUE(w.ui.GetNDS().Initialise({&RegisterEntries}));
    w.ui.GetNDS().AddField(kEntriesField)->m_bTable = true;
    w.drop->GetBinding().m_FieldID = (12002u << 16) | kEntriesField;
    s_entries = 20;
    w.drop->SetFlag(cIP2_2DP::kDirty_Data);
    ASSERT_TRUE(w.drop->UpdateData());
    w.Frame();
    ASSERT_NE(w.drop->GetCurrentClone(), nullptr);
    w.drop->Open();
    for (int i = 0; i < 12; ++i)
        w.drop->NavigateDown(true, 1);
    w.drop->CloseList();
    ASSERT_GT(w.drop->GetOpenTop(), 3);
    s_entries = 3;
    for (int pull = 0; pull < 2; ++pull)
    {
        SCOPED_TRACE(pull);
        w.drop->SetFlag(cIP2_2DP::kDirty_Data);
        ASSERT_TRUE(w.drop->UpdateData());
        EXPECT_EQ(w.drop->GetEntryCount(), 3);
        EXPECT_EQ(w.drop->GetTopIndex(), 0);
        EXPECT_EQ(w.drop->GetCursor(), 0);
        EXPECT_EQ(w.drop->GetHighlightRow(), 0);
        EXPECT_EQ(w.drop->GetCurrentClone()->GetNDSGlobalContext(), (13003u << 16) | 1u);
    }
}
} // namespace

namespace
{
constexpr uint32_t kTapField = 13;
std::vector<uint32_t> s_tapped;
uint32_t TapField(cNDS_CallbackData* record)
{
    s_tapped.push_back(record->m_InID);
    record->m_OutID = record->m_InID;
    return 1;
}

bool RegisterTap(cIP2_CallbackInterface* callbacks)
{
    return callbacks->RegisterCallback((12002u << 16) | kTapField, reinterpret_cast<cIP2_CallbackFunc>(&TapField));
}

// Open, a release over a row chooses that row, not the one the highlight was left on; a
// release away from it chooses nothing and keeps it open.
TEST(DropDown, ATapOnAnOpenRowChoosesThatRow)
{
    XDisplayManager* displays = XDisplayManager::GetInstance();
    displays->Reset();
    auto* display = new BareDisplay;
    display->Reset();
    const uint32_t id = displays->Create(display, "TapDisplay", nullptr);
    ASSERT_NE(id, 0u);
    ASSERT_EQ(displays->Get(id), XDisplayManager::kGet_Current);
    struct Case
    {
        const char* what;
        int32_t row;
        bool away;
        std::vector<uint32_t> chosen;
    } cases[] = {
        {"row 2", 2, false, {(13003u << 16) | 3u}},
        {"row 0", 0, false, {(13003u << 16) | 1u}},
        {"row 2 released away", 2, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        DropWorld w;
        ASSERT_TRUE(w.ui.GetNDS().Initialise({&RegisterTap}));
        ASSERT_NE(w.ui.GetNDS().AddField(kTapField), nullptr);
        w.Entries(6);
        w.drop->SetNDSLocalFieldID((12002u << 16) | kTapField);
        w.Frame();
        w.drop->Open();
        ASSERT_TRUE(w.drop->IsOpen());
        w.drop->NavigateDown(true, 1); // the highlight left on row 1
        s_tapped.clear();
        cIP2_RFlowSystem flow;
        // The current-value line is the drop-down's top 40 units, the rows 40 high below it.
        float x = 0.0f, top = 0.0f;
        w.ui.ScreenToCentred(&x, &top);
        flow.GetTracker().m_current.y = top - 100.0f + 40.0f + 40.0f * static_cast<float>(c.row) + 20.0f;
        w.ui.m_ClickMode = c.away ? 1 : 0;
        w.drop->OnRelease();
        w.ui.m_ClickMode = 0;
        EXPECT_EQ(s_tapped, c.chosen);
        EXPECT_EQ(w.drop->IsOpen(), c.away);
        if (!c.away)
        {
            EXPECT_EQ(w.drop->GetCursor(), c.row);
        }
    }
    displays->Reset();
}
} // namespace

namespace
{
// Folded, a drop-down takes the finger only on its current-value line: the rows' room below it
// belongs to what lies there (the next option's line in a column of them).
TEST(DropDown, FoldedItIsPickedOnlyOnItsLine)
{
    DropWorld w;
    w.Entries(6);
    w.Frame();
    w.Frame();
    struct Case
    {
        float y;
        bool picked;
    } cases[] = {{90.0f, true}, {65.0f, true}, {40.0f, false}, {-50.0f, false}, {-95.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(w.scene.PickItem(0.0f, c.y, 0.0f, 0.0f, 1.0f) == w.drop, c.picked);
    }
    w.drop->Open();
    w.Frame();
    EXPECT_EQ(w.scene.PickItem(0.0f, -50.0f, 0.0f, 0.0f, 1.0f), w.drop) << "open, its rows take the finger";
}

// In a column of folded drop-downs a line apart, each line's tap finds its own drop-down, though
// each one's open room covers the lines below it.
TEST(DropDown, InAColumnEachLineFindsItsOwn)
{
    DropWorld w;
    std::vector<cIP2_2DDropDown*> column = {w.drop};
    for (uint32_t i = 0; i < 2; ++i)
    {
        auto* next = static_cast<cIP2_2DDropDown*>(w.scene.CreateItem(cIP2_2DDropDown::kType, 7 + i, 0));
        next->SetRectXYWH(0.0f, -50.0f * static_cast<float>(i + 1), 300.0f, 200.0f);
        next->SetTemplateID(w.rowTemplate->GetFullID());
        next->SetCurrentTemplateID(w.current->GetFullID());
        next->SetCurrentFocusTemplateID(w.focusTemplate->GetFullID());
        column.push_back(next);
    }
    for (cIP2_2DDropDown* drop : column)
    {
        FillStore(*drop->GetDataList(), 3);
        drop->SetNDSDataMaxElements(3);
    }
    w.Frame();
    w.Frame();
    for (size_t i = 0; i < column.size(); ++i)
    {
        SCOPED_TRACE(i);
        // Line i: the top 40 units of a drop-down 200 high at y -50 i.
        EXPECT_EQ(w.scene.PickItem(0.0f, 80.0f - 50.0f * static_cast<float>(i), 0.0f, 0.0f, 1.0f), column[i]);
    }
}
} // namespace
