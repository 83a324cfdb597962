// DoScheduledTasksTask: the pool job that performs one logic step for its task table. The task
// manager sets the step time, queues the job on the "XT-Logical" pool and waits for it; the
// job runs the due entries of the three schedules at that time.
#pragma once

#include "XT/XTTask.h"

class TaskTable;

class DoScheduledTasksTask : public XTTask
{
public:
    explicit DoScheduledTasksTask(TaskTable* table) : m_pTable(table) {}
    ~DoScheduledTasksTask() override = default;

    // One logic step at the step time; answers 0.
    int Run() override;

    float GetStepTime() const { return static_cast<float>(m_stepTime); }
    // The step's time at the precision the manager counts steps in.
    double GetStepClock() const { return m_stepTime; }
    void SetStepTime(double time) { m_stepTime = time; }
    TaskTable* GetTable() const { return m_pTable; }

private:
    double m_stepTime = 0.0;
    TaskTable* m_pTable;
};
