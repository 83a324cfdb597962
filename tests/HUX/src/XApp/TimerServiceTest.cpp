/*
 * Checks when the task manager runs a timer service. One test asks the service's update methods
 * directly; the others go through a real TaskManager, to which the fixture adds a CountingTimer
 * under the root task. The timer notes the time of each scheduled run, and the tests compare those
 * times exactly with SumOfSteps, which adds the step repeatedly because a multiplication could
 * round differently.
 */
#include <gtest/gtest.h>

#include "XApp/TimerService.h"
#include "XBase/HuxPtr.h"
#include "XTask/TaskManager.h"

namespace
{
class CountingTimer : public TimerService
{
public:
    float UpdateScheduled(float time) override
    {
        // Noted before the base class answers; passing that answer on unchanged keeps the timer on
        // its normal schedule.
        times.push_back(time);
        return TimerService::UpdateScheduled(time);
    }
    std::vector<float> times;
};

class TimerServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager = static_cast<TaskManager*>(TaskManager::Create());
        ASSERT_TRUE(manager);
        ASSERT_EQ(manager->Initialise(), S_OK);
        manager->SetUseUpdateFlags(1);
        timer = new CountingTimer;
        ASSERT_NE(manager->AddTask(timer, kTaskHandle_Root), kTaskHandle_None);
    }
    void TearDown() override
    {
        manager->Shutdown();
        manager.Reset();
    }

    HuxPtr<TaskManager> manager;
    CountingTimer* timer = nullptr; // held by the table
};

float SumOfSteps(int count)
{
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
        sum += kTaskLogicStep;
    return sum;
}
} // namespace

TEST(TimerServiceAnswers, EveryLogicStepAndOutOfTheFrameList)
{
    HuxPtr<TimerService> timer(static_cast<TimerService*>(TimerService::Create()));
    EXPECT_EQ(timer->Update(0.0f), kTaskLogicStep);
    EXPECT_EQ(timer->UpdateScheduled(0.0f), kTaskLogicStep);
    EXPECT_EQ(timer->UpdateEveryFrame(0.0f), kTaskNever);
    EXPECT_EQ(timer->GetUpdateFlags(), 3u);
    uint32_t bits;
    std::memcpy(&bits, &kTaskLogicStep, sizeof(bits));
    // 1/60 rounded to single precision. The exact bits matter because the sums below depend on how
    // this value rounds.
    EXPECT_EQ(bits, 0x3C888889u);
}

TEST_F(TimerServiceTest, AStepAtSixHundredthsRunsItFourTimes)
{
    // Runs fall due at 0, 1/60, 2/60 and 3/60 (about 0.0500). The next sum, about 0.0667, lies
    // past 0.06, so it stays in the schedule.
    manager->RunLogicStep(0.06f);
    ASSERT_EQ(timer->times.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(timer->times[i], SumOfSteps(i)) << i;
    const auto& schedule = manager->GetTable().GetList(kTaskList_Services).GetSchedule();
    ASSERT_EQ(schedule.size(), 1u);
    EXPECT_EQ(schedule.front().Time, SumOfSteps(4));
}

TEST_F(TimerServiceTest, AStepAtFiveHundredthsRunsItThreeTimes)
{
    // 3/60 summed in single precision is 0.050000004, after 0.05 (0.050000001).
    EXPECT_GT(SumOfSteps(3), 0.05f);
    manager->RunLogicStep(0.05f);
    EXPECT_EQ(timer->times.size(), 3u);
}

TEST_F(TimerServiceTest, TheFirstFrameTakesItOutOfTheEveryFrameList)
{
    const TaskList& services = manager->GetTable().GetList(kTaskList_Services);
    EXPECT_EQ(services.GetEveryFrame().size(), 1u);
    // UpdateEveryFrame answers kTaskNever, which ends the every-frame entry but not the scheduled
    // one.
    manager->Update(0.5f);
    manager->Update(0.5f + kTaskLogicStep);
    EXPECT_TRUE(services.GetEveryFrame().empty());
    EXPECT_EQ(services.GetSchedule().size(), 1u) << "it stays in the service schedule";
}
