#include "XT/XTThreadPoolLocal.h"

#include <cstdio>
#include <cstring>

#include "XT/XTTask.h"
#include "XT/XTTaskThread.h"

XTThreadPoolLocal::XTThreadPoolLocal()
{
    for (XTTask*& slot : m_tasks)
        slot = nullptr;
    std::memset(m_name, 0, sizeof(m_name));
    SetName("XTT - Gen");
    // Ready before Start, so that tasks added to a pool that never starts are guarded too.
    m_stateLock.Initialise();
}

XTThreadPoolLocal::~XTThreadPoolLocal()
{
    StopWorkers();
    m_stateLock.Uninitialise();
}

const char* XTThreadPoolLocal::GetName() const
{
    return "XTThreadPoolLocal";
}

void XTThreadPoolLocal::SetName(const char* name)
{
    std::memset(m_name, 0, sizeof(m_name));
    if (name != nullptr)
        std::strncpy(m_name, name, kNameSize - 1);
}

int XTThreadPoolLocal::Start(uint32_t count, int32_t affinity, int32_t priority)
{
    if (m_started != 0)
        return 0;
    if (count == 0)
        return 2;
    // Workers with no start semaphore would spin, and a Wait with no done semaphore would
    // return before the batch ends: without all three the pool stays unstarted and runs its
    // batches on the caller; a later Start tries again.
    if (FAILED(m_startSemaphore.GetStatus()) || FAILED(m_doneSemaphore.GetStatus()) ||
        FAILED(m_exitSemaphore.GetStatus()))
        return 1;

    m_stateLock.Initialise();
    m_workers = new XTTaskThread*[count];
    m_workerCount = 0;
    uint32_t mask = 1;
    for (uint32_t i = 0; i < count; ++i)
    {
        char name[kNameSize + 16];
        std::snprintf(name, sizeof(name), "%s->%d\n", m_name, static_cast<int>(i));
        XTTaskThread* worker = new XTTaskThread(name);
        worker->SetCPUPriority(priority);
        worker->SetCPUAffinity(affinity == -1 ? static_cast<int32_t>(mask) : affinity);
        mask <<= 1;
        // A worker whose thread never came to be could neither answer a kick nor the stop
        // exchange: it is not kept, and batches are shared among the live workers.
        if (worker->Start(this) != 0)
        {
            delete worker;
            continue;
        }
        m_workers[m_workerCount++] = worker;
    }
    if (m_workerCount == 0)
    {
        delete[] m_workers;
        m_workers = nullptr;
        return 1;
    }
    m_started = 1;
    return 0;
}

HRESULT XTThreadPoolLocal::AddTask(XTTask* task)
{
    if (task == nullptr)
        return E_INVALIDARG;
    if (IsStopping())
        return E_FAIL;

    m_queueLock.Lock();
    HRESULT hr = S_OK;
    if (m_busy != 0)
        hr = E_FAIL;
    else if (m_queued >= kMaxTasks)
        hr = E_OUTOFMEMORY;
    else
        m_tasks[m_queued++] = task;
    m_queueLock.Unlock();
    return hr;
}

HRESULT XTThreadPoolLocal::Kick()
{
    m_queueLock.Lock();
    // A batch already released is drained whole by its workers (nothing can be added meanwhile):
    // signalling again would leave start and done signals over for the next batch's Wait.
    if (m_busy != 0 || m_queued == 0)
    {
        m_queueLock.Unlock();
        return S_FALSE;
    }
    if (m_started == 0)
    {
        m_queueLock.Unlock();
        return RunBatchHere();
    }
    m_scanStart = 0;
    const uint64_t released = m_queued < m_workerCount ? m_queued : m_workerCount;
    m_released = released;
    m_busy = 1;
    m_queueLock.Unlock();

    for (uint64_t i = 0; i < released; ++i)
        m_startSemaphore.Signal();
    return S_OK;
}

void XTThreadPoolLocal::Wait()
{
    if (m_started == 0)
        return;
    m_queueLock.Lock();
    const bool busy = m_busy != 0;
    const uint64_t released = m_released;
    m_queueLock.Unlock();
    if (!busy)
        return;

    for (uint64_t i = 0; i < released; ++i)
        m_doneSemaphore.Wait();
    m_queueLock.Lock();
    ResetBatch();
    m_queueLock.Unlock();
}

bool XTThreadPoolLocal::IsBusy()
{
    m_queueLock.Lock();
    const bool busy = m_busy != 0;
    m_queueLock.Unlock();
    return busy;
}

const XTThread* XTThreadPoolLocal::GetThread(uint32_t index) const
{
    return index < m_workerCount ? m_workers[index] : nullptr;
}

bool XTThreadPoolLocal::PopTask(XTTask** outTask)
{
    *outTask = nullptr;
    if (m_scanStart >= m_queued)
        return false;

    bool blocked = false;
    for (uint64_t i = m_scanStart; i < m_queued; ++i)
    {
        XTTask* task = m_tasks[i];
        if (task == nullptr)
            continue;
        if (!task->IsRunnable())
        {
            blocked = true;
            continue;
        }
        *outTask = task;
        m_tasks[i] = nullptr;
        // Slots below a blocked task must be scanned again once it is released.
        if (!blocked)
            m_scanStart = i + 1;
        return true;
    }
    return blocked;
}

bool XTThreadPoolLocal::IsStopping()
{
    m_stateLock.Enter();
    const bool stopping = m_stopping != 0;
    m_stateLock.Leave();
    return stopping;
}

bool XTThreadPoolLocal::RunSomeTasks(bool* blocked)
{
    XTTask* taken[kPopsPerLock] = {};
    bool more = false;
    uint32_t handedOut = 0;
    m_queueLock.Lock();
    for (XTTask*& task : taken)
    {
        more = PopTask(&task);
        if (task != nullptr)
            ++handedOut;
    }
    m_running += handedOut;
    // With nothing handed out, the last hand-out answered true only for tasks still waiting.
    *blocked = handedOut == 0 && more;
    // Waiting tasks with none in flight anywhere: their prerequisites are not in this batch,
    // and staying on would spin until the pool is destroyed.
    if (handedOut == 0 && m_running == 0)
        more = false;
    m_queueLock.Unlock();

    for (XTTask* task : taken)
    {
        if (task == nullptr)
            continue;
        task->Run();
        task->ReleaseDependents();
    }
    if (handedOut > 0)
    {
        m_queueLock.Lock();
        m_running -= handedOut;
        m_queueLock.Unlock();
    }
    return more;
}

HRESULT XTThreadPoolLocal::RunBatchHere()
{
    // Marked busy like a released batch, so that tasks added meanwhile are refused, not lost.
    m_queueLock.Lock();
    m_busy = 1;
    m_scanStart = 0;
    m_queueLock.Unlock();

    bool blocked = false;
    while (RunSomeTasks(&blocked))
    {
    }
    // Only tasks whose prerequisites never ran are left: on this one thread nothing can
    // release them.
    const HRESULT hr = blocked ? E_FAIL : S_OK;

    m_queueLock.Lock();
    ResetBatch();
    m_queueLock.Unlock();
    return hr;
}

void XTThreadPoolLocal::ResetBatch()
{
    for (uint64_t i = m_scanStart; i < m_queued; ++i)
        m_tasks[i] = nullptr;
    m_released = 0;
    m_busy = 0;
    m_queued = 0;
    m_scanStart = 0;
    m_running = 0;
}

void XTThreadPoolLocal::StopWorkers()
{
    if (m_started != 0)
    {
        // A batch still in flight ends first; its workers then sleep on the start semaphore.
        Wait();
        m_stateLock.Enter();
        m_stopping = 1;
        m_stateLock.Leave();
        for (uint32_t i = 0; i < m_workerCount; ++i)
        {
            m_startSemaphore.Signal();
            m_exitSemaphore.Wait();
        }
        // The exit signal comes from the thread's last steps; joining makes sure it has left them.
        for (uint32_t i = 0; i < m_workerCount; ++i)
        {
            m_workers[i]->Join();
            delete m_workers[i];
        }
    }
    delete[] m_workers;
    m_workers = nullptr;
    m_workerCount = 0;
    m_started = 0;
    m_stopping = 0;
    m_released = 0;
    m_busy = 0;
    m_queued = 0;
    m_scanStart = 0;
}
