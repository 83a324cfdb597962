/*
 * Keeps a time-sorted schedule and an unsorted every-frame list of task handles, and runs the
 * latter. The scheduler asks HasDueEntry, takes the entry with PopFront, and puts the task back
 * through Insert or AppendEveryFrame according to its answer. Handles are looked up in the table
 * at the moment of use, so a removed task shows up as null instead of a dangling pointer.
 */
#include "XTask/TaskList.h"

#include <algorithm>
#include <cstring>

#include "XTask/TaskManager.h"
#include "XTask/TaskTable.h"

namespace
{
const char* ClassNameOf(const BaseTask* task)
{
    HuxClass* record = const_cast<BaseTask*>(task)->GetClass();
    const HuxClassDescriptor* descriptor = record != nullptr ? record->GetDescriptor() : nullptr;
    return descriptor != nullptr && descriptor->name != nullptr ? descriptor->name : "";
}
} // namespace

bool TaskList::GoesBefore(TaskHandle handle, double time, const TaskScheduleEntry& e) const
{
    const TaskManager* manager = m_pTable->GetManager();
    // Flag-driven ties answer false, so a newcomer lands behind its equals: 2.0 put into 1.0, 2.0,
    // 3.0 takes index 2.
    if (manager->UsesUpdateFlags() || e.Time != time)
        return e.Time > time;

    // Kind-driven ties: a live task goes before dead entries; then class name, then ObjectId.
    const BaseTask* task = m_pTable->Find(handle);
    const BaseTask* other = m_pTable->Find(e.Handle);
    if (task == nullptr)
        return false;
    if (other == nullptr)
        return true;
    // strcmp compares as unsigned bytes.
    const int order = std::strcmp(ClassNameOf(task), ClassNameOf(other));
    if (order != 0)
        return order < 0;
    return task->GetObjectId() < other->GetObjectId();
}

void TaskList::InsertInto(std::vector<TaskScheduleEntry>& schedule, const TaskList& rule, TaskHandle handle,
                          double time)
{
    auto at =
        std::partition_point(schedule.begin(), schedule.end(),
                             [&](const TaskScheduleEntry& e) { return !rule.GoesBefore(handle, time, e); });
    schedule.insert(at, TaskScheduleEntry{handle, time});
}

void TaskList::Insert(TaskHandle handle, double time)
{
    InsertInto(m_schedule, *this, handle, time);
}

bool TaskList::HasDueEntry(double stepTime, double* time) const
{
    if (m_schedule.empty() || m_schedule.front().Time > stepTime)
        return false;
    *time = m_schedule.front().Time;
    return true;
}

TaskScheduleEntry TaskList::PopFront()
{
    // Needs a non-empty schedule, which a true HasDueEntry proves.
    const TaskScheduleEntry entry = m_schedule.front();
    m_schedule.erase(m_schedule.begin());
    return entry;
}

void TaskList::RemoveEveryFrameAt(size_t index)
{
    // Swap with the last: the moved handle is looked at in the same position.
    m_everyFrame[index] = m_everyFrame.back();
    m_everyFrame.pop_back();
}

void TaskList::RunEveryFrame(double time)
{
    TaskManager* manager = m_pTable->GetManager();
    const bool flagDriven = manager->UsesUpdateFlags();
    manager->SetUpdateType(kTaskUpdate_EveryFrame);
    size_t index = 0;
    // The size is read again on each pass, so a task appended during the run still gets its call
    // in this run.
    while (index < m_everyFrame.size())
    {
        const TaskHandle handle = m_everyFrame[index];
        BaseTask* task = m_pTable->Find(handle);
        if (task == nullptr)
        {
            RemoveEveryFrameAt(index);
            continue;
        }
        // Tasks the call removes stay referenced until the frame's end; tasks it adds are
        // appended, so the handle at index is still this one afterwards.
        const float seen = static_cast<float>(time);
        const float answer = flagDriven ? task->UpdateEveryFrame(seen) : task->Update(seen);
        if (answer == 0.0f)
        {
            ++index;
            continue;
        }
        // The index stays put, because the former last handle, if another one, now fills this
        // place. A kind-driven answer of 0.5 at time 10.0 schedules the task for 10.5.
        RemoveEveryFrameAt(index);
        if (!flagDriven && answer != kTaskNever)
            Insert(handle, time + answer);
    }
    manager->SetUpdateType(kTaskUpdate_Idle);
}

void TaskList::Reschedule(double time)
{
    m_rebuild.clear();
    // Inserted one by one because entries that had different times now tie, and kind-driven ties
    // must be sorted by name and ObjectId again; flag-driven ones keep their old order.
    for (const TaskScheduleEntry& entry : m_schedule)
        InsertInto(m_rebuild, *this, entry.Handle, entry.Time == kTaskNever ? kTaskNever : time);
    m_schedule.swap(m_rebuild);
    m_rebuild.clear();
}

void TaskList::Clear()
{
    m_schedule.clear();
    m_everyFrame.clear();
    m_rebuild.clear();
}
