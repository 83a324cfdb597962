// TaskList: one of the task table's three lists (services, logic entities, entities): a
// schedule of {handle, time} entries sorted for the scheduler and an every-frame list of
// handles. Entries of removed tasks stay until a run meets them and drops them. Owned by its
// task table and used only on the thread of the manager's current phase. Times are kept in
// double, as the table's step times are, so that a task due again one step on stays due at
// exactly the next step however long the program has run; tasks are handed them as floats.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "XTask/TaskHandle.h"

class TaskTable;

struct TaskScheduleEntry
{
    TaskHandle Handle;
    double Time;
};

class TaskList
{
public:
    TaskList() = default;

    void SetTable(TaskTable* table) { m_pTable = table; }
    TaskTable* GetTable() const { return m_pTable; }

    // Binary-search insertion: after every entry due no later (flag-driven mode); in the
    // kind-driven mode equal times are ordered by class name, then ObjectId.
    void Insert(TaskHandle handle, double time);
    void AppendEveryFrame(TaskHandle handle) { m_everyFrame.push_back(handle); }

    // True when the schedule's first entry is due at or before stepTime; its time in *time.
    bool HasDueEntry(double stepTime, double* time) const;
    TaskScheduleEntry PopFront();

    // Runs the every-frame list with time t; drops stale handles and those whose answer asks
    // to leave (kind-driven: moved to the schedule unless the answer is never).
    void RunEveryFrame(double time);

    // Every scheduled entry due at time instead (entries never due stay so).
    void Reschedule(double time);

    void Clear();

    const std::vector<TaskScheduleEntry>& GetSchedule() const { return m_schedule; }
    const std::vector<TaskHandle>& GetEveryFrame() const { return m_everyFrame; }

private:
    // Whether {handle, time} goes before entry e.
    bool GoesBefore(TaskHandle handle, double time, const TaskScheduleEntry& e) const;
    static void InsertInto(std::vector<TaskScheduleEntry>& schedule, const TaskList& rule, TaskHandle handle,
                           double time);
    void RemoveEveryFrameAt(size_t index);

    std::vector<TaskScheduleEntry> m_schedule;
    std::vector<TaskHandle> m_everyFrame;
    // A spare vector Reschedule builds into, kept to reuse its room.
    std::vector<TaskScheduleEntry> m_rebuild;
    TaskTable* m_pTable = nullptr;
};
