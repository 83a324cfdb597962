/*
 * Checks a single task's state and lifetime: its flag byte through pausing, resuming, closing and
 * snapshots, the cascade of a pause to its descendants, and its allocation and release. The flag
 * tests run tables of operations and compare the whole byte after each step, so a bit changed by
 * mistake shows as well. The lifetime tests compare live counts with a count taken at their start,
 * since other objects may exist already.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "RecordingTask.h"
#include "Skurls/Replay/ReplayFileMan.h"
#include "Skurls/Replay/ReplayMan.h"
#include "Skurls/TaskTree/GameAllocator.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"

namespace
{
enum class Op
{
    Pause,
    PauseNow,
    Resume,
    MarkClosing,
    SetPauseDeferred,
    RenderNotReady,
    RenderReady,
    RestoreOff
};

struct Step
{
    Op op;
    // The full byte. The steps below show its bits: 0x01 running, 0x0A paused, 0x04 closing, 0x10
    // deferred pause, 0x20 restore from snapshot.
    uint8_t flags;   // after the operation
    uint8_t pending; // kTaskPending_Pause after it
    // 3 is the normal state, also for a paused task; 2 lasts while a deferred pause waits.
    int32_t runState;
};

void Apply(RecordingTask* task, Op op)
{
    switch (op)
    {
    case Op::Pause:
        task->Pause();
        break;
    case Op::PauseNow:
        task->PauseNow();
        break;
    case Op::Resume:
        task->Resume();
        break;
    case Op::MarkClosing:
        task->MarkClosing();
        break;
    case Op::SetPauseDeferred:
        task->SetPauseDeferred();
        break;
    case Op::RenderNotReady:
        task->ready = 0;
        // While the task is not ready, its render update returns 0 and the pause stays pending.
        EXPECT_EQ(task->RenderUpdate(0.5f), 0.0f);
        break;
    case Op::RenderReady:
        task->ready = 1;
        task->RenderUpdate(0.5f);
        break;
    case Op::RestoreOff:
        task->SetRestoreFlagsFromSnapshot(false);
        break;
    }
}

struct Sequence
{
    const char* name;
    std::vector<Step> steps;
};

class TaskFlagsTest : public ::testing::TestWithParam<Sequence>
{
};

TEST_P(TaskFlagsTest, EachOperationLeavesTheFlagsItShould)
{
    HuxPtr<RecordingTask> task = MakeTask("t", nullptr);
    // A new task is running with the restore bit on, 0x01 + 0x20. The sequences all start from
    // this state.
    EXPECT_EQ(task->GetFlags(), 0x21);
    EXPECT_EQ(task->GetRunState(), 3);
    int index = 0;
    for (const Step& step : GetParam().steps)
    {
        Apply(task, step.op);
        EXPECT_EQ(task->GetFlags(), step.flags) << "step " << index;
        EXPECT_EQ(task->GetPendingFlags() & kTaskPending_Pause, step.pending) << "step " << index;
        EXPECT_EQ(task->GetRunState(), step.runState) << "step " << index;
        ++index;
    }
}

// A pause clears 0x01 and sets 0x0A, a resume does the reverse, and other bits stay: a closing
// task goes 0x25, 0x2E, 0x25. With a deferred pause the flags change at once, 0x31 to 0x3A; what
// waits for a ready render update is the pending bit and run state 2. The names become test names,
// so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Operations, TaskFlagsTest,
    ::testing::Values(
        Sequence{"PauseAndResume",
                 {{Op::Pause, 0x2A, 0, 3}, {Op::Pause, 0x2A, 0, 3}, {Op::Resume, 0x21, 0, 3}}},
        Sequence{"ResumeKeepsClosing",
                 {{Op::MarkClosing, 0x25, 0, 3}, {Op::PauseNow, 0x2E, 0, 3}, {Op::Resume, 0x25, 0, 3}}},
        Sequence{"DeferredPauseWaitsForTheRenderWalk",
                 {{Op::SetPauseDeferred, 0x31, 0, 3},
                  {Op::Pause, 0x3A, 1, 2},
                  {Op::RenderNotReady, 0x3A, 1, 2},
                  {Op::RenderNotReady, 0x3A, 1, 2},
                  {Op::RenderReady, 0x3A, 0, 3},
                  {Op::Resume, 0x31, 0, 3}}},
        Sequence{"ResumeCancelsTheWait",
                 {{Op::SetPauseDeferred, 0x31, 0, 3}, {Op::Pause, 0x3A, 1, 2}, {Op::Resume, 0x31, 0, 3}}},
        Sequence{"RestoreBitOff",
                 {{Op::RestoreOff, 0x01, 0, 3}, {Op::Pause, 0x0A, 0, 3}, {Op::Resume, 0x01, 0, 3}}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return info.param.name; });

TEST(TaskObjectTest, AllocatedMemoryIsFilledBeforeConstruction)
{
    // The memory is read raw, with no object built in it: the allocator itself must have written
    // 0xCD to all 64 bytes.
    void* memory = AllocateObject(64);
    ASSERT_NE(memory, nullptr);
    const unsigned char* bytes = static_cast<const unsigned char*>(memory);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(bytes[i], 0xCD) << i;
    FreeObject(memory);
}

// The game's services are made by class id, as the program makes them, in the game's
// allocator like every game class, and handed back to it at their last release.
TEST(TaskObjectTest, TheGameServicesAreMadeInTheGameAllocator)
{
    const struct
    {
        const char* name;
        HuxClass* record;
    } services[] = {
        {"TaskMan", TaskMan::GetStaticClass()},
        {"ReplayMan", ReplayMan::GetStaticClass()},
        {"ReplayFileMan", ReplayFileMan::GetStaticClass()},
    };
    // The classes must be registered before Huxmo can find them by id.
    HuxRegisterClasses();
    for (const auto& service : services)
    {
        const size_t before = GetLiveObjectCount();
        IXUnknown* made = Huxmo::GetInstance()->CreateInstance(service.record->GetClassId());
        ASSERT_NE(made, nullptr) << service.name;
        EXPECT_EQ(GetLiveObjectCount(), before + 1) << service.name;
        // The object is made with a count of zero, so this pair takes the first reference and
        // drops it as the last, which frees the object.
        made->AddRef();
        made->Release();
        EXPECT_EQ(GetLiveObjectCount(), before) << service.name;
    }
}

TEST(TaskObjectTest, MadeByClassIdAndFreedAtTheLastRelease)
{
    HuxClass* record = TaskObject::GetStaticClass();
    const uint32_t live = record->GetLiveCount();
    // The record makes an object with no reference held. Until AddRef is called below, nothing
    // owns it.
    TaskObject* task = static_cast<TaskObject*>(static_cast<IXSerializable*>(record->CreateInstance()));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->GetRefCount(), 0u) << "the creator takes the first reference";
    EXPECT_EQ(task->AddRef(), 0u) << "AddRef answers the count before";
    EXPECT_EQ(record->GetLiveCount(), live + 1);
    EXPECT_EQ(task->Write(nullptr), E_NOTIMPL);
    EXPECT_EQ(task->GetSimulationIndex(), -1);
    EXPECT_EQ(task->IsSimulated(), 0);
    EXPECT_EQ(task->Release(), 0u);
    // The task is gone by now, so the check goes through the class record and must not touch the
    // pointer.
    EXPECT_EQ(record->GetLiveCount(), live);
}

TEST(TaskObjectTest, AddChildUnderAPausedCascadingParentPausesTheChild)
{
    std::vector<std::string> log;
    HuxPtr<RecordingTask> parent = MakeTask("p", &log);
    HuxPtr<RecordingTask> running = MakeTask("running", &log);
    parent->SetCascadePause();
    parent->AddChild(running);
    // The child also has no 0x80: SetCascadePause ran before it was added, and adding does not
    // pass the bit on.
    EXPECT_EQ(running->GetFlags(), 0x21) << "a running cascading parent leaves the child running";

    parent->PauseNow();
    // 0xAA is cascade 0x80, restore 0x20 and the pause bits 0x0A.
    EXPECT_EQ(parent->GetFlags(), 0xAA);
    HuxPtr<RecordingTask> late = MakeTask("late", &log);
    parent->AddChild(late);
    EXPECT_EQ(late->GetFlags() & 0x0B, 0x0A) << "paused: 0x0A set, 0x01 clear";
    EXPECT_EQ(late->GetFlags() & kTaskFlag_Cascade, 0) << "later children do not inherit the bit";
    // The child is initialised first and paused after. The earlier PauseNow left no pause entry
    // for the parent or for running, so it does not go through the virtual Pause.
    EXPECT_EQ(log, (std::vector<std::string>{"running:init", "late:init", "late:pause"}));
    EXPECT_EQ(parent->GetChildCount(), 2u);
}

TEST(TaskObjectTest, CascadingPauseAndResumeReachEveryDescendant)
{
    HuxPtr<RecordingTask> root = MakeTask("r", nullptr);
    HuxPtr<RecordingTask> child = MakeTask("c", nullptr);
    HuxPtr<RecordingTask> grandchild = MakeTask("g", nullptr);
    HuxPtr<RecordingTask> plain = MakeTask("plain", nullptr);
    root->AddChild(child);
    child->AddChild(grandchild);
    // Marks the tasks already below root, child and grandchild. The order matters: plain is added
    // afterwards and stays without the bit, yet is paused and resumed through grandchild.
    root->SetCascadePause();
    grandchild->AddChild(plain);
    root->Pause();
    EXPECT_EQ(child->GetFlags(), 0xAA);
    EXPECT_EQ(grandchild->GetFlags(), 0xAA);
    EXPECT_EQ(plain->GetFlags(), 0x2A) << "a pause reaches the child of a cascading task";
    root->Resume();
    EXPECT_EQ(grandchild->GetFlags(), 0xA1);
    EXPECT_EQ(plain->GetFlags(), 0x21);
}

TEST(TaskObjectTest, LoadingRestoresTheFlagsOnlyWhenAsked)
{
    HuxPtr<RecordingTask> task = MakeTask("t", nullptr);
    uint8_t byte = 0;
    EXPECT_EQ(task->GetSnapshotSize(0), 1u);
    EXPECT_EQ(task->SaveSnapshot(&byte), 1u);
    EXPECT_EQ(byte, 0x21);

    const uint8_t saved = 0x2A;
    EXPECT_EQ(task->LoadSnapshot(&saved), 1u);
    EXPECT_EQ(task->GetFlags(), 0x2A);

    task->SetRestoreFlagsFromSnapshot(false);
    task->Resume();
    // Differs from the current 0x01, so a restore made in spite of the cleared bit would show.
    const uint8_t other = 0x0A;
    // The byte is counted as read even when it is ignored; otherwise whatever follows it in a
    // snapshot would be read from the wrong place.
    EXPECT_EQ(task->LoadSnapshot(&other), 1u) << "one byte consumed either way";
    EXPECT_EQ(task->GetFlags(), 0x01);
}

TEST(TaskObjectTest, ALoadedDeferredPauseWaitsAgain)
{
    HuxPtr<RecordingTask> task = MakeTask("t", nullptr);
    task->SetPauseDeferred();
    task->ready = 0;
    task->Pause();
    uint8_t byte = 0;
    // Saves 0x3A: the deferred and pause bits are in the byte, the wait itself is not.
    task->SaveSnapshot(&byte);
    task->Resume();
    task->LoadSnapshot(&byte);
    EXPECT_EQ(task->GetPendingFlags(), 0) << "the pending bit is not in the snapshot";
    // Runs after the flags are loaded and sets up the wait again from them. Without this step the
    // task would be paused with no pending pause to complete.
    task->PostSnapshotLoad();
    EXPECT_EQ(task->GetPendingFlags(), kTaskPending_Pause);
    EXPECT_EQ(task->GetRunState(), 2);
}

TEST(TaskObjectTest, DroppingADetachedSubtreeFreesItAndAHeldSiblingKeepsTheRest)
{
    HuxClass* record = TaskObject::GetStaticClass();
    const uint32_t live = record->GetLiveCount();
    HuxPtr<RecordingTask> held;
    {
        HuxPtr<RecordingTask> root = MakeTask("r", nullptr);
        for (int i = 0; i < 1000; ++i)
        {
            // This pointer goes at the end of each pass, so the tree alone keeps the children
            // alive, apart from the one held.
            HuxPtr<RecordingTask> child(new RecordingTask("c", nullptr));
            TaskMan::AttachChild(root, child);
            child->AddChild(HuxPtr<RecordingTask>(new RecordingTask("g", nullptr)));
            if (i == 600)
                held = child;
        }
        // 1 root, 1000 children and 1000 grandchildren. The class record of TaskObject counts the
        // derived test tasks too.
        EXPECT_EQ(record->GetLiveCount(), live + 2001);
    }
    // The held child still owns its next sibling, and so the 399 after it, each with its child.
    EXPECT_EQ(record->GetLiveCount(), live + 800);
    // The last outside reference: letting it go frees the held child and, through the sibling
    // links, the whole rest of the list.
    held.Reset();
    EXPECT_EQ(record->GetLiveCount(), live);
}
} // namespace
