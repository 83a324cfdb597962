// Navigation: how flow items enter, leave, park and come back on the stack of shown items.
#include <gtest/gtest.h>

#include <utility>

#include "HUX/src/XS/actions/cullsort/steadystate/AllocationCounter.h"
#include "HUX/src/XT/PoolWarmUp.h"
#include "ui/Flow/FlowTestKit.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Items/cIP2_2DScene.h"

using namespace FlowTest;

namespace
{
class Navigation : public ::testing::Test
{
protected:
    // Nine items share five scene files, so two items can show the same file: A and E both use
    // a.json. Item 5 names missing.json, which the loop above does not set up, and item 9 names
    // index 77 as its background, an id no item here carries.
    void SetUp() override
    {
        for (const char* name : {"a.json", "b.json", "d.json", "s.json", "bg.json"})
            kit.Scene(name);
        ASSERT_TRUE(kit.Start({
            Item(Id(kScene, 1), SceneKeys("a.json", "\"m_Name\": \"A\"")),
            Item(Id(kScene, 2), SceneKeys("b.json", "\"m_Name\": \"B\"")),
            Item(Id(kScene, 3), SceneKeys("d.json", "\"m_Name\": \"D\", \"m_bIsDialog\": true")),
            Item(Id(kScene, 4), SceneKeys("s.json", "\"m_Name\": \"S\", \"m_bIsDialog\": true, \"m_bSystemMenu\": true")),
            Item(Id(kScene, 5), SceneKeys("missing.json", "\"m_Name\": \"Missing\"")),
            Item(Id(kScene, 6), SceneKeys("bg.json", "\"m_Name\": \"BG\"")),
            Item(Id(kScene, 7), SceneKeys("a.json", "\"m_Name\": \"E\", \"m_bIsDialog\": true")),
            Item(Id(kScene, 8), SceneKeys("b.json", "\"m_Name\": \"WithBG\", \"m_BGSceneID\": " +
                                                        std::to_string(Id(kScene, 6)))),
            Item(Id(kScene, 9), SceneKeys("b.json", "\"m_Name\": \"NoBG\", \"m_BGSceneID\": " +
                                                        std::to_string(Id(kScene, 77)))),
        }));
    }
    // Looks the item up by index and returns what the flow shows for it. Tests compare the
    // returned pointer to tell a re-entered item from a new one.
    cIP2_RFlowBase* Show(uint32_t index) { return kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, index)), nullptr, 0); }
    cIP2_RFlowNavigation& nav() { return kit.flow.GetNavigation(); }
    // Lists the active stack from the bottom up, so A, D, S means that S is on top.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : kit.flow.GetNavigation().GetActive())
            names.push_back(entry->GetName());
        return names;
    }
    typedef std::vector<std::string> Texts;

    Kit kit;
};
} // namespace

TEST_F(Navigation, AnItemInPlayIsReenteredNotClonedAgainEvenWhileItLeaves)
{
    cIP2_RFlowBase* a = Show(1);
    ASSERT_NE(a, nullptr);
    cIP2_2DScene* scene = a->GetScene();
    // Showing an item already in play must hand back the same object with the same scene and add
    // no second entry.
    EXPECT_EQ(Show(1), a);
    EXPECT_EQ(a->GetScene(), scene);
    EXPECT_EQ(nav().GetActive().size(), 1u);

    // Not returnable and deletable together send the item to the removal list instead of the
    // parked one. A bare Update lets the test look while the item still waits there.
    a->SetReturnable(false);
    a->SetDeletable(true);
    kit.flow.Update(false, 1.0f, 0.0);
    ASSERT_EQ(nav().GetRemoved().size(), 1u) << "about to be deleted";
    EXPECT_EQ(Show(1), a);
    EXPECT_TRUE(nav().GetRemoved().empty());
    EXPECT_EQ(Names(), Texts{"A"});
    // The re-entry must also clear the deletable flag. If it stayed set, the frame below could
    // remove the item that was just shown again.
    EXPECT_FALSE(a->IsDeletable());
    kit.Frame();
    EXPECT_EQ(Names(), Texts{"A"});
}

// Going back from a dialog or a system menu returns to the scene shown below it; from another
// scene, to an inactive scene below the top, and with none there, to nothing.
TEST_F(Navigation, ADialogOrASystemMenuGoesBackToTheSceneShownBelowIt)
{
    cIP2_RFlowBase* a = Show(1);
    Show(2);
    // The stack is A below B, both active. A dialog or system menu therefore returns to A, while
    // the plain case needs an inactive scene and A is not one, so it gets null.
    const struct
    {
        bool dialog;
        bool systemMenu;
        cIP2_RFlowBase* back;
    } cases[] = {
        {true, false, a},
        {false, true, a},
        {true, true, a},
        {false, false, nullptr},
    };
    for (const auto& c : cases)
    {
        // The trace joins both flags as words, so a failure in the first case is marked
        // "truefalse".
        SCOPED_TRACE(testing::Message() << c.dialog << c.systemMenu);
        EXPECT_EQ(kit.flow.FindReturnScene(c.dialog, c.systemMenu), c.back);
    }
}

TEST_F(Navigation, ADialogGoesBelowASystemMenuDialog)
{
    Show(1);
    Show(4);
    // D is shown last, yet it is inserted under S. Simple push order would give A, S, D.
    Show(3);
    EXPECT_EQ(Names(), (Texts{"A", "D", "S"}));
}

TEST_F(Navigation, ADialogClosedUnderAnotherStaysUntilTheUpperOneGoes)
{
    Show(1);
    Show(3);
    Show(7);
    // D lies under E when it is closed, so two whole frames pass and it must still be listed.
    nav().CloseByID(Id(kScene, 3));
    kit.Frame();
    kit.Frame();
    EXPECT_EQ(Names(), (Texts{"A", "D", "E"}));
    // Only E is closed here. D goes with it because its own earlier close is still pending, which
    // leaves A alone.
    nav().CloseByID(Id(kScene, 7));
    kit.Frame();
    kit.Frame();
    EXPECT_EQ(Names(), Texts{"A"});
}

TEST_F(Navigation, AReturnableSceneLeftAtTheTopIsParkedAndReused)
{
    Show(1);
    cIP2_RFlowBase* b = Show(2);
    cIP2_2DScene* scene = b->GetScene();
    // The item stays returnable and is the top one, so going inactive parks it within one frame
    // rather than sending it to removal.
    b->SetActive(false);
    kit.Frame();
    ASSERT_EQ(nav().GetParked().size(), 1u);
    EXPECT_EQ(Names(), Texts{"A"});
    EXPECT_EQ(nav().GetParked()[0]->GetScene(), scene) << "parked with its scene";
    // Showing B again must empty the parked list, reactivate the same object and put it back on
    // top. Its scene pointer is unchanged, so nothing was loaded a second time.
    EXPECT_EQ(Show(2), b);
    EXPECT_TRUE(nav().GetParked().empty());
    EXPECT_EQ(b->GetScene(), scene);
    EXPECT_TRUE(b->IsActive());
    EXPECT_EQ(Names(), (Texts{"A", "B"}));
}

TEST_F(Navigation, AFailedLoadStaysInTheListAndStopsTheRenderThere)
{
    // Navigate still returns an item when its scene file cannot be loaded, so callers can't take a
    // non-null result as a sign of a loaded scene.
    cIP2_RFlowBase* missing = Show(5);
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(static_cast<cIP2_RFlowScene*>(missing)->IsLoaded());
    EXPECT_EQ(Names(), Texts{"Missing"});
    kit.flow.Update(false, 1.0f, 0.0);
    // Render reports false because the walk over the stack meets the entry that is not loaded.
    EXPECT_FALSE(kit.flow.Render(false, 1.0f));
}

TEST_F(Navigation, ABackgroundIdNamingNothingLeavesTheSlotEmpty)
{
    // Item 8 names item 6 as its background, which fills the slot with BG. Item 9 then names an id
    // that finds no item, and the slot must become null rather than keep the old BG.
    Show(8);
    ASSERT_NE(nav().GetBackgroundSlot(), nullptr);
    EXPECT_EQ(nav().GetBackgroundSlot()->GetName(), "BG");
    EXPECT_TRUE(nav().GetBackgroundSlot()->IsBackground());
    Show(9);
    EXPECT_EQ(nav().GetBackgroundSlot(), nullptr);
    // Runs a whole frame with the slot empty, so code that uses the background has to cope with
    // null.
    kit.Frame();
}

namespace
{
// Each scene's update messages in the frame; the upper scene's first one shows another scene.
Kit* s_stepKit = nullptr;
int s_lowerUpdates = 0;
int s_upperUpdates = 0;
// Id of the item to show from the next update of the upper scene; 0 means none.
uint32_t s_showOnUpdate = 0;

// Adds the comparison as 0 or 1, so messages other than the update leave the count alone.
uint32_t LowerScene(cIP2_2DP*, uint32_t message)
{
    s_lowerUpdates += message == 2;
    return 1;
}

// Navigates from inside the step pass, while the flow is walking the stack. The target is swapped
// for 0 before the call, so one request shows one scene even if another update arrives during or
// after it.
uint32_t UpperScene(cIP2_2DP*, uint32_t message)
{
    if (message != 2)
        return 1;
    ++s_upperUpdates;
    if (const uint32_t target = std::exchange(s_showOnUpdate, 0); target != 0)
        s_stepKit->flow.Navigate(s_stepKit->flow.FindFlowItem(target), nullptr, 0);
    return 1;
}
} // namespace

// A scene shown from a step lands below the system-menu dialog being stepped, shifting it up
// the list: each entry still steps once in the frame.
TEST(NavigationStepPass, AnEntryThatNavigatesWhileSteppingShiftsNoOtherEntrysStep)
{
    Kit kit;
    // The callbacks are plain functions without a context argument, so they reach the kit through
    // this static.
    s_stepKit = &kit;
    cIP2_CallbackInterface& callbacks = kit.ui.GetCallbacks();
    // The numbers 94 and 95 must match the second argument of Id() in the callback keys below;
    // that is how each scene finds its function.
    ASSERT_TRUE(callbacks.RegisterCallback(94u, reinterpret_cast<cIP2_CallbackFunc>(&UpperScene)));
    ASSERT_TRUE(callbacks.RegisterCallback(95u, reinterpret_cast<cIP2_CallbackFunc>(&LowerScene)));
    for (const char* name : {"a.json", "b.json", "s.json"})
        kit.Scene(name);
    const std::string lower = ", \"m_GlobalCallbackID\": " + std::to_string(Id(11006, 95));
    const std::string upper = ", \"m_GlobalCallbackID\": " + std::to_string(Id(11006, 94));
    ASSERT_TRUE(kit.Start({
        Item(Id(kScene, 1), SceneKeys("a.json", "\"m_Name\": \"A\"" + lower)),
        Item(Id(kScene, 2), SceneKeys("b.json", "\"m_Name\": \"B\"")),
        Item(Id(kScene, 4), SceneKeys("s.json", "\"m_Name\": \"S\", \"m_bIsDialog\": true, \"m_bSystemMenu\": true" +
                                                    upper)),
    }));
    // B shown afresh, or B leaving this frame (on the removal list) and taken back.
    for (const bool leaving : {false, true})
    {
        SCOPED_TRACE(leaving ? "taken back from the removal list" : "shown afresh");
        // Both passes start from an empty stack, so nothing left by the first one can affect the
        // second.
        kit.flow.GetNavigation().Reset();
        kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, 1)), nullptr, 0);
        if (leaving)
            kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, 2)), nullptr, 0)->SetRemoveRequested(true);
        kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, 4)), nullptr, 0);
        kit.Frame();
        // Cleared after the settling frame, so the counts cover the single Update below and
        // nothing earlier.
        s_lowerUpdates = s_upperUpdates = 0;
        s_showOnUpdate = Id(kScene, 2);
        kit.flow.Update(false, 1.0f, 0.0);
        std::vector<std::string> names;
        for (const auto& entry : kit.flow.GetNavigation().GetActive())
            names.push_back(entry->GetName());
        // S was at index 1 when it was stepped, and B's arrival there moves it to 2. A walk by
        // plain index from the bottom would meet S again at 2 and count two upper updates; one is
        // required.
        EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "S"}));
        EXPECT_EQ(s_lowerUpdates, 1);
        EXPECT_EQ(s_upperUpdates, 1) << "the dialog that navigated";
        kit.flow.Render(false, 1.0f);
    }
    // The scenes go while the kit still exists. The static is then cleared, because it points to a
    // local object that ends with this test.
    kit.flow.GetNavigation().Reset();
    s_stepKit = nullptr;
}

// Once the shown screens have settled, a frame of the stack makes no allocation of its own. The
// count is the whole process's: the UI's workers, started with the kit, may still be starting
// (and allocating) on a loaded machine, so each runs a job first.
TEST_F(Navigation, ASettledStackStepsWithoutAllocating)
{
    // A plain scene with a dialog on top, so the measured pass has two entries to step. The five
    // frames that follow let both settle first.
    ASSERT_NE(Show(1), nullptr);
    ASSERT_NE(Show(3), nullptr);
    for (int frame = 0; frame < 5; ++frame)
        kit.Frame();
    ASSERT_TRUE(PoolWarmUp::EveryWorker(kit.ui.GetWorkerPool()));
    // Only the navigation's Update runs between Start and Stop. An assertion or string built in
    // that span could allocate and spoil the count.
    AllocationCounter::Start();
    for (int frame = 0; frame < 5; ++frame)
        nav().Update(false, 1.0f, 0.0);
    EXPECT_EQ(AllocationCounter::Stop(), 0u);
    // Shows that both entries were still on the stack, so the zero was not won by stepping an
    // empty list.
    EXPECT_EQ(Names(), (Texts{"A", "D"}));
}

namespace
{
// The leave, reset and exit messages each scene's callback hears, as "<scene name><message>".
std::vector<std::string> s_goings;
Kit* s_goingKit = nullptr;
// Id of the item that the next exit message shows; 0 means none.
uint32_t s_showOnExit = 0;

// Writes the owner's name followed by the message number, so "A9" is A hearing its leave, "A7" its
// reset and "A3" its exit. A root, scene or owner that is null gives "?" as the name, so an exit
// sent after the scene lost its owner would fail the comparison.
uint32_t RecordGoing(cIP2_2DP* root, uint32_t message)
{
    if (message != cIP2_RFlowScene::kMsg_Leave && message != cIP2_RFlowScene::kMsg_Reset &&
        message != cIP2_RFlowScene::kMsg_Exit)
        return 1;
    const cIP2_2DScene* scene = root != nullptr ? root->GetScene() : nullptr;
    const cIP2_RFlowBase* owner = scene != nullptr ? scene->GetFlowScene() : nullptr;
    s_goings.push_back((owner != nullptr ? owner->GetName() : std::string("?")) + std::to_string(message));
    // A screen whose exit shows another screen: the flow is deleting its removals meanwhile.
    if (message == cIP2_RFlowScene::kMsg_Exit && s_showOnExit != 0 && s_goingKit != nullptr)
        s_goingKit->flow.Navigate(s_goingKit->flow.FindFlowItem(std::exchange(s_showOnExit, 0)), nullptr, 0);
    return 1;
}
} // namespace

// However a shown scene goes, its callback hears the leave when the flow leaves it (a scene
// that goes without being left hears none) and then, once, the reset and the exit as the
// scene is destroyed.
TEST(NavigationGoing, EveryWayAShownSceneGoesEndsWithItsExitOnce)
{
    Kit kit;
    s_goingKit = &kit;
    ASSERT_TRUE(
        kit.ui.GetCallbacks().RegisterCallback(96u, reinterpret_cast<cIP2_CallbackFunc>(&RecordGoing)));
    for (const char* name : {"a.json", "b.json", "bg.json"})
        kit.Scene(name);
    const std::string callback = ", \"m_GlobalCallbackID\": " + std::to_string(Id(11006, 96));
    ASSERT_TRUE(kit.Start({
        Item(Id(kScene, 1), SceneKeys("a.json", "\"m_Name\": \"A\"" + callback)),
        Item(Id(kScene, 2), SceneKeys("b.json", "\"m_Name\": \"B\", \"m_BGSceneID\": " +
                                                    std::to_string(Id(kScene, 3)) + callback)),
        Item(Id(kScene, 3), SceneKeys("bg.json", "\"m_Name\": \"G\"" + callback)),
        Item(Id(kScene, 4), SceneKeys("bg.json", "\"m_Name\": \"H\"")),
        Item(Id(kScene, 5),
             SceneKeys("a.json", "\"m_Name\": \"C\", \"m_BGSceneID\": " + std::to_string(Id(kScene, 4)))),
    }));
    auto show = [&](uint32_t index)
    { return kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, index)), nullptr, 0); };
    typedef std::vector<std::string> Texts;
    const struct
    {
        const char* way;
        uint32_t shown;
        // A plain function pointer, so the lambdas capture nothing and get the kit and the shown
        // item as arguments.
        void (*go)(Kit&, cIP2_RFlowBase*);
        Texts heard;
    } cases[] = {
        {"left for another screen",
         1,
         [](Kit&, cIP2_RFlowBase* s)
         {
             // Clearing returnable keeps the scene from being parked, so it is left and then
             // destroyed, and all three messages are heard in order.
             s->SetReturnable(false);
             s->SetActive(false);
             s->SetDeletable(true);
         },
         {"A9", "A7", "A3"}},
        // Parked by the leaving pass before the step pass would send its leave.
        {"parked at the top, then purged",
         1,
         [](Kit& k, cIP2_RFlowBase* s)
         {
             s->SetActive(false);
             k.Frame();
             k.flow.DeleteAllNonSystem();
         },
         {"A7", "A3"}},
        {"closed by id",
         1,
         [](Kit& k, cIP2_RFlowBase* s) { k.flow.GetNavigation().CloseByID(s->GetID()); },
         {"A9", "A7", "A3"}},
        {"the flow reset", 1, [](Kit& k, cIP2_RFlowBase*) { k.flow.Reset(); }, {"A7", "A3"}},
        {"reset in place, then removed",
         1,
         [](Kit&, cIP2_RFlowBase* s)
         {
             // The scene is reset by hand before it is removed. Its destruction must not repeat
             // the message, so the list holds one A7.
             static_cast<cIP2_RFlowScene*>(s)->Reset();
             s->SetDeletable(true);
         },
         {"A7", "A3"}},
        {"the background replaced",
         2,
         [](Kit& k, cIP2_RFlowBase*) { k.flow.Navigate(k.flow.FindFlowItem(Id(kScene, 5)), nullptr, 0); },
         {"G7", "G3"}},
        {"an exit that shows another screen",
         1,
         [](Kit&, cIP2_RFlowBase* s)
         {
             // The exit shows B while removals are being deleted, so the flow has to accept a new
             // entry at that moment. A must still hear the same three messages as in the first
             // case.
             s_showOnExit = Id(kScene, 2);
             s->SetReturnable(false);
             s->SetActive(false);
             s->SetDeletable(true);
         },
         {"A9", "A7", "A3"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.way);
        // The case that resets the flow leaves no loaded flow to navigate, so the file is loaded
        // again before the next one.
        if (!kit.flow.IsInitialised())
        {
            ASSERT_TRUE(kit.flow.Load(kit.FlowPath().c_str()));
        }
        kit.flow.GetNavigation().Reset();
        cIP2_RFlowBase* shown = show(c.shown);
        ASSERT_NE(shown, nullptr);
        kit.Frame();
        kit.Frame();
        // Cleared after the previous stack has gone and the new one has settled, so only messages
        // caused by this case's action are compared.
        s_goings.clear();
        c.go(kit, shown);
        for (int frame = 0; frame < 3; ++frame)
            kit.Frame();
        EXPECT_EQ(s_goings, c.heard);
    }
    // Zero proves that the exit callback ran and used up the request.
    EXPECT_EQ(s_showOnExit, 0u);
    // This check reads the stack left by the last case in the table, so the case whose exit shows
    // B must stay last.
    ASSERT_EQ(kit.flow.GetNavigation().GetActive().size(), 1u) << "the screen the exit showed";
    EXPECT_EQ(kit.flow.GetNavigation().GetActive()[0]->GetName(), "B");
    // Resetting still sends messages to the callback, so the scenes go before the static pointer
    // is cleared.
    kit.flow.GetNavigation().Reset();
    s_goingKit = nullptr;
}
