// The timeline-control steps: sends by mode and time, stops and pauses of other timelines and
// of their own, a posted signal, re-parenting (and a loop refused), and a back step that waits
// while the UI is edited.
#include <gtest/gtest.h>

#include "ui/Animation/AniStepKit.h"
#include "ui/Animation/cIP2_2DAni_Control.h"
#include "ui/UiLogCapture.h"

using AniStep::Record;
using AniStep::RunTo;
using AniStep::Stage;
using AniStep::TimelineOf;

namespace
{
// Item 3's timeline 12, long enough to run.
cIP2_2DEvent* Receiving(Stage& s, cIP2_2DP*& receiver)
{
    receiver = s.Add(3);
    cIP2_2DEvent* timeline = receiver->GetOrCreateEventSystem()->GetOrCreateEvent(12);
    // This timeline has no steps to give it a length, so 50 is set by hand; it leaves room for the
    // times 7 and 9 the tests put it at.
    timeline->m_scene_length = 50;
    timeline->m_scenelength_dirty = false;
    return timeline;
}
} // namespace

TEST(cIP2_2DAni_ControlTest, SendStartsTheReceiversTimelineAsItsTimeAndModeSay)
{
    struct Case
    {
        const char* what;
        const char* record;
        // The receiver's state before the send; active and time below are what it must be
        // afterwards.
        bool receiverActive;
        float receiverTime;
        bool active;
        float time;
        // The sending timeline's own time after Apply. A step closes its window by moving its
        // timeline to the window's end, here 0 + 4 = 4; message 0 leaves it at 0.
        float ownTime;
    };
    // A time of -1 means no time is sent, so the receiver keeps its 7. A missing m_time reads 0,
    // not -1, and therefore puts the receiver back to 0. Mode 6 starts nothing and still closes
    // the sender's window.
    const Case cases[] = {
        {"message 0 does nothing", R"({"m_message": 0, "m_receiver": 3, "m_time": 5})", false, 7.0f, false, 7.0f,
         0.0f},
        {"time -1 starts an idle one where it is", R"({"m_message": 12, "m_receiver": 3, "m_time": -1})", false, 7.0f,
         true, 7.0f, 4.0f},
        {"time -1 leaves a running one alone", R"({"m_message": 12, "m_receiver": 3, "m_time": -1})", true, 7.0f,
         true, 7.0f, 4.0f},
        {"time 0 puts a running one back to 0", R"({"m_message": 12, "m_receiver": 3, "m_time": 0})", true, 7.0f,
         true, 0.0f, 4.0f},
        {"no time key sends time 0", R"({"m_message": 12, "m_receiver": 3})", false, 7.0f, true, 0.0f, 4.0f},
        {"mode 6 starts nothing", R"({"m_message": 12, "m_receiver": 3, "m_time": -1, "m_direction": 6})", false,
         7.0f, false, 7.0f, 4.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Stage s;
        cIP2_2DP* owner = s.Add(2);
        cIP2_2DP* receiver = nullptr;
        cIP2_2DEvent* target = Receiving(s, receiver);
        target->m_active = c.receiverActive;
        // Both times are set together, so the receiver stands at rest at receiverTime with no time
        // left to catch up.
        target->m_time_offset = target->m_last_time = c.receiverTime;
        cIP2_2DAni_Send* send = s.Place<cIP2_2DAni_Send>(owner, 9, 0.0f, 0.0f);
        send->SerialiseIn(Record(c.record));
        // Set after the record is read, since the records name no length.
        send->SetLength(4.0f);
        EXPECT_EQ(send->Apply(0.0f, 1.0f), cIP2_2DAni::kAniResult_Continue);
        EXPECT_EQ(target->m_active, c.active);
        EXPECT_EQ(target->m_time_offset, c.time);
        EXPECT_EQ(TimelineOf(send)->m_time_offset, c.ownTime);
    }
}

TEST(cIP2_2DAni_ControlTest, TimeStopAndPauseActOnOtherTimelinesAndOnTheirOwn)
{
    Stage s;
    cIP2_2DP* owner = s.Add(2);
    cIP2_2DP* receiver = nullptr;
    cIP2_2DEvent* target = Receiving(s, receiver);
    target->m_active = true;
    target->m_time_offset = 9.0f;

    // The window runs from 2 to 5, so after the stop the step's own timeline is moved on to 5,
    // while the receiver's goes back to 0.
    cIP2_2DAni_TimeStop* other = s.Place<cIP2_2DAni_TimeStop>(owner, 9, 2.0f, 3.0f);
    other->m_keys.receiver = 3;
    other->m_keys.message = 12;
    EXPECT_EQ(other->Apply(2.0f, 1.0f), cIP2_2DAni::kAniResult_Continue);
    EXPECT_FALSE(target->m_active);
    EXPECT_EQ(target->m_time_offset, 0.0f);
    EXPECT_EQ(TimelineOf(other)->m_time_offset, 5.0f);

    // Its own, at the timeline's end: stopped and back at 0.
    cIP2_2DAni_TimeStop* self = s.Place<cIP2_2DAni_TimeStop>(owner, 10, 6.0f, 0.0f);
    cIP2_2DEvent* own = TimelineOf(self);
    own->m_scene_length = 6;
    own->m_scenelength_dirty = false;
    RunTo(own, 20.0f);
    EXPECT_FALSE(own->m_active);
    EXPECT_EQ(own->m_time_offset, 0.0f);

    // A pause of its own timeline holds it until another resumes it.
    cIP2_2DAni_Pause* pause = s.Place<cIP2_2DAni_Pause>(owner, 11, 1.0f, 2.0f);
    // Only the message is set, and 11 is the timeline the pause itself sits on; without a receiver
    // the step's own item is meant.
    pause->m_keys.message = 11;
    pause->m_keys.state = true;
    cIP2_2DEvent* paused = TimelineOf(pause);
    paused->m_scene_length = 10;
    paused->m_scenelength_dirty = false;
    // Five frames would take a running timeline to 5. The pause opens at 1 and the time stays at
    // 2, not at the window's end of 3, so a pause on its own timeline does not jump ahead as the
    // other steps do. It also leaves the timeline active, since paused and active are separate
    // flags.
    for (int frame = 0; frame < 5; ++frame)
        owner->GetEventSystem()->Update(0.0, 1.0f);
    EXPECT_TRUE(paused->m_paused);
    EXPECT_TRUE(paused->m_active);
    EXPECT_EQ(paused->m_time_offset, 2.0f) << "stopped where the pause came";
}

TEST(cIP2_2DAni_ControlTest, SetFlagPostsTheScenesSignalOnceAndClosesItsWindow)
{
    Stage s;
    cIP2_2DP* owner = s.Add(2);
    cIP2_2DAni_SetFlag* flag = s.Place<cIP2_2DAni_SetFlag>(owner, 9, 0.0f, 0.0f);
    // The window is 1 to 4 and the run goes on to 10, so the signal is read only after the step is
    // long over.
    flag->SerialiseIn(Record(R"({"m_time_start": 1, "m_length": 3, "m_FlagName": "LoadingDone", "m_SetValue": 1})"));
    RunTo(TimelineOf(flag), 10.0f);
    EXPECT_TRUE(s.scene.TakeSignal("LoadingDone"));
    EXPECT_FALSE(s.scene.TakeSignal("LoadingDone")) << "read once by a reader that clears it";

    flag->SerialiseIn(Record(R"({"m_FlagName": 5})"));
    EXPECT_TRUE(flag->m_keys.name.IsEmpty()) << "a name that is no string is emptied";
    // The earlier run left the time past the window, so it is put back before the step is applied
    // again. With an empty name nothing may be posted, and the signal taken above stays at 0.
    TimelineOf(flag)->m_time_offset = 0.0f;
    flag->Apply(0.0f, 1.0f);
    EXPECT_EQ(s.scene.GetSignal("LoadingDone", false), 0);
}

TEST(cIP2_2DAni_ControlTest, ReParentingKeepsTheTreeATreeAndClosesOnlyWhenTheItemExists)
{
    Stage s;
    cIP2_2DP* top = s.Add(2);
    // The item is created under top, so the tree is top, then middle, with loose outside that
    // branch.
    cIP2_2DP* middle = s.Add(3, cIP2_2DPoly::kType, top->GetFullID());
    cIP2_2DP* loose = s.Add(4);

    // A child that names nothing: unchanged, and the window stays open for the next frame.
    cIP2_2DAni_SetChild* missing = s.Place<cIP2_2DAni_SetChild>(middle, 9, 0.0f, 3.0f);
    // No item 40 exists in this stage. Because the window is not closed, a child created later
    // could still be picked up.
    missing->m_keys.child = 40;
    missing->Apply(0.0f, 1.0f);
    EXPECT_EQ(TimelineOf(missing)->m_time_offset, 0.0f);

    // Its own ancestor as its child would close a loop: nothing changes, the window closes.
    UiLogCapture log;
    // Kept before the refused step, to show that top stays where it was.
    cIP2_2DP* const above = top->GetParent();
    missing->m_keys.child = 2;
    // The position belongs to the adoption: when the loop is refused, top must not be moved to 9
    // either.
    missing->m_keys.position[0] = 9.0f;
    missing->Apply(0.0f, 1.0f);
    EXPECT_EQ(middle->GetParent(), top);
    EXPECT_EQ(top->GetParent(), above);
    EXPECT_EQ(top->GetX(), 0.0f);
    EXPECT_EQ(TimelineOf(missing)->m_time_offset, 3.0f);

    // A second step on the same item, on timeline 10, so the window closed above on timeline 9 has
    // no part in it.
    cIP2_2DAni_SetChild* adopt = s.Place<cIP2_2DAni_SetChild>(middle, 10, 0.0f, 1.0f);
    adopt->m_keys.child = 4;
    adopt->m_keys.position[0] = 12.0f;
    adopt->m_keys.position[1] = -5.0f;
    adopt->Apply(0.0f, 1.0f);
    EXPECT_EQ(loose->GetParent(), middle);
    EXPECT_EQ(loose->GetX(), 12.0f);
    EXPECT_EQ(loose->GetY(), -5.0f);

    // The same parent again changes nothing in the tree but still closes.
    cIP2_2DAni_SetParent* again = s.Place<cIP2_2DAni_SetParent>(loose, 9, 0.0f, 2.0f);
    again->m_keys.parent = 3;
    again->Apply(0.0f, 1.0f);
    EXPECT_EQ(loose->GetParent(), middle);
    EXPECT_EQ(middle->GetFirstChild(), loose);
    EXPECT_EQ(TimelineOf(again)->m_time_offset, 2.0f);
}

TEST(cIP2_2DAni_ControlTest, NavBackWaitsWhileEditingAndARecordWithoutItsKeysReadsBothFalse)
{
    // The 1 starts the stage in editing; SetPlayMode(2) further down ends it.
    Stage s(1);
    cIP2_2DP* owner = s.Add(2);
    cIP2_2DAni_NavBack* back = s.Place<cIP2_2DAni_NavBack>(owner, 9, 0.0f, 3.0f);
    // A new step has both keys on, yet a record without them turns both off, as the end of the
    // test shows. A record that wants them has to say so.
    EXPECT_TRUE(back->m_keys.allowReentry);
    EXPECT_TRUE(back->m_keys.sendReentryOnBack);
    EXPECT_EQ(back->Apply(0.0f, 1.0f), cIP2_2DAni::kAniResult_Continue);
    EXPECT_EQ(TimelineOf(back)->m_time_offset, 0.0f) << "editing: the window stays open";

    s.ui.GetClock().SetPlayMode(2);
    back->Apply(0.0f, 1.0f);
    EXPECT_EQ(TimelineOf(back)->m_time_offset, 3.0f) << "a scene no flow shows: only the window closes";

    back->SerialiseIn(Record(R"({"m_time_start": 0})"));
    EXPECT_FALSE(back->m_keys.allowReentry);
    EXPECT_FALSE(back->m_keys.sendReentryOnBack);
}
