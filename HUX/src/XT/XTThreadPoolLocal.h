// A fork-join job pool on a fixed set of worker threads. Its owner adds tasks, kicks the batch,
// does other work and waits before it touches the tasks again; the tasks stay the caller's.
// A pool without live workers runs a kicked batch on the kicking thread, so batches always run.
// Kicks and answers travel through counters first: a worker that finished a batch a moment ago
// (and an owner waiting for a short batch) watches them for a few microseconds before sleeping
// on the semaphores, so back-to-back batches cost no system call per worker; a worker that has
// just woken the owner, or been woken, looks once and sleeps, since the system often places the
// woken thread on the waker's processor. An owner whose kick woke workers watches for their
// answers a little longer (a wake-up and a short job): asleep, it would add a wake-up of its
// own to every short batch. A kick wakes the sleepers it needs one at a time and stops once the
// batch's tasks have all run: waking a thread on an idle processor costs here about as long as
// a short batch, and the first worker up often runs the whole of one. Other wake-ups (Run's,
// a stop's) wake all they need in one system call.
#pragma once

#include <atomic>
#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XT/XTCriticalSection.h"
#include "XT/XTMutex.h"
#include "XT/XTSemaphore.h"
#include "host/BatchSemaphore.h"

class XTTask;
class XTTaskThread;
class XTThread;

class XTThreadPoolLocal
{
    friend class XTTaskThread;

public:
    static constexpr uint32_t kMaxTasks = 5000;
    // The most a turn takes from a large batch of short tasks.
    static constexpr uint32_t kMostPopsPerTurn = 16;
    static constexpr uint32_t kNameSize = 128;

    XTThreadPoolLocal();
    virtual ~XTThreadPoolLocal();
    XTThreadPoolLocal(const XTThreadPoolLocal&) = delete;
    XTThreadPoolLocal& operator=(const XTThreadPoolLocal&) = delete;

    // The class's name ("XTThreadPoolLocal"); the pool's own name is GetPoolName.
    virtual const char* GetName() const;
    // Called under the queue lock: hands out the first runnable task. True when a task was handed
    // out or, with none handed out, queued tasks still wait for prerequisites; false when the
    // batch is exhausted. A worker's turn at the queue asks it for a share of what is left:
    // half of it split among the workers, at least one and at most kMostPopsPerTurn, so that a
    // small batch is spread over the workers one task a turn and a large batch of short tasks
    // costs few turns at the lock.
    virtual bool PopTask(XTTask** outTask);

    // Starts count workers named "<pool>-><i>\n". 0 when started (or already running); 2 for no
    // workers; 1 when no worker thread or its exit semaphore could not be made (the pool stays
    // unstarted and runs its batches on the caller). Affinity -1 gives worker i the mask 1 << i;
    // the priority and masks are only stored on the threads.
    int Start(uint32_t count, int32_t affinity, int32_t priority);
    // Ends a batch still in flight, then joins and frees every worker: the pool is as it was
    // made, running its batches on the caller, until a later Start gives it workers again. A
    // pool not started is left as it is.
    void Stop();
    // Queues a task for the next kick. S_OK; E_INVALIDARG for no task; E_FAIL while a batch runs
    // or the pool is being destroyed; E_OUTOFMEMORY when the batch holds kMaxTasks already.
    HRESULT AddTask(XTTask* task);
    // Releases one worker per queued task, at most every worker. S_OK when the batch was released
    // (or, without workers, has run here); S_FALSE when nothing was queued or a batch is running
    // already; E_FAIL when, running here, tasks were left whose prerequisites never ran.
    HRESULT Kick();
    // Returns once every task of the kicked batch has run; at once when nothing was kicked.
    // Without workers, a batch another thread's kick is running here is waited for; with them,
    // several threads may wait for one batch at once, and each returns once it has run. Called
    // by a task of the running batch (on the kicker or on a worker), returns at once.
    void Wait();
    // Kick and Wait in one, the caller running tasks of the batch itself: workers asleep are
    // woken only once the caller's share has taken longer than a wake-up (kWakeDelay), so a
    // batch of a few short jobs (a frame's) runs here in the time the wake-up alone would take,
    // and a long batch is still shared. Even then a worker is woken only for a task ready to run
    // beside the one the caller takes next: a chain of jobs, each a prerequisite of the next,
    // wakes none and runs whole on the caller; a fan-out behind a long first job is shared once
    // its tasks are released. Answers as Kick; a batch already running is waited for.
    // A task the caller runs that waits on this pool returns at once, as on a worker. A task
    // must order itself after another of its batch through prerequisites only: one that blocks
    // on another by other means may find it queued behind itself on this thread, as on a pool
    // without workers.
    HRESULT Run();
    // Copies at most kNameSize - 1 characters; null gives an empty name.
    void SetName(const char* name);

    const char* GetPoolName() const { return m_name; }
    bool IsStarted() const { return m_started != 0; }
    bool IsBusy();
    // Workers released by the running batch's kick.
    uint64_t GetReleasedCount() const { return m_released; }
    // Sleeping workers woken by kicks, runs and stops since the pool was made.
    uint64_t GetWakeCount() const { return m_wakeCount.load(std::memory_order_relaxed); }
    uint32_t GetThreadCount() const { return m_workerCount; }
    const XTThread* GetThread(uint32_t index) const;

private:
    bool IsStopping();
    // Whether the calling thread is one of this pool's workers.
    bool IsOwnWorker() const;
    // Worker side of the kick: takes one release, watching the count for a while before it
    // sleeps on the start semaphore (only looking once when brief, or once it was woken).
    // Answers whether it slept.
    bool WaitForKick(bool brief);
    // One release, if any is left.
    bool TakeRelease();
    // Hands out count releases and wakes as many of the workers asleep; answers how many woke.
    uint64_t ReleaseWorkers(uint64_t count);
    // The kick's release: wakes the sleepers one at a time, and no more once the batch's tasks
    // have all run or every release is taken.
    uint64_t ReleaseBatchWorkers(uint64_t count);
    // Run's caller, after a turn: how many queued tasks are ready to run beyond the one it takes
    // next, at most `most`. Takes the queue lock.
    uint64_t ReadyTasksBeyondNext(uint64_t most);
    // Wakes as many of the workers asleep as count; answers how many woke.
    uint64_t WakeSleepers(int64_t count);
    // Worker side of Wait: one answer for the release it took. True when it woke the owner.
    bool AnswerKick();
    bool Answer(int64_t answers);
    // By the worker that ran the batch's last task: the releases nobody took are answered.
    void TakeBackReleases();
    // Owner side: returns once `released` answers are in (releases nobody took are answered by
    // the worker that ran the last task), watching for them a while first: longer when the kick
    // woke workers, whose answers come a wake-up later.
    void WaitForAnswers(uint64_t released, bool woke);
    // Takes a turn's share of tasks under the queue lock, runs them and releases their
    // dependents. Answers whether the batch may still hold tasks for the caller; *blocked is set
    // when none was handed out and the queued ones all wait for prerequisites.
    bool RunSomeTasks(bool* blocked);
    // Takes the queue lock, unless every task of the batch has run before the lock is free:
    // answers whether it took it.
    bool LockUnlessDone();
    // Under the queue lock: how many tasks this turn asks for.
    uint32_t PopsThisTurn() const;
    // Under the queue lock, as a batch starts.
    void StartBatch();
    HRESULT RunBatchHere();
    // The start Kick and Run share: true with the batch released to the workers (*released of
    // them); false with what the caller answers in *answer: S_FALSE with nothing queued or a
    // batch running (*ranHere false), else the batch's run on this thread, no worker started.
    bool ReleaseBatch(HRESULT* answer, bool* ranHere, uint64_t* released);
    void ResetBatch();
    void StopWorkers();

    uint8_t m_started = 0;
    // Guarded by m_queueLock: AddTask from other threads must see a kick.
    uint8_t m_busy = 0;
    // Set under m_stateLock; workers read it without the lock as they wake.
    std::atomic<uint8_t> m_stopping{0};
    XTCriticalSection m_stateLock;
    uint64_t m_released = 0;
    XTSemaphore m_exitSemaphore;
    host::BatchSemaphore m_doneSemaphore;
    // Where workers sleep between batches: Run and a stop wake all they need in one signal, a
    // kick one at a time.
    host::BatchSemaphore m_startSemaphore;
    // Releases handed out and not yet taken by a worker.
    std::atomic<int64_t> m_releases{0};
    // Workers gone to sleep on the start semaphore that no kick has woken yet.
    std::atomic<int64_t> m_sleepers{0};
    // Answers of the running batch; the owner takes them all at once, and a count it leaves
    // below zero is the owner asleep on the done semaphore, woken by the answer that reaches 0.
    std::atomic<int64_t> m_answers{0};
    // Tasks of the running batch that have not run yet.
    std::atomic<uint64_t> m_unfinished{0};
    std::atomic<uint64_t> m_wakeCount{0};
    // Whether the last kick woke sleeping workers (the owner then watches longer for answers).
    std::atomic<bool> m_kickWoke{false};
    XTMutex m_queueLock;
    // Held by the thread running a batch here (the pool has no workers) for the whole run.
    XTMutex m_hereLock;
    // Held by the one thread that takes a released batch's answers and ends it: the first Wait,
    // or Run's caller for its whole batch. Answers are counted, not addressed: a second thread
    // taking them as well would leave the first waiting for answers already taken (or take the
    // next batch's), so it waits here for the batch's end instead.
    XTMutex m_answerLock;
    // Batches started so far; guarded by m_queueLock. A waiter that gets the answer lock after
    // its batch ended finds another number (or no batch) and returns.
    uint64_t m_batchNumber = 0;
    XTTaskThread** m_workers = nullptr;
    uint32_t m_workerCount = 0;
    XTTask* m_tasks[kMaxTasks];
    uint64_t m_queued = 0;
    uint64_t m_scanStart = 0;
    // Tasks handed out whose dependents are not released yet; guarded by m_queueLock. While it
    // is 0, a waiting task has nothing left in the batch that could release it.
    uint32_t m_running = 0;
    // Whether tasks of the running batch may wait for prerequisites, as the kick found: while
    // no task anywhere waits, the hand-out takes the slots in order without asking the tasks.
    bool m_batchWaits = false;
    char m_name[kNameSize];
};
