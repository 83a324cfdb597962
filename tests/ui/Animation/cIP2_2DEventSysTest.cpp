// An item's event timelines: which run in a frame, where a timeline ends, and what a copy or a
// fresh read leaves.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"

TEST(cIP2_2DEventSysTest, OnlyRunningTimelinesAdvanceAndOneThatReachesItsLengthStops)
{
    cIP2_2DP owner;
    cIP2_2DEventSys events(&owner);
    cIP2_2DEvent* running = events.GetOrCreateEvent(9);
    cIP2_2DEvent* paused = events.GetOrCreateEvent(70);
    cIP2_2DEvent* idle = events.GetOrCreateEvent(84);
    // The numbers on either side of the range: 84 above gets a timeline, while 0 and 85 get null.
    EXPECT_EQ(events.GetOrCreateEvent(0), nullptr);
    EXPECT_EQ(events.GetOrCreateEvent(85), nullptr);
    running->m_scene_length = 2;
    // Keeps the lengths set by hand, as these timelines have no steps to work one out from.
    running->m_scenelength_dirty = paused->m_scenelength_dirty = idle->m_scenelength_dirty = false;
    paused->m_scene_length = 2;
    idle->m_scene_length = 2;
    events.ActivateEvent(9, true, 0.0f);
    events.ActivateEvent(70, true, 0.0f);
    // Paused is not the same as stopped: this timeline stays active but must not advance, while
    // idle was never started.
    paused->m_paused = true;

    EXPECT_EQ(events.Update(0.0, 1.0f), cIP2_2DEvent::kResult_Continue);
    EXPECT_EQ(running->m_time_offset, 1.0f);
    EXPECT_EQ(paused->m_time_offset, 0.0f);
    EXPECT_EQ(idle->m_time_offset, 0.0f);
    events.Update(0.0, 1.0f);
    // Two updates bring the time to 2. The length is checked against the time already reached, so
    // the third update is the one that stops the timeline and rewinds it.
    EXPECT_EQ(events.Update(0.0, 1.0f), cIP2_2DEvent::kResult_Abort) << "time 2 reached length 2";
    EXPECT_FALSE(running->m_active);
    EXPECT_EQ(running->m_time_offset, 0.0f);

    // The keep-the-time sentinel starts it where it is.
    running->m_time_offset = 1.5f;
    events.ActivateEvent(9, true, cIP2_2DEventSys::kKeepTime);
    EXPECT_TRUE(running->m_active);
    EXPECT_EQ(running->m_time_offset, 1.5f);
}

TEST(cIP2_2DEventSysTest, ACopyRunsItsOwnTimelinesAndAFreshReadDropsTheOldOnes)
{
    cIP2_2DP source, copy;
    cIP2_2DEventSys from(&source);
    from.GetOrCreateEvent(12)->m_scene_length = 10;
    from.GetEvent(12)->m_scenelength_dirty = false;
    // The source is running at time 3 when it is copied, which is what makes the stopped copy
    // worth checking.
    from.ActivateEvent(12, true, 3.0f);
    cIP2_2DEventSys to(&copy);
    to.GetOrCreateEvent(40);
    to.Assign(from);
    EXPECT_EQ(to.GetEvent(40), nullptr) << "its own are dropped first";
    ASSERT_NE(to.GetEvent(12), nullptr);
    // The owner must be the item of the new system; keeping the source's would let the copy act on
    // the wrong item.
    EXPECT_EQ(to.GetEvent(12)->m_pOwner, &copy);
    EXPECT_FALSE(to.GetEvent(12)->m_active) << "a copy starts stopped";
    to.ActivateEvent(12, true, 3.0f);
    to.Update(0.0, 1.0f);
    // The copy goes from 3 to 4 while the source stays at 3, so the two share no timeline.
    EXPECT_EQ(to.GetEvent(12)->m_time_offset, 4.0f);
    EXPECT_EQ(from.GetEvent(12)->m_time_offset, 3.0f);

    rapidjson::Document empty;
    empty.Parse(R"({"list": {}})");
    to.SerialiseIn(empty);
    EXPECT_FALSE(to.HasEvents());
    EXPECT_EQ(to.Update(0.0, 1.0f), cIP2_2DEvent::kResult_Continue) << "nothing ran";
}

TEST(cIP2_2DEventSysTest, AnEventNumberBeyondTheSlotsIsSkippedWhateverItsLowBitsName)
{
    cIP2_2DP owner;
    cIP2_2DEventSys events(&owner);
    rapidjson::Document record;
    // 2^32 + 9, 9 - 2^32 and 2^64 + 9 all end in the bits of 9; 9.5 is event 9.
    record.Parse(R"({"list": {"0": {"m_event_type": 4294967305}, "1": {"m_event_type": -4294967287},
        "2": {"m_event_type": 18446744073709551625}, "3": {"m_event_type": 1e300},
        "4": {"m_event_type": 40.5, "m_scene_length": 7}}})");
    // The numbers too large for an integer must still parse, or the entries would never reach the
    // range check.
    ASSERT_FALSE(record.HasParseError());
    // Four of the five entries are skipped, yet the read as a whole succeeds.
    EXPECT_EQ(events.SerialiseIn(record), 1);
    // Looks through all the slots, not just 9, so an entry that landed anywhere else is caught.
    // 40.5 loses its fraction and fills slot 40.
    for (int32_t number = 1; number < cIP2_2DEventSys::kEventCount; ++number)
        EXPECT_EQ(events.GetEvent(number) != nullptr, number == 40) << number;
    ASSERT_NE(events.GetEvent(40), nullptr);
    EXPECT_EQ(events.GetEvent(40)->m_scene_length, 7u);
}
