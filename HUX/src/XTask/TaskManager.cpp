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

void TaskManager::SetTaskTime(float time)
{
    m_table.m_taskTime = time;
    m_taskTime = time;
}

void TaskManager::SetFrameTime(float time)
{
    m_table.m_frameTime = time;
    m_frameTime = time;
}

HRESULT TaskManager::Reschedule(float time)
{
    for (uint32_t list = 0; list < kTaskList_Count; ++list)
        m_table.GetList(list).Reschedule(time);
    SetFrameTime(time);
    SetTaskTime(time);
    return S_OK;
}

HRESULT TaskManager::RequestPause()
{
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
    Reschedule(m_pauseTime);
    m_pauseTime = 0.0f;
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
// From 2^19 s on, one step is less than half a unit in the last place of the clock and adding
// it leaves the time where it was: the next float after it is then the next step, so steps
// still end and follow the clock.
float NextStepAfter(float stepTime)
{
    const float next = stepTime + kTaskLogicStep;
    return next > stepTime ? next : std::nextafter(stepTime, kTaskNever);
}

// When the task wants to run again after delay. A delay that does not move the entry's time
// on (too small for the float, or not positive) would make it due again in the same step for
// ever: it runs in the next step instead.
float NextRunTime(float entryTime, float delay, float stepTime)
{
    const float time = entryTime + delay;
    return time > entryTime ? time : NextStepAfter(stepTime);
}
} // namespace

HRESULT TaskManager::Update(float now)
{
    if (!m_table.IsBuilt())
        return E_FAIL;
    XTThreadPoolManager* pools = Pools();
    pools->GetLogicalPool()->Wait();
    pools->GetRenderPool()->Wait();

    if (m_pResources != nullptr)
        m_pResources->Lock();
    // The every-frame runs get the previous frame's now, in both modes.
    const float frameTime = m_table.m_lastFrameTime;
    SetFrameTime(frameTime);
    m_table.GetList(kTaskList_Services).RunEveryFrame(frameTime);
    m_table.GetList(kTaskList_Entities).RunEveryFrame(frameTime);

    if (m_pInput != nullptr)
        m_pInput->Tick(now);
    if (m_pResources != nullptr)
    {
        m_pResources->UpdateGraphical((now - m_table.m_lastFrameTime) * 0.001f);
        m_pResources->ReleasePendingGraphical();
        m_pResources->Unlock();
    }

    m_table.GetQueue().Deliver(m_table, &m_ring);
    pools->GetGraphicalPool()->Wait();

    float& next = m_table.m_nextStepTime;
    if (next <= 0.0f)
        next = now;
    while (now >= next + kTaskLogicStep)
    {
        RunStepJob(next);
        if (m_audioSuspended == 0)
            UpdateAudio(next);
        if (m_pDisplays != nullptr)
            m_pDisplays->OnLogicStep(next);
        const float after = NextStepAfter(next);
        // Only at the end of the float range does even that stand still.
        if (after == next)
            break;
        next = after;
    }

    m_table.m_lastFrameTime = now;
    m_table.ReleasePending();
    return S_OK;
}

void TaskManager::RunStepJob(float stepTime)
{
    DoScheduledTasksTask& job = m_table.GetScheduler();
    job.SetStepTime(stepTime);
    XTThreadPoolLocal* pool = Pools()->GetLogicalPool();
    if (SUCCEEDED(pool->AddTask(&job)) && SUCCEEDED(pool->Kick()))
    {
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

void TaskManager::RunLogicStep(float stepTime)
{
    Pools()->GetGraphicalPool()->Wait();
    m_updateType = kTaskUpdate_Scheduled;
    while (m_paused == 0)
    {
        // The earliest due entry; the lower list on equal times.
        uint32_t chosen = kTaskList_None;
        float chosenTime = 0.0f;
        for (uint32_t list = 0; list < kTaskList_Count; ++list)
        {
            float time = 0.0f;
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

void TaskManager::RunScheduled(uint32_t list, TaskScheduleEntry entry, float stepTime)
{
    BaseTask* task = m_table.Find(entry.Handle);
    if (task == nullptr)
        return;
    SetTaskTime(entry.Time);
    TaskList& target = m_table.GetList(list);
    if (m_useUpdateFlags != 0)
    {
        const float answer = task->UpdateScheduled(entry.Time);
        if (answer != 0.0f && answer != kTaskNever)
            target.Insert(entry.Handle, NextRunTime(entry.Time, answer, stepTime));
        return;
    }
    const float answer = task->Update(entry.Time);
    if (m_paused != 0)
        SetFrameTime(entry.Time);
    if (answer == 0.0f)
        target.AppendEveryFrame(entry.Handle);
    else if (answer != kTaskNever)
        target.Insert(entry.Handle, NextRunTime(entry.Time, answer, stepTime));
}
