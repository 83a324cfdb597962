// The data set's dynamite in a whole turn: dropped from the air in the shooter's turn, its
// shipped fuse sound plays and goes with the falling stick; a save taken while it falls, loaded
// into a world built afresh, runs on bit for bit, and the stick still explodes at its fuse's end.
#include <gtest/gtest.h>

#include <vector>

#include "MissileTestKit.h"
#include "Skurls/Payload/DynamitePayload.h"
#include "Skurls/Sound/BaseSound.h"
#include "Skurls/TaskTree/TaskMan.h"

using MissileTestKit::MissileRound;
using namespace WholeTurnKit;

namespace
{
// In the first turn (its InTurn begins at frame 122).
constexpr int kDrop = 140;
constexpr int kSave = kDrop + 8;
constexpr int kFrames = kDrop + 300;

struct Trace
{
    std::vector<uint32_t> checksums;
    uint32_t endHash = 0;
    int gone = 0;
    bool followedAtSave = false;
};

Trace RunDrop(GameSnapshot* save, GameSnapshot* load)
{
    MissileRound r({}, false, true);
    r.round.Open();
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = kSave;
    }
    DynamitePayload* stick = r.Pooled<DynamitePayload>(kPayload_Dynamite);
    Trace trace;
    float dropY = 0.0f;
    for (; frame < kFrames;)
    {
        if (frame == kDrop)
        {
            PayloadSpawnDesc dropped = MissileRound::Describe(kPayload_Dynamite, {kTargetX + 60.0f, 0.0f}, {0, 0});
            dropped.LaunchTime = TaskMan::GetInstance()->GetGameTime();
            dropped.DeploymentId = 1;
            EXPECT_EQ(r.Launch(dropped), stick);
            dropY = stick->GetWorldPosition().y;
        }
        r.round.Frame();
        ++frame;
        trace.checksums.push_back(r.round.harness.checksums.back());
        if (trace.gone == 0 && frame > kDrop && !MissileTestKit::IsAlive(stick))
            trace.gone = frame;
        if (frame == kSave)
        {
            BaseSound* fuse = stick->GetFuseSound();
            trace.followedAtSave = fuse != nullptr && fuse->IsPlaying() &&
                                   stick->GetSoundPosition().y == stick->GetWorldPosition().y &&
                                   stick->GetWorldPosition().y != dropY;
            if (save != nullptr)
            {
                EXPECT_EQ(save->Save(kSnapshot_ReplayFileCheck), S_OK);
            }
        }
    }
    trace.endHash = HashNow();
    return trace;
}

TEST(DynamiteTurnTest, ASaveWhileTheStickFallsWithItsFuseSoundLoadsIntoAWorldBuiltAfresh)
{
    GameSnapshot save;
    const Trace first = RunDrop(&save, nullptr);
    EXPECT_TRUE(first.followedAtSave) << "the shipped fuse sound plays and goes with the falling stick";
    EXPECT_GT(first.gone, kSave) << "the stick explodes after the save";
    ASSERT_TRUE(save.HoldsState());
    const Trace loaded = RunDrop(nullptr, &save);
    EXPECT_EQ(FirstDifferingFrame(first.checksums, loaded.checksums, kSave), 0)
        << "the first frame whose tree checksum differs";
    EXPECT_EQ(loaded.endHash, first.endHash);
    EXPECT_EQ(loaded.gone, first.gone);
}
} // namespace
