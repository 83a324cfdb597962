// The local match given up or restarted through the pause menu plays the same bits run after run:
// the records the record entries left (each its own process, see the record test) compared frame
// by frame from the first turn's start: the task tree's checksum, the snapshot hash at each
// turn's start and the end. A restart through the menu plays its round from the first turn as a
// fresh start plays it.
#include <gtest/gtest.h>

#include <string>

#include "platform/ios/skurls/aimatch/determinism/MatchRecord.h"

namespace
{
using MatchRecord::Record;

Record Load(const char* name)
{
    return MatchRecord::Read(MatchRecord::Folder() / (std::string(name) + ".rec"));
}

// A record the comparison can stand on: its entry wrote it and the round ran for a while.
void ExpectPlayed(const Record& record, const char* name)
{
    ASSERT_TRUE(record.read) << name << ": no record (its entry did not run?)";
    EXPECT_GT(record.checksums.size(), 60u) << name;
    EXPECT_GE(record.turns.size(), 1u) << name;
}
} // namespace

// Two runs with the same staged seeds and the same taps: equal frames, turns and end.
TEST(PauseMenuRuns, TwoRunsGivenUpAlikeAreEqual)
{
    const Record a = Load("surrender_first"), b = Load("surrender_second");
    ExpectPlayed(a, "surrender_first");
    ExpectPlayed(b, "surrender_second");
    EXPECT_NE(a.endFrame, 0u) << "the first run's round never ended";
    EXPECT_EQ(MatchRecord::FirstDifference(a, 0, b, 0), "");
    EXPECT_EQ(a.result, b.result);
}

// The restarted round, from its first turn, plays as the same run's fresh round played up to the
// tap that restarted it.
TEST(PauseMenuRuns, TheRestartedRoundPlaysAsAFreshStart)
{
    const Record fresh = Load("restart_fresh"), restarted = Load("restart");
    ExpectPlayed(fresh, "restart_fresh");
    ExpectPlayed(restarted, "restart");
    ASSERT_FALSE(restarted.turns.empty());
    EXPECT_EQ(restarted.turns.front().text.substr(0, 2), "1 ") << "the restarted round began at turn "
                                                               << restarted.turns.front().text;
    EXPECT_EQ(MatchRecord::FirstDifference(fresh, 0, restarted, 0), "");
}
