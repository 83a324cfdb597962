// The same scripted frames, run again in the same process, with the general job pool running
// its batches on the logic thread or on eight workers, give the same snapshot hashes and tree
// checksums frame by frame; and a snapshot restored mid-run replays the frames that followed it.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "OnScopeEnd.h"
#include "../GameTestKit.h"
#include "Skurls/Debug/GeneralTestEntity.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/HuxAppCreate.h"
#include "XApp/LogicalRandom.h"
#include "XT/XTTask.h"
#include "XT/XTThreadPool.h"

namespace
{
// An entity whose state a job on the general pool moves on every logic frame, as physics does:
// the random draw happens in the walk, the work on the pool, and the logic step waits for it.
class JobEntity : public GeneralTestEntity
{
public:
    float Update(float gameTime) override
    {
        m_job.seed = LogicalRandom::GetUint();
        m_job.state = &GetState();
        EXPECT_EQ(XTThreadPool::GetInstance()->AddTask(&m_job), S_OK);
        return GeneralTestEntity::Update(gameTime);
    }

private:
    struct Job final : XTTask
    {
        int Run() override
        {
            uint64_t value = state->value;
            for (uint32_t i = 0; i < 200; ++i)
                value = value * 6364136223846793005ull + seed + i;
            state->value = value;
            state->index = static_cast<int32_t>(value >> 40);
            return 1;
        }
        uint32_t seed = 0;
        GeneralTestEntity::State* state = nullptr;
    };
    Job m_job;
};

constexpr int kFrames = 600;
constexpr int kCheckpointFrame = 300;
constexpr int kRestoreFrame = 450;

using Trace = std::vector<std::pair<uint32_t, uint32_t>>;

Trace RunScript()
{
    // The entities make their sounds by class id.
    EXPECT_TRUE(GameTestKit::StartClassPasses());
    Game::ResetPauseState();
    LogicalRandom::Seed(2024);
    HuxPtr<TaskMan> tasks = HuxCreateObjectOf<TaskMan>();
    HuxPtr<BaseManager> root = HuxCreateObjectOf<BaseManager>();
    tasks->SetRootTask(root);
    for (int i = 0; i < 24; ++i)
        root->AddChild(HuxPtr<GeneralTestEntity>(new JobEntity));
    Trace trace;
    GameSnapshot frame;
    GameSnapshot checkpoint;
    for (int i = 0; i < kFrames; ++i)
    {
        if (i == kCheckpointFrame)
        {
            EXPECT_EQ(GameSnapshot::RequestSave(&checkpoint, kSnapshot_RoundOpen), S_OK);
        }
        if (i == kRestoreFrame)
        {
            EXPECT_EQ(GameSnapshot::RequestRestore(&checkpoint), S_OK);
        }
        EXPECT_EQ(GameSnapshot::RequestSave(&frame, kSnapshot_OnlineSync), S_OK);
        tasks->Update(static_cast<float>(i) / 60.0f);
        EXPECT_EQ(frame.GetLastResult(), S_OK) << "frame " << i;
        trace.emplace_back(frame.GetHash(), TaskMan::GetTreeChecksum(root));
    }
    EXPECT_EQ(checkpoint.GetLastResult(), S_OK);
    return trace;
}

TEST(GameSnapshotDeterminismTest, RunsOnTheLogicThreadAndOnEightWorkersAgreeFrameByFrame)
{
    XTThreadPool* pool = XTThreadPool::GetInstance();
    // Unstarted, the pool runs each kicked batch on the thread that kicks it.
    const Trace here = RunScript();
    // The workers started here are stopped on every way out: a later test asks an unstarted pool.
    const bool started = !pool->IsStarted();
    const OnScopeEnd stop([pool, started] {
        if (started)
            pool->Stop();
    });
    if (started)
    {
        ASSERT_EQ(pool->Start(8, -1, -1), 0);
    }
    const Trace workers = RunScript();
    const Trace again = RunScript();
    ASSERT_EQ(here.size(), static_cast<size_t>(kFrames));
    ASSERT_EQ(workers.size(), here.size());
    ASSERT_EQ(again.size(), here.size());
    for (size_t i = 0; i < here.size(); ++i)
    {
        ASSERT_EQ(workers[i], here[i]) << "frame " << i;
        ASSERT_EQ(again[i], here[i]) << "frame " << i;
        if (i > 0 && i != static_cast<size_t>(kRestoreFrame))
        {
            ASSERT_NE(here[i].first, here[i - 1].first) << "the state moves on every frame " << i;
        }
    }
    // The frame that restored the checkpoint ends where the checkpoint's frame ended, and the
    // frames after it are the frames that followed the checkpoint.
    for (int i = 0; i < kFrames - kRestoreFrame; ++i)
        ASSERT_EQ(here[kRestoreFrame + i], here[kCheckpointFrame + i]) << "frame " << kRestoreFrame + i;
}
} // namespace
