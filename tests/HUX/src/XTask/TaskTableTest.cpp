/*
 * Checks how the manager's table hands out handles and slots, links children to parents and lets
 * tasks go. Slots are split into consecutive ranges for services, logic and entities, and AddTask
 * takes a slot from the range of the task's kind or answers kTaskHandle_None. A removed task loses
 * its handle at once, but its object stays referenced until the end of the next Update or until
 * Shutdown. Tests that look at a task after a refusal or removal depend on who still holds a
 * reference.
 */
#include <gtest/gtest.h>

#include "TaskTestKit.h"

using namespace TaskTestKit;

namespace
{
class TaskTableTest : public ManagerTest
{
};

// One kind's slots, with both ends included.
struct RangeCase
{
    const char* kind;
    uint32_t first;
    uint32_t last;
};
} // namespace

TEST_F(TaskTableTest, ApplicationSizesGiveThreeRangesThatFillAndThenRefuse)
{
    // With 128 slots this gives 35 services, 64 logic tasks and 28 entities; numbering starts at
    // 1, so slot 0 belongs to none of them.
    const RangeCase cases[] = {{"service", 1, 35}, {"logic", 36, 99}, {"entity", 100, 127}};
    for (const RangeCase& range : cases)
    {
        SCOPED_TRACE(range.kind);
        auto make = [&](int i) -> BaseTask*
        {
            const std::string name = std::string(range.kind) + std::to_string(i);
            if (range.first == 1)
                return NewService(name);
            if (range.first == 36)
                return NewLogic(name);
            return NewEntity(name);
        };
        for (uint32_t slot = range.first; slot <= range.last; ++slot)
        {
            const TaskHandle handle = manager->AddTask(make(static_cast<int>(slot)));
            ASSERT_EQ(handle, slot) << "slot i starts with handle i";
        }
        // The exhausted range refuses instead of reusing a slot in use.
        BaseTask* extra = make(0);
        // The extra reference keeps the task alive through the refused AddTask, so its handle can
        // still be read.
        extra->AddRef();
        EXPECT_EQ(manager->AddTask(extra), kTaskHandle_None);
        EXPECT_EQ(extra->GetHandle(), kTaskHandle_None);
        EXPECT_EQ(manager->FindTask(range.last)->GetHandle(), range.last);
        extra->Release();
    }
}

TEST_F(TaskTableTest, FreedSlotOfAFullRangeIsTakenAgainThenTheRangeRefuses)
{
    std::vector<TaskHandle> handles;
    for (int i = 0; i < 35; ++i)
        handles.push_back(manager->AddTask(NewService("s")));
    // Index 10 holds slot 11. The slot can be taken again before any Update has run, but under a
    // different handle, so the old one does not match the new task.
    manager->RemoveTask(handles[10]);
    const TaskHandle again = manager->AddTask(NewService("again"));
    EXPECT_EQ(TaskHandleSlot(again), 11u);
    EXPECT_NE(again, handles[10]);
    EXPECT_EQ(manager->AddTask(NewService("refused")), kTaskHandle_None);
}

TEST_F(TaskTableTest, KindsOtherThanTaskKindsArePlacedAsEntities)
{
    BaseTask* meta = new ProbeTask(MetaKindRecord(), "meta");
    BaseTask* plain = new BaseTask;
    // Slots 100 and 101 are the first two of the entity range.
    EXPECT_EQ(TaskHandleSlot(manager->AddTask(meta)), 100u);
    EXPECT_EQ(TaskHandleSlot(manager->AddTask(plain)), 101u);
}

TEST_F(TaskTableTest, SetUpRefusesSizesThatDoNotFit)
{
    struct Case
    {
        const char* maxTasks;
        const char* maxLogic;
        const char* maxServices;
        bool built;
    };
    // Slot 0, the services and the logic tasks must leave at least one entity slot: 1 + 35 + 91 =
    // 127 leaves slot 127 of 128, while 92 logic tasks leave none. Zero logic tasks or services, a
    // negative total and a total above 4096 are refused as well.
    const Case cases[] = {
        {"4096", "2000", "1000", true}, {"4097", "64", "35", false},   {"128", "91", "35", true},
        {"128", "92", "35", false},     {"128", "0", "35", false},     {"128", "64", "0", false},
        {"-1", "64", "35", false},      {"100000", "64", "35", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.maxTasks) + "/" + c.maxLogic + "/" + c.maxServices);
        Sizes sizes;
        sizes.maxTasks = c.maxTasks;
        sizes.maxLogic = c.maxLogic;
        sizes.maxServices = c.maxServices;
        EXPECT_EQ(Rebuild(sizes), c.built);
        HuxPtr<BaseTask> probe(new BaseTask);
        const TaskHandle handle = manager->AddTask(probe);
        EXPECT_EQ(handle != kTaskHandle_None, c.built);
        if (c.built)
        {
            EXPECT_EQ(manager->GetTable().GetRangeLast(kTaskList_Entities),
                      static_cast<uint32_t>(std::stoi(c.maxTasks)) - 1);
        }
        // Without a built table Update fails instead of running an empty frame.
        EXPECT_EQ(manager->Update(0.5f), c.built ? S_OK : E_FAIL);
    }
}

TEST_F(TaskTableTest, DefaultSizesWithoutSettings)
{
    ASSERT_EQ(manager->InitialiseFrom(nullptr), S_OK);
    const TaskTable& table = manager->GetTable();
    EXPECT_EQ(table.GetSlotCount(), 256u);
    // Services take slots 1 to 32, logic 33 to 160 and entities the rest, 161 to 255.
    EXPECT_EQ(table.GetRangeLast(kTaskList_Services), 32u);
    EXPECT_EQ(table.GetRangeLast(kTaskList_Logic), 32u + 128u);
    EXPECT_EQ(manager->GetMessageRing().GetCapacity(), 32768u);
}

TEST_F(TaskTableTest, AParentMustBeAValidHandle)
{
    const TaskHandle parent = manager->AddTask(NewEntity("parent"));
    const TaskHandle child = manager->AddTask(NewEntity("child"), parent);
    EXPECT_EQ(manager->GetTable().GetParent(child), parent);
    // A task added without a parent hangs under the root.
    EXPECT_EQ(manager->GetTable().GetParent(parent), kTaskHandle_Root);

    manager->RemoveTask(parent);
    // The first is stale since the removal just above. 0x80000064 has 0x64, which is 100, in its
    // low bits, the slot that parent had, but the top bit makes it a different handle.
    const TaskHandle refused[] = {parent, kTaskHandle_None, 0x80000064u, 0x0000FFFFu, 120u /* a free slot */};
    for (TaskHandle bad : refused)
    {
        SCOPED_TRACE(bad);
        HuxPtr<ProbeEntity> orphan(NewEntity("orphan"));
        EXPECT_EQ(manager->AddTask(orphan, bad), kTaskHandle_None);
        EXPECT_TRUE(orphan->received.empty()) << "no birth message";
    }
}

TEST_F(TaskTableTest, StaleHandlesNoLongerReachTheSlotsNewTask)
{
    const TaskHandle old = manager->AddTask(NewEntity("old"));
    manager->RemoveTask(old);
    const TaskHandle fresh = manager->AddTask(NewEntity("fresh"));
    // The freed slot is preferred to the entity slots not used so far, which is what lets an old
    // handle point at a slot in use.
    EXPECT_EQ(TaskHandleSlot(fresh), TaskHandleSlot(old));
    EXPECT_EQ(fresh, NextTaskHandle(old));
    EXPECT_EQ(manager->FindTask(old), nullptr);
    EXPECT_FALSE(manager->IsValidHandle(old));

    // Removing by a stale handle or -1 does nothing.
    manager->RemoveTask(old);
    manager->RemoveTask(kTaskHandle_None);
    manager->RemoveTask(kTaskHandle_Root);
    ASSERT_NE(manager->FindTask(fresh), nullptr);
    EXPECT_EQ(manager->FindTask(fresh)->GetHandle(), fresh);
    EXPECT_TRUE(manager->IsValidHandle(kTaskHandle_Root));
    EXPECT_EQ(manager->FindTask(kTaskHandle_Root), nullptr);
}

TEST_F(TaskTableTest, RemovingAParentRemovesChildrenDeepestFirstAndKeepsThemUntilTheFrameEnds)
{
    ProbeEntity* parent = NewEntity("parent");
    const TaskHandle p = manager->AddTask(parent);
    const TaskHandle a = manager->AddTask(NewEntity("a"), p);
    const TaskHandle b = manager->AddTask(NewEntity("b"), p);
    manager->AddTask(NewEntity("a1"), a);
    manager->AddTask(NewEntity("b1"), b);
    manager->AddTask(NewEntity("b2"), b);
    // Drops the calls recorded while adding, so the 'M' names below come from the removal alone.
    Calls().clear();

    const int destroyedBefore = Destroyed();
    manager->RemoveTask(p);
    // Children are linked newest first: b before a, b2 before b1.
    EXPECT_EQ(Names('M'), (std::vector<std::string>{"b2", "b1", "b", "a1", "a", "parent"}));
    EXPECT_EQ(Destroyed(), destroyedBefore) << "all of them stay referenced";
    // Reading through the raw pointer works because the table still holds its reference until the
    // frame ends.
    EXPECT_EQ(parent->GetHandle(), kTaskHandle_None);
    EXPECT_EQ(manager->GetTable().GetPendingReleaseCount(), 6u);
    EXPECT_EQ(manager->GetTable().GetFirstChild(kTaskHandle_Root), kTaskHandle_None);

    manager->Update(1.0f);
    EXPECT_EQ(Destroyed(), destroyedBefore + 6);
    EXPECT_EQ(manager->GetTable().GetPendingReleaseCount(), 0u);
}

TEST_F(TaskTableTest, ATaskMayRemoveItselfAndItsParentDuringItsOwnUpdate)
{
    ProbeEntity* parent = NewEntity("parent");
    const TaskHandle p = manager->AddTask(parent);
    ProbeEntity* child = NewEntity("child");
    child->flags = kTaskUpdateFlag_EveryFrame;
    child->everyFrameAnswer = 0.0f;
    // Removing the parent also removes the child whose update is running; the pending reference
    // keeps the child's object alive until that call has returned.
    child->onRun = [&](float) { manager->RemoveTask(p); };
    manager->AddTask(child, p);

    EXPECT_EQ(manager->Update(0.1f), S_OK);
    EXPECT_EQ(manager->GetTable().GetFirstChild(kTaskHandle_Root), kTaskHandle_None);
    // The frame after, the stale every-frame entry is dropped without a call.
    Calls().clear();
    manager->Update(0.2f);
    EXPECT_TRUE(Names('F').empty());
    EXPECT_TRUE(manager->GetTable().GetList(kTaskList_Entities).GetEveryFrame().empty());
}

TEST_F(TaskTableTest, ShutdownRemovesEveryTopLevelTaskAndReleasesThem)
{
    const int destroyedBefore = Destroyed();
    const TaskHandle s = manager->AddTask(NewService("s"));
    manager->AddTask(NewEntity("e"), s);
    manager->AddTask(NewLogic("l"));
    EXPECT_EQ(manager->Shutdown(), S_OK);
    // Shutdown releases the tasks itself, with no Update in between; "e" goes along as a child of
    // "s".
    EXPECT_EQ(Destroyed(), destroyedBefore + 3);
    EXPECT_FALSE(manager->GetTable().IsBuilt());
    HuxPtr<BaseTask> late(new BaseTask);
    EXPECT_EQ(manager->AddTask(late), kTaskHandle_None);
}
