// The steps that jump and hold timelines: loops and overshoots of a jump, another item's
// timeline set, holds on a video, a model animation and the user's idle time, and the tab
// group closes that rewind when the screen must stay.
#include <gtest/gtest.h>

#include "ui/Animation/AniStepKit.h"
#include "ui/Animation/cIP2_2DAni_Waits.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Items/cIP2_InputSystem.h"
#include "ui/Widgets/cIP2_2DHux.h"
#include "ui/Widgets/cIP2_2DMovie.h"
#include "ui/Widgets/cIP2_2DTabButton.h"

using AniStep::Record;
using AniStep::RunTo;
using AniStep::Stage;
using AniStep::TimelineOf;

namespace
{
cIP2_2DP* MakeMovie()
{
    return new cIP2_2DMovie();
}

cIP2_2DP* MakeModel()
{
    return new cIP2_2DHux();
}

// The test's time in seconds. It is a global because the clock is handed over as a bare function,
// which has nowhere else to keep it.
float g_now = 0.0f;
float TestNow()
{
    return g_now;
}

// The input clock on the test's time for the scope.
struct ClockScope
{
    ClockScope() { cIP2_InputSystem::SetClock(&TestNow); }
    // Runs on an early return too, so the input system does not keep the test's clock for later
    // tests.
    ~ClockScope() { cIP2_InputSystem::SetClock(nullptr); }
};
} // namespace

TEST(cIP2_2DAni_WaitsTest, GotoTimeZeroAtTheEndLoopsAndOneBeyondTheLengthStopsTheTimeline)
{
    Stage s;
    cIP2_2DP* item = s.Add(2);
    cIP2_2DAni_GotoTime* loop = s.Place<cIP2_2DAni_GotoTime>(item, 9, 100.0f, 0.0f);
    cIP2_2DEvent* timeline = TimelineOf(loop);
    EXPECT_EQ(timeline->Update(0.0, 1.0f), cIP2_2DEvent::kResult_Continue);
    // A thousand frames are many times the distance to the jump at 100, so the loop has to work
    // again and again and not just once.
    for (int frame = 0; frame < 1000; ++frame)
        timeline->Update(0.0, 1.0f);
    EXPECT_TRUE(timeline->m_active) << "it never reaches its length";
    EXPECT_LT(timeline->m_time_offset, 100.0f);

    cIP2_2DAni_GotoTime* past = s.Place<cIP2_2DAni_GotoTime>(item, 10, 5.0f, 0.0f);
    past->m_keys.time = 150;
    cIP2_2DEvent* over = TimelineOf(past);
    over->m_scene_length = 100;
    // Keeps the length of 100 set above; with the flag on, the timeline would work its length out
    // from its steps again.
    over->m_scenelength_dirty = false;
    // The advance after the jump finds the time past the end.
    EXPECT_EQ(RunTo(over, 6.0f), cIP2_2DEvent::kResult_Abort);
    EXPECT_FALSE(over->m_active);
    EXPECT_EQ(over->m_time_offset, 0.0f) << "stopped and rewound";
}

TEST(cIP2_2DAni_WaitsTest, ExtSetTimeMovesAnotherTimelineOnlyForANamedReceiverAndEvent)
{
    Stage s;
    cIP2_2DP* owner = s.Add(2);
    cIP2_2DP* other = s.Add(3);
    cIP2_2DEvent* target = other->GetOrCreateEventSystem()->GetOrCreateEvent(20);
    cIP2_2DAni_ExtSetTime* set = s.Place<cIP2_2DAni_ExtSetTime>(owner, 9, 1.0f, 2.0f);
    // The record names no receiver. Unlike the steps that take 0 as their own item, this one then
    // does nothing, so neither timeline moves.
    set->SerialiseIn(Record(R"({"m_time_start": 1, "m_length": 2, "m_time": 40, "m_message": 20})"));
    set->Apply(1.0f, 1.0f);
    EXPECT_EQ(target->m_time_offset, 0.0f);
    EXPECT_EQ(TimelineOf(set)->m_time_offset, 0.0f) << "receiver 0: no time rule either";

    set->m_keys.receiver = 3;
    // 85 lies beyond the last timeline number, so the other item has nothing to set. A receiver is
    // named, though, and the step's own timeline still moves to 1 + 2 = 3.
    set->m_keys.message = 85;
    set->Apply(1.0f, 1.0f);
    EXPECT_EQ(target->m_time_offset, 0.0f) << "no timeline 85";
    EXPECT_EQ(TimelineOf(set)->m_time_offset, 3.0f);
    set->m_keys.message = 20;
    set->Apply(1.0f, 1.0f);
    // The time jumps to the 40 of the record, and the last time is set with it, so the two do not
    // drift apart.
    EXPECT_EQ(target->m_time_offset, 40.0f);
    EXPECT_EQ(target->m_last_time, 40.0f);
}

TEST(cIP2_2DAni_WaitsTest, TheMediaWaitsHoldOnlyOnTheirOwnKindOfItemUntilItFinishes)
{
    Stage s;
    cIP2_2DP* plain = s.Add(2);
    cIP2_2DAni_HasVideoFinished* notMovie = s.Place<cIP2_2DAni_HasVideoFinished>(plain, 9, 0.0f, 1.0f);
    // On an item that is not a movie there is nothing to wait for, and holding would stall the
    // timeline for good.
    EXPECT_EQ(notMovie->Apply(0.0f, 1.0f), cIP2_2DAni::kAniResult_Continue);

    s.ui.RegisterItemCreator(cIP2_2DMovie::kType, &MakeMovie);
    s.ui.RegisterItemCreator(cIP2_2DHux::kType, &MakeModel);
    auto* movie = static_cast<cIP2_2DMovie*>(s.Add(3, cIP2_2DMovie::kType));
    ASSERT_NE(movie, nullptr);
    cIP2_2DAni_HasVideoFinished* video = s.Place<cIP2_2DAni_HasVideoFinished>(movie, 9, 4.0f, 1.0f);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(video->Apply(4.0f, 1.0f), cIP2_2DAni::kAniResult_Hold) << "no video given: for ever";
    // An id alone does not end the wait; the video's state has to say that it finished.
    movie->SetResID(0x10000001u);
    EXPECT_EQ(video->Apply(4.0f, 1.0f), cIP2_2DAni::kAniResult_Hold);
    movie->m_nVideoState = cIP2_2DMovie::kVideo_Finished;
    EXPECT_EQ(video->Apply(4.0f, 1.0f), cIP2_2DAni::kAniResult_Continue);
    // The step takes the finished state away as it lets go, so a later wait on this movie does not
    // pass on the old ending.
    EXPECT_EQ(movie->m_nVideoState, cIP2_2DMovie::kVideo_Idle);
    EXPECT_EQ(TimelineOf(video)->m_time_offset, 5.0f);

    auto* model = static_cast<cIP2_2DHux*>(s.Add(4, cIP2_2DHux::kType));
    ASSERT_NE(model, nullptr);
    cIP2_2DAni_HasHuxFinished* wait = s.Place<cIP2_2DAni_HasHuxFinished>(model, 9, 0.0f, 1.0f);
    model->PlayAnimation(0x20000003u);
    EXPECT_EQ(wait->Apply(0.0f, 1.0f), cIP2_2DAni::kAniResult_Hold);
    // The animation is still requested here; the change of mode alone turns the hold into
    // Continue.
    s.ui.GetClock().SetPlayMode(1);
    EXPECT_EQ(wait->Apply(0.0f, 1.0f), cIP2_2DAni::kAniResult_Continue) << "editing: no wait";
    s.ui.GetClock().SetPlayMode(2);
    model->PlayAnimation(0); // nothing asked for any more: nothing to wait on
    EXPECT_EQ(wait->Apply(0.0f, 1.0f), cIP2_2DAni::kAniResult_Continue);
    EXPECT_EQ(TimelineOf(wait)->m_time_offset, 1.0f);
}

TEST(cIP2_2DAni_WaitsTest, InactivityHoldsUntilFiveIdleSecondsAndATouchStartsTheCountAgain)
{
    ClockScope clock;
    // Starting away from 0 tells a count begun by the wait from one begun at time zero, which
    // would already be far beyond five seconds.
    g_now = 100.0f;
    Stage s;
    cIP2_2DP* item = s.Add(2);
    cIP2_2DAni_Inactivity* idle = s.Place<cIP2_2DAni_Inactivity>(item, 9, 2.0f, 1.0f);
    idle->m_keys.seconds = 5.0f;
    EXPECT_EQ(idle->Apply(2.0f, 1.0f), cIP2_2DAni::kAniResult_Hold);
    EXPECT_EQ(s.ui.m_LastInputTime, 100.0f) << "the count starts with the wait";
    g_now = 103.0f;
    // Three seconds have gone by since the wait began at 100, short of the five needed.
    EXPECT_EQ(idle->Apply(2.0f, 1.0f), cIP2_2DAni::kAniResult_Hold);
    s.ui.m_LastInputTime = g_now; // a touch, as the input dispatch records it
    g_now = 107.5f;
    EXPECT_EQ(idle->Apply(2.0f, 1.0f), cIP2_2DAni::kAniResult_Hold) << "4.5 s since the touch";
    g_now = 108.0f;
    // 108 less the touch at 103 is exactly 5, and that is enough. Counted from the start of the
    // wait, the hold would have ended at 105.
    EXPECT_EQ(idle->Apply(2.0f, 1.0f), cIP2_2DAni::kAniResult_Continue);
    EXPECT_FALSE(idle->m_keys.waiting);
    EXPECT_EQ(TimelineOf(idle)->m_time_offset, 3.0f);

    // A stop of every timeline ends a wait: the next one counts from its own start.
    idle->Apply(2.0f, 1.0f);
    EXPECT_TRUE(idle->m_keys.waiting);
    item->StopEvents();
    EXPECT_FALSE(idle->m_keys.waiting);
}

TEST(cIP2_2DAni_WaitsTest, CloseTabOrContinueRewindsWhileTheContinueGroupIsOpenThoughItClosedTheOther)
{
    Stage s;
    // Declared after the stage, so flow and shown are destroyed before it, while the scene is
    // still pointed at shown.
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    flow.SetCurrentScene(&shown);
    s.scene.SetFlowScene(&shown);
    cIP2_2DP* owner = s.Add(2);
    auto* closing = static_cast<cIP2_2DTabButton*>(s.Add(3, 7015));
    auto* staying = static_cast<cIP2_2DTabButton*>(s.Add(4, 7015));
    cIP2_2DP* closingMenu = s.Add(5);
    cIP2_2DP* stayingMenu = s.Add(6);
    ASSERT_NE(closing, nullptr);
    closing->SetTabButtonGroup(1);
    // Each tab has its own group and its own menu. The menus are plain items, tied to the tabs by
    // full id.
    closing->SetTabMenuID(closingMenu->GetFullID());
    staying->SetTabButtonGroup(2);
    staying->SetTabMenuID(stayingMenu->GetFullID());
    for (cIP2_2DTabButton* tab : {closing, staying})
    {
        tab->SetFlagBits(cIP2_2DP::kFlag_Focusable, true);
        tab->Select();
    }
    // Refreshed after the tabs are set up and selected. Both assertions are fatal because the
    // rewind below means nothing unless group 2 is open.
    ASSERT_TRUE(s.scene.GetFocusSystem().Refresh(nullptr, false));
    ASSERT_TRUE(s.scene.GetFocusSystem().IsTabGroupOpen(2));

    cIP2_2DAni_CloseTabOrContinue* step = s.Place<cIP2_2DAni_CloseTabOrContinue>(owner, 9, 0.0f, 1.0f);
    step->m_keys.close = 1;
    step->m_keys.proceed = 2;
    // The step closes group 1 first and then looks at group 2. Finding it open, it asks for a
    // rewind, but the close is not taken back.
    EXPECT_EQ(step->Apply(0.0f, 1.0f), cIP2_2DAni::kAniResult_Rewind);
    EXPECT_FALSE(closing->IsSelected()) << "the close group was closed all the same";
    EXPECT_TRUE(staying->IsSelected());

    // The tab of group 2 is still selected. Hiding its menu is enough for the group to count as
    // closed, so the step now lets the timeline go on.
    stayingMenu->SetActive(false);
    EXPECT_EQ(step->Apply(0.0f, 1.0f), cIP2_2DAni::kAniResult_Continue);

    cIP2_2DAni_CloseTab* close = s.Place<cIP2_2DAni_CloseTab>(owner, 10, 0.0f, 1.0f);
    close->m_keys.group = 2;
    // Closing works on the tab itself: it is deselected even though its menu is already hidden.
    EXPECT_EQ(close->Apply(0.0f, 1.0f), cIP2_2DAni::kAniResult_Continue);
    EXPECT_FALSE(staying->IsSelected());
    EXPECT_EQ(TimelineOf(close)->m_time_offset, 0.0f) << "no time rule";
    // The focus is static and outlives the stage, so it is cleared before the items it might point
    // to are destroyed.
    cIP2_FocusSystem::SetGlobalFocus(nullptr);
}
