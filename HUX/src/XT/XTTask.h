// A job for the engine's thread pools. The caller owns the task, queues it on a pool, kicks the
// batch and waits for it before touching the task again. A task may wait for other tasks of its
// batch (AddPrerequisite); the pool hands it out only once all of them have run.
#pragma once

#include <atomic>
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

    // True when every prerequisite has run.
    bool IsRunnable() const { return m_pending.load(std::memory_order_acquire) == 0; }
    // After Run: lowers the pending count of every dependent and empties the list.
    void ReleaseDependents();

    // Read while no batch holding the task runs.
    int32_t GetPendingCount() const { return m_pending.load(std::memory_order_relaxed); }
    int32_t GetDependentCount() const { return m_dependentCount; }

    // Tasks anywhere that wait for a prerequisite. While there are none, a pool need not ask
    // its batch's tasks whether they may run.
    static int32_t GetWaitingCount() { return s_waiting.load(std::memory_order_acquire); }

private:
    // Guards the links as they are made and released.
    XTCriticalSection m_lock;
    XTTask* m_dependents[kMaxDependents];
    int32_t m_dependentCount = 0;
    // Prerequisites that have not run yet; read without the lock by the pool's hand-out.
    std::atomic<int32_t> m_pending{0};

    static std::atomic<int32_t> s_waiting;
};
