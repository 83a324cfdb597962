/*
 * Runs the pause state and snapshot byte of a tree node, and gives the default answers that
 * subclasses override. State sits in two bytes, flags and pending; changes made here go through
 * SetFlags or SetPendingFlags, which count an edit on the parent. A pause lands at once through
 * PauseNow or, when deferred, sets a pending bit that RenderUpdate clears once IsReadyToPause
 * agrees. A snapshot carries only the flags byte, so PostSnapshotLoad has to restore the wait.
 */
#include "Skurls/TaskTree/TaskObject.h"

#include <utility>

#include "Skurls/AI/SimulationScope.h"
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/HuxPtr.h"

const CLSID CLSID_TaskObject = {0x4F6A2D90, 0xB83E, 0x4C15, {0x97, 0x2D, 0x05, 0xBE, 0x6C, 0x31, 0xF4, 0x8A}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "TaskObject", 0, sizeof(TaskObject), &CLSID_TaskObject, &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(TaskObject::GetStaticClass());

} // namespace

HuxClass* TaskObject::GetStaticClass()
{
    // Built on the first call, so the registrar and the constructors can reach the record whatever
    // the order of static initialisation.
    static HuxClass record(&kDescriptor, &record, &TaskObject::Create);
    return &record;
}

IXUnknown* TaskObject::Create()
{
    return static_cast<IXSerializable*>(new TaskObject);
}

TaskObject::TaskObject(HuxClass* record) : m_pClass(record != nullptr ? record : GetStaticClass())
{
    HuxClass::AddInstance(m_pClass, this);
}

TaskObject::~TaskObject()
{
    // A child someone else still holds outlives this list: it no longer reports to it.
    for (TaskObject* child = m_pFirstChild; child != nullptr; child = child->m_pNextSibling)
    {
        if (child->m_pParent == this)
            child->m_pParent = nullptr;
    }
    // The sibling chain is let go of in a loop rather than by each sibling's destructor in
    // turn, so a long child list never nests destructors as deep as it is long.
    TaskObject* next = std::exchange(m_pNextSibling, nullptr);
    while (next != nullptr)
    {
        // With a count of 1 the Release below destroys next, so its own sibling is taken over
        // first. With a higher count next lives on and keeps its chain, and the loop ends.
        TaskObject* after = next->GetRefCount() == 1 ? std::exchange(next->m_pNextSibling, nullptr) : nullptr;
        next->Release();
        next = after;
    }
    if (TaskObject* child = std::exchange(m_pFirstChild, nullptr))
        child->Release();
}

void TaskObject::SetFlags(uint8_t flags)
{
    // An unchanged byte counts no edit, so repeated pauses do not make the parent's list of walked
    // children stale.
    if (flags == m_flags)
        return;
    m_flags = flags;
    if (m_pParent != nullptr)
        m_pParent->ChildrenEdited();
}

void TaskObject::SetPendingFlags(uint8_t pending)
{
    if (pending == m_pendingFlags)
        return;
    m_pendingFlags = pending;
    if (m_pParent != nullptr)
        m_pParent->ChildrenEdited();
}

void TaskObject::UpdatedWhileFrozen()
{
    m_updatedWhileFrozen = 1;
    if (m_pParent != nullptr)
        m_pParent->ChildrenEdited();
}

HRESULT TaskObject::Write(IXObjectOutputStream*)
{
    return E_NOTIMPL;
}

HRESULT TaskObject::Read(IXObjectInputStream*)
{
    return E_NOTIMPL;
}

void TaskObject::Initialise() {}

int32_t TaskObject::GetRunState()
{
    return (m_pendingFlags & kTaskPending_Pause) != 0 ? 2 : 3;
}

float TaskObject::Update(float)
{
    return 1.0f;
}

float TaskObject::RenderUpdate(float renderTime)
{
    if ((m_pendingFlags & kTaskPending_Pause) == 0 || IsReadyToPause(renderTime) == 0)
        return 0.0f;
    PauseNow();
    return 1.0f;
}

void TaskObject::UpdatePaused(float) {}

void TaskObject::RestartEffects() {}

uint8_t TaskObject::GetRestartFlag()
{
    return m_restartFlag;
}

void TaskObject::SetRestartFlag(uint8_t value)
{
    m_restartFlag = value;
}

void TaskObject::OnDetached() {}

void TaskObject::ReleaseReferences()
{
    m_restartFlag = 0;
}

void TaskObject::Shutdown() {}

void TaskObject::Pause()
{
    if (IsPauseDeferred() != 0)
    {
        // Frozen for the update walk at once; the render walk finishes the pause.
        SetFlags(static_cast<uint8_t>((m_flags & ~0x03) | 0x0A));
        SetPendingFlags(m_pendingFlags | kTaskPending_Pause);
    }
    else
    {
        PauseNow();
    }
    // Each child decides for itself whether its pause is deferred, and hands it on only if it has
    // the cascade bit too.
    if ((m_flags & kTaskFlag_Cascade) != 0)
        ForEachChild(this, [](TaskObject* child) { child->Pause(); });
}

void TaskObject::Resume()
{
    SetPendingFlags(m_pendingFlags & static_cast<uint8_t>(~kTaskPending_Pause));
    // The mask 0xF4 drops running, paused and frozen: a cascading paused task at 0xAA becomes
    // 0xA0, then 0xA1.
    SetFlags(static_cast<uint8_t>((m_flags & 0xF4) | kTaskFlag_Running));
    if ((m_flags & kTaskFlag_Cascade) != 0)
        ForEachChild(this, [](TaskObject* child) { child->Resume(); });
}

void TaskObject::MarkClosing()
{
    SetFlags(m_flags | kTaskFlag_Closing);
}

void TaskObject::PauseNow()
{
    SetPendingFlags(m_pendingFlags & static_cast<uint8_t>(~kTaskPending_Pause));
    SetFlags(static_cast<uint8_t>((m_flags & ~0x03) | 0x0A));
}

void TaskObject::StopSounds()
{
    if ((m_flags & kTaskFlag_Cascade) != 0)
        ForEachChild(this, [](TaskObject* child) { child->StopSounds(); });
}

int32_t TaskObject::IsReadyToPause(float)
{
    return 1;
}

int32_t TaskObject::IsPauseDeferred()
{
    return (m_flags & kTaskFlag_PauseDeferred) != 0 ? 1 : 0;
}

// Must agree with the single byte SaveSnapshot writes; an override that adds data has to grow
// both.
uint32_t TaskObject::GetSnapshotSize(uint8_t)
{
    return 1;
}

int32_t TaskObject::IsDesyncChecked()
{
    return 1;
}

int32_t TaskObject::IsSnapshotEnabled()
{
    return 1;
}

void TaskObject::PreSnapshotSave() {}

void TaskObject::PreSnapshotLoad() {}

uint32_t TaskObject::SaveSnapshot(uint8_t* out)
{
    return Snapshot::WriteBytes("TaskObject", out, &m_flags, 1);
}

uint32_t TaskObject::LoadSnapshot(const uint8_t* in)
{
    uint32_t differing = 0;
    const uint8_t* from = Snapshot::ReportDiff("TaskObject", &m_flags, in, 1, IsDesyncChecked(), &differing);
    uint8_t flags = m_flags;
    const uint32_t consumed = Snapshot::ReadBytes(&flags, in, from, 1);
    // The bit is tested on the live flags, not the loaded ones. Without it the byte is still
    // consumed, so the next task's data stays aligned, but the flags are kept.
    if ((m_flags & kTaskFlag_RestoreFlags) != 0)
        SetFlags(flags);
    return consumed;
}

void TaskObject::PostSnapshotLoad()
{
    // The pending bit is not saved: a task saved while its pause waited comes back paused but
    // not waiting, so the wait is entered again.
    if (IsPauseDeferred() != 0 && (m_flags & kTaskFlag_Paused) != 0 && IsReadyToPause(0.0f) == 0)
    {
        // Resume clears the paused state, then Pause takes the deferred branch and sets the
        // pending bit again. With the cascade bit both calls reach the children as well.
        Resume();
        Pause();
    }
}

uint32_t TaskObject::CompareSnapshot(const uint8_t*, const uint8_t*, SnapshotCompare*, uint32_t)
{
    // The flags byte covers pausing, which peers and replays do on their own: no difference.
    return 1;
}

const char* TaskObject::GetSnapshotFieldName(uint32_t)
{
    return "";
}

uint32_t TaskObject::GetSnapshotChecksum()
{
    return 0;
}

XString TaskObject::DescribeSnapshot()
{
    return XString();
}

int32_t TaskObject::GetSimulationIndex()
{
    return -1;
}

int32_t TaskObject::IsSimulated()
{
    // An active simulation scope is enough by itself, even for a task whose index is -1.
    return IsSimulationScopeActive() || GetSimulationIndex() != -1 ? 1 : 0;
}

void TaskObject::AddChild(TaskObject* child)
{
    if (child == nullptr)
        return;
    child->Initialise();
    TaskMan::AttachChild(this, child);
    // The child missed the parent's earlier Pause, so it is paused here; otherwise it would run
    // under a stopped parent. The cascade bit itself is not passed on to it.
    if ((m_flags & kTaskFlag_Cascade) != 0 && (m_flags & kTaskFlag_Running) == 0)
        child->Pause();
}

void TaskObject::SetCascadePause()
{
    SetFlags(m_flags | kTaskFlag_Cascade);
    for (TaskObject* child = m_pFirstChild; child != nullptr; child = child->m_pNextSibling)
        child->SetCascadePause();
}

void TaskObject::SetRestoreFlagsFromSnapshot(bool on)
{
    if (on)
        SetFlags(m_flags | kTaskFlag_RestoreFlags);
    else
        SetFlags(m_flags & static_cast<uint8_t>(~kTaskFlag_RestoreFlags));
}
