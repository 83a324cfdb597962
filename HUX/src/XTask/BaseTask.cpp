/*
 * Gives tasks their identity, their default answers and their listener lists. The constructor ties
 * a task to a class record and takes an id; birth and death messages later set and clear its
 * handle. The update defaults end scheduling, so a subclass overrides the one its mode calls.
 * Listener nodes belong to whoever supplied them: a task only links them.
 */
#include "XTask/BaseTask.h"

#include <atomic>
#include <bit>

#include "XBase/HuxClassRegistrar.h"
#include "XTask/TaskBirthMessage.h"
#include "XTask/TaskQueryMessage.h"
#include "XTask/XTaskModule.h"

static_assert(std::bit_cast<uint32_t>(kTaskLogicStep) == 0x3C888889u,
              "the logic step is 1/60 in single precision");
static_assert(std::bit_cast<uint32_t>(kTaskNever) == 0x7F7FFFFFu, "never is FLT_MAX");

namespace
{
// Tasks are made on the logic worker as well as on the frame thread.
constinit std::atomic<uint32_t> g_nextObjectId{0};

constexpr HuxClassDescriptor kDescriptor = {"BaseTask", 0, sizeof(BaseTask), nullptr, &g_XAppModule, 0,
                                            0,          0, nullptr};

HuxClassRegistrar s_registrar(BaseTask::GetStaticClass());

// Parent chains end at a record that is its own parent; a bound keeps a malformed chain finite.
constexpr int kMaxClassDepth = 64;
} // namespace

HuxClass* BaseTask::GetStaticClass()
{
    // Naming itself as parent marks this record as the root, where ClassDerivesFrom stops
    // climbing.
    static HuxClass record(&kDescriptor, &record, nullptr);
    return &record;
}

// Relaxed order is enough for the id: the atomic add keeps ids distinct across threads, and no
// other data depends on it.
BaseTask::BaseTask(HuxClass* record)
    : m_pClass(record != nullptr ? record : GetStaticClass()),
      m_objectId(g_nextObjectId.fetch_add(1, std::memory_order_relaxed))
{
    HuxClass::AddInstance(m_pClass, this);
}

BaseTask::~BaseTask()
{
    // Relies on Unlink moving m_pListeners to the next node; each pass takes off the head.
    while (m_pListeners != nullptr)
        m_pListeners->Unlink();
}

// Only a snapshot: another thread may take this id before the caller acts on it.
uint32_t BaseTask::PeekNextObjectId()
{
    return g_nextObjectId.load(std::memory_order_relaxed);
}

HRESULT BaseTask::Write(IXObjectOutputStream*)
{
    return E_NOTIMPL;
}

HRESULT BaseTask::Read(IXObjectInputStream*)
{
    return E_NOTIMPL;
}

float BaseTask::Update(float)
{
    return kTaskNever;
}

float BaseTask::UpdateScheduled(float)
{
    return kTaskNever;
}

float BaseTask::UpdateEveryFrame(float)
{
    return kTaskNever;
}

uint32_t BaseTask::GetUpdateFlags()
{
    return kTaskUpdateFlag_Scheduled;
}

int32_t BaseTask::HandleMessage(Message* message)
{
    if (message == nullptr)
        return 0;
    switch (message->Type)
    {
    case kTaskMsg_Death:
        m_handle = kTaskHandle_None;
        break;
    case kTaskMsg_Query:
        static_cast<TaskQueryMessage*>(message)->Answered = 1;
        break;
    case kTaskMsg_Birth:
        // With bit 31 masked off, 0x80000012 is stored as 0x12.
        m_handle = static_cast<TaskBirthMessage*>(message)->Handle & kTaskHandle_ValueMask;
        break;
    default:
        break;
    }
    return 0;
}

HRESULT BaseTask::AddListener(BaseTask* owner, BaseTask* handler, TaskListenerNode* node, uint32_t value,
                              TaskListenerMethod method)
{
    if (owner == nullptr || node == nullptr)
        return E_POINTER;
    // A node moves rather than sitting in two lists at once.
    node->Unlink();
    node->Owner = owner;
    node->Handler = handler;
    node->Value = value;
    node->Method = method != nullptr ? method : &BaseTask::HandleMessage;
    node->Prev = nullptr;
    // Unlinking came first, so the head read here cannot be node itself. With A listed, adding B
    // gives B, A.
    node->Next = owner->m_pListeners;
    if (owner->m_pListeners != nullptr)
        owner->m_pListeners->Prev = node;
    owner->m_pListeners = node;
    return S_OK;
}

bool BaseTask::ClassDerivesFrom(const HuxClass* record, const HuxClass* ancestor)
{
    for (int depth = 0; record != nullptr && depth < kMaxClassDepth; ++depth)
    {
        if (record == ancestor)
            return true;
        const HuxClass* parent = record->GetParent();
        // Tested after the comparison, so the root still matches when it is the ancestor sought.
        if (parent == record)
            return false;
        record = parent;
    }
    return false;
}

bool BaseTask::IsTaskClass(const HuxClass* record)
{
    return ClassDerivesFrom(record, GetStaticClass());
}
