#include "XT/XTThreadPoolLocal.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "XT/XTTask.h"
#include "XT/XTTaskThread.h"

namespace
{
// How long a worker that answered a batch, or an owner waiting for one, watches the counters
// before it sleeps: long enough for the owner to queue and kick the next batch of a frame,
// short enough that an idle pool's workers sleep between frames.
constexpr auto kWatchTime = std::chrono::microseconds(20);
// How long an owner whose kick woke sleeping workers watches for their answers before it sleeps
// too: about a wake-up and a short job. An owner asleep adds a wake-up of its own to every short
// batch, and this system may be slow to wake a thread whose processor has gone idle.
constexpr auto kAnswerWatchTime = std::chrono::microseconds(60);
constexpr int kPausesPerClockRead = 32;
// Tries at the queue lock before blocking on it: it is held for a few dozen instructions, and
// workers released together all want it at once.
constexpr int kLockTries = 200;
// How long Run's caller works through its batch alone before it wakes sleeping workers: about
// what waking one costs here after an idle spell.
constexpr auto kWakeDelay = std::chrono::microseconds(50);

// The pool whose batch this thread is running tasks of as its caller (Run): a task that waits on
// that pool must not wait for its own batch.
thread_local const XTThreadPoolLocal* t_runningBatchOf = nullptr;

inline void CpuRelax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
    asm volatile("yield");
#endif
}

// Asks tryNow until it answers true or the watch time is over; answers its last answer. A
// worker that has just woken the owner, or was just woken, looks once (brief) and then sleeps:
// the system often places a woken thread beside its waker, and on a loaded machine neither
// watching beside it nor yielding to it (the yield hands the processor to any other program's
// thread, for a whole time slice) is as quick as sleeping at once. The watch never yields.
template <class Try> bool Watch(Try tryNow, bool brief, std::chrono::microseconds watchTime = kWatchTime)
{
    if (tryNow())
        return true;
    if (brief)
        return false;
    const auto end = std::chrono::steady_clock::now() + watchTime;
    for (;;)
    {
        for (int i = 0; i < kPausesPerClockRead; ++i)
        {
            CpuRelax();
            if (tryNow())
                return true;
        }
        if (std::chrono::steady_clock::now() >= end)
            return false;
    }
}

void LockSpinning(XTMutex& lock)
{
    for (int i = 0; i < kLockTries; ++i)
    {
        if (lock.TryLock())
            return;
        CpuRelax();
    }
    lock.Lock();
}
} // namespace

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
    // A Wait with no done semaphore would return before the batch ends, and a stop with no exit
    // semaphore before its workers have left: without both the pool stays unstarted and runs
    // its batches on the caller; a later Start tries again.
    if (FAILED(m_exitSemaphore.GetStatus()))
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

    LockSpinning(m_queueLock);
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

bool XTThreadPoolLocal::ReleaseBatch(HRESULT* answer, bool* ranHere, uint64_t* released)
{
    LockSpinning(m_queueLock);
    // A batch already released is drained whole by its workers (nothing can be added meanwhile):
    // releasing again would leave releases and answers over for the next batch's Wait.
    if (m_busy != 0 || m_queued == 0)
    {
        m_queueLock.Unlock();
        *answer = S_FALSE;
        *ranHere = false;
        return false;
    }
    if (m_started == 0)
    {
        m_queueLock.Unlock();
        *answer = RunBatchHere();
        *ranHere = true;
        return false;
    }
    StartBatch();
    *released = m_queued < m_workerCount ? m_queued : m_workerCount;
    m_released = *released;
    m_queueLock.Unlock();
    *answer = S_OK;
    return true;
}

HRESULT XTThreadPoolLocal::Kick()
{
    HRESULT answer = S_OK;
    bool ranHere = false;
    uint64_t released = 0;
    if (!ReleaseBatch(&answer, &ranHere, &released))
        return answer;
    m_kickWoke.store(ReleaseBatchWorkers(released) > 0, std::memory_order_relaxed);
    return S_OK;
}

void XTThreadPoolLocal::Wait()
{
    if (m_started == 0)
    {
        // A batch another thread's kick is running here is waited for: its tasks are in use
        // until that run ends. Re-entered by a task of the batch, this returns at once.
        m_hereLock.Lock();
        m_hereLock.Unlock();
        return;
    }
    // A task of the batch waiting on its own pool would wait for its own worker's answer.
    if (IsOwnWorker() || t_runningBatchOf == this)
        return;
    LockSpinning(m_queueLock);
    bool busy = m_busy != 0;
    const uint64_t batch = m_batchNumber;
    m_queueLock.Unlock();
    if (!busy)
        return;

    // Another thread may be taking this batch's answers already (a Wait, or the Run that
    // released it): its end is waited for here, and only a batch nobody ended is ended here.
    m_answerLock.Lock();
    LockSpinning(m_queueLock);
    busy = m_busy != 0 && m_batchNumber == batch;
    const uint64_t released = m_released;
    m_queueLock.Unlock();
    if (busy)
    {
        WaitForAnswers(released, m_kickWoke.load(std::memory_order_relaxed));
        LockSpinning(m_queueLock);
        ResetBatch();
        m_queueLock.Unlock();
    }
    m_answerLock.Unlock();
}

uint64_t XTThreadPoolLocal::ReleaseWorkers(uint64_t count)
{
    m_releases.fetch_add(static_cast<int64_t>(count), std::memory_order_seq_cst);
    return WakeSleepers(static_cast<int64_t>(count));
}

uint64_t XTThreadPoolLocal::ReleaseBatchWorkers(uint64_t count)
{
    m_releases.fetch_add(static_cast<int64_t>(count), std::memory_order_seq_cst);
    uint64_t woken = 0;
    for (uint64_t i = 0; i < count; ++i)
    {
        if (m_unfinished.load(std::memory_order_acquire) == 0 || m_releases.load(std::memory_order_seq_cst) <= 0)
            break;
        const uint64_t one = WakeSleepers(1);
        if (one == 0)
            break;
        woken += one;
    }
    return woken;
}

HRESULT XTThreadPoolLocal::Run()
{
    // The caller takes its own batch's answers, holding the answer lock from before the release
    // to the batch's end, so that a Wait on another thread meanwhile waits for that end. A task
    // of a running batch (here or on a worker) finds the pool busy and takes no lock.
    const bool collects = m_started != 0 && !IsOwnWorker() && t_runningBatchOf != this;
    if (collects)
        m_answerLock.Lock();
    HRESULT answer = S_OK;
    bool ranHere = false;
    uint64_t released = 0;
    if (!ReleaseBatch(&answer, &ranHere, &released))
    {
        if (collects)
            m_answerLock.Unlock();
        if (!ranHere)
            Wait();
        return answer;
    }

    // Workers still awake from the last batch take releases at once; sleepers wait for the
    // caller's word.
    m_releases.fetch_add(static_cast<int64_t>(released), std::memory_order_seq_cst);
    m_kickWoke.store(false, std::memory_order_relaxed);
    const XTThreadPoolLocal* outer = t_runningBatchOf;
    t_runningBatchOf = this;
    const auto start = std::chrono::steady_clock::now();
    bool late = false;
    bool woke = false;
    uint64_t wokenHere = 0;
    bool blocked = false;
    while (RunSomeTasks(&blocked) && !blocked)
    {
        if (!late)
            late = std::chrono::steady_clock::now() - start >= kWakeDelay;
        if (!late || wokenHere >= released)
            continue;
        // Only tasks ready now that the caller will not take next are worth a wake-up: a chain
        // of jobs, each waiting on the last, would only wake workers that find nothing and
        // keep the caller waiting for their answers.
        const int64_t untaken = m_releases.load(std::memory_order_seq_cst);
        const uint64_t wanted = ReadyTasksBeyondNext(released);
        const uint64_t more = wanted > wokenHere ? wanted - wokenHere : 0;
        const int64_t count = static_cast<int64_t>(more) < untaken ? static_cast<int64_t>(more) : untaken;
        if (count <= 0)
            continue;
        const uint64_t woken = WakeSleepers(count);
        wokenHere += woken;
        woke = woke || woken > 0;
        // Fewer sleepers than wanted: the rest are awake and take their releases themselves.
        if (woken < static_cast<uint64_t>(count))
            wokenHere = released;
    }
    t_runningBatchOf = outer;
    // Releases still out belong to tasks in flight or waiting for them, or were taken back by
    // the last task: with tasks left that wait on ones in flight, every release untaken needs a
    // worker awake to answer it (or to be taken back by the last task).
    if (WakeSleepers(m_releases.load(std::memory_order_seq_cst)) > 0)
        woke = true;
    m_kickWoke.store(woke, std::memory_order_relaxed);
    WaitForAnswers(released, m_kickWoke.load(std::memory_order_relaxed));
    LockSpinning(m_queueLock);
    ResetBatch();
    m_queueLock.Unlock();
    if (collects)
        m_answerLock.Unlock();
    return S_OK;
}

uint64_t XTThreadPoolLocal::ReadyTasksBeyondNext(uint64_t most)
{
    LockSpinning(m_queueLock);
    uint64_t ready = 0;
    if (!m_batchWaits)
        ready = m_queued > m_scanStart ? m_queued - m_scanStart : 0;
    else
        for (uint64_t i = m_scanStart; i < m_queued && ready <= most; ++i)
            if (m_tasks[i] != nullptr && m_tasks[i]->IsRunnable())
                ++ready;
    m_queueLock.Unlock();
    ready = ready > 0 ? ready - 1 : 0;
    return ready < most ? ready : most;
}

uint64_t XTThreadPoolLocal::WakeSleepers(int64_t count)
{
    // Workers asleep are woken, as many as there are releases; whoever is awake first takes a
    // release, and a woken worker that finds none left goes back to sleep.
    int64_t asleep = m_sleepers.load(std::memory_order_seq_cst);
    int64_t woken = 0;
    do
    {
        woken = asleep < count ? asleep : count;
    } while (woken > 0 && !m_sleepers.compare_exchange_weak(asleep, asleep - woken, std::memory_order_seq_cst));
    if (woken > 0)
    {
        m_wakeCount.fetch_add(static_cast<uint64_t>(woken), std::memory_order_relaxed);
        m_startSemaphore.Signal(static_cast<int32_t>(woken));
    }
    return static_cast<uint64_t>(woken);
}

bool XTThreadPoolLocal::TakeRelease()
{
    int64_t available = m_releases.load(std::memory_order_relaxed);
    while (available > 0)
    {
        if (m_releases.compare_exchange_weak(available, available - 1, std::memory_order_acquire,
                                             std::memory_order_relaxed))
            return true;
    }
    return false;
}

bool XTThreadPoolLocal::WaitForKick(bool brief)
{
    // A worker takes releases only while awake and counted nowhere; counted as asleep, it
    // never holds one, so a release can only wait for workers that will look for it.
    bool slept = false;
    for (;;)
    {
        if (Watch([this] { return TakeRelease(); }, brief || slept))
            return slept;
        // Asleep from here on, unless a release came just now. The kick adds its releases and
        // then looks for sleepers, in one order with this count and the look that follows it,
        // so one of the two sees the other.
        m_sleepers.fetch_add(1, std::memory_order_seq_cst);
        if (m_releases.load(std::memory_order_seq_cst) > 0)
        {
            int64_t asleep = m_sleepers.load(std::memory_order_seq_cst);
            bool awake = false;
            while (asleep > 0 && !awake)
                awake = m_sleepers.compare_exchange_weak(asleep, asleep - 1, std::memory_order_seq_cst);
            // Back to watching, to take the release if it is still there.
            if (awake)
                continue;
            // Otherwise a kick counted this worker among those it wakes: its signal is coming.
        }
        m_startSemaphore.Wait();
        slept = true;
    }
}

bool XTThreadPoolLocal::AnswerKick()
{
    return Answer(1);
}

bool XTThreadPoolLocal::Answer(int64_t answers)
{
    // The answer that brings an owner's count back to zero is the one it sleeps for.
    if (m_answers.fetch_add(answers, std::memory_order_acq_rel) + answers != 0)
        return false;
    m_doneSemaphore.Signal(1);
    return true;
}

void XTThreadPoolLocal::TakeBackReleases()
{
    // Every task has run: releases no worker has taken yet (their workers asleep or off the
    // processor) would find nothing to do, so they are answered here rather than waited for.
    const int64_t untaken = m_releases.exchange(0, std::memory_order_acq_rel);
    if (untaken > 0)
        Answer(untaken);
}

void XTThreadPoolLocal::WaitForAnswers(uint64_t released, bool woke)
{
    const int64_t expected = static_cast<int64_t>(released);
    Watch([this, expected] { return m_answers.load(std::memory_order_acquire) >= expected; }, false,
          woke ? kAnswerWatchTime : kWatchTime);
    // Takes every answer at once; with some still out, the last of them signals.
    if (m_answers.fetch_sub(expected, std::memory_order_acq_rel) < expected)
        m_doneSemaphore.Wait();
}

bool XTThreadPoolLocal::IsBusy()
{
    LockSpinning(m_queueLock);
    const bool busy = m_busy != 0;
    m_queueLock.Unlock();
    return busy;
}

const XTThread* XTThreadPoolLocal::GetThread(uint32_t index) const
{
    return index < m_workerCount ? m_workers[index] : nullptr;
}

void XTThreadPoolLocal::StartBatch()
{
    ++m_batchNumber;
    m_busy = 1;
    m_scanStart = 0;
    m_unfinished.store(m_queued, std::memory_order_relaxed);
    // Prerequisites are linked before the kick: a batch kicked while no task waits has none.
    m_batchWaits = XTTask::GetWaitingCount() != 0;
}

uint32_t XTThreadPoolLocal::PopsThisTurn() const
{
    const uint64_t left = m_queued > m_scanStart ? m_queued - m_scanStart : 0;
    const uint64_t workers = m_workerCount > 0 ? m_workerCount : 1;
    const uint64_t share = left / (2 * workers);
    return share < 1 ? 1 : (share > kMostPopsPerTurn ? kMostPopsPerTurn : static_cast<uint32_t>(share));
}

bool XTThreadPoolLocal::PopTask(XTTask** outTask)
{
    *outTask = nullptr;
    if (m_scanStart >= m_queued)
        return false;
    if (!m_batchWaits)
    {
        // Every task may run: the first slot is the next task, and the tasks stay untouched
        // until their workers run them.
        *outTask = m_tasks[m_scanStart];
        m_tasks[m_scanStart++] = nullptr;
        return true;
    }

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

bool XTThreadPoolLocal::LockUnlessDone()
{
    for (int i = 0; i < kLockTries; ++i)
    {
        if (m_queueLock.TryLock())
            return true;
        if (m_unfinished.load(std::memory_order_acquire) == 0)
            return false;
        CpuRelax();
    }
    m_queueLock.Lock();
    return true;
}

bool XTThreadPoolLocal::IsOwnWorker() const
{
    const uint32_t current = XTThread::GetCurrentId();
    if (current == 0)
        return false;
    for (uint32_t i = 0; i < m_workerCount; ++i)
        if (m_workers[i]->GetSerialNumber() == current)
            return true;
    return false;
}

bool XTThreadPoolLocal::IsStopping()
{
    return m_stopping.load(std::memory_order_acquire) != 0;
}

bool XTThreadPoolLocal::RunSomeTasks(bool* blocked)
{
    XTTask* taken[kMostPopsPerTurn] = {};
    bool more = false;
    uint32_t handedOut = 0;
    *blocked = false;
    // Workers released together queue at the lock; one that finds every task run meanwhile
    // answers at once instead of blocking on the lock, where its wake-up would keep the owner.
    if (!LockUnlessDone())
        return false;
    const uint32_t pops = PopsThisTurn();
    const bool batchWaits = m_batchWaits;
    for (uint32_t i = 0; i < pops; ++i)
    {
        more = PopTask(&taken[i]);
        if (taken[i] != nullptr)
            ++handedOut;
    }
    if (batchWaits)
        m_running += handedOut;
    // With nothing handed out, the last hand-out answered true only for tasks still waiting.
    *blocked = handedOut == 0 && more;
    // Waiting tasks with none in flight anywhere: their prerequisites are not in this batch,
    // and staying on would spin until the pool is destroyed.
    if (batchWaits && handedOut == 0 && m_running == 0)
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
        if (m_unfinished.fetch_sub(handedOut, std::memory_order_acq_rel) == handedOut)
            TakeBackReleases();
        // Only a batch whose tasks may wait asks how many are in flight.
        if (batchWaits)
        {
            LockSpinning(m_queueLock);
            m_running -= handedOut;
            m_queueLock.Unlock();
        }
    }
    return more;
}

HRESULT XTThreadPoolLocal::RunBatchHere()
{
    // One run at a time, held until it ends: a Wait meanwhile waits for it, and a second kick
    // that got past the busy test runs only what is left once this run is done.
    m_hereLock.Lock();
    m_queueLock.Lock();
    if (m_busy != 0 || m_queued == 0)
    {
        m_queueLock.Unlock();
        m_hereLock.Unlock();
        return S_FALSE;
    }
    // Marked busy like a released batch, so that tasks added meanwhile are refused, not lost.
    StartBatch();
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
    m_hereLock.Unlock();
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
    m_batchWaits = false;
}

void XTThreadPoolLocal::Stop()
{
    StopWorkers();
}

void XTThreadPoolLocal::StopWorkers()
{
    // A batch still in flight ends first: without workers, the run another thread's kick makes
    // here still uses the pool; with them, its workers then sleep on the start semaphore.
    Wait();
    if (m_started != 0)
    {
        m_stateLock.Enter();
        m_stopping.store(1, std::memory_order_release);
        m_stateLock.Leave();
        for (uint32_t i = 0; i < m_workerCount; ++i)
        {
            ReleaseWorkers(1);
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
    // A worker that had just answered when the stop came leaves without taking its stop
    // release: with every worker gone, nothing of the exchange may be left for the next start's
    // workers to take as a release or answer.
    m_releases.store(0, std::memory_order_relaxed);
    m_answers.store(0, std::memory_order_relaxed);
    m_sleepers.store(0, std::memory_order_relaxed);
    m_kickWoke.store(false, std::memory_order_relaxed);
    m_stopping.store(0, std::memory_order_relaxed);
    m_released = 0;
    m_busy = 0;
    m_queued = 0;
    m_scanStart = 0;
}
