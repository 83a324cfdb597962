// The HUD over the local match plays the same bits whether the computer player thinks on the
// main thread or on eight workers, and a save taken under the HUD, loaded into a match built
// afresh in another process, goes on as the run that made it: the records the record entries
// left (each its own process, see the record test) compared frame by frame from the match's first
// frame, or from the save and the load: the task tree's checksum, the snapshot hash at each
// turn's start, the computer player's traces and what the HUD shows after each frame.
#include <gtest/gtest.h>

#include <string>

#include "platform/ios/skurls/aimatch/determinism/MatchRecord.h"

namespace
{
using MatchRecord::Load;
using MatchRecord::Record;

// A record the comparison can stand on: its entry wrote it and the match ran for a while.
void ExpectPlayed(const Record& record, const char* name)
{
    ASSERT_TRUE(record.read) << name << ": no record (its entry did not run?)";
    EXPECT_GT(record.checksums.size(), 100u) << name;
    EXPECT_GE(record.turns.size(), 1u) << name;
}

// The first frame of the match a record holds: the front end before it keeps the wall clock's
// pace in places, so two runs reach the match in frames of their own.
uint32_t MatchStart(const Record& record)
{
    return record.checksums.empty() ? 0u : record.checksums.front().frame;
}
} // namespace

TEST(HudMatchDeterminism, OnEightWorkersTheHudAndTheMatchRunAsInline)
{
    const Record inline_ = Load("hud-inline"), pooled = Load("hud-pooled");
    ExpectPlayed(inline_, "hud-inline");
    ExpectPlayed(pooled, "hud-pooled");
    EXPECT_EQ(MatchRecord::FirstDifference(inline_, MatchStart(inline_), pooled, MatchStart(pooled)), "");
}

// The save at the first turn's start after the HUD's reads, loaded as the fresh match's first
// turn under the HUD begins: from there every frame, and what the HUD shows, is the unbroken run's.
TEST(HudMatchDeterminism, ASaveLoadedIntoAFreshWorldGoesOnAsTheRunThatMadeIt)
{
    const Record unbroken = Load("hud-inline"), loaded = Load("hud-loaded");
    ExpectPlayed(unbroken, "hud-inline");
    ASSERT_TRUE(loaded.read) << "no record of the loaded run";
    ASSERT_NE(unbroken.savedTurn, 0u);
    ASSERT_NE(loaded.restored, 0u);
    EXPECT_GT(loaded.lastFrame, loaded.restored + 100) << "the loaded run stopped soon after its load";
    EXPECT_EQ(MatchRecord::FirstDifference(unbroken, unbroken.savedTurn, loaded, loaded.restored), "");
}
