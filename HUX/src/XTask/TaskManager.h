// TaskManager: the engine's heart beat, one per application, created by the application base,
// which chooses its scheduling mode and calls Update with its task clock. It owns the task table
// and the message ring; each frame runs the every-frame lists, ticks input and the resource
// managers and delivers the queued messages, then runs fixed 1/60 s logic steps on the
// "XT-Logical" pool, updating the audio manager and the displays after each.
#pragma once

#include <cstdint>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/XEngineSettings.h"
#include "XTask/Message.h"
#include "XTask/MessageRing.h"
#include "XTask/TaskHandle.h"
#include "XTask/TaskManagerNeighbours.h"
#include "XTask/TaskTable.h"

extern const CLSID CLSID_TaskManager;

// What the manager is doing at the moment.
enum TaskUpdateEnum : int32_t
{
    kTaskUpdate_Idle = 0,
    kTaskUpdate_Scheduled = 1,
    kTaskUpdate_EveryFrame = 2,
    kTaskUpdate_AddLogicEntity = 3,
    kTaskUpdate_AddEntity = 4,
    kTaskUpdate_AddService = 5,
    kTaskUpdate_MessageLogicEntity = 6,
    kTaskUpdate_MessageEntity = 7,
    kTaskUpdate_MessageService = 8,
};

class TaskManager : public HuxObject<IXTypedObject, HUX::OnHeap>
{
public:
    // Publishes the instance and links it into its class record.
    TaskManager();

    HUX_BEGIN_INTERFACE_TABLE(TaskManager)
    HUX_INTERFACE_ENTRY(IXTypedObject)
    HUX_END_INTERFACE_TABLE()
    HuxClass* GetClass() override { return GetStaticClass(); }

    // Reads "Core.MessageBufferSize", "Core.MaxTasks", "Core.MaxLogicTasks" and
    // "Core.MaxServiceTasks" from the engine settings and builds the table and the ring.
    virtual HRESULT Initialise();
    // Waits for the pools, removes every child of the root, releases the removed tasks, frees
    // the ring and destroys the table.
    virtual HRESULT Shutdown();
    // Logic steps one update runs at most: a second of play. A frame moves the task clock by at
    // most its clamped gap times the time scale, so this is reached only by a stall at a time
    // scale far above normal speed or a clock that leapt; the time past it is dropped.
    static constexpr uint32_t kMaxStepsPerUpdate = 60;

    // One frame at the task clock's now (seconds, in double so that the logic steps keep their
    // 1/60 s cadence at any uptime). At most kMaxStepsPerUpdate steps run; the steps still due
    // after them are not run later: the next step is due one step after now.
    virtual HRESULT Update(double now);
    // Every scheduled entry due at time; frame and task time := time.
    virtual HRESULT Reschedule(double time);
    // Remembers the task time; the end of the next logic step pauses.
    virtual HRESULT RequestPause();
    // The end of the next logic step resumes, every schedule moved to the pause time.
    virtual HRESULT RequestResume();
    virtual HRESULT SetPaused(uint8_t flag);
    // While set the logic steps leave the audio manager alone.
    virtual HRESULT SetAudioSuspended(uint8_t flag);

    // Initialise from a given settings table (null: every default). E_INVALIDARG (and nothing
    // built) when the sizes do not fit: more than 4096 slots, an empty range, a negative size.
    HRESULT InitialiseFrom(const EngineSetting* settings);

    // The task's new handle, or kTaskHandle_None when it could not be added.
    TaskHandle AddTask(BaseTask* task, TaskHandle parent = kTaskHandle_Root);
    void RemoveTask(TaskHandle handle);
    BaseTask* FindTask(TaskHandle handle) const;
    bool IsValidHandle(TaskHandle handle) const;

    // Queues a message for the next frame's delivery (see MessageQueue).
    HRESULT PostMessage(Message* message, TaskHandle target, bool toChildren = false);
    HRESULT PostClassMessage(Message* message, HuxClass* target, bool toSubclasses = false);
    // Builds M in the ring; null when the ring has no room that is not pinned.
    template <class M, class... Args> M* NewMessage(Args&&... args)
    {
        return m_ring.template New<M>(std::forward<Args>(args)...);
    }
    // Hands a message to the task at once; the update type names the task's class meanwhile.
    int32_t SendMessage(BaseTask* task, Message* message);

    static TaskManager* GetInstance();
    TaskUpdateEnum GetUpdateType() const { return m_updateType; }
    void SetUpdateType(TaskUpdateEnum type) { m_updateType = type; }
    // The message update type of the task's class, or the current type for a task of none.
    TaskUpdateEnum MessageUpdateTypeFor(const BaseTask* task) const;

    // Chosen right after Initialise and fixed for the run: 1 flag-driven, 0 kind-driven.
    void SetUseUpdateFlags(uint8_t flag) { m_useUpdateFlags = flag; }
    bool UsesUpdateFlags() const { return m_useUpdateFlags != 0; }
    bool IsPaused() const { return m_paused != 0; }
    bool IsAudioSuspended() const { return m_audioSuspended != 0; }
    float GetFrameTime() const { return m_frameTime; }
    float GetTaskTime() const { return m_taskTime; }
    float GetPauseTime() const { return m_pauseTime; }

    TaskTable& GetTable() { return m_table; }
    const TaskTable& GetTable() const { return m_table; }
    MessageRing& GetMessageRing() { return m_ring; }
    IXTaskAudio* GetAudioManager() const { return m_pAudioManager; }

    // Neighbours; null takes one off.
    void SetResources(IXTaskResources* resources) { m_pResources = resources; }
    void SetInput(IXTaskInput* input) { m_pInput = input; }
    void SetDisplays(IXTaskDisplays* displays) { m_pDisplays = displays; }
    // The class the audio manager is created from on the first logic step; null: no audio.
    static void SetAudioClassId(const CLSID* classId);
    static const CLSID* GetAudioClassId();
    // Process-wide, off by default: each logic step is still a batch of the "XT-Logical" pool,
    // but run by the pool on the thread that calls Update (its Run), which then waits for
    // nothing. A headless run (a replay, a check, a whole match in a test) waits for every step
    // anyway, and the hand-off to the worker and back costs two thread wake-ups a step, about
    // what a step of a quiet world costs itself.
    static void SetStepsOnUpdatingThread(bool here);
    static bool GetStepsOnUpdatingThread();

    // One logic step at stepTime: the run of DoScheduledTasksTask.
    void RunLogicStep(double stepTime);

    // The record's factory: a new manager that starts the "XT-Logical" pool with one worker.
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    // Shutdown, clears the published instance, releases the audio manager.
    ~TaskManager() override;

private:
    friend class TaskTable;

    // Sends a task message built in the ring (on the stack when the ring has no room).
    void SendBirth(BaseTask* task, TaskHandle handle);
    void SendDeath(BaseTask* task);
    void RunScheduled(uint32_t list, TaskScheduleEntry entry, double stepTime);
    void RunStepJob(double stepTime);
    void UpdateAudio(float stepTime);
    void SetTaskTime(double time);
    void SetFrameTime(double time);

    // The ring outlives the table, whose tasks may still build messages as they go.
    MessageRing m_ring;
    TaskTable m_table;
    HuxPtr<IXTaskAudio> m_pAudioManager;
    float m_frameTime = 0.0f;
    float m_taskTime = 0.0f;
    float m_pauseTime = 0.0f;
    double m_pauseClock = 0.0;
    uint8_t m_paused = 0;
    uint8_t m_useUpdateFlags = 0;
    uint8_t m_audioSuspended = 0;
    TaskUpdateEnum m_updateType = kTaskUpdate_Idle;
    IXTaskResources* m_pResources = nullptr;
    IXTaskInput* m_pInput = nullptr;
    IXTaskDisplays* m_pDisplays = nullptr;
};
