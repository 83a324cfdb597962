#include <gtest/gtest.h>

#include <algorithm>

#include "TaskTestKit.h"
#include "XBase/XEntityClass.h"

using namespace TaskTestKit;

namespace
{
class MessageQueueTest : public ManagerTest
{
protected:
    std::vector<uint32_t> UpdateTypesSeen(const std::string& who)
    {
        std::vector<uint32_t> seen;
        for (const Call& call : Calls())
            if (call.what == 'T' && call.who == who)
                seen.push_back(call.detail);
        return seen;
    }
};

// Names of the receivers of one message type, in order.
std::vector<std::string> ReceiversOf(uint16_t type)
{
    std::vector<std::string> names;
    for (const Call& call : Calls())
        if (call.what == 'M' && call.detail == type)
            names.push_back(call.who);
    return names;
}
} // namespace

TEST_F(MessageQueueTest, MessagesArriveInTheNextFrameInPostingOrder)
{
    ProbeEntity* a = NewEntity("a");
    ProbeEntity* b = NewEntity("b");
    const TaskHandle ha = manager->AddTask(a);
    const TaskHandle hb = manager->AddTask(b);
    Message first(0x0601);
    Message second(0x0602);
    ASSERT_EQ(manager->PostMessage(&first, hb), S_OK);
    ASSERT_EQ(manager->PostMessage(&second, ha), S_OK);
    EXPECT_TRUE(ReceiversOf(0x0601).empty());
    manager->Update(0.1f);
    std::vector<std::string> order;
    for (const Call& call : Calls())
        if (call.what == 'M' && (call.detail & 0x0600) == 0x0600)
            order.push_back(call.who);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(manager->GetUpdateType(), kTaskUpdate_Idle);
}

TEST_F(MessageQueueTest, AMessagePostedDuringDeliveryWaitsForTheNextFrame)
{
    ProbeEntity* task = NewEntity("task");
    const TaskHandle handle = manager->AddTask(task);
    Message trigger(0x0701);
    Message echo(0x0702);
    task->onMessage = [&](Message* message)
    {
        if (message->Type == 0x0701)
        {
            EXPECT_EQ(manager->PostMessage(&echo, handle), S_OK);
        }
    };
    manager->PostMessage(&trigger, handle);
    manager->Update(0.1f);
    EXPECT_EQ(ReceiversOf(0x0701).size(), 1u);
    EXPECT_TRUE(ReceiversOf(0x0702).empty());
    manager->Update(0.2f);
    EXPECT_EQ(ReceiversOf(0x0702).size(), 1u);
}

TEST_F(MessageQueueTest, AFullQueueReportsOverflowAndTheNextFrameTakesPostsAgain)
{
    ProbeEntity* task = NewEntity("task");
    const TaskHandle handle = manager->AddTask(task);
    Message message(0x0801);
    for (uint32_t i = 0; i < MessageQueue::kEntries; ++i)
        ASSERT_EQ(manager->PostMessage(&message, handle), S_OK) << i;
    EXPECT_EQ(manager->PostMessage(&message, handle), E_OUTOFMEMORY);
    EXPECT_EQ(manager->PostClassMessage(&message, EntityRecord()), E_OUTOFMEMORY);
    manager->Update(0.1f);
    EXPECT_EQ(ReceiversOf(0x0801).size(), MessageQueue::kEntries);
    EXPECT_EQ(manager->PostMessage(&message, handle), S_OK);
}

TEST_F(MessageQueueTest, PostsThatCannotBeQueuedAreRefused)
{
    Message message(0x0901);
    EXPECT_EQ(manager->PostMessage(nullptr, kTaskHandle_Root), E_POINTER);
    EXPECT_EQ(manager->PostClassMessage(&message, XEntityClass::GetMetaRecord()), E_INVALIDARG);
    EXPECT_EQ(manager->PostClassMessage(&message, nullptr), E_INVALIDARG);
}

TEST_F(MessageQueueTest, StaleTargetsAreSkipped)
{
    ProbeEntity* gone = NewEntity("gone");
    const TaskHandle handle = manager->AddTask(gone);
    Message message(0x0A01);
    manager->PostMessage(&message, handle);
    manager->PostMessage(&message, kTaskHandle_None);
    manager->PostMessage(&message, kTaskHandle_Root);
    manager->RemoveTask(handle);
    manager->Update(0.1f);
    EXPECT_TRUE(ReceiversOf(0x0A01).empty());
}

TEST_F(MessageQueueTest, ChildrenHearAfterTheirParentNewestFirstUntilOneAnswersNegative)
{
    ProbeEntity* parent = NewEntity("parent");
    const TaskHandle p = manager->AddTask(parent);
    manager->AddTask(NewEntity("c1"), p);
    ProbeEntity* c2 = NewEntity("c2");
    manager->AddTask(c2, p);
    ProbeEntity* c3 = NewEntity("c3");
    manager->AddTask(c3, p);
    manager->AddTask(NewEntity("grandchild"), c3->GetHandle());

    Message wide(0x0B01);
    manager->PostMessage(&wide, p, true);
    manager->Update(0.1f);
    EXPECT_EQ(ReceiversOf(0x0B01), (std::vector<std::string>{"parent", "c3", "c2", "c1"}));

    Calls().clear();
    c2->messageAnswer = -1;
    Message stopped(0x0B02);
    manager->PostMessage(&stopped, p, true);
    manager->Update(0.2f);
    EXPECT_EQ(ReceiversOf(0x0B02), (std::vector<std::string>{"parent", "c3", "c2"}));

    Calls().clear();
    parent->messageAnswer = -1;
    Message refused(0x0B03);
    manager->PostMessage(&refused, p, true);
    manager->Update(0.3f);
    EXPECT_EQ(ReceiversOf(0x0B03), std::vector<std::string>{"parent"});
}

TEST_F(MessageQueueTest, DeliveryTellsTheClassOfTheReceiverThroughTheUpdateType)
{
    ProbeService* service = NewService("service");
    ProbeLogic* logic = NewLogic("logic");
    ProbeEntity* entity = NewEntity("entity");
    ProbeTask* plain = new ProbeTask(BaseTask::GetStaticClass(), "plain");
    std::vector<uint32_t> seen;
    for (BaseTask* task : std::initializer_list<BaseTask*>{service, logic, entity, plain})
        manager->AddTask(task);
    auto record = [&](Message* message)
    {
        if (message->Type == 0x0C01)
            seen.push_back(manager->GetUpdateType());
    };
    service->onMessage = record;
    logic->onMessage = record;
    entity->onMessage = record;
    plain->onMessage = record;
    Message message(0x0C01);
    for (BaseTask* task : std::initializer_list<BaseTask*>{service, logic, entity, plain})
        manager->PostMessage(&message, task->GetHandle());
    manager->Update(0.1f);
    // A task of none of the three classes leaves the type as it was.
    EXPECT_EQ(seen, (std::vector<uint32_t>{kTaskUpdate_MessageService, kTaskUpdate_MessageLogicEntity,
                                           kTaskUpdate_MessageEntity, kTaskUpdate_Idle}));
}

TEST_F(MessageQueueTest, ClassBroadcastsReachSubclassesOnceEachAndStopAtANegativeAnswer)
{
    // Instances need not be in the table: a class target reaches every live instance.
    HuxPtr<ProbeEntity> base1(new ProbeEntity(EntityRecord(), "base1"));
    HuxPtr<ProbeEntity> base2(new ProbeEntity(EntityRecord(), "base2"));
    HuxPtr<ProbeEntity> child(new ProbeEntity(EntityChildRecord(), "child"));
    HuxPtr<ProbeEntity> grand(new ProbeEntity(EntityGrandRecord(), "grand"));
    HuxPtr<ProbeEntity> other(new ProbeEntity(AlphaRecord(), "other"));

    Message narrow(0x0D01);
    Message wide(0x0D02);
    manager->PostClassMessage(&narrow, EntityRecord());
    manager->PostClassMessage(&wide, EntityRecord(), true);
    manager->Update(0.1f);
    EXPECT_EQ(ReceiversOf(0x0D01), (std::vector<std::string>{"base2", "base1"})) << "newest first";
    std::vector<std::string> wideReceivers = ReceiversOf(0x0D02);
    ASSERT_EQ(wideReceivers.size(), 4u);
    EXPECT_EQ(wideReceivers[0], "base2");
    EXPECT_EQ(wideReceivers[1], "base1");
    std::sort(wideReceivers.begin() + 2, wideReceivers.end());
    EXPECT_EQ(wideReceivers[2], "child");
    EXPECT_EQ(wideReceivers[3], "grand");

    Calls().clear();
    base1->messageAnswer = -1;
    Message stopped(0x0D03);
    manager->PostClassMessage(&stopped, EntityRecord(), true);
    manager->Update(0.2f);
    EXPECT_EQ(ReceiversOf(0x0D03), (std::vector<std::string>{"base2", "base1"}));
}

TEST_F(MessageQueueTest, AClassBroadcastSkipsAnInstanceAReceiverLetGoOfBeforeItsTurn)
{
    struct Case
    {
        const char* what;
        bool owned; // the victim's owner holds a reference; otherwise it is at count 0
    };
    const Case cases[] = {{"owned victim", true}, {"unowned victim", false}};
    for (const Case& c : cases)
    {
        Calls().clear();
        // Newest first: the releaser hears first, then the victim's turn, then the bystander's.
        ProbeEntity* bystander = NewEntity("bystander");
        ProbeEntity* victim = NewEntity("victim");
        HuxPtr<ProbeEntity> owner(c.owned ? victim : nullptr);
        HuxPtr<ProbeEntity> releaser(NewEntity("releaser"));
        releaser->onMessage = [&](Message* message)
        {
            if (message->Type != 0x0E01)
                return;
            if (c.owned)
                owner.Reset();
            else
                HuxPtr<ProbeEntity>(victim).Reset(); // the one reference there ever was
        };
        const int destroyedBefore = Destroyed();
        Message message(0x0E01);
        manager->PostClassMessage(&message, EntityRecord());
        manager->Update(0.1f);
        EXPECT_EQ(ReceiversOf(0x0E01), (std::vector<std::string>{"releaser", "bystander"})) << c.what;
        EXPECT_EQ(Destroyed(), destroyedBefore + 1) << c.what << ": let go of, so gone by the frame's end";
        releaser->onMessage = nullptr;
        HuxPtr<ProbeEntity>(bystander).Reset();
    }
}
