// The simulation job's run: its iteration cap with its warning, a run that may take no step,
// the world it needs, and where a dispatch runs it (at once, or in its owner's batch).
#include <gtest/gtest.h>

#include <string>

#include "../Creature/SkurlTestKit.h"
#include "../GameTestKit.h"
#include "AISimulationKit.h"
#include "Skurls/AI/AISimJob.h"
#include "Skurls/AI/AISimulationManager.h"
#include "XT/XTThreadPoolLocal.h"

namespace
{
// Steps until `length` steps ran (0: never ends), `perRun` a run.
struct CountingJob : AISimJob
{
    CountingJob(AISimulationManager* simulation, uint32_t length, int32_t perRun)
        : AISimJob(simulation, kSimulationKind_Traversal), length(length), perRun(perRun)
    {
    }
    bool Step() override
    {
        ++steps;
        return length != 0 && steps >= length;
    }
    int32_t GetStepsPerRun() override { return perRun; }
    uint32_t length;
    int32_t perRun;
    uint32_t steps = 0;
};

TEST(AISimJob, ATrialThatNeverEndsStopsAtTheCapWithItsWarning)
{
    GameTestKit::Log().text.clear();
    CountingJob job(nullptr, 0, -1);
    EXPECT_TRUE(job.IsFinished()) << "idle";
    job.Start(3);
    EXPECT_FALSE(job.IsFinished());
    job.UpdateTest();
    EXPECT_TRUE(job.IsFinished());
    EXPECT_EQ(job.steps, AISimJob::kIterationCap + 1);
    EXPECT_TRUE(GameTestKit::Logged("WARNING - AISimJob::UpdateTest [SIM#3] loop reached 50001 iterations!!! There is "
                                    "likely a bug in the thing being simulated (see above)."))
        << GameTestKit::Log().text;
}

TEST(AISimJob, ARunTakesItsStepsAndAJobWithoutAWorldNone)
{
    struct Case
    {
        int32_t world;
        int32_t perRun;
        uint32_t length;
        uint32_t steps;
        bool finished;
    };
    const Case cases[] = {
        {0, 10, 25, 10, false}, // a run of ten
        {0, 10, 4, 4, true},    // over before the run is
        {0, 0, 4, 0, false},    // no step: stays unfinished
        {0, -1, 30, 30, true},  // inline to the end
        {-1, 10, 4, 0, true},   // no world: nothing (idle stays finished)
    };
    for (const Case& c : cases)
    {
        CountingJob job(nullptr, c.length, c.perRun);
        if (c.world != -1)
            job.Start(c.world);
        job.UpdateTest();
        EXPECT_EQ(job.steps, c.steps) << c.perRun << " " << c.length;
        EXPECT_EQ(job.IsFinished(), c.finished) << c.perRun << " " << c.length;
    }
    CountingJob job(nullptr, 25, 10);
    job.Start(0);
    job.UpdateTest();
    job.UpdateTest();
    job.UpdateTest();
    EXPECT_EQ(job.steps, 25u);
    EXPECT_TRUE(job.IsFinished());
    job.Reset();
    EXPECT_EQ(job.GetWorld(), -1);
    EXPECT_EQ(job.GetIterationCount(), 0u);
}

// A threaded kind queues the job for its owner's batch; an inline kind, the base's -1 and a
// refusing pool run it at once.
TEST(AISimJob, ADispatchQueuesOnlyAThreadedJobOfStepsAndTheBatchRunsIt)
{
    SkurlTestKit::CreatureWorld world(false, "AIMaxSimulations = { Traversal = 2; } "
                                             "AIThreadedSimEnabled = { Traversal = true; }");
    HuxPtr<AISimulationManager> threaded = AISimulationKit::MakeManager(false);
    threaded->Initialise();
    XTThreadPoolLocal pool;
    CountingJob queued(threaded.Get(), 3, 10);
    queued.Start(0);
    EXPECT_TRUE(queued.Dispatch(&pool));
    EXPECT_EQ(queued.steps, 0u) << "waits for the batch";
    AISimJob::RunQueued(&pool);
    EXPECT_EQ(queued.steps, 3u);
    EXPECT_TRUE(queued.IsFinished());

    CountingJob inlineRun(threaded.Get(), 3, -1);
    inlineRun.Start(1);
    EXPECT_FALSE(inlineRun.Dispatch(&pool));
    EXPECT_EQ(inlineRun.steps, 3u);

    CountingJob refused(threaded.Get(), 3, 10);
    refused.Start(1);
    EXPECT_FALSE(refused.Dispatch(nullptr)) << "no pool: runs here";
    EXPECT_EQ(refused.steps, 3u);
    threaded->Finish();
}
} // namespace
