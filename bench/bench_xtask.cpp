// The task manager's frame: Update with 128 tasks of mixed schedules (services every frame and
// on steps, logic entities at several intervals, entities every frame), and message traffic:
// the queue filled to its 256 entries and delivered, and 10,000 registered messages a frame
// built in the ring and routed to interested tasks.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XT/XTThreadPoolManager.h"
#include "XTask/Entity.h"
#include "XTask/LogicEntity.h"
#include "XTask/MessageRegistrationService.h"
#include "XTask/Service.h"
#include "XTask/TaskManager.h"

namespace
{
uint64_t g_work = 0;

template <class Base> class Worker : public Base
{
public:
    Worker(uint32_t flags, float interval) : m_flags(flags), m_interval(interval) {}
    uint32_t GetUpdateFlags() override { return m_flags; }
    float UpdateScheduled(float) override
    {
        ++g_work;
        return m_interval;
    }
    float UpdateEveryFrame(float) override
    {
        ++g_work;
        return 0.0f;
    }
    int32_t HandleMessage(Message* message) override
    {
        ++g_work;
        return Base::HandleMessage(message);
    }

private:
    uint32_t m_flags;
    float m_interval;
};

// A flag-driven manager made by its factory (so the logic steps run on the "XT-Logical" worker)
// with the default sizes: 256 slots, 32 services, 128 logic entities.
HuxPtr<TaskManager> MakeManager()
{
    HuxPtr<TaskManager> manager(
        static_cast<TaskManager*>(static_cast<IXTypedObject*>(TaskManager::Create())));
    manager->InitialiseFrom(nullptr);
    manager->SetUseUpdateFlags(1);
    return manager;
}

void AddMixedTasks(TaskManager* manager)
{
    const float intervals[] = {kTaskLogicStep, 0.05f, 0.1f, 0.5f};
    for (int i = 0; i < 32; ++i)
        manager->AddTask(new Worker<Service>(i % 2 == 0 ? 3u : 1u, kTaskLogicStep));
    for (int i = 0; i < 64; ++i)
        manager->AddTask(new Worker<LogicEntity>(1u, intervals[i % 4]));
    for (int i = 0; i < 32; ++i)
        manager->AddTask(new Worker<Entity>(i % 4 == 0 ? 3u : 2u, 0.25f));
}
} // namespace

static void BM_UpdateMixedTasks(benchmark::State& state)
{
    HuxPtr<TaskManager> manager = MakeManager();
    AddMixedTasks(manager);
    double now = 1.0;
    manager->Update(now);
    for (auto _ : state)
    {
        now += kTaskStepLength; // one logic step a frame
        manager->Update(now);
    }
    benchmark::DoNotOptimize(g_work);
    state.counters["tasks"] = 128;
    manager->Shutdown();
}
BENCHMARK(BM_UpdateMixedTasks);

// The same frame with the steps run on the frame thread: a pool without workers runs its batch
// where it is kicked. Shows what the hand-off to the logical worker costs.
static void BM_UpdateMixedTasksWithoutWorker(benchmark::State& state)
{
    XTThreadPoolManager::DestroyInstance();
    HuxPtr<TaskManager> manager(new TaskManager);
    manager->InitialiseFrom(nullptr);
    manager->SetUseUpdateFlags(1);
    AddMixedTasks(manager);
    double now = 1.0;
    manager->Update(now);
    for (auto _ : state)
    {
        now += kTaskStepLength;
        manager->Update(now);
    }
    benchmark::DoNotOptimize(g_work);
    manager->Shutdown();
}
BENCHMARK(BM_UpdateMixedTasksWithoutWorker);

static void BM_QueueFullFrame(benchmark::State& state)
{
    HuxPtr<TaskManager> manager = MakeManager();
    std::vector<TaskHandle> targets;
    for (int i = 0; i < 32; ++i)
        targets.push_back(manager->AddTask(new Worker<Entity>(0u, 0.0f)));
    Message message(0x0601);
    float now = 1.0f;
    for (auto _ : state)
    {
        for (uint32_t i = 0; i < MessageQueue::kEntries; ++i)
            manager->PostMessage(&message, targets[i % targets.size()]);
        manager->Update(now);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * MessageQueue::kEntries);
    manager->Shutdown();
}
BENCHMARK(BM_QueueFullFrame);

static void BM_Route10000RegisteredMessages(benchmark::State& state)
{
    HuxPtr<TaskManager> manager = MakeManager();
    EngineSetting settings[] = {{"MRS.MaxMessages", "128"}, {"MRS.MaxInterests", "128"}, {nullptr, nullptr}};
    MessageRegistrationService* service = new MessageRegistrationService(settings);
    manager->AddTask(service);
    // 16 types with 4 interested tasks each, spread over the four tables.
    std::vector<MessageInterest*> interests;
    for (uint16_t type = 0; type < 16; ++type)
    {
        for (uint32_t table = 0; table < 4; ++table)
        {
            const TaskHandle task = manager->AddTask(new Worker<Entity>(0u, 0.0f));
            MessageInterest* interest = nullptr;
            service->RegisterInterest(task, kMessageType_Registered | type, table, &interest);
            interests.push_back(interest);
        }
    }
    constexpr int kMessages = 10000;
    for (auto _ : state)
    {
        for (int i = 0; i < kMessages; ++i)
        {
            Message* message =
                manager->NewMessage<Message>(static_cast<uint16_t>(kMessageType_Registered | (i & 15)));
            manager->SendMessage(service, message);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kMessages);
    benchmark::DoNotOptimize(g_work);
    for (MessageInterest* interest : interests)
        interest->Release();
    manager->Shutdown();
}
BENCHMARK(BM_Route10000RegisteredMessages)->Unit(benchmark::kMicrosecond);
