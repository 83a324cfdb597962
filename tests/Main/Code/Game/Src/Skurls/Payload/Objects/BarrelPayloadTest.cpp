// Oil barrels from the data set's row in the real turn round: one point destroys one, its
// explosion waits its delay, a blast sets a row off at once where it reached them while a
// barrel's own blast passes on one delay a link, a barrel that falls after the hit explodes
// where it was hit, one below the water sinks without drawing the camera, and its 12-byte block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ObjectsTestKit.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Snapshot/SnapshotBlock.h"

using namespace ObjectsTestKit;

namespace
{
// Landscape y grows downwards, so taking 12 off the lower floor's top puts a barrel twelve units
// above that floor.
const float kBarrelY = float(kLowerTop) - 12.0f;

// A plain blast at the landscape point that damages (20) whatever lies within the reach.
ExplosionDesc Blast(XVector2f at, float reach)
{
    ExplosionDesc blast;
    blast.epicentre[0] = at.x;
    blast.epicentre[1] = at.y;
    blast.shockRangeMin = 0.0f;
    blast.shockRangeMax = reach;
    // Near and far damage are equal, so distance does not weaken the blast. A barrel has one point
    // of health, so being reached at all destroys it.
    blast.shockDamageNear = blast.shockDamageFar = 20.0f;
    blast.landGougeRadius = 10.0f;
    blast.ComputeRadius();
    return blast;
}

TEST(BarrelPayloadTest, OnePointDestroysABarrelWhichExplodesItsDelayAfterTheExplosionIsScheduled)
{
    struct Row
    {
        const char* delay;
        int frames;
    };
    // Frames run at 60 a second, so 0.5 s is 30 frames and 0.25 s is 15. Two different delays show
    // that the wait comes from the data row and is not a constant.
    for (const Row& row : {Row{"0.5", 30}, Row{"0.25", 15}})
    {
        SCOPED_TRACE(testing::Message() << "delay " << row.delay);
        ObjectRound r({{"OilBarrel", {{"ExplodeDelay", row.delay}, {"IgnoreExplosionDelay", "false"}}}});
        BarrelPayload* barrel = r.Place<BarrelPayload>(ObjectRound::Describe(kPayload_OilBarrel, {kLowerFloorX, kBarrelY}));
        ASSERT_NE(barrel, nullptr);
        EXPECT_EQ(barrel->GetHealth(), 1);
        EXPECT_EQ(std::string(barrel->GetDebugName()), "OilDrum");
        r.Frames(5);
        barrel->ApplyDamage(1, 0, -1);
        // The delay is counted from the frame the explosion is scheduled, not from the hit, so the
        // two waits are measured apart. The damage itself may take up to two frames to lead to a
        // schedule.
        const int waited = r.FramesUntil([&] { return barrel->IsExplosionScheduled(); }, 10);
        ASSERT_TRUE(barrel->IsExplosionScheduled());
        EXPECT_LE(waited, 2);
        EXPECT_EQ(barrel->GetHealth(), 0);
        const int before = r.explosions();
        // The limit of 200 ends the wait for a barrel that never explodes. The exact frame count
        // below then fails instead of the test hanging.
        const int frames = r.FramesUntil([&] { return !IsAlive(barrel); }, 200);
        EXPECT_EQ(frames, row.frames);
        EXPECT_EQ(r.explosions(), before + 1);
    }
}

TEST(BarrelPayloadTest, ABlastSetsOffTheBarrelsItReachesAtOnceAndTheirBlastsPassItOnADelayLater)
{
    // The range of 80 links the chain only through the middle barrel. The second and third stand
    // 60 apart, within reach, while the first and third stand 90 apart, out of it.
    ObjectRound r({{"OilBarrel", {{"ExplodeDelay", "0.5"}, {"IgnoreExplosionDelay", "true"}, {"ShockRangeMax", "80.0"}}}});
    const float xs[] = {1700.0f, 1730.0f, 1790.0f};
    BarrelPayload* barrels[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        barrels[i] = r.Place<BarrelPayload>(ObjectRound::Describe(kPayload_OilBarrel, {xs[i], kBarrelY}));
        ASSERT_NE(barrels[i], nullptr);
        // The barrels are held so that they keep the spacing for which the blast ranges were
        // picked.
        Hold(barrels[i]);
    }
    r.Frames(10);
    XVector2f rested[3];
    for (int i = 0; i < 3; ++i)
        rested[i] = barrels[i]->GetPosition();
    // A shell's blast between the first two that reaches only them.
    const size_t cuts = r.round.explosions->seen.size();
    ExplosionDesc blast = Blast({1715.0f, kBarrelY}, 30.0f);
    // The kind marks this as a shell's blast. A barrel's blast is passed on with a delay even
    // though IgnoreExplosionDelay is true, so the kind decides which of the two behaviours is
    // tested.
    blast.payloadKind = kPayload_Bazooka;
    r.round.explosions->TriggerExplosion(blast);
    // Frames are numbered from 1, so 0 in either array means that the event was not seen.
    int gone[3] = {};
    int scheduled[3] = {};
    for (int frame = 1; frame <= 80; ++frame)
    {
        r.Frames(1);
        for (int i = 0; i < 3; ++i)
        {
            // Only a living barrel is asked, and only the first sighting is kept. A barrel that
            // explodes without ever being seen scheduled at the end of a frame leaves its entry at
            // 0, which the checks on the first two rely on.
            if (scheduled[i] == 0 && IsAlive(barrels[i]) && barrels[i]->IsExplosionScheduled())
                scheduled[i] = frame;
            if (gone[i] == 0 && !IsAlive(barrels[i]))
                gone[i] = frame;
        }
    }
    ASSERT_GT(gone[0], 0);
    EXPECT_EQ(scheduled[0], 0) << "the first barrel went off with the blast that reached it, unscheduled";
    EXPECT_EQ(scheduled[1], 0) << "and the second";
    EXPECT_EQ(gone[1], gone[0]);
    ASSERT_GT(scheduled[2], 0) << "the third was reached by a barrel's blast only";
    EXPECT_GE(scheduled[2], gone[0]);
    EXPECT_EQ(gone[2] - scheduled[2], 30) << "and went off a delay later";
    r.Frames(5);
    // The two went off where the blast found them; each cut the land there.
    std::vector<int> seenX;
    // Starting at the count taken before the blast leaves out earlier cuts. The shell's own cut at
    // 1715 is in the list too, but it matches neither barrel, as they stand near 1700 and 1730.
    for (size_t i = cuts; i < r.round.explosions->seen.size(); ++i)
        seenX.push_back(r.round.explosions->seen[i].cut.x);
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(std::find(seenX.begin(), seenX.end(), int(std::lround(rested[i].x))), seenX.end()) << i;
}

TEST(BarrelPayloadTest, TwoBlastsReachingABarrelInOneFrameSetItOffOnce)
{
    ObjectRound r({{"OilBarrel", {{"IgnoreExplosionDelay", "true"}}}});
    BarrelPayload* barrel = r.Place<BarrelPayload>(ObjectRound::Describe(kPayload_OilBarrel, {kLowerFloorX, kBarrelY}));
    ASSERT_NE(barrel, nullptr);
    Hold(barrel);
    r.Frames(5);
    const int before = r.explosions();
    // Both blasts are triggered before another frame runs, ten units to either side with a reach
    // of 40, so the barrel is hit twice in one frame. Reacting to each hit would bring the count
    // to four instead of three.
    for (const float side : {-10.0f, 10.0f})
    {
        ExplosionDesc blast = Blast({kLowerFloorX + side, kBarrelY}, 40.0f);
        blast.payloadKind = kPayload_Bazooka;
        r.round.explosions->TriggerExplosion(blast);
    }
    r.Frames(20);
    EXPECT_FALSE(IsAlive(barrel));
    EXPECT_EQ(r.explosions(), before + 3) << "the two blasts and the barrel's one";
}

TEST(BarrelPayloadTest, ABarrelThatFallsAfterTheHitExplodesWhereItWasHit)
{
    // With IgnoreExplosionDelay false even a plain blast only schedules the explosion, which
    // leaves half a second in which to move the barrel.
    ObjectRound r({{"OilBarrel", {{"ExplodeDelay", "0.5"}, {"IgnoreExplosionDelay", "false"}}}});
    BarrelPayload* barrel = r.Place<BarrelPayload>(ObjectRound::Describe(kPayload_OilBarrel, {kLowerFloorX, kBarrelY}));
    ASSERT_NE(barrel, nullptr);
    Hold(barrel);
    r.Frames(10);
    const XVector2f hit = barrel->GetPosition();
    // The blast is handed straight to the barrel instead of going through the explosion manager,
    // so it makes no land cut of its own.
    barrel->ApplyExplosion(Blast({hit.x - 10.0f, hit.y}, 50.0f));
    r.FramesUntil([&] { return barrel->IsExplosionScheduled(); }, 10);
    ASSERT_TRUE(barrel->IsExplosionScheduled());
    // Off the floor's end it falls towards the water before the delay is over.
    barrel->SetPinned(false);
    barrel->SetPosition({1950.0f, hit.y});
    // The previous state is brought up to the new position, so the jump across the level does not
    // count as one frame's movement.
    barrel->StorePreviousState();
    const size_t cuts = r.round.explosions->seen.size();
    r.FramesUntil([&] { return !IsAlive(barrel); }, 60);
    ASSERT_FALSE(IsAlive(barrel));
    EXPECT_GT(barrel->GetPosition().y, hit.y) << "it fell";
    r.Frames(5);
    ASSERT_GT(r.round.explosions->seen.size(), cuts);
    const LandCut& cut = r.round.explosions->seen.back().cut;
    EXPECT_NEAR(float(cut.x), hit.x, 1.0f);
    // Only the sizes of the two y values are compared, so the check holds whichever way the cut's
    // y axis points.
    EXPECT_NEAR(std::fabs(float(cut.y)), std::fabs(hit.y), 1.0f);
}

TEST(BarrelPayloadTest, ABarrelBelowTheWaterLineSinksStraightDownAndDrawsNoCamera)
{
    ObjectRound r({{"OilBarrel", {{"ExplodeDelay", "0.5"}, {"IgnoreExplosionDelay", "false"}}}});
    BarrelPayload* barrel = r.Place<BarrelPayload>(ObjectRound::Describe(kPayload_OilBarrel, {1960.0f, 300.0f}));
    ASSERT_NE(barrel, nullptr);
    ASSERT_TRUE(barrel->HasActivity()) << "a record that is never busy";
    r.FramesUntil([&] { return barrel->IsSinking(); }, 300);
    ASSERT_TRUE(barrel->IsSinking());
    EXPECT_EQ(barrel->GetCollideWithGroups(), BarrelPayload::kOceanOnly);
    const float x = barrel->GetPosition().x;
    // The barrel is damaged while it sinks, so an explosion falls due under water. Even then its
    // interest must stay below the VeryHigh that its block otherwise holds.
    barrel->ApplyDamage(1, 0, -1);
    // Twenty frames is less than the 30-frame delay, so the barrel is watched while its explosion
    // is still pending.
    for (int i = 0; i < 20 && IsAlive(barrel); ++i)
    {
        r.Frames(1);
        EXPECT_EQ(barrel->GetPosition().x, x) << "straight down";
        EXPECT_NE(barrel->GetActivityInterest(), CameraInterestFromName("VeryHigh"));
        EXPECT_FALSE(barrel->IsActivityBusy());
    }
}

TEST(BarrelPayloadTest, CreaturesAndShellsRunningIntoABarrelDoNotMoveIt)
{
    ObjectRound r;
    BarrelPayload* barrel = r.Place<BarrelPayload>(ObjectRound::Describe(kPayload_OilBarrel, {kLowerFloorX, kBarrelY}));
    ASSERT_NE(barrel, nullptr);
    for (const int32_t group : {int32_t(kGroup_Skurl), int32_t(kGroup_SkurlMoving), int32_t(kGroup_Missile)})
    {
        HuxPtr<PhysicsTestKit::TestCrate> body = r.Body(group, {kLowerFloorX, 0.0f}, false);
        // False means that the barrel ignores the contact and makes no hit response.
        EXPECT_FALSE(barrel->OnHitBy(body.Get(), 4, true)) << group;
    }
    EXPECT_FALSE(barrel->GetPhysicsBlock().flagsA & PhysicsEntity::kA_Pushable) << "blasts do not push it";
}

TEST(BarrelPayloadTest, TheBarrelBlockIsTwelveBytesInFrontOfThePayloadsAndComesBackAsSaved)
{
    ObjectRound r({{"OilBarrel", {{"ExplodeDelay", "0.75"}, {"IgnoreExplosionDelay", "true"}}}});
    BarrelPayload* barrel = r.Place<BarrelPayload>(ObjectRound::Describe(kPayload_OilBarrel, {kLowerFloorX, kBarrelY}));
    ASSERT_NE(barrel, nullptr);
    r.Frames(3);
    std::vector<uint8_t> bytes(barrel->GetSnapshotSize(0));
    ASSERT_EQ(barrel->SaveSnapshot(bytes.data()), bytes.size());
    // The qualified call skips the override and gives the size of the base payload's part alone.
    // What is left over is the barrel's own block.
    EXPECT_EQ(bytes.size() - 12, static_cast<BasePayload*>(barrel)->BasePayload::GetSnapshotSize(0));
    float delay = 0.0f;
    std::memcpy(&delay, bytes.data(), 4);
    EXPECT_EQ(delay, 0.75f);
    uint32_t level = 0;
    std::memcpy(&level, bytes.data() + 4, 4);
    EXPECT_EQ(level, uint32_t(CameraInterestFromName("VeryHigh")));
    // Byte 8 follows the float delay at 0 and the interest at 4, and holds the row's
    // IgnoreExplosionDelay as 1.
    EXPECT_EQ(bytes[8], 1);
    const BarrelPayload::Block block = barrel->GetBarrelBlock();
    char text[16];
    std::snprintf(text, sizeof(text), " %08x ", Snapshot::Checksum(&block, 12));
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the description begins with the block's checksum in eight hex digits.
    EXPECT_EQ(std::string(barrel->DescribeSnapshot()).rfind(text, 0), 0u);
    const uint32_t checksum = barrel->GetSnapshotChecksum();
    r.Frames(3);
    barrel->LoadSnapshot(bytes.data());
    EXPECT_EQ(barrel->GetSnapshotChecksum(), checksum);
}
} // namespace
