// Timelines under what their authors did not plan for: records whose times are beyond any
// float, and steps that delete their own item or empty their own timeline while it runs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include <rapidjson/document.h>

#include "ui/Animation/AniTestKit.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"

using AniTest::ScriptedStep;

namespace
{
// Runs its action and touches nothing of its own after it, since the action may delete it.
class ActingStep final : public cIP2_2DAni
{
public:
    ActingStep(float start, float length, std::function<void()> act) : m_act(std::move(act))
    {
        m_time_start = start;
        m_length = length;
    }
    cIP2_2DAni* Clone() const override { return new ActingStep(m_time_start, m_length, m_act); }
    int Apply(float, float) override
    {
        const std::function<void()> act = m_act;
        act();
        return kAniResult_Continue;
    }

private:
    std::function<void()> m_act;
};
} // namespace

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

TEST(cIP2_2DEventProbeTest, AStepThatDeletesItsOwnItemEndsTheFrameOfThatItem)
{
    // Directly, and from a second run of the same timeline that the step starts itself.
    for (const bool nested : {false, true})
    {
        SCOPED_TRACE(nested);
        cIP2_2DP* item = new cIP2_2DP();
        cIP2_2DEventSys* events = item->GetOrCreateEventSystem();
        int runs = 0;
        events->GetOrCreateEvent(9)->AddStep(new ActingStep(0.0f, 5.0f, [&runs, nested, item, events]() {
            if (nested && runs++ == 0)
                events->PrimeEvent(9);
            else
                delete item;
        }));
        events->GetEvent(9)->AddStep(new ScriptedStep(0.0f, 5.0f));
        events->GetOrCreateEvent(20)->AddStep(new ScriptedStep(0.0f, 5.0f));
        events->ActivateEvent(9, true, 0.0f);
        events->ActivateEvent(20, true, 0.0f);
        EXPECT_EQ(events->Update(0.0, 1.0f), cIP2_2DEvent::kResult_Abort);
    }
}

TEST(cIP2_2DEventProbeTest, AStepThatEmptiesItsOwnTimelineLeavesItEmptyAndStopped)
{
    cIP2_2DEvent event;
    event.AddStep(new ActingStep(0.0f, 5.0f, [&event]() { event.Reset(); }));
    ScriptedStep* later = new ScriptedStep(1.0f, 5.0f);
    event.AddStep(later);
    event.m_active = true;
    EXPECT_EQ(event.Update(0.0, 1.0f), cIP2_2DEvent::kResult_Abort);
    EXPECT_EQ(event.GetStepCount(), 0u);
    EXPECT_FALSE(event.m_active);
    EXPECT_EQ(event.m_time_offset, 0.0f);
    event.m_active = true;
    EXPECT_EQ(event.Update(0.0, 1.0f), cIP2_2DEvent::kResult_Abort) << "an empty timeline, as new";
}
