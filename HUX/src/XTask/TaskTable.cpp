/*
 * Keeps tasks in a fixed array of slots and hands out handles that go stale when the slot's task
 * is removed. Add pops a slot from the free list of the task's range, links it under its parent,
 * schedules it and only then sends the birth message. Remove undoes this for a whole subtree and
 * parks the references, which ReleasePending drops later. Free slots and siblings are chained
 * through the same Next field, so a slot must leave one chain before it joins the other. Nothing
 * can be added until Build has succeeded.
 */
#include "XTask/TaskTable.h"

#include "XTask/LogicEntity.h"
#include "XTask/Entity.h"
#include "XTask/Service.h"
#include "XTask/TaskManager.h"
#include "XTask/XTaskModule.h"

// The scheduler receives this pointer before the queue, the clocks and the lists are constructed,
// so its constructor must not use them through it.
TaskTable::TaskTable(TaskManager* manager) : m_pManager(manager), m_scheduler(this)
{
    for (TaskList& list : m_lists)
        list.SetTable(this);
}

TaskTable::~TaskTable()
{
    Destroy();
}

// With maxTasks 10, maxLogic 3 and maxServices 2, the services get slots 1 to 2, logic 3 to 5 and
// entities 6 to 9; 7 is the smallest maxTasks these two counts allow. The sum is made in 64 bits
// so that huge counts cannot wrap past the test. A refused call returns before Destroy and leaves
// the present table as it was.
HRESULT TaskTable::Build(uint32_t maxTasks, uint32_t maxLogic, uint32_t maxServices)
{
    // Every range needs a slot: its free list starts at its first one. The 12-bit slot index
    // bounds the table.
    if (maxTasks > kTaskTable_MaxSlots || maxServices == 0 || maxLogic == 0 ||
        static_cast<uint64_t>(maxServices) + maxLogic + 2 > maxTasks)
        return E_INVALIDARG;

    Destroy();
    m_slots.resize(maxTasks);
    m_rangeFirst[kTaskList_Services] = 1;
    m_rangeLast[kTaskList_Services] = maxServices;
    m_rangeFirst[kTaskList_Logic] = maxServices + 1;
    m_rangeLast[kTaskList_Logic] = maxServices + maxLogic;
    m_rangeFirst[kTaskList_Entities] = maxServices + maxLogic + 1;
    m_rangeLast[kTaskList_Entities] = maxTasks - 1;

    TaskSlot& root = m_slots[0];
    // The root counts as occupied but holds no task: IsValid accepts its handle while Find gives
    // null. It is on no free list, which is what lets index 0 mean "none" in FirstChild and Next.
    root.Free = 0;
    root.Handle = kTaskHandle_Root;
    for (uint32_t list = 0; list < kTaskList_Count; ++list)
    {
        for (uint32_t i = m_rangeFirst[list]; i <= m_rangeLast[list]; ++i)
        {
            TaskSlot& slot = m_slots[i];
            // The first occupant's handle is the bare slot index; Remove moves it on for each
            // later one.
            slot.Handle = i;
            slot.Free = 1;
            // The last slot of a range points to itself.
            slot.Next = static_cast<uint16_t>(i < m_rangeLast[list] ? i + 1 : i);
        }
        m_freeHead[list] = static_cast<uint16_t>(m_rangeFirst[list]);
    }
    return S_OK;
}

// Drops every reference without sending death messages from here.
void TaskTable::Destroy()
{
    // The manager unpins the ring itself; it may be gone already when the table goes.
    m_queue.Clear(nullptr);
    for (TaskList& list : m_lists)
        list.Clear();
    // Moved out first: a task's destructor may reach the table.
    std::vector<TaskSlot> slots;
    // From the swap on IsBuilt is false, so a destructor that calls back finds no valid handle and
    // Add refuses it.
    slots.swap(m_slots);
    slots.clear();
    // Tasks removed earlier in the frame are no longer in a slot and are held only by the pending
    // array.
    ReleasePending();
    for (uint16_t& head : m_freeHead)
        head = 0;
    m_pauseRequested = 0;
    m_resumeRequested = 0;
    m_frameTime = 0.0f;
    m_taskTime = 0.0f;
    m_lastFrameTime = 0.0f;
    m_nextStepTime = 0.0f;
    m_taskClock = 0.0;
    m_lastFrameClock = 0.0;
    m_stepOrigin = 0.0;
    m_stepCount = 0;
}

bool TaskTable::IsValid(TaskHandle handle) const
{
    if (handle == kTaskHandle_None || (handle & ~kTaskHandle_ValueMask) != 0)
        return false;
    const uint32_t index = TaskHandleSlot(handle);
    if (index >= m_slots.size())
        return false;
    const TaskSlot& slot = m_slots[index];
    // A free slot still shows the handle its next occupation will get.
    return slot.Handle == handle && slot.Free == 0;
}

BaseTask* TaskTable::Find(TaskHandle handle) const
{
    if (!IsValid(handle))
        return nullptr;
    return m_slots[TaskHandleSlot(handle)].Task.Get();
}

// A task without a class record counts as plain and so lands in the entity range. The const_cast
// is there because GetClass is not a const method.
uint32_t TaskTable::ListForKind(const BaseTask* task)
{
    HuxClass* record = const_cast<BaseTask*>(task)->GetClass();
    const uint32_t kind = record != nullptr ? record->GetKind() : kHuxKind_Plain;
    if (kind == kHuxKind_Service)
        return kTaskList_Services;
    if (kind == kHuxKind_LogicEntity)
        return kTaskList_Logic;
    return kTaskList_Entities;
}

uint32_t TaskTable::ListForClass(const BaseTask* task)
{
    // One walk up the chain: the three bases are siblings, so at most one of them is met.
    static const HuxClass* const service = Service::GetStaticClass();
    static const HuxClass* const logic = LogicEntity::GetStaticClass();
    static const HuxClass* const entity = Entity::GetStaticClass();
    const HuxClass* record = const_cast<BaseTask*>(task)->GetClass();
    // Both the depth limit and the self-parent test below end the walk on a chain that never
    // reaches null; the result is then kTaskList_None.
    for (int depth = 0; record != nullptr && depth < 64; ++depth)
    {
        if (record == service)
            return kTaskList_Services;
        if (record == logic)
            return kTaskList_Logic;
        if (record == entity)
            return kTaskList_Entities;
        const HuxClass* parent = record->GetParent();
        if (parent == record)
            break;
        record = parent;
    }
    return kTaskList_None;
}

// Relies on the ranges lying in list order. With services 1 to 2 and logic 3 to 5, slot 4 fails
// the first test and passes the second. Slot 0 would answer services, so the root must be kept out
// by the caller, as Remove does.
uint32_t TaskTable::ListOfSlot(uint32_t slot) const
{
    if (slot <= m_rangeLast[kTaskList_Services])
        return kTaskList_Services;
    if (slot <= m_rangeLast[kTaskList_Logic])
        return kTaskList_Logic;
    return kTaskList_Entities;
}

// The refusals come before any change, so a failed Add leaves the free list, the parent and the
// scheduling lists untouched.
TaskHandle TaskTable::Add(BaseTask* task, TaskHandle parentHandle)
{
    if (task == nullptr || !IsBuilt())
        return kTaskHandle_None;
    if (!IsValid(parentHandle))
    {
        XTaskLogWarning("AddTask: parent handle 0x%08x is not a task; the task is not added", parentHandle);
        return kTaskHandle_None;
    }
    const uint32_t list = ListForKind(task);
    const uint32_t index = m_freeHead[list];
    TaskSlot& slot = m_slots[index];
    // An exhausted range leaves its head on the slot taken last, which is in use.
    if (slot.Free == 0)
    {
        XTaskLogWarning("AddTask: all %u slots of task list %u are in use; the task is not added",
                        m_rangeLast[list] - m_rangeFirst[list] + 1, list);
        return kTaskHandle_None;
    }

    const uint32_t parentIndex = TaskHandleSlot(parentHandle);
    // Popping the last slot of a fresh range leaves the head on that same slot, because it points
    // to itself. For a range 1 to 2 the head goes 1, 2, 2, and the third Add sees Free == 0.
    m_freeHead[list] = slot.Next;
    slot.Free = 0;
    slot.Next = 0;
    slot.FirstChild = 0;
    slot.Task.Reset();
    slot.Parent = 0;

    TaskSlot& parent = m_slots[parentIndex];
    // The new task goes in front of its siblings, which takes constant time and makes child lists
    // run newest first.
    slot.Next = parent.FirstChild;
    parent.FirstChild = static_cast<uint16_t>(index);
    slot.Task = task;
    slot.Parent = static_cast<uint16_t>(parentIndex);
    // Copied now because a birth handler may remove the task, which changes slot.Handle. The
    // handle returned can then already be stale.
    const TaskHandle handle = slot.Handle;

    TaskList& target = m_lists[list];
    TaskManager* manager = m_pManager;
    // Saved so that an Add made from inside a birth handler gives the outer Add its own update
    // type back.
    const TaskUpdateEnum previous = manager->GetUpdateType();
    if (manager->UsesUpdateFlags())
    {
        // The two flags are independent: a task may enter both lists, or neither and still hold a
        // slot and get its birth message.
        const uint32_t flags = task->GetUpdateFlags();
        if ((flags & kTaskUpdateFlag_Scheduled) != 0)
            target.Insert(handle, m_taskClock);
        if ((flags & kTaskUpdateFlag_EveryFrame) != 0)
            target.AppendEveryFrame(handle);
    }
    else
    {
        if (list == kTaskList_Entities)
            target.AppendEveryFrame(handle);
        else
            target.Insert(handle, m_taskClock);
        // The list was chosen by the record's kind, but the update type follows the class
        // ancestry, so the two can differ. A class under none of the three bases leaves the type
        // unchanged.
        switch (ListForClass(task))
        {
        case kTaskList_Services:
            manager->SetUpdateType(kTaskUpdate_AddService);
            break;
        case kTaskList_Logic:
            manager->SetUpdateType(kTaskUpdate_AddLogicEntity);
            break;
        case kTaskList_Entities:
            manager->SetUpdateType(kTaskUpdate_AddEntity);
            break;
        default:
            break;
        }
    }

    // Sent last, so the handler already finds the task by handle, linked under its parent and
    // scheduled.
    manager->SendBirth(task, handle);
    if (!manager->UsesUpdateFlags())
        manager->SetUpdateType(previous);
    return handle;
}

// If A has children B and then C, Remove(A) takes out C, B and A in that order. The scheduling
// lists are not touched here; a handle given to them by Add simply stops being valid.
void TaskTable::Remove(TaskHandle handle)
{
    if (handle == kTaskHandle_Root || !IsValid(handle))
        return;
    const uint32_t index = TaskHandleSlot(handle);

    // Deepest descendants first; each removal unlinks the child from this slot.
    while (m_slots[index].FirstChild != 0)
    {
        const uint32_t child = m_slots[index].FirstChild;
        Remove(m_slots[child].Handle);
        // A child that could not be removed would loop for ever.
        if (m_slots[index].FirstChild == child)
            break;
    }
    // A death handler may have removed this task already.
    if (!IsValid(handle))
        return;

    TaskSlot& slot = m_slots[index];
    // Held until the frame's end, or here when the release array is full.
    HuxPtr<BaseTask> task = slot.Task;
    if (FAILED(m_pendingRelease.Append(task)))
        XTaskLogWarning("RemoveTask: the release array is full; task 0x%08x is released at once", handle);
    slot.Task.Reset();

    // Must come before slot.Next is reused as the free link below, since unlinking reads the
    // sibling link from it.
    UnlinkFromParent(index);
    const uint32_t list = ListOfSlot(index);
    slot.Next = m_freeHead[list];
    m_freeHead[list] = static_cast<uint16_t>(index);
    slot.Free = 1;
    slot.FirstChild = 0;
    // Advanced before the death message, so the old handle no longer resolves while the handler
    // runs and a nested Remove of it does nothing.
    slot.Handle = NextTaskHandle(handle);

    if (task)
        m_pManager->SendDeath(task);
}

// Children are singly linked, so the previous sibling has to be searched for. With children 7, 5,
// 3, removing 5 sets slot 7's Next to 3.
void TaskTable::UnlinkFromParent(uint32_t index)
{
    TaskSlot& slot = m_slots[index];
    TaskSlot& parent = m_slots[slot.Parent];
    if (parent.FirstChild == index)
    {
        parent.FirstChild = slot.Next;
        return;
    }
    for (uint32_t at = parent.FirstChild; at != 0; at = m_slots[at].Next)
    {
        if (m_slots[at].Next == index)
        {
            m_slots[at].Next = slot.Next;
            return;
        }
    }
}

void TaskTable::ReleasePending()
{
    // Moved out: a destructor that removes further tasks fills the member array for the next
    // frame instead of the one being walked.
    XPtrArray<BaseTask> released(std::move(m_pendingRelease));
    for (uint32_t i = released.GetCount(); i > 0; --i)
        released[i - 1].Reset();
    released.SetSize(0);
    // The emptied array goes back only if no destructor queued a task meanwhile; otherwise the new
    // entries would be overwritten and lost to the next call.
    if (m_pendingRelease.IsEmpty())
        m_pendingRelease = std::move(released);
}

void TaskTable::GetChildHandles(TaskHandle handle, std::vector<TaskHandle>& out) const
{
    if (!IsValid(handle))
        return;
    for (uint32_t at = m_slots[TaskHandleSlot(handle)].FirstChild; at != 0; at = m_slots[at].Next)
        out.push_back(m_slots[at].Handle);
}

TaskHandle TaskTable::GetFirstChild(TaskHandle handle) const
{
    if (!IsValid(handle))
        return kTaskHandle_None;
    const uint32_t child = m_slots[TaskHandleSlot(handle)].FirstChild;
    return child != 0 ? m_slots[child].Handle : kTaskHandle_None;
}

TaskHandle TaskTable::GetParent(TaskHandle handle) const
{
    if (handle == kTaskHandle_Root || !IsValid(handle))
        return kTaskHandle_None;
    // For a top-level task this reads slot 0 and gives kTaskHandle_Root, not kTaskHandle_None.
    return m_slots[m_slots[TaskHandleSlot(handle)].Parent].Handle;
}
