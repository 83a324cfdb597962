// The computer match plays the same bits in every set-up that must not change its play: the
// records the record entries left (each its own process, see the record test) compared frame by
// frame: the task tree's checksum, the snapshot hash at each turn's start, the computer players'
// traces with their frames and the end. Threaded collision plays otherwise by design, so its runs
// are compared with each other only. A run loaded at a turn's start goes on as the unbroken run;
// a load in the middle of a turn drops the computer player's plan, so such runs are compared with
// each other.
#include <gtest/gtest.h>

#include <string>

#include "platform/ios/skurls/aimatch/determinism/MatchRecord.h"

namespace
{
using MatchRecord::Load;
using MatchRecord::Record;

// A record the comparison can stand on: the run's own entry wrote it, the match ran for a
// while and its computer players traced what they did.
void ExpectPlayed(const Record& record, const char* name)
{
    EXPECT_EQ(MatchRecord::Unplayed(record), "") << name;
    EXPECT_FALSE(record.traces.empty()) << name;
}

void ExpectSamePlay(const char* first, const char* second)
{
    const Record a = Load(first), b = Load(second);
    ExpectPlayed(a, first);
    ExpectPlayed(b, second);
    EXPECT_EQ(MatchRecord::FirstDifference(a, 0, b, 0), "") << first << " against " << second;
}
} // namespace

TEST(ComputerMatchDeterminism, TwoInlineRunsAreEqual)
{
    ExpectSamePlay("inline-first", "inline-second");
}

TEST(ComputerMatchDeterminism, ComputerPlayersOnEightWorkersPlayAsInline)
{
    ExpectSamePlay("inline-first", "pooled");
}

TEST(ComputerMatchDeterminism, TwoRunsWithThreadedCollisionAreEqual)
{
    ExpectSamePlay("pooled-threaded-first", "pooled-threaded-second");
}

// The save at the third turn's start (a computer turn, its plan empty) loaded into a match built
// afresh: from there every frame is the unbroken run's.
TEST(ComputerMatchDeterminism, ALoadAtTheThirdTurnsStartGoesOnAsTheUnbrokenRun)
{
    const Record unbroken = Load("inline-first"), loaded = Load("loaded-turn");
    ExpectPlayed(unbroken, "inline-first");
    ASSERT_TRUE(loaded.read) << "no record of the loaded run";
    ASSERT_NE(unbroken.savedTurn, 0u);
    ASSERT_NE(loaded.restored, 0u);
    EXPECT_GT(loaded.lastFrame, loaded.restored + 100) << "the loaded run stopped soon after its load";
    EXPECT_EQ(MatchRecord::FirstDifference(unbroken, unbroken.savedTurn, loaded, loaded.restored), "");
}

// The save at that turn's first move command, loaded twice into matches built afresh: the two
// runs are equal. When the unbroken run ends within the cap, so do they.
TEST(ComputerMatchDeterminism, TwoLoadsAtAMoveCommandAreEqual)
{
    const Record unbroken = Load("inline-first");
    const Record first = Load("loaded-move-first"), second = Load("loaded-move-second");
    ASSERT_TRUE(first.read && second.read) << "no record of a loaded run";
    ASSERT_NE(unbroken.savedMove, 0u);
    EXPECT_GT(first.lastFrame, first.restored + 100) << "the loaded run stopped soon after its load";
    EXPECT_EQ(MatchRecord::FirstDifference(first, first.restored, second, second.restored), "");
    if (unbroken.endFrame != 0)
    {
        EXPECT_NE(first.endFrame, 0u) << "the unbroken run ended the match; the loaded one did not";
        EXPECT_NE(second.endFrame, 0u);
    }
}
