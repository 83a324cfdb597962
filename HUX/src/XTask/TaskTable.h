// TaskTable: the task manager's table of task slots, every task living under a parent. Slot 0
// is the root; the service, logic-entity and entity ranges follow, each with its own free
// list, and a task takes a slot of the range its class kind names. The table also keeps the
// three scheduling lists, the message queue, the logic-step job and the tasks removed during
// the frame, which stay referenced until the frame's end. Owned by the TaskManager.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XPtrArray.h"
#include "XTask/BaseTask.h"
#include "XTask/DoScheduledTasksTask.h"
#include "XTask/MessageQueue.h"
#include "XTask/TaskList.h"

class TaskManager;

// The lists, in scheduling priority.
constexpr uint32_t kTaskList_Services = 0;
constexpr uint32_t kTaskList_Logic = 1;
constexpr uint32_t kTaskList_Entities = 2;
constexpr uint32_t kTaskList_Count = 3;
// No list: the task's class derives from none of Service, LogicEntity, Entity.
constexpr uint32_t kTaskList_None = 0xFFFFFFFFu;

struct TaskSlot
{
    uint16_t FirstChild = 0; // slot index, 0 = none
    uint16_t Free = 1;
    uint16_t Next = 0; // next free slot while free, next sibling while in use
    HuxPtr<BaseTask> Task;
    uint16_t Parent = 0;
    TaskHandle Handle = 0;
};

class TaskTable
{
public:
    explicit TaskTable(TaskManager* manager);
    ~TaskTable();
    TaskTable(const TaskTable&) = delete;
    TaskTable& operator=(const TaskTable&) = delete;

    // Slots 1..services, then the logic range, then the entity range up to maxTasks - 1. Refused
    // (E_INVALIDARG) above 4096 slots or when any range would be empty.
    HRESULT Build(uint32_t maxTasks, uint32_t maxLogic, uint32_t maxServices);
    // Releases every slot's task and the lists; the table is empty afterwards.
    void Destroy();
    bool IsBuilt() const { return !m_slots.empty(); }

    // True for the root and for the handle of a slot's current occupation.
    bool IsValid(TaskHandle handle) const;
    // The task of a valid handle; null for the root, stale handles and -1.
    BaseTask* Find(TaskHandle handle) const;

    // Takes a slot of task's range under parent, schedules it and sends its birth message.
    // kTaskHandle_None when the task is null, the parent is not valid or the range is full.
    TaskHandle Add(BaseTask* task, TaskHandle parent);
    // Removes the task and all its descendants, deepest first; nothing for -1, stale handles
    // and the root.
    void Remove(TaskHandle handle);
    // Releases the removed tasks, last removed first.
    void ReleasePending();

    // Direct children, newest first; appended to out.
    void GetChildHandles(TaskHandle handle, std::vector<TaskHandle>& out) const;
    TaskHandle GetFirstChild(TaskHandle handle) const;
    TaskHandle GetParent(TaskHandle handle) const;

    // The list a task is placed in by its record's kind: 10 services, 11 logic, else entities.
    static uint32_t ListForKind(const BaseTask* task);
    // The list whose base class the task's class derives from, or kTaskList_None.
    static uint32_t ListForClass(const BaseTask* task);

    TaskList& GetList(uint32_t list) { return m_lists[list]; }
    const TaskList& GetList(uint32_t list) const { return m_lists[list]; }
    MessageQueue& GetQueue() { return m_queue; }
    DoScheduledTasksTask& GetScheduler() { return m_scheduler; }
    TaskManager* GetManager() const { return m_pManager; }

    uint32_t GetSlotCount() const { return static_cast<uint32_t>(m_slots.size()); }
    // First and last slot of a list's range.
    uint32_t GetRangeFirst(uint32_t list) const { return m_rangeFirst[list]; }
    uint32_t GetRangeLast(uint32_t list) const { return m_rangeLast[list]; }
    uint32_t GetPendingReleaseCount() const { return m_pendingRelease.GetCount(); }

    float GetFrameTime() const { return m_frameTime; }
    float GetTaskTime() const { return m_taskTime; }
    float GetLastFrameTime() const { return m_lastFrameTime; }
    float GetNextStepTime() const { return m_nextStepTime; }
    // The same times at the precision the manager keeps them in.
    double GetTaskClock() const { return m_taskClock; }
    double GetNextStepClock() const { return m_stepOrigin + static_cast<double>(m_stepCount) * kTaskStepLength; }
    // Logic steps run since the first step's time was set.
    uint64_t GetStepCount() const { return m_stepCount; }

private:
    friend class TaskManager;

    // The list whose range holds slot.
    uint32_t ListOfSlot(uint32_t slot) const;
    void UnlinkFromParent(uint32_t slot);
    void SendDeath(BaseTask* task);

    TaskManager* m_pManager;
    std::vector<TaskSlot> m_slots;
    uint16_t m_freeHead[kTaskList_Count] = {};
    uint32_t m_rangeFirst[kTaskList_Count] = {};
    uint32_t m_rangeLast[kTaskList_Count] = {};
    uint8_t m_pauseRequested = 0;
    uint8_t m_resumeRequested = 0;
    DoScheduledTasksTask m_scheduler;
    MessageQueue m_queue;
    // The float times readers see, each the nearest float to the clock the manager keeps.
    float m_frameTime = 0.0f;
    float m_taskTime = 0.0f;
    float m_lastFrameTime = 0.0f;
    float m_nextStepTime = 0.0f;
    double m_taskClock = 0.0;
    double m_lastFrameClock = 0.0;
    // Step k is due at origin + k steps, counted rather than summed, so the cadence stays
    // exact at any uptime.
    double m_stepOrigin = 0.0;
    uint64_t m_stepCount = 0;
    TaskList m_lists[kTaskList_Count];
    XPtrArray<BaseTask> m_pendingRelease;
};
