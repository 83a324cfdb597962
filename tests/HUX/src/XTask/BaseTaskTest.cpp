#include <gtest/gtest.h>

#include <bit>

#include "TaskTestKit.h"
#include "XBase/HuxPtr.h"
#include "XBase/XEntityClass.h"
#include "XBase/XLogicEntityClass.h"
#include "XBase/XServiceClass.h"
#include "XTask/TaskBirthMessage.h"
#include "XTask/TaskDeathMessage.h"
#include "XTask/TaskQueryMessage.h"

using namespace TaskTestKit;

TEST(BaseTask, FreshTaskHasNoHandleAndTheNextObjectId)
{
    const uint32_t next = BaseTask::PeekNextObjectId();
    HuxPtr<BaseTask> first(new BaseTask);
    HuxPtr<Service> second(new Service);
    EXPECT_EQ(first->GetHandle(), kTaskHandle_None);
    EXPECT_EQ(first->GetObjectId(), next);
    EXPECT_EQ(second->GetObjectId(), next + 1);
    EXPECT_EQ(std::bit_cast<uint32_t>(first->GetUpdateInterval()), 0x3C888889u);
    EXPECT_EQ(first->GetListeners(), nullptr);
    EXPECT_EQ(first->GetFlags(), 0x02000000u);
}

TEST(BaseTask, AnswersTheThreeTaskMessages)
{
    HuxPtr<BaseTask> task(new BaseTask);

    TaskBirthMessage birth(0x80012005u);
    EXPECT_EQ(task->HandleMessage(&birth), 0);
    EXPECT_EQ(task->GetHandle(), 0x00012005u) << "bit 31 is cleared";

    TaskQueryMessage query(7);
    EXPECT_EQ(query.Answered, 0);
    EXPECT_EQ(task->HandleMessage(&query), 0);
    EXPECT_EQ(query.Answered, 1);

    Message other(0x1234);
    EXPECT_EQ(task->HandleMessage(&other), 0);
    EXPECT_EQ(task->GetHandle(), 0x00012005u);

    TaskDeathMessage death;
    EXPECT_EQ(task->HandleMessage(&death), 0);
    EXPECT_EQ(task->GetHandle(), kTaskHandle_None);
}

TEST(BaseTask, DefaultAnswers)
{
    HuxPtr<BaseTask> task(new BaseTask);
    HuxPtr<Service> service(new Service);
    EXPECT_EQ(task->Update(1.0f), kTaskNever);
    EXPECT_EQ(task->UpdateScheduled(1.0f), kTaskNever);
    EXPECT_EQ(task->UpdateEveryFrame(1.0f), kTaskNever);
    EXPECT_EQ(task->GetUpdateFlags(), kTaskUpdateFlag_Scheduled);
    EXPECT_EQ(service->Update(1.0f), 0.0f);
    EXPECT_EQ(service->UpdateScheduled(1.0f), kTaskNever);
    EXPECT_EQ(task->Write(nullptr), E_NOTIMPL);
    EXPECT_EQ(task->Read(nullptr), E_NOTIMPL);

    HuxPtr<IXSerializable> serializable;
    EXPECT_EQ(task.QueryInterface(IID_IXSerializable, serializable), S_OK);
    EXPECT_EQ(serializable.Get(), static_cast<IXSerializable*>(task.Get()));
}

TEST(BaseTask, ClassRecordsCarryTheTaskKinds)
{
    EXPECT_EQ(Service::GetStaticClass()->GetKind(), kHuxKind_Service);
    EXPECT_EQ(Entity::GetStaticClass()->GetKind(), kHuxKind_Entity);
    EXPECT_EQ(LogicEntity::GetStaticClass()->GetKind(), kHuxKind_LogicEntity);
    EXPECT_EQ(Service::GetStaticClass()->GetClass(), XServiceClass::GetMetaRecord());
    EXPECT_EQ(Entity::GetStaticClass()->GetClass(), XEntityClass::GetMetaRecord());
    EXPECT_EQ(LogicEntity::GetStaticClass()->GetClass(), XLogicEntityClass::GetMetaRecord());
    EXPECT_EQ(Service::GetStaticClass()->GetParent(), BaseTask::GetStaticClass());
    EXPECT_TRUE(BaseTask::IsTaskClass(EntityGrandRecord()));
    EXPECT_FALSE(BaseTask::IsTaskClass(XEntityClass::GetMetaRecord()));
}

TEST(BaseTask, InstancesJoinTheirRecordsLiveListNewestFirst)
{
    HuxClass* record = EntityRecord();
    const uint32_t before = record->GetLiveCount();
    {
        HuxPtr<ProbeEntity> older(new ProbeEntity(record, "older"));
        HuxPtr<ProbeEntity> newer(new ProbeEntity(record, "newer"));
        EXPECT_EQ(record->GetLiveCount(), before + 2);
        EXPECT_EQ(BaseTask::FromLivePart(record->GetLiveHead()), newer.Get());
        EXPECT_EQ(newer->GetClass(), record);
    }
    EXPECT_EQ(record->GetLiveCount(), before);
}

TEST(BaseTask, ListenerDefaultsToHandleMessageAndCustomMethodsAreCalled)
{
    HuxPtr<BaseTask> owner(new BaseTask);
    HuxPtr<ProbeTask> handler(new ProbeTask(BaseTask::GetStaticClass(), "handler"));
    TaskListenerNode plain;
    TaskListenerNode custom;
    ASSERT_EQ(BaseTask::AddListener(owner, handler, &plain, 11), S_OK);
    ASSERT_EQ(BaseTask::AddListener(owner, handler, &custom, 22, &BaseTask::HandleMessage), S_OK);
    EXPECT_EQ(plain.Method, &BaseTask::HandleMessage);
    EXPECT_EQ(owner->GetListeners(), &custom) << "linked at the head";
    EXPECT_EQ(custom.Next, &plain);
    EXPECT_EQ(plain.Prev, &custom);

    Message ping(0x1008);
    for (TaskListenerNode* node = owner->GetListeners(); node != nullptr; node = node->Next)
        node->Invoke(&ping);
    EXPECT_EQ(handler->received, (std::vector<uint16_t>{0x1008, 0x1008}));

    plain.Unlink();
    EXPECT_EQ(owner->GetListeners(), &custom);
    EXPECT_EQ(custom.Next, nullptr);
    EXPECT_EQ(plain.Owner, nullptr);
    EXPECT_EQ(plain.Handler, nullptr);
}

TEST(BaseTask, DestroyedOwnerLeavesNodesDetached)
{
    TaskListenerNode first;
    TaskListenerNode second;
    {
        HuxPtr<BaseTask> owner(new BaseTask);
        HuxPtr<BaseTask> handler(new BaseTask);
        BaseTask::AddListener(owner, handler, &first, 1);
        BaseTask::AddListener(owner, handler, &second, 2);
    }
    EXPECT_EQ(first.Owner, nullptr);
    EXPECT_EQ(second.Owner, nullptr);
    EXPECT_EQ(second.Next, nullptr);
    // Unlinking a detached node only clears it.
    first.Value = 5;
    first.Unlink();
    EXPECT_EQ(first.Owner, nullptr);
    EXPECT_EQ(first.Next, nullptr);
    EXPECT_EQ(first.Value, 5u);
}

TEST(TaskHandle, GenerationsWrapWithinNineteenBits)
{
    TaskHandle handle = 37;
    for (uint32_t i = 0; i < (1u << 19); ++i)
    {
        handle = NextTaskHandle(handle);
        ASSERT_EQ(handle & 0x80000000u, 0u);
        ASSERT_EQ(TaskHandleSlot(handle), 37u);
        if (i + 1 < (1u << 19))
        {
            ASSERT_NE(handle, 37u);
        }
    }
    EXPECT_EQ(handle, 37u);
    EXPECT_EQ(NextTaskHandle(kTaskHandle_Root), 0x0BABF000u);
}
