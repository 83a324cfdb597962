// The scene's frame: what its update refreshes when it is and is not the flow's current scene
// (and an item reading through a data parent pulling again once the parent sends), the jobs'
// clip rectangles, the draw's top menu, the context item, the scene events, and the
// same frames on the caller and on eight workers.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_CallbackRecord.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
constexpr uint16_t kProbe = 7003;
constexpr uint32_t kActivator = 11005u << 16 | 5u;

// A menu-like item that counts what the frame asks of it and records what it draws.
class Probe : public cIP2_2DP
{
public:
    bool IsMenu() const override { return menu; }
    uint32_t GetActivatorID() const override { return menu ? kActivator : 0u; }
    void CheckActivator() override
    {
        ++activatorChecks;
        Prune();
    }
    bool IsListener() const override { return listener; }
    const char* GetLegendText() const override { return legend.empty() ? nullptr : legend.c_str(); }
    bool UpdateData() override
    {
        ++dataUpdates;
        Prune();
        return cIP2_2DP::UpdateData();
    }
    void Render() override
    {
        if (!legend.empty())
            GetScene()->SetTopMenu(GetLayer(), this);
        cIP2_Drawn drawn;
        drawn.text = GetName();
        drawn.x = GetWorldMatrix().m[3][0];
        drawn.y = GetWorldMatrix().m[3][1];
        drawn.width = GetClipRect().w;
        drawn.height = GetClipRect().h;
        std::memcpy(drawn.rgba, GetFinalColours().c[0], sizeof(drawn.rgba));
        drawn.size = GetClipRect().x + GetClipRect().y;
        drawn.mode = HasFlagBits(kFlag_Clipping) ? 1u : 0u;
        drawn.layer = GetLayer();
        Record(drawn);
        if (whileDrawn)
            std::exchange(whileDrawn, nullptr)(*this);
    }
    void RenderDebug() override { ++outlines; }

    // Deletes the item of this ID on its next activator check or data update, as a list drops
    // its rows.
    void Prune()
    {
        if (prune != 0)
            GetScene()->DeleteItem(std::exchange(prune, 0u));
    }

    uint32_t prune = 0;
    // Runs once, as the item is drawn.
    std::function<void(Probe&)> whileDrawn;
    bool menu = false;
    bool listener = false;
    std::string legend;
    int activatorChecks = 0;
    int dataUpdates = 0;
    int outlines = 0;
};

cIP2_2DP* MakeProbe()
{
    return new Probe();
}

class Flow : public cIP2_RFlowBase
{
};

// A UI that makes probes, runs (play mode 2) and holds a scene.
struct Stage
{
    Stage()
    {
        ui.RegisterItemCreator(kProbe, &MakeProbe);
        ui.GetClock().SetPlayMode(2);
        scene.Initialise(0);
    }
    Probe* Add(uint32_t index, uint32_t parent = 0)
    {
        return static_cast<Probe*>(scene.CreateItem(kProbe, index, parent));
    }
    cIP2_2DSystem ui;
    cIP2_2DScene scene;
};

cIP2_2DEvent* Timeline(cIP2_2DP* item, int32_t number, uint32_t length)
{
    cIP2_2DEvent* event = item->GetOrCreateEventSystem()->GetOrCreateEvent(number);
    event->m_scene_length = length;
    event->m_scenelength_dirty = false;
    return event;
}

struct Recording
{
    Recording() { cIP2_2DP::SetRecorder(&drawn); }
    ~Recording() { cIP2_2DP::SetRecorder(nullptr); }
    std::vector<cIP2_Drawn> drawn;
};
} // namespace

TEST(cIP2_2DSceneFrameTest, ASceneThatIsNotCurrentAnimatesButSkipsItsLocalActivatorsAndData)
{
    for (const bool current : {false, true})
    {
        SCOPED_TRACE(current ? "current" : "not current");
        Stage s;
        s.ui.GetCallbackRegistry().CreateRecord(5, kActivator & 0xFFFFu, 1);
        cIP2_RFlowSystem flow;
        Flow mine, other;
        s.scene.SetFlowScene(&mine);
        flow.SetCurrentScene(current ? static_cast<cIP2_RFlowBase*>(&mine) : &other);

        Probe* menu = s.Add(2);
        menu->menu = true;
        s.scene.RegisterMenuActivator(menu);
        ASSERT_EQ(s.scene.GetLocalActivators().size(), 1u);
        Probe* bound = s.Add(3);
        bound->GetBinding().m_ID = 12001u << 16 | 4u;
        cIP2_2DEvent* event = Timeline(bound, 9, 10);
        event->m_active = true;

        s.scene.Update(1.0f, 0.0);
        s.scene.Update(1.0f, 0.0);
        EXPECT_EQ(event->m_time_offset, 2.0f) << "animated in both";
        EXPECT_EQ(menu->activatorChecks, current ? 2 : 0);
        EXPECT_EQ(bound->dataUpdates, current ? 2 : 0);
        EXPECT_EQ(s.scene.IsDataListDirty(), !current);
        EXPECT_EQ(bound->GetDirty() & 0x0Fu, 0u) << "updated in both";
    }
}

// An item that pulls its data through a data parent (a text inside a list's row) pulls again
// in a later frame when the parent sends (the row rebound to another entry), and only then.
TEST(cIP2_2DSceneFrameTest, AnItemPullsAgainInALaterFrameWhenItsDataParentSends)
{
    Stage s;
    cIP2_RFlowSystem flow;
    Flow mine;
    s.scene.SetFlowScene(&mine);
    flow.SetCurrentScene(&mine);
    Probe* row = s.Add(2);
    Probe* text = s.Add(3, row->GetFullID());
    row->GetBinding().m_FieldID = 12002u << 16 | 1u;
    text->GetBinding().m_FieldID = 12002u << 16 | 2u;
    text->GetBinding().m_DataParentID = row->GetFullID();
    s.scene.Update(1.0f, 0.0);
    ASSERT_EQ(text->dataUpdates, 1);
    text->ClearDirty(cIP2_2DP::kDirty_Data); // as a pull of a known field leaves it
    s.scene.Update(1.0f, 0.0);
    EXPECT_EQ(text->dataUpdates, 2) << "it looks once a frame";
    EXPECT_EQ(text->GetDirty() & cIP2_2DP::kDirty_Data, 0u) << "nothing sent: nothing to pull";
    row->SetDataSent(true);
    s.scene.Update(1.0f, 0.0);
    EXPECT_EQ(text->dataUpdates, 3);
    EXPECT_NE(text->GetDirty() & cIP2_2DP::kDirty_Data, 0u) << "the row sent: the text is stale";
}

// A scene shown behind the current one keeps its items' last pull; the frame it becomes
// current, every item pulls again in that frame (a text inside a row among them), and an
// item a click pulled between frames still pulls in the next one.
TEST(cIP2_2DSceneFrameTest, ItemsOfASceneThatBecomesCurrentPullInItsFirstCurrentFrame)
{
    Stage s;
    cIP2_RFlowSystem flow;
    Flow mine, other;
    s.scene.SetFlowScene(&mine);
    flow.SetCurrentScene(&mine);
    Probe* row = s.Add(2);
    Probe* text = s.Add(3, row->GetFullID());
    row->GetBinding().m_FieldID = 12002u << 16 | 1u;
    text->GetBinding().m_FieldID = 12002u << 16 | 2u;
    text->GetBinding().m_DataParentID = row->GetFullID();
    s.scene.Update(1.0f, 0.0);
    ASSERT_EQ(text->dataUpdates, 1);

    flow.SetCurrentScene(&other);
    s.scene.Update(1.0f, 0.0);
    s.scene.Update(1.0f, 0.0);
    EXPECT_EQ(text->dataUpdates, 1) << "not current: its data is not refreshed";
    flow.SetCurrentScene(&mine);
    s.scene.Update(1.0f, 0.0);
    EXPECT_EQ(text->dataUpdates, 2) << "current again: it pulls in that frame";

    text->UpdateData(); // as a click pulls between two frames
    s.scene.Update(1.0f, 0.0);
    EXPECT_EQ(text->dataUpdates, 4) << "the frame after the click pulls too";
}

TEST(cIP2_2DSceneFrameTest, TheDataListIsRebuiltOnlyWithTwoUsedIdsProvidersFirst)
{
    Stage s;
    s.scene.RebuildDataList();
    EXPECT_TRUE(s.scene.IsDataListDirty()) << "the root alone: one used id";
    EXPECT_TRUE(s.scene.GetDataList().empty());

    Probe* row = s.Add(2);
    Probe* list = s.Add(3);
    Probe* top = s.Add(4);
    Probe* plain = s.Add(5);
    row->GetBinding().m_DataParentID = list->GetFullID();
    list->GetBinding().m_DataParentID = top->GetFullID();
    row->GetBinding().m_ID = 12001u << 16 | 1u;
    plain->GetBinding().m_ID = 12001u << 16 | 2u;
    s.scene.RebuildDataList();
    EXPECT_FALSE(s.scene.IsDataListDirty());
    // The top has two items reading through it, the list one; then the bound items.
    EXPECT_EQ(s.scene.GetDataList(), (std::vector<cIP2_2DP*>{top, list, row, plain}));

    // A deleted entry leaves the list at once, whatever the count of IDs.
    s.scene.DeleteItem(plain->GetFullID());
    EXPECT_EQ(s.scene.GetDataList(), (std::vector<cIP2_2DP*>{top, list, row}));
    s.scene.ActivateDataItems();
    EXPECT_EQ(row->dataUpdates, 1);
}

TEST(cIP2_2DSceneFrameTest, AnItemDeletedByADataUpdateOrAnActivatorIsLeftOutAndNoOtherIs)
{
    for (const bool global : {false, true})
    {
        SCOPED_TRACE(global ? "global activators" : "data items");
        Stage s;
        s.ui.GetCallbackRegistry().CreateRecord(5, kActivator & 0xFFFFu, 1)->m_bIsGlobalActivator = true;
        std::vector<Probe*> items;
        for (uint32_t i = 2; i < 6; ++i)
        {
            Probe* item = s.Add(i);
            item->menu = global;
            item->GetBinding().m_ID = 12001u << 16 | i;
            s.scene.RegisterMenuActivator(item);
            items.push_back(item);
        }
        // The first deletes the last, the second the first, which has run already.
        items[0]->prune = items[3]->GetFullID();
        items[1]->prune = items[0]->GetFullID();
        if (global)
            s.scene.RunDataMonitors();
        else
        {
            s.scene.RebuildDataList();
            ASSERT_EQ(s.scene.GetDataList().size(), 4u);
            s.scene.ActivateDataItems();
        }
        // Nothing is visited twice or after it went (ASan checks), and the one between runs.
        const int Probe::*count = global ? &Probe::activatorChecks : &Probe::dataUpdates;
        EXPECT_EQ(items[1]->*count, 1);
        EXPECT_EQ(items[2]->*count, 1);
        const std::vector<cIP2_2DP*> left{items[1], items[2]};
        EXPECT_EQ(global ? s.scene.GetGlobalActivators() : s.scene.GetDataList(), left) << "the gone leave";
    }
}

TEST(cIP2_2DSceneFrameTest, ClipRectanglesNarrowDownTheTreeAsOnOneThread)
{
    Stage s;
    Probe* frame = s.Add(2);
    Probe* panel = s.Add(3, frame->GetFullID());
    Probe* inside = s.Add(4, panel->GetFullID());
    Probe* free = s.Add(5, panel->GetFullID());
    frame->SetRectXYWH(0.0f, 0.0f, 100.0f, 100.0f);
    panel->SetRectXYWH(40.0f, 0.0f, 40.0f, 40.0f);
    frame->SetFlagBits(cIP2_2DP::kFlag_Scissorable, true);
    panel->SetFlagBits(cIP2_2DP::kFlag_Scissorable, true);
    free->SetFlagBits(cIP2_2DP::kFlag_InheritScissor, false);

    s.ui.GetWorkerPool().Start(4, -1, 350);
    s.scene.Update(1.0f, 0.0);
    s.ui.GetWorkerPool().Stop();
    EXPECT_EQ(frame->GetClipRect(), (cIP2_Rect{-50.0f, 50.0f, 100.0f, 100.0f}));
    EXPECT_EQ(panel->GetClipRect(), (cIP2_Rect{20.0f, 20.0f, 30.0f, 40.0f}))
        << "cut to its parent's right edge";
    EXPECT_EQ(inside->GetClipRect(), panel->GetClipRect()) << "inherits its parent's";
    EXPECT_TRUE(inside->HasFlagBits(cIP2_2DP::kFlag_Clipping));
    EXPECT_FALSE(free->HasFlagBits(cIP2_2DP::kFlag_Clipping));
    EXPECT_FALSE(s.scene.GetRoot()->HasFlagBits(cIP2_2DP::kFlag_Clipping));
}

TEST(cIP2_2DSceneFrameTest, OfTwoLegendMenusOnALayerTheOneDrawnLaterIsTheTopMenu)
{
    Stage s;
    Recording recording;
    Probe* first = s.Add(2);
    Probe* second = s.Add(3);
    Probe* hidden = s.Add(4);
    first->legend = "First";
    second->legend = "Second";
    hidden->legend = "Hidden";
    first->SetLayer(5);
    second->SetLayer(5);
    hidden->SetLayer(5);
    hidden->SetInvisible(true);
    s.scene.Update(1.0f, 0.0);
    EXPECT_STREQ(s.scene.GetTopMenuLegend(), "");
    s.scene.Draw();
    // The layer lists newest first: second, then first.
    EXPECT_EQ(s.scene.GetTopMenu(), first);
    EXPECT_STREQ(s.scene.GetTopMenuLegend(), "First");
    EXPECT_TRUE(s.scene.HasTopMenuChanged());
    EXPECT_EQ(recording.drawn.size(), 2u) << "the invisible one only loses its redraw bit";
    s.scene.Draw();
    EXPECT_FALSE(s.scene.HasTopMenuChanged());
    EXPECT_FALSE(s.scene.IsDirty());

    // While editing, invisible items draw and selected ones get their outline.
    s.ui.GetClock().SetPlayMode(1);
    hidden->SetSelected(true);
    recording.drawn.clear();
    s.scene.Draw();
    EXPECT_EQ(recording.drawn.size(), 3u);
    EXPECT_EQ(hidden->outlines, 1);
    EXPECT_EQ(first->outlines, 0);
}

TEST(cIP2_2DSceneFrameTest, AnItemMovedOrDeletedAsItsLayerIsDrawnIsNeitherSkippedNorReadAfterItWent)
{
    const struct
    {
        const char* name;
        std::function<void(Stage&, Probe&)> action;
        const char* drawn;
    } rows[] = {
        {"the drawn item moves itself to a later layer", [](Stage&, Probe& b) { b.SetLayer(5); },
         "B A B D C"},
        {"it deletes the next item of its layer",
         [](Stage& s, Probe&) { s.scene.DeleteItem(s.scene.GetItemByName("A")->GetFullID()); }, "B D C"},
        {"it moves the next item to a later layer",
         [](Stage& s, Probe&) { s.scene.GetItemByName("A")->SetLayer(5); }, "B A D C"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        Stage s;
        const char* names[] = {"A", "B", "C", "D"};
        for (uint32_t i = 0; i < 4; ++i)
        {
            Probe* item = s.Add(i + 2);
            item->SetName(names[i]);
            item->SetFlagBits(cIP2_2DP::kFlag_Active | cIP2_2DP::kFlag_ParentActive, true);
            item->SetLayer(i < 2 ? 1 : 5);
        }
        // Layer 1 is B then A, layer 5 D then C.
        static_cast<Probe*>(s.scene.GetItemByName("B"))->whileDrawn = [&](Probe& b) { row.action(s, b); };
        Recording recording;
        s.scene.Draw();
        std::string drawn;
        for (const cIP2_Drawn& entry : recording.drawn)
            drawn += (drawn.empty() ? "" : " ") + entry.text;
        EXPECT_EQ(drawn, row.drawn);
    }
}

TEST(cIP2_2DSceneFrameTest, ASecondContextItemDeactivatesTheFirst)
{
    Stage s;
    Probe* popup = s.Add(2);
    Probe* menu = s.Add(3);
    s.scene.SetContextItem(popup);
    EXPECT_TRUE(popup->IsActive());
    s.scene.SetContextItem(menu);
    EXPECT_FALSE(popup->IsActive());
    EXPECT_TRUE(menu->IsActive());
    EXPECT_EQ(s.scene.GetContextItem(), menu);
    s.scene.DeleteItem(menu->GetFullID());
    EXPECT_EQ(s.scene.GetContextItem(), nullptr) << "a deleted item is no longer the context item";
}

TEST(cIP2_2DSceneFrameTest, SceneEventsReachTheItemsTheirModeNamesAndAlwaysPokeTheListener)
{
    Stage s;
    Probe* listener = s.Add(2);
    listener->menu = true;
    listener->listener = true;
    Probe* parent = s.Add(3);
    Probe* child = s.Add(4, parent->GetFullID());
    cIP2_2DEvent* heard = Timeline(listener, 12, 10);
    cIP2_2DEvent* parentEvent = Timeline(parent, 12, 10);
    cIP2_2DEvent* childEvent = Timeline(child, 12, 10);
    EXPECT_EQ(s.scene.GetListenerMenu(), listener);

    s.scene.SendSceneEvent(0, 12, 6, 0, parent->GetFullID());
    EXPECT_FALSE(heard->m_active) << "run once and stopped";
    EXPECT_EQ(heard->m_time_offset, 1.0f);
    EXPECT_FALSE(parentEvent->m_active) << "mode 6 plays nothing more";

    s.scene.SendSceneEvent(3, 12, 2, 0, parent->GetFullID());
    EXPECT_FALSE(parentEvent->m_active);
    EXPECT_TRUE(childEvent->m_active) << "mode 2: the children";
    EXPECT_EQ(childEvent->m_time_offset, 3.0f);

    childEvent->m_active = false;
    childEvent->m_time_offset = 7.0f;
    s.scene.SendSceneEvent(31268, 12, 0, 0, child->GetFullID());
    EXPECT_TRUE(childEvent->m_active);
    EXPECT_EQ(childEvent->m_time_offset, 7.0f) << "31268 keeps the time";
    EXPECT_EQ(s.scene.GetItemEvent(4, 12), childEvent);
    EXPECT_EQ(s.scene.GetItemEvent(4, 13), nullptr);

    s.scene.CancelAllEvents();
    EXPECT_FALSE(childEvent->m_active);
    s.scene.SetEventStateOnTree(12, parent, 5.0f);
    EXPECT_TRUE(parentEvent->m_active);
    EXPECT_TRUE(childEvent->m_active);
    EXPECT_EQ(childEvent->m_time_offset, 5.0f);
    s.scene.SetEventStateOnTree(12, parent, -1.0f);
    EXPECT_FALSE(childEvent->m_active);
    EXPECT_EQ(childEvent->m_time_offset, 5.0f);
}

TEST(cIP2_2DSceneFrameTest, A999ItemSceneDrawsTheSameOnTheCallerAndOnEightWorkers)
{
    auto run = [](bool workers)
    {
        Stage s;
        Recording recording;
        for (uint32_t i = 2; i < cIP2_2DScene::kIDCapacity; ++i)
        {
            Probe* item = s.Add(i, i > 2 ? (kProbe << 16 | (i / 2 + 1)) : 0u);
            item->SetName(std::to_string(i));
            item->SetRectXYWH(float(i % 7) * 3.0f - 9.0f, float(i % 5) * 2.0f - 4.0f, 40.0f + float(i % 11),
                              30.0f + float(i % 13));
            item->SetLayer(static_cast<int32_t>(i % cIP2_2DP::kLayerCount));
            item->SetFlagBits(cIP2_2DP::kFlag_Scissorable, i % 3 == 0);
            Timeline(item, 9, 1000)->m_active = true;
        }
        if (workers)
            s.ui.GetWorkerPool().Start(8, -1, 350);
        for (int frame = 0; frame < 60; ++frame)
        {
            for (uint32_t i = 2 + frame % 17; i < cIP2_2DScene::kIDCapacity; i += 97)
                s.scene.GetItemByIndex(i)->SetAngle(float(frame) * 3.0f + float(i));
            s.scene.SetRefreshAll(frame % 20 == 0);
            s.scene.Update(1.0f, double(frame) / 60.0);
            s.scene.Draw();
        }
        s.ui.GetWorkerPool().Stop();
        EXPECT_EQ(s.scene.GetItemEvent(500, 9)->m_time_offset, 60.0f);
        return recording.drawn;
    };
    const std::vector<cIP2_Drawn> inline_ = run(false);
    const std::vector<cIP2_Drawn> pooled = run(true);
    ASSERT_EQ(inline_.size(), 60u * 998u);
    ASSERT_EQ(pooled.size(), inline_.size());
    size_t differing = 0;
    for (size_t i = 0; i < inline_.size(); ++i)
    {
        const cIP2_Drawn& a = inline_[i];
        const cIP2_Drawn& b = pooled[i];
        if (a.text != b.text || a.x != b.x || a.y != b.y || a.width != b.width || a.height != b.height ||
            a.size != b.size || a.mode != b.mode || std::memcmp(a.rgba, b.rgba, sizeof(a.rgba)) != 0)
            ++differing;
    }
    EXPECT_EQ(differing, 0u);
}

// The frame's passes end at the highest index in use: an item in the table's last slot, created
// after the scene's frames began, is met, and so are the items left below it once it is deleted
// and one created above them then.
TEST(cIP2_2DSceneFrameTest, TheFramesPassesMeetTheItemsUpToTheHighestIndexInUse)
{
    Stage s;
    const auto animated = [](Probe* item)
    {
        cIP2_2DEvent* event = Timeline(item, 9, 100);
        event->m_active = true;
        return event;
    };
    cIP2_2DEvent* low = animated(s.Add(2));
    cIP2_2DEvent* middle = animated(s.Add(500));
    s.scene.Update(1.0f, 0.0);
    EXPECT_EQ(middle->m_time_offset, 1.0f);

    Probe* last = s.Add(cIP2_2DScene::kIDCapacity - 1);
    ASSERT_NE(last, nullptr);
    cIP2_2DEvent* top = animated(last);
    s.scene.Update(1.0f, 0.0);
    EXPECT_EQ(top->m_time_offset, 1.0f) << "the last slot, added after the first frame";
    EXPECT_EQ(last->GetDirty() & 0x0Fu, 0u) << "and updated";

    ASSERT_TRUE(s.scene.DeleteItem(last->GetFullID()));
    Probe* above = s.Add(600);
    cIP2_2DEvent* next = animated(above);
    s.scene.Update(1.0f, 0.0);
    EXPECT_EQ(low->m_time_offset, 3.0f);
    EXPECT_EQ(middle->m_time_offset, 3.0f);
    EXPECT_EQ(next->m_time_offset, 1.0f) << "above the others once the top went";
    EXPECT_EQ(above->GetDirty() & 0x0Fu, 0u);
}

// A focus target asked for takes the focus from the item holding it at the scene's next draw,
// once: not after its move was cancelled, not once its item is gone, and a later draw leaves the
// focus where the player put it. The target stays set (a move under way, for the screens) until it is cleared; an id with
// a zero half asks for nothing.
TEST(cIP2_2DSceneFrameTest, AFocusTargetIsFocusedOnceAtTheNextDrawUnlessItsMoveWasCancelled)
{
    const struct
    {
        const char* name;
        bool cancel, deleteTarget, focused;
    } cases[] = {{"asked", false, false, true}, {"cancelled", true, false, false}, {"gone", false, true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Stage s;
        cIP2_RFlowSystem flow;
        Flow mine;
        s.scene.SetFlowScene(&mine);
        flow.SetCurrentScene(&mine);
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
        Probe* target = s.Add(2);
        Probe* other = s.Add(3);
        for (Probe* item : {target, other})
        {
            item->SetFlagBits(cIP2_2DP::kFlag_Focusable | cIP2_2DP::kFlag_Clickable, true);
            item->SetActive(true);
        }
        // The player on the other item, before the move is asked for.
        s.scene.Draw();
        s.scene.FocusItemOrHand(other, 0);
        s.scene.Draw();
        ASSERT_EQ(cIP2_FocusSystem::GetGlobalFocus(), other);
        const uint32_t id = target->GetFullID();
        s.scene.SetFocusTarget(id);
        EXPECT_TRUE(s.scene.HasFocusTarget());
        EXPECT_TRUE(s.scene.IsFocusMovePending());
        if (c.cancel)
            s.scene.CancelFocusMove();
        if (c.deleteTarget)
            s.scene.DeleteItem(id);
        s.scene.Draw();
        EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), c.focused ? static_cast<cIP2_2DP*>(target) : other);
        EXPECT_FALSE(s.scene.IsFocusMovePending());
        EXPECT_EQ(s.scene.GetFocusTarget(), id) << "kept until cleared";
        s.scene.FocusItemOrHand(other, 0);
        s.scene.Draw();
        EXPECT_EQ(cIP2_FocusSystem::GetGlobalFocus(), other) << "made once";
        s.scene.ClearFocusTarget();
        EXPECT_FALSE(s.scene.HasFocusTarget());
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
    }
    Stage s;
    s.scene.SetFocusTarget(7003u << 16);
    EXPECT_FALSE(s.scene.HasFocusTarget());
    EXPECT_FALSE(s.scene.IsFocusMovePending());
}
