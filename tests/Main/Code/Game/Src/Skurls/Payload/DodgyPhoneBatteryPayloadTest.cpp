// The phone battery from the data set's row in the real turn round, frame by frame: the chain is
// built one link a frame to the nearest body in range, never twice to one body nor to a dead
// one, its links light one a shock delay and every linked body takes its place's damage one
// delay after the last; with nothing in range it fizzles; a body gone mid-chain is passed over.
// Its 400-byte block, a block loaded with counts past its arrays, and a spent battery's block,
// which loads as it was saved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "DelayedShockTargetKit.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "Skurls/TaskTree/TaskMan.h"

using namespace DelayedShockTargetKit;

namespace
{
using Battery = DodgyPhoneBatteryPayload;
using Body = HuxPtr<PhysicsTestKit::TestCrate>;

// Far above the floors, so no creature of the round is in range.
constexpr float kRow = -100.0f;
// Sits on the x axis that Row measures from: its first body stands at 1500, 45 to the right of the
// battery.
constexpr float kBatteryX = 1455.0f;
// Less than the 60.0 of ShockRange, while two gaps (80) are more. From the battery only the body
// at 45 is in range, so the one at 85 can be linked only from a body already in the chain.
constexpr float kGap = 40.0f;

// Shock3's half point shows the cut to whole points. Shock4 lies past the limit of three, so its
// 50 must not turn up in any damage the chain deals.
const std::map<std::string, std::string> kThreeLinks = {{"FuseTimeSecs", "0.2"},     {"ShockLimit", "3"},
                                                        {"ShockRange", "60.0"},      {"ShockDelay", "0.25"},
                                                        {"EndEffect", "\"PFX_BatteryEnd\""},
                                                        {"    Shock1", "7.0"},       {"    Shock2", "11.0"},
                                                        {"    Shock3", "13.5"},      {"    Shock4", "50.0"}};

struct Rig
{
    // The initialiser runs after effects and pads have been made, because members are built in the
    // order they are declared and not in the order written here.
    explicit Rig(const std::map<std::string, std::string>& keys = kThreeLinks) : r(MakeRound(keys)) {}
    // Bodies of the creature group along the row, from the battery's right.
    void Row(int n, float from = kBatteryX + 45.0f)
    {
        for (int i = 0; i < n; ++i)
            bodies.push_back(r->Body(kGroup_Skurl, {from + kGap * float(i), kRow}));
    }
    // Launches with no velocity, so the distances to the row stay those the test laid out. Returns
    // null when the launch gives no battery, which callers assert on before they run frames.
    Battery* Throw(XVector2f at = {kBatteryX, kRow})
    {
        battery = r->Launch<Battery>(MissileRound::Describe(kPayload_DodgyPhoneBattery, at, {0.0f, 0.0f}));
        if (battery != nullptr)
            Hold(battery);
        return battery;
    }
    // The block stores links as physics indices and not as pointers, so this is the number to
    // compare with linkEntity.
    int32_t Index(size_t i) const { return bodies[i]->GetPhysicsIndex(0); }

    // Declared before the round, so both exist when MakeRound runs and are destroyed only after
    // the round has gone.
    HuxPtr<SeenEffects> effects{new SeenEffects};
    HuxPtr<SeenPads> pads{new SeenPads};
    std::unique_ptr<MissileRound> r;
    std::vector<Body> bodies;
    // Not owned here. It is still read after the battery has died, for the last frame in RunChain
    // and for the spent battery's save.
    Battery* battery = nullptr;
};

// What one frame left: links found, links revealed, whether the battery lives, the damage taken.
struct FrameSeen
{
    uint32_t found;
    int32_t revealed;
    bool alive;
    // One entry per body in the order of Rig::bodies, which need not be the order of the chain.
    std::vector<int32_t> pending;
};

// Tests before each frame, so a condition that already holds runs none. Reaching the limit is not
// reported; a caller that depends on the condition has to check it afterwards.
template <class Test> void FramesUntil(MissileRound& r, Test test, int limit)
{
    for (int n = 0; n < limit && !test(); ++n)
        r.round.Frame();
}

// The frame in which the battery dies is recorded too, so back() is either that frame or the last
// one allowed. At least one frame must be asked for, since callers read back() unchecked.
std::vector<FrameSeen> RunChain(Rig& rig, int frames)
{
    std::vector<FrameSeen> seen;
    for (int f = 0; f < frames; ++f)
    {
        rig.r->Frames(1);
        FrameSeen s{rig.battery->GetShockBlock().linksFound, rig.battery->GetShockBlock().linksRevealed,
                    IsAlive(rig.battery), {}};
        for (const Body& b : rig.bodies)
            s.pending.push_back(b->GetPendingDamage());
        seen.push_back(s);
        if (!s.alive)
            break;
    }
    return seen;
}

TEST(DodgyPhoneBatteryPayloadTest, ThreeLinksAreBuiltOneAFrameShownOneADelayAndHurtOneDelayAfterTheThird)
{
    Rig rig;
    rig.Row(5);
    ASSERT_NE(rig.Throw(), nullptr);
    const std::vector<FrameSeen> seen = RunChain(rig, 400);
    ASSERT_FALSE(seen.back().alive) << "the battery is gone at the end";
    // The frames at which each count first moved.
    std::vector<size_t> found, revealed;
    // Zero stands for "not yet". Only the first body is watched here; the comparison of all five
    // entries at this same frame then proves that the linked bodies are hurt together.
    size_t damaged = 0;
    for (size_t f = 0; f < seen.size(); ++f)
    {
        const uint32_t before = f > 0 ? seen[f - 1].found : 0;
        // Only a rise counts. The kill sets linksFound back to 0, and that drop in the last frame
        // must not pass for a link.
        if (seen[f].found > before)
            found.push_back(f);
        const int32_t shownBefore = f > 0 ? seen[f - 1].revealed : 0;
        if (seen[f].revealed > shownBefore)
            revealed.push_back(f);
        if (damaged == 0 && seen[f].pending[0] != 0)
            damaged = f;
    }
    ASSERT_EQ(found.size(), 3u) << "the limit";
    EXPECT_EQ(found[1], found[0] + 1) << "one link a frame";
    EXPECT_EQ(found[2], found[0] + 2);
    ASSERT_EQ(revealed.size(), 3u);
    // At 60 frames a second 0.25 s is 15 frames; the sixteenth allows for rounding as the time is
    // summed. The later gaps are compared with this measured value, so they must match it exactly.
    const size_t delay = revealed[1] - revealed[0];
    EXPECT_GE(delay, 15u) << "0.25 s";
    EXPECT_LE(delay, 16u);
    EXPECT_EQ(revealed[2] - revealed[1], delay);
    EXPECT_EQ(damaged - revealed[2], delay) << "the damage one delay after the third";
    EXPECT_EQ(damaged, seen.size() - 1) << "and the battery dies with it";
    // Shock3's 13.5 gives 13, and the fourth and fifth bodies stay at 0 because the limit stopped
    // the chain before them.
    EXPECT_EQ(seen[damaged].pending, (std::vector<int32_t>{7, 11, 13, 0, 0})) << "Shock1..Shock3, cut towards 0";
    // The start and each reveal: the small explosion, pass 16, cyan.
    EXPECT_EQ(rig.effects->Count("PFX_SmallExplosion"), 4u);
    for (const SeenEffects::Spawn& s : rig.effects->spawned)
    {
        if (s.name == "PFX_SmallExplosion")
        {
            EXPECT_TRUE(s.pass == 16 && s.r == 0.0f && s.g == 1.0f && s.b == 1.0f && s.a == 1.0f);
        }
    }
    EXPECT_EQ(rig.effects->Count("PFX_BatteryEnd"), 1u) << "the end effect";
}

TEST(DodgyPhoneBatteryPayloadTest, TheLinksRunAlongTheRowInTheWalksOrderNeverTwiceAndNeverToTheDead)
{
    struct Case
    {
        const char* what;
        std::vector<XVector2f> at;
        std::vector<bool> dead;
        std::vector<int> expected; // bodies linked, in chain order
    };
    const float x = kBatteryX;
    // In the two rows of equal distances the bodies stand 60 apart, exactly the ShockRange, and
    // both are still expected in the chain. Those rows differ only in the order the bodies are
    // made, which is what settles the tie.
    const Case cases[] = {
        {"five in a row", {{x + 45, kRow}, {x + 85, kRow}, {x + 125, kRow}, {x + 165, kRow}, {x + 205, kRow}},
         {false, false, false, false, false}, {0, 1, 2}},
        {"equal distances: the walk's first, left", {{x - 30, kRow}, {x + 30, kRow}}, {false, false}, {0, 1}},
        {"equal distances: the walk's first, right", {{x + 30, kRow}, {x - 30, kRow}}, {false, false}, {0, 1}},
        {"two within reach of each other: no body twice", {{x + 45, kRow}, {x + 85, kRow}}, {false, false}, {0, 1}},
        {"the nearest dead: passed over", {{x + 30, kRow}, {x + 50, kRow}}, {true, false}, {1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Rig rig;
        for (size_t i = 0; i < c.at.size(); ++i)
        {
            // A dead body is still added to the rig, so the expected numbers count it: with the
            // nearest dead, the one link is body 1.
            rig.bodies.push_back(rig.r->Body(kGroup_Skurl, c.at[i]));
            if (c.dead[i])
                rig.bodies.back()->SetHealth(0), rig.bodies.back()->Kill();
        }
        ASSERT_NE(rig.Throw(), nullptr);
        // Long enough for the 0.2 s fuse (12 frames) and one frame for each of three links, yet
        // short of the battery's death, which would clear the links read below.
        rig.r->Frames(20);
        const Battery::Block& b = rig.battery->GetShockBlock();
        ASSERT_EQ(b.linksFound, c.expected.size());
        for (size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_EQ(b.linkEntity[k], rig.Index(size_t(c.expected[k]))) << "link " << k;
        // With the limit of three reached the flag stays 0; it is 1 when the search ran out of
        // bodies first, after one or two links here.
        EXPECT_EQ(b.searchFinished, c.expected.size() < 3 ? 1 : 0);
    }
}

TEST(DodgyPhoneBatteryPayloadTest, WithNothingInRangeItFizzlesWithTheSmallExplosionAndHurtsNobody)
{
    Rig rig;
    // At 200 the only body is far outside the range of 60.
    rig.Row(1, kBatteryX + 200.0f);
    ASSERT_NE(rig.Throw(), nullptr);
    const std::vector<FrameSeen> seen = RunChain(rig, 60);
    ASSERT_FALSE(seen.back().alive);
    EXPECT_EQ(seen.back().found, 0u);
    EXPECT_EQ(seen.back().pending, std::vector<int32_t>{0});
    EXPECT_EQ(rig.effects->Count("PFX_SmallExplosion"), 1u);
    const SeenEffects::Spawn* fizzle = nullptr;
    // Keeps the last match, which is the only one when the count above holds.
    for (const SeenEffects::Spawn& s : rig.effects->spawned)
        if (s.name == "PFX_SmallExplosion")
            fizzle = &s;
    ASSERT_NE(fizzle, nullptr);
    EXPECT_EQ(fizzle->x, kBatteryX);
    // World y has the opposite sign to physics y: a row at -100 is expected at 100.
    EXPECT_EQ(fizzle->y, -kRow) << "at the battery, world orientation";
}

TEST(DodgyPhoneBatteryPayloadTest, ABodyGoneMidChainIsPassedOverAndTheRestTakeTheirDamage)
{
    Rig rig;
    rig.Row(3);
    ASSERT_NE(rig.Throw(), nullptr);
    FramesUntil(*rig.r, [&] { return rig.battery->GetShockBlock().linksRevealed == 1; }, 300);
    ASSERT_EQ(rig.battery->GetShockBlock().linksRevealed, 1);
    PhysicsTestKit::TestCrate* gone = rig.bodies[1].Get();
    // Taken out of the task tree only. The rig keeps its reference, so the body's pending damage
    // can still be read at the end.
    TaskMan::DetachChild(rig.r->round.harness.root.Get(), gone);
    const std::vector<FrameSeen> seen = RunChain(rig, 300);
    ASSERT_FALSE(seen.back().alive);
    EXPECT_EQ(rig.bodies[0]->GetPendingDamage(), 7);
    EXPECT_EQ(rig.bodies[1]->GetPendingDamage(), 0) << "left open";
    // This body keeps the third place's 13 and does not move up to the second's 11. It stands 80
    // from the first, out of range, so a chain searched anew without the middle body could not
    // have reached it.
    EXPECT_EQ(rig.bodies[2]->GetPendingDamage(), 13);
}

// The values are read straight after the launch, before any frame: 25 becomes 20, the length of
// the link arrays, and a negative range or delay becomes 0. Keys the test does not set keep the
// row's own values.
TEST(DodgyPhoneBatteryPayloadTest, ALimitPastTwentyActsAsTwentyAndEachPlaceReadsItsOwnKey)
{
    std::map<std::string, std::string> keys = kThreeLinks;
    keys["ShockLimit"] = "25";
    keys["ShockRange"] = "-5.0";
    keys["ShockDelay"] = "-1.0";
    Rig rig(keys);
    ASSERT_NE(rig.Throw(), nullptr);
    const Battery::Block& b = rig.battery->GetShockBlock();
    EXPECT_EQ(b.linkLimit, 20u);
    EXPECT_EQ(b.shockRange, 0.0f);
    EXPECT_EQ(b.shockDelay, 0.0f);
    EXPECT_EQ(b.linkDamage[0], 7.0f);
    EXPECT_EQ(b.linkDamage[3], 50.0f);
    EXPECT_EQ(b.linkDamage[19], 10.0f) << "Shock20 of the row";
}

TEST(DodgyPhoneBatteryPayloadTest, ALinksDamageBecomesWholePointsWhateverNumberItIs)
{
    const float inf = std::numeric_limits<float>::infinity();
    // The fraction is cut towards 0, so -2.5 gives -2. Converting a float outside the int32_t
    // range is undefined in C++, so such values must end at the limits and NaN at 0. 2147483520 is
    // the largest float below 2^31 and has to come through exactly.
    const std::pair<float, int32_t> cases[] = {{13.9f, 13},      {-2.5f, -2},          {std::nanf(""), 0},
                                               {3e9f, INT32_MAX}, {-3e9f, INT32_MIN},   {inf, INT32_MAX},
                                               {-inf, INT32_MIN}, {2147483520.0f, 2147483520}};
    for (const auto& [damage, whole] : cases)
        EXPECT_EQ(Battery::WholeDamage(damage), whole) << damage;
}

TEST(DodgyPhoneBatteryPayloadTest, ItsBlockIsFourHundredBytesAtTheirOffsetsAndRoundTrips)
{
    Rig rig;
    rig.Row(2);
    ASSERT_NE(rig.Throw(), nullptr);
    FramesUntil(*rig.r, [&] { return rig.battery->GetShockBlock().linksFound == 2; }, 100);
    const std::vector<uint8_t> saved = PayloadTestKit::Save(*rig.battery);
    EXPECT_EQ(saved[0], 1) << "shocking";
    EXPECT_EQ(PayloadTestKit::At<uint32_t>(saved, 20), Battery::kTargetGroups);
    EXPECT_EQ(PayloadTestKit::At<uint32_t>(saved, 24), 2u) << "links found";
    EXPECT_EQ(PayloadTestKit::At<float>(saved, 28), 7.0f) << "link damage 0";
    // The twenty damages of four bytes start at 28, so the entities follow at 28 + 80 = 108; entry
    // 2 is at 116 and the shock delay comes after all twenty, at 188.
    EXPECT_EQ(PayloadTestKit::At<int32_t>(saved, 108), rig.Index(0)) << "link entity 0";
    EXPECT_EQ(PayloadTestKit::At<int32_t>(saved, 116), -1) << "link entity 2";
    EXPECT_EQ(PayloadTestKit::At<float>(saved, 188), 0.25f) << "shock delay";
    EXPECT_EQ(PayloadTestKit::At<int32_t>(saved, 312), -1) << "link creature 0: a body, no creature";
    // 399 is the block's last byte, so the name must still be this class's there.
    EXPECT_STREQ(rig.battery->GetSnapshotFieldName(399), "DodgyPhoneBatteryPayload");
    char lead[16];
    std::snprintf(lead, sizeof(lead), " %08x ", Snapshot::Checksum(saved.data(), 400));
    // rfind from position 0 can match only at the very start, so the description has to open with
    // the checksum of these 400 bytes.
    EXPECT_EQ(std::string(rig.battery->DescribeSnapshot()).rfind(lead, 0), 0u);
    // Spoiled on purpose: without the load putting the count back, the second save would differ
    // from the first.
    rig.battery->ShockBlock().linksFound = 0;
    EXPECT_EQ(rig.battery->LoadSnapshot(saved.data()), saved.size());
    EXPECT_EQ(PayloadTestKit::Save(*rig.battery), saved);
}

// Counts from a file index 20-entry arrays: the loaded ones are cut to them, and the chain runs
// on to its end over the arrays' own entries.
TEST(DodgyPhoneBatteryPayloadTest, ABlockLoadedWithCountsPastItsArraysIsHeldToThemAndRunsToItsEnd)
{
    struct Case
    {
        uint32_t limit, found;
        int32_t revealed;
        uint32_t heldLimit, heldFound;
        int32_t heldRevealed;
    };
    // The limit is held to 20 and the revealed count between 0 and the links found: with two
    // found, -4 becomes 0 and 9 becomes 2.
    const Case cases[] = {{25, 300, 7, 20, 20, 7},
                          {3, 2, -4, 3, 2, 0},
                          {3, 2, 9, 3, 2, 2},
                          {UINT32_MAX, UINT32_MAX, INT32_MIN, 20, 20, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.limit << " " << c.found << " " << c.revealed);
        Rig rig;
        rig.Row(2);
        ASSERT_NE(rig.Throw(), nullptr);
        FramesUntil(*rig.r, [&] { return rig.battery->GetShockBlock().linksFound == 2; }, 100);
        std::vector<uint8_t> saved = PayloadTestKit::Save(*rig.battery);
        // Offsets 16, 24 and 196 hold the limit, the links found and the links revealed.
        std::memcpy(saved.data() + 16, &c.limit, 4);
        std::memcpy(saved.data() + 24, &c.found, 4);
        std::memcpy(saved.data() + 196, &c.revealed, 4);
        rig.battery->LoadSnapshot(saved.data());
        // The held counts are read only after this call, which follows the load as its second
        // step.
        rig.battery->PostSnapshotLoad();
        const Battery::Block& b = rig.battery->GetShockBlock();
        EXPECT_EQ(b.linkLimit, c.heldLimit);
        EXPECT_EQ(b.linksFound, c.heldFound);
        EXPECT_EQ(b.linksRevealed, c.heldRevealed);
        // Twenty reveals of at most 16 frames come to 320, so 900 leaves ample room. Where 20
        // links are claimed only two are real, and the chain has to get past entries such as the
        // -1 in entry 2.
        const std::vector<FrameSeen> seen = RunChain(rig, 900);
        EXPECT_FALSE(seen.back().alive) << "the chain ends";
    }
}

// A spent battery keeps its revealed count past its cleared links: a world that loads it must
// hold the same bytes as the one that saved it, or the two part from the first frame on.
TEST(DodgyPhoneBatteryPayloadTest, ASpentBatteryLoadsAsItWasSaved)
{
    Rig rig;
    rig.Row(3);
    ASSERT_NE(rig.Throw(), nullptr);
    ASSERT_FALSE(RunChain(rig, 400).back().alive);
    ASSERT_EQ(rig.battery->GetShockBlock().linksFound, 0u) << "the kill clears the links";
    // Three revealed with none found is a valid state here, so the load must not cut this count to
    // the links found as it does for a battery with two links.
    ASSERT_EQ(rig.battery->GetShockBlock().linksRevealed, 3) << "and keeps the count";
    const std::vector<uint8_t> saved = PayloadTestKit::Save(*rig.battery);
    EXPECT_EQ(rig.battery->LoadSnapshot(saved.data()), saved.size());
    rig.battery->PostSnapshotLoad();
    // Compared after PostSnapshotLoad, so a correction made there to the revealed count would show
    // as a difference.
    EXPECT_EQ(PayloadTestKit::Save(*rig.battery), saved);
}
} // namespace
