// The think commands on the real round: the creature-select presses they lay when the current
// creature is already the team's best and when another is, and a turn thought through to its shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AIRealRoundKit.h"
#include "AITestKit.h"
#include "Skurls/AI/AIShotMan.h"
#include "Skurls/AI/AITurnCommands.h"
#include "Skurls/Equip/EquipTable.h"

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
        // The round's first turn, the computer's, up to its hot seat.
        ASSERT_TRUE(r.FramesUntil([&] { return r.round.Current() != nullptr; }, 600));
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

// A whole computer turn's thinking on the real round, the other families' commands taken as
// done: the opening plan unfolds in order into the search, the picking and the tests of every
// candidate, SkipGo when nothing else was found, and the choice, and comes to its shot.
TEST(AIThinkSelect, AComputerTurnThinksThroughToItsShot)
{
    AIRealRoundKit::Options options;
    options.thinks = true;
    AIRealRoundKit::Round r(options);
    ASSERT_TRUE(r.baked);
    AITestKit::TraceCatch traces;
    AITestKit::ScriptedHandlers handlers;
    bool atShot = false;
    // Each equipment as its tests are entered.
    std::vector<uint32_t> tested;
    handlers.think = [&](AIProcessor& p)
    {
        if (p.GetPlan().Peek(0) == kAICommand_Think_TestEquip &&
            p.GetState().previousCommand != int32_t(kAICommand_Think_TestEquip))
            tested.push_back(p.GetPlan().Peek(-1));
        p.GetTurnCommands().DoThink(p);
    };
    handlers.shot = [&](AIProcessor& p)
    {
        if (p.GetPlan().Peek(0) == kAICommand_Shot_TakeShot)
            atShot = true;
        else
            p.GetPlan().Pop(1);
    };
    AIProcessor& p = r.ai->GetProcessor();
    p.SetHandlers(&handlers);
    const bool reached = r.FramesUntil([&] { return atShot; }, 3000);
    p.SetHandlers(nullptr);
    ASSERT_TRUE(reached) << traces.Text();
    const std::string text = traces.Text();
    EXPECT_NE(text.find("[Search] Search finished after "), std::string::npos) << text;
    EXPECT_NE(text.find("[kAICommand_Think_PickEquip] MaxShotTestingTimeSeconds: "), std::string::npos);
    // The commands in the order the plan reaches them (each first time).
    const std::vector<std::string> order = {
        "think kAICommand_Think_Reset",        "think kAICommand_Think_AssessSituation",
        "think kAICommand_Think_CrateSearch",  "move kAICommand_Move_CrateWalk",
        "think kAICommand_Think_FindBestShot", "think kAICommand_Think_Start",
        "think kAICommand_Think_PickEquip",    "think kAICommand_Think_TestSkurlSelect",
        "think kAICommand_Think_TestSkipGo",   "think kAICommand_Think_ChooseShot",
        "shot kAICommand_Shot_TakeShot"};
    size_t at = 0;
    for (const std::string& step : order)
    {
        const auto found =
            std::find(handlers.handled.begin() + std::ptrdiff_t(at), handlers.handled.end(), step);
        ASSERT_NE(found, handlers.handled.end()) << step;
        at = size_t(found - handlers.handled.begin());
    }
    ASSERT_FALSE(tested.empty());
    if (AIShotMan::GetInstance()->GetShotCount() == 0)
    {
        EXPECT_EQ(tested.back(), kEquip_SkipGo) << "with nothing found, the turn's skip is tested last";
    }
}
