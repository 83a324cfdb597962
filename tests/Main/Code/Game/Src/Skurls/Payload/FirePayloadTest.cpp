// A flame in the real world: its pools and random numbers, its life in the air and on the
// ground, the holes it burns and their radii, the direct and the proximity hit with the pause
// after each, its first victim only, and a definition without flame keys.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "FireTestKit.h"
#include "Skurls/Payload/FlameThrowerPayload.h"
#include "Skurls/Payload/OilFirePayload.h"
#include "Skurls/Render/FlameMan.h"

using FireTestKit::Flame;
using MissileTestKit::MissileRound;

namespace
{
// One simulated frame in seconds; the expected life step is derived from it.
constexpr float kStep = 1.0f / 60.0f;
// Just above the fixture's floor.
const XVector2f kOnFloor = {MissileTestKit::kFloorX, MissileTestKit::kFloorTop - 6.0f};

// Position and velocity default to a flame at rest six pixels above the floor, where a smaller y
// is higher. The launch can fail, so callers check the result for null before using it.
FirePayload* Drop(MissileRound& r, XVector2f at = kOnFloor, XVector2f velocity = {0.0f, 0.0f})
{
    return r.Launch<FirePayload>(MissileRound::Describe(kPayload_FlameThrower, at, velocity));
}

TEST(FirePayloadTest, FourPoolsOf64FlamesAreListedWithTheFlameManager)
{
    MissileRound r({{"FlameThrower", Flame()}});
    const uint32_t kinds[] = {kPayload_FlameThrower, kPayload_OilFire, kPayload_W1RocketFire,
                              kPayload_StaticFlameThrower};
    FlameMan* flames = FlameMan::GetInstance();
    ASSERT_NE(flames, nullptr);
    // Four pools of 64 make 256.
    EXPECT_EQ(flames->GetFlameCount(), 256u);
    for (uint32_t k = 0; k < 4; ++k)
    {
        ASSERT_EQ(r.payloads().GetPoolSize(kinds[k]), 64u) << kinds[k];
        // The manager's list is flat, one whole pool after another: for k = 2, index 64 * 2 + 5 =
        // 133 must be slot 5 of the third kind.
        EXPECT_EQ(flames->GetFlame(64 * k + 5), r.Pooled(kinds[k], 5)) << "the pools register in table order";
        EXPECT_TRUE(r.Pooled(kinds[k], 0)->IsFlame());
    }
    EXPECT_EQ(r.Pooled<FirePayload>(kPayload_OilFire)->GetCollisionGroup(), kGroup_BarrelFlames);
    EXPECT_EQ(r.Pooled<FirePayload>(kPayload_FlameThrower)->GetCollisionGroup(), kGroup_Flames);
    EXPECT_EQ(r.Pooled<FirePayload>(kPayload_StaticFlameThrower)->GetSourceEquip(), 76u);
}

TEST(FirePayloadTest, EachFlameTakesTheSixteenNumbersOfItsSlotAndHandsThemOutFromEntryOne)
{
    MissileRound r({{"FlameThrower", Flame()}});
    // Slot 2 is batch 2: entries 32..47.
    FirePayload* flame = r.Pooled<FirePayload>(kPayload_FlameThrower, 2);
    // Exact comparison is fine here, because n / 1024 has no rounding error in a float: entry 32
    // is 0.03125.
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(flame->GetFireBlock().randomNumbers[i], FireTestKit::Entry(32 + i)) << i;
    // The definition stops at r1023: a batch past it leaves the numbers as they were.
    flame->LoadRandomNumbers(64);
    // Batch 64 would start at entry 64 * 16 = 1024, the first one past the end, so slot 2 still
    // holds its own first number, 32 / 1024.
    EXPECT_EQ(flame->GetFireBlock().randomNumbers[0], FireTestKit::Entry(32));
    EXPECT_EQ(flame->NextRandom(), FireTestKit::Entry(33)) << "the first call answers entry 1";
    // These calls hand out entries 2 to 15. With the one above that makes fifteen, so the
    // sixteenth wraps round to entry 0.
    for (int i = 0; i < 14; ++i)
        flame->NextRandom();
    EXPECT_EQ(flame->NextRandom(), FireTestKit::Entry(32)) << "sixteen calls later entry 0 again";
}

TEST(FirePayloadTest, ADefinitionWithoutFlameKeysLeavesNoFillInTheBlock)
{
    MissileRound r({{"FlameThrower", std::string(MissileTestKit::kLevelFlight)}});
    FirePayload* flame = r.Pooled<FirePayload>(kPayload_FlameThrower, 0);
    // Looking at the raw saved bytes catches a field that was never written even when no accessor
    // reads it.
    const std::vector<uint8_t> bytes = PayloadTestKit::Save(*flame);
    ASSERT_GE(bytes.size(), 128u);
    for (size_t i = 0; i < 128; ++i)
        EXPECT_NE(bytes[i], 0xCD) << "byte " << i;
    // The launch must take slot 0, or the checks below would inspect a flame that was never
    // deployed.
    ASSERT_EQ(Drop(r), flame);
    EXPECT_EQ(flame->GetBurnRadius(), 0u) << "an absent radius reads 0";
    r.Frames(3);
    // Saved a second time because deployment and the first updates also write fields, some of them
    // from the absent keys.
    const std::vector<uint8_t> deployed = PayloadTestKit::Save(*flame);
    for (size_t i = 0; i < 128; ++i)
        EXPECT_NE(deployed[i], 0xCD) << "byte " << i;
}

TEST(FirePayloadTest, AFlameInTheAirKeepsItsLifeAndLosesItOnTheGround)
{
    MissileRound r({{"FlameThrower", Flame("", 2.0f)}});
    // Starting 2000 pixels above the usual sky position keeps the flame clear of the ground for
    // all thirty frames.
    FirePayload* flying = r.Launch<FirePayload>(
        MissileRound::Describe(kPayload_FlameThrower, {MissileTestKit::kSky.x, MissileTestKit::kSky.y - 2000.0f}, {0, 0}));
    ASSERT_NE(flying, nullptr);
    r.Frames(30);
    EXPECT_EQ(flying->GetFireBlock().life, 1.0f) << "still falling";
    FirePayload* resting = Drop(r);
    ASSERT_NE(resting, nullptr);
    // A life runs from 1 down to 0, so two seconds at 60 frames a second take 1/120 per frame.
    EXPECT_EQ(resting->GetFireBlock().lifeStep, kStep / 2.0f);
    r.Frames(60);
    // Sixty frames of steady burning would leave 1 - 60/120 = 0.5. The bounds on either side leave
    // room for frames that pass before the flame counts as grounded.
    EXPECT_LT(resting->GetFireBlock().life, 0.8f) << "a second on the floor of a two-second life";
    EXPECT_GT(resting->GetFireBlock().life, 0.45f);
    // Less than 0.8 of life is left, which at 1/120 per frame lasts under 96 frames, so a limit of
    // 200 is ample.
    EXPECT_GE(r.FramesUntilGone(resting, 200), 1) << "burnt out";
    EXPECT_FALSE(MissileTestKit::IsAlive(resting));
}

TEST(FirePayloadTest, TheHoleRadiusFollowsTheQuarterOfLife)
{
    struct Row
    {
        float life;
        uint32_t radius;
    };
    // Each quarter includes its lower edge: 0.75 still gives the first radius, and 0.74 the
    // second.
    const Row rows[] = {{1.0f, 8}, {0.75f, 8}, {0.74f, 6}, {0.5f, 6}, {0.3f, 4}, {0.25f, 4}, {0.1f, 2}};
    MissileRound r({{"FlameThrower", Flame()}});
    FirePayload* flame = Drop(r);
    ASSERT_NE(flame, nullptr);
    for (const Row& row : rows)
    {
        // Patching sets the life directly, and no frame runs before the radius is read, so the
        // radius has to follow from the life alone.
        FireTestKit::Patch(*flame, offsetof(FirePayload::Block, life), row.life);
        EXPECT_EQ(flame->GetBurnRadius(), row.radius) << "life " << row.life;
    }
}

TEST(FirePayloadTest, TheLandingBurnsAHoleAndTheNextComesAfterTheBurnPeriod)
{
    // With the default life of 100 seconds, 150 frames use up at most 150/6000 = 0.025 of it, so
    // the flame stays in its first quarter throughout.
    MissileRound r({{"FlameThrower", Flame()}});
    auto& seen = r.round.explosions->seen;
    // The list may already hold entries, so the first new hole is the one at this index.
    const size_t before = seen.size();
    // Dropped from above: a flame put down at rest never touches the land.
    FirePayload* flame = Drop(r, {kOnFloor.x, kOnFloor.y - 40.0f});
    ASSERT_NE(flame, nullptr);
    int first = -1;
    int second = -1;
    for (int frame = 1; frame <= 150 && second < 0; ++frame)
    {
        r.round.Frame();
        if (first < 0 && seen.size() > before)
            first = frame;
        else if (first >= 0 && seen.size() > before + 1)
            second = frame;
    }
    ASSERT_GT(first, 0) << "the first land contact burns";
    ASSERT_GT(second, 0);
    EXPECT_EQ(seen[before].cut.radius, 16u) << "twice the full-life radius";
    EXPECT_NEAR(seen[before].cut.x, kOnFloor.x, 2.0f);
    // "FlameBurnPeriodFactor" 0 counts as 1: a second at full life.
    EXPECT_GE(second - first, 59);
    EXPECT_LE(second - first, 63);
}

TEST(FirePayloadTest, AHitPausesTheFlameForItsDelayAndOnlyTheFirstBodyInTheListIsHurt)
{
    MissileRound r({{"FlameThrower", Flame("", 100.0f, 0.5f)}});
    // Both bodies lie about 5.7 pixels from the flame, inside its reach of 12. Being equally far,
    // they are told apart by their order in the list and not by distance.
    auto first = r.Body(kGroup_Skurl, {kOnFloor.x + 4.0f, kOnFloor.y - 4.0f});
    auto second = r.Body(kGroup_Skurl, {kOnFloor.x - 4.0f, kOnFloor.y - 4.0f});
    ASSERT_TRUE(first && second);
    // Outside every group the flame collides with: only its reach finds them.
    first->SetCollidable(false);
    second->SetCollidable(false);
    FirePayload* flame = Drop(r);
    ASSERT_NE(flame, nullptr);
    std::vector<int> hits;
    // A hit by frame 5 and one every 30 frames after it put at least three inside this span.
    for (int frame = 1; frame <= 100; ++frame)
    {
        const int was = first->explosions;
        r.round.Frame();
        if (first->explosions != was)
            hits.push_back(frame);
    }
    EXPECT_EQ(second->explosions, 0) << "the search stops at the first victim";
    ASSERT_GE(hits.size(), 3u);
    EXPECT_LE(hits[0], 5) << "harmless for no time";
    for (size_t i = 1; i < hits.size(); ++i)
        EXPECT_EQ(hits[i] - hits[i - 1], 30) << "half a second";
}

TEST(FirePayloadTest, AStruckBodyIsHurtAtOnceDuringTheHarmlessPeriod)
{
    // Ten seconds are 600 frames, far more than the loop below runs, so a proximity hit cannot
    // account for the damage.
    MissileRound r({{"FlameThrower", Flame("FlameHarmlessPeriodSecs = 10;")}});
    // Left collidable, unlike the bodies in the proximity test, so that the falling flame strikes
    // it.
    auto target = r.Body(kGroup_Skurl, {kOnFloor.x, kOnFloor.y - 30.0f});
    ASSERT_TRUE(target);
    FirePayload* flame = Drop(r, {kOnFloor.x, kOnFloor.y - 60.0f}, {0.0f, 3.0f});
    ASSERT_NE(flame, nullptr);
    int frames = 0;
    while (target->explosions == 0 && frames < 40)
        r.round.Frame(), ++frames;
    EXPECT_EQ(target->explosions, 1) << "the direct hit ignores the harmless period";
    // The pause starts at the definition's 0.5 seconds and counts down, so a value above 0.4 shows
    // that it has only just begun.
    EXPECT_GT(flame->GetFireBlock().damageTimer, 0.4f) << "and starts the pause";
    EXPECT_EQ(flame->GetFireBlock().hitEntity, -1);
}

TEST(FirePayloadTest, ALoadedHitIndexOrAnimationIndexOutsideTheTablesIsIgnored)
{
    MissileRound r({{"FlameThrower", Flame()}});
    FirePayload* flame = Drop(r);
    ASSERT_NE(flame, nullptr);
    r.Frames(2);
    // Each patch saves and reloads the flame, so the three bad values add up. Between them they
    // cover an index past the end and a negative one.
    FireTestKit::Patch(*flame, offsetof(FirePayload::Block, hitEntity), int32_t(100000));
    FireTestKit::Patch(*flame, offsetof(FirePayload::Block, burnAnimation), int32_t(0x7FFFFFFF));
    FireTestKit::Patch(*flame, offsetof(FirePayload::Block, lifetimeAnimation), int32_t(-5));
    // The loaded indices matter only once an update has had the chance to use them.
    r.Frames(2);
    EXPECT_EQ(flame->GetFireBlock().hitEntity, -1) << "the hit is cleared either way";
    EXPECT_TRUE(MissileTestKit::IsAlive(flame));
}

TEST(FirePayloadTest, AFlameLoadedIntoAWorldBuiltAfreshStillSoundsAsItDies)
{
    std::vector<uint8_t> saved;
    {
        // This world ends with the inner scope, before the next is built, so only the saved bytes
        // carry over.
        MissileRound r({{"FlameThrower", Flame()}});
        FirePayload* flame = Drop(r);
        ASSERT_NE(flame, nullptr);
        r.Frames(2);
        saved = PayloadTestKit::Save(*flame);
    }
    MissileRound fresh({{"FlameThrower", Flame()}});
    FirePayload* flame = fresh.Pooled<FirePayload>(kPayload_FlameThrower, 0);
    EXPECT_TRUE(flame->GetExpireSound().IsEmpty()) << "never deployed in this world";
    // The block is loaded first and the after-load step then works on it. The sound name was empty
    // before these two calls, so it can only come from them.
    flame->LoadSnapshot(saved.data());
    flame->PostSnapshotLoad();
    ASSERT_TRUE(MissileTestKit::IsAlive(flame));
    EXPECT_STREQ(flame->GetExpireSound(), "Skurls/Weapons/FireOut");
}

TEST(FirePayloadTest, ALoadedFlameWhoseLifeCouldNeverEndStillBurnsOut)
{
    struct Row
    {
        float life;
        float lifeStep;
        int32_t randomIndex;
        const char* what;
    };
    const float nan = std::nanf("");
    // Counting down would never end these lives: a NaN compares false with any limit, a step of 0
    // leaves 0.5 as it is, and a negative step makes the life grow.
    const Row rows[] = {{nan, 0.01f, 3, "a life that is no number"},
                        {0.5f, 0.0f, 3, "a life step of 0"},
                        {0.5f, -1.0f, 3, "a negative life step"},
                        {0.5f, nan, 3, "a life step that is no number"},
                        {0.5f, HUGE_VALF, 0x7FFFFFFF, "an endless step and the largest random index"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        MissileRound r({{"FlameThrower", Flame()}});
        FirePayload* flame = Drop(r);
        ASSERT_NE(flame, nullptr);
        r.Frames(2);
        // All three fields are changed before a single load, and the after-load step follows,
        // which the kit's Patch does not run.
        std::vector<uint8_t> bytes = PayloadTestKit::Save(*flame);
        std::memcpy(bytes.data() + offsetof(FirePayload::Block, life), &row.life, sizeof(float));
        std::memcpy(bytes.data() + offsetof(FirePayload::Block, lifeStep), &row.lifeStep, sizeof(float));
        std::memcpy(bytes.data() + offsetof(FirePayload::Block, randomIndex), &row.randomIndex, sizeof(int32_t));
        flame->LoadSnapshot(bytes.data());
        flame->PostSnapshotLoad();
        const int32_t index = flame->GetFireBlock().randomIndex;
        flame->NextRandom();
        // The index is masked before it is raised: 0x7FFFFFFF & 15 is 15, and the next is 16 & 15
        // = 0. Adding 1 to the unmasked value would overflow a signed integer.
        EXPECT_EQ(flame->GetFireBlock().randomIndex, ((index & 15) + 1) & 15);
        // An undamaged flame with this definition would burn for about 6000 frames, so ending
        // within three shows that the bad values bring a prompt end.
        EXPECT_LE(r.FramesUntilGone(flame, 200), 3) << "it lies on the ground, so it burns out";
        EXPECT_FALSE(MissileTestKit::IsAlive(flame));
    }
}
} // namespace

