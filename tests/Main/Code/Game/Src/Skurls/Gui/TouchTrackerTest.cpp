/*
 * Steps a TouchTracker by hand: HandleTouch tells it that a finger lands, moves or leaves, Update
 * runs one step of 1/60 s, and the finger list, states, places and pinch are read after that step.
 * Each test makes its own tracker, so no finger carries over. A landing has to be followed by an
 * Update before the next message whenever a test needs the two seen as separate steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Skurls/Gui/TouchTracker.h"

namespace
{
// Runs steps of the tracker and records the first finger's state after each (0 once it left).
std::vector<int32_t> StatesOver(TouchTracker* tracker, uint32_t steps)
{
    std::vector<int32_t> states;
    for (uint32_t i = 0; i < steps; ++i)
    {
        // The step runs before the read, so the first entry is the state of the landing step
        // itself.
        tracker->Update();
        const TouchTracker::Touch* touch = tracker->GetFirstTouch();
        states.push_back(touch != nullptr ? touch->state : 0);
    }
    return states;
}

// The states are 2 in the landing step, 8 in each later step held, then 32 for a tap or 16 for the
// end of a hold. Six steps held give 2 and five 8s and still end in 32; the seventh step turns the
// end into 16.
TEST(TouchTrackerTest, AQuickReleaseIsATapAndALongerOneEndsAHold)
{
    struct Case
    {
        uint32_t heldSteps;
        std::vector<int32_t> expected;
    };
    // Six steps are 0.1 s exactly: only more than that is a hold.
    const Case cases[] = {
        {1, {2, 32, 0}},
        {6, {2, 8, 8, 8, 8, 8, 32, 0}},
        {7, {2, 8, 8, 8, 8, 8, 8, 16, 0}},
    };
    for (const Case& c : cases)
    {
        TouchTracker tracker;
        tracker.HandleTouch(0, TouchTracker::kPhase_Down, 10.0f, 20.0f);
        std::vector<int32_t> states = StatesOver(&tracker, c.heldSteps);
        tracker.HandleTouch(0, TouchTracker::kPhase_Up, 10.0f, 20.0f);
        // A lifted finger stays listed for one more step so that its end state can be read. The
        // second step finds it gone, which gives the closing 0.
        const std::vector<int32_t> rest = StatesOver(&tracker, 2);
        states.insert(states.end(), rest.begin(), rest.end());
        EXPECT_EQ(states, c.expected) << c.heldSteps << " steps held";
        EXPECT_EQ(tracker.GetTouchCount(), 0u);
    }
}

TEST(TouchTrackerTest, FingersListInLandingOrderAndTheListChangesOnlyWhenOneComesOrGoes)
{
    TouchTracker tracker;
    tracker.HandleTouch(3, TouchTracker::kPhase_Down, 1.0f, 1.0f);
    tracker.Update();
    EXPECT_TRUE(tracker.HasChanged());
    tracker.HandleTouch(1, TouchTracker::kPhase_Down, 2.0f, 2.0f);
    tracker.Update();
    ASSERT_EQ(tracker.GetTouchCount(), 2u);
    EXPECT_EQ(tracker.GetTouch(0)->id, 3);
    EXPECT_EQ(tracker.GetTouch(1)->id, 1);
    // An index equal to the count answers null.
    EXPECT_EQ(tracker.GetTouch(2), nullptr);
    tracker.HandleTouch(1, TouchTracker::kPhase_Moved, 5.0f, 6.0f);
    tracker.Update();
    EXPECT_FALSE(tracker.HasChanged());
    EXPECT_EQ(tracker.GetTouch(1)->x, 5.0f);
    EXPECT_EQ(tracker.GetTouch(1)->previousX, 2.0f);
    tracker.HandleTouch(3, TouchTracker::kPhase_Cancelled, 1.0f, 1.0f);
    tracker.Update();
    // The first step ends the finger and the second drops it from the list, so the change is
    // reported only after the second.
    tracker.Update();
    EXPECT_TRUE(tracker.HasChanged());
    ASSERT_EQ(tracker.GetTouchCount(), 1u);
    EXPECT_EQ(tracker.GetFirstTouch()->id, 1);
}

TEST(TouchTrackerTest, FingersPastTheFiveSlotsAreNotFollowed)
{
    TouchTracker tracker;
    // 5 is the first index past slots 0 to 4, and 0xFFFFFFFF would pass as -1 in a signed
    // comparison. The five good fingers below then show that the refused ones used up no slot.
    for (uint32_t index : {5u, 6u, 1000u, 0xFFFFFFFFu})
        tracker.HandleTouch(index, TouchTracker::kPhase_Down, 1.0f, 1.0f);
    tracker.Update();
    EXPECT_EQ(tracker.GetTouchCount(), 0u);
    for (uint32_t index = 0; index < TouchTracker::kMaxTouches; ++index)
        tracker.HandleTouch(index, TouchTracker::kPhase_Down, 1.0f, 1.0f);
    tracker.Update();
    EXPECT_EQ(tracker.GetTouchCount(), 5u);
}

TEST(TouchTrackerTest, ThePinchIsTheSquaredSpreadRatioFromWhereTheFingersLanded)
{
    TouchTracker tracker;
    tracker.HandleTouch(0, TouchTracker::kPhase_Down, 100.0f, 100.0f);
    tracker.Update();
    EXPECT_EQ(tracker.GetPinch(), 0.0f) << "one finger makes no pinch";
    tracker.HandleTouch(1, TouchTracker::kPhase_Down, 110.0f, 100.0f);
    tracker.Update();
    EXPECT_EQ(tracker.GetPinch(), 0.0f) << "the gesture starts where the second finger lands";
    tracker.HandleTouch(1, TouchTracker::kPhase_Moved, 120.0f, 100.0f);
    tracker.Update();
    // The fingers landed 10 apart and are now 20 apart: 400 / 100 = 4. The base stays the landing
    // spread, so 30 apart gives 900 / 100 = 9, not 900 / 400.
    EXPECT_EQ(tracker.GetPinch(), 4.0f);
    EXPECT_EQ(tracker.GetPreviousPinch(), 0.0f);
    tracker.HandleTouch(1, TouchTracker::kPhase_Moved, 130.0f, 100.0f);
    tracker.Update();
    EXPECT_EQ(tracker.GetPinch(), 9.0f);
    EXPECT_EQ(tracker.GetPreviousPinch(), 4.0f);
    // Still fingers measure the same again: no change for the wheel to report.
    tracker.Update();
    EXPECT_EQ(tracker.GetPinch(), 9.0f);
    EXPECT_EQ(tracker.GetPreviousPinch(), 9.0f);
}

TEST(TouchTrackerTest, ThreeFingersCompareTheirMeanSquaredSpread)
{
    TouchTracker tracker;
    tracker.HandleTouch(0, TouchTracker::kPhase_Down, 0.0f, 0.0f);
    tracker.HandleTouch(1, TouchTracker::kPhase_Down, 10.0f, 0.0f);
    tracker.HandleTouch(2, TouchTracker::kPhase_Down, 0.0f, 10.0f);
    tracker.Update();
    tracker.HandleTouch(1, TouchTracker::kPhase_Moved, 20.0f, 0.0f);
    tracker.HandleTouch(2, TouchTracker::kPhase_Moved, 0.0f, 20.0f);
    tracker.Update();
    // Every distance doubles: the squared gaps between pairs go from 100, 100 and 200 to 400, 400
    // and 800, so their means stand at 4 to 1.
    EXPECT_EQ(tracker.GetPinch(), 4.0f);
}

// The landing spread is the divisor and is 0 here, so the answer must be 0 and not the infinity of
// 100 / 0.
TEST(TouchTrackerTest, FingersLandingOnOnePointMakeNoPinch)
{
    TouchTracker tracker;
    tracker.HandleTouch(0, TouchTracker::kPhase_Down, 5.0f, 5.0f);
    tracker.HandleTouch(1, TouchTracker::kPhase_Down, 5.0f, 5.0f);
    tracker.Update();
    tracker.HandleTouch(1, TouchTracker::kPhase_Moved, 15.0f, 5.0f);
    tracker.Update();
    EXPECT_EQ(tracker.GetPinch(), 0.0f);
}
} // namespace
