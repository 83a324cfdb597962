// The giblet classes made by class id: the giblet's hard-bounce rule at 2.0 and above, its
// settling with counted and uncounted bounces, its 36 saved bytes; the pool's one draw a frame
// and its 2,048 bytes; and the switched-off service, whose spawn request leaves the world as it
// was.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../Physics/PhysicsTestKit.h"
#include "../Payload/PayloadTestKit.h"
#include "Skurls/Render/Giblet.h"
#include "Skurls/Render/GibletMan.h"
#include "Skurls/Render/GibletPool.h"
#include "Skurls/TaskTree/TaskMan.h"

using PhysicsTestKit::PhysicsRound;

namespace
{
// Creation can fail, in which case Initialise is skipped and the null pointer goes back for the
// caller to assert on.
HuxPtr<Giblet> MakeGiblet(PhysicsRound& r)
{
    HuxPtr<Giblet> giblet = r.harness.Attach<Giblet>(CLSID_Giblet);
    if (giblet)
        giblet->Initialise();
    return giblet;
}

float Now()
{
    return TaskMan::GetInstance()->GetGameTime();
}

TEST(GibletTest, OnlyAnImpactFasterThanTwoCountsABounceAndMakesASound)
{
    struct Row
    {
        float speed;
        uint32_t maxBounces;
        uint32_t counted;
        bool sound;
    };
    // The limit itself is excluded: 2.0 gives neither count nor sound, while 2.01 gives both. With
    // a maximum of 0 bounces the same impact still sounds but is not counted, so the sound must
    // not depend on the counter.
    const Row rows[] = {{2.0f, 100, 0, false}, {2.01f, 100, 1, true}, {2.01f, 0, 0, true}, {30.0f, 100, 1, true}};
    for (const Row& row : rows)
    {
        // A new round for each row keeps the bounce count and the sound flag of one impact out of
        // the next.
        PhysicsRound r;
        HuxPtr<Giblet> giblet = MakeGiblet(r);
        auto other = r.harness.Attach<PhysicsTestKit::TestCrate>(PhysicsTestKit::CLSID_TestCrate);
        ASSERT_TRUE(giblet && other);
        // Past the first second of the game: the reference time stays at 0.
        r.harness.Frames(70);
        ASSERT_GT(Now(), 1.0f);
        giblet->GetDescription().maxBounces = row.maxBounces;
        giblet->GetGibletBlock().state = Giblet::kState_Flying;
        // The direction has length 1 (0.36 + 0.64), so the speed of the impact is row.speed though
        // neither component reaches it. At 2.01 the components are about 1.21 and 1.61: a rule
        // that looked at one axis would miss the bounce.
        giblet->SetVelocity({0.6f * row.speed, 0.8f * row.speed});
        giblet->OnCollide(other.Get(), 3);
        const Giblet::Block& b = giblet->GetGibletBlock();
        EXPECT_EQ(b.bounceCount, row.counted) << "speed " << row.speed << " max " << row.maxBounces;
        EXPECT_EQ(b.playBounceSound != 0, row.sound) << "speed " << row.speed;
        if (row.sound)
        {
            // Volume is a twentieth of the speed, capped at 1: 2.01 gives 0.1005, and 30 would
            // give 1.5 but is held at 1.
            EXPECT_FLOAT_EQ(b.bounceVolume, row.speed / 20.0f > 1.0f ? 1.0f : row.speed / 20.0f);
        }
    }
}

TEST(GibletTest, AGibletSettlesAtItsTimeOrItsCountedBouncesButNeverByAMaximumOfNone)
{
    struct Row
    {
        uint32_t maxBounces;
        uint32_t bounces;
        float settleIn;
        bool settled;
    };
    // A maximum of 0 means no limit by count: 50 bounces leave that giblet flying, and only its
    // time can settle it. With a maximum of 100, 99 bounces are too few and the hundredth is
    // enough.
    const Row rows[] = {{0, 0, 10.0f, false}, {0, 50, 10.0f, false}, {0, 0, -1.0f, true},
                        {100, 99, 10.0f, false}, {100, 100, 10.0f, true}};
    for (const Row& row : rows)
    {
        PhysicsRound r;
        HuxPtr<Giblet> giblet = MakeGiblet(r);
        ASSERT_TRUE(giblet);
        giblet->SetPosition({100.0f, -500.0f});
        giblet->GetDescription().maxBounces = row.maxBounces;
        Giblet::Block& b = giblet->GetGibletBlock();
        b.state = Giblet::kState_Flying;
        b.bounceCount = row.bounces;
        // The settle time is a point on the game clock, not a duration. Ten seconds ahead is out
        // of reach of the three frames run below, and one second back has already passed, so each
        // row tests a single cause.
        b.settleTime = Now() + row.settleIn;
        r.harness.Frames(3);
        SCOPED_TRACE(testing::Message() << "max " << row.maxBounces << " bounces " << row.bounces);
        EXPECT_EQ(b.state, row.settled ? Giblet::kState_Settled : Giblet::kState_Flying);
        if (row.settled)
        {
            EXPECT_EQ(giblet->GetCollideWithGroups(), Giblet::kSettledGroups) << "the ocean only";
        }
    }
}

TEST(GibletTest, TheGibletsThirtySixBytesComeFirstAndLoadBackWhole)
{
    PhysicsRound r;
    HuxPtr<Giblet> saved = MakeGiblet(r);
    HuxPtr<Giblet> fresh = MakeGiblet(r);
    ASSERT_TRUE(saved && fresh);
    // Several fields are given distinctive values so that a block left at its initial state in the
    // second giblet would fail the comparison after loading.
    Giblet::Block& b = saved->GetGibletBlock();
    b.state = Giblet::kState_Settled;
    b.bounceCount = 7;
    b.turn = 1.25f;
    b.depthRate = -0.5f;
    b.playBounceSound = 1;
    b.bounceVolume = 0.375f;
    const std::vector<uint8_t> bytes = PayloadTestKit::Save(*saved);
    // More data follows the giblet's own block in the snapshot, so only the first 36 bytes are
    // compared with it.
    ASSERT_GT(bytes.size(), 36u);
    EXPECT_EQ(std::memcmp(bytes.data(), &b, 36), 0);
    // The load returns how many bytes it read; matching the saved size shows that both directions
    // walk the same layout.
    EXPECT_EQ(fresh->LoadSnapshot(bytes.data()), bytes.size());
    EXPECT_EQ(std::memcmp(&fresh->GetGibletBlock(), &b, 36), 0);
    EXPECT_EQ(fresh->GetSnapshotChecksum(), saved->GetSnapshotChecksum());
}

TEST(GibletTest, ThePoolRefillsOneSampleAFrameFromTheFirstEmpty)
{
    PhysicsRound r;
    HuxPtr<GibletPool> pool = r.harness.Attach<GibletPool>(CLSID_GibletPool);
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->GetIndex(), -1);
    EXPECT_STREQ(pool->GetName(), "UNDEFINED");
    EXPECT_FALSE(pool->IsSampleHeld(0));
    // With one draw a frame, a pool that starts empty needs as many frames as it has samples.
    r.harness.Frames(int(GibletPool::kSamples));
    for (uint32_t i = 0; i < GibletPool::kSamples; ++i)
        ASSERT_TRUE(pool->IsSampleHeld(i)) << i;
    for (uint32_t i = 0; i < 3; ++i)
        pool->TakeSample(i);
    // Row n is what is held after n further frames. Row 0 is checked before any frame runs,
    // straight after the three samples are taken, and then the gaps close from index 0 upwards.
    const bool expected[4][3] = {{false, false, false}, {true, false, false}, {true, true, false}, {true, true, true}};
    for (int frame = 0; frame <= 3; ++frame)
    {
        for (uint32_t i = 0; i < 3; ++i)
            EXPECT_EQ(pool->IsSampleHeld(i), expected[frame][i]) << "frame " << frame << " sample " << i;
        r.harness.Frame();
    }
}

TEST(GibletTest, ThePoolsTwoThousandFortyEightBytesLoadIntoAFreshPool)
{
    PhysicsRound r;
    HuxPtr<GibletPool> saved = r.harness.Attach<GibletPool>(CLSID_GibletPool);
    ASSERT_TRUE(saved);
    r.harness.Frames(10);
    // Taking sample 4 leaves a gap among the held ones, so a load that restored only a count of
    // samples would not pass.
    saved->TakeSample(4);
    const std::vector<uint8_t> bytes = PayloadTestKit::Save(*saved);
    ASSERT_GE(bytes.size(), 2048u);
    // No frame runs once this pool is made, so the samples it holds come from the snapshot and not
    // from its own draws.
    HuxPtr<GibletPool> fresh = MatchHarness::Harness::Make<GibletPool>(CLSID_GibletPool);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->LoadSnapshot(bytes.data()), bytes.size());
    for (uint32_t i = 0; i < GibletPool::kSamples; ++i)
        EXPECT_EQ(fresh->IsSampleHeld(i), saved->IsSampleHeld(i)) << i;
    EXPECT_EQ(fresh->GetSnapshotChecksum(), saved->GetSnapshotChecksum());
    // Saving again compares all the bytes, including sample contents that the held flags above
    // cannot show.
    EXPECT_EQ(PayloadTestKit::Save(*fresh), bytes);
}

// The same frames with and without a spawn request: the same tree, frame by frame.
std::vector<uint32_t> RunWithGiblets(bool spawn)
{
    PhysicsRound r;
    HuxPtr<GibletMan> giblets = r.harness.Attach<GibletMan>(CLSID_GibletMan);
    EXPECT_TRUE(giblets);
    giblets->Initialise();
    EXPECT_FALSE(giblets->IsEnabled()) << "switched off after Initialise";
    EXPECT_EQ(giblets->RegisterGibletName("Bits"), 1);
    // Counted after the service is attached, so the service itself is part of the baseline and any
    // later difference is something spawned.
    const uint32_t children = r.harness.root->GetChildCount();
    for (int frame = 0; frame < 20; ++frame)
    {
        if (spawn && frame == 5)
        {
            // Enabling is requested just before the spawn, and still nothing may be made. Frames 0
            // to 4 are the same in both runs, so a difference could first appear in the checksum
            // of frame 5.
            giblets->SetEnabled(true);
            giblets->SpawnGiblets("Bits", {100.0f, 50.0f}, {0.0f, 1.0f}, 1.0f, 0.0f);
        }
        r.harness.Frame();
    }
    EXPECT_EQ(r.harness.root->GetChildCount(), children) << "nothing was made";
    // Checked as well as the root, because a giblet parented to the service would not change the
    // root's own child count.
    EXPECT_EQ(giblets->GetChildCount(), 0u);
    return r.harness.checksums;
}

TEST(GibletTest, ASpawnRequestToTheSwitchedOffServiceLeavesTheTreeChecksum)
{
    const std::vector<uint32_t> plain = RunWithGiblets(false);
    const std::vector<uint32_t> asked = RunWithGiblets(true);
    // Equal lengths are asserted first, so that a failure below means a differing checksum and not
    // a missing frame.
    ASSERT_EQ(plain.size(), asked.size());
    EXPECT_EQ(plain, asked);
}
} // namespace
