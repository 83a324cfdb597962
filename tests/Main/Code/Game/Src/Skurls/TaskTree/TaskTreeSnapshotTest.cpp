// The task part of a snapshot over trees with tasks left out of saving, and what the task tree
// service does to the tree when it goes.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "RecordingTask.h"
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
    EXPECT_EQ(tasks->SaveSnapshot(part.data(), 0), 1u) << "the bytes after the header";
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
    EXPECT_EQ(tasks->SaveSnapshot(part.data(), 0), 2u * 5)
        << "root, then last: the left-out subtree is skipped";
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
