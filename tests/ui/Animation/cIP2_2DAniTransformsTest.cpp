// The transform and colour steps on a running timeline: where the eased ones put their item
// in and after the window, how long a setter keeps writing, what a record without a key
// reads, and the toning ramp at its edges.
#include <gtest/gtest.h>

#include <json/value.h>

#include <string>

#include "ui/Animation/AniStepKit.h"
#include "ui/Animation/cIP2_2DAni_Transforms.h"

using AniStep::Record;
using AniStep::RunTo;
using AniStep::Stage;
using AniStep::TimelineOf;

// The window runs from 10 to 30, so its middle is 20. With the timeline run to 21 the item is
// expected exactly half way, 50 of 100 and 25 of 50; at 40 the window is over and it stands on the
// target itself.
TEST(cIP2_2DAniTransformsTest, AMoveEasesTheItemThroughItsWindowAndLandsOnTheTarget)
{
    Stage s;
    cIP2_2DP* item = s.Add(2);
    // Neither the start (0) nor the target gives -7, so a write before the window opens would
    // show.
    item->SetPosition(-7.0f, -7.0f);
    cIP2_2DAni_Move* move = s.Place<cIP2_2DAni_Move>(item, 9, 10.0f, 20.0f);
    move->SetStart3XYZ(0.0f, 0.0f, 0.0f);
    move->SetTarget3XYZ(100.0f, 50.0f, 0.0f);
    cIP2_2DEvent* timeline = TimelineOf(move);

    RunTo(timeline, 10.0f);
    EXPECT_EQ(item->GetX(), -7.0f) << "nothing before the window opens";
    RunTo(timeline, 21.0f);
    EXPECT_FLOAT_EQ(item->GetX(), 50.0f);
    EXPECT_FLOAT_EQ(item->GetY(), 25.0f);
    RunTo(timeline, 40.0f);
    EXPECT_FLOAT_EQ(item->GetX(), 100.0f);
    EXPECT_FLOAT_EQ(item->GetY(), 50.0f);
}

// A record's length past what a float holds reads as a window that never ends: the eased
// value stays at the start rather than becoming no number (which the item would keep).
TEST(cIP2_2DAniTransformsTest, AWindowThatNeverEndsKeepsTheItemAtTheStart)
{
    // Both numbers lie beyond the largest float, about 3.4e38, so the sign decides: the positive
    // length is a window still at its start at time 5, the negative one a window already over,
    // which gives the target 100, 50.
    for (const char* length : {"1e39", "-1e39"})
    {
        SCOPED_TRACE(length);
        Stage s;
        cIP2_2DP* item = s.Add(2);
        cIP2_2DAni_Move* move = s.Place<cIP2_2DAni_Move>(item, 9, 0.0f, 1.0f);
        const std::string record = std::string("{\"m_time_start\": 0, \"m_length\": ") + length +
                                   ", \"m_max_vel_out_time\": 1, \"m_destx\": 100, \"m_desty\": 50}";
        // The record replaces the length of 1 given to Place. It has no start keys, and the start
        // is expected at 0, 0.
        move->SerialiseIn(Record(record.c_str()));
        move->Apply(5.0f, 1.0f);
        const bool forEver = length[0] != '-';
        EXPECT_EQ(item->GetX(), forEver ? 0.0f : 100.0f);
        EXPECT_EQ(item->GetY(), forEver ? 0.0f : 50.0f);
    }
}

TEST(cIP2_2DAniTransformsTest, ARotateTurnsByItsZAloneAndAScaleWithoutATargetZEasesToZero)
{
    Stage s;
    cIP2_2DP* item = s.Add(2);
    cIP2_2DAni_Rotate* rotate = s.Place<cIP2_2DAni_Rotate>(item, 9, 0.0f, 20.0f);
    // Half way, x (30 to -30) and y (60 to -60) would both give 0, while z (0 to 90) gives 45, so
    // an angle of 45 can only come from z.
    rotate->SetStart3XYZ(30.0f, 60.0f, 0.0f);
    rotate->SetTarget3XYZ(-30.0f, -60.0f, 90.0f);
    rotate->Apply(10.0f, 1.0f);
    EXPECT_FLOAT_EQ(item->GetAngle(), 45.0f);
    EXPECT_EQ(item->GetX(), 0.0f);
    EXPECT_EQ(item->GetScale()[0], 1.0f);

    cIP2_2DAni_Scale* scale = s.Place<cIP2_2DAni_Scale>(item, 10, 0.0f, 0.0f);
    EXPECT_EQ(scale->GetStart3()[2], 1.0f) << "a new scale starts and ends at 1";
    // The record has no m_destz, and the missing key overrides the 1 a new scale holds. At time 5
    // of 10, x goes from 1 to 2 and reads 1.5, while z goes from 1 to 0 and reads 0.5.
    scale->SerialiseIn(Record(R"({"m_length": 10, "m_startx": 1, "m_starty": 1, "m_startz": 1,
        "m_destx": 2, "m_desty": 2, "m_max_vel_out_time": 1})"));
    scale->Apply(5.0f, 1.0f);
    EXPECT_FLOAT_EQ(item->GetScale()[0], 1.5f);
    EXPECT_FLOAT_EQ(item->GetScale()[2], 0.5f) << "the missing target z reads 0";
}

TEST(cIP2_2DAniTransformsTest, ASetterOfAtMostOneTickWritesOnceAndALongerOneEveryFrame)
{
    struct Case
    {
        float length;
        int writes;
    };
    // Start 5 on a timeline ticking from 0: the frames at 5, 6 and 7 touch a window of 1.5.
    for (const Case c : {Case{1.0f, 1}, Case{0.0f, 1}, Case{1.5f, 3}})
    {
        SCOPED_TRACE(c.length);
        Stage s;
        cIP2_2DP* item = s.Add(2);
        cIP2_2DAni_SetPos* set = s.Place<cIP2_2DAni_SetPos>(item, 9, 5.0f, c.length);
        set->m_keys.x = 12.0f;
        set->m_keys.y = 34.0f;
        cIP2_2DEvent* timeline = TimelineOf(set);
        // Longer than the step, as a timeline with later steps is.
        timeline->m_scene_length = 20;
        // The length above is set by hand, so the dirty flag is cleared along with it.
        timeline->m_scenelength_dirty = false;
        int writes = 0;
        // Twelve frames of one tick go well past the longest window, 5 to 6.5, so a setter that
        // kept writing after its end would be counted.
        for (int frame = 0; frame < 12 && timeline->m_active; ++frame)
        {
            // Putting the item back to 0 before each update makes a write visible only in the
            // frame that did it; otherwise one write would be counted in every later frame.
            item->SetPosition(0.0f, 0.0f);
            timeline->Update(0.0, 1.0f);
            if (item->GetX() == 12.0f && item->GetY() == 34.0f)
                ++writes;
        }
        EXPECT_EQ(writes, c.writes);
    }

    // A zero-length setter at time 0 of a timeline started at 0 is never reached.
    Stage s;
    cIP2_2DP* item = s.Add(2);
    cIP2_2DAni_SetRot* rot = s.Place<cIP2_2DAni_SetRot>(item, 9, 0.0f, 0.0f);
    // An angle of 33 would show that the step ran. The loop above has the same zero length at time
    // 5, where it does write once.
    rot->m_keys.z = 33.0f;
    RunTo(TimelineOf(rot), 5.0f);
    EXPECT_EQ(item->GetAngle(), 0.0f);
}

TEST(cIP2_2DAniTransformsTest, ColourSettersWriteEveryCornerAndAMissingComponentReadsZero)
{
    Stage s;
    cIP2_2DP* item = s.Add(2);
    // Grey differs from both colours the setter writes, so no corner can pass by being left alone.
    const float grey[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    item->SetColour(grey);
    cIP2_2DAni_SetColour* set = s.Place<cIP2_2DAni_SetColour>(item, 9, 1.0f, 1.0f);
    // Only corner 2 is changed; the others keep the white a new setter starts with.
    set->SetStartCornerRGBA(2, 0.0f, 1.0f, 0.0f, 1.0f);
    // SetColour above may have marked the item, so the flags are cleared here and those checked
    // below come from the step.
    item->ClearDirty(0xFFFFFFFFu);
    RunTo(TimelineOf(set), 3.0f);
    EXPECT_EQ(item->GetColours().c[0][0], 1.0f) << "corner 0 white";
    EXPECT_EQ(item->GetColours().c[2][0], 0.0f) << "corner 2 green";
    EXPECT_EQ(item->GetColours().c[2][1], 1.0f);
    EXPECT_NE(item->GetDirty() & cIP2_2DP::kDirty_Colour, 0u);
    EXPECT_NE(item->GetDirty() & cIP2_2DP::kDirty_Redraw, 0u);

    cIP2_2DAni_SetColour read;
    // Each component holds one number per corner. No key gives the fourth component, so it reads 0
    // in all corners, and the 0.25 at corner 3 shows that corners are read separately.
    read.SerialiseIn(Record(R"({"m_startx": {"0": 1, "1": 1, "2": 1, "3": 1},
        "m_starty": {"0": 1, "1": 1, "2": 1, "3": 1}, "m_startz": {"0": 1, "1": 1, "2": 1, "3": 0.25}})"));
    for (int corner = 0; corner < 4; ++corner)
        EXPECT_EQ(read.GetStartCorner(corner)[3], 0.0f) << corner;
    EXPECT_EQ(read.GetStartCorner(3)[2], 0.25f);

    cIP2_2DAni_SetColourSingle single;
    single.SerialiseIn(Record(R"({"m_startx": 0.25, "m_starty": 0.5, "m_startz": 0.75})"));
    EXPECT_EQ(single.GetStartCorner(3), single.GetStart4()) << "every corner is the one colour";
    EXPECT_EQ(single.GetStart4()[3], 0.0f);
}

TEST(cIP2_2DAniTransformsTest, SaturateRampsOverItsWindowAndHoldsTheEndAmounts)
{
    struct Case
    {
        const char* what;
        float start, length, time;
        // The flag is set to tonedBefore first, so a case can tell a step that writes the flag
        // from one that leaves it as it was.
        bool tonedBefore, toned;
        float desaturation, tone;
    };
    // Defaults: desaturation 0 to 0.5, tone 0 to 1.
    const Case cases[] = {
        {"middle", 10.0f, 20.0f, 15.0f, false, true, 0.125f, 0.25f},
        {"half way", 10.0f, 20.0f, 20.0f, false, true, 0.25f, 0.5f},
        {"before the start", 10.0f, 20.0f, 5.0f, true, false, 0.0f, 0.0f},
        {"after the end keeps the flag", 10.0f, 20.0f, 31.0f, false, false, 0.5f, 1.0f},
        {"no length at its start", 10.0f, 0.0f, 10.0f, false, true, 0.5f, 1.0f},
    };
    // At time 15 a window of 10 to 30 is a quarter done: 0.25 * 0.5 = 0.125 desaturation and 0.25
    // tone. With no length, time 10 already counts as the end, so the full amounts apply and the
    // flag is set.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Stage s;
        cIP2_2DP* item = s.Add(2);
        item->SetToned(c.tonedBefore);
        cIP2_2DAni_Saturate* step = s.Place<cIP2_2DAni_Saturate>(item, 9, c.start, c.length);
        step->Apply(c.time, 1.0f);
        EXPECT_EQ(item->IsToned(), c.toned);
        EXPECT_FLOAT_EQ(item->GetDesaturation(), c.desaturation);
        EXPECT_FLOAT_EQ(item->GetTone(), c.tone);
        // The paper and stain tones are expected to be the same in every case, whatever the time.
        EXPECT_FLOAT_EQ(item->GetPaperTone()[2], 0.9f);
        EXPECT_FLOAT_EQ(item->GetStainTone()[1], 0.2f);
    }
}
