// MessageQueue: the two-buffer queue of messages for the next frame. Posts go into the current
// buffer; at the start of each frame the task manager swaps the buffers and delivers the
// entries of the one that filled, so entries posted during a delivery wait for the next frame.
// An entry targets a task (optionally also its direct children) or a class (every live
// instance, optionally also those of every derived class). A full buffer refuses the post.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxTypes.h"
#include "XTask/TaskHandle.h"

class BaseTask;
class HuxClass;
class Message;
class MessageRing;
class TaskTable;

// The two low bits of an entry's message reference.
constexpr uintptr_t kMessageEntry_ClassTarget = 1; // the target is a class record
constexpr uintptr_t kMessageEntry_Wide = 2;        // also children, or also derived classes
constexpr uintptr_t kMessageEntry_FlagMask = 3;

struct MessageQueueEntry
{
    uintptr_t Message; // message pointer | flags
    uintptr_t Target;  // TaskHandle or HuxClass*
};
static_assert(sizeof(MessageQueueEntry) == 16, "queue entries are 16 bytes");

class MessageQueue
{
public:
    static constexpr uint32_t kEntries = 256;

    MessageQueue() = default;
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // The message must stay intact until delivered; a message built in ring is pinned there.
    // E_OUTOFMEMORY when this frame's buffer is full, E_POINTER for no message.
    HRESULT PostToTask(Message* message, TaskHandle target, bool toChildren, MessageRing* ring);
    // E_INVALIDARG unless the class is a task class. The entry reaches the instances live when
    // it is delivered; one that a receiver lets go of before its turn does not hear it.
    HRESULT PostToClass(Message* message, HuxClass* target, bool toSubclasses, MessageRing* ring);

    // Swaps the buffers and delivers the entries of the one that filled, in posting order.
    void Deliver(TaskTable& table, MessageRing* ring);
    // Drops every entry undelivered.
    void Clear(MessageRing* ring);

    // Entries waiting for the next delivery.
    uint32_t GetPendingCount() const { return m_write[m_current]; }

private:
    HRESULT Append(Message* message, uintptr_t flags, uintptr_t target, MessageRing* ring);
    void DeliverToTask(TaskTable& table, Message* message, TaskHandle target, bool toChildren);
    void DeliverToClass(Message* message, HuxClass* target, bool toSubclasses);
    struct SnapshotEntry
    {
        BaseTask* task;
        bool held; // the walk holds a reference
    };
    // Every live instance of record, newest first, until an answer is negative; answers false then.
    bool DeliverToInstances(HuxClass* record, Message* message);
    // Whether the instance of a snapshot is still live when its turn comes.
    static bool IsStillLive(HuxClass* record, const SnapshotEntry& entry);

    MessageQueueEntry m_entries[2][kEntries] = {};
    uint32_t m_write[2] = {0, 0};
    uint32_t m_current = 0;
    // Reused snapshots: handlers may add and remove tasks while a delivery walks.
    std::vector<TaskHandle> m_children;
    std::vector<SnapshotEntry> m_instances;
};
