// The exit step on a flow of screens: a plug with no link, a link back to its own screen, a
// target that does not exist yet, and a link to another screen, taken both by a direct run and
// from the scene's own animation job in the flow's frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Animation/AniStepKit.h"
#include "ui/Animation/cIP2_2DAni_Control.h"
#include "ui/Animation/cIP2_2DAni_Exit.h"
#include "ui/Flow/FlowTestKit.h"
#include "ui/Flow/cIP2_RFlowException.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DPoly.h"

using namespace FlowTest;

namespace
{
// The flow shared by the first tests. Screen A has plug 0 to B, plug 1 back to itself and plug 2
// to item 50, which is never created; any other plug has no link. D is a dialog without links.
// Tests show a screen, put an exit step on it with ExitOn, and either apply the step directly or
// let the flow's frames run it.
class ExitStep : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"a.json", "b.json", "d.json"})
            kit.Scene(name);
        ASSERT_TRUE(kit.Start({
            Item(Id(kScene, 1), SceneKeys("a.json", "\"m_Name\": \"A\""),
                 {Link(1, 0, Id(kScene, 2)), Link(2, 1, Id(kScene, 1)), Link(3, 2, Id(kScene, 50))}),
            Item(Id(kScene, 2), SceneKeys("b.json", "\"m_Name\": \"B\"")),
            Item(Id(kScene, 3), SceneKeys("d.json", "\"m_Name\": \"D\", \"m_bIsDialog\": true")),
        }));
        kit.ui.GetClock().SetPlayMode(2);
    }
    cIP2_RFlowBase* Show(uint32_t index)
    {
        // Navigates with no source item, as if from outside the flow. The result can be null, so
        // the tests check it before use.
        return kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, index)), nullptr, 0);
    }
    // An exit of that plug on a new item of the screen's scene, on its running timeline 9.
    cIP2_2DAni_Exit* ExitOn(cIP2_RFlowBase* screen, int32_t plug, float start = 0.0f)
    {
        cIP2_2DP* item = screen->GetScene()->CreateItem(cIP2_2DPoly::kType, 100, 0);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a pointer.
        EXPECT_NE(item, nullptr);
        cIP2_2DEvent* timeline = item->GetOrCreateEventSystem()->GetOrCreateEvent(9);
        cIP2_2DAni_Exit* exit = new cIP2_2DAni_Exit();
        exit->SetStart(start);
        exit->SetLength(1.0f);
        exit->m_keys.outputIndex = plug;
        // The step is handed to the timeline here; the test keeps only a plain pointer and never
        // deletes it.
        timeline->AddStep(exit);
        // Ten ticks are far more than the step's window needs, so where a test finds the timeline
        // stopped, the exit stopped it and not the end of the timeline.
        timeline->m_scene_length = 10;
        timeline->m_scenelength_dirty = false;
        timeline->m_active = true;
        return exit;
    }
    std::vector<std::string> Active() const
    {
        std::vector<std::string> names;
        // The navigation list can also hold entries that are not active, such as a screen left
        // behind that can be returned to, so only active ones are named.
        for (const auto& entry : kit.flow.GetNavigation().GetActive())
            if (entry->IsActive())
                names.push_back(entry->GetName());
        return names;
    }

    // The test framework builds a new fixture for each test, so no test sees the screens or
    // navigation of another.
    Kit kit;
};
} // namespace

TEST_F(ExitStep, APlugWithoutALinkStopsTheTimelineAndOnADialogMarksItDeletable)
{
    cIP2_RFlowBase* a = Show(1);
    ASSERT_NE(a, nullptr);
    cIP2_2DAni_Exit* exit = ExitOn(a, 7);
    // Moved off 0 so that the reset to 0 can be seen.
    exit->GetOwnerEvent()->m_time_offset = 3.0f;
    EXPECT_EQ(exit->Apply(0.0f, 1.0f), cIP2_2DAni::kAniResult_Continue);
    EXPECT_FALSE(exit->GetOwnerEvent()->m_active);
    EXPECT_EQ(exit->GetOwnerEvent()->m_time_offset, 0.0f);
    EXPECT_FALSE(a->IsDeletable());
    EXPECT_TRUE(a->IsActive());

    // The same missing link on a dialog also marks the dialog deletable; the screen above is
    // neither marked nor made inactive.
    cIP2_RFlowBase* d = Show(3);
    ASSERT_NE(d, nullptr);
    cIP2_2DAni_Exit* fromDialog = ExitOn(d, 0);
    fromDialog->Apply(0.0f, 1.0f);
    EXPECT_TRUE(d->IsDeletable());
    EXPECT_FALSE(fromDialog->GetOwnerEvent()->m_active);
}

TEST_F(ExitStep, ALinkBackToItsOwnScreenReplaysTheReEntryInsteadOfNavigating)
{
    cIP2_RFlowBase* a = Show(1);
    ASSERT_NE(a, nullptr);
    cIP2_2DAni_Exit* exit = ExitOn(a, 1);
    cIP2_2DP* owner = exit->GetOwnerItem();
    // Timeline 5 is the one a re-entry replays. Its flag step posts ReEntered, which makes the
    // replay visible from outside.
    cIP2_2DEvent* reentry = owner->GetOrCreateEventSystem()->GetOrCreateEvent(5);
    cIP2_2DAni_SetFlag* flag = new cIP2_2DAni_SetFlag();
    flag->SetLength(1.0f);
    flag->m_keys.name.Set("ReEntered");
    flag->m_keys.value = 1;
    reentry->AddStep(flag);
    EXPECT_EQ(exit->Apply(0.0f, 1.0f), cIP2_2DAni::kAniResult_Continue);
    // No frame has run since Apply, so the replay took place inside the call itself. Only A stays
    // active, so no second screen was opened.
    EXPECT_EQ(a->GetScene()->GetSignal("ReEntered", true), 1);
    EXPECT_EQ(Active(), std::vector<std::string>{"A"});
    EXPECT_FALSE(exit->GetOwnerEvent()->m_active);
}

TEST_F(ExitStep, ATargetThatDoesNotExistHoldsAndALinkToAnotherScreenShowsIt)
{
    cIP2_RFlowBase* a = Show(1);
    ASSERT_NE(a, nullptr);
    cIP2_2DAni_Exit* waiting = ExitOn(a, 2);
    // Hold leaves the timeline running and the step asks again each time; three calls show that
    // the answer does not change while the target is missing.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(waiting->Apply(0.0f, 1.0f), cIP2_2DAni::kAniResult_Hold);
    EXPECT_TRUE(waiting->GetOwnerEvent()->m_active);

    // The same step is reused with the linked plug, so the holds before must not keep it from
    // leaving.
    waiting->m_keys.outputIndex = 0;
    // Set on A only; the check on B at the end shows that it was passed on.
    a->SetContextID(Id(12002, 4));
    EXPECT_EQ(waiting->Apply(0.0f, 1.0f), cIP2_2DAni::kAniResult_Continue);
    EXPECT_FALSE(waiting->GetOwnerEvent()->m_active);
    EXPECT_EQ(Active(), std::vector<std::string>{"B"}) << "a returnable screen left for a screen goes inactive";
    cIP2_RFlowBase* b = kit.flow.GetNavigation().GetActive().back().get();
    EXPECT_EQ(b->GetContextID(), Id(12002, 4)) << "the screen's data goes on";
}

TEST_F(ExitStep, AnExitFromTheScenesOwnAnimationJobLoadsTheNextScreen)
{
    cIP2_RFlowBase* a = Show(1);
    ASSERT_NE(a, nullptr);
    // One frame with A alone, before the exit is added to its scene.
    kit.Frame();
    // The step starts at 2 and is never applied by hand: it has to be reached by the scene's own
    // animation job while the flow is in the middle of a frame.
    ExitOn(a, 0, 2.0f);
    for (int frame = 0; frame < 6; ++frame)
        kit.Frame();
    ASSERT_NE(kit.flow.GetCurrentScene(), nullptr);
    EXPECT_EQ(kit.flow.GetCurrentScene()->GetName(), "B");
    EXPECT_FALSE(kit.log.Has("### WARNING ###"));
}

TEST_F(ExitStep, AnExitBackToItsOwnScreenFromTheReEntryTimelineRunsOncePerReEntry)
{
    cIP2_RFlowBase* a = Show(1);
    ASSERT_NE(a, nullptr);
    // Built by hand and not with ExitOn, since the exit must sit on timeline 5 itself and the
    // timeline must not be set active beforehand.
    cIP2_2DP* item = a->GetScene()->CreateItem(cIP2_2DPoly::kType, 100, 0);
    ASSERT_NE(item, nullptr);
    // The re-entry replays this very timeline: an exit in it back to its own screen would
    // re-enter from inside its own walk.
    cIP2_2DEvent* reentry = item->GetOrCreateEventSystem()->GetOrCreateEvent(5);
    cIP2_2DAni_Exit* exit = new cIP2_2DAni_Exit();
    exit->SetLength(1.0f);
    // Plug 1 leads back to A, which replays timeline 5, which holds this exit. Unless the exit is
    // kept to one run per re-entry, that would go round without end.
    exit->m_keys.outputIndex = 1;
    reentry->AddStep(exit);
    cIP2_2DAni_SetFlag* count = new cIP2_2DAni_SetFlag();
    count->SetLength(1.0f);
    count->m_keys.name.Set("ReEntered");
    count->m_keys.value = 1;
    // Added after the exit, so the signal shows that the flag step was still reached although the
    // exit led back to its own screen.
    reentry->AddStep(count);

    // Starts the timeline the way a re-entry does. When it returns, the signal is posted, the
    // timeline is stopped and A is still the only active screen.
    item->PrimeEvent(5);
    EXPECT_EQ(a->GetScene()->GetSignal("ReEntered", true), 1);
    EXPECT_FALSE(reentry->m_active);
    EXPECT_EQ(Active(), std::vector<std::string>{"A"});
}

namespace
{
// The questions are plain functions with no object to keep state in, so the counts are shared here
// between them and the test.
int s_firstAsked = 0;
int s_secondWaits = 0;

uint32_t FirstFollowsZero(int32_t*, cIP2_RFlowBase*)
{
    ++s_firstAsked;
    return 0u;
}

uint32_t SecondWaitsThenFollowsZero(int32_t*, cIP2_RFlowBase*)
{
    // Tested first and lowered afterwards: with 2 set, the first and second calls wait, and the
    // third finds 0 and follows output 0. Further calls go below 0 and keep answering.
    return s_secondWaits-- > 0 ? static_cast<uint32_t>(cIP2_RFlowBase::kStep_Wait) : 0u;
}

// A screen whose plug 0 leads through two questions to a second screen; the second question
// waits while s_secondWaits lasts.
class ExitThroughQuestions : public ExitStep
{
protected:
    // Replaces the base SetUp and does not call it, so the kit is started once, with this flow;
    // Show, ExitOn and Active work as before.
    void SetUp() override
    {
        cIP2_CallbackRegistry& registry = kit.ui.GetCallbackRegistry();
        // Records 4 and 5 carry the numbers 31 and 32, and the callbacks are registered under
        // those same numbers. The flow items name the records as Id(11001, 4) and Id(11001, 5),
        // which is how each question finds its function.
        ASSERT_NE(registry.CreateRecord(1, 4, 31), nullptr);
        ASSERT_NE(registry.CreateRecord(1, 5, 32), nullptr);
        ASSERT_TRUE(kit.ui.GetCallbacks().RegisterCallback(31u, reinterpret_cast<cIP2_CallbackFunc>(&FirstFollowsZero)));
        ASSERT_TRUE(
            kit.ui.GetCallbacks().RegisterCallback(32u, reinterpret_cast<cIP2_CallbackFunc>(&SecondWaitsThenFollowsZero)));
        for (const char* name : {"a.json", "b.json"})
            kit.Scene(name);
        // Plug 0 of A leads to question 3, its output 0 to question 4, and that one's output 0 to
        // B. B is reached only when both have answered.
        ASSERT_TRUE(kit.Start({
            Item(Id(kScene, 1), SceneKeys("a.json", "\"m_Name\": \"A\""), {Link(1, 0, Id(kQuestion, 3))}),
            Item(Id(kScene, 2), SceneKeys("b.json", "\"m_Name\": \"B\"")),
            Item(Id(kQuestion, 3), "\"m_QuestionID\": " + std::to_string(Id(11001, 4)), {Link(2, 0, Id(kQuestion, 4))}),
            Item(Id(kQuestion, 4), "\"m_QuestionID\": " + std::to_string(Id(11001, 5)), {Link(3, 0, Id(kScene, 2))}),
        }));
        kit.ui.GetClock().SetPlayMode(2);
        // The count outlives the fixture, so it is put back before each test.
        s_firstAsked = 0;
    }
};
} // namespace

TEST_F(ExitThroughQuestions, AWaitingQuestionHoldsAtTheStepsStartAndIsAskedAloneUntilItAnswers)
{
    cIP2_RFlowBase* a = Show(1);
    ASSERT_NE(a, nullptr);
    cIP2_2DAni_Exit* exit = ExitOn(a, 0, 3.0f);
    cIP2_2DEvent* timeline = exit->GetOwnerEvent();
    // Two waits match the two turns of the loop; the Apply after it gets the answer.
    s_secondWaits = 2;
    for (int frame = 1; frame <= 2; ++frame)
    {
        SCOPED_TRACE(frame);
        // Set again in each turn, because the hold moves both times back to 3. Starting from 3.5,
        // inside the window of 3 to 4, shows that they were really moved.
        timeline->m_time_offset = timeline->m_last_time = 3.5f;
        EXPECT_EQ(exit->Apply(3.5f, 1.0f), cIP2_2DAni::kAniResult_Hold);
        EXPECT_EQ(timeline->m_time_offset, 3.0f) << "held at the step's start";
        EXPECT_EQ(timeline->m_last_time, 3.0f);
        EXPECT_TRUE(timeline->m_active);
        EXPECT_EQ(s_firstAsked, 1) << "the chain is asked again from the question that waits";
        EXPECT_EQ(a->GetScene()->GetFlags() & cIP2_2DScene::kFlag_ExitRequested, 0) << "a wait is no exit yet";
        // The step remembers the question that waits and goes on from there next time, which is
        // why the first question is asked only once. Asking the whole chain again would call it on
        // every frame of the wait.
        EXPECT_EQ(exit->m_keys.waiting, kit.flow.FindFlowItem(Id(kQuestion, 4)));
        EXPECT_EQ(Active(), std::vector<std::string>{"A"});
    }
    // The third call finds no waits left: the chain goes through to B, the remembered question is
    // cleared and the timeline stops.
    EXPECT_EQ(exit->Apply(3.5f, 1.0f), cIP2_2DAni::kAniResult_Continue);
    EXPECT_EQ(s_firstAsked, 1);
    EXPECT_EQ(exit->m_keys.waiting, nullptr);
    EXPECT_FALSE(timeline->m_active);
    EXPECT_EQ(Active(), std::vector<std::string>{"B"});
}

namespace
{
// A screen under a system menu whose plug 0 leads back to it.
class ExitFromASystemMenu : public ExitStep
{
protected:
    // M is a system menu whose plug 0 leads to A. This too replaces the base SetUp, so B and D are
    // not part of this flow.
    void SetUp() override
    {
        for (const char* name : {"a.json", "m.json"})
            kit.Scene(name);
        ASSERT_TRUE(kit.Start({
            Item(Id(kScene, 1), SceneKeys("a.json", "\"m_Name\": \"A\"")),
            Item(Id(kScene, 2), SceneKeys("m.json", "\"m_Name\": \"M\", \"m_bSystemMenu\": true"),
                 {Link(1, 0, Id(kScene, 1))}),
        }));
        kit.ui.GetClock().SetPlayMode(2);
    }
};
} // namespace

// The menu above the screen it leads to is closed; its timeline stops only where an exception
// that does not close by itself raised the menu.
TEST_F(ExitFromASystemMenu, ClosesWhatStandsAboveItsTargetAndStopsOnlyWhereAnExceptionWaitsForIt)
{
    // Closing depends only on the link: plug 0 closes the menu, plug 5 has none and leaves it
    // open. Stopping depends only on the exception: the timeline stops when one raised the menu
    // and its autoExit is 0, with or without a link.
    const struct
    {
        const char* name;
        bool raised;
        uint8_t autoExit;
        int32_t plug;
        bool closes;
        bool stops;
    } rows[] = {
        {"shown by a screen", false, 0, 0, true, false},
        {"raised, closing by itself", true, 1, 0, true, false},
        {"raised, waiting for its exit", true, 0, 0, true, true},
        {"no link, raised", true, 0, 5, false, true},
        {"no link, shown by a screen", false, 0, 5, false, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Clears the entries of the row before, so that each row starts from an empty navigation.
        kit.flow.GetNavigation().Reset();
        // A has to be shown first, so that the menu stands above the screen its link leads to.
        cIP2_RFlowBase* a = Show(1);
        ASSERT_NE(a, nullptr);
        cIP2_RFlowBase* menu = Show(2);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->IsSystemMenu());
        cIP2_RFlowException exception;
        exception.m_bAutoExit = row.autoExit;
        // The menu gets the address of a local object. It must be taken back before the row ends,
        // as the last line of the loop does, or the menu would point at an object that is gone.
        static_cast<cIP2_RFlowScene*>(menu)->SetExceptionItem(row.raised ? &exception : nullptr);
        cIP2_2DAni_Exit* exit = ExitOn(menu, row.plug);
        EXPECT_EQ(exit->Apply(0.0f, 1.0f), cIP2_2DAni::kAniResult_Continue);
        EXPECT_EQ(menu->IsDeletable(), row.closes);
        EXPECT_EQ(menu->IsReturnable(), !row.closes);
        // A is the target, not something above it, so it must stay in every row.
        EXPECT_FALSE(a->IsDeletable());
        EXPECT_EQ(exit->GetOwnerEvent()->m_active, !row.stops);
        static_cast<cIP2_RFlowScene*>(menu)->SetExceptionItem(nullptr);
    }
}

// An exit on the scene shown behind the current one leaves as the current one would; when the
// screen it leads to shows another scene behind it, the scene the exit runs on is replaced
// from inside its own frame (ASan: a use after free).
TEST(ExitOnABackground, AnExitThatReplacesTheSceneItRunsOnFinishesTheFrame)
{
    Kit kit;
    for (const char* name : {"a.json", "b.json", "g.json", "h.json"})
        kit.Scene(name);
    // A shows G behind it and B shows H. The exit runs on G, whose plug 0 leads to B, so following
    // it changes both the current screen and the background.
    ASSERT_TRUE(kit.Start({
        Item(Id(kScene, 1), SceneKeys("a.json", "\"m_Name\": \"A\", \"m_BGSceneID\": " + std::to_string(Id(kScene, 3)))),
        Item(Id(kScene, 2), SceneKeys("b.json", "\"m_Name\": \"B\", \"m_BGSceneID\": " + std::to_string(Id(kScene, 4)))),
        Item(Id(kScene, 3), SceneKeys("g.json", "\"m_Name\": \"G\""), {Link(1, 0, Id(kScene, 2))}),
        Item(Id(kScene, 4), SceneKeys("h.json", "\"m_Name\": \"H\"")),
    }));
    kit.ui.GetClock().SetPlayMode(2);
    ASSERT_NE(kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, 1)), nullptr, 0), nullptr);
    // The background slot is read only after a frame has run with A shown.
    kit.Frame();
    cIP2_RFlowScene* background = kit.flow.GetNavigation().GetBackgroundSlot();
    ASSERT_NE(background, nullptr);
    ASSERT_NE(background->GetScene(), nullptr);
    cIP2_2DP* item = background->GetScene()->CreateItem(cIP2_2DPoly::kType, 100, 0);
    ASSERT_NE(item, nullptr);
    cIP2_2DEvent* timeline = item->GetOrCreateEventSystem()->GetOrCreateEvent(9);
    // No output index is set here; the step goes out by G's only link, on plug 0.
    cIP2_2DAni_Exit* exit = new cIP2_2DAni_Exit();
    exit->SetStart(1.0f);
    exit->SetLength(1.0f);
    timeline->AddStep(exit);
    timeline->m_active = true;
    // Somewhere in these frames the exit replaces G while G's own timeline is being walked. The
    // background pointer, the item and the step taken above may be gone afterwards, so none of
    // them is used again.
    for (int frame = 0; frame < 6; ++frame)
        kit.Frame();
    ASSERT_NE(kit.flow.GetCurrentScene(), nullptr);
    EXPECT_EQ(kit.flow.GetCurrentScene()->GetName(), "B");
    ASSERT_NE(kit.flow.GetNavigation().GetBackgroundSlot(), nullptr);
    // The slot is read afresh, and H in it shows that the background went along with the change to
    // B.
    EXPECT_EQ(kit.flow.GetNavigation().GetBackgroundSlot()->GetName(), "H");
}
