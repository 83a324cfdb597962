// The per-frame instance updates: where registrations go, the 5,000 limit and registrations
// made twice, unregistering during a batch, isolated updates, and the threaded frame giving
// every instance the same updates on one worker as on six.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "HUX/src/Xrm/XrmTestSupport.h"
#include "XT/XTThreadPoolLocal.h"
#include "Xrm/pools/XGRM_UpdateInstanceTask.h"
#include "Xrm/pools/XGrmInstanceUpdates.h"

namespace
{
using XrmTest::TestInstance;

// The batch the manager runs on the calling thread.
void RunFrame(XGrmInstanceUpdates& updates, float elapsed, float real)
{
    updates.BeginBatch();
    updates.UpdateInstances(elapsed, real);
    updates.EndBatch();
}

// The batch the manager runs as jobs.
void RunThreadedFrame(XGrmInstanceUpdates& updates, XTThreadPoolLocal& pool, float real)
{
    const uint32_t jobs = updates.AddJobs(&pool, nullptr, real);
    updates.BeginBatch();
    if (jobs > 0)
    {
        pool.Kick();
        pool.Wait();
        updates.RunDeferredSteps(jobs);
    }
    updates.EndBatch();
    XGrmInstanceUpdates::ClearJobs(jobs);
}

TEST(XGrmInstanceUpdates, RoutesRegistrationsByFlagAndIsolation)
{
    XGrmInstanceUpdates updates;
    TestInstance plain;
    TestInstance scene(1);
    TestInstance staged;
    ASSERT_EQ(updates.Register(&plain), S_OK);
    ASSERT_EQ(updates.Register(&scene), S_OK);
    EXPECT_EQ(updates.SetIsolated(true), 0u);
    EXPECT_EQ(updates.SetIsolated(true), 1u);
    ASSERT_EQ(updates.Register(&staged), S_OK);
    EXPECT_EQ(updates.GetMainCount(), 1u);
    EXPECT_EQ(updates.GetSceneFlagCount(), 1u);
    EXPECT_EQ(updates.GetStagingCount(), 1u);

    // Isolated: only the staging list is updated; the scene-flag list runs on wall-clock time.
    RunFrame(updates, 0.5f, 0.25f);
    EXPECT_EQ(plain.updates, 0u);
    EXPECT_EQ(staged.updates, 1u);
    EXPECT_EQ(staged.seconds, 0.5);
    EXPECT_EQ(scene.seconds, 0.25);

    // Turned off, the next frame merges staging into main and updates both.
    EXPECT_EQ(updates.SetIsolated(false), 0u);
    RunFrame(updates, 0.5f, 0.25f);
    EXPECT_EQ(updates.GetMainCount(), 2u);
    EXPECT_EQ(updates.GetStagingCount(), 0u);
    EXPECT_EQ(plain.updates, 1u);
    EXPECT_EQ(staged.updates, 2u);
}

TEST(XGrmInstanceUpdates, ARegistrationMadeTwiceChangesNothing)
{
    XGrmInstanceUpdates updates;
    TestInstance instance;
    ASSERT_EQ(updates.Register(&instance), S_OK);
    ASSERT_EQ(updates.Register(&instance), S_OK);
    EXPECT_EQ(updates.GetMainCount(), 1u);
    RunFrame(updates, 1.0f, 0.0f);
    EXPECT_EQ(instance.updates, 1u);
    EXPECT_EQ(updates.Unregister(&instance), S_OK);
    EXPECT_EQ(updates.Unregister(&instance), E_FAIL);
    EXPECT_EQ(updates.Register(nullptr), E_FAIL);
}

TEST(XGrmInstanceUpdates, StopsAtTheNumberOfJobRecords)
{
    XGrmInstanceUpdates updates;
    std::vector<TestInstance> instances(XGRM_UpdateInstanceTask::kRecordCount + 1);
    for (uint32_t i = 0; i < XGRM_UpdateInstanceTask::kRecordCount; ++i)
    {
        instances[i].sceneFlag = i % 3 == 0 ? 1 : 0;
        ASSERT_EQ(updates.Register(&instances[i]), S_OK);
    }
    EXPECT_EQ(updates.Register(&instances.back()), E_FAIL);
    EXPECT_EQ(updates.Register(&instances[10]), S_OK); // already registered: nothing to refuse
    EXPECT_EQ(updates.GetMainCount() + updates.GetSceneFlagCount(), XGRM_UpdateInstanceTask::kRecordCount);
    ASSERT_EQ(updates.Unregister(&instances[0]), S_OK);
    EXPECT_EQ(updates.Register(&instances.back()), S_OK);
}

TEST(XGrmInstanceUpdates, UnregisteringDuringABatchWaitsForItsEnd)
{
    XGrmInstanceUpdates updates;
    static XGrmInstanceUpdates* s_updates = nullptr;
    s_updates = &updates;
    TestInstance first;
    TestInstance second;
    TestInstance third;
    // The first removes itself twice; the second removes the third, which then re-registers.
    first.onUpdate = [](TestInstance* self)
    {
        EXPECT_EQ(s_updates->Unregister(self), S_OK);
        EXPECT_EQ(s_updates->Unregister(self), S_OK);
    };
    ASSERT_EQ(updates.Register(&first), S_OK);
    ASSERT_EQ(updates.Register(&second), S_OK);
    ASSERT_EQ(updates.Register(&third), S_OK);
    static TestInstance* s_third = &third;
    second.onUpdate = [](TestInstance*)
    {
        EXPECT_EQ(s_updates->Unregister(s_third), S_OK);
        EXPECT_EQ(s_updates->GetRemovalCount(), 2u);
        EXPECT_EQ(s_updates->Register(s_third), S_OK);
        EXPECT_EQ(s_updates->GetRemovalCount(), 1u);
    };

    updates.BeginBatch();
    updates.UpdateInstances(0.1f, 0.0f);
    EXPECT_EQ(updates.GetMainCount(), 3u);
    EXPECT_EQ(updates.GetRemovalCount(), 1u);
    updates.EndBatch();
    EXPECT_EQ(updates.GetMainCount(), 2u);
    EXPECT_EQ(updates.GetRemovalCount(), 0u);

    RunFrame(updates, 0.1f, 0.0f);
    EXPECT_EQ(first.updates, 1u);
    EXPECT_EQ(second.updates, 2u);
    EXPECT_EQ(third.updates, 2u);
}

TEST(XGrmInstanceUpdates, ARegistrationDuringABatchCancelsAnEarlierUnregistrationOfAnUnlistedInstance)
{
    XGrmInstanceUpdates updates;
    static XGrmInstanceUpdates* s_updates = nullptr;
    s_updates = &updates;
    TestInstance host;
    TestInstance newcomer;
    static TestInstance* s_newcomer = &newcomer;
    // The newcomer is in no list: unregistered, then registered, both inside the batch.
    host.onUpdate = [](TestInstance*)
    {
        EXPECT_EQ(s_updates->Unregister(s_newcomer), S_OK);
        EXPECT_EQ(s_updates->Register(s_newcomer), S_OK);
        EXPECT_EQ(s_updates->GetRemovalCount(), 0u);
    };
    ASSERT_EQ(updates.Register(&host), S_OK);
    RunFrame(updates, 0.1f, 0.0f);
    EXPECT_EQ(updates.GetMainCount(), 2u);
    EXPECT_EQ(newcomer.updates, 0u);

    host.onUpdate = nullptr;
    RunFrame(updates, 0.1f, 0.0f);
    EXPECT_EQ(newcomer.updates, 1u);
    // The other order still leaves: registered, then unregistered in one batch.
    host.onUpdate = [](TestInstance*)
    {
        EXPECT_EQ(s_updates->Register(s_newcomer), S_OK);
        EXPECT_EQ(s_updates->Unregister(s_newcomer), S_OK);
    };
    RunFrame(updates, 0.1f, 0.0f);
    EXPECT_EQ(updates.GetMainCount(), 1u);
}

// Each instance's total after a few frames, threaded on the given number of workers.
std::vector<std::pair<uint32_t, double>> ThreadedTotals(uint32_t workers)
{
    XTThreadPoolLocal pool;
    pool.SetName("AnimTP");
    EXPECT_EQ(pool.Start(workers, -1, 300), 0);
    XGrmInstanceUpdates updates;
    std::vector<TestInstance> instances(300);
    for (uint32_t i = 0; i < instances.size(); ++i)
    {
        instances[i].sceneFlag = i % 7 == 0 ? 1 : 0;
        EXPECT_EQ(updates.Register(&instances[i]), S_OK);
    }
    static XGrmInstanceUpdates* s_updates = nullptr;
    s_updates = &updates;
    // One instance leaves from inside its own job; the removal waits for the batch's end.
    instances[5].onUpdate = [](TestInstance* self) { s_updates->Unregister(self); };
    const float steps[] = {0.016f, 0.05f, 0.1f, 0.033f};
    for (float step : steps)
        RunThreadedFrame(updates, pool, step);
    EXPECT_EQ(XGRM_UpdateInstanceTask::GetRecords()[0].GetInstance(), nullptr);
    std::vector<std::pair<uint32_t, double>> totals;
    for (const TestInstance& instance : instances)
        totals.emplace_back(instance.updates, instance.seconds);
    return totals;
}

TEST(XGrmInstanceUpdates, OneWorkerAndSixGiveTheSameUpdates)
{
    const auto one = ThreadedTotals(1);
    const auto six = ThreadedTotals(6);
    ASSERT_EQ(one.size(), six.size());
    EXPECT_EQ(one, six);
    EXPECT_EQ(one[5].first, 1u);
    EXPECT_EQ(one[6].first, 4u);
    EXPECT_EQ(one[6].second, double(0.016f) + double(0.05f) + double(0.1f) + double(0.033f));
}
// An instance below a parent whose update, on a worker, leaves one step for after the join.
class DeferringInstance : public TestInstance
{
public:
    IXResourceInstance* GetParent() override { return parent; }
    uint32_t HasParent() override { return parent != nullptr ? 1u : 0u; }
    HRESULT Update(float seconds) override
    {
        TestInstance::Update(seconds);
        {
            std::lock_guard<std::mutex> guard(Lock());
            updatedOn.push_back(std::this_thread::get_id());
        }
        if (XGRM_UpdateInstanceTask* job = XGRM_UpdateInstanceTask::GetCurrent())
            job->DeferToJoin(&Step);
        return S_OK;
    }
    static void Step(IXResourceInstance* instance)
    {
        auto* self = static_cast<DeferringInstance*>(instance);
        Log().push_back(self);
        self->steppedOn = std::this_thread::get_id();
    }
    static std::mutex& Lock()
    {
        static std::mutex s_lock;
        return s_lock;
    }
    static std::vector<DeferringInstance*>& Log()
    {
        static std::vector<DeferringInstance*> s_log;
        return s_log;
    }

    IXResourceInstance* parent = nullptr;
    std::vector<std::thread::id> updatedOn;
    std::thread::id steppedOn;
};

TEST(XGrmInstanceUpdates, StepsLeftByJobsRunAfterTheJoinOnTheCallingThreadParentsFirst)
{
    XTThreadPoolLocal pool;
    pool.SetName("AnimTP");
    ASSERT_EQ(pool.Start(6, -1, 300), 0);
    XGrmInstanceUpdates updates;
    DeferringInstance grandchild;
    DeferringInstance root;
    DeferringInstance child;
    DeferringInstance other;
    child.parent = &root;
    grandchild.parent = &child;
    // Registered leaves first: the order of the lists is not the order of the steps.
    for (DeferringInstance* instance : {&grandchild, &child, &root, &other})
        ASSERT_EQ(updates.Register(instance), S_OK);
    DeferringInstance::Log().clear();
    RunThreadedFrame(updates, pool, 0.02f);
    EXPECT_EQ(DeferringInstance::Log(),
              (std::vector<DeferringInstance*>{&root, &other, &child, &grandchild}));
    for (DeferringInstance* instance : {&grandchild, &child, &root, &other})
    {
        ASSERT_EQ(instance->updatedOn.size(), 1u);
        EXPECT_NE(instance->updatedOn[0], std::this_thread::get_id());
        EXPECT_EQ(instance->steppedOn, std::this_thread::get_id());
    }
    // The serial frame has no jobs: nothing is left for later.
    DeferringInstance::Log().clear();
    RunFrame(updates, 0.02f, 0.02f);
    EXPECT_TRUE(DeferringInstance::Log().empty());
    EXPECT_EQ(root.updates, 2u);
}
} // namespace
