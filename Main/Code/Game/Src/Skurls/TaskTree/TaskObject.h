// TaskObject: a node of the game task tree. Every game object that lives during play (the game
// flow, the flow logics, the in-match managers, every entity) is one. TaskMan holds the root
// and walks the tree: a node is updated once per logic frame while running, render-updated,
// paused and resumed alone or with its subtree, and saved into whole-game snapshots through
// the snapshot operations below. A parent owns its first child, each child its next sibling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Skurls/TaskTree/GameAllocator.h"
#include "XBase/HuxClass.h"
#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/XString.h"

struct SnapshotCompare;

extern const CLSID CLSID_TaskObject;

// The flags byte.
constexpr uint8_t kTaskFlag_Running = 0x01;       // the update walk calls Update
constexpr uint8_t kTaskFlag_Paused = 0x02;        // paused (set by pausing, cleared by Resume)
constexpr uint8_t kTaskFlag_Closing = 0x04;       // the owning round closes; never cleared here
constexpr uint8_t kTaskFlag_Frozen = 0x08;        // not running: the update walk calls UpdatePaused
constexpr uint8_t kTaskFlag_PauseDeferred = 0x10; // pausing waits for IsReadyToPause
constexpr uint8_t kTaskFlag_RestoreFlags = 0x20;  // LoadSnapshot restores the flags byte
constexpr uint8_t kTaskFlag_OwnerStepped = 0x40;  // stepped by its owner: the frame's walks pass its subtree
constexpr uint8_t kTaskFlag_Cascade = 0x80;       // Pause, Resume and StopSounds reach the children
constexpr uint8_t kTaskFlags_Initial = kTaskFlag_Running | kTaskFlag_RestoreFlags;

// The pending byte (never part of a snapshot).
constexpr uint8_t kTaskPending_Pause = 0x01; // a deferred pause waits for IsReadyToPause

// Every game object lives in the game's allocator (0xCD-filled before construction).
class TaskObject : public HuxObject<IXSerializable, HUX::OnHeap>, public GameAllocated
{
public:

    HUX_BEGIN_INTERFACE_TABLE(TaskObject)
    HUX_INTERFACE_ENTRY(IXSerializable)
    HUX_END_INTERFACE_TABLE()
    HuxClass* GetClass() override { return m_pClass; }
    // Tasks are not serialised as objects: both answer E_NOTIMPL.
    HRESULT Write(IXObjectOutputStream* stream) override;
    HRESULT Read(IXObjectInputStream* stream) override;

    // Once, before the task joins the tree; subclasses read their tuning values here.
    virtual void Initialise();
    // 3, or 2 while a deferred pause waits.
    virtual int32_t GetRunState();
    // Once per logic frame while running. Answers 1.0.
    virtual float Update(float gameTime);
    // Completes a deferred pause once IsReadyToPause agrees: 1.0 when it did, else 0.0.
    virtual float RenderUpdate(float renderTime);
    // In place of Update while frozen. A class that gives it work calls UpdatedWhileFrozen in
    // its constructor: the frame's walks pass a frozen task by without reading it otherwise.
    virtual void UpdatePaused(float gameTime);
    virtual void RestartEffects();
    virtual uint8_t GetRestartFlag();
    virtual void SetRestartFlag(uint8_t value);
    // TaskMan has detached the task.
    virtual void OnDetached();
    // Drops references to other tasks (broadcast when a round closes); clears the restart flag.
    virtual void ReleaseReferences();
    virtual void Shutdown();
    // Freezes the task (deferred when IsPauseDeferred), then the children when cascading.
    virtual void Pause();
    // Running again; closing, deferral, restore and cascade bits stay. Children when cascading.
    virtual void Resume();
    virtual void MarkClosing();
    // Frozen and paused at once; cancels a deferred wait.
    virtual void PauseNow();
    virtual void StopSounds();
    virtual int32_t IsReadyToPause(float time);
    virtual int32_t IsPauseDeferred();

    // ---- snapshots: the most derived class's blocks first, the flags byte last ----
    virtual uint32_t GetSnapshotSize(uint8_t flag);
    virtual int32_t IsDesyncChecked();
    // 0 leaves the task and its whole subtree out of saving and loading.
    virtual int32_t IsSnapshotEnabled();
    virtual void PreSnapshotSave();
    virtual void PreSnapshotLoad();
    // Answers the bytes written.
    virtual uint32_t SaveSnapshot(uint8_t* out);
    // Answers the bytes consumed.
    virtual uint32_t LoadSnapshot(const uint8_t* in);
    // Re-enters a deferred pause that the load could not carry.
    virtual void PostSnapshotLoad();
    // Adds the differing bytes it finds to compare; answers the bytes it covers.
    virtual uint32_t CompareSnapshot(const uint8_t* a, const uint8_t* b, SnapshotCompare* compare,
                                     uint32_t flags);
    virtual const char* GetSnapshotFieldName(uint32_t offset);
    virtual uint32_t GetSnapshotChecksum();
    virtual XString DescribeSnapshot();
    // -1: the real world; a computer player's simulation answers its index.
    virtual int32_t GetSimulationIndex();
    virtual int32_t IsSimulated();

    // Initialise, then appended as the last child; paused at once under a cascading parent
    // that is not running.
    void AddChild(TaskObject* child);
    void SetPauseDeferred() { SetFlags(m_flags | kTaskFlag_PauseDeferred); }
    // The cascade bit on this task and every descendant present now.
    void SetCascadePause();
    void SetRestoreFlagsFromSnapshot(bool on);

    uint8_t GetFlags() const { return m_flags; }
    uint8_t GetPendingFlags() const { return m_pendingFlags; }
    TaskObject* GetFirstChild() const { return m_pFirstChild; }
    TaskObject* GetNextSibling() const { return m_pNextSibling; }
    uint32_t GetChildCount() const { return m_childCount; }

    // The record's factory: a new base task with count 0.
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    // Flags 0x21, no parent, no children; linked into record's live list.
    explicit TaskObject(HuxClass* record = GetStaticClass());
    // Releases the next sibling, then the first child.
    ~TaskObject() override;

    // Every change of the flags or the pending byte goes through these: the parent's list of
    // the children its walks visit is kept by them.
    void SetFlags(uint8_t flags);
    void SetPendingFlags(uint8_t pending);
    // UpdatePaused does work: the update walk calls it on this task while frozen.
    void UpdatedWhileFrozen();

private:
    friend class TaskMan;

    // The children the frame's walks must visit, in order, as of a count of the list's edits:
    // pooled tasks lie frozen by the hundred under their manager, and reading each of them
    // twice a frame only to pass it by is most of the walks' cost.
    struct WalkedChildren
    {
        std::vector<TaskObject*> tasks;
        uint32_t edits = 0;
    };

    // Something changed that a walk of this task's children reads (a link, a child's flags).
    void ChildrenEdited() { ++m_childEdits; }

    uint8_t m_flags = kTaskFlags_Initial;
    uint8_t m_pendingFlags = 0;
    uint8_t m_updatedWhileFrozen = 0;
    HuxClass* m_pClass;
    TaskObject* m_pFirstChild = nullptr;
    TaskObject* m_pNextSibling = nullptr;
    // The task whose list holds this one (not counted: the list holds the reference).
    TaskObject* m_pParent = nullptr;
    uint32_t m_childCount = 0;
    uint32_t m_childEdits = 0;
    uint8_t m_restartFlag = 0;
    std::unique_ptr<WalkedChildren> m_pWalked;
};

// Calls op on each child in order, holding the current child and its next sibling across the
// call, so that op may detach either.
template <class Op> void ForEachChild(TaskObject* parent, Op op)
{
    HuxPtr<TaskObject> child = parent->GetFirstChild();
    while (child)
    {
        HuxPtr<TaskObject> next = child->GetNextSibling();
        op(child.Get());
        child = std::move(next);
    }
}
