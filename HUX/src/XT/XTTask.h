// A job for the engine's thread pools. The caller owns the task, queues it on a pool, kicks the
// batch and waits for it before touching the task again. A task may wait for other tasks of its
// batch (AddPrerequisite); the pool hands it out only once all of them have run.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XT/XTCriticalSection.h"

class XTTask
{
public:
    static constexpr int32_t kMaxDependents = 100;

    XTTask();
    virtual ~XTTask();
    XTTask(const XTTask&) = delete;
    XTTask& operator=(const XTTask&) = delete;

    // The job's body, run on a pool thread; the base does nothing and answers 1.
    virtual int Run();

    // Makes task wait for prerequisite within the batch being built, before the kick.
    // S_OK when linked; S_FALSE when nothing changed (no prerequisite, the task itself, a pair
    // linked already); E_OUTOFMEMORY when the prerequisite already has every dependent it can hold.
    static HRESULT AddPrerequisite(XTTask* task, XTTask* prerequisite);
    // The same link seen from the other end: dependent waits for job.
    static HRESULT AddDependent(XTTask* job, XTTask* dependent) { return AddPrerequisite(dependent, job); }

    // True when every prerequisite has run; read under the task's lock.
    bool IsRunnable();
    // After Run: lowers the pending count of every dependent and empties the list.
    void ReleaseDependents();

    // Read while no batch holding the task runs.
    int32_t GetPendingCount() const { return m_pending; }
    int32_t GetDependentCount() const { return m_dependentCount; }

private:
    XTCriticalSection m_lock;
    XTTask* m_dependents[kMaxDependents];
    int32_t m_dependentCount = 0;
    // Prerequisites that have not run yet.
    int32_t m_pending = 0;
};
