// The background manager in a round played through the game's own turn logic: the end of a
// sudden-death turn raises the water through the program's turn services, and the turn logic
// holds the next turn until the water is on its target. The rise runs the same twice, inline and
// with the collision step threaded, and from a save taken while the turn waits on it, loaded into
// a world built afresh, as in the unbroken run.
#include <gtest/gtest.h>

#include <vector>

#include "../Snapshot/RealTurnKit.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Render/BackgroundMan.h"
#include "WorldSystem/Driver/WS_System.h"

namespace
{
using TL = TurnLogic;

// Plays on until the turn logic is in the state (a frame cap keeps a stuck round from hanging).
bool RunTo(RealTurnKit::Round& r, uint32_t state, int limit)
{
    for (int frame = 0; frame < limit; ++frame)
    {
        if (r.state() == state)
            return true;
        // Turns end by their clock, soon.
        if (r.state() == TL::kMainState_InTurn && r.turn().GetTurnTime() > 0.5f)
            r.turn().SetTurnTime(0.5f);
        r.Frame();
    }
    return r.state() == state;
}

struct Trace
{
    std::vector<uint32_t> checksums;
    std::vector<float> levels;
    std::vector<int32_t> activities;
    int raised = 0; // the frame whose turn end raised the water
    uint32_t endHash = 0;
};

// A round whose clock has run out, played frame by frame to `frames` (-1: 20 frames past the
// raise); optionally saved after frame `saveAt`, or restored from `load` as at frame `loadFrame`.
Trace RunRise(bool threaded, int frames, int saveAt = -1, GameSnapshot* save = nullptr, GameSnapshot* load = nullptr,
          int loadFrame = 0)
{
    RealTurnKit::Round r(RealTurnKit::DefaultPlacements(), threaded);
    HuxPtr<BackgroundMan> background = r.harness.Attach<BackgroundMan>(CLSID_BackgroundMan);
    background->SetWaterRiseSpeed(60.0f);
    r.Open();
    r.round->SetRoundTime(0.0f);
    int frame = 0;
    if (load != nullptr)
    {
        EXPECT_EQ(load->Restore(), S_OK);
        frame = loadFrame;
    }
    Trace trace;
    for (; frames >= 0 ? frame < frames : (trace.raised == 0 ? frame < 4000 : frame < trace.raised + 20);)
    {
        if (r.state() == TL::kMainState_InTurn && r.turn().GetTurnTime() > 0.5f)
            r.turn().SetTurnTime(0.5f);
        r.Frame();
        ++frame;
        trace.checksums.push_back(r.harness.checksums.back());
        trace.levels.push_back(BaseTurnStats::GetWaterLevel(false));
        trace.activities.push_back(background->GetWaterActivity());
        if (trace.raised == 0 && background->GetWaterActivity() != -1)
            trace.raised = frame;
        if (frame == saveAt && save != nullptr)
        {
            EXPECT_EQ(save->Save(kSnapshot_ReplayFileCheck), S_OK);
        }
    }
    trace.endHash = WholeTurnKit::HashNow();
    BaseTurnStats::SetWaterLevel(false, WS_System::kInitialWaterLevel);
    return trace;
}
} // namespace

TEST(BackgroundManRoundTest, ASuddenDeathTurnsEndRaisesTheWaterAndTheNextTurnWaitsForIt)
{
    RealTurnKit::Round r;
    HuxPtr<BackgroundMan> background = r.harness.Attach<BackgroundMan>(CLSID_BackgroundMan);
    ASSERT_TRUE(background);
    background->SetWaterRiseSpeed(60.0f);
    r.Open();
    r.round->SetRoundTime(0.0f);
    // The turn running when the clock ran out ends without water; sudden death comes with the next.
    int turns = 0;
    while ((r.logic->GetFlags() & TL::kFlag_SuddenDeath) == 0 && turns < 4)
    {
        ASSERT_TRUE(RunTo(r, TL::kMainState_RaisingWater, 4000)) << "turn " << turns;
        ASSERT_TRUE(RunTo(r, TL::kMainState_InTurn, 4000)) << "turn " << turns;
        ++turns;
    }
    ASSERT_NE(r.logic->GetFlags() & TL::kFlag_SuddenDeath, 0);
    const float level = BaseTurnStats::GetWaterLevel(false);
    ASSERT_TRUE(RunTo(r, TL::kMainState_RaisingWater, 4000));
    EXPECT_EQ(r.turn().GetTargetWaterLevel(), level + 10.0f);
    ASSERT_NE(background->GetWaterActivity(), -1);
    EXPECT_TRUE(r.activities->IsAnyActive());
    // The manager updates after the turn logic: the frame that raised it moved it once.
    EXPECT_EQ(BaseTurnStats::GetWaterLevel(false), level + 1.0f);

    // 10 at 1.0 an update: the turn logic stays until the water is there, exactly.
    int rising = 1;
    while (r.state() == TL::kMainState_RaisingWater && rising < 200)
    {
        const bool moving = background->GetWaterActivity() != -1;
        r.Frame();
        if (moving)
            ++rising;
        if (background->GetWaterActivity() != -1)
        {
            EXPECT_EQ(r.state(), uint32_t(TL::kMainState_RaisingWater)) << "frame " << rising;
        }
    }
    EXPECT_EQ(rising, 10);
    EXPECT_EQ(BaseTurnStats::GetWaterLevel(false), level + 10.0f);
    EXPECT_EQ(WS_System::GetInstance()->GetWaterLevel(), level + 10.0f);
    EXPECT_EQ(background->GetWaterActivity(), -1);
    EXPECT_NE(r.state(), uint32_t(TL::kMainState_RaisingWater));
    BaseTurnStats::SetWaterLevel(false, WS_System::kInitialWaterLevel);
}

TEST(BackgroundManRoundTest, TheRiseRunsTheSameTwiceInlineAndThreadedAndFromASaveWhileTheTurnWaits)
{
    const Trace probe = RunRise(false, -1);
    ASSERT_GT(probe.raised, 0) << "the water never rose";
    const int frames = probe.raised + 20;
    ASSERT_EQ(probe.checksums.size(), size_t(frames));
    for (const bool threaded : {false, true})
    {
        SCOPED_TRACE(threaded ? "threaded" : "inline");
        const Trace first = RunRise(threaded, frames);
        const Trace again = RunRise(threaded, frames);
        EXPECT_EQ(first.raised, probe.raised);
        EXPECT_EQ(WholeTurnKit::FirstDifferingFrame(first.checksums, again.checksums, 0), 0);
        EXPECT_EQ(again.levels, first.levels);
        EXPECT_EQ(again.endHash, first.endHash);
    }
    // Saved three frames into the rise: the activity held, the level half way.
    const int at = probe.raised + 3;
    GameSnapshot saved;
    const Trace first = RunRise(false, frames, at, &saved);
    ASSERT_TRUE(saved.HoldsState());
    ASSERT_NE(first.activities[size_t(at - 1)], -1);
    const Trace loaded = RunRise(false, frames, -1, nullptr, &saved, at);
    EXPECT_EQ(WholeTurnKit::FirstDifferingFrame(first.checksums, loaded.checksums, at), 0)
        << "the first frame whose tree checksum differs";
    EXPECT_EQ(loaded.levels, std::vector<float>(first.levels.begin() + at, first.levels.end()));
    EXPECT_EQ(loaded.activities, std::vector<int32_t>(first.activities.begin() + at, first.activities.end()));
    EXPECT_EQ(loaded.endHash, first.endHash);
}
