// TaskMan: the engine service that owns the game task tree and drives it. Each call of its
// scheduled update is one logic frame: game time advances by the fixed logic step of 1/60 s and
// the frame counter by one unless the game is paused, the tree is update-walked, and the queued
// snapshot requests run. Its every-frame update is the render frame's walk. It edits the tree,
// broadcasts to subtrees and keeps the frame counter that replays and online messages stamp
// their data with. One instance, published by its constructor.
// Cadence: the engine's task manager runs the scheduled update in its fixed 1/60 s steps of the
// task clock, so a logic frame is 1/60 s of game time whatever the display rate, and a headless
// run with a stepped clock gives the same frames at any rate. The step runs on the engine's
// logic worker while the frame's thread waits for it, so the tree is never touched by two
// threads at once; the render frame runs on the frame's thread.
#pragma once

#include <cstdint>
#include <vector>

#include "Skurls/TaskTree/GameAllocator.h"
#include "XBase/HuxPtr.h"
#include "XTask/Service.h"

class GameControllerPoller;
class TaskObject;
struct SnapshotCompare;

extern const CLSID CLSID_TaskMan;

// The logic step: 1/60 s (bits 0x3C888889).
constexpr float kLogicStep = 1.0f / 60.0f;

class TaskMan : public Service, public GameAllocated
{
public:
    TaskMan();

    // One logic frame (the engine's scheduled update calls it); answers the logic step.
    float Update(float frameTime) override;
    // One render frame; answers 0.0.
    float Render(float frameTime);
    // The engine's flag-driven runs: the scheduled update is the logic frame, due again one
    // logic step later; the every-frame update is the render frame.
    float UpdateScheduled(float time) override;
    float UpdateEveryFrame(float time) override;
    // Scheduled and every frame.
    uint32_t GetUpdateFlags() override;
    // Birth: the service base first, then Reset (E_FAIL when the base refused). Death: the
    // service base.
    int32_t HandleMessage(Message* message) override;
    // Releases the root; every time, frame and render-frame field and the size cache to 0.
    void Reset();

    // ---- the tree (main thread only) ----
    // Initialise on the task, then it becomes the root.
    void SetRootTask(TaskObject* task);
    TaskObject* GetRootTask() const { return m_pRoot; }
    // Appends child as parent's last child (a reference taken); no Initialise.
    static void AttachChild(TaskObject* parent, TaskObject* child);
    // Detaches child's subtree, tells the child, unlinks it; a child not in the list is left alone.
    static void DetachChild(TaskObject* parent, TaskObject* child);
    // Detaches every child of task, depth first; task's child count becomes 0.
    static void RemoveAllChildren(TaskObject* task);
    // Relinks child as parent's last child when it is one of parent's children.
    static void MoveChildToEnd(TaskObject* parent, TaskObject* child);
    // From task downwards, depth first, each child after its own subtree; task itself is not
    // called.
    static void BroadcastReleaseReferences(TaskObject* task);
    static void BroadcastMarkClosing(TaskObject* task);
    static void BroadcastShutdown(TaskObject* task);
    static void BroadcastPause(TaskObject* task);

    // Keeps task alive until the general pool's batch that holds a job of the task (a member of
    // it) has run: the walk may let go of the task before the batch, which runs after the walk.
    // Let go of on this thread after the frame's wait (logic thread only).
    void HoldUntilJobsRun(TaskObject* task);
    // What runs on the logic thread after each frame's pool wait, before the held tasks go: the
    // work the pool's jobs queued for the services they share. Each hook once, in the order added.
    using AfterJobsHook = void (*)();
    static void AddAfterJobsHook(AfterJobsHook hook);

    // Drops the snapshot size cache and stores the lock.
    void LockTaskTree(bool locked);
    bool IsTaskTreeLocked() const { return m_locked != 0; }
    // Render frames in which every task is render-updated; -1 until set again.
    void SetRenderFrames(int32_t frames) { m_renderFrames = frames; }
    int32_t GetRenderFrames() const { return m_renderFrames; }

    float GetGameTime() const { return m_gameTime; }
    uint32_t GetFrameCount() const { return m_frameCount; }
    float GetRenderTime() const { return m_renderTime; }
    // A match starts with game time, frame counter and render time at 0.
    void ResetMatchTime();
    // 1 from just before the update walk until the replay driver has run, unless it holds the
    // game paused.
    static uint8_t GetFrameStampOffset();

    // ---- snapshots: the task part is an 8-byte header (game time, frame counter) and then
    // each task's bytes in pre-order, a task whose IsSnapshotEnabled answers 0 skipped with its
    // subtree. Saving and loading must meet the same tree: the size cache goes with every edit
    // of the tree, a save never writes past the buffer it is given, and a load that does not
    // fit the tree loads nothing. ----
    static constexpr uint32_t kSnapshotHeaderSize = 8;
    // 8 plus every task's size, disabled ones too; cached per flag until the tree is edited or
    // LockTaskTree runs.
    uint32_t GetSnapshotSize(uint8_t flag);
    // The same, walked afresh and cached: a task's size can follow its state, which no edit of
    // the tree tells the cache. A save sizes its buffer with this.
    uint32_t MeasureSnapshotSize(uint8_t flag);
    // Writes the task part into the length bytes at out. written gets the bytes after the
    // header, layout a key of the tasks met (each one's class and size, in order) that a load
    // can be checked against. E_INVALIDARG, the part unfinished, when a task would write past
    // length or writes more than its size said.
    HRESULT SaveSnapshot(uint8_t* out, uint32_t length, uint8_t flag, uint32_t* written = nullptr,
                         uint64_t* layout = nullptr);
    // Loads the task part from the length bytes at in. All or nothing: E_INVALIDARG, with no
    // task, time or frame touched, when length cannot hold this tree's part or, given a layout
    // from the save, the tree is not the one that was saved.
    HRESULT LoadSnapshot(const uint8_t* in, uint32_t length, uint8_t flag = 0, const uint64_t* layout = nullptr);
    // The layout key SaveSnapshot would give for this tree now.
    uint64_t GetSnapshotLayout(uint8_t flag);
    // 0 with bit 0 of flags; 1 when the headers differ; else the bytes that differ in the tasks'
    // blocks. Both buffers hold GetSnapshotSize bytes. result, when given, gets the details.
    uint32_t CompareSnapshot(const uint8_t* a, const uint8_t* b, uint32_t flags,
                             SnapshotCompare* result = nullptr);
    // The wrapping sum of GetSnapshotChecksum over task and its subtree, pre-order, but for the
    // subtrees their owner steps.
    static uint32_t GetTreeChecksum(TaskObject* task);

    static TaskMan* GetInstance();
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    // Deletes the pad state, detaches every child of the root, releases the root, clears the
    // published instance.
    ~TaskMan() override;

private:
    void UpdateWalk(TaskObject* task, float gameTime);
    void RenderWalk(TaskObject* task, float renderTime);
    // Nothing either walk does reaches the task: stepped by its owner, or still and not
    // updated while frozen.
    static bool IsPassedByWalks(const TaskObject* task);
    // ForEachChild over the children neither walk passes by, while cached() holds.
    template <class Op, class Cached> void ForEachWalkedChild(TaskObject* parent, Op op, Cached cached);
    void DropSizeCache();
    // Every edit of the tree changes what a snapshot of it holds.
    static void TreeEdited();
    // The link that holds child in the list starting at first, or null when it is not there.
    static TaskObject** FindLink(TaskObject** first, TaskObject* child);
    // Runs whatever is still queued on the general pool, then lets go of the held tasks.
    void ReleaseJobHolds(bool runQueued);

    uint8_t m_sizeValid = 0;
    uint32_t m_cachedSize = 0;
    uint8_t m_cachedFlag = 0;
    HuxPtr<TaskObject> m_pRoot;
    float m_gameTime = 0.0f;
    float m_lastUpdateTime = 0.0f;
    uint32_t m_frameCount = 0;
    float m_lastRenderTime = 0.0f;
    float m_renderTime = 0.0f;
    uint8_t m_locked = 0;
    int32_t m_renderFrames = 0;
    GameControllerPoller* m_pPoller;
    std::vector<HuxPtr<TaskObject>> m_jobHolds;
};
