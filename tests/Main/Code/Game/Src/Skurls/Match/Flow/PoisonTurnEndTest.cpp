// Poison through the game's own turn logic: a poisoned creature loses its poison at each turn's
// end, as the damage after the turn is settled, and poison never takes its last point.
#include <gtest/gtest.h>

#include <vector>

#include "../../Snapshot/RealTurnKit.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Flow/TurnLogic.h"

using TL = TurnLogic;

namespace
{
// Until the main state, at most limit frames; whether it was reached.
bool RunTo(RealTurnKit::Round& r, uint32_t state, int limit)
{
    for (int i = 0; i < limit; ++i)
    {
        if (r.state() == state)
            return true;
        r.Frame();
    }
    return r.state() == state;
}

// The turn cut short from its InTurn, played through its damage to the next turn's InTurn.
void PlayATurn(RealTurnKit::Round& r)
{
    ASSERT_TRUE(RunTo(r, TL::kMainState_InTurn, 3000));
    r.ender->SetResult(kFlowResult_Over);
    ASSERT_TRUE(RunTo(r, TL::kMainState_ApplyingDamage2, 3000));
    r.ender->SetResult(kFlowResult_None);
    ASSERT_TRUE(RunTo(r, TL::kMainState_InTurn, 3000));
}

// The creature the match description gave that health.
Skurl* WithHealth(RealTurnKit::Round& r, int32_t health)
{
    for (int32_t i = 0; i < 4; ++i)
        if (Skurl* creature = r.Creature(i); creature != nullptr && creature->GetHealth() == health)
            return creature;
    return nullptr;
}

TEST(PoisonTurnEndTest, PoisonBitesAtEachTurnsEndAndNeverTakesTheLastPoint)
{
    std::vector<RealTurnKit::Placement> placements = RealTurnKit::DefaultPlacements();
    placements[3].health = 50;
    placements[1].health = 1;
    RealTurnKit::Round r(placements);
    r.Open();
    Skurl* poisoned = WithHealth(r, 50);
    Skurl* weak = WithHealth(r, 1);
    ASSERT_TRUE(poisoned != nullptr && weak != nullptr);
    poisoned->Poison(5);
    weak->Poison(5);
    PlayATurn(r);
    EXPECT_EQ(poisoned->GetHealth(), 45) << "after one turn";
    PlayATurn(r);
    EXPECT_EQ(poisoned->GetHealth(), 40) << "after two";
    EXPECT_EQ(weak->GetHealth(), 1) << "at 1 poison does nothing";
    EXPECT_TRUE(poisoned->IsPoisoned());
}
} // namespace
