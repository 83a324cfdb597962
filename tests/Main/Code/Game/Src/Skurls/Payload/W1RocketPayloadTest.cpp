// The W1 rocket from the data set's row in the real turn round: the turn end its spawn fuse
// launches it at, once per turn however often the turn end asks; waiting it is not drawn, not
// moved, not hit and holds no turn; launched it is solid, holds the turn, flies and bursts into
// its rocket fire. Its 12-byte block in front of the missile's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "DelayedShockTargetKit.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Snapshot/Snapshot.h"

using namespace DelayedShockTargetKit;

namespace
{
using Rocket = W1RocketPayload;
// High over the lower floor, falling steeply onto it once launched.
const XVector2f kPlaced = {1700.0f, -150.0f};
// Y grows downwards, so a positive y speed is a fall.
const XVector2f kDown = {0.0f, 6.0f};

Rocket* Place(MissileRound& r, float fuse)
{
    // The fuse goes in through the spawn description. The rocket reads it as a number of turns to
    // wait, not as a time. The result may be null, so callers check it first.
    PayloadSpawnDesc spawn = MissileRound::Describe(kPayload_W1Rocket, kPlaced, kDown, fuse);
    return r.Launch<Rocket>(spawn);
}

// One turn end as the turn logic runs it: the end may ask more than once.
bool TurnEnd(Rocket* rocket)
{
    // The rocket remembers the number of the last turn it counted, so only the first of the three
    // calls may act. Callers must therefore raise the turn number between two uses of this helper,
    // or the second use is taken for a repeat of the first.
    const bool first = rocket->ActAtTurnEnd();
    const bool again = rocket->ActAtTurnEnd();
    const bool third = rocket->ActAtTurnEnd();
    EXPECT_FALSE(again || third) << "a turn end counts once";
    return first;
}

TEST(W1RocketPayloadTest, TheSpawnFuseNamesTheTurnEndThatLaunchesIt)
{
    struct Case
    {
        float fuse;
        int launchingTurnEnd;
    };
    // The fuse is the number of whole turn ends to let pass, and the next one launches: 2.9
    // becomes 2, so the third turn end fires it. Negative and NaN fuses count as 0 and launch at
    // the first.
    const Case cases[] = {{-1.0f, 1}, {0.0f, 1}, {std::nanf(""), 1}, {1.0f, 2}, {2.0f, 3}, {2.9f, 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "fuse " << c.fuse);
        auto r = MakeRound();
        Rocket* rocket = Place(*r, c.fuse);
        ASSERT_NE(rocket, nullptr);
        EXPECT_EQ(rocket->GetFuseTime(), -1.0f) << "the missile's own fuse is off";
        int launchedAt = 0;
        // Five turn ends are more than the slowest case needs. A rocket that never launches leaves
        // launchedAt at 0, which matches no row.
        for (int end = 1; end <= 5 && launchedAt == 0; ++end)
        {
            r->Frames(2);
            if (TurnEnd(rocket))
                launchedAt = end;
            // Without a new turn number the next TurnEnd would be ignored, and a fuse of 1 or more
            // would never run out.
            BaseTurnStats::GetInstance()->IncrementTurnNumber();
        }
        EXPECT_EQ(launchedAt, c.launchingTurnEnd);
        EXPECT_EQ(rocket->GetRocketBlock().launched, 1);
    }
}

TEST(W1RocketPayloadTest, AFuseBecomesWholeTurnsWhateverNumberItIs)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float fuse;
        uint32_t turns;
    };
    // 4294967040 is the largest float below 2 to the 32nd, as floats are 256 apart there, and it
    // must convert exactly. From 4294967296 up the result is held at UINT32_MAX, because
    // converting an out-of-range float to uint32_t is undefined in C++. NaN and everything below 1
    // give 0.
    const Case cases[] = {{std::nanf(""), 0},   {-inf, 0},        {-3.5f, 0},           {0.0f, 0},
                          {0.99f, 0},           {2.9f, 2},        {4294967040.0f, 4294967040u},
                          {4294967296.0f, UINT32_MAX}, {1e30f, UINT32_MAX}, {inf, UINT32_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(Rocket::FuseToTurns(c.fuse), c.turns) << c.fuse;
}

TEST(W1RocketPayloadTest, WaitingItIsUndrawnUnmovedUnhitAndHoldsNoTurnLaunchedItFliesHoldsTheTurnAndBursts)
{
    auto r = MakeRound();
    Rocket* rocket = Place(*r, 1.0f);
    ASSERT_NE(rocket, nullptr);
    PhysicsMan* physics = rocket->GetPhysicsMan();
    ASSERT_NE(physics, nullptr);
    // The rocket was spawned with a downward speed, so thirty frames would carry it visibly away
    // if it were being moved.
    r->Frames(30);
    EXPECT_EQ(rocket->GetPosition().x, kPlaced.x);
    EXPECT_EQ(rocket->GetPosition().y, kPlaced.y) << "a waiting rocket is not moved";
    EXPECT_FALSE(rocket->IsCollidable());
    EXPECT_EQ(rocket->GetMeshScale(), 0.0f) << "not drawn";
    // The query asks at the rocket's own position and for the missile group alone, so a rocket
    // that could be found would be found here.
    EXPECT_EQ(physics->FindEntityAtPoint(rocket->GetWorldPosition(), 1u << kGroup_Missile), nullptr)
        << "nothing finds it to hit";
    EXPECT_FALSE(rocket->IsActivityBusy()) << "the turn may end";
    EXPECT_FALSE(TurnEnd(rocket)) << "fuse 1: the first turn end passes";
    // Moves on to the second turn, so that the next turn end is counted and uses up the fuse of 1.
    BaseTurnStats::GetInstance()->IncrementTurnNumber();
    EXPECT_TRUE(IsAlive(rocket));
    EXPECT_FALSE(rocket->IsActivityBusy());

    ASSERT_TRUE(TurnEnd(rocket));
    EXPECT_TRUE(rocket->IsCollidable());
    EXPECT_EQ(rocket->GetMeshScale(), 1.0f);
    EXPECT_TRUE(rocket->IsActivityBusy()) << "the turn end waits for it";
    // Taken before the flight, so that the comparison below sees only the fire this burst adds.
    const uint32_t fireBefore = r->AliveIn(kPayload_W1RocketFire);
    // 400 is the cap on the frames run, so a smaller answer means the rocket really went and the
    // wait did not just run out.
    const int frames = r->FramesUntilGone(rocket, 400);
    EXPECT_LT(frames, 400) << "it bursts on the floor";
    EXPECT_GT(r->AliveIn(kPayload_W1RocketFire), fireBefore) << "into rocket fire";
    EXPECT_GE(r->explosions(), 1);
    EXPECT_FALSE(TurnEnd(rocket)) << "a dead rocket does nothing at a turn end";
}

TEST(W1RocketPayloadTest, ItsBlockIsTwelveBytesAtTheirOffsetsAndRoundTrips)
{
    auto r = MakeRound();
    Rocket* rocket = Place(*r, 3.0f);
    ASSERT_NE(rocket, nullptr);
    // One counted turn end takes the fuse of 3 down to the 2 turns left that are expected in the
    // saved bytes.
    ASSERT_FALSE(TurnEnd(rocket));
    const std::vector<uint8_t> saved = PayloadTestKit::Save(*rocket);
    // The size is settled before the fixed offsets below are read from the buffer.
    ASSERT_EQ(saved.size(), rocket->GetSnapshotSize(0));
    EXPECT_EQ(PayloadTestKit::At<uint32_t>(saved, 0), 2u) << "turns left";
    EXPECT_EQ(PayloadTestKit::At<int32_t>(saved, 4), int32_t(BaseTurnStats::GetTurnNumber())) << "last turn";
    EXPECT_EQ(saved[8], 0) << "launched";
    // The OR of the three bytes is 0 only when each of them is 0.
    EXPECT_EQ(saved[9] | saved[10] | saved[11], 0) << "padding";
    // Offset 11 is the last byte of the block, so the padding still belongs to the rocket and the
    // missile's fields begin after it.
    EXPECT_STREQ(rocket->GetSnapshotFieldName(11), "W1RocketPayload");
    char lead[16];
    std::snprintf(lead, sizeof(lead), " %08x ", Snapshot::Checksum(saved.data(), 12));
    // A match of rfind at position 0 means the description starts with this text. The checksum
    // covers the rocket's own 12 bytes and leaves out the missile's behind them.
    EXPECT_EQ(std::string(rocket->DescribeSnapshot()).rfind(lead, 0), 0u) << rocket->DescribeSnapshot();

    // Both values are changed from the saved ones, so that a load which skipped them would show.
    rocket->RocketBlock().turnsLeft = 7;
    rocket->RocketBlock().launched = 1;
    EXPECT_EQ(rocket->LoadSnapshot(saved.data()), saved.size());
    EXPECT_EQ(rocket->GetRocketBlock().turnsLeft, 2u);
    EXPECT_EQ(rocket->GetRocketBlock().launched, 0);
    // Saving again compares every byte, including those of the missile behind the block.
    EXPECT_EQ(PayloadTestKit::Save(*rocket), saved);
}
} // namespace
