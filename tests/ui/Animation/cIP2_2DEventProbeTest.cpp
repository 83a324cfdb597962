// Timelines under what their authors did not plan for: records whose times are beyond any
// float.
#include <gtest/gtest.h>

#include <cmath>

#include <rapidjson/document.h>

#include "ui/Animation/AniTestKit.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"

using AniTest::ScriptedStep;

TEST(cIP2_2DEventProbeTest, AStepWithoutAnEndThatIsANumberLeavesTheLengthToTheOthers)
{
    AniTest::CreatorScope scope(8010);
    // Read from a file, 1e300 is an infinite float: the first step ends at inf - inf.
    rapidjson::Document record;
    record.Parse(R"({"m_scenelength_dirty": true, "loopMax": 2, "list": {
        "0": {"aniType": 8010, "m_time_start": 1e300, "m_length": -1e300},
        "1": {"aniType": 8010, "m_time_start": 0, "m_length": 10}}})");
    cIP2_2DEvent event;
    ASSERT_EQ(event.SerialiseIn(record), 1);
    ASSERT_EQ(event.GetStepCount(), 2u);
    ASSERT_TRUE(std::isnan(event.GetStep(0)->GetEnd()));
    event.m_active = true;
    EXPECT_EQ(event.Update(0.0, 1.0f), cIP2_2DEvent::kResult_Continue) << "the length is 10, not 0";
    EXPECT_EQ(event.m_scene_length, 10u);
    EXPECT_TRUE(event.m_active);
}

TEST(cIP2_2DEventProbeTest, ALengthBeyondAnIntegerStillEasesHalfWayAtItsMiddle)
{
    ScriptedStep step(0.0f, 1e10f);
    step.target[0] = step.target[1] = 2.0f;
    float out[2];
    ASSERT_TRUE(step.ValueAt2(out, 5e9f));
    EXPECT_FLOAT_EQ(out[0], 1.0f);
    float rate[2];
    step.GetPeakRate2(rate);
    EXPECT_FLOAT_EQ(rate[0], 2e-10f);
}
