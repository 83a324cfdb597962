/*
 * Checks how the input service behaves as a task: its frame callbacks, its update entry points,
 * delivery to listeners, and recovery when its device manager fails or cannot be made. Most tests
 * use the shared fixture, where adding the service to the task manager acquires the device
 * manager. ReacquireTest first registers a manager whose Update fails, so that this acquisition
 * picks it up, and counts how often one is made. The last test runs without a task manager, so it
 * holds its own reference and delivers the birth message by hand.
 */
#include <gtest/gtest.h>

#include "HuxInput/HuxInputDeviceManager.h"
#include "HuxInput/MobileInputTypeMessage.h"
#include "InputServiceFixture.h"
#include "XBase/HuxClass.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XTask/TaskBirthMessage.h"

using namespace InputTestKit;

namespace
{
// ---- frame callbacks ----------------------------------------------------------------------

std::vector<std::string>& Trail()
{
    // The list lives as long as the process, so a test has to clear it before it counts on the
    // contents.
    static std::vector<std::string> trail;
    return trail;
}

void FrameA(void* context)
{
    // The context is read as a C string, which tells two registrations of the same function apart:
    // \"1\" gives \"A1\" and \"2\" gives \"A2\".
    Trail().push_back(std::string("A") + static_cast<const char*>(context));
}

void FrameB(void*)
{
    Trail().push_back("B");
}

TEST_F(InputServiceTest, FrameCallbacksRunInOrderAfterTheDevicesWereDrained)
{
    Trail().clear();
    char one[] = "1";
    char two[] = "2";
    service->AddFrameCallback(&FrameA, one);
    service->AddFrameCallback(&FrameB, nullptr);
    service->AddFrameCallback(&FrameA, two);
    service->GetDeviceManager()->QueueTouchEvent(kTouchPhase_Began, 0, 1.0f, 1.0f);
    // Drops whatever was heard before the tick, so the single message counted below is the queued
    // touch.
    listener->heard.clear();
    service->Tick(0.0f);
    EXPECT_EQ(listener->heard.size(), 1u);
    EXPECT_EQ(Trail(), (std::vector<std::string>{"A1", "B", "A2"}));

    // A registration is found by function and context together. The second removal of A with \"1\"
    // has nothing left to match, and B fails with this context because it was added with null.
    EXPECT_EQ(service->RemoveFrameCallback(&FrameA, one), S_OK);
    EXPECT_EQ(service->RemoveFrameCallback(&FrameA, one), E_FAIL);
    EXPECT_EQ(service->RemoveFrameCallback(&FrameB, one), E_FAIL);
    Trail().clear();
    service->Tick(0.0f);
    EXPECT_EQ(Trail(), (std::vector<std::string>{"B", "A2"}));
}

TEST_F(InputServiceTest, TheTaskManagersFrameTicksTheService)
{
    // Tick is not called here: the touch can reach the listener only if the manager's own update
    // runs the service.
    service->GetDeviceManager()->QueueTouchEvent(kTouchPhase_Moved, 2, 3.0f, 4.0f);
    ASSERT_EQ(manager->Update(0.0f), S_OK);
    ASSERT_EQ(HeardOfType(kInputMsg_TouchEvent).size(), 1u);
}

TEST_F(InputServiceTest, ServiceFlagsAndAnswers)
{
    EXPECT_EQ(service->GetUpdateFlags(), 3u);
    EXPECT_EQ(service->UpdateEveryFrame(0.0f), 0.0f);
    EXPECT_EQ(service->PollEveryFrame(0.0f), 0.0f);
    EXPECT_EQ(service->UpdateScheduled(0.0f), kTaskLogicStep);
    EXPECT_EQ(service->GetSelf(), service);
    EXPECT_EQ(service->GetExtension(), nullptr);
    EXPECT_STREQ(service->GetClass()->GetDescriptor()->name, "InputService");
}

// ---- listeners ----------------------------------------------------------------------------

TEST_F(InputServiceTest, ANegativeListenerEndsTheDelivery)
{
    // Linked at the head: the new listener hears first.
    ListenerTask* first = new ListenerTask;
    // This listener is not added to the task manager, so the test holds the reference that Release
    // gives back at the end.
    first->AddRef();
    TaskListenerNode firstNode;
    BaseTask::AddListener(service, first, &firstNode, 0);
    first->answer = -1;
    InputService::BroadcastMobileInputType(service, 2);
    ASSERT_EQ(first->heard.size(), 1u);
    EXPECT_EQ(first->heard[0].type, kInputMsg_MobileInputType);
    EXPECT_EQ(first->heard[0].a, 2u);
    EXPECT_TRUE(listener->heard.empty());

    first->answer = 0;
    InputService::BroadcastMobileInputType(service, 1);
    EXPECT_EQ(listener->heard.size(), 1u);
    // firstNode is on the stack and must be out of the service's list before the function returns.
    firstNode.Unlink();
    first->Release();
}

// ---- replacing a failed device manager ----------------------------------------------------

const CLSID CLSID_FailingManager = {
    0x1B4D0E21, 0x3A55, 0x4C0F, {0x9A, 0x11, 0x62, 0x0C, 0x7E, 0x55, 0x10, 0x01}};
// Counts calls of MakeFailing: 1 after SetUp, and 2 once the manager has been replaced.
int g_failingMade = 0;

class FailingManager : public HuxInputDeviceManager
{
public:
    HRESULT Update() override { return E_FAIL; }
};

IXUnknown* MakeFailing()
{
    ++g_failingMade;
    return static_cast<IHuxInputDeviceManager*>(new FailingManager);
}

constexpr HuxClassDescriptor kFailingDescriptor = {
    "FailingManager", 0, 0, &CLSID_FailingManager, nullptr, 0, 0, 0, nullptr};
HuxClass g_failingRecord(&kFailingDescriptor, &g_failingRecord, &MakeFailing);

class ReacquireTest : public InputServiceTest
{
protected:
    void SetUp() override
    {
        // The class and its id must be in place before the base SetUp, because adding the service
        // there already acquires a manager. The counter is zeroed first so that this acquisition
        // counts as 1.
        ASSERT_EQ(Huxmo::GetInstance()->RegisterCreatableClass(&g_failingRecord), S_OK);
        InputService::SetDeviceManagerClassId(&CLSID_FailingManager);
        g_failingMade = 0;
        InputServiceTest::SetUp();
    }
    void TearDown() override
    {
        // The class id is put back before the service goes, and the class is unregistered last,
        // after the base TearDown has released the task manager.
        InputService::SetDeviceManagerClassId(nullptr);
        InputServiceTest::TearDown();
        Huxmo::GetInstance()->UnregisterCreatableClass(&g_failingRecord);
    }
};

TEST_F(ReacquireTest, AFailedTickInTheKindDrivenUpdateMarksTheManagerForReplacement)
{
    ASSERT_EQ(g_failingMade, 1);
    EXPECT_EQ(service->Update(0.0f), 0.0f);
    EXPECT_TRUE(service->IsReacquirePending());
    // Tick ignores failures.
    EXPECT_EQ(service->Tick(0.0f), S_OK);
    // The scheduled update drops the marked manager and makes a new one (whose own tick is not
    // tried in the same step).
    EXPECT_EQ(service->UpdateScheduled(0.0f), kTaskLogicStep);
    EXPECT_EQ(g_failingMade, 2);
    EXPECT_FALSE(service->IsReacquirePending());
}

TEST_F(ReacquireTest, AFailedScheduledTickReplacesTheManagerAtOnce)
{
    // No failed Update came before, so nothing is marked yet: this one call sees the failure and
    // makes the second manager itself.
    EXPECT_EQ(service->UpdateScheduled(0.0f), kTaskLogicStep);
    EXPECT_EQ(g_failingMade, 2);
    EXPECT_NE(service->GetDeviceManager(), nullptr);
    EXPECT_FALSE(service->IsReacquirePending());
}

TEST(InputServiceAlone, WithoutAManagerClassTheServiceRetriesQuietly)
{
    HuxRegisterClasses();
    // Differs from CLSID_FailingManager in the last byte, 0xFF instead of 0x01, and is registered
    // nowhere in these tests.
    const CLSID unknown = {0x1B4D0E21, 0x3A55, 0x4C0F, {0x9A, 0x11, 0x62, 0x0C, 0x7E, 0x55, 0x10, 0xFF}};
    // The service is given an address, so the id has static storage and stays valid beyond this
    // function.
    static const CLSID s_unknown = unknown;
    InputService::SetDeviceManagerClassId(&s_unknown);
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_InputService);
    ASSERT_NE(made, nullptr);
    // No task table owns the service here; this reference keeps it alive until the Release at the
    // end.
    made->AddRef();
    auto* service = static_cast<InputService*>(static_cast<IXSerializable*>(made));
    // Stands in for AddTask, which is what leads to the acquisition in the fixture.
    TaskBirthMessage birth(0x0BABE001);
    service->HandleMessage(&birth);
    EXPECT_EQ(service->GetDeviceManager(), nullptr);
    EXPECT_TRUE(service->IsReacquirePending());
    // Input for a service without devices is lost without harm.
    EXPECT_EQ(InputService::QueueJoystickInput(service, true, false, 0, 1.0f), S_OK);
    EXPECT_EQ(service->Tick(0.0f), S_OK);
    // With the class id back to null a manager can be made again, so the pending retry in
    // UpdateScheduled succeeds.
    InputService::SetDeviceManagerClassId(nullptr);
    EXPECT_EQ(service->UpdateScheduled(0.0f), kTaskLogicStep);
    EXPECT_NE(service->GetDeviceManager(), nullptr);
    made->Release();
    EXPECT_EQ(InputService::GetInstance(), nullptr);
}
} // namespace
