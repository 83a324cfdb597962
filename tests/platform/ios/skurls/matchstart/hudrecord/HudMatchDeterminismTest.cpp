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

// A record the comparison can stand on: its entry wrote it, the match ran for a while and the HUD
// was watched over it, one view a frame, showing the turn clock and both teams' panels at times
// (two records of a HUD never found would agree on nothing shown).
void ExpectPlayed(const Record& record, const char* name)
{
    ASSERT_EQ(MatchRecord::Unplayed(record), "") << name;
    size_t views = 0;
    bool shown = false;
    for (const MatchRecord::Entry& e : record.traces)
        if (e.text.rfind("hud ", 0) == 0)
        {
            ++views;
            shown = shown || (e.text.find(" clock - ") == std::string::npos &&
                              e.text.find(" team01 1 ") != std::string::npos &&
                              e.text.find(" team02 1 ") != std::string::npos);
        }
    EXPECT_GT(views, 100u) << name << ": the HUD's views are missing";
    EXPECT_TRUE(shown) << name << ": no view shows the turn clock and both teams' panels";
}

// The frames a record holds from the frame given on: two runs that must agree stop alike, so a
// record cut short (a run stopped early, a file written in part) fails here rather than being
// compared over the frames it has only.
uint32_t Span(const Record& record, uint32_t from)
{
    return record.lastFrame > from ? record.lastFrame - from : 0u;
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
    EXPECT_EQ(Span(inline_, MatchStart(inline_)), Span(pooled, MatchStart(pooled)));
    EXPECT_EQ(MatchRecord::FirstDifference(inline_, MatchStart(inline_), pooled, MatchStart(pooled)), "");
}

// The save at the first turn's start after the HUD's reads, loaded as the fresh match's first
// turn under the HUD begins: from there every frame, and what the HUD shows, is the unbroken run's.
TEST(HudMatchDeterminism, ASaveLoadedIntoAFreshWorldGoesOnAsTheRunThatMadeIt)
{
    const Record unbroken = Load("hud-inline"), loaded = Load("hud-loaded");
    ExpectPlayed(unbroken, "hud-inline");
    ExpectPlayed(loaded, "hud-loaded");
    ASSERT_NE(unbroken.savedTurn, 0u);
    ASSERT_NE(loaded.restored, 0u);
    EXPECT_GT(loaded.lastFrame, loaded.restored + 100) << "the loaded run stopped soon after its load";
    EXPECT_EQ(Span(unbroken, unbroken.savedTurn), Span(loaded, loaded.restored));
    EXPECT_EQ(MatchRecord::FirstDifference(unbroken, unbroken.savedTurn, loaded, loaded.restored), "");
}
