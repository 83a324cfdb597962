#include "Skurls/TaskTree/TaskMan.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <utility>

#include "Skurls/App/GameApp.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Input/GameControllerPoller.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Replay/InstantReplay.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "Skurls/TaskTree/FrameCost.h"
#include "Skurls/TaskTree/TaskObject.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/HuxByteOrder.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxClock.h"
#include "XBase/XServiceClass.h"
#include "XT/XTThreadPool.h"
#include "XTask/Message.h"
#include "ui/Items/cIP2_2DSystem.h"

const CLSID CLSID_TaskMan = {0x8D41F0A2, 0x2C6B, 0x4E37, {0x9A, 0x58, 0x13, 0xE7, 0x4B, 0xC2, 0x06, 0x9F}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {"TaskMan", 0, sizeof(TaskMan), &CLSID_TaskMan, &g_GameModule, 0,
                                            0,         0, nullptr};
HuxClassRegistrar s_registrar(TaskMan::GetStaticClass());

constinit std::atomic<TaskMan*> g_pInstance{nullptr};
constinit uint8_t g_frameStampOffset = 0;

bool IsHalted()
{
    GameApp* application = GameApp::GetGameInstance();
    return application != nullptr && application->IsHalted();
}

// Pre-order over task and its whole subtree. A task's hook may take a task out of the tree
// (itself, as one the restored state never held would): ForEachChild holds the child visited
// and the one after it, so the walk never reads a task that left and was freed.
template <class Op> void ForEachInTree(TaskObject* task, Op& op)
{
    if (task == nullptr)
        return;
    op(task);
    ForEachChild(task, [&op](TaskObject* child) { ForEachInTree(child, op); });
}

// Pre-order over task and its subtree but for the subtrees their owner steps (which the frame's
// walks pass too).
template <class Op> void ForEachFramedTask(TaskObject* task, Op& op)
{
    if (task == nullptr || (task->GetFlags() & kTaskFlag_OwnerStepped) != 0)
        return;
    op(task);
    ForEachChild(task, [&op](TaskObject* child) { ForEachFramedTask(child, op); });
}

// The same walk for a pass that only reads the tasks (a checksum): nothing it calls takes a task
// out of the tree, so it holds no counts. Taken every frame wherever runs are compared, where
// holding two counts a task cost a sixth of the checksum's time.
template <class Op> void ForEachFramedTaskReading(TaskObject* task, Op& op)
{
    if (task == nullptr || (task->GetFlags() & kTaskFlag_OwnerStepped) != 0)
        return;
    op(task);
    for (TaskObject* child = task->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
        ForEachFramedTaskReading(child, op);
}

// Pre-order over the tasks that take part in saving and loading: a task whose
// IsSnapshotEnabled answers 0 is skipped with its subtree. op answers false to stop.
template <class Op> bool ForEachSnapshotTask(TaskObject* task, Op& op)
{
    if (task == nullptr || task->IsSnapshotEnabled() == 0)
        return true;
    if (!op(task))
        return false;
    bool going = true;
    ForEachChild(task,
                 [&op, &going](TaskObject* child)
                 {
                     if (going)
                         going = ForEachSnapshotTask(child, op);
                 });
    return going;
}

const char* ClassName(TaskObject* task)
{
    HuxClass* record = task->GetClass();
    return record != nullptr && record->GetDescriptor() != nullptr ? record->GetDescriptor()->name : "?";
}

// What decides where each task's bytes lie in a task part: the tasks met by the save walk, in
// order, each by its class and its size. Kept in memory with a snapshot, never stored in it.
class LayoutKey
{
public:
    void Add(TaskObject* task, uint32_t size)
    {
        Mix(reinterpret_cast<uintptr_t>(task->GetClass()));
        Mix(size);
    }
    uint64_t Get() const { return m_value; }

private:
    void Mix(uint64_t word)
    {
        m_value ^= word;
        m_value *= 0x9E3779B97F4A7C15ull;
        m_value ^= m_value >> 29;
    }
    uint64_t m_value = 0x84222325CBF29CE4ull;
};

template <class Op> void Broadcast(TaskObject* task, Op op)
{
    if (task == nullptr)
        return;
    ForEachChild(task,
                 [&op](TaskObject* child)
                 {
                     Broadcast(child, op);
                     op(child);
                 });
}
} // namespace

HuxClass* TaskMan::GetStaticClass()
{
    static XServiceClass record(&kDescriptor, Service::GetStaticClass(), &TaskMan::Create);
    return &record;
}

IXUnknown* TaskMan::Create()
{
    return static_cast<IXSerializable*>(new TaskMan);
}

TaskMan* TaskMan::GetInstance()
{
    return g_pInstance.load(std::memory_order_acquire);
}

uint8_t TaskMan::GetFrameStampOffset()
{
    return g_frameStampOffset;
}

TaskMan::TaskMan() : Service(GetStaticClass()), m_pPoller(new GameControllerPoller)
{
    g_pInstance.store(this, std::memory_order_release);
}

TaskMan::~TaskMan()
{
    ReleaseJobHolds(true);
    delete m_pPoller;
    m_pPoller = nullptr;
    DropSizeCache();
    m_locked = 0;
    if (m_pRoot)
    {
        RemoveAllChildren(m_pRoot);
        m_pRoot->m_childCount = 0;
    }
    m_pRoot.Reset();
    TaskMan* self = this;
    g_pInstance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

// ---- the engine's runs --------------------------------------------------------------------

uint32_t TaskMan::GetUpdateFlags()
{
    return kTaskUpdateFlag_Scheduled | kTaskUpdateFlag_EveryFrame;
}

float TaskMan::UpdateScheduled(float time)
{
    return Update(time);
}

float TaskMan::UpdateEveryFrame(float time)
{
    Render(time);
    return 0.0f;
}

int32_t TaskMan::HandleMessage(Message* message)
{
    if (message != nullptr && message->Type == kTaskMsg_Birth)
    {
        if (Service::HandleMessage(message) < 0)
            return E_FAIL;
        Reset();
        return 0;
    }
    // The death message: nothing of the service's own to do before the base.
    return Service::HandleMessage(message);
}

void TaskMan::Reset()
{
    m_pRoot.Reset();
    m_sizeValid = 0;
    m_renderFrames = 0;
    m_renderTime = 0.0f;
    m_gameTime = 0.0f;
    m_lastUpdateTime = 0.0f;
    m_lastRenderTime = 0.0f;
    m_frameCount = 0;
    m_pPoller->Reset();
}

void TaskMan::ResetMatchTime()
{
    m_gameTime = 0.0f;
    m_frameCount = 0;
    m_renderTime = 0.0f;
}

namespace
{
constexpr uint32_t kMaxAfterJobsHooks = 8;
TaskMan::AfterJobsHook s_afterJobs[kMaxAfterJobsHooks] = {};
uint32_t s_afterJobsCount = 0;

void RunAfterJobsHooks()
{
    for (uint32_t i = 0; i < s_afterJobsCount; ++i)
        s_afterJobs[i]();
}
} // namespace

// ---- the logic frame ----------------------------------------------------------------------

float TaskMan::Update(float frameTime)
{
    FrameCost::MarkFrameThread();
    if (!IsHalted())
        Platform::Pump(1);
    m_pPoller->Update(frameTime);
    ReplayMan* replay = ReplayMan::GetInstance();
    if (replay != nullptr)
        replay->FeedFrame();
    NetGame::ResetFrameCounter();
    NetGame::ApplyReceivedEvents();
    UserMan::Update();
    LogicalGuiInput::Update();
    NetGame::Send();
    if (replay != nullptr)
        replay->EndFrame();
    if (cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance())
        ui->Update(0, frameTime, frameTime - m_lastUpdateTime);
    NetGame::LateUpdate();

    const bool paused = Game::IsPaused();
    if (!(paused && MatchSpec::IsNetworkGame()))
        Gui::Update();
    if (!paused)
    {
        m_gameTime += kLogicStep;
        m_frameCount += 1;
    }

    g_frameStampOffset = 1;
    if (!paused)
    {
        if (WS_System* world = WS_System::GetInstance())
            world->SetLogicFrame(1);
    }
    {
        const FrameCost::Scope walk(FrameCost::kPart_World);
        UpdateWalk(m_pRoot, m_gameTime);
    }
    m_lastUpdateTime = frameTime;

    // Jobs the walk queued (physics, creatures) finish before the frame goes on. This thread
    // takes its share: an idle frame's few short jobs are done before a sleeping worker could
    // have woken.
    XTThreadPool* pool = XTThreadPool::GetInstance();
    {
        const FrameCost::Scope jobs(FrameCost::kPart_Physics);
        pool->Run();
    }
    RunAfterJobsHooks();
    ReleaseJobHolds(false);

    if (InstantReplay::Tick())
        g_frameStampOffset = 0;
    GameSnapshot::ProcessRequests();
    return kLogicStep;
}

void TaskMan::AddAfterJobsHook(AfterJobsHook hook)
{
    if (hook == nullptr || s_afterJobsCount >= kMaxAfterJobsHooks)
        return;
    for (uint32_t i = 0; i < s_afterJobsCount; ++i)
    {
        if (s_afterJobs[i] == hook)
            return;
    }
    s_afterJobs[s_afterJobsCount++] = hook;
}

void TaskMan::HoldUntilJobsRun(TaskObject* task)
{
    if (task != nullptr)
        m_jobHolds.emplace_back(task);
}

void TaskMan::ReleaseJobHolds(bool runQueued)
{
    if (m_jobHolds.empty())
        return;
    // A held task's job never stays queued behind the task it belongs to.
    if (runQueued)
    {
        XTThreadPool::GetInstance()->Run();
    }
    // A task let go of here may be the last reference to others: release from a list no
    // destructor can reach.
    std::vector<HuxPtr<TaskObject>> held;
    held.swap(m_jobHolds);
    held.clear();
    // The list's room serves the next frame.
    if (m_jobHolds.empty())
        m_jobHolds.swap(held);
}

void TaskMan::UpdateWalk(TaskObject* task, float gameTime)
{
    // A subtree its owner steps (a computer player's simulation world) is no part of the frame.
    if (task == nullptr || (task->m_flags & kTaskFlag_OwnerStepped) != 0)
        return;
    const uint8_t state = task->m_flags & (kTaskFlag_Running | kTaskFlag_Frozen);
    if (state == kTaskFlag_Running)
    {
        task->Update(gameTime);
        ForEachWalkedChild(task, [this, gameTime](TaskObject* child) { UpdateWalk(child, gameTime); },
                           [] { return true; });
    }
    else if ((state & kTaskFlag_Frozen) != 0)
    {
        task->UpdatePaused(gameTime);
    }
}

bool TaskMan::IsPassedByWalks(const TaskObject* task)
{
    if ((task->m_flags & kTaskFlag_OwnerStepped) != 0)
        return true;
    if ((task->m_pendingFlags & kTaskPending_Pause) != 0)
        return false;
    const uint8_t state = task->m_flags & (kTaskFlag_Running | kTaskFlag_Frozen);
    if (state == kTaskFlag_Running)
        return false;
    return (state & kTaskFlag_Frozen) == 0 || task->m_updatedWhileFrozen == 0;
}

template <class Op, class Cached> void TaskMan::ForEachWalkedChild(TaskObject* parent, Op op, Cached cached)
{
    // A short list is walked as it stands; the cached list pays only where many children lie
    // still.
    constexpr uint32_t kCachedFrom = 16;
    if (parent->m_childCount < kCachedFrom || !cached())
    {
        ForEachChild(parent, op);
        return;
    }
    std::unique_ptr<TaskObject::WalkedChildren>& walked = parent->m_pWalked;
    if (!walked || walked->edits != parent->m_childEdits)
    {
        if (!walked)
            walked = std::make_unique<TaskObject::WalkedChildren>();
        walked->tasks.clear();
        for (TaskObject* child = parent->m_pFirstChild; child != nullptr; child = child->m_pNextSibling)
        {
            if (!IsPassedByWalks(child))
                walked->tasks.push_back(child);
        }
        walked->edits = parent->m_childEdits;
    }
    // The children passed by between two visited ones would do nothing and change nothing.
    // Once a visit edits the list or a child's flags, the rest is walked as it stands from
    // the sibling the visited child had before its visit, as the plain walk goes on.
    const uint32_t edits = parent->m_childEdits;
    const std::vector<TaskObject*>& tasks = walked->tasks;
    for (size_t i = 0; i < tasks.size(); ++i)
    {
        HuxPtr<TaskObject> child = tasks[i];
        HuxPtr<TaskObject> next = child->m_pNextSibling;
        op(child.Get());
        if (parent->m_childEdits != edits || !cached())
        {
            child = std::move(next);
            while (child)
            {
                next = child->m_pNextSibling;
                op(child.Get());
                child = std::move(next);
            }
            return;
        }
    }
}

// ---- the render frame ---------------------------------------------------------------------

float TaskMan::Render(float frameTime)
{
    if (IsHalted())
        return 0.0f;
    Platform::Pump(0);
    NetGame::RenderUpdate();
    if (cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance())
        ui->Render(0, frameTime, frameTime - m_lastRenderTime);
    Gui::Render();

    m_renderTime += frameTime - m_lastRenderTime;
    if (Game::IsPaused() && m_renderFrames == 0)
        m_renderFrames = 1;
    RenderWalk(m_pRoot, m_renderTime);
    if (m_renderFrames >= 1)
        m_renderFrames -= 1;
    m_lastRenderTime = frameTime;
    return 0.0f;
}

void TaskMan::RenderWalk(TaskObject* task, float renderTime)
{
    if (task == nullptr || (task->m_flags & kTaskFlag_OwnerStepped) != 0)
        return;
    const bool waiting = (task->m_pendingFlags & kTaskPending_Pause) != 0;
    const bool running = (task->m_flags & (kTaskFlag_Running | kTaskFlag_Frozen)) == kTaskFlag_Running;
    if (!waiting && !running && m_renderFrames == 0)
        return;
    task->RenderUpdate(renderTime);
    // While every task is render-updated the frozen ones are visited too.
    ForEachWalkedChild(task, [this, renderTime](TaskObject* child) { RenderWalk(child, renderTime); },
                       [this] { return m_renderFrames == 0; });
}

// ---- the tree -----------------------------------------------------------------------------

void TaskMan::SetRootTask(TaskObject* task)
{
    if (task != nullptr)
        task->Initialise();
    m_pRoot = task;
    DropSizeCache();
}

void TaskMan::AttachChild(TaskObject* parent, TaskObject* child)
{
    if (parent == nullptr || child == nullptr)
        return;
    TaskObject** link = &parent->m_pFirstChild;
    while (*link != nullptr)
        link = &(*link)->m_pNextSibling;
    child->AddRef();
    *link = child;
    child->m_pParent = parent;
    parent->m_childCount += 1;
    parent->ChildrenEdited();
    TreeEdited();
}

TaskObject** TaskMan::FindLink(TaskObject** first, TaskObject* child)
{
    for (TaskObject** link = first; *link != nullptr; link = &(*link)->m_pNextSibling)
    {
        if (*link == child)
            return link;
    }
    return nullptr;
}

void TaskMan::DetachChild(TaskObject* parent, TaskObject* child)
{
    if (parent == nullptr || child == nullptr)
        return;
    if (FindLink(&parent->m_pFirstChild, child) == nullptr)
        return;
    HuxPtr<TaskObject> hold = child;
    // The child's own subtree goes first; its child count stays as it was.
    const uint32_t count = child->m_childCount;
    RemoveAllChildren(child);
    child->m_childCount = count;
    child->OnDetached();
    // The child's hooks may have changed the list: look again.
    TaskObject** link = FindLink(&parent->m_pFirstChild, child);
    if (link == nullptr)
        return;
    *link = std::exchange(child->m_pNextSibling, nullptr);
    if (child->m_pParent == parent)
        child->m_pParent = nullptr;
    parent->m_childCount -= 1;
    parent->ChildrenEdited();
    TreeEdited();
    child->Release();
}

void TaskMan::RemoveAllChildren(TaskObject* task)
{
    if (task == nullptr)
        return;
    HuxPtr<TaskObject> child = task->m_pFirstChild;
    while (child)
    {
        const uint32_t count = child->m_childCount;
        RemoveAllChildren(child);
        child->m_childCount = count;
        child->OnDetached();
        // The elder sibling's reference on the next one is dropped with the link.
        HuxPtr<TaskObject> next = child->m_pNextSibling;
        if (TaskObject* link = std::exchange(child->m_pNextSibling, nullptr))
            link->Release();
        if (child->m_pParent == task)
            child->m_pParent = nullptr;
        child = std::move(next);
    }
    if (TaskObject* first = std::exchange(task->m_pFirstChild, nullptr))
        first->Release();
    task->m_childCount = 0;
    task->ChildrenEdited();
    TreeEdited();
}

void TaskMan::MoveChildToEnd(TaskObject* parent, TaskObject* child)
{
    if (parent == nullptr || child == nullptr)
        return;
    TaskObject** link = FindLink(&parent->m_pFirstChild, child);
    if (link == nullptr || child->m_pNextSibling == nullptr)
        return;
    // The reference the link held moves with the child to the end of the list.
    *link = std::exchange(child->m_pNextSibling, nullptr);
    TaskObject** last = link;
    while (*last != nullptr)
        last = &(*last)->m_pNextSibling;
    *last = child;
    parent->ChildrenEdited();
    TreeEdited();
}

void TaskMan::BroadcastReleaseReferences(TaskObject* task)
{
    Broadcast(task, [](TaskObject* child) { child->ReleaseReferences(); });
}

void TaskMan::BroadcastMarkClosing(TaskObject* task)
{
    Broadcast(task, [](TaskObject* child) { child->MarkClosing(); });
}

void TaskMan::BroadcastShutdown(TaskObject* task)
{
    Broadcast(task, [](TaskObject* child) { child->Shutdown(); });
}

void TaskMan::BroadcastPause(TaskObject* task)
{
    Broadcast(task, [](TaskObject* child) { child->Pause(); });
}

void TaskMan::DropSizeCache()
{
    m_sizeValid = 0;
    m_cachedSize = 0;
    m_cachedFlag = 0;
}

void TaskMan::TreeEdited()
{
    // The edit may be of a subtree not yet attached: dropping the cache then costs one walk.
    if (TaskMan* tasks = GetInstance())
        tasks->DropSizeCache();
}

void TaskMan::LockTaskTree(bool locked)
{
    DropSizeCache();
    m_locked = locked ? 1 : 0;
}

// ---- snapshots ----------------------------------------------------------------------------

uint32_t TaskMan::GetSnapshotSize(uint8_t flag)
{
    if (m_sizeValid != 0 && m_cachedFlag == flag)
        return m_cachedSize;
    return MeasureSnapshotSize(flag);
}

uint32_t TaskMan::MeasureSnapshotSize(uint8_t flag)
{
    // The worlds a computer player steps are in no save: they leave no slack in its size.
    uint32_t size = kSnapshotHeaderSize;
    auto add = [&size, flag](TaskObject* task) { size += task->GetSnapshotSize(flag); };
    ForEachFramedTask(m_pRoot, add);
    m_sizeValid = 1;
    m_cachedSize = size;
    m_cachedFlag = flag;
    return size;
}

uint64_t TaskMan::GetSnapshotLayout(uint8_t flag)
{
    LayoutKey key;
    auto add = [&key, flag](TaskObject* task)
    {
        key.Add(task, task->GetSnapshotSize(flag));
        return true;
    };
    ForEachSnapshotTask(m_pRoot, add);
    return key.Get();
}

HRESULT TaskMan::SaveSnapshot(uint8_t* out, uint32_t length, uint8_t flag, uint32_t* written, uint64_t* layout)
{
    if (written != nullptr)
        *written = 0;
    if (out == nullptr || length < kSnapshotHeaderSize)
        return E_INVALIDARG;
    auto prepare = [](TaskObject* task) { task->PreSnapshotSave(); };
    ForEachInTree(m_pRoot, prepare);
    HuxStoreLE32(out, std::bit_cast<uint32_t>(m_gameTime));
    HuxStoreLE32(out + 4, m_frameCount);

    // A task writes only when the bytes it says it needs are left: a tree edited since the
    // buffer was sized stops the save rather than writing past it.
    uint32_t offset = kSnapshotHeaderSize;
    LayoutKey key;
    HRESULT hr = S_OK;
    auto save = [&](TaskObject* task)
    {
        const uint32_t size = task->GetSnapshotSize(flag);
        if (size > length - offset)
        {
            GameLogError("snapshot: the task of class %s needs %u bytes at offset %u of a %u-byte task part",
                         ClassName(task), size, offset, length);
            hr = E_INVALIDARG;
            return false;
        }
        const uint32_t count = task->SaveSnapshot(out + offset);
        if (count > size)
        {
            GameLogError("snapshot: the task of class %s wrote %u bytes where it said %u", ClassName(task), count,
                         size);
            hr = E_INVALIDARG;
            return false;
        }
        key.Add(task, size);
        offset += count;
        return true;
    };
    ForEachSnapshotTask(m_pRoot, save);
    if (written != nullptr)
        *written = offset - kSnapshotHeaderSize;
    if (layout != nullptr)
        *layout = key.Get();
    return hr;
}

HRESULT TaskMan::LoadSnapshot(const uint8_t* in, uint32_t length, uint8_t flag, const uint64_t* layout)
{
    // The whole walk is checked before anything changes, so a part that does not fit this tree
    // leaves every task, the time and the frame as they were.
    const uint32_t size = GetSnapshotSize(flag);
    uint64_t needed = kSnapshotHeaderSize;
    LayoutKey key;
    auto measure = [&](TaskObject* task)
    {
        const uint32_t taskSize = task->GetSnapshotSize(flag);
        needed += taskSize;
        key.Add(task, taskSize);
        return true;
    };
    ForEachSnapshotTask(m_pRoot, measure);
    if (in == nullptr || length < size || length < needed)
    {
        GameLogError("snapshot: a task part of %u bytes cannot hold this tree's %u; nothing is loaded", length,
                     size);
        return E_INVALIDARG;
    }
    if (layout != nullptr && *layout != key.Get())
    {
        GameLogError("snapshot: the task part was saved from another tree; nothing is loaded");
        return E_INVALIDARG;
    }

    auto prepare = [](TaskObject* task) { task->PreSnapshotLoad(); };
    ForEachInTree(m_pRoot, prepare);
    m_gameTime = std::bit_cast<float>(HuxLoadLE32(in));
    m_renderTime = m_gameTime;
    m_frameCount = HuxLoadLE32(in + 4);
    uint32_t offset = kSnapshotHeaderSize;
    auto load = [&](TaskObject* task)
    {
        // The walk was measured above; only a class that reads more than it said can run over,
        // and then no task after it reads at all.
        const uint32_t count = task->LoadSnapshot(in + offset);
        if (count > length - offset)
        {
            GameLogError("snapshot: the task of class %s read past the end of the task part", ClassName(task));
            return false;
        }
        offset += count;
        return true;
    };
    ForEachSnapshotTask(m_pRoot, load);
    auto finish = [](TaskObject* task) { task->PostSnapshotLoad(); };
    ForEachInTree(m_pRoot, finish);
    return S_OK;
}

uint32_t TaskMan::CompareSnapshot(const uint8_t* a, const uint8_t* b, uint32_t flags, SnapshotCompare* result)
{
    SnapshotCompare local;
    SnapshotCompare& compare = result != nullptr ? *result : local;
    compare = SnapshotCompare{};
    if ((flags & 1) != 0)
        return 0;
    if (std::memcmp(a, b, kSnapshotHeaderSize) != 0)
        return 1;
    compare.start = a;
    uint32_t offset = kSnapshotHeaderSize;
    auto visit = [&](TaskObject* task)
    {
        offset += task->CompareSnapshot(a + offset, b + offset, &compare, flags);
        return true;
    };
    ForEachSnapshotTask(m_pRoot, visit);
    if (compare.differing != 0)
        GameLog("snapshot compare: %u bytes differ, the first at offset %u of the task part (%s)",
                compare.differing, compare.firstOffset,
                compare.firstClass != nullptr ? compare.firstClass : "?");
    return compare.differing;
}

uint32_t TaskMan::GetTreeChecksum(TaskObject* task)
{
    // A subtree its owner steps (a computer player's simulation worlds, in no save) cannot
    // agree with a loaded match: it counts for nothing.
    uint32_t sum = 0;
    auto add = [&sum](TaskObject* node) { sum += node->GetSnapshotChecksum(); };
    ForEachFramedTaskReading(task, add);
    return sum;
}
