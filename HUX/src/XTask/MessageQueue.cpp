#include "XTask/MessageQueue.h"

#include "XBase/HuxClass.h"
#include "XTask/BaseTask.h"
#include "XTask/Message.h"
#include "XTask/MessageRing.h"
#include "XTask/TaskManager.h"
#include "XTask/TaskTable.h"
#include "XTask/XTaskModule.h"

HRESULT MessageQueue::Append(Message* message, uintptr_t flags, uintptr_t target, MessageRing* ring)
{
    if (message == nullptr)
        return E_POINTER;
    const uintptr_t address = reinterpret_cast<uintptr_t>(message);
    // The two low bits carry the flags.
    if ((address & kMessageEntry_FlagMask) != 0)
        return E_INVALIDARG;
    uint32_t& write = m_write[m_current];
    if (write >= kEntries)
    {
        XTaskLogWarning("PostMessage: the queue holds %u messages for this frame already; type %u is dropped",
                        kEntries, message->Type);
        return E_OUTOFMEMORY;
    }
    if (ring != nullptr)
        ring->Pin(m_current, message);
    m_entries[m_current][write] = MessageQueueEntry{address | flags, target};
    ++write;
    return S_OK;
}

HRESULT MessageQueue::PostToTask(Message* message, TaskHandle target, bool toChildren, MessageRing* ring)
{
    return Append(message, toChildren ? kMessageEntry_Wide : 0, target, ring);
}

HRESULT MessageQueue::PostToClass(Message* message, HuxClass* target, bool toSubclasses, MessageRing* ring)
{
    if (!BaseTask::IsTaskClass(target))
        return E_INVALIDARG;
    return Append(message, kMessageEntry_ClassTarget | (toSubclasses ? kMessageEntry_Wide : 0),
                  reinterpret_cast<uintptr_t>(target), ring);
}

void MessageQueue::Deliver(TaskTable& table, MessageRing* ring)
{
    // Posts made while this buffer is delivered go to the other one, for the next frame.
    const uint32_t delivering = m_current;
    const uint32_t count = m_write[delivering];
    m_current = 1 - delivering;
    m_write[m_current] = 0;

    for (uint32_t i = 0; i < count; ++i)
    {
        const MessageQueueEntry entry = m_entries[delivering][i];
        Message* message = reinterpret_cast<Message*>(entry.Message & ~kMessageEntry_FlagMask);
        const bool wide = (entry.Message & kMessageEntry_Wide) != 0;
        if ((entry.Message & kMessageEntry_ClassTarget) != 0)
            DeliverToClass(message, reinterpret_cast<HuxClass*>(entry.Target), wide);
        else
            DeliverToTask(table, message, static_cast<TaskHandle>(entry.Target), wide);
    }
    m_write[delivering] = 0;
    // Only now: the records stayed intact for every receiver of the buffer.
    if (ring != nullptr)
        ring->Unpin(delivering);
    table.GetManager()->SetUpdateType(kTaskUpdate_Idle);
}

void MessageQueue::DeliverToTask(TaskTable& table, Message* message, TaskHandle target, bool toChildren)
{
    TaskManager* manager = table.GetManager();
    BaseTask* task = table.Find(target);
    if (task == nullptr)
        return;
    int32_t result = manager->SendMessage(task, message);
    if (result < 0 || !toChildren)
        return;

    m_children.clear();
    table.GetChildHandles(target, m_children);
    for (size_t i = 0; i < m_children.size() && result >= 0; ++i)
    {
        BaseTask* child = table.Find(m_children[i]);
        if (child != nullptr)
            result = manager->SendMessage(child, message);
    }
}

bool MessageQueue::DeliverToInstances(HuxClass* record, Message* message)
{
    // A snapshot, as the live lock is not held while handlers run. A receiver may drop the last
    // reference to another instance, so every instance someone holds is held here too until
    // the walk ends; an instance at count 0 cannot be held (a reference taken and dropped would
    // destroy it), so it is looked up again when its turn comes.
    m_instances.clear();
    record->ForEachLiveInstance(
        [this](HuxObjectBase* part)
        {
            BaseTask* task = BaseTask::FromLivePart(part);
            const bool held = task->GetRefCount() > 0;
            if (held)
                task->AddRef();
            m_instances.push_back(SnapshotEntry{task, held});
        });
    bool goOn = true;
    for (size_t i = 0; i < m_instances.size() && goOn; ++i)
    {
        const SnapshotEntry entry = m_instances[i];
        if (IsStillLive(record, entry))
            goOn = entry.task->HandleMessage(message) >= 0;
    }
    // A receiver dropped by its owner during the walk goes here, with the walk's reference.
    for (const SnapshotEntry& entry : m_instances)
    {
        if (entry.held)
            entry.task->Release();
    }
    m_instances.clear();
    return goOn;
}

bool MessageQueue::IsStillLive(HuxClass* record, const SnapshotEntry& entry)
{
    // Held: live while someone besides this walk holds it.
    if (entry.held)
        return entry.task->GetRefCount() > 1;
    bool found = false;
    record->ForEachLiveInstance([&](HuxObjectBase* part)
                                { found = found || BaseTask::FromLivePart(part) == entry.task; });
    return found;
}

void MessageQueue::DeliverToClass(Message* message, HuxClass* target, bool toSubclasses)
{
    if (!DeliverToInstances(target, message) || !toSubclasses)
        return;
    // Every record of the engine's class lists that derives from the target, the target itself
    // excluded so its instances hear the message once.
    for (HuxClass* head :
         {HuxClass::GetInitialisedHead(), HuxClass::GetPendingHead(), HuxClass::GetStartupChainHead()})
    {
        for (HuxClass* record = head; record != nullptr; record = record->GetLink())
        {
            if (record == target || !BaseTask::ClassDerivesFrom(record, target))
                continue;
            if (!DeliverToInstances(record, message))
                return;
        }
    }
}

void MessageQueue::Clear(MessageRing* ring)
{
    for (uint32_t buffer = 0; buffer < 2; ++buffer)
    {
        m_write[buffer] = 0;
        if (ring != nullptr)
            ring->Unpin(buffer);
    }
}
