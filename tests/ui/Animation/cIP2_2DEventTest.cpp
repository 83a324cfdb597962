// A timeline frame by frame: which steps a frame runs (the window start <= t and end > p),
// what each step answer does to the time, and what a record of steps reads into.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "ui/Animation/AniTestKit.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/UiLogCapture.h"

using AniTest::Call;
using AniTest::ScriptedStep;

namespace
{
// Makes a step on the heap and hands it to the event; no test here deletes one. The call list is
// set before the step joins the timeline, and null is passed when a test does not look at the
// calls. The returned pointer lets a test script the step's answers afterwards, so it is good only
// while the event keeps the step.
ScriptedStep* Add(cIP2_2DEvent& event, float start, float length, int id, std::vector<Call>* calls)
{
    ScriptedStep* step = new ScriptedStep(start, length, id);
    step->calls = calls;
    event.AddStep(step);
    return step;
}

// Starts the timeline by its fields, without an event system. The current and the last time must
// be set together: they are the t and p of the next frame's window, and a stale last time would
// change which steps run.
void Start(cIP2_2DEvent& event)
{
    event.m_active = true;
    event.m_time_offset = event.m_last_time = 0.0f;
}

rapidjson::Document Parse(const char* text)
{
    rapidjson::Document document;
    document.Parse(text);
    return document;
}
} // namespace

// With no steps the length is 0, so the first frame, at time 0, already stands at the end and
// answers as a finished timeline. The 50 written below is there to be replaced: the dirty flag
// makes the first update work the length out again.
TEST(cIP2_2DEventTest, AnEmptyTimelineEndsOnItsFirstFrame)
{
    cIP2_2DEvent event;
    EXPECT_TRUE(event.m_scenelength_dirty) << "a new timeline works its length out";
    Start(event);
    event.m_scene_length = 50; // worked out again: no steps, length 0
    EXPECT_EQ(event.Update(0.0, 1.0f), cIP2_2DEvent::kResult_Abort);
    EXPECT_FALSE(event.m_active);
    EXPECT_EQ(event.m_scene_length, 0u);
}

// A frame runs at the time it finds and moves on afterwards, so frame i sees t = i. Length 10
// therefore takes the frames 0 to 10, eleven in all: the last has t = 10 and p = 9, and the step
// still runs in it because its end 10 > 9.
TEST(cIP2_2DEventTest, LengthTenRunsElevenFramesThenReturnsToZero)
{
    std::vector<Call> calls;
    cIP2_2DEvent event;
    Add(event, 0.0f, 10.0f, 1, &calls);
    Start(event);
    for (int frame = 0; frame < 10; ++frame)
        ASSERT_EQ(event.Update(0.0, 1.0f), cIP2_2DEvent::kResult_Continue) << frame;
    EXPECT_EQ(event.Update(0.0, 1.0f), cIP2_2DEvent::kResult_Abort);
    ASSERT_EQ(calls.size(), 11u);
    for (size_t i = 0; i < calls.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].t, static_cast<float>(i));
        // Both times start at 0, so the first frame has p = t = 0; from then on p is the t of the
        // frame before.
        EXPECT_EQ(calls[i].p, i == 0 ? 0.0f : static_cast<float>(i - 1));
    }
    EXPECT_FALSE(event.m_active);
    EXPECT_EQ(event.m_time_offset, 0.0f);
    EXPECT_EQ(event.m_last_time, 0.0f);
}

// A step of length 0 at time 0 needs its end 0 > p, which is false while p is 0. Step 2, with its
// end at 5, passes the same test and shows that the frame did walk the steps.
TEST(cIP2_2DEventTest, AZeroLengthStepAtTheStartIsNeverRunNotEvenWhenPrimed)
{
    std::vector<Call> calls;
    cIP2_2DP owner;
    cIP2_2DEventSys events(&owner);
    cIP2_2DEvent& event = *events.GetOrCreateEvent(6);
    Add(event, 0.0f, 0.0f, 1, &calls);
    Add(event, 0.0f, 5.0f, 2, &calls);
    events.PrimeEvent(6);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, 2);
    EXPECT_EQ(calls[0].t, 2.0f) << "primed: the first two ticks at once";
    EXPECT_FALSE(event.m_active) << "priming does not start it";
    // Dropping the primed call makes the next count that of the ordinary frame alone.
    calls.clear();
    events.ActivateEvent(6, true, 0.0f);
    events.Update(0.0, 1.0f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, 2);
}

// A hold puts both times at the step's start, 2, so the next frame has t = p = 2. With length 3
// the end 5 > 2 keeps the step in the window and it holds again. With length 0 the end 2 > 1 lets
// it run once, coming from p = 1, and then 2 > 2 fails and the timeline moves on.
TEST(cIP2_2DEventTest, AHoldKeepsTheTimelineAtItsStartForAsLongAsItsWindowLasts)
{
    const struct
    {
        float length;
        size_t framesHeld;
    } cases[] = {{3.0f, 4}, {0.0f, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.length);
        std::vector<Call> calls;
        cIP2_2DEvent event;
        // This far step only sets the length to 10. Without it a hold of length 0 would make the
        // timeline end at 2, the very time it should hold.
        Add(event, 10.0f, 0.0f, 9, nullptr); // length 10
        ScriptedStep* hold = Add(event, 2.0f, c.length, 1, &calls);
        hold->answers = {2};
        Start(event);
        // These two frames, at t = 0 and 1, come before the hold's start and bring the timeline to
        // t = 2, p = 1.
        EXPECT_EQ(event.Update(0.0, 1.0f), 1);
        EXPECT_EQ(event.Update(0.0, 1.0f), 1);
        size_t held = 0;
        for (int frame = 0; frame < 6; ++frame)
            if (event.Update(0.0, 1.0f) == cIP2_2DEvent::kResult_Hold)
            {
                ++held;
                EXPECT_EQ(event.m_time_offset, 2.0f);
                EXPECT_EQ(event.m_last_time, 2.0f);
            }
        // A held window of length 3 keeps answering 2 while the time stands at its start.
        EXPECT_EQ(held, c.length > 0.0f ? 6u : c.framesHeld);
    }
}

// Several answers give the same result 4, so the result alone cannot tell them apart: after an
// abort the timeline is still active at 3, after a rewind it is stopped at 0. That is why the
// active flag and the time are checked as well.
TEST(cIP2_2DEventTest, EachStepAnswerActsOnTheTimelineAsItShould)
{
    const struct
    {
        int answer;
        float at; // the time the step runs at
        int result;
        bool active;
        float time;
    } cases[] = {
        {0, 3.0f, 0, true, 3.0f},  // error: logged, time kept
        {3, 3.0f, 3, false, 3.0f}, // stop before the end: time kept
        {3, 8.0f, 4, false, 0.0f}, // stop at the end: back to 0
        {4, 3.0f, 4, true, 3.0f},  // abort: left as it is
        {5, 3.0f, 4, false, 0.0f}, // rewind: back to 0, answered as 4
        {7, 3.0f, 7, true, 4.0f},  // any other: goes on
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        UiLogCapture log;
        std::vector<Call> calls;
        cIP2_2DEvent event;
        ScriptedStep* step = Add(event, 0.0f, 8.0f, 1, &calls);
        step->answers = {c.answer};
        Start(event);
        // For the cases at 3 this puts the frame inside the step's window from 0 to 8: 0 <= 3 and
        // 8 > 3.
        event.m_time_offset = event.m_last_time = c.at;
        EXPECT_EQ(event.Update(0.0, 1.0f), c.result);
        EXPECT_EQ(event.m_active, c.active);
        EXPECT_EQ(event.m_time_offset, c.time);
        // The comparison works both ways: the warning must be there for answer 0 and must be
        // absent for the others.
        EXPECT_EQ(log.Has(UiLogCapture::Warning("Error in Animation")), c.answer == 0);
    }
}

// The step that starts at 4 is added first, so running in the order of adding would show. The
// first frame's window is fixed at t = p = 0 before the walk; the 4 written during it does not let
// step 2 in. The frame's end then advances from the written time: last 4, current 5. In the next
// frame step 2 runs, as 4 <= 5 and 6 > 4, while the others ended at 1 and 3.
TEST(cIP2_2DEventTest, StepsRunInStartOrderAndATimeAStepWritesIsWhereTheNextFrameBegins)
{
    std::vector<Call> calls;
    cIP2_2DEvent event;
    Add(event, 4.0f, 2.0f, 2, &calls);
    ScriptedStep* jump = Add(event, 0.0f, 1.0f, 1, &calls);
    Add(event, 0.0f, 3.0f, 3, &calls)->onApply = [](ScriptedStep& s) {
        // Like a jump: the rest of this walk keeps its window.
        s.GetOwnerEvent()->m_time_offset = s.GetOwnerEvent()->m_last_time = 4.0f;
    };
    (void)jump;
    Start(event);
    event.Update(0.0, 1.0f);
    ASSERT_EQ(calls.size(), 2u);
    // Steps 1 and 3 both start at 0, and their order between themselves is left open here.
    EXPECT_NE(calls[0].id, 2);
    EXPECT_NE(calls[1].id, 2) << "step 2 starts at 4, after the window";
    EXPECT_EQ(event.m_last_time, 4.0f);
    EXPECT_EQ(event.m_time_offset, 5.0f);
    calls.clear();
    event.Update(0.0, 1.0f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, 2);
}

// A negative time such as -5 is stored like any other, so code must compare with the sentinel
// itself and not test the sign. The time is written when an event is switched off, too.
TEST(cIP2_2DEventTest, ActivateKeepsTheTimeOnlyForTheSentinel)
{
    cIP2_2DP owner;
    cIP2_2DEventSys events(&owner);
    cIP2_2DEvent* event = events.GetOrCreateEvent(30);
    event->m_time_offset = event->m_last_time = 6.0f;
    events.ActivateEvent(30, true, cIP2_2DEventSys::kKeepTime);
    EXPECT_EQ(event->m_time_offset, 6.0f);
    EXPECT_EQ(event->m_last_time, 6.0f);
    EXPECT_TRUE(event->m_active);
    events.ActivateEvent(30, false, -5.0f);
    EXPECT_EQ(event->m_time_offset, -5.0f);
    EXPECT_EQ(event->m_last_time, -5.0f);
    EXPECT_FALSE(event->m_active);
    // The calls for 0 and 85 need only return; 31 is then looked up to see that activating did not
    // create it.
    events.ActivateEvent(0, true, 0.0f);
    events.ActivateEvent(85, true, 0.0f);
    events.ActivateEvent(31, true, 0.0f);
    EXPECT_EQ(events.GetEvent(31), nullptr) << "nothing is made for a missing number";
}

// Event 9 is updated before event 12, so its answer 4 ends the item's frame before step 12 can
// run, although both are active.
TEST(cIP2_2DEventTest, AnAbortStopsTheRestOfTheItemsTimelinesThisFrame)
{
    cIP2_2DP owner;
    cIP2_2DEventSys events(&owner);
    std::vector<Call> calls;
    ScriptedStep* first = Add(*events.GetOrCreateEvent(9), 0.0f, 5.0f, 9, &calls);
    first->answers = {4};
    Add(*events.GetOrCreateEvent(12), 0.0f, 5.0f, 12, &calls);
    events.ActivateEvent(9, true, 0.0f);
    events.ActivateEvent(12, true, 0.0f);
    EXPECT_EQ(events.Update(0.0, 1.0f), cIP2_2DEvent::kResult_Abort);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].id, 9);

    // An abort leaves event 9 active, so the cleared flag below comes from this call.
    events.StopEveryEvent();
    EXPECT_EQ(first->stops, 1) << "stopping every event stops every step";
    EXPECT_FALSE(events.GetEvent(9)->m_active);
}

TEST(cIP2_2DEventTest, StepsAreReadForTheIndicesTheListHoldsBelowItsCount)
{
    // Type 8010 can be created only through this registration, so the scope has to outlive the
    // loop.
    AniTest::CreatorScope scope(8010);
    // A member becomes a step when its key is a plain decimal index below a numeric loopMax and
    // its value is an object with a numeric, known aniType. With loopMax 2 the key "2" is out,
    // leaving 1 step; "00" and "+1" are not plain indices.
    const struct
    {
        const char* record;
        size_t steps;
    } cases[] = {
        {R"({"loopMax": 3, "list": {"0": {"aniType": 8010}, "2": {"aniType": 8010}}})", 2},
        {R"({"loopMax": 2, "list": {"0": {"aniType": 8010}, "2": {"aniType": 8010}}})", 1},
        {R"({"list": {"0": {"aniType": 8010}}})", 0},
        {R"({"loopMax": "3", "list": {"0": {"aniType": 8010}}})", 0},
        {R"({"loopMax": 3, "list": {"00": {"aniType": 8010}, "+1": {"aniType": 8010}, "1": []}})", 0},
        {R"({"loopMax": 3, "list": {"0": {"aniType": 9999}, "1": {"aniType": "8010"}, "2": 8010}})", 0},
        // A huge count visits the members there are, not every index below it.
        {R"({"loopMax": 4000000000, "list": {"3999999999": {"aniType": 8010}, "0": {"aniType": 8010}}})", 2},
        // 2^32 + 8010 names no type; a fraction is dropped.
        {R"({"loopMax": 2, "list": {"0": {"aniType": 4294975306}, "1": {"aniType": 8010.7}}})", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.record);
        cIP2_2DEvent event;
        // The answer is 1 even when no step was read, so only the step count tells what came in.
        EXPECT_EQ(event.SerialiseIn(Parse(c.record)), 1);
        EXPECT_EQ(event.GetStepCount(), c.steps);
        for (size_t i = 0; i < event.GetStepCount(); ++i)
            EXPECT_EQ(event.GetStep(i)->GetOwnerEvent(), &event);
    }
}

// Some names end in a space of their own, and the label is joined with another, which gives the
// two spaces before the arrow for 67. The name-only form drops the label but keeps the name's
// trailing space.
TEST(cIP2_2DEventTest, DescriptionsNameTheEventAndItsLabel)
{
    const struct
    {
        int32_t number;
        const char* label;
        bool nameOnly;
        const char* expected;
    } cases[] = {
        {2, "", false, "ON CREATE"},
        {16, "", false, "ON USER 8"},
        {67, "Tap", false, "ON MOUSE LEFT PRESSED  --> [Tap]"},
        {69, "", false, "ON MOUSE RIGHT PRESSED "},
        {67, "Tap", true, "ON MOUSE LEFT PRESSED "},
        {51, "", false, "UNKNOWN EVENT"},
        {83, "x", false, "UNKNOWN EVENT --> [x]"},
        {1, "", false, "UNKNOWN EVENT"},
        {82, "", false, "ON WEAPON PANEL TAB RELEASED"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.number);
        cIP2_2DEvent event;
        event.m_event_type = c.number;
        event.m_editor_name.Set(c.label);
        cIPB_String out;
        event.GetDescription(out, c.nameOnly);
        EXPECT_STREQ(out.GetString(), c.expected);
    }
}

// The caller owns the clone. The time is carried over, while the owner, the active flag and the
// viewed position are not. The length 5 is the step's start 1 plus its length 4, known without any
// update having run.
TEST(cIP2_2DEventTest, ACloneHasItsOwnStepsAndStartsStoppedAndUnowned)
{
    cIP2_2DP owner;
    cIP2_2DEvent event;
    event.m_pOwner = &owner;
    event.m_event_type = 12;
    event.m_viewed_pos = 3.0f;
    Add(event, 1.0f, 4.0f, 1, nullptr);
    Start(event);
    event.m_time_offset = 2.0f;
    std::unique_ptr<cIP2_2DEvent> copy(event.Clone());
    EXPECT_EQ(copy->m_pOwner, nullptr);
    EXPECT_FALSE(copy->m_active);
    EXPECT_EQ(copy->m_time_offset, 2.0f);
    EXPECT_EQ(copy->m_viewed_pos, 0.0f);
    EXPECT_EQ(copy->m_scene_length, 5u);
    ASSERT_EQ(copy->GetStepCount(), 1u);
    EXPECT_NE(copy->GetStep(0), event.GetStep(0));
    // The copied step must point back at the copy; a link left to the source would have it act on
    // the wrong timeline.
    EXPECT_EQ(copy->GetStep(0)->GetOwnerEvent(), copy.get());

    event.Reset();
    EXPECT_EQ(event.GetStepCount(), 0u);
    EXPECT_EQ(event.m_event_type, 0);
    EXPECT_TRUE(event.m_scenelength_dirty);
    EXPECT_EQ(event.m_pOwner, nullptr);
}

TEST(cIP2_2DEventTest, ItemTreesAreCollectedDepthFirst)
{
    cIP2_2DP a, b, c, d, e;
    a.AddChild(&b);
    b.AddChild(&c);
    a.AddChild(&d);
    // The list starts with an entry to show that collecting replaces the old content: appending
    // would leave e in front.
    std::vector<cIP2_2DP*> list = {&e};
    cIP2_2DEventSys::CollectItemTrees({&a, &e}, list);
    EXPECT_EQ(list, (std::vector<cIP2_2DP*>{&a, &b, &c, &d, &e}));
    // The items are locals, so the tree is taken apart while all of them are still alive.
    b.RemoveChild(&c);
    a.RemoveChild(&b);
    a.RemoveChild(&d);
}
