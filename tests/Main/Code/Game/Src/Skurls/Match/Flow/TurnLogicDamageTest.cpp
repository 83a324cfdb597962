// The turn logic's damage rounds and deaths, the end-of-turn waits, and the faults mended there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../Harness/FakeLog.h"
#include "Skurls/TaskTree/TrackedKeys.h"
#include "TurnLogicTestKit.h"

using namespace MatchHarness;
using TL = TurnLogic;

namespace
{


// The query goes in with (-5, -5) and its answered mark at 0, so a question the logic ignores
// comes back as (-5, -5) and can't be mistaken for the (0, 0) it gives when nobody dies.
TrackedVector2 AskPos2(TL& logic)
{
    TrackedVector2 position{-5.0f, -5.0f, 0};
    logic.GetTrackedValue(kTrackKey_Pos2, &position);
    return position;
}

// The sub-states ApplyingDamage1 passes through until it leaves, with the Pos2 answer and the
// number of activity records at each death sequence's start.
struct Round
{
    // Each sub-state is noted on the frame it is entered. The one already current at the call is
    // missing, and "Invalid" is noted when the main state leaves the damage round.
    std::vector<std::string> subs;
    std::vector<std::string> positions;
    // The interest of the activity record held under the turn logic's own handle.
    std::vector<int32_t> interests;
};

// Steps frame by frame and compares the sub-state before and after, so only a change adds an
// entry. The limit stops a round that never leaves ApplyingDamage1; the caller's comparison of the
// lists then fails instead of the test hanging.
Round PlayDamageRound(TurnKit::Rig& rig, int limit = 400)
{
    Round out;
    for (int i = 0; i < limit && rig.state() != TL::kMainState_InTurn && rig.state() != TL::kMainState_EndingTurn; ++i)
    {
        const uint32_t before = rig.sub();
        rig.Frame();
        if (rig.sub() != before)
        {
            out.subs.push_back(TL::GetSubStateName(rig.sub()));
            if (rig.sub() == TL::kSubState_VehicleDeathSequenceWait || rig.sub() == TL::kSubState_SkurlDeathSequenceWait)
            {
                const TrackedVector2 p = AskPos2(*rig.logic);
                char text[48];
                std::snprintf(text, sizeof(text), "%g,%g", double(p.x), double(p.y));
                out.positions.push_back(text);
                out.interests.push_back(rig.activities->GetInterest(uint64_t(rig.logic->GetHandle())));
                // The sequence runs while something is busy.
                rig.SetBusy(true);
                // These frames are not compared with the sub-state before them, so a wait that
                // ended while the world is busy would go missing from the list and break the
                // expected order.
                rig.Frames(3);
                rig.SetBusy(false);
            }
        }
    }
    return out;
}

TEST(TurnLogicDamageTest, DeathsPlayOneAtATimeAVehicleFirst)
{
    TurnKit::Rig rig;
    rig.PlayToInTurn();
    // The two creatures are listed before the vehicle, but the order expected below puts the
    // vehicle first.
    rig.services.dyingSkurls = {2, 3};
    rig.services.dyingVehicles = {5};
    rig.DealDamage();
    ASSERT_TRUE(rig.RunTo(TL::kMainState_ApplyingDamage1, 5));
    const Round round = PlayDamageRound(rig);
    // Each death takes a whole pass of its own: these two sub-states, its sequence's start and
    // wait, then a new delay. Three deaths give 3 * 5 entries; the last ApplyingDamage finds
    // nobody left and goes straight to "Invalid", 17 in all.
    const std::vector<std::string> one = {"ApplyingDamage", "Waiting"};
    // The entry set the first PreApplyDamageDelay.
    std::vector<std::string> expected;
    for (const char* death : {"Vehicle", "Skurl", "Skurl"})
    {
        expected.insert(expected.end(), one.begin(), one.end());
        expected.push_back(std::string(death) + "DeathSequenceStart");
        expected.push_back(std::string(death) + "DeathSequenceWait");
        expected.push_back("PreApplyDamageDelay");
    }
    expected.push_back("ApplyingDamage");
    expected.push_back("Invalid");
    EXPECT_EQ(round.subs, expected);
    // Three different places show that the camera's question follows the creature or vehicle dying
    // now, not the first of the round.
    EXPECT_EQ(round.positions, (std::vector<std::string>{"-105,2", "20,1", "30,1"}));
    EXPECT_EQ(round.interests, (std::vector<int32_t>{6, 6, 6}));
    EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_InTurn));
    // Nobody dying: no record, and the camera's question answers (0, 0).
    EXPECT_EQ(rig.logic->GetBlock().activityId, -1);
    EXPECT_EQ(rig.activities->GetCount(), 0u);
    const TrackedVector2 none = AskPos2(*rig.logic);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
    EXPECT_EQ(none.answered, 1);
    // An answered query is left alone, another key too.
    TrackedVector2 answered{7.0f, 8.0f, 1};
    rig.logic->GetTrackedValue(kTrackKey_Pos2, &answered);
    EXPECT_EQ(answered.x, 7.0f);
    TrackedVector2 other{7.0f, 8.0f, 0};
    rig.logic->GetTrackedValue(kTrackKey_Vel2, &other);
    EXPECT_EQ(other.answered, 0);
}

// Frames spent in PreApplyDamageDelay before the damage is applied.
int DelayFrames(TurnKit::Rig& rig)
{
    int frames = 0;
    // The frame that leaves the delay is counted too. The cap turns a delay that is re-armed for
    // ever into a wrong count, not an endless loop.
    while (rig.sub() == TL::kSubState_PreApplyDamageDelay && frames < 500)
    {
        rig.Frame();
        ++frames;
    }
    return frames;
}

TEST(TurnLogicDamageTest, TheDelayIsTheDeathDelayOnlyWhenDamageIsPending)
{
    struct Case
    {
        const char* name;
        bool pending;
        const char* vars;
        int frames;
    };
    // At 60 frames a second 0.5 s runs out in 30 frames and the step out takes one more, 31. A
    // delay of about 0 still needs one frame to run out and one to step, so 2 is the least.
    const Case cases[] = {
        {"nothing pending: 1e-9 s, the step follows next frame", false, TurnKit::kGameVars, 2},
        {"pending: 0.5 s", true, TurnKit::kGameVars, 1 + 30},
        // Without the key the delay is 0, not the allocator's negative fill re-armed for ever.
        {"pending, no \"SkurlDeathDelaySecs\"", true, "GameVars = { EndOfTurnGracePeriod = 1; }", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TurnKit::Setup setup;
        setup.gameVars = c.vars;
        TurnKit::Rig rig(setup);
        rig.PlayToInTurn();
        // Set before the damage is dealt, because the entry into ApplyingDamage1 already picks the
        // length of the delay.
        rig.services.skurlDamagePending = c.pending;
        rig.DealDamage();
        ASSERT_TRUE(rig.RunTo(TL::kMainState_ApplyingDamage1, 5));
        ASSERT_EQ(rig.sub(), uint32_t(TL::kSubState_PreApplyDamageDelay));
        EXPECT_EQ(DelayFrames(rig), c.frames);
        EXPECT_EQ(rig.sub(), uint32_t(TL::kSubState_ApplyingDamage));
    }
    // A training mission drops the delay at once.
    TurnKit::Setup training;
    training.matchType = 1;
    TurnKit::Rig rig(training);
    rig.PlayToInTurn();
    // With damage pending and the same 0.5 s in the game variables an ordinary match would wait 31
    // frames, so the 2 below come from the match type alone.
    rig.services.skurlDamagePending = true;
    rig.DealDamage();
    ASSERT_TRUE(rig.RunTo(TL::kMainState_ApplyingDamage1, 5));
    EXPECT_EQ(DelayFrames(rig), 2);
}

TEST(TurnLogicDamageTest, AWaitForTheWorldInEndingTurnChargesTheTurnTimeOnce)
{
    TurnKit::Rig rig;
    rig.PlayToInTurn();
    // 290 frames, a little under 5 s, so the time used has a fraction that the statistics must
    // drop: 4.85 s counts as 4.
    rig.Frames(5 * 60 - 10);
    rig.SetBusy(true);
    rig.ender->SetResult(kFlowResult_Over);
    rig.Frames(30);
    EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_EndingTurn));
    // Of the 30 frames the first goes to leaving InTurn; the other 29 each run the EndingTurn
    // update and log one line. A charge made in that update would be added 29 times.
    EXPECT_EQ(LinesWith("LogSyncPoint(UpdateMain_EndingTurn(), 0)").size(), 29u);
    rig.SetBusy(false);
    rig.Frame();
    EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_ApplyingDamage2));
    // 30 s less 25.15 s left: 4 whole seconds, not 4 for each waiting frame.
    EXPECT_EQ(rig.stats->GetBlock().turn[3], 4u);
}

TEST(TurnLogicDamageTest, TheCurrentGadgetsKindDecidesWhetherItHearsOfAndHoldsTheTurnEnd)
{
    struct Case
    {
        int32_t kind;
        bool told;
        bool holds;
    };
    // No kind is both told and waited for: 5 and 22 only hear of the end, 3 and 20 only hold it.
    // The rest do neither, among them -1, 32 and 40, which lie outside 0 to 31.
    const Case cases[] = {{5, true, false}, {22, true, false}, {3, false, true}, {20, false, true},
                          {4, false, false}, {-1, false, false}, {32, false, false}, {40, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        TurnKit::Rig rig;
        rig.PlayToInTurn();
        rig.services.gadgetKind = c.kind;
        rig.turn().SetUsedWeapon(true);
        rig.ender->SetResult(kFlowResult_Over);
        // Four frames are enough for a turn that nothing holds to pass through EndingTurn, so one
        // still there is being held.
        rig.Frames(4);
        // The log is not cleared here. Kind 3 expects no line after 5 and 22 have written theirs,
        // so every new Rig has to begin with an empty log.
        EXPECT_EQ(!LinesWith("Turn.GadgetTurnEnding").empty(), c.told);
        EXPECT_EQ(rig.state() == TL::kMainState_EndingTurn, c.holds);
    }
}

TEST(TurnLogicDamageTest, AnAllianceLostToAVitalDeathSurrendersOnceAndLaterDamageLetsTurnsGoOn)
{
    TurnKit::Setup setup;
    // Three teams in three alliances, so the loss of team 0's vital creature may take out team 0
    // alone.
    setup.teams = {0, 1, 2};
    setup.extra = [] { MatchSpec::SetSkurlVital(0, 0, true); };
    TurnKit::Rig rig(setup);
    rig.Open();
    int vitalTurn = -1;
    int goesOn = 0;
    for (int turn = 1; turn <= 4; ++turn)
    {
        ASSERT_TRUE(rig.RunTo(TL::kMainState_InTurn));
        const int32_t team = rig.turn().GetCurrentTeam();
        rig.DealDamage();
        ASSERT_TRUE(rig.RunTo(TL::kMainState_ApplyingDamage1, 5)) << "turn " << turn << ": " << TL::GetMainStateName(rig.state());
        if (turn == 2)
        {
            // The vital creature of team 0 dies in this turn's damage round.
            rig.teams->SetSkurlAlive(0, 0, false);
            // The creature stays dead through turns 3 and 4. Their damage rounds must not
            // surrender the team again, or they would end in EndingTurn as this one does.
            vitalTurn = turn;
        }
        while (rig.state() == TL::kMainState_ApplyingDamage1)
            rig.Frame();
        if (turn == vitalTurn)
        {
            EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_EndingTurn)) << "the surrender ends the turn";
        }
        else
        {
            EXPECT_EQ(rig.state(), uint32_t(TL::kMainState_InTurn)) << "turn " << turn << " of team " << team;
            ++goesOn;
            // Only a turn that went back to InTurn needs ending by hand; the surrender has already
            // moved turn 2 to its end.
            rig.ender->SetResult(kFlowResult_Over);
        }
        ASSERT_TRUE(rig.RunTo(TL::kMainState_InitTurn));
    }
    // Turns 1, 3 and 4.
    EXPECT_EQ(goesOn, 3);
    EXPECT_TRUE(rig.teams->IsTeamOut(0));
    EXPECT_FALSE(rig.teams->IsTeamOut(1));
    EXPECT_FALSE(rig.teams->IsTeamOut(2));
}

TEST(TurnLogicDamageTest, TheKillsOfATurnAreAnnouncedAfterItsDamageRound)
{
    TurnKit::Rig rig;
    HuxPtr<FakeSkurl> creature(new FakeSkurl);
    rig.harness.skurls->current = creature;
    rig.PlayToInTurn();
    // Both of the other alliance's creatures die.
    rig.services.dyingSkurls = {10, 11, 12};
    // Read only after PlayToInTurn, when a turn is on and has an attacker. Creature 12 shares the
    // attacker's alliance, so three deaths make two kills.
    rig.services.alliances = {{10, 7}, {11, 7}, {12, rig.turn().GetAttackerAlliance()}};
    rig.DealDamage();
    ASSERT_TRUE(rig.RunTo(TL::kMainState_ApplyingDamage1, 5));
    ClearLog();
    // The returned lists are not needed; the call plays all three death sequences to their end,
    // since the announcement follows the round.
    PlayDamageRound(rig);
    EXPECT_EQ(LinesWith("Turn.SkurlCountEnemyKill").size(), 2u) << "an ally's death is no kill";
    // One announcement covers the whole turn, not one for each kill.
    EXPECT_EQ(LinesWith("CommentaryMan.GetRandomText(5)").size(), 1u) << "two kills: kind 5";
}
} // namespace
