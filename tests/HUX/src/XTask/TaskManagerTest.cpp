/*
 * Drives a task manager through Update and watches what reaches its neighbours: resources, input,
 * audio and the thread pool behind the logic steps. The doubles write into one shared trail or
 * into globals, so a test can compare whole sequences after Update returns. The first Update with
 * a usable clock sets the time of the first step and runs none, which is why the step tests call
 * it again with a later time. Settings made through static functions outlast a manager, so the
 * fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "TaskTestKit.h"
#include "XBase/HuxObject.h"
#include "XBase/Huxmo.h"
#include "XT/XTThreadPoolLocal.h"
#include "XT/XTThreadPoolManager.h"

using namespace TaskTestKit;

namespace
{
// Records the order of the frame's calls into the neighbours.
std::vector<std::string>& Trail()
{
    // Built on first use and kept until the program ends, so SetUp has to clear it or entries of
    // an earlier test would show up in the next.
    static std::vector<std::string> trail;
    return trail;
}

class Resources : public IXTaskResources
{
public:
    void Lock() override { Trail().push_back("lock"); }
    void Unlock() override { Trail().push_back("unlock"); }
    void UpdateGraphical(float value) override
    {
        values.push_back(value);
        Trail().push_back("graphical");
    }
    void ReleasePendingGraphical() override { Trail().push_back("release"); }
    std::vector<float> values;
};

class Input : public IXTaskInput
{
public:
    HRESULT Tick(float now) override
    {
        ticks.push_back(now);
        Trail().push_back("input");
        return S_OK;
    }
    std::vector<float> ticks;
};

const CLSID CLSID_TestAudio = {0x7A11D100, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0x01}};

// Globals, because the manager makes the audio object itself from a class id and the tests hold no
// pointer to the double.
int g_audioInitialised = 0;
std::vector<float> g_audioSteps;

class TestAudio : public HuxObject<IXTaskAudio, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(TestAudio)
    HUX_INTERFACE_ENTRY(IXTaskAudio)
    HUX_END_INTERFACE_TABLE()
    HRESULT Initialise() override
    {
        ++g_audioInitialised;
        return S_OK;
    }
    HRESULT Update(float stepTime) override
    {
        g_audioSteps.push_back(stepTime);
        return S_OK;
    }
};

IXUnknown* MakeTestAudio()
{
    return new TestAudio;
}

constexpr HuxClassDescriptor kAudioDescriptor = {"TestAudio", 0, 0, &CLSID_TestAudio, nullptr,
                                                 0,           0, 0, nullptr};
// Ties the class id to MakeTestAudio; a test must register this record with Huxmo before the
// manager can create the class by that id.
HuxClass g_audioRecord(&kAudioDescriptor, &g_audioRecord, &MakeTestAudio);

class TaskManagerTest : public ManagerTest
{
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        Trail().clear();
        g_audioInitialised = 0;
        g_audioSteps.clear();
    }
    void TearDown() override
    {
        // Both settings are static members of TaskManager, so a value left here would also govern
        // the managers of later tests.
        TaskManager::SetAudioClassId(nullptr);
        TaskManager::SetStepsOnUpdatingThread(false);
        ManagerTest::TearDown();
    }
};
} // namespace

TEST_F(TaskManagerTest, TheFramePartCallsTheNeighboursInOrder)
{
    Resources resources;
    Input input;
    manager->SetResources(&resources);
    manager->SetInput(&input);
    ProbeService* service = NewService("service");
    // With the every-frame flag alone and a first frame that runs no step, the trail holds nothing
    // but the frame part.
    service->flags = kTaskUpdateFlag_EveryFrame;
    service->onRun = [](float) { Trail().push_back("service"); };
    manager->AddTask(service);
    ProbeEntity* entity = NewEntity("entity");
    entity->flags = kTaskUpdateFlag_EveryFrame;
    entity->onRun = [](float) { Trail().push_back("entity"); };
    const TaskHandle handle = manager->AddTask(entity);
    Message message(0x0E01);
    entity->onMessage = [](Message* m)
    {
        // The type check keeps any other message the entity receives out of the trail.
        if (m->Type == 0x0E01)
            Trail().push_back("message");
    };
    manager->PostMessage(&message, handle);

    manager->Update(2.0f);
    // The service runs before the entity, both inside the lock, while the posted message is
    // delivered after the unlock.
    EXPECT_EQ(Trail(), (std::vector<std::string>{"lock", "service", "entity", "input", "graphical", "release",
                                                 "unlock", "message"}));
    EXPECT_EQ(input.ticks, std::vector<float>{2.0f});
    // Input gets the frame time as it is, but the graphical update gets it times 0.001, so 2.0
    // arrives as 0.002.
    EXPECT_EQ(resources.values, std::vector<float>{2.0f * 0.001f});
    // Both doubles are locals that die before TearDown runs, so the manager must let go of them
    // here.
    manager->SetResources(nullptr);
    manager->SetInput(nullptr);
}

TEST_F(TaskManagerTest, TheAudioManagerIsMadeOnTheFirstStepAndUpdatedAfterEach)
{
    ASSERT_EQ(Huxmo::GetInstance()->RegisterCreatableClass(&g_audioRecord), S_OK);
    TaskManager::SetAudioClassId(&CLSID_TestAudio);
    manager->Update(1.0f);
    EXPECT_EQ(manager->GetAudioManager(), nullptr) << "no step yet";
    // A step runs once the clock reaches its time plus one step. At 2.5 steps past 1.0 that holds
    // for the steps at 1.0 and one step later; the remaining half step is not enough for a third.
    manager->Update(1.0f + 2.5f * kTaskLogicStep);
    EXPECT_NE(manager->GetAudioManager(), nullptr);
    EXPECT_EQ(g_audioInitialised, 1);
    EXPECT_EQ(g_audioSteps, (std::vector<float>{1.0f, 1.0f + kTaskLogicStep}));

    manager->SetAudioSuspended(1);
    // The clock has moved on far enough for at least one more step, yet the suspended audio gets
    // no Update and is not initialised again.
    manager->Update(1.0f + 4.0f * kTaskLogicStep);
    EXPECT_EQ(g_audioSteps.size(), 2u);
    EXPECT_EQ(g_audioInitialised, 1);
    Huxmo::GetInstance()->UnregisterCreatableClass(&g_audioRecord);
}

TEST_F(TaskManagerTest, WithoutAnAudioClassTheStepsRunWithoutAudio)
{
    manager->Update(1.0f);
    manager->Update(1.1f);
    EXPECT_EQ(manager->GetAudioManager(), nullptr);
}

TEST_F(TaskManagerTest, TheFactoryPublishesTheManagerAndStepsRunOnTheLogicalPool)
{
    IXUnknown* made = TaskManager::GetStaticClass()->CreateInstance();
    ASSERT_NE(made, nullptr);
    // The cast goes from IXUnknown through IXTypedObject down to the manager. The pointer ends up
    // with the last reference, as GetInstance turning null after Reset shows.
    HuxPtr<TaskManager> created(static_cast<TaskManager*>(static_cast<IXTypedObject*>(made)));
    EXPECT_EQ(TaskManager::GetInstance(), created.Get());
    EXPECT_EQ(created->GetClass(), TaskManager::GetStaticClass());
    EXPECT_EQ(created->GetUpdateType(), kTaskUpdate_Idle);
    EXPECT_FALSE(created->UsesUpdateFlags());
    ASSERT_EQ(created->InitialiseFrom(nullptr), S_OK);
    // A new manager is kind-driven; the switch to update flags makes the service's run count as an
    // 'S' call.
    created->SetUseUpdateFlags(1);

    std::thread::id ranOn;
    ProbeService* service = new ProbeService(ServiceRecord(), "service");
    // Written on the worker and read here without a lock, which relies on Update returning only
    // after its steps have finished.
    service->onRun = [&](float) { ranOn = std::this_thread::get_id(); };
    created->AddTask(service);
    created->Update(1.0f);
    created->Update(1.0 + kTaskStepLength);
    EXPECT_EQ(Names('S'), std::vector<std::string>{"service"});
    EXPECT_NE(ranOn, std::this_thread::get_id()) << "the logical pool's worker ran the step";

    created.Reset();
    EXPECT_EQ(TaskManager::GetInstance(), nullptr);
}

TEST_F(TaskManagerTest, StepsOnTheUpdatingThreadAreStillBatchesOfTheLogicalPool)
{
    for (const bool here : {true, false})
    {
        SCOPED_TRACE(here ? "on the updating thread" : "on the worker");
        TaskManager::SetStepsOnUpdatingThread(here);
        IXUnknown* made = TaskManager::GetStaticClass()->CreateInstance();
        ASSERT_NE(made, nullptr);
        HuxPtr<TaskManager> created(static_cast<TaskManager*>(static_cast<IXTypedObject*>(made)));
        ASSERT_EQ(created->InitialiseFrom(nullptr), S_OK);
        created->SetUseUpdateFlags(1);
        XTThreadPoolLocal* logical = XTThreadPoolManager::GetInstance()->GetLogicalPool();
        ASSERT_TRUE(logical->IsStarted());

        std::vector<std::thread::id> ranOn;
        bool poolBusy = true;
        ProbeService* service = new ProbeService(ServiceRecord(), "service");
        service->scheduledAnswer = kTaskLogicStep;
        service->onRun = [&](float) {
            ranOn.push_back(std::this_thread::get_id());
            // Once false, the flag stays false, so a single run outside a batch fails the test.
            poolBusy = poolBusy && logical->IsBusy();
            // A task of the step waiting on the step's own pool returns at once on either thread.
            logical->Wait();
        };
        created->AddTask(service);
        created->Update(1.0);
        // Two steps are due, but the service was added at task time 0 and catches up from there,
        // so it runs well over two times.
        created->Update(1.0 + 2.5 * kTaskStepLength);
        ASSERT_GE(ranOn.size(), 2u);
        EXPECT_TRUE(poolBusy) << "every step is a batch of the logical pool";
        for (const std::thread::id& id : ranOn)
            EXPECT_EQ(id == std::this_thread::get_id(), here);
        EXPECT_FALSE(logical->IsBusy());
        created.Reset();
        // The manager goes first, then the pools; the next round fetches the pool again, because
        // the old pointer is no longer good.
        XTThreadPoolManager::DestroyInstance();
    }
}

TEST_F(TaskManagerTest, AFirstClockThatIsNotANumberDoesNotStopTheStepsForGood)
{
    // The origin of the steps is taken from a clock reading that is a number: a NaN first
    // reading would make every later step time NaN, and no step would ever run.
    ASSERT_EQ(Huxmo::GetInstance()->RegisterCreatableClass(&g_audioRecord), S_OK);
    TaskManager::SetAudioClassId(&CLSID_TestAudio);
    manager->Update(std::nan(""));
    // This is the first reading that is a number, so it sets the origin to 1.0 and runs no step;
    // the next update then runs the two steps that fit into 2.5.
    manager->Update(1.0);
    manager->Update(1.0 + 2.5 * kTaskLogicStep);
    EXPECT_EQ(g_audioSteps, (std::vector<float>{1.0f, 1.0f + kTaskLogicStep}));
    Huxmo::GetInstance()->UnregisterCreatableClass(&g_audioRecord);
}
