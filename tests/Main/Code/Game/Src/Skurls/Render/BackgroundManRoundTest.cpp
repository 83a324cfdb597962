// The background manager in a round played through the game's own turn logic: the end of a
// sudden-death turn raises the water through the program's turn services, and the turn logic
// holds the next turn until the water is on its target.
#include <gtest/gtest.h>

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
