#include "XTask/TaskManager.h"

#include <atomic>
#include <cmath>

#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "XT/XTThreadPoolLocal.h"
#include "XT/XTThreadPoolManager.h"
#include "XTask/TaskBirthMessage.h"
#include "XTask/TaskDeathMessage.h"
#include "XTask/XTaskModule.h"

const CLSID CLSID_TaskManager = {
    0x3F0C9B52, 0x7D41, 0x4E8A, {0xA3, 0x6E, 0x51, 0x0B, 0x92, 0xC4, 0x7E, 0x10}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "TaskManager", 0, sizeof(TaskManager), &CLSID_TaskManager, &g_XAppModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(TaskManager::GetStaticClass());

constinit std::atomic<TaskManager*> g_pInstance{nullptr};
constinit std::atomic<const CLSID*> g_pAudioClassId{nullptr};
constinit std::atomic<bool> g_stepsOnUpdatingThread{false};

// Defaults of the four settings.
constexpr int32_t kDefaultMessageBufferSize = 32768;
constexpr int32_t kDefaultMaxTasks = 256;
constexpr int32_t kDefaultMaxServiceTasks = 32;

XTThreadPoolManager* Pools()
{
    return XTThreadPoolManager::GetInstance();
}
} // namespace

HuxClass* TaskManager::GetStaticClass()
{
    static HuxClass record(&kDescriptor, &record, &TaskManager::Create);
    return &record;
}

IXUnknown* TaskManager::Create()
{
    TaskManager* manager = new TaskManager;
    manager->m_updateType = kTaskUpdate_Idle;
    manager->m_useUpdateFlags = 0;
    Pools()->GetLogicalPool()->Start(XTThreadPoolManager::kLogicalThreads,
                                     XTThreadPoolManager::kLogicalAffinity,
                                     XTThreadPoolManager::kLogicalPriority);
    return manager;
}

TaskManager* TaskManager::GetInstance()
{
    return g_pInstance.load(std::memory_order_acquire);
}

void TaskManager::SetAudioClassId(const CLSID* classId)
{
    g_pAudioClassId.store(classId, std::memory_order_release);
}

const CLSID* TaskManager::GetAudioClassId()
{
    return g_pAudioClassId.load(std::memory_order_acquire);
}

void TaskManager::SetStepsOnUpdatingThread(bool here)
{
    g_stepsOnUpdatingThread.store(here, std::memory_order_relaxed);
}

bool TaskManager::GetStepsOnUpdatingThread()
{
    return g_stepsOnUpdatingThread.load(std::memory_order_relaxed);
}

TaskManager::TaskManager() : m_table(this)
{
    HuxClass::AddInstance(GetStaticClass(), this);
    g_pInstance.store(this, std::memory_order_release);
}

TaskManager::~TaskManager()
{
    Shutdown();
    TaskManager* self = this;
    g_pInstance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
    m_ring.Free();
    m_pAudioManager.Reset();
}

// ---- set-up -------------------------------------------------------------------------------

HRESULT TaskManager::Initialise()
{
    return InitialiseFrom(GetEngineSettings());
}

HRESULT TaskManager::InitialiseFrom(const EngineSetting* settings)
{
    const int32_t bufferSize =
        XEngineSettings::GetIntFrom(settings, "Core.MessageBufferSize", kDefaultMessageBufferSize);
    const int32_t maxTasks = XEngineSettings::GetIntFrom(settings, "Core.MaxTasks", kDefaultMaxTasks);
    // The default is half the slots, taken as unsigned.
    const int32_t maxLogic = XEngineSettings::GetIntFrom(
        settings, "Core.MaxLogicTasks", static_cast<int32_t>(static_cast<uint32_t>(maxTasks) / 2));
    const int32_t maxServices =
        XEngineSettings::GetIntFrom(settings, "Core.MaxServiceTasks", kDefaultMaxServiceTasks);

    if (bufferSize < 0 || maxTasks < 0 || maxLogic < 0 || maxServices < 0)
    {
        XTaskLogError("TaskManager: negative sizes in the settings; the task table is not built");
        return E_INVALIDARG;
    }
    Shutdown();
    const HRESULT hr = m_table.Build(static_cast<uint32_t>(maxTasks), static_cast<uint32_t>(maxLogic),
                                     static_cast<uint32_t>(maxServices));
    if (FAILED(hr))
    {
        XTaskLogError(
            "TaskManager: %d slots with %d logic and %d service slots do not fit (at most %u slots, "
            "every range at least one); the task table is not built",
            maxTasks, maxLogic, maxServices, kTaskTable_MaxSlots);
        return hr;
    }
    if (!m_ring.Create(static_cast<uint32_t>(bufferSize)))
    {
        m_table.Destroy();
        XTaskLogError("TaskManager: no memory for a message ring of %d bytes", bufferSize);
        return E_OUTOFMEMORY;
    }
    m_paused = 0;
    m_audioSuspended = 0;
    m_frameTime = 0.0f;
    m_taskTime = 0.0f;
    m_pauseTime = 0.0f;
    m_pauseClock = 0.0;
    return S_OK;
}

HRESULT TaskManager::Shutdown()
{
    XTThreadPoolManager* pools = Pools();
    pools->GetLogicalPool()->Wait();
    pools->GetRenderPool()->Wait();
    pools->GetGraphicalPool()->Wait();
    if (m_table.IsBuilt())
    {
        // Always the current first child, until none is left.
        for (TaskHandle child = m_table.GetFirstChild(kTaskHandle_Root); child != kTaskHandle_None;
             child = m_table.GetFirstChild(kTaskHandle_Root))
            m_table.Remove(child);
    }
    m_table.ReleasePending();
    m_table.GetQueue().Clear(&m_ring);
    m_ring.Free();
    m_table.Destroy();
    return S_OK;
}

// ---- tasks and messages -------------------------------------------------------------------

TaskHandle TaskManager::AddTask(BaseTask* task, TaskHandle parent)
{
    return m_table.Add(task, parent);
}

void TaskManager::RemoveTask(TaskHandle handle)
{
    m_table.Remove(handle);
}

BaseTask* TaskManager::FindTask(TaskHandle handle) const
{
    return m_table.Find(handle);
}

bool TaskManager::IsValidHandle(TaskHandle handle) const
{
    return m_table.IsValid(handle);
}

HRESULT TaskManager::PostMessage(Message* message, TaskHandle target, bool toChildren)
{
    return m_table.GetQueue().PostToTask(message, target, toChildren, &m_ring);
}

HRESULT TaskManager::PostClassMessage(Message* message, HuxClass* target, bool toSubclasses)
{
    return m_table.GetQueue().PostToClass(message, target, toSubclasses, &m_ring);
}

TaskUpdateEnum TaskManager::MessageUpdateTypeFor(const BaseTask* task) const
{
    switch (TaskTable::ListForClass(task))
    {
    case kTaskList_Services:
        return kTaskUpdate_MessageService;
    case kTaskList_Logic:
        return kTaskUpdate_MessageLogicEntity;
    case kTaskList_Entities:
        return kTaskUpdate_MessageEntity;
    default:
        return m_updateType;
    }
}

int32_t TaskManager::SendMessage(BaseTask* task, Message* message)
{
    if (task == nullptr)
        return 0;
    // Restored afterwards: a message handed over inside a run must not change what the run
    // reports to the tasks after it.
    const TaskUpdateEnum previous = m_updateType;
    m_updateType = MessageUpdateTypeFor(task);
    const int32_t result = task->HandleMessage(message);
    m_updateType = previous;
    return result;
}

void TaskManager::SendBirth(BaseTask* task, TaskHandle handle)
{
    if (TaskBirthMessage* message = m_ring.New<TaskBirthMessage>(handle))
    {
        task->HandleMessage(message);
        return;
    }
    // Every byte of the ring is held by queued records: the task still hears of its birth.
    TaskBirthMessage local(handle);
    task->HandleMessage(&local);
}

void TaskManager::SendDeath(BaseTask* task)
{
    if (TaskDeathMessage* message = m_ring.New<TaskDeathMessage>())
    {
        task->HandleMessage(message);
        return;
    }
    TaskDeathMessage local;
    task->HandleMessage(&local);
}

// ---- time, pause and resume ---------------------------------------------------------------

void TaskManager::SetTaskTime(double time)
{
    m_table.m_taskClock = time;
    m_table.m_taskTime = static_cast<float>(time);
    m_taskTime = static_cast<float>(time);
}

void TaskManager::SetFrameTime(double time)
{
    m_table.m_frameTime = static_cast<float>(time);
    m_frameTime = static_cast<float>(time);
}

HRESULT TaskManager::Reschedule(double time)
{
    for (uint32_t list = 0; list < kTaskList_Count; ++list)
        m_table.GetList(list).Reschedule(time);
    SetFrameTime(time);
    SetTaskTime(time);
    return S_OK;
}

HRESULT TaskManager::RequestPause()
{
    m_pauseClock = m_table.m_taskClock;
    m_pauseTime = m_taskTime;
    m_table.m_pauseRequested = 1;
    return S_OK;
}

HRESULT TaskManager::RequestResume()
{
    m_table.m_resumeRequested = 1;
    return S_OK;
}

HRESULT TaskManager::SetPaused(uint8_t flag)
{
    if (flag == m_paused)
        return S_OK;
    if (flag != 0)
    {
        m_paused = 1;
        return S_OK;
    }
    m_paused = 0;
    Reschedule(m_pauseClock);
    m_pauseTime = 0.0f;
    m_pauseClock = 0.0;
    return S_OK;
}

HRESULT TaskManager::SetAudioSuspended(uint8_t flag)
{
    m_audioSuspended = flag;
    return S_OK;
}

// ---- the frame ----------------------------------------------------------------------------

namespace
{
// Step times sit on a grid of 2^-29 s, the unit of the logic step's float: sums of steps and of
// the delays tasks answer (any float from 2^-6 s up is on it) are then exact in double for
// 2^24 s, so a task due again one step on meets the next step exactly, neither early nor late.
double OnStepGrid(double time)
{
    return std::floor(std::ldexp(time, 29)) * std::ldexp(1.0, -29);
}

// When the task wants to run again after delay. A delay that does not move the entry's time
// on (not positive, or too small to change the float the task is handed) would make it due
// again in the same step for ever, or hand it the same time again: it runs at the next step's
// time instead, which keeps it on the grid.
double NextRunTime(double entryTime, float delay, double stepTime)
{
    const double time = entryTime + static_cast<double>(delay);
    if (time > entryTime && static_cast<float>(time) != static_cast<float>(entryTime))
        return time;
    return stepTime + kTaskStepLength;
}
} // namespace

HRESULT TaskManager::Update(double now)
{
    if (!m_table.IsBuilt())
        return E_FAIL;
    XTThreadPoolManager* pools = Pools();
    pools->GetLogicalPool()->Wait();
    pools->GetRenderPool()->Wait();

    if (m_pResources != nullptr)
        m_pResources->Lock();
    // The every-frame runs get the previous frame's now, in both modes.
    const double frameTime = m_table.m_lastFrameClock;
    SetFrameTime(frameTime);
    m_table.GetList(kTaskList_Services).RunEveryFrame(frameTime);
    m_table.GetList(kTaskList_Entities).RunEveryFrame(frameTime);

    if (m_pInput != nullptr)
        m_pInput->Tick(static_cast<float>(now));
    if (m_pResources != nullptr)
    {
        m_pResources->UpdateGraphical(static_cast<float>((now - m_table.m_lastFrameClock) * 0.001));
        m_pResources->ReleasePendingGraphical();
        m_pResources->Unlock();
    }

    m_table.GetQueue().Deliver(m_table, &m_ring);
    pools->GetGraphicalPool()->Wait();

    // Step k is due at the origin plus k steps: counted, never summed, so rounding cannot
    // gather into a faster or slower cadence however long the program runs.
    // Only a reading that is a number starts the count: from a NaN every step time would be NaN
    // and no step would ever run.
    if (std::isfinite(now))
    {
        if (m_table.GetNextStepClock() <= 0.0)
        {
            m_table.m_stepOrigin = OnStepGrid(now);
            m_table.m_stepCount = 0;
        }
        uint32_t ran = 0;
        while (now >= m_table.GetNextStepClock() + kTaskStepLength)
        {
            if (ran == kMaxStepsPerUpdate)
            {
                // Catching up would take longer than the time it catches up on: the count goes on
                // from now, still on the grid, and the steps between are never run.
                m_table.m_stepOrigin =
                    OnStepGrid(now) - static_cast<double>(m_table.m_stepCount) * kTaskStepLength;
                break;
            }
            ++ran;
            const double step = m_table.GetNextStepClock();
            RunStepJob(step);
            if (m_audioSuspended == 0)
                UpdateAudio(static_cast<float>(step));
            if (m_pDisplays != nullptr)
                m_pDisplays->OnLogicStep(static_cast<float>(step));
            m_table.m_stepCount += 1;
        }
    }
    m_table.m_nextStepTime = static_cast<float>(m_table.GetNextStepClock());

    m_table.m_lastFrameClock = now;
    m_table.m_lastFrameTime = static_cast<float>(now);
    m_table.ReleasePending();
    return S_OK;
}

void TaskManager::RunStepJob(double stepTime)
{
    DoScheduledTasksTask& job = m_table.GetScheduler();
    job.SetStepTime(stepTime);
    XTThreadPoolLocal* pool = Pools()->GetLogicalPool();
    const bool here = GetStepsOnUpdatingThread();
    if (SUCCEEDED(pool->AddTask(&job)) && SUCCEEDED(here ? pool->Run() : pool->Kick()))
    {
        if (!here)
            pool->Wait();
        return;
    }
    // The pool would not take the job: the step still runs, here.
    pool->Wait();
    job.Run();
}

void TaskManager::UpdateAudio(float stepTime)
{
    if (!m_pAudioManager)
    {
        const CLSID* classId = GetAudioClassId();
        if (classId == nullptr)
            return;
        IXTaskAudio* audio = nullptr;
        if (FAILED(Huxmo::GetInstance()->CreateInstanceAs(classId, &IID_IXTaskAudio,
                                                          reinterpret_cast<void**>(&audio))) ||
            audio == nullptr)
            return;
        m_pAudioManager.Attach(audio);
        m_pAudioManager->Initialise();
    }
    m_pAudioManager->Update(stepTime);
}

void TaskManager::RunLogicStep(double stepTime)
{
    Pools()->GetGraphicalPool()->Wait();
    m_updateType = kTaskUpdate_Scheduled;
    while (m_paused == 0)
    {
        // The earliest due entry; the lower list on equal times.
        uint32_t chosen = kTaskList_None;
        double chosenTime = 0.0;
        for (uint32_t list = 0; list < kTaskList_Count; ++list)
        {
            double time = 0.0;
            if (m_table.GetList(list).HasDueEntry(stepTime, &time) &&
                (chosen == kTaskList_None || time < chosenTime))
            {
                chosen = list;
                chosenTime = time;
            }
        }
        if (chosen == kTaskList_None)
            break;
        RunScheduled(chosen, m_table.GetList(chosen).PopFront(), stepTime);
    }
    m_updateType = kTaskUpdate_Idle;

    if (m_table.m_pauseRequested != 0)
    {
        SetPaused(1);
        m_table.m_pauseRequested = 0;
    }
    else if (m_table.m_resumeRequested != 0)
    {
        SetPaused(0);
        m_table.m_resumeRequested = 0;
    }
    if (m_table.GetList(kTaskList_Services).GetSchedule().empty() &&
        m_table.GetList(kTaskList_Logic).GetSchedule().empty())
        SetTaskTime(stepTime);
}

void TaskManager::RunScheduled(uint32_t list, TaskScheduleEntry entry, double stepTime)
{
    BaseTask* task = m_table.Find(entry.Handle);
    if (task == nullptr)
        return;
    SetTaskTime(entry.Time);
    TaskList& target = m_table.GetList(list);
    if (m_useUpdateFlags != 0)
    {
        const float answer = task->UpdateScheduled(static_cast<float>(entry.Time));
        if (answer != 0.0f && answer != kTaskNever)
            target.Insert(entry.Handle, NextRunTime(entry.Time, answer, stepTime));
        return;
    }
    const float answer = task->Update(static_cast<float>(entry.Time));
    if (m_paused != 0)
        SetFrameTime(entry.Time);
    if (answer == 0.0f)
        target.AppendEveryFrame(entry.Handle);
    else if (answer != kTaskNever)
        target.Insert(entry.Handle, NextRunTime(entry.Time, answer, stepTime));
}
