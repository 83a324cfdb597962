// Second looks at the turn logic: the turn time used (a payload's end-of-turn action, untimed
// turns), a vital death in a team already out, a restore in the middle of a death sequence, the
// snapshot compare, and the creature selection in untimed turns and at the round's end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Harness/FakeLog.h"
#include "Skurls/Snapshot/GameSnapshot.h"
#include "Skurls/Snapshot/Snapshot.h"
#include "Skurls/TaskTree/Trackable.h"
#include "TurnLogicTestKit.h"

using namespace MatchHarness;
using TL = TurnLogic;

namespace
{
// Turn time used, as the match statistics count it.
constexpr uint32_t kTurnTimeUsed = 3;

TEST(TurnLogicReviewProbeTest, AnEndOfTurnActionDoesNotChargeTheTurnTimeAgain)
{
    TurnKit::Rig rig;
    rig.PlayToInTurn();
    rig.Frames(5 * 60 - 10);
    rig.services.endOfTurnAction = true;
    rig.ender->SetResult(kFlowResult_Over);
    ASSERT_TRUE(rig.RunTo(TL::kMainState_ApplyingDamage1, 5));
    rig.services.endOfTurnAction = false;
    ASSERT_TRUE(rig.RunTo(TL::kMainState_EndingTurn, 20)) << "the damage round gives the turn back to its end";
    ASSERT_TRUE(rig.RunTo(TL::kMainState_ApplyingDamage2, 5));
    // 30 s less 25.15 s left, once for the turn however often its end is entered.
    EXPECT_EQ(rig.stats->GetBlock().turn[kTurnTimeUsed], 4u);
}

TEST(TurnLogicReviewProbeTest, AVitalDeathInATeamAlreadyOutStillSurrendersItsAllies)
{
    // Teams 0 and 2 are allies; team 0 has left (it is out) when its vital creature dies.
    TurnKit::Setup setup;
    setup.teams = {0, 1, 0};
    setup.extra = [] { MatchSpec::SetSkurlVital(0, 0, true); };
    TurnKit::Rig rig(setup);
    rig.PlayToInTurn();
    rig.teams->SurrenderTeam(0, "TeamLeave");
    rig.ender->SetResult(kFlowResult_None);
    rig.DealDamage();
    ASSERT_TRUE(rig.RunTo(TL::kMainState_ApplyingDamage1, 5));
    rig.teams->SetSkurlAlive(0, 0, false);
    while (rig.state() == TL::kMainState_ApplyingDamage1)
        rig.Frame();
    EXPECT_TRUE(rig.teams->IsTeamOut(2)) << "the alliance lost its vital creature";
    EXPECT_FALSE(rig.teams->IsTeamOut(1));
    EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_EndingTurn));
}

// Plays a death round from the mark on: the state trace until the turn goes on.
std::vector<std::string> PlayOn(TurnKit::Rig& rig)
{
    const size_t mark = rig.services.states.size();
    for (int i = 0; i < 200 && rig.state() != TL::kMainState_InTurn; ++i)
    {
        // The death sequence keeps the world busy for a few frames.
        if (rig.sub() == TL::kSubState_SkurlDeathSequenceWait && rig.busyId == -1 && i % 7 == 0)
            rig.SetBusy(true);
        else if (rig.busyId != -1)
            rig.SetBusy(false);
        rig.Frame();
    }
    return rig.TraceSince(mark);
}

TEST(TurnLogicReviewProbeTest, ARestoreInsideADeathSequenceResumesTheSameRound)
{
    Trackable::ResetRegistry();
    TurnKit::Rig rig;
    rig.PlayToInTurn();
    rig.services.dyingSkurls = {2, 3};
    rig.DealDamage();
    ASSERT_TRUE(rig.RunTo(TL::kMainState_ApplyingDamage1, 5));
    for (int i = 0; i < 50 && rig.sub() != TL::kSubState_Waiting; ++i)
        rig.Frame();
    ASSERT_EQ(rig.sub(), uint32_t(TL::kSubState_Waiting));
    ASSERT_NE(rig.logic->GetBlock().activityId, -1) << "the camera's record while a creature dies";

    GameSnapshot saved;
    ASSERT_EQ(saved.Save(kSnapshot_Tasks), S_OK);
    const std::vector<int32_t> dying = rig.services.dyingSkurls;
    const uint32_t tree = TaskMan::GetTreeChecksum(rig.harness.root);
    const std::vector<std::string> first = PlayOn(rig);
    const uint32_t after = TaskMan::GetTreeChecksum(rig.harness.root);
    ASSERT_EQ(rig.state(), uint32_t(TL::kMainState_InTurn));
    EXPECT_EQ(rig.activities->GetCount(), 0u);

    ASSERT_EQ(saved.Restore(), S_OK);
    rig.services.dyingSkurls = dying;
    EXPECT_EQ(TaskMan::GetTreeChecksum(rig.harness.root), tree);
    EXPECT_EQ(rig.sub(), uint32_t(TL::kSubState_Waiting));
    EXPECT_EQ(rig.activities->GetCount(), 1u) << "the record comes back with the id that names it";
    const std::vector<std::string> second = PlayOn(rig);
    EXPECT_EQ(second, first);
    EXPECT_EQ(TaskMan::GetTreeChecksum(rig.harness.root), after);
    EXPECT_EQ(rig.activities->GetCount(), 0u);
}
} // namespace

namespace
{
// Both teams choose their creature each turn.
TurnKit::Setup WithSelection(TurnKit::Setup setup)
{
    setup.extra = [] {
        for (uint32_t t = 0; t < 2; ++t)
            MatchSpec::SetTeamSkurlSelectEnabled(t, true);
    };
    return setup;
}

// Opened and played to the first turn's selection, the selector selecting.
bool PlayToSelection(TurnKit::Rig& rig)
{
    rig.services.selecting = true;
    rig.Frames(2);
    rig.logic->Open();
    return rig.RunTo(TL::kMainState_SkurlSelect);
}

TEST(TurnLogicReviewProbeTest, ARoundOverWhenTheSelectorStopsEndsTheTurnOnce)
{
    // No grace period, so Sync's turn clock is 0 on the frame InTurn's entry goes there.
    TurnKit::Setup setup;
    setup.gameVars = "GameVars = { SkurlDeathDelaySecs = 0.5; }";
    TurnKit::Rig rig(WithSelection(setup));
    ASSERT_TRUE(PlayToSelection(rig));
    rig.Frames(3);
    const size_t mark = rig.services.states.size();
    ClearLog();
    rig.roundEnder->SetResult(kFlowResult_Over);
    rig.services.selecting = false;
    rig.Frames(60);
    const std::vector<std::string> trace = rig.TraceSince(mark);
    EXPECT_EQ(trace, (std::vector<std::string>{"InTurn/Invalid", "Sync/Invalid", "Dead/Invalid"}));
    EXPECT_EQ(LinesWith("Turn.NetEndTurn").size(), 1u) << "the turn's end is told once";
}
} // namespace

namespace
{
TEST(TurnLogicReviewProbeTest, AnUntimedTurnLeavesThePlayerTimeToChooseACreature)
{
    for (const uint32_t matchType : {0u, 1u})
    {
        SCOPED_TRACE(matchType);
        TurnKit::Setup setup;
        setup.turnSecs = 0;
        setup.matchType = matchType;
        TurnKit::Rig rig(WithSelection(setup));
        ASSERT_TRUE(PlayToSelection(rig));
        rig.Frames(30);
        EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_SkurlSelect)) << TL::GetMainStateName(rig.state());
        rig.services.selecting = false;
        rig.Frames(30);
        EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_InTurn)) << TL::GetMainStateName(rig.state());
        EXPECT_EQ(rig.turn().GetTurnTime(), -1.0f);
    }
}
} // namespace

namespace
{
TEST(TurnLogicReviewProbeTest, AnUntimedTurnChargesNoMoreThanTheTurnTime)
{
    struct Case
    {
        const char* name;
        uint32_t matchType;
        uint8_t turnSecs;
        uint32_t used;
    };
    // The clock's -1 says "no clock", not one second more than the turn had.
    const Case cases[] = {{"no turn time", 0, 0, 0}, {"a training mission's turn", 1, 45, 45}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TurnKit::Setup setup;
        setup.matchType = c.matchType;
        setup.turnSecs = c.turnSecs;
        TurnKit::Rig rig(setup);
        rig.PlayToInTurn();
        rig.Frames(20);
        ASSERT_EQ(rig.turn().GetTurnTime(), -1.0f);
        rig.ender->SetResult(kFlowResult_Over);
        ASSERT_TRUE(rig.RunTo(TL::kMainState_ApplyingDamage2, 5));
        EXPECT_EQ(rig.stats->GetBlock().turn[kTurnTimeUsed], c.used);
    }
}
} // namespace

namespace
{
TEST(TurnLogicReviewProbeTest, CompareCoversAllThreeBlocks)
{
    TurnKit::Rig rig;
    rig.PlayToInTurn();
    TL& logic = *rig.logic;
    std::vector<uint8_t> a(logic.GetSnapshotSize(0), 0);
    ASSERT_EQ(logic.SaveSnapshot(a.data()), 46u);
    struct Case
    {
        uint32_t offset;
        uint32_t differing;
    };
    // The turn logic's block, the base's byte, the flow part.
    for (const Case c : {Case{24, 1}, Case{36, 1}, Case{40, 1}, Case{44, 1}})
    {
        SCOPED_TRACE(c.offset);
        std::vector<uint8_t> b = a;
        b[c.offset] ^= 0x5A;
        SnapshotCompare compare;
        compare.start = a.data();
        EXPECT_EQ(logic.CompareSnapshot(a.data(), b.data(), &compare, 0), 46u);
        EXPECT_EQ(compare.differing, c.differing);
        EXPECT_EQ(compare.firstOffset, c.offset);
    }
}
} // namespace
