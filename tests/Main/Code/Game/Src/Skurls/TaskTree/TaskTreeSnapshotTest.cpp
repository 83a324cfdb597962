// The task part of a snapshot over trees with tasks left out of saving, and what the task tree
// service does to the tree when it goes.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <vector>

#include "RecordingTask.h"
#include "Skurls/TaskTree/BaseEntity.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/HuxByteOrder.h"

namespace
{
// A task with a 4-byte block of its own that can be left out of saving and loading.
class BlockTask : public RecordingTask
{
public:
    BlockTask(const char* name, uint32_t value, bool enabled)
        : RecordingTask(name, nullptr), block(value), m_enabled(enabled)
    {
    }
    int32_t IsSnapshotEnabled() override { return m_enabled ? 1 : 0; }
    uint32_t GetSnapshotSize(uint8_t flag) override { return 4 + TaskObject::GetSnapshotSize(flag); }
    uint32_t SaveSnapshot(uint8_t* out) override
    {
        HuxStoreLE32(out, block);
        return 4 + TaskObject::SaveSnapshot(out + 4);
    }
    uint32_t LoadSnapshot(const uint8_t* in) override
    {
        block = HuxLoadLE32(in);
        return 4 + TaskObject::LoadSnapshot(in + 4);
    }

    uint32_t block;

private:
    bool m_enabled;
};

HuxPtr<BlockTask> Block(const char* name, uint32_t value, bool enabled = true)
{
    return HuxPtr<BlockTask>(new BlockTask(name, value, enabled));
}

TEST(TaskTreeSnapshotTest, ATreeOfOneTaskIsNineBytes)
{
    HuxPtr<TaskMan> tasks = HuxCreateObjectOf<TaskMan>();
    tasks->SetRootTask(MakeTask("root", nullptr));
    tasks->Update(0.0f);
    EXPECT_EQ(tasks->GetSnapshotSize(0), 9u);
    std::vector<uint8_t> part(9, 0xEE);
    uint32_t written = 0;
    ASSERT_EQ(tasks->SaveSnapshot(part.data(), 9, 0, &written), S_OK);
    EXPECT_EQ(written, 1u) << "the bytes after the header";
    EXPECT_EQ(HuxLoadLE32(part.data()), 0x3C888889u) << "one logic step of game time";
    EXPECT_EQ(HuxLoadLE32(part.data() + 4), 1u);
    EXPECT_EQ(part[8], 0x21);
}

TEST(TaskTreeSnapshotTest, ATaskLeftOutIsCountedInTheSizeButNeitherSavedNorLoaded)
{
    HuxPtr<TaskMan> tasks = HuxCreateObjectOf<TaskMan>();
    HuxPtr<BlockTask> root = Block("root", 0x11111111);
    HuxPtr<BlockTask> out = Block("out", 0x22222222, false);
    HuxPtr<BlockTask> under = Block("under", 0x33333333);
    HuxPtr<BlockTask> last = Block("last", 0x44444444);
    tasks->SetRootTask(root);
    root->AddChild(out);
    out->AddChild(under);
    root->AddChild(last);

    const uint32_t size = tasks->GetSnapshotSize(0);
    EXPECT_EQ(size, 8u + 4 * 5) << "every task is counted, the one left out and its child too";
    std::vector<uint8_t> part(size, 0);
    uint32_t written = 0;
    ASSERT_EQ(tasks->SaveSnapshot(part.data(), size, 0, &written), S_OK);
    EXPECT_EQ(written, 2u * 5) << "root, then last: the left-out subtree is skipped";
    EXPECT_EQ(HuxLoadLE32(part.data() + 8), 0x11111111u);
    EXPECT_EQ(part[12], 0x21);
    EXPECT_EQ(HuxLoadLE32(part.data() + 13), 0x44444444u);
    for (uint32_t i = 18; i < size; ++i)
        EXPECT_EQ(part[i], 0) << "unused bytes at the end, offset " << i;

    root->block = 0;
    under->block = 0;
    last->block = 0;
    EXPECT_EQ(tasks->LoadSnapshot(part.data(), size), S_OK);
    EXPECT_EQ(root->block, 0x11111111u);
    EXPECT_EQ(last->block, 0x44444444u) << "the load walk meets the same tasks as the save walk";
    EXPECT_EQ(under->block, 0u) << "under a task left out nothing is loaded";
    EXPECT_EQ(out->block, 0x22222222u);
}

// A task that counts its snapshot calls, with a block of its own.
class CountingTask : public BlockTask
{
public:
    CountingTask(const char* name, uint32_t value) : BlockTask(name, value, true) {}
    void PreSnapshotLoad() override { ++preLoads; }
    uint32_t preLoads = 0;
};

// The size cache lives across frames; every way of editing the tree must let it go, or the
// next save sizes its buffer for a tree that is no longer there.
TEST(TaskTreeSnapshotTest, EveryTreeEditDropsTheSizeCache)
{
    HuxPtr<TaskMan> tasks = HuxCreateObjectOf<TaskMan>();
    HuxPtr<BlockTask> root = Block("root", 1);
    HuxPtr<BlockTask> a = Block("a", 2);
    HuxPtr<BlockTask> a1 = Block("a1", 3);
    HuxPtr<BlockTask> b = Block("b", 4);
    tasks->SetRootTask(root);
    const struct
    {
        const char* edit;
        std::function<void()> run;
        uint32_t tasksAfter;
    } edits[] = {
        {"AddChild", [&] { root->AddChild(a); }, 2},
        {"AttachChild", [&] { TaskMan::AttachChild(a, a1); }, 3},
        {"AttachChild under the root", [&] { TaskMan::AttachChild(root, b); }, 4},
        {"DetachChild", [&] { TaskMan::DetachChild(root, b); }, 3},
        {"RemoveAllChildren", [&] { TaskMan::RemoveAllChildren(a); }, 2},
        {"SetRootTask", [&] { tasks->SetRootTask(a); }, 1},
    };
    for (const auto& e : edits)
    {
        tasks->GetSnapshotSize(0); // cached
        e.run();
        EXPECT_EQ(tasks->GetSnapshotSize(0), 8u + 5 * e.tasksAfter) << e.edit;
    }
}

// Sized, then the tree grows, then saved into the buffer sized before: the save stops at the
// task that does not fit instead of writing past the buffer.
TEST(TaskTreeSnapshotTest, ASaveNeverWritesPastTheBufferItIsGiven)
{
    HuxPtr<TaskMan> tasks = HuxCreateObjectOf<TaskMan>();
    HuxPtr<BlockTask> root = Block("root", 0x11111111);
    tasks->SetRootTask(root);
    root->AddChild(Block("a", 0x22222222));
    const uint32_t size = tasks->GetSnapshotSize(0);
    root->AddChild(Block("late", 0x33333333));
    std::vector<uint8_t> part(size); // exactly the old size: ASan sees a byte past it
    uint32_t written = 99;
    EXPECT_EQ(tasks->SaveSnapshot(part.data(), size, 0, &written), E_INVALIDARG);
    EXPECT_EQ(written, 10u) << "root and a, not the task that came after the sizing";
    EXPECT_EQ(tasks->SaveSnapshot(part.data(), 7, 0), E_INVALIDARG) << "no room for the header";

    // A task that writes more than it said it would is caught too.
    struct Liar : BlockTask
    {
        Liar() : BlockTask("liar", 5, true) {}
        uint32_t GetSnapshotSize(uint8_t flag) override { return BlockTask::GetSnapshotSize(flag) - 1; }
    };
    HuxPtr<TaskMan> other = HuxCreateObjectOf<TaskMan>();
    other->SetRootTask(HuxPtr<Liar>(new Liar));
    std::vector<uint8_t> room(16);
    EXPECT_EQ(other->SaveSnapshot(room.data(), 16, 0), E_INVALIDARG);
}

// Saved, then the tree is edited, then loaded: the load is refused whole, before any task is
// told or touched and before the header sets the time and the frame. A task swapped for one of
// another class and the same size keeps the length: the layout from the save tells them apart.
TEST(TaskTreeSnapshotTest, ALoadOfAnotherTreeLoadsNothing)
{
    HuxPtr<TaskMan> tasks = HuxCreateObjectOf<TaskMan>();
    HuxPtr<CountingTask> root(new CountingTask("root", 0x11111111));
    HuxPtr<CountingTask> a(new CountingTask("a", 0x22222222));
    HuxPtr<TaskObject> manager = HuxCreateObjectOf<BaseManager>();
    tasks->SetRootTask(root);
    root->AddChild(a);
    root->AddChild(manager);
    root->AddChild(Block("out", 0x44444444, false));
    for (int i = 0; i < 3; ++i)
        tasks->Update(0.0f);
    const uint32_t size = tasks->GetSnapshotSize(0);
    std::vector<uint8_t> part(size);
    uint64_t layout = 0;
    ASSERT_EQ(tasks->SaveSnapshot(part.data(), size, 0, nullptr, &layout), S_OK);
    EXPECT_EQ(layout, tasks->GetSnapshotLayout(0));

    HuxPtr<TaskObject> late = Block("late", 0x66666666);
    HuxPtr<TaskObject> entity = HuxCreateObjectOf<BaseEntity>();
    ASSERT_EQ(entity->GetSnapshotSize(0), manager->GetSnapshotSize(0));
    const struct
    {
        const char* what;
        std::function<void()> edit;
        std::function<void()> undo;
        bool withLayout;
    } cases[] = {
        {"a task added", [&] { a->AddChild(late); }, [&] { TaskMan::DetachChild(a, late); }, false},
        {"a manager swapped for an entity of the same size",
         [&]
         {
             TaskMan::DetachChild(root, manager);
             root->AddChild(entity);
         },
         [&]
         {
             TaskMan::DetachChild(root, entity);
             root->AddChild(manager);
         },
         true},
    };
    for (const auto& c : cases)
    {
        c.edit();
        tasks->Update(0.0f);
        root->block = 0;
        a->block = 0;
        const float time = tasks->GetGameTime();
        const uint32_t frames = tasks->GetFrameCount();
        EXPECT_EQ(tasks->LoadSnapshot(part.data(), size, 0, c.withLayout ? &layout : nullptr), E_INVALIDARG)
            << c.what;
        EXPECT_EQ(root->preLoads, 0u) << c.what << ": refused before any task is told";
        EXPECT_EQ(root->block, 0u) << c.what;
        EXPECT_EQ(a->block, 0u) << c.what;
        EXPECT_EQ(tasks->GetFrameCount(), frames) << c.what << ": the header's frame is not set";
        EXPECT_EQ(std::bit_cast<uint32_t>(tasks->GetGameTime()), std::bit_cast<uint32_t>(time)) << c.what;
        c.undo();
    }

    // The tree as saved loads again.
    EXPECT_EQ(tasks->LoadSnapshot(part.data(), size, 0, &layout), S_OK);
    EXPECT_EQ(root->preLoads, 1u);
    EXPECT_EQ(root->block, 0x11111111u);
    EXPECT_EQ(a->block, 0x22222222u);
    EXPECT_EQ(tasks->GetFrameCount(), 3u);
}

TEST(TaskTreeSnapshotTest, TheServiceGoingDetachesTheRootsSubtreeAndLetsTheRootGo)
{
    std::vector<std::string> log;
    HuxPtr<RecordingTask> root = MakeTask("root", &log);
    HuxPtr<RecordingTask> a = MakeTask("a", &log);
    HuxPtr<RecordingTask> a1 = MakeTask("a1", &log);
    HuxPtr<RecordingTask> b = MakeTask("b", &log);
    {
        HuxPtr<TaskMan> tasks = HuxCreateObjectOf<TaskMan>();
        EXPECT_EQ(tasks->GetUpdateFlags(), 3u) << "scheduled and every frame";
        tasks->SetRootTask(root);
        root->AddChild(a);
        a->AddChild(a1);
        root->AddChild(b);
        log.clear();
        EXPECT_EQ(TaskMan::GetInstance(), tasks.Get());
    }
    EXPECT_EQ(TaskMan::GetInstance(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a1:detached", "a:detached", "b:detached"}));
    EXPECT_EQ(root->GetChildCount(), 0u);
    EXPECT_EQ(root->GetFirstChild(), nullptr);
    EXPECT_EQ(root->GetRefCount(), 1u) << "only the test holds the root now";
    EXPECT_EQ(a->GetRefCount(), 1u);
    EXPECT_EQ(b->GetRefCount(), 1u);
}

// A task that leaves the tree from its own load hook, as a task the restored turn never held
// would: the walk that called it goes on with its siblings.
class LeavesOnLoad : public BlockTask
{
public:
    LeavesOnLoad(TaskObject* parent, std::vector<std::string>* log)
        : BlockTask("leaves", 0, true), m_pParent(parent), m_pLog(log)
    {
    }
    void PostSnapshotLoad() override
    {
        m_pLog->push_back("leaves:post");
        TaskMan::DetachChild(m_pParent, this);
    }

private:
    TaskObject* m_pParent;
    std::vector<std::string>* m_pLog;
};

class NotesLoad : public BlockTask
{
public:
    NotesLoad(const char* name, std::vector<std::string>* log) : BlockTask(name, 0, true), m_pLog(log) {}
    void PreSnapshotLoad() override { m_pLog->push_back(std::string(Name()) + ":pre"); }
    void PostSnapshotLoad() override { m_pLog->push_back(std::string(Name()) + ":post"); }
    const char* Name() const { return GetName().c_str(); }

private:
    std::vector<std::string>* m_pLog;
};

TEST(TaskTreeSnapshotTest, ATaskThatLeavesTheTreeInItsLoadHookLetsTheWalkGoOn)
{
    std::vector<std::string> log;
    HuxPtr<TaskMan> tasks = HuxCreateObjectOf<TaskMan>();
    HuxPtr<BlockTask> root = Block("root", 1);
    tasks->SetRootTask(root);
    {
        // The tree holds the only reference: leaving frees it.
        HuxPtr<LeavesOnLoad> leaves(new LeavesOnLoad(root.Get(), &log));
        root->AddChild(leaves);
    }
    HuxPtr<NotesLoad> after(new NotesLoad("after", &log));
    root->AddChild(after);

    const uint32_t size = tasks->GetSnapshotSize(0);
    std::vector<uint8_t> part(size, 0);
    ASSERT_EQ(tasks->SaveSnapshot(part.data(), size, 0), S_OK);
    ASSERT_EQ(tasks->LoadSnapshot(part.data(), size, 0), S_OK);
    EXPECT_EQ(log, (std::vector<std::string>{"after:pre", "leaves:post", "after:post"}));
    EXPECT_EQ(root->GetChildCount(), 1u);
    EXPECT_EQ(root->GetFirstChild(), after.Get());
}

TEST(TrackedKeysTest, AllSixKeysAreTheirFourCharactersLowByteFirst)
{
    const struct
    {
        uint32_t key;
        uint32_t code;
    } keys[] = {
        {kTrackKey_Pos2, 0x32736F50u}, {kTrackKey_Off2, 0x3266664Fu}, {kTrackKey_Pos3, 0x33736F50u},
        {kTrackKey_Vel2, 0x326C6556u}, {kTrackKey_GrP3, 0x33507247u}, {kTrackKey_Rot3, 0x33746F52u},
    };
    for (const auto& k : keys)
        EXPECT_EQ(k.key, k.code) << std::hex << k.code;
}
} // namespace
