// The step base: its neutral answers, whole-tick running, the eased values of the value steps
// (rates from truncated phase lengths, phases from exact ones), its record keys and its log line.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <json/value.h>
#include <rapidjson/document.h>

#include "ui/Animation/AniTestKit.h"
#include "ui/Animation/cIP2_2DAni.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/UiLogCapture.h"

using AniTest::ScriptedStep;

namespace
{
// A step that overrides nothing it need not.
class BareStep final : public cIP2_2DAni
{
public:
    // The class has no fields of its own, so copying the base's state is enough. The caller owns
    // the copy.
    cIP2_2DAni* Clone() const override
    {
        BareStep* copy = new BareStep();
        copy->CopyFrom(*this);
        return copy;
    }
    // Behaves as a step tied to item 7, so a test can ask about that index and about another one
    // and see a line for the first only.
    void ReportReference(uint32_t index) const override
    {
        if (index == 7)
            LogReference("Activate");
    }
};
} // namespace

// The step is on no timeline and has no values to ease, so each answer here is what a derived
// class inherits when it overrides nothing.
TEST(cIP2_2DAniTest, TheBaseAnswersTheNeutralValueOfEverySlot)
{
    BareStep step;
    EXPECT_EQ(step.GetType(), 0u);
    EXPECT_STREQ(step.GetName(), "cIP2_2DAni::Not_Defined");
    EXPECT_EQ(step.GetCategory(), cIP2_2DAni::kCategory_Base);
    EXPECT_EQ(step.Apply(0.0f, 1.0f), cIP2_2DAni::kAniResult_Continue);
    EXPECT_EQ(step.GetVelocityIn(), 0.0f);
    EXPECT_EQ(step.GetVelocityOut(), 1.0f);
    EXPECT_EQ(step.GetUnitScale(), 1.0f);
    EXPECT_TRUE(step.GetEditorActive());
    EXPECT_EQ(step.GetStart2(), nullptr);
    EXPECT_EQ(step.GetTargetCorner(2), nullptr);
    // Filled with 9 so that the zero expected from the peak rate must have been written by the
    // call. Without start and target values the eased value is refused with false, while the rate
    // is still set to zero.
    float value[4] = {9, 9, 9, 9};
    EXPECT_FALSE(step.ValueAt4(value, 1.0f));
    step.GetPeakRate3(value);
    EXPECT_EQ(value[0], 0.0f);
    step.SetStart(3.0f);
    step.SetLength(2.0f);
    float position[3];
    // The start time goes in the first component and zero in the second.
    step.GetTimelinePosition(position);
    EXPECT_EQ(position[0], 3.0f);
    EXPECT_EQ(position[1], 0.0f);
    EXPECT_EQ(step.GetLength(), 2.0f);
    step.PlaySoundEvent("no_manager_here");
    EXPECT_EQ(step.GetSound(), nullptr) << "a failed creation holds nothing";
    step.Reset();
    EXPECT_EQ(step.GetStart(), 0.0f);
    EXPECT_EQ(step.GetLength(), 0.0f);
}

// The cases fit whole ticks since the start being compared with the whole ticks of the length.
// With start 0.5, length 1 and time 1.2, the 0.7 elapsed counts as 0, below 1, so the step runs. A
// length of 0.5 counts as 0 and does not run even at time 0. A time before the start still counts
// as running: 0 - 2 is below 3.
TEST(cIP2_2DAniTest, RunningCountsWholeTicksOfTheWindow)
{
    const struct
    {
        float start, length, time;
        bool running;
    } cases[] = {
        {0.0f, 5.0f, 4.9f, true}, {0.0f, 5.0f, 5.0f, false}, {0.5f, 1.0f, 1.2f, true},
        {2.0f, 3.0f, 0.0f, true}, {0.0f, 0.5f, 0.0f, false}, {1.0f, 2.0f, 3.7f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.time);
        BareStep step;
        step.SetStart(c.start);
        step.SetLength(c.length);
        EXPECT_EQ(step.IsRunning(c.time), c.running);
    }
}

TEST(cIP2_2DAniTest, EasedValuesFollowTheirPhases)
{
    // The fractions a and b mark where speeding up ends and slowing down begins. For a window of 8
    // with 0.25 and 0.75, the two slow phases of 2 ticks each cover half the distance of full
    // speed, so the rate is 24 / (8 - 1 - 1) = 4. Time 1 gives 4 x 1 / (2 x 2) = 1, time 4 gives 4
    // + 4 x 2 = 12, and time 7 is 1 short of the target.
    const struct
    {
        float a, b, start, length, time;
        float S, T;
        float expected;
    } cases[] = {
        // Default fractions: a straight line, S before and T after the window.
        {0.0f, 1.0f, 10.0f, 20.0f, 5.0f, 0.0f, 1.0f, 0.0f},
        {0.0f, 1.0f, 10.0f, 20.0f, 20.0f, 0.0f, 1.0f, 0.5f},
        {0.0f, 1.0f, 10.0f, 20.0f, 31.0f, 0.0f, 1.0f, 1.0f},
        // Speeding up over 2 ticks, slowing down over the last 2: rate (T - S) / 6.
        {0.25f, 0.75f, 0.0f, 8.0f, 1.0f, 0.0f, 24.0f, 1.0f},
        {0.25f, 0.75f, 0.0f, 8.0f, 4.0f, 0.0f, 24.0f, 12.0f},
        {0.25f, 0.75f, 0.0f, 8.0f, 7.0f, 0.0f, 24.0f, 23.0f},
        {0.25f, 0.75f, 0.0f, 8.0f, 8.0f, 0.0f, 24.0f, 24.0f},
        // A window of no length gives its target from its start on.
        {0.0f, 1.0f, 4.0f, 0.0f, 4.0f, 2.0f, 6.0f, 6.0f},
        {0.0f, 1.0f, 4.0f, 0.0f, 3.0f, 2.0f, 6.0f, 2.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.a << " " << c.length << " " << c.time);
        ScriptedStep step(c.start, c.length);
        step.a = c.a;
        step.b = c.b;
        step.start[0] = step.start[1] = c.S;
        step.target[0] = step.target[1] = c.T;
        // No case expects -1, so a call that returned true without writing would fail. The NaN
        // check covers the second component, which a division by a zero length could spoil.
        float value[2] = {-1.0f, -1.0f};
        ASSERT_TRUE(step.ValueAt2(value, c.time));
        EXPECT_FLOAT_EQ(value[0], c.expected);
        EXPECT_FALSE(std::isnan(value[1]));
    }
}

TEST(cIP2_2DAniTest, TheRateTakesTruncatedPhaseLengthsAndThePhasesExactOnes)
{
    // Length 5, a = 0.3: ia = 1 for the rate (T / 4.5), ta = 1.5 for the phase bound.
    ScriptedStep step(0.0f, 5.0f);
    // The second fraction keeps its default of 1, so there is no slowing phase. The rate is 9 / (5
    // - 1 / 2) = 2; with the exact 1.5 it would be 9 / 4.25, about 2.12.
    step.a = 0.3f;
    step.start[0] = step.start[1] = 0.0f;
    step.target[0] = step.target[1] = 9.0f;
    float rate[2];
    step.GetPeakRate2(rate);
    EXPECT_FLOAT_EQ(rate[0], 2.0f);
    float value[2];
    ASSERT_TRUE(step.ValueAt2(value, 1.0f));
    // Still speeding up at u = 1 (< 1.5): 2 x 1 / (2 x 1.5).
    EXPECT_FLOAT_EQ(value[0], 2.0f / 3.0f);
    // Start and target now come back null, which is how a step says it has no value of this size.
    step.hasValues = false;
    EXPECT_FALSE(step.ValueAt2(value, 1.0f));
}

TEST(cIP2_2DAniTest, TheCommonKeysGoOutAndComeBackAndAMissingEditorFlagReadsFalse)
{
    BareStep step;
    step.SetStart(2.5f);
    step.SetLength(4.0f);
    Json::Value record;
    ASSERT_TRUE(step.SerialiseOut(record));
    EXPECT_EQ(record["aniType"].asInt(), 0);
    EXPECT_EQ(record["m_time_start"].asDouble(), 2.5);
    EXPECT_TRUE(record["m_editor_active"].asBool());

    // A value of the wrong kind is not converted: the string "3" and null read as 0, and a 1 for
    // the flag reads as false. The last row is the largest unsigned 64-bit integer, so the reader
    // must accept numbers beyond the signed range, rounded to a float.
    const struct
    {
        const char* text;
        float start, length;
        bool editor;
    } cases[] = {
        {R"({"m_time_start": 3, "m_length": 1.5, "m_editor_active": true})", 3.0f, 1.5f, true},
        {R"({"m_time_start": 3})", 3.0f, 0.0f, false},
        {R"({"m_time_start": "3", "m_length": null, "m_editor_active": 1})", 0.0f, 0.0f, false},
        {R"({"m_time_start": 18446744073709551615})", 18446744073709551615.0f, 0.0f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // A new step has its editor flag set, so each false below comes from the read and not from
        // the default.
        BareStep read;
        rapidjson::Document document;
        document.Parse(c.text);
        // Reading succeeds even when keys are missing or of the wrong kind.
        EXPECT_TRUE(read.SerialiseIn(document));
        EXPECT_EQ(read.GetStart(), c.start);
        EXPECT_EQ(read.GetLength(), c.length);
        EXPECT_EQ(read.GetEditorActive(), c.editor);
    }
}

TEST(cIP2_2DAniTest, AReferenceLineNamesTheTimelineTheStartAndTheOwnerItem)
{
    cIP2_2DP owner;
    // Only the low 16 bits, 12, are expected as the item's number at the end of the line.
    owner.SetID((7001u << 16) | 12u);
    owner.SetName("Panel");
    cIP2_2DEvent event;
    event.m_pOwner = &owner;
    event.m_event_type = 67;
    event.m_editor_name.Set("Tap");
    BareStep* step = new BareStep();
    // The line shows the start cut to whole ticks, 3 and not 4.
    step->SetStart(3.75f);
    event.AddStep(step);
    UiLogCapture log;
    step->ReportReference(6);
    EXPECT_TRUE(log.Lines().empty());
    step->ReportReference(7);
    // Fatal, because the checks below index the first line. They are two separate searches, so
    // what stands between "Item: [" and the owner's name is left open.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("Event [ON MOUSE LEFT PRESSED  --> [Tap]] --> Ani: Activate --> Time [3] --> "
                                  "Item: ["),
              std::string::npos)
        << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("][Panel][12]"), std::string::npos) << log.Lines()[0];
}

TEST(cIP2_2DAniTest, OnlyTypesWithABuiltClassMakeSteps)
{
    cIP2_2DEvent event;
    // 8000 and 8051 lie just outside the built range, 8031 and 8038 in the gap between 8030 and
    // 8039. A refused number must also leave the timeline without a step.
    for (uint32_t type : {0u, 8000u, 8031u, 8038u, 8051u})
        EXPECT_EQ(event.CreateStep(type), nullptr) << type;
    EXPECT_EQ(event.GetStepCount(), 0u);
    // Replaces the creator of a number that already has a built class, and puts the earlier one
    // back when the test ends, so other tests still get that class.
    AniTest::CreatorScope scope(8010);
    cIP2_2DAni* made = event.CreateStep(8010);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetOwnerEvent(), &event);
    EXPECT_EQ(event.m_scene_length, 0u) << "the reader raises the length, not CreateStep";
}
