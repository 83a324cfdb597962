#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "TaskTestKit.h"

using namespace TaskTestKit;

namespace
{
// A run that never ends stops the test program with a message rather than hanging it.
void EndARunaway(size_t calls, const char* what)
{
    if (calls <= 10000)
        return;
    std::fprintf(stderr, "%s: more than 10000 calls, the loop does not end\n", what);
    std::abort();
}

// Records the step time the manager hands the displays after each logic step.
class StepRecorder : public IXTaskDisplays
{
public:
    void OnLogicStep(float stepTime) override
    {
        steps.push_back(stepTime);
        EndARunaway(steps.size(), "logic steps of one test");
    }
    std::vector<float> steps;
};

class SchedulerTest : public ManagerTest
{
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        manager->SetDisplays(&recorder);
    }
    void TearDown() override
    {
        manager->SetDisplays(nullptr);
        ManagerTest::TearDown();
    }

    // Runs the first frame at 0.5 s, which sets the first step time without running a step.
    void Start()
    {
        manager->Update(0.5f);
        recorder.steps.clear();
        Calls().clear();
    }

    StepRecorder recorder;
};

std::vector<float> TimesOf(char what, const std::string& who)
{
    std::vector<float> times;
    for (const Call& call : Calls())
        if (call.what == what && call.who == who)
            times.push_back(call.time);
    return times;
}
} // namespace

TEST_F(SchedulerTest, StepsRunInTheFirstFrameThatReachesTheirTimePlusOneStep)
{
    const double T = 0.5;
    struct Case
    {
        double now;
        size_t steps;
    };
    // Frames after the first (now = T); each row continues from the previous one.
    const Case cases[] = {
        {T, 0},
        {T + 0.01, 0},
        {T + kTaskStepLength, 1},
    };
    manager->Update(T);
    EXPECT_TRUE(recorder.steps.empty()) << "the first frame runs no step";
    EXPECT_EQ(manager->GetTable().GetNextStepTime(), T);
    for (const Case& c : cases)
    {
        recorder.steps.clear();
        manager->Update(c.now);
        EXPECT_EQ(recorder.steps.size(), c.steps) << c.now;
    }
    ASSERT_EQ(recorder.steps.size(), 1u);
    EXPECT_EQ(recorder.steps.front(), T);
    EXPECT_EQ(manager->GetTable().GetNextStepTime(), static_cast<float>(T + kTaskStepLength));
}

TEST_F(SchedulerTest, ALongFrameRunsSeveralStepsEachWithItsOwnTime)
{
    Start();
    const double T = manager->GetTable().GetNextStepClock();
    manager->Update(T + 0.11);
    // Each step time is counted from T, not summed from the one before.
    ASSERT_EQ(recorder.steps.size(), 6u);
    for (size_t k = 0; k < recorder.steps.size(); ++k)
        EXPECT_EQ(recorder.steps[k], static_cast<float>(T + static_cast<double>(k) * kTaskStepLength)) << k;
    EXPECT_EQ(manager->GetTable().GetNextStepClock(), T + 6 * kTaskStepLength);
    EXPECT_NEAR(manager->GetTable().GetNextStepTime(), T + 6.0 / 60.0, 1e-6);
}

// A clock that leaps (a runaway time scale, a stall) runs one update's worth of steps, in their
// order from T, and drops the rest: the count goes on from the leap, one step a frame again.
TEST_F(SchedulerTest, ALeapOfTheClockRunsAtMostTheCapAndDropsTheRest)
{
    for (const double leap : {1.0 + kTaskStepLength, 1000.0, 1.0e6})
    {
        SCOPED_TRACE(leap);
        ASSERT_TRUE(Rebuild(Sizes{}));
        manager->SetDisplays(&recorder);
        Start();
        const double T = manager->GetTable().GetNextStepClock();
        const uint64_t counted = manager->GetTable().GetStepCount();
        manager->Update(T + leap);
        ASSERT_EQ(recorder.steps.size(), size_t(TaskManager::kMaxStepsPerUpdate));
        for (size_t k = 0; k < recorder.steps.size(); ++k)
            EXPECT_EQ(recorder.steps[k], static_cast<float>(T + static_cast<double>(k) * kTaskStepLength)) << k;
        EXPECT_EQ(manager->GetTable().GetStepCount(), counted + TaskManager::kMaxStepsPerUpdate);
        const double next = manager->GetTable().GetNextStepClock();
        EXPECT_LE(next, T + leap);
        EXPECT_GT(next, T + leap - kTaskStepLength) << "the time past the cap is dropped";
        recorder.steps.clear();
        manager->Update(T + leap + kTaskStepLength);
        EXPECT_EQ(recorder.steps.size(), 1u) << "and not caught up on later";
        recorder.steps.clear();
    }
    // Exactly the cap's worth is no leap.
    ASSERT_TRUE(Rebuild(Sizes{}));
    manager->SetDisplays(&recorder);
    Start();
    const double T = manager->GetTable().GetNextStepClock();
    manager->Update(T + TaskManager::kMaxStepsPerUpdate * kTaskStepLength);
    EXPECT_EQ(recorder.steps.size(), size_t(TaskManager::kMaxStepsPerUpdate));
    EXPECT_EQ(manager->GetTable().GetNextStepClock(), T + TaskManager::kMaxStepsPerUpdate * kTaskStepLength);
}

TEST_F(SchedulerTest, ScheduledTasksRunAtTheirTimesInsideTheSteps)
{
    Start();
    ProbeEntity* ticker = NewEntity("ticker");
    ticker->scheduledAnswer = 0.05f;
    manager->AddTask(ticker);
    const double T = manager->GetTable().GetNextStepClock();
    manager->Update(T + 0.11);
    // Added at task time 0, so due at once; then every 0.05 s, catching up to the last step.
    const double lastStep = T + 5 * kTaskStepLength;
    std::vector<float> expected;
    for (double t = 0.0; t <= lastStep; t += 0.05f)
        expected.push_back(static_cast<float>(t));
    EXPECT_EQ(TimesOf('S', "ticker"), expected);
    EXPECT_EQ(expected.size(), 12u);
    EXPECT_TRUE(AllRanWith('S', kTaskUpdate_Scheduled));
}

TEST_F(SchedulerTest, EqualTimesKeepInsertionOrderWithServicesFirst)
{
    Start();
    const char* order[] = {"e1", "e2", "s1", "e3", "s2"};
    for (const char* name : order)
    {
        BaseTask* task = name[0] == 's' ? static_cast<BaseTask*>(NewService(name)) : NewEntity(name);
        manager->AddTask(task);
    }
    manager->Update(manager->GetTable().GetNextStepClock() + kTaskStepLength);
    EXPECT_EQ(Names('S'), (std::vector<std::string>{"s1", "s2", "e1", "e2", "e3"}));
}

TEST_F(SchedulerTest, AnswersEndTheScheduleOrTheEveryFrameRunForGood)
{
    Start();
    ProbeEntity* once = NewEntity("once");
    once->scheduledAnswer = 0.0f;
    const TaskHandle onceHandle = manager->AddTask(once);
    ProbeEntity* framer = NewEntity("framer");
    framer->flags = kTaskUpdateFlag_EveryFrame;
    framer->everyFrameAnswer = 1.0f;
    manager->AddTask(framer);
    ProbeEntity* stayer = NewEntity("stayer");
    stayer->flags = kTaskUpdateFlag_EveryFrame;
    manager->AddTask(stayer);

    double now = manager->GetTable().GetNextStepClock();
    for (int frame = 0; frame < 4; ++frame)
    {
        now += kTaskStepLength;
        manager->Update(now);
    }
    EXPECT_EQ(TimesOf('S', "once").size(), 1u);
    EXPECT_EQ(manager->FindTask(onceHandle), once) << "still in the table";
    EXPECT_EQ(TimesOf('F', "framer").size(), 1u);
    EXPECT_EQ(TimesOf('F', "stayer").size(), 4u);
    // Every-frame runs get the previous frame's time.
    EXPECT_EQ(TimesOf('F', "stayer").front(), 0.5f);
}

TEST_F(SchedulerTest, LogicEntitiesAreNeverRunEveryFrame)
{
    Start();
    ProbeLogic* logic = NewLogic("logic");
    logic->flags = kTaskUpdateFlag_EveryFrame;
    manager->AddTask(logic);
    EXPECT_EQ(manager->GetTable().GetList(kTaskList_Logic).GetEveryFrame().size(), 1u);
    manager->Update(1.0f);
    manager->Update(2.0f);
    EXPECT_TRUE(Names('F').empty());
}

TEST_F(SchedulerTest, EntriesOfRemovedTasksAreDroppedUncalled)
{
    Start();
    ProbeEntity* gone = NewEntity("gone");
    gone->flags = kTaskUpdateFlag_Scheduled | kTaskUpdateFlag_EveryFrame;
    manager->RemoveTask(manager->AddTask(gone));
    manager->Update(manager->GetTable().GetNextStepClock() + kTaskStepLength);
    EXPECT_TRUE(Names('S').empty());
    EXPECT_TRUE(Names('F').empty());
    EXPECT_TRUE(manager->GetTable().GetList(kTaskList_Entities).GetSchedule().empty());
}

TEST_F(SchedulerTest, ATaskAddedDuringAStepRunsInThatStep)
{
    Start();
    ProbeService* parent = NewService("parent");
    parent->onRun = [&](float)
    {
        if (Names('S').size() == 1)
            manager->AddTask(NewEntity("late"));
    };
    manager->AddTask(parent);
    manager->Update(manager->GetTable().GetNextStepClock() + kTaskStepLength);
    EXPECT_EQ(Names('S'), (std::vector<std::string>{"parent", "late"}));
}

TEST_F(SchedulerTest, PauseStopsScheduledTasksAndResumeMakesThemDueAtThePauseTime)
{
    Start();
    ProbeService* ticker = NewService("ticker");
    ticker->scheduledAnswer = kTaskLogicStep;
    manager->AddTask(ticker);
    ProbeEntity* later = NewEntity("later");
    later->scheduledAnswer = 100.0f;
    manager->AddTask(later);
    ProbeEntity* framer = NewEntity("framer");
    framer->flags = kTaskUpdateFlag_EveryFrame;
    manager->AddTask(framer);

    double now = manager->GetTable().GetNextStepClock();
    auto frame = [&]
    {
        now += kTaskStepLength;
        manager->Update(now);
    };
    frame();
    frame();
    manager->RequestPause();
    const float pauseTime = manager->GetPauseTime();
    EXPECT_EQ(pauseTime, manager->GetTaskTime());
    frame(); // the end of this step pauses
    EXPECT_TRUE(manager->IsPaused());

    Calls().clear();
    frame();
    frame();
    EXPECT_TRUE(Names('S').empty()) << "scheduled tasks stop";
    EXPECT_EQ(Names('F').size(), 2u) << "every-frame lists go on";
    EXPECT_EQ(recorder.steps.size(), 5u) << "steps still run for audio and displays";

    manager->RequestResume();
    frame(); // still paused during this step; resumed at its end
    EXPECT_FALSE(manager->IsPaused());
    EXPECT_EQ(manager->GetTaskTime(), pauseTime);
    Calls().clear();
    frame();
    // Both, the one due 100 s later too, run at the pause time, service first.
    ASSERT_GE(Names('S').size(), 2u);
    EXPECT_EQ(Names('S')[0], "ticker");
    EXPECT_EQ(TimesOf('S', "ticker").front(), pauseTime);
    EXPECT_EQ(TimesOf('S', "later"), std::vector<float>{pauseTime});
}

TEST_F(SchedulerTest, SetPausedToTheCurrentStateDoesNothing)
{
    ProbeEntity* task = NewEntity("task");
    task->scheduledAnswer = 5.0f;
    manager->AddTask(task);
    Start();
    const std::vector<TaskScheduleEntry> before =
        manager->GetTable().GetList(kTaskList_Entities).GetSchedule();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(manager->SetPaused(0), S_OK);
    EXPECT_FALSE(manager->IsPaused());
    const std::vector<TaskScheduleEntry>& after =
        manager->GetTable().GetList(kTaskList_Entities).GetSchedule();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].Time, before[0].Time);
}

TEST_F(SchedulerTest, RescheduleKeepsNeverAndMovesEverythingElse)
{
    ProbeEntity* a = NewEntity("a");
    ProbeEntity* b = NewEntity("b");
    manager->AddTask(a);
    manager->AddTask(b);
    TaskList& list = manager->GetTable().GetList(kTaskList_Entities);
    list.Insert(a->GetHandle(), kTaskNever);
    list.Insert(b->GetHandle(), 7.0f);
    manager->Reschedule(3.0f);
    const std::vector<TaskScheduleEntry>& schedule = list.GetSchedule();
    ASSERT_EQ(schedule.size(), 4u);
    EXPECT_EQ(schedule[0].Time, 3.0f);
    EXPECT_EQ(schedule[0].Handle, a->GetHandle());
    EXPECT_EQ(schedule[1].Handle, b->GetHandle());
    EXPECT_EQ(schedule[2].Time, 3.0f);
    EXPECT_EQ(schedule[3].Time, kTaskNever);
    EXPECT_EQ(manager->GetFrameTime(), 3.0f);
    EXPECT_EQ(manager->GetTaskTime(), 3.0f);
}

TEST_F(SchedulerTest, KindDrivenTiesGoByClassNameThenObjectId)
{
    ASSERT_TRUE(Rebuild(Sizes{}, 0));
    manager->SetDisplays(&recorder);
    // Kind-driven: entities start in the every-frame list; their Update answer moves them.
    ProbeEntity* beta = NewEntity("beta", BetaRecord());
    ProbeEntity* alpha2 = NewEntity("alpha2", AlphaRecord());
    ProbeEntity* alpha1 = NewEntity("alpha1", AlphaRecord());
    for (ProbeEntity* task : {beta, alpha2, alpha1})
    {
        task->updateAnswer = 0.0f;
        manager->AddTask(task);
    }
    TaskList& list = manager->GetTable().GetList(kTaskList_Entities);
    for (ProbeEntity* task : {beta, alpha1, alpha2})
        list.Insert(task->GetHandle(), 2.0f);
    const std::vector<TaskScheduleEntry>& schedule = list.GetSchedule();
    ASSERT_EQ(schedule.size(), 3u);
    // "Alpha" before "Beta"; the two Alphas by ObjectId (alpha2 was made first).
    EXPECT_EQ(schedule[0].Handle, alpha2->GetHandle());
    EXPECT_EQ(schedule[1].Handle, alpha1->GetHandle());
    EXPECT_EQ(schedule[2].Handle, beta->GetHandle());
    manager->SetDisplays(nullptr);
}

TEST_F(SchedulerTest, KindDrivenUpdateAnswersMoveTasksBetweenScheduleAndFrameList)
{
    ASSERT_TRUE(Rebuild(Sizes{}, 0));
    ProbeService* service = NewService("service");
    service->updateAnswer = 0.0f; // scheduled first, then every frame
    manager->AddTask(service);
    ProbeEntity* entity = NewEntity("entity");
    entity->updateAnswer = 0.25f; // every frame first, then scheduled
    manager->AddTask(entity);
    EXPECT_EQ(manager->GetTable().GetList(kTaskList_Services).GetSchedule().size(), 1u);
    EXPECT_EQ(manager->GetTable().GetList(kTaskList_Entities).GetEveryFrame().size(), 1u);

    manager->Update(0.5f); // entity runs every frame with time 0, answers 0.25
    EXPECT_EQ(TimesOf('U', "entity"), std::vector<float>{0.0f});
    EXPECT_EQ(manager->GetTable().GetList(kTaskList_Entities).GetSchedule().front().Time, 0.25f);
    manager->Update(0.5 + kTaskStepLength); // the step runs the service (due at 0) and the entity
    EXPECT_EQ(TimesOf('U', "service"), std::vector<float>{0.0f});
    EXPECT_EQ(manager->GetTable().GetList(kTaskList_Services).GetEveryFrame().size(), 1u);
    // Due at 0.25, then again at 0.5, both no later than the step.
    EXPECT_EQ(TimesOf('U', "entity"), (std::vector<float>{0.0f, 0.25f, 0.5f}));
}

// From 2^19 s on one step is less than half the float's unit there, so adding a step to a float
// time leaves it where it was; counted from their origin in double, the steps keep their
// cadence and a task due one step on runs once in each.
TEST_F(SchedulerTest, AtTwoToTheNineteenSecondsTheStepsKeepTheirCadence)
{
    const double T = 524288.0;
    ASSERT_EQ(static_cast<float>(T) + kTaskLogicStep, static_cast<float>(T)) << "a float clock stands still here";
    manager->Reschedule(T);
    ProbeService* ticker = NewService("ticker");
    ticker->scheduledAnswer = kTaskLogicStep;
    ticker->onRun = [](float) { EndARunaway(TimesOf('S', "ticker").size(), "runs of one task"); };
    manager->AddTask(ticker);

    manager->Update(T);
    manager->Update(T);
    EXPECT_TRUE(recorder.steps.empty()) << "the first frame sets the first step's time; then the clock stood still";
    manager->Update(T + 0.125);
    // 0.125 s holds seven whole steps of 0.016666668 s.
    std::vector<float> expected;
    for (int k = 0; k < 7; ++k)
        expected.push_back(static_cast<float>(T + k * kTaskStepLength));
    EXPECT_EQ(recorder.steps, expected);
    EXPECT_EQ(TimesOf('S', "ticker"), expected);
    EXPECT_EQ(manager->GetTable().GetNextStepClock(), T + 7 * kTaskStepLength);
    EXPECT_EQ(manager->GetTable().GetStepCount(), 7u);
}

TEST_F(SchedulerTest, ADelayThatDoesNotMoveTheTimeOnRunsTheTaskInTheNextStep)
{
    const float delays[] = {1e-9f, -1.0f};
    for (float delay : delays)
    {
        ASSERT_TRUE(Rebuild(Sizes{}));
        manager->SetDisplays(&recorder);
        Start();
        const double T = manager->GetTable().GetNextStepClock();
        manager->Reschedule(T); // so the task is first due at T, where 1e-9 s is lost to its float
        ProbeEntity* creeper = NewEntity("creeper");
        creeper->scheduledAnswer = delay;
        creeper->onRun = [](float) { EndARunaway(TimesOf('S', "creeper").size(), "runs of one task"); };
        manager->AddTask(creeper);

        double now = T;
        for (int frame = 0; frame < 2; ++frame)
        {
            now += kTaskStepLength;
            manager->Update(now);
        }
        const double second = T + kTaskStepLength;
        EXPECT_EQ(TimesOf('S', "creeper"), (std::vector<float>{static_cast<float>(T), static_cast<float>(second)}))
            << delay;
        const std::vector<TaskScheduleEntry>& schedule =
            manager->GetTable().GetList(kTaskList_Entities).GetSchedule();
        ASSERT_EQ(schedule.size(), 1u) << "still scheduled";
        EXPECT_EQ(schedule[0].Time, second + kTaskStepLength) << "at the next step's time exactly";
        manager->SetDisplays(nullptr);
    }
}
