#include <gtest/gtest.h>

#include <algorithm>

#include "TaskTestKit.h"
#include "XTask/MessageRegistrationService.h"
#include "XTask/XMessageRelayService.h"

using namespace TaskTestKit;

namespace
{
constexpr uint16_t kRegistered = kMessageType_Registered | 5;

class Suppressed : public Message
{
public:
    Suppressed() : Message(kRegistered) {}
    uint32_t IsSuppressed() const override { return 1; }
};

class MessageRegistrationTest : public ManagerTest
{
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        settings[0] = {"MRS.MaxMessages", "16"};
        settings[1] = {"MRS.MaxInterests", "8"};
        settings[2] = {nullptr, nullptr};
        service = new MessageRegistrationService(settings);
        ASSERT_NE(manager->AddTask(service), kTaskHandle_None);
    }

    std::vector<std::string> Receivers(uint16_t type)
    {
        std::vector<std::string> names;
        for (const Call& call : Calls())
            if (call.what == 'M' && call.detail == type)
                names.push_back(call.who);
        return names;
    }

    MessageInterest* Register(BaseTask* task, uint16_t type, uint32_t table)
    {
        MessageInterest* interest = nullptr;
        EXPECT_EQ(service->RegisterInterest(task->GetHandle(), type, table, &interest), S_OK);
        return interest;
    }

    EngineSetting settings[3] = {};
    MessageRegistrationService* service = nullptr;
};
} // namespace

TEST_F(MessageRegistrationTest, ReadsItsSizesAndPublishesItself)
{
    EXPECT_EQ(MessageRegistrationService::GetInstance(), service);
    EXPECT_EQ(service->GetMaxMessages(), 16u);
    EXPECT_EQ(service->GetMaxInterests(), 8u);
    EXPECT_EQ(service->GetFreeInterestCount(), 8u);
    EXPECT_EQ(service->Update(0.0f), kTaskNever);
}

TEST_F(MessageRegistrationTest, RoutesThroughTheTablesInTheOrderZeroTwoOneThree)
{
    const char* names[] = {"t0", "t1", "t2", "t3"};
    std::vector<MessageInterest*> interests;
    for (uint32_t table = 0; table < 4; ++table)
    {
        ProbeEntity* task = NewEntity(names[table]);
        manager->AddTask(task);
        interests.push_back(Register(task, kRegistered, table));
    }
    Calls().clear();
    Message message(kRegistered);
    EXPECT_EQ(service->HandleMessage(&message), 0);
    EXPECT_EQ(Receivers(kRegistered), (std::vector<std::string>{"t0", "t2", "t1", "t3"}));
    for (MessageInterest* interest : interests)
        interest->Release();
    EXPECT_EQ(service->GetFreeInterestCount(), 8u);
}

TEST_F(MessageRegistrationTest, SuppressedDisabledAndStaleInterestsReceiveNothing)
{
    ProbeEntity* live = NewEntity("live");
    ProbeEntity* gone = NewEntity("gone");
    manager->AddTask(live);
    manager->AddTask(gone);
    MessageInterest* liveInterest = Register(live, kRegistered, 0);
    MessageInterest* goneInterest = Register(gone, kRegistered, 0);
    manager->RemoveTask(gone->GetHandle());
    Calls().clear();

    Suppressed suppressed;
    service->HandleMessage(&suppressed);
    EXPECT_TRUE(Receivers(kRegistered).empty());

    liveInterest->SetEnabled(false);
    Message message(kRegistered);
    service->HandleMessage(&message);
    EXPECT_TRUE(Receivers(kRegistered).empty());

    liveInterest->SetEnabled(true);
    service->HandleMessage(&message);
    EXPECT_EQ(Receivers(kRegistered), std::vector<std::string>{"live"});
    liveInterest->Release();
    goneInterest->Release();
}

TEST_F(MessageRegistrationTest, RegistrationIsBoundsChecked)
{
    ProbeEntity* task = NewEntity("task");
    manager->AddTask(task);
    struct Case
    {
        TaskHandle task;
        uint16_t type;
        uint32_t table;
        HRESULT expected;
    };
    const Case cases[] = {
        {task->GetHandle(), kMessageType_Registered | 15, 0, S_OK},
        {task->GetHandle(), kMessageType_Registered | 16, 0, E_INVALIDARG}, // index == MaxMessages
        {task->GetHandle(), kMessageType_Registered | 0x7FFF, 3, E_INVALIDARG},
        {task->GetHandle(), 5, 0, E_INVALIDARG}, // not a registered type
        {task->GetHandle(), kRegistered, 4, E_INVALIDARG},
        {kTaskHandle_None, kRegistered, 0, E_INVALIDARG},
    };
    std::vector<MessageInterest*> held;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        MessageInterest* interest = reinterpret_cast<MessageInterest*>(&held);
        EXPECT_EQ(service->RegisterInterest(c.task, c.type, c.table, &interest), c.expected);
        if (SUCCEEDED(c.expected))
        {
            held.push_back(interest);
        }
        else
        {
            EXPECT_EQ(interest, nullptr);
        }
    }
    EXPECT_EQ(service->RegisterInterest(task->GetHandle(), kRegistered, 0, nullptr), E_POINTER);

    // A type beyond the tables routes to nobody.
    Message beyond(kMessageType_Registered | 0x7FFF);
    EXPECT_EQ(service->HandleMessage(&beyond), 0);
    for (MessageInterest* interest : held)
        interest->Release();
}

TEST_F(MessageRegistrationTest, AnExhaustedPoolRefusesAndTakesReturnedInterestsAgain)
{
    ProbeEntity* task = NewEntity("task");
    manager->AddTask(task);
    std::vector<MessageInterest*> held;
    for (int i = 0; i < 8; ++i)
        held.push_back(Register(task, kRegistered, 1));
    MessageInterest* refused = nullptr;
    EXPECT_EQ(service->RegisterInterest(task->GetHandle(), kRegistered, 1, &refused), E_OUTOFMEMORY);
    held.back()->Release();
    held.pop_back();
    EXPECT_EQ(service->RegisterInterest(task->GetHandle(), kRegistered, 1, &refused), S_OK);
    held.push_back(refused);
    for (MessageInterest* interest : held)
        interest->Release();
}

TEST_F(MessageRegistrationTest, AnInterestGivenUpDuringRoutingStillHearsThatMessage)
{
    ProbeEntity* first = NewEntity("first");
    ProbeEntity* second = NewEntity("second");
    manager->AddTask(first);
    manager->AddTask(second);
    MessageInterest* firstInterest = Register(first, kRegistered, 0);
    MessageInterest* secondInterest = Register(second, kRegistered, 0);
    first->onMessage = [&](Message* message)
    {
        if (message->Type == kRegistered && secondInterest != nullptr)
        {
            service->DeferRelease(secondInterest);
            secondInterest = nullptr;
        }
    };
    Calls().clear();
    Message message(kRegistered);
    service->HandleMessage(&message);
    EXPECT_EQ(Receivers(kRegistered), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(service->GetInterests(0, kRegistered)->size(), 1u);
    EXPECT_EQ(service->GetFreeInterestCount(), 7u) << "back once the routing ended";

    Calls().clear();
    service->HandleMessage(&message);
    EXPECT_EQ(Receivers(kRegistered), std::vector<std::string>{"first"});
    firstInterest->Release();
}

TEST_F(MessageRegistrationTest, ReturningOneOfTwoInterestsOfATaskKeepsTheOtherFiled)
{
    ProbeEntity* task = NewEntity("task");
    manager->AddTask(task);
    MessageInterest* low = Register(task, kRegistered, 0);
    MessageInterest* high = Register(task, kRegistered, 2);
    EXPECT_EQ(low->Release(), 0u);
    // The returned interest leaves its own table; the other one still routes.
    EXPECT_TRUE(service->GetInterests(0, kRegistered)->empty());
    ASSERT_EQ(service->GetInterests(2, kRegistered)->size(), 1u);
    EXPECT_EQ(service->GetInterests(2, kRegistered)->front(), high);
    EXPECT_EQ(low->GetTask(), kTaskHandle_None);
    EXPECT_TRUE(low->IsEnabled());
    Calls().clear();
    Message message(kRegistered);
    service->HandleMessage(&message);
    EXPECT_EQ(Receivers(kRegistered), std::vector<std::string>{"task"});
    high->Release();
}

TEST_F(MessageRegistrationTest, InterestsCountPlainlyAndAnswerNoInterface)
{
    ProbeEntity* task = NewEntity("task");
    manager->AddTask(task);
    MessageInterest* interest = Register(task, kRegistered, 3);
    EXPECT_EQ(interest->GetRefCount(), 1u);
    EXPECT_EQ(interest->AddRef(), 2u);
    EXPECT_EQ(interest->Release(), 1u);
    void* out = &out;
    EXPECT_EQ(interest->QueryInterface(&IID_IXUnknown, &out), E_FAIL);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(interest->Release(), 0u);
    EXPECT_EQ(interest->Release(), 0u) << "a free interest has nothing to drop";
    EXPECT_EQ(service->GetFreeInterestCount(), 8u);
}

TEST_F(MessageRegistrationTest, HeldInterestsKeepTheTablesAliveAfterTheServiceGoes)
{
    ProbeEntity* task = NewEntity("task");
    manager->AddTask(task);
    MessageInterest* kept = Register(task, kRegistered, 0);
    manager->RemoveTask(service->GetHandle());
    manager->Update(0.1f); // releases the service
    EXPECT_EQ(MessageRegistrationService::GetInstance(), nullptr);
    // The pool is still there for the holder; its return frees everything (the leak check sees it).
    EXPECT_EQ(kept->GetTask(), task->GetHandle());
    EXPECT_EQ(kept->Release(), 0u);
}

TEST_F(MessageRegistrationTest, QueuedRegisteredMessagesAreRoutedByTheService)
{
    ProbeEntity* task = NewEntity("task");
    manager->AddTask(task);
    MessageInterest* interest = Register(task, kRegistered, 0);
    Calls().clear();
    Message* message = manager->NewMessage<Message>(kRegistered);
    ASSERT_NE(message, nullptr);
    manager->PostMessage(message, service->GetHandle());
    manager->Update(0.1f);
    EXPECT_EQ(Receivers(kRegistered), (std::vector<std::string>{"task"}));
    interest->Release();
}

// ---- the relay ----------------------------------------------------------------------------

TEST_F(MessageRegistrationTest, TheRelayDeliversOnlyMessagesDueStrictlyBeforeTheUpdate)
{
    XMessageRelayService* relay = new XMessageRelayService;
    manager->AddTask(relay);
    ProbeEntity* task = NewEntity("task");
    manager->AddTask(task);
    MessageInterest* interest = Register(task, kRegistered, 0);
    Calls().clear();

    const uint32_t deliveredBefore = XMessageRelayService::GetDeliveredCount();
    ASSERT_EQ(relay->Relay(Message(kRegistered), 1.0f), S_OK);
    EXPECT_EQ(relay->Update(1.0f), kTaskLogicStep);
    EXPECT_TRUE(Receivers(kRegistered).empty()) << "due at t waits";
    EXPECT_EQ(relay->UpdateScheduled(1.01f), kTaskLogicStep);
    EXPECT_EQ(Receivers(kRegistered), std::vector<std::string>{"task"});
    EXPECT_EQ(XMessageRelayService::GetDeliveredCount(), deliveredBefore + 1);
    EXPECT_EQ(relay->GetPendingCount(), 0u);
    interest->Release();
}

TEST_F(MessageRegistrationTest, TheRelayHoldsAtMost256Messages)
{
    XMessageRelayService* relay = new XMessageRelayService;
    manager->AddTask(relay);
    for (uint32_t i = 0; i < XMessageRelayService::kSlots; ++i)
        ASSERT_EQ(relay->Relay(Message(kRegistered), 5.0f), S_OK);
    EXPECT_EQ(relay->Relay(Message(kRegistered), 1.0f), E_OUTOFMEMORY);
    relay->Deliver(6.0f);
    EXPECT_EQ(relay->GetPendingCount(), 0u);
    EXPECT_EQ(relay->Relay(Message(kRegistered), 1.0f), S_OK);
    // The rest goes with the relay, undelivered.
}

TEST_F(MessageRegistrationTest, TheRelayDeliversOnTheLogicStepsOfAFlagDrivenManager)
{
    XMessageRelayService* relay = new XMessageRelayService;
    manager->AddTask(relay);
    ProbeEntity* task = NewEntity("task");
    task->scheduledAnswer = kTaskLogicStep; // runs after the relay in every step
    manager->AddTask(task);
    MessageInterest* interest = Register(task, kRegistered, 0);
    relay->Relay(Message(kRegistered), 0.5f);
    Calls().clear();
    float now = 1.0f;
    for (int frame = 0; frame < 40 && Receivers(kRegistered).empty(); ++frame)
    {
        manager->Update(now);
        now += kTaskLogicStep;
    }
    EXPECT_EQ(Receivers(kRegistered), std::vector<std::string>{"task"});
    // Handing the message over inside the step left the step's update type in place.
    EXPECT_TRUE(AllRanWith('S', kTaskUpdate_Scheduled));
    interest->Release();
}

TEST_F(MessageRegistrationTest, DeferringAFreeOrDeferredInterestChangesNothing)
{
    ProbeEntity* task = NewEntity("task");
    manager->AddTask(task);
    MessageInterest* returned = Register(task, kRegistered, 0);
    MessageInterest* deferred = Register(task, kRegistered, 1);
    EXPECT_EQ(returned->Release(), 0u);
    EXPECT_EQ(service->DeferRelease(deferred), S_OK);
    // Both are on their way back or back already: a second give-up is not a second return.
    EXPECT_EQ(service->DeferRelease(returned), S_OK);
    EXPECT_EQ(service->DeferRelease(deferred), S_OK);
    Message message(kRegistered);
    service->HandleMessage(&message); // the routing's end frees the deferred one
    EXPECT_EQ(service->GetFreeInterestCount(), 8u);

    // Each interest of the pool is handed out once, and a ninth is refused.
    std::vector<MessageInterest*> held;
    for (int i = 0; i < 8; ++i)
        held.push_back(Register(task, kRegistered, 2));
    std::sort(held.begin(), held.end());
    EXPECT_EQ(std::adjacent_find(held.begin(), held.end()), held.end()) << "an interest handed out twice";
    MessageInterest* ninth = nullptr;
    EXPECT_EQ(service->RegisterInterest(task->GetHandle(), kRegistered, 2, &ninth), E_OUTOFMEMORY);
    for (MessageInterest* interest : held)
        interest->Release();
    // Once the service goes, the pool is all back and freed (the leak check sees it).
    manager->RemoveTask(service->GetHandle());
    manager->Update(0.1f);
    EXPECT_EQ(MessageRegistrationService::GetInstance(), nullptr);
}
