// BaseTask: the engine's unit of scheduled work, kept by the task manager in its table under
// a parent, run on time-ordered schedules or once per frame, and answering the birth, query and
// death messages. The kind of a task's class record (entity, service, logic entity) tells the
// manager where to put it; a subclass hands its record to the constructor, which links the
// object into that record's live-instance list.
#pragma once

#include <cstdint>

#include "XBase/HuxClass.h"
#include "XBase/HuxObject.h"
#include "XTask/TaskHandle.h"
#include "XTask/TaskListenerNode.h"

class Message;

// FLT_MAX as an update answer: never again.
constexpr float kTaskNever = 3.4028235e38f;
// The logic step: 1/60 s (bits 0x3C888889).
constexpr float kTaskLogicStep = 1.0f / 60.0f;
// The same step as the manager's clocks count it: exactly the float's value, a multiple of
// 2^-29 s.
constexpr double kTaskStepLength = static_cast<double>(kTaskLogicStep);

// GetUpdateFlags bits (flag-driven scheduling).
constexpr uint32_t kTaskUpdateFlag_Scheduled = 1;
constexpr uint32_t kTaskUpdateFlag_EveryFrame = 2;

class BaseTask : public HuxObject<IXSerializable, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(BaseTask)
    HUX_INTERFACE_ENTRY(IXSerializable)
    HUX_END_INTERFACE_TABLE()

    HuxClass* GetClass() override { return m_pClass; }
    // Tasks are not serialised: both answer E_NOTIMPL.
    HRESULT Write(IXObjectOutputStream* stream) override;
    HRESULT Read(IXObjectInputStream* stream) override;

    // Kind-driven mode: the delay to the next update; 0 every frame from now on, kTaskNever
    // never again. BaseTask answers kTaskNever.
    virtual float Update(float time);
    // Flag-driven mode: the delay to the next scheduled update; 0 and kTaskNever both end the
    // schedule. Answers kTaskNever.
    virtual float UpdateScheduled(float time);
    // Flag-driven mode, once per frame while in the every-frame list: 0 stays, anything else
    // leaves for good. Answers kTaskNever.
    virtual float UpdateEveryFrame(float time);
    // Read once when the task is added in the flag-driven mode. Answers kTaskUpdateFlag_Scheduled.
    virtual uint32_t GetUpdateFlags();
    // A negative answer stops the further delivery of a queued message. Birth stores the new
    // handle (bit 31 cleared), death clears it, a query is answered; answers 0.
    virtual int32_t HandleMessage(Message* message);

    TaskHandle GetHandle() const { return m_handle; }
    uint32_t GetObjectId() const { return m_objectId; }
    float GetUpdateInterval() const { return m_updateInterval; }
    TaskListenerNode* GetListeners() const { return m_pListeners; }

    // Fills node (a null method stands for the handler's HandleMessage) and links it at the head
    // of owner's listener list. Answers 0.
    static HRESULT AddListener(BaseTask* owner, BaseTask* handler, TaskListenerNode* node, uint32_t value,
                               TaskListenerMethod method = nullptr);

    // The task an object of a task class's live-instance list is.
    static BaseTask* FromLivePart(HuxObjectBase* part) { return static_cast<BaseTask*>(part); }
    // True when record is the BaseTask record or has it among its ancestors.
    static bool IsTaskClass(const HuxClass* record);
    // True when ancestor is record itself or one of its parents.
    static bool ClassDerivesFrom(const HuxClass* record, const HuxClass* ancestor);

    // The next ObjectId a task constructor will take.
    static uint32_t PeekNextObjectId();

    static HuxClass* GetStaticClass();

    // Count 0, no handle, the next ObjectId; linked into record's live-instance list.
    explicit BaseTask(HuxClass* record = GetStaticClass());

protected:
    // Leaves every listener node detached.
    ~BaseTask() override;

    float m_updateInterval = kTaskLogicStep;

private:
    friend class TaskListenerNode;

    HuxClass* m_pClass;
    TaskHandle m_handle = kTaskHandle_None;
    uint32_t m_objectId;
    TaskListenerNode* m_pListeners = nullptr;
};
