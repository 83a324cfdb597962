// The unwanted present from the data set's row in the real turn round: what each turn end does
// to it, which explosion it ends with, where it is put when its spawn point is taken, and the
// 1,428-byte block in front of the payload's.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "ObjectsTestKit.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Snapshot/SnapshotBlock.h"

using namespace ObjectsTestKit;

namespace
{
using Bomb = TimeBombPayload;
// Landscape y grows downwards, so taking kRestAbove from the floor's top puts the point above the
// surface.
const XVector2f kOnLowerFloor = {kLowerFloorX, float(kLowerTop) - kRestAbove};

// Passes a null from Place straight back, so each test has to assert on the result before using
// it. Hold is applied only to a present that was really placed.
Bomb* Throw(ObjectRound& r, float fuse, XVector2f at = kOnLowerFloor, XVector2f direction = {0.0f, 0.0f})
{
    PayloadSpawnDesc description = ObjectRound::Describe(kPayload_UnwantedPresent, at, direction);
    description.FuseTime = fuse;
    Bomb* bomb = r.Place<Bomb>(description);
    if (bomb != nullptr)
        Hold(bomb);
    return bomb;
}

// A turn passes: the number moves on and the turn's end wakes the present.
bool EndTurn(Bomb* bomb, bool advance = true)
{
    // With advance false the turn number stays put, which lets a test ask the present to act again
    // within the same turn.
    if (advance)
        BaseTurnStats::GetInstance()->IncrementTurnNumber();
    return bomb->ActAtTurnEnd();
}

TEST(TimeBombPayloadTest, EachTurnEndSwitchesTheCountDownAndTheLastExplodesAfterTheDeathDelay)
{
    ObjectRound r;
    Bomb* bomb = Throw(r, 3.0f);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->GetBombBlock().turnDelay, 3u);
    EXPECT_EQ(std::string(bomb->GetRequestedAnimation()), "ThreeIdle");
    r.Frames(5);
    struct Step
    {
        const char* switched;
        const char* idle;
    };
    // A delay of 3 gives two switches, three to two at the first turn end and two to one at the
    // second. The third turn end has nothing left to switch to and starts the explosion.
    const Step steps[] = {{"ThreeExplosion", "TwoIdle"}, {"TwoExplosion", "OneIdle"}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.switched);
        ASSERT_TRUE(EndTurn(bomb));
        EXPECT_TRUE(bomb->IsActivityBusy()) << "the turn waits for the switch";
        // The turn number has not moved since the call above, so this one must be refused;
        // otherwise a single turn end could count down twice.
        EXPECT_FALSE(EndTurn(bomb, false)) << "once a turn";
        r.Frames(1);
        EXPECT_EQ(std::string(bomb->GetRequestedAnimation()), step.switched);
        r.Frames(1);
        EXPECT_EQ(std::string(bomb->GetRequestedAnimation()), step.idle);
        EXPECT_FALSE(bomb->IsActivityBusy());
        EXPECT_TRUE(IsAlive(bomb));
    }
    // Counted before the last turn end, so the difference of one at the end belongs to this
    // present's explosion alone.
    const int before = r.explosions();
    ASSERT_TRUE(EndTurn(bomb));
    EXPECT_EQ(bomb->BuildExplosionDesc().shockDamageNear, 50.0f) << "turn explosion 3";
    // The death delay, one second.
    const int frames = r.FramesUntil([&] { return !IsAlive(bomb); }, 200);
    // One second at 60 frames a second is 60 frames; up to two more are allowed for the steps
    // around the delay.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 62);
    EXPECT_EQ(r.explosions(), before + 1);
}

TEST(TimeBombPayloadTest, APresentWithNoFuseLetsTheTurnGoAndExplodesATurnLaterWithTheFirstExplosion)
{
    ObjectRound r;
    Bomb* bomb = Throw(r, -1.0f);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->GetBombBlock().turnDelay, 0u);
    r.Frames(5);
    // The turn it was thrown in ends: no turn has passed.
    ASSERT_TRUE(EndTurn(bomb, false));
    // The turn end is accepted although no turn has passed, so these frames would show a present
    // that went off or held the turn too early.
    r.Frames(3);
    EXPECT_FALSE(bomb->IsActivityBusy()) << "the turn is not kept waiting";
    EXPECT_TRUE(IsAlive(bomb));
    const int before = r.explosions();
    ASSERT_TRUE(EndTurn(bomb));
    EXPECT_EQ(bomb->BuildExplosionDesc().shockDamageNear, 30.0f) << "turn explosion 1";
    r.FramesUntil([&] { return !IsAlive(bomb); }, 200);
    EXPECT_FALSE(IsAlive(bomb));
    EXPECT_EQ(r.explosions(), before + 1);
}

TEST(TimeBombPayloadTest, TheExplosionIsThatOfTheTurnReachedAndTheFifthPastIt)
{
    ObjectRound r;
    Bomb* bomb = Throw(r, 5.0f);
    ASSERT_NE(bomb, nullptr);
    // Turns after deployment -> the "Turn%i" explosion (damage 20 + 10 i).
    const int expected[] = {5, 1, 2, 3, 4, 5, 5, 5};
    // Only the turn number moves here and ActAtTurnEnd is never called, so the choice of explosion
    // hangs on the turns since deployment, not on the countdown. The turn of the throw itself
    // gives the fifth explosion, 20 + 10 * 5 = 70, and one turn later the first gives 30.
    for (int k = 0; k < 8; ++k)
    {
        EXPECT_EQ(bomb->BuildExplosionDesc().shockDamageNear, 20.0f + 10.0f * float(expected[k])) << k << " turns";
        BaseTurnStats::GetInstance()->IncrementTurnNumber();
    }
}

// A blast's epicentre is a landscape position: the present's bursts where it lies, the way every
// other payload's does, not at the world reading of that place.
TEST(TimeBombPayloadTest, ItsExplosionBurstsWhereThePresentLies)
{
    ObjectRound r;
    Bomb* bomb = Throw(r, 1.0f);
    ASSERT_NE(bomb, nullptr);
    r.Frames(5);
    const XVector2f at = bomb->GetLandscapePosition();
    // Passes of 0, 1 and 2 turns pick the fifth, first and second explosions, so the position is
    // checked on three different entries.
    for (int turns = 0; turns < 3; ++turns)
    {
        SCOPED_TRACE(turns);
        const ExplosionDesc blast = bomb->BuildExplosionDesc();
        EXPECT_EQ(blast.GetPosition().x, at.x);
        EXPECT_EQ(blast.GetPosition().y, at.y) << "the shipped offsets are 0";
        EXPECT_TRUE(blast.IsInRange(bomb));
        BaseTurnStats::GetInstance()->IncrementTurnNumber();
    }
}

TEST(TimeBombPayloadTest, TheFuseIsCutToTheLargestDelayAndWordsStopAtFive)
{
    ObjectRound r;
    struct Row
    {
        float fuse;
        uint32_t delay;
    };
    // A fraction is dropped, not rounded: 2.7 gives 2. 9 is held at 5, and a negative fuse gives
    // 0.
    const Row rows[] = {{2.7f, 2}, {9.0f, 5}, {-1.0f, 0}};
    for (const Row& row : rows)
    {
        Bomb* bomb = Throw(r, row.fuse);
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(bomb->GetBombBlock().turnDelay, row.delay) << row.fuse;
        bomb->Kill();
        r.Frames(2);
    }
    EXPECT_STREQ(Bomb::TurnWord(5), "Five");
    EXPECT_STREQ(Bomb::TurnWord(6), "");
    EXPECT_STREQ(Bomb::TurnWord(0), "");
}

TEST(TimeBombPayloadTest, APresentThrownIntoTheLandBacksOffAndEndsTheWalkForAnyDirection)
{
    ObjectRound r;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Row
    {
        const char* what;
        XVector2f direction;
    };
    // None of these can be scaled to a usable unit vector: the lengths are zero, nearly zero, not
    // a number and infinite.
    const Row rows[] = {
        {"no direction", {0.0f, 0.0f}},
        {"a direction too short to measure", {1e-6f, 0.0f}},
        {"no number", {nan, 1.0f}},
        {"an endless one", {inf, 0.0f}},
    };
    // Deep inside the lower floor.
    const XVector2f buried = {kLowerFloorX, float(kLowerTop) + 10.0f};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        Bomb* bomb = Throw(r, 2.0f, buried, row.direction);
        ASSERT_NE(bomb, nullptr);
        const XVector2f at = bomb->GetPosition();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
        // The compare is exact because a bad direction must add no sideways step at all.
        EXPECT_EQ(at.x, buried.x) << "straight up, or left at the spawn point";
        bomb->Kill();
        r.Frames(2);
    }
}

TEST(TimeBombPayloadTest, TheBlockIs1428BytesInFrontOfThePayloadsAndComesBackAsSaved)
{
    ObjectRound r;
    Bomb* bomb = Throw(r, 3.0f);
    ASSERT_NE(bomb, nullptr);
    r.Frames(3);
    ASSERT_TRUE(EndTurn(bomb));
    r.Frames(1);
    std::vector<uint8_t> bytes(bomb->GetSnapshotSize(0));
    ASSERT_EQ(bomb->SaveSnapshot(bytes.data()), bytes.size());
    // The qualified call skips virtual dispatch and gives the base payload's size alone, so what
    // remains is the present's own block.
    EXPECT_EQ(bytes.size() - 1428, static_cast<BasePayload*>(bomb)->BasePayload::GetSnapshotSize(0));
    // A copy, since the live block changes at the next turn end and the load is compared with this
    // state.
    const Bomb::Block block = bomb->GetBombBlock();
    uint32_t delay = 0;
    // The present's block comes first in the save, so offset 24 into the buffer is also offset 24
    // into the block, where turnDelay lies.
    std::memcpy(&delay, bytes.data() + 24, 4);
    EXPECT_EQ(delay, 3u);
    char text[16];
    std::snprintf(text, sizeof(text), " %08x ", Snapshot::Checksum(&block, 1428));
    // rfind from position 0 can match only at the very start, so the description must open with
    // the block's checksum.
    EXPECT_EQ(std::string(bomb->DescribeSnapshot()).rfind(text, 0), 0u);
    const uint32_t checksum = bomb->GetSnapshotChecksum();
    // Moves the present on by another turn, so that the load has a changed block to undo; without
    // it the compare would pass even if loading did nothing.
    r.Frames(2);
    ASSERT_TRUE(EndTurn(bomb));
    r.Frames(1);
    EXPECT_NE(bomb->GetBombBlock().turnsWaited, block.turnsWaited);
    bomb->LoadSnapshot(bytes.data());
    EXPECT_EQ(std::memcmp(&bomb->GetBombBlock(), &block, sizeof(block)), 0);
    EXPECT_EQ(bomb->GetSnapshotChecksum(), checksum);
}
} // namespace
