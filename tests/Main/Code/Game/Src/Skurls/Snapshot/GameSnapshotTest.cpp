#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "../GameTestKit.h"
#include "Skurls/Debug/GeneralTestEntity.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Input/DebugKeyboard.h"
#include "Skurls/Input/LogicalGuiInput.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/BaseManager.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XApp/HuxAppCreate.h"
#include "XApp/LogicalRandom.h"
#include "XBase/HuxByteOrder.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XT/XTThreadPoolLocal.h"

namespace
{
// A test entity whose state the script changes every logic frame from the logical random
// generator, as simulation code does.
class ScriptedEntity : public GeneralTestEntity
{
public:
    float Update(float gameTime) override
    {
        GetState().value += LogicalRandom::GetUint();
        GetState().index = static_cast<int32_t>(LogicalRandom::GetInt(100));
        return GeneralTestEntity::Update(gameTime);
    }
};

class SimulatedEntity : public GeneralTestEntity
{
public:
    int32_t GetSimulationIndex() override { return 0; }
};

class GameSnapshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The entities make their sounds by class id.
        ASSERT_TRUE(GameTestKit::StartClassPasses());
        Game::ResetPauseState();
        LogicalRandom::Seed(1234);
        tasks = HuxCreateObjectOf<TaskMan>();
        root = HuxCreateObjectOf<BaseManager>();
        tasks->SetRootTask(root);
        for (int i = 0; i < 3; ++i)
        {
            HuxPtr<GeneralTestEntity> entity(new ScriptedEntity);
            root->AddChild(entity);
            entities.push_back(entity);
        }
    }
    void TearDown() override
    {
        GameSnapshot::ProcessRequests();
        Game::ResetPauseState();
    }

    std::vector<uint8_t> Bytes(const GameSnapshot& snapshot)
    {
        return std::vector<uint8_t>(snapshot.GetBuffer(), snapshot.GetBuffer() + snapshot.GetSize());
    }

    HuxPtr<TaskMan> tasks;
    HuxPtr<BaseManager> root;
    std::vector<HuxPtr<GeneralTestEntity>> entities;
};

// The input routing's eight nodes with no handler: an enabled byte and a count of 0 each.
constexpr uint32_t kEmptyRouting = 8 * (1 + 4);

TEST_F(GameSnapshotTest, TheBufferIsFlagsRandomStateThenTheTaskPart)
{
    for (int i = 0; i < 5; ++i)
        tasks->Update(0.0f);
    GameSnapshot snapshot;
    ASSERT_EQ(GameSnapshot::RequestSave(&snapshot, kSnapshot_ReplayFileCheck | kSnapshot_SizeFlag), S_OK);
    EXPECT_TRUE(GameSnapshot::IsPending(&snapshot));
    GameSnapshot::ProcessRequests();
    EXPECT_FALSE(GameSnapshot::IsPending(&snapshot));
    ASSERT_EQ(snapshot.GetLastResult(), S_OK);

    // Root (1 byte), then per entity its 24-byte block, its flags byte and its sound's 240-byte
    // block and flags.
    const uint32_t taskPart = 8 + 1 + 3 * (24 + 1 + 240 + 1);
    EXPECT_EQ(tasks->GetSnapshotSize(1), taskPart);
    EXPECT_EQ(snapshot.GetStreamOffset(), 26 + taskPart);
    EXPECT_EQ(snapshot.GetSize(), 26 + taskPart + 2 + kEmptyRouting)
        << "the stream part: the byte-order mark and the routing's empty nodes";
    const uint8_t* buffer = snapshot.GetBuffer();
    EXPECT_EQ(HuxLoadLE16(buffer), 0x0005) << "bit 1 is never stored";
    EXPECT_EQ(snapshot.GetFlags(), 0x0005);
    EXPECT_EQ(std::memcmp(buffer + 2, LogicalRandom::GetState(), 24), 0);
    EXPECT_EQ(HuxLoadLE32(buffer + 26), std::bit_cast<uint32_t>(tasks->GetGameTime()));
    EXPECT_EQ(HuxLoadLE32(buffer + 30), 5u);
    EXPECT_EQ(buffer[34], 0x21) << "the root's flags byte";
    GeneralTestEntity::State state;
    std::memcpy(&state, buffer + 35, 24);
    EXPECT_EQ(state.value, entities[0]->GetState().value);
    EXPECT_EQ(buffer[35 + 24], 0x21) << "the entity's flags byte last";
    EXPECT_EQ(snapshot.GetFrameCount(), 5u);
    EXPECT_EQ(snapshot.GetHash(), GameSnapshot::Hash(buffer, snapshot.GetSize()));
}

TEST_F(GameSnapshotTest, ARestoredTreeSavesTheSameBytesAndChecksum)
{
    for (int i = 0; i < 10; ++i)
        tasks->Update(0.0f);
    GameSnapshot saved;
    ASSERT_EQ(saved.Save(kSnapshot_RoundOpen), S_OK);
    const uint32_t checksum = TaskMan::GetTreeChecksum(root);
    const uint32_t frames = tasks->GetFrameCount();

    for (int i = 0; i < 7; ++i)
        tasks->Update(0.0f);
    entities[1]->PauseNow();
    EXPECT_NE(TaskMan::GetTreeChecksum(root), checksum);

    ASSERT_EQ(GameSnapshot::RequestRestore(&saved), S_OK);
    GameSnapshot again;
    ASSERT_EQ(GameSnapshot::RequestSave(&again, kSnapshot_RoundOpen), S_OK);
    GameSnapshot::ProcessRequests();
    EXPECT_EQ(saved.GetLastResult(), S_OK);
    EXPECT_EQ(tasks->GetFrameCount(), frames);
    EXPECT_EQ(entities[1]->GetFlags(), 0x21);
    EXPECT_EQ(TaskMan::GetTreeChecksum(root), checksum);
    EXPECT_EQ(Bytes(again), Bytes(saved)) << "the restore ran before the save queued after it";
    EXPECT_EQ(again.GetHash(), saved.GetHash());
    EXPECT_NE(saved.GetHash(), 0u);
    EXPECT_EQ(GameSnapshot::Compare(&saved, &again, 0), 0u);
}

TEST_F(GameSnapshotTest, CompareFindsAChangedFieldAtItsOffset)
{
    GameSnapshot before;
    ASSERT_EQ(before.Save(kSnapshot_ReplayFileCheck), S_OK);
    entities[1]->GetState().value = 0x0102;
    GameSnapshot after;
    ASSERT_EQ(after.Save(kSnapshot_ReplayFileCheck), S_OK);

    EXPECT_EQ(GameSnapshot::Compare(&before, &after, 0), 2u);
    SnapshotCompare result;
    EXPECT_EQ(tasks->CompareSnapshot(before.GetBuffer() + 26, after.GetBuffer() + 26, 0, &result), 2u);
    EXPECT_EQ(result.firstOffset, 8u + 1 + 26 + 240) << "the second entity's first byte";
    EXPECT_STREQ(result.firstClass, "GeneralTestEntity");
    EXPECT_EQ(GameSnapshot::Compare(&before, &after, 1), 0u) << "bit 0: no comparison";

    tasks->Update(0.0f);
    GameSnapshot later;
    ASSERT_EQ(later.Save(kSnapshot_ReplayFileCheck), S_OK);
    EXPECT_EQ(GameSnapshot::Compare(&after, &later, 0), 1u) << "headers that differ";

    GameSnapshot plainA, plainB;
    ASSERT_EQ(plainA.Save(kSnapshot_Hash), S_OK);
    ASSERT_EQ(plainB.Save(kSnapshot_Hash), S_OK);
    EXPECT_EQ(GameSnapshot::Compare(&plainA, &plainB, 0), 0u) << "without the task tree nothing is compared";
}

TEST_F(GameSnapshotTest, ARandomStateAloneIsNoDifference)
{
    GameSnapshot before;
    ASSERT_EQ(before.Save(kSnapshot_ReplayFileCheck), S_OK);
    LogicalRandom::GetUint();
    GameSnapshot after;
    ASSERT_EQ(after.Save(kSnapshot_ReplayFileCheck), S_OK);
    EXPECT_NE(std::memcmp(before.GetBuffer() + 2, after.GetBuffer() + 2, 24), 0);
    EXPECT_EQ(GameSnapshot::Compare(&before, &after, 0), 0u);
}

// A peer or a replay pauses tasks of its own accord: the flags byte of the task base is
// compared as no difference.
TEST_F(GameSnapshotTest, APausedTaskIsNoDifference)
{
    GameSnapshot running;
    ASSERT_EQ(running.Save(kSnapshot_ReplayFileCheck), S_OK);
    entities[1]->PauseNow();
    root->PauseNow();
    GameSnapshot paused;
    ASSERT_EQ(paused.Save(kSnapshot_ReplayFileCheck), S_OK);
    ASSERT_NE(Bytes(running), Bytes(paused));
    EXPECT_EQ(GameSnapshot::Compare(&running, &paused, 0), 0u);
    entities[1]->GetState().flag = 1;
    GameSnapshot changed;
    ASSERT_EQ(changed.Save(kSnapshot_ReplayFileCheck), S_OK);
    EXPECT_EQ(GameSnapshot::Compare(&paused, &changed, 0), 1u) << "the entity's own block still counts";
}

TEST_F(GameSnapshotTest, AHashOnlySnapshotHoldsFlagsAndTheInputGraph)
{
    // The nodes as a round starts them, whatever an earlier world left on them.
    LogicalGuiInput::Initialise();
    GameSnapshot snapshot;
    ASSERT_EQ(snapshot.Save(kSnapshot_Hash), S_OK);
    EXPECT_EQ(snapshot.GetStreamOffset(), 2u);
    EXPECT_EQ(snapshot.GetSize(), 4u + kEmptyRouting);
    EXPECT_EQ(snapshot.GetHash(), GameSnapshot::Hash(snapshot.GetBuffer(), 4u + kEmptyRouting));
    EXPECT_NE(snapshot.GetHash(), 0u);
}

TEST_F(GameSnapshotTest, DamagedBuffersAreRefused)
{
    GameSnapshot good;
    ASSERT_EQ(good.Save(kSnapshot_ReplayFileCheck), S_OK);
    const std::vector<uint8_t> bytes = Bytes(good);
    const uint64_t valueBefore = entities[0]->GetState().value;
    entities[0]->GetState().value = 77;

    // The last size cuts the task part short, before the routing's nodes.
    for (uint32_t size : {0u, 1u, 25u, 26u + 8u, static_cast<uint32_t>(bytes.size()) - 3 - kEmptyRouting})
    {
        GameSnapshot received;
        GameSnapshot::Resize(&received, size);
        if (size != 0)
            std::memcpy(received.GetBuffer(), bytes.data(), std::min<size_t>(size, bytes.size()));
        EXPECT_LT(received.Restore(), 0) << size << " bytes";
        EXPECT_EQ(GameSnapshot::Compare(&received, &good, 0), kSnapshotCompare_Refused) << size << " bytes";
    }
    EXPECT_EQ(entities[0]->GetState().value, 77u) << "nothing of a refused buffer is loaded";

    GameSnapshot received;
    GameSnapshot::Resize(&received, static_cast<uint32_t>(bytes.size()));
    std::memcpy(received.GetBuffer(), bytes.data(), bytes.size());
    EXPECT_EQ(received.Restore(), S_OK) << "a whole buffer from a peer";
    EXPECT_EQ(entities[0]->GetState().value, valueBefore);

    // A tree that grew since the save: the old buffer is too short for it.
    root->AddChild(HuxPtr<GeneralTestEntity>(new ScriptedEntity));
    EXPECT_EQ(good.Restore(), E_INVALIDARG);
}

// An entity left out of snapshots: its bytes are counted in the task part but never written,
// so a part ends with unused zero bytes.
class LeftOutEntity : public GeneralTestEntity
{
public:
    int32_t IsSnapshotEnabled() override { return 0; }
};

// Entities come and go in a round between one save and the next: the next save sizes its
// buffer for the tree as it is (ASan reports a write past the buffer otherwise).
TEST_F(GameSnapshotTest, ASaveAfterATreeEditFitsItsBuffer)
{
    GameSnapshot before;
    ASSERT_EQ(before.Save(kSnapshot_RoundOpen), S_OK);
    root->AddChild(HuxPtr<GeneralTestEntity>(new ScriptedEntity));
    GameSnapshot after;
    ASSERT_EQ(after.Save(kSnapshot_RoundOpen), S_OK);
    EXPECT_EQ(after.GetSize(), before.GetSize() + entities[0]->GetSnapshotSize(0) + 240 + 1)
        << "an entity more, with its sound";
    TaskMan::DetachChild(root, entities[2]);
    GameSnapshot smaller;
    ASSERT_EQ(smaller.Save(kSnapshot_RoundOpen), S_OK);
    EXPECT_EQ(smaller.GetSize(), before.GetSize());
}

// Saved, then an entity joins the tree, then the old snapshot is restored: a part with unused
// bytes at its end would let the newcomer read zeros (flags 0: never updated or drawn again)
// and the stream part be read from the wrong place. The restore is refused, nothing loaded.
TEST_F(GameSnapshotTest, ARestoreAfterATreeEditLoadsNothing)
{
    root->AddChild(HuxPtr<GeneralTestEntity>(new LeftOutEntity));
    for (int i = 0; i < 4; ++i)
        tasks->Update(0.0f);
    GameSnapshot saved;
    ASSERT_EQ(saved.Save(kSnapshot_RoundOpen), S_OK);
    tasks->Update(0.0f);
    const uint64_t value = entities[0]->GetState().value;
    const uint32_t frames = tasks->GetFrameCount();

    HuxPtr<BaseManager> newcomer = HuxCreateObjectOf<BaseManager>();
    root->AddChild(newcomer);
    ASSERT_EQ(GameSnapshot::RequestRestore(&saved), S_OK);
    GameSnapshot::ProcessRequests();
    EXPECT_EQ(saved.GetLastResult(), E_INVALIDARG);
    EXPECT_EQ(newcomer->GetFlags(), 0x21) << "the newcomer keeps running";
    EXPECT_EQ(entities[0]->GetState().value, value);
    EXPECT_EQ(tasks->GetFrameCount(), frames);

    // The tree as saved takes the snapshot again.
    TaskMan::DetachChild(root, newcomer);
    EXPECT_EQ(saved.Restore(), S_OK);
    EXPECT_EQ(tasks->GetFrameCount(), 4u);
}

// An entity that joins the snapshots later in the round: the tree is not edited, so the cached
// size of the task part does not know its block.
class LateEntity : public GeneralTestEntity
{
public:
    int32_t IsSnapshotEnabled() override { return joined ? 1 : 0; }
    bool joined = false;
};

// A buffer from a peer (no layout) passes the length check against the cached size, the stream
// part and the random state come before the task part, and the tree then refuses the task part.
// The restore fails, so none of it may stay: the random state is the one before the restore.
TEST_F(GameSnapshotTest, ARestoreWhoseTaskPartTheTreeRefusesChangesNothingNotEvenTheRandomState)
{
    HuxPtr<LateEntity> late(new LateEntity);
    root->AddChild(late);
    for (int i = 0; i < 3; ++i)
        tasks->Update(0.0f);
    GameSnapshot saved;
    ASSERT_EQ(saved.Save(kSnapshot_RoundOpen), S_OK);
    GameSnapshot received;
    GameSnapshot::Resize(&received, saved.GetSize());
    std::memcpy(received.GetBuffer(), saved.GetBuffer(), saved.GetSize());

    late->joined = true;
    tasks->Update(0.0f);
    LogicalRandomState random;
    std::memcpy(&random, LogicalRandom::GetState(), sizeof(random));
    ASSERT_NE(std::memcmp(&random, saved.GetBuffer() + kSnapshotRandomOffset, sizeof(random)), 0);
    const uint64_t value = entities[0]->GetState().value;
    const uint32_t frames = tasks->GetFrameCount();

    EXPECT_EQ(received.Restore(), E_INVALIDARG);
    EXPECT_EQ(std::memcmp(&random, LogicalRandom::GetState(), sizeof(random)), 0)
        << "the random state of a refused restore stays";
    EXPECT_EQ(entities[0]->GetState().value, value);
    EXPECT_EQ(tasks->GetFrameCount(), frames);

    // Once the entity leaves the snapshots again the same buffer restores whole.
    late->joined = false;
    EXPECT_EQ(received.Restore(), S_OK);
    EXPECT_EQ(
        std::memcmp(LogicalRandom::GetState(), saved.GetBuffer() + kSnapshotRandomOffset, sizeof(random)), 0);
    EXPECT_EQ(tasks->GetFrameCount(), 3u);
}

TEST_F(GameSnapshotTest, ASnapshotWhoseSaveFailedIsNeverRestoredOrCompared)
{
    GameSnapshot good;
    ASSERT_EQ(good.Save(kSnapshot_ReplayFileCheck), S_OK);
    GameSnapshot failed;
    ASSERT_EQ(failed.Save(kSnapshot_ReplayFileCheck), S_OK);
    tasks.Reset();
    EXPECT_EQ(failed.Save(kSnapshot_ReplayFileCheck), E_FAIL) << "no task tree to save";
    EXPECT_FALSE(failed.IsUsable());
    tasks = HuxCreateObjectOf<TaskMan>();
    tasks->SetRootTask(root);
    EXPECT_EQ(failed.Restore(), E_FAIL);
    EXPECT_EQ(GameSnapshot::Compare(&failed, &good, 0), kSnapshotCompare_Refused);
    ASSERT_EQ(GameSnapshot::RequestRestore(&failed), S_OK);
    GameSnapshot::ProcessRequests();
    EXPECT_EQ(failed.GetLastResult(), E_FAIL) << "the queue keeps the result for the requester";
}

TEST_F(GameSnapshotTest, TheQueueRefusesANinthRequestAndForgetsADestroyedSnapshot)
{
    std::vector<std::unique_ptr<GameSnapshot>> snapshots;
    for (int i = 0; i < 8; ++i)
    {
        snapshots.push_back(std::make_unique<GameSnapshot>());
        ASSERT_EQ(GameSnapshot::RequestSave(snapshots.back().get(), kSnapshot_ReplayFileCheck), S_OK);
    }
    GameSnapshot ninth;
    EXPECT_EQ(GameSnapshot::RequestSave(&ninth, kSnapshot_ReplayFileCheck), E_OUTOFMEMORY);
    EXPECT_EQ(GameSnapshot::RequestRestore(&ninth), E_OUTOFMEMORY);
    EXPECT_FALSE(GameSnapshot::IsPending(&ninth));
    EXPECT_EQ(GameSnapshot::RequestSave(&ninth, 0), E_INVALIDARG) << "flags 0 would read as a restore";

    snapshots[2].reset();
    EXPECT_EQ(GameSnapshot::GetQueuedCount(), 7u);
    EXPECT_EQ(GameSnapshot::RequestSave(&ninth, kSnapshot_ReplayFileCheck), S_OK);
    tasks->Update(0.0f);
    EXPECT_EQ(GameSnapshot::GetQueuedCount(), 0u) << "the end of the logic frame runs them";
    EXPECT_EQ(ninth.GetFrameCount(), 1u);
    EXPECT_EQ(snapshots[7]->GetSize(), ninth.GetSize());
}

TEST_F(GameSnapshotTest, TheTestEntityAddsItsBlockAndMakesNoSoundWhenSimulated)
{
    HuxPtr<BaseEntity> plain = HuxCreateObjectOf<BaseEntity>();
    EXPECT_EQ(entities[0]->GetSnapshotSize(0), plain->GetSnapshotSize(0) + 24);
    ASSERT_NE(entities[0]->GetTestSound(), nullptr);
    EXPECT_EQ(entities[0]->GetTestSound()->GetEventName(), "SkurlsNext/Weapons/TestBeep");
    EXPECT_EQ(entities[0]->GetFirstChild(), entities[0]->GetTestSound());
    EXPECT_EQ(entities[0]->GetState().index, -1);

    HuxPtr<GeneralTestEntity> simulated(new SimulatedEntity);
    root->AddChild(simulated);
    EXPECT_EQ(simulated->GetTestSound(), nullptr);
    ASSERT_NE(simulated->GetKeyboard(), nullptr);
    EXPECT_EQ(GeneralTestEntity::GetInstance(), simulated.Get());
    tasks->Update(0.0f);
    EXPECT_EQ(simulated->GetKeyboard()->GetUpdateCount(), 1u);

    EXPECT_STREQ(entities[0]->GetSnapshotFieldName(23), "GeneralTestEntity");
    EXPECT_STREQ(entities[0]->GetSnapshotFieldName(24), "");
    char text[16];
    std::snprintf(text, sizeof(text), " %08x ", Snapshot::Checksum(&entities[0]->GetState(), 24));
    EXPECT_EQ(entities[0]->DescribeSnapshot(), text);
    EXPECT_EQ(entities[0]->GetSnapshotChecksum(), Snapshot::Checksum(&entities[0]->GetState(), 24));
    TaskMan::DetachChild(root, simulated);
    EXPECT_EQ(simulated->GetKeyboard(), nullptr) << "detached: the keyboard goes";
}

TEST_F(GameSnapshotTest, TheTestEntityIsMadeByClassIdAsAnEntityBelowBaseEntity)
{
    // As the program makes it: the registration pass has handed the record to the registry.
    HuxRegisterClasses();
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_GeneralTestEntity);
    ASSERT_NE(made, nullptr);
    HuxPtr<GeneralTestEntity> entity(static_cast<GeneralTestEntity*>(static_cast<IXSerializable*>(made)));
    EXPECT_EQ(entity->GetClass(), GeneralTestEntity::GetStaticClass());
    EXPECT_EQ(entity->GetClass()->GetParent(), BaseEntity::GetStaticClass());
    EXPECT_EQ(entity->GetClass()->GetKind(), kHuxKind_Entity);
    EXPECT_EQ(GeneralTestEntity::GetInstance(), entity.Get()) << "the last one made is published";
    root->AddChild(entity);
    EXPECT_EQ(entity->GetState().index, -1);
    EXPECT_EQ(entity->GetState().value, 0u);
    EXPECT_EQ(entity->GetState().flag, 0);
    EXPECT_EQ(BaseEntity::Find(entity->GetHandle()), entity.Get());
    TaskMan::DetachChild(root, entity);
    GeneralTestEntity* raw = entity.Get();
    entity.Reset();
    EXPECT_NE(GeneralTestEntity::GetInstance(), raw);
    EXPECT_EQ(GeneralTestEntity::GetInstance(), nullptr) << "cleared by the destructor";
}

// The same scripted frames, hashed on pools of different sizes, give the same bits.
std::vector<std::pair<uint32_t, uint32_t>> RunScript(XTThreadPoolLocal* pool)
{
    GameSnapshot::SetHashPool(pool);
    LogicalRandom::Seed(99);
    HuxPtr<TaskMan> tasks = HuxCreateObjectOf<TaskMan>();
    HuxPtr<BaseManager> root = HuxCreateObjectOf<BaseManager>();
    tasks->SetRootTask(root);
    for (int i = 0; i < 40; ++i)
        root->AddChild(HuxPtr<GeneralTestEntity>(new ScriptedEntity));
    std::vector<std::pair<uint32_t, uint32_t>> trace;
    GameSnapshot snapshot;
    for (int frame = 0; frame < 600; ++frame)
    {
        if (frame == 300)
            Game::Pause();
        if (frame == 320)
            Game::Unpause();
        GameSnapshot::RequestSave(&snapshot, kSnapshot_OnlineSync);
        tasks->Update(static_cast<float>(frame) / 60.0f);
        trace.emplace_back(snapshot.GetHash(), TaskMan::GetTreeChecksum(root));
    }
    GameSnapshot::SetHashPool(nullptr);
    return trace;
}

TEST(GameSnapshotDeterminismTest, SixHundredFramesGiveTheSameHashesOnOneAndEightWorkers)
{
    Game::ResetPauseState();
    XTThreadPoolLocal one;
    XTThreadPoolLocal eight;
    ASSERT_EQ(one.Start(1, -1, -1), 0);
    ASSERT_EQ(eight.Start(8, -1, -1), 0);
    const auto first = RunScript(&one);
    const auto second = RunScript(&eight);
    ASSERT_EQ(first.size(), 600u);
    for (size_t i = 0; i < first.size(); ++i)
    {
        ASSERT_EQ(first[i], second[i]) << "frame " << i;
        if (i > 0 && (i < 300 || i > 320))
        {
            ASSERT_NE(first[i].first, first[i - 1].first) << "the state moves on every running frame " << i;
        }
    }
    EXPECT_EQ(first[310].first, first[305].first) << "nothing moves while paused";
    Game::ResetPauseState();
}
} // namespace
