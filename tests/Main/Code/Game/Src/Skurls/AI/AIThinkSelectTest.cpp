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
#include "Skurls/Snapshot/GameSnapshot.h"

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

// A snapshot restored while the computer thinks (in the middle of its crate search, or with its
// equipment picking begun) drops the plan (a restored game never goes on with a stale plan) and
// nothing of it is played afterwards; the processor's next turn thinks afresh through to its
// shot, the same way in a second match of the process.
TEST(AIThinkSelect, ARestoreMidThinkDropsThePlanAndTheNextTurnThinksAfresh)
{
    // Match 0 and 1 restore mid-search, match 2 mid-picking.
    std::vector<std::vector<std::string>> rethought;
    for (int match = 0; match < 3; ++match)
    {
        SCOPED_TRACE(match);
        const bool midPicking = match == 2;
        AIRealRoundKit::Options options;
        options.thinks = true;
        AIRealRoundKit::Round r(options);
        ASSERT_TRUE(r.baked);
        AITestKit::TraceCatch traces;
        AITestKit::ScriptedHandlers handlers;
        bool atShot = false;
        handlers.think = [&](AIProcessor& p) { p.GetTurnCommands().DoThink(p); };
        handlers.shot = [&](AIProcessor& p)
        {
            if (p.GetPlan().Peek(0) == kAICommand_Shot_TakeShot)
                atShot = true;
            else
                p.GetPlan().Pop(1);
        };
        AIProcessor& p = r.ai->GetProcessor();
        p.SetHandlers(&handlers);
        ASSERT_TRUE(r.FramesUntil(
            [&] {
                const AITurnState& state = p.GetState();
                if (midPicking)
                    return p.GetPlan().Peek(0) == kAICommand_Think_PickEquip && state.pickStartTime != -1.0f;
                return p.GetPlan().Peek(0) == kAICommand_Think_CrateSearch &&
                       state.previousCommand == int32_t(kAICommand_Think_CrateSearch);
            },
            3000))
            << traces.Text();
        GameSnapshot saved;
        ASSERT_EQ(saved.Save(kSnapshot_ReplayFileCheck), S_OK);
        ASSERT_EQ(saved.Restore(), S_OK);
        EXPECT_TRUE(p.GetPlan().IsEmpty());
        handlers.handled.clear();
        for (int frame = 0; frame < 30; ++frame)
            r.Frame();
        EXPECT_TRUE(handlers.handled.empty()) << "nothing of the dropped plan is played";
        // The next turn of the computer on the same processor.
        p.StartTurn();
        EXPECT_EQ(p.GetState().pickStartTime, -1.0f);
        const bool reached = r.FramesUntil([&] { return atShot; }, 3000);
        p.SetHandlers(nullptr);
        ASSERT_TRUE(reached) << traces.Text();
        std::vector<std::string> firsts;
        for (const std::string& step : handlers.handled)
            if (std::find(firsts.begin(), firsts.end(), step) == firsts.end())
                firsts.push_back(step);
        for (const char* step : {"think kAICommand_Think_Reset", "think kAICommand_Think_CrateSearch",
                                 "think kAICommand_Think_PickEquip", "think kAICommand_Think_ChooseShot",
                                 "shot kAICommand_Shot_TakeShot"})
            EXPECT_NE(std::find(firsts.begin(), firsts.end(), step), firsts.end()) << step;
        EXPECT_NE(traces.Text().find("[Search] Search finished after "), std::string::npos);
        if (!midPicking)
            rethought.push_back(handlers.handled);
    }
    ASSERT_EQ(rethought.size(), 2u);
    EXPECT_EQ(rethought[0], rethought[1]) << "a second match thinks its turn the same way";
}
