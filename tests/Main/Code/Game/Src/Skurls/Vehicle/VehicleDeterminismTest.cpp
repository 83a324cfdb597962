// A vehicle in a round's task tree, made by class id and tuned by the data set's tank
// definition, drops onto the fixture floor and comes to rest: the same run twice gives the same
// tree checksums frame by frame, with the collision step inline and on the pool, and a snapshot
// taken mid-fall, loaded into a round built afresh, runs on through the unbroken run's
// checksums. The vehicle's and its parts' blocks are part of every snapshot.
#include <gtest/gtest.h>

#include <vector>

#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/TaskTree/Trackable.h"
#include "VehicleWorld.h"

using namespace VehicleWorld;

namespace
{
constexpr int kFrames = 90;
constexpr int kSaveAt = 12;
constexpr XVector2f kStart{FixtureLand::kFloorX, -40.0f};

const char* Vars(bool threaded)
{
    return threaded ? "GameVars = { NumWindSegments = 10; FarMapWindSegments = 4; ThreadedCollision = true; }"
                    : "GameVars = { NumWindSegments = 10; FarMapWindSegments = 4; ThreadedCollision = false; }";
}

struct DropRun
{
    std::vector<uint32_t> checksums;
    std::vector<float> heights;
    bool atRest = false;
};

// Frames 1..kFrames, saving as frame saveAt ends; or, given a snapshot, a first frame that
// restores it and then the frames after it.
DropRun RunDrop(bool threaded, GameSnapshot* save = nullptr, GameSnapshot* restore = nullptr)
{
    Trackable::ResetRegistry();
    World w({}, true, Vars(threaded));
    EXPECT_EQ(w.round.physics->IsThreaded(), threaded);
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kStart);
    EXPECT_TRUE(v);
    DropRun run;
    if (!v)
        return run;
    int frame = 0;
    if (restore != nullptr)
    {
        EXPECT_EQ(GameSnapshot::RequestRestore(restore), S_OK);
        w.Frame();
        frame = kSaveAt;
    }
    while (frame < kFrames)
    {
        ++frame;
        if (save != nullptr && frame == kSaveAt)
        {
            EXPECT_EQ(GameSnapshot::RequestSave(save, kSnapshot_ReplayFileCheck), S_OK);
        }
        w.Frame();
        run.checksums.push_back(w.round.harness.checksums.back());
        run.heights.push_back(v->GetWorldPosition().y);
    }
    run.atRest = v->IsAtRest();
    return run;
}
} // namespace

TEST(VehicleDeterminismTest, TheVehiclesAndItsPartsBlocksAreInTheSnapshot)
{
    World w({}, true);
    HuxPtr<TestVehicle> v = w.Vehicle(1, 0, kStart);
    ASSERT_TRUE(v);
    const uint32_t task = v->TaskObject::GetSnapshotSize(0);
    EXPECT_EQ(v->GetSnapshotSize(0), sizeof(BaseVehicle::VehicleBlock) + 44u + task);
    VehiclePart* part = v->GetPart(0);
    EXPECT_EQ(part->GetSnapshotSize(0), 36u + 1456u + 44u + part->TaskObject::GetSnapshotSize(0));
    const uint32_t before = v->GetSnapshotChecksum();
    const uint32_t partBefore = v->Simulated(0)->GetSnapshotChecksum();
    w.round.harness.Frames(5);
    EXPECT_NE(v->GetSnapshotChecksum(), before) << "the falling vehicle's block changes";
    EXPECT_NE(v->Simulated(0)->GetSnapshotChecksum(), partBefore);
}

TEST(VehicleDeterminismTest, ADropComesToRestTheSameTwiceInlineAndThreadedAndASaveMidFallRunsOnInAFreshRound)
{
    const DropRun inlineRun = RunDrop(false);
    ASSERT_EQ(inlineRun.checksums.size(), size_t(kFrames));
    EXPECT_LT(inlineRun.heights.back(), kStart.y - 5.0f) << "it fell";
    EXPECT_TRUE(inlineRun.atRest) << "and came to rest";
    EXPECT_GT(inlineRun.heights[kSaveAt - 1] - inlineRun.heights[kSaveAt + 5], 0.5f) << "the save is taken mid-fall";
    // On the pool the collision step runs at another point of the frame, so each mode keeps
    // its own checksums; both drop the vehicle to rest.
    const DropRun threadedRun = RunDrop(true);
    EXPECT_TRUE(threadedRun.atRest);
    EXPECT_LT(threadedRun.heights.back(), kStart.y - 5.0f);
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const DropRun& whole = threaded ? threadedRun : inlineRun;
        EXPECT_EQ(RunDrop(threaded).checksums, whole.checksums) << "the same run twice";
        GameSnapshot saved;
        const DropRun saving = RunDrop(threaded, &saved);
        ASSERT_EQ(saved.GetLastResult(), S_OK);
        EXPECT_EQ(saving.checksums, whole.checksums) << "saving changes nothing";
        const DropRun restored = RunDrop(threaded, nullptr, &saved);
        ASSERT_EQ(restored.checksums.size(), size_t(kFrames - kSaveAt));
        for (size_t i = 0; i < restored.checksums.size(); ++i)
            ASSERT_EQ(restored.checksums[i], whole.checksums[size_t(kSaveAt) + i]) << "frame " << kSaveAt + 1 + int(i);
        EXPECT_EQ(restored.heights.back(), whole.heights.back());
    }
}
