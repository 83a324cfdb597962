// The creature select at a computer turn's start on the real round: the presses the think
// commands lay when the current creature is already the team's best and when another is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AIRealRoundKit.h"
#include "AITestKit.h"
#include "Skurls/AI/AITurnCommands.h"

namespace
{
const std::string kWait = "kAICommand_Wait_OneSecond";
const std::vector<std::string> kSelectPresses = {kWait, "kAICommand_Pad_PressSkurlSelectSelect", kWait,
                                                 "kAICommand_Pad_ReleaseSkurlSelectSelect", kWait};
} // namespace

TEST(AIThinkSelect, ACreatureAlreadyBestGetsNoCyclePressesButTheSelectSequence)
{
    for (bool mateAlive : {false, true})
    {
        SCOPED_TRACE(mateAlive ? "a team mate to change to" : "the team's only living creature");
        AIRealRoundKit::Round r;
        ASSERT_TRUE(r.baked);
        MatchSpec::BeginEdit();
        MatchSpec::SetTeamSkurlSelectEnabled(0, true);
        MatchSpec::EndEdit();
        Skurl* self = r.round.Current();
        ASSERT_NE(self, nullptr);
        ASSERT_EQ(self->GetTeamIndex(), 0);
        Skurl* mate = nullptr;
        for (uint32_t i = 0; i < r.round.skurls->GetCount(); ++i)
            if (Skurl* s = r.round.Creature(int32_t(i)); s != nullptr && s != self && s->GetTeamIndex() == 0)
                mate = s;
        ASSERT_NE(mate, nullptr);
        if (!mateAlive)
            mate->SetHealth(0);
        AIProcessor& p = r.ai->GetProcessor();
        p.GetPlan().Clear();
        p.GetPlan().Push(kAICommand_Think_AssessSituation, "test");
        p.GetTurnCommands().DoThink(p);
        std::vector<std::string> plan = {"kAICommand_Pad_CancelHotseat", "kAICommand_Wait_SkurlSelectReady"};
        if (mateAlive)
            plan.insert(plan.end(), {kWait, "kAICommand_Pad_PressSkurlSelectCycle", kWait,
                                     "kAICommand_Pad_ReleaseSkurlSelectCycle"});
        plan.insert(plan.end(), kSelectPresses.begin(), kSelectPresses.end());
        EXPECT_EQ(AITestKit::PlanNames(p), plan);
        EXPECT_TRUE(p.GetState().skurlSelectReady);
        EXPECT_EQ(p.GetState().skurlSelectDone, mateAlive);
    }
}
