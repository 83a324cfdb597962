// The think family through the processor's own turn commands: the plans FindBestShot and its
// redo lay, when SkipGo is tested, when the equipment picking stops, the search budgets of the
// search, crate, retreat and dynamite commands, the creature-select sequence, a follow-up shot
// with nothing found, Reset without an enemy, and the utilities taken out of the draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AIShotScoringKit.h"
#include "AITestKit.h"
#include "Skurls/AI/AIMoveSearch.h"
#include "Skurls/AI/AITurnCommands.h"
#include "Skurls/AI/AIWeaponTuning.h"
#include "Skurls/Equip/EquipTable.h"

using AITestKit::PlanNames;

namespace
{
constexpr const char* kStart = "kAICommand_Think_Start";
constexpr const char* kReset = "kAICommand_Think_Reset";
constexpr const char* kPick = "kAICommand_Think_PickEquip";
constexpr const char* kChoose = "kAICommand_Think_ChooseShot";

// The rig with the processor's think commands in play; the shot tests of a TestEquip end at once
// (the command and its operand popped) so picking can be followed slice by slice.
struct ThinkRig : AITestKit::Rig
{
    ThinkRig()
    {
        handlers.think = [this](AIProcessor& p)
        {
            if (p.GetPlan().Peek(0) == kAICommand_Think_TestEquip && quickTests)
            {
                testedAt.push_back(turn->GetTurnTimeLeft());
                p.GetPlan().Pop(2);
            }
            else
                p.GetTurnCommands().DoThink(p);
        };
    }
    // One think command handled on its own, as the think loop enters it.
    void Handle()
    {
        AITurnState& state = processor().GetState();
        state.currentCommand = int32_t(processor().GetPlan().Peek(0));
        processor().GetTurnCommands().DoThink(processor());
        state.previousCommand = state.currentCommand;
    }
    void Lay(std::initializer_list<uint32_t> bottomFirst)
    {
        processor().GetPlan().Clear();
        for (uint32_t command : bottomFirst)
            processor().GetPlan().Push(command, "test");
    }
    AIShotMan& Shots() { return *AIShotMan::GetInstance(); }
    // The value on every level: the table's check reads the level its first entry was scored at.
    void SetCharacter(AIShotCharacterKey key, float value)
    {
        for (uint32_t level = 0; level < AIShotCharacter::kLevels; ++level)
            Shots().GetCharacterRecord(level).values[key] = value;
    }
    bool quickTests = true;
    // The turn time left at each test of an equipment.
    std::vector<float> testedAt;
};

AIShot FoundShot()
{
    AIShot shot;
    shot.Reset();
    shot.equip = kEquip_Bazooka;
    shot.launchNode = 0;
    shot.totalScore = 50.0f;
    shot.scored = 1;
    return shot;
}
} // namespace

TEST(AIThinkCommands, FindBestShotAndItsRedoLayTheirPlans)
{
    struct Row
    {
        const char* what;
        uint32_t command;
        bool searchSkipped;
        std::vector<std::string> plan;
    };
    const std::vector<Row> rows = {
        {"the search first",
         kAICommand_Think_FindBestShot,
         false,
         {kStart, kReset, "kAICommand_Think_Search", kPick, "kAICommand_Think_TestSkurlSelect",
          "kAICommand_Think_TestSkipGo", kChoose}},
        {"the crate walk found nothing: no search",
         kAICommand_Think_FindBestShot,
         true,
         {kStart, kReset, kPick, "kAICommand_Think_TestSkurlSelect", "kAICommand_Think_TestSkipGo", kChoose}},
        {"again from where it stands",
         kAICommand_Think_RedoFindBestShot,
         false,
         {kStart, kReset, "kAICommand_Think_NoSearch", kPick, "kAICommand_Think_TestSkurlSelect",
          "kAICommand_Think_TestSkipGo", kChoose}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ThinkRig rig;
        rig.Lay({row.command});
        rig.processor().GetState().searchSkipped = row.searchSkipped;
        rig.Handle();
        EXPECT_EQ(PlanNames(rig.processor()), row.plan);
        if (row.command == kAICommand_Think_FindBestShot)
        {
            EXPECT_FALSE(rig.processor().GetState().searchSkipped);
        }
    }
}

TEST(AIThinkCommands, SkipGoIsTestedOnlyWithoutAnotherShot)
{
    for (bool found : {false, true})
    {
        SCOPED_TRACE(found ? "a shot found" : "nothing found");
        ThinkRig rig;
        if (found)
        {
            ASSERT_TRUE(rig.Shots().StoreShot(FoundShot()));
        }
        rig.Lay({kAICommand_Think_TestSkipGo});
        rig.Handle();
        const std::vector<std::string> test = {"kAICommand_Think_TestEquip", std::to_string(kEquip_SkipGo)};
        EXPECT_EQ(PlanNames(rig.processor()), found ? std::vector<std::string>{} : test);
    }
}

TEST(AIThinkCommands, PickingStopsMaxShotTestingTimeSecondsAfterItBegan)
{
    ThinkRig rig;
    rig.SetCharacter(kAIShotChar_MaxShotTestingTimeSeconds, 4.0f);
    rig.SetCharacter(kAIShotChar_MinRequiredGoodShots, 1.0f);
    rig.processor().SetInTurn(true);
    rig.turn->SetTurnTime(30.0f);
    AIWeaponTuning& tuning = rig.processor().GetWeaponTuning();
    tuning.ClearCandidates();
    for (int i = 0; i < 60; ++i)
        tuning.AddCandidate(kEquip_Bazooka, 1);
    // The choice runs in the slice picking ends; the pad command below stops the think loop.
    rig.Lay({kAICommand_Pad_CancelHotseat, kAICommand_Think_ChooseShot, kAICommand_Think_PickEquip});
    for (int frame = 0; frame < 40 && PlanNames(rig.processor()).size() > 1; ++frame)
    {
        rig.ai->UpdateScheduled(0.0f);
        rig.turn->SetTurnTime(rig.turn->GetTurnTimeLeft() - 0.5f);
    }
    EXPECT_EQ(PlanNames(rig.processor()), (std::vector<std::string>{"kAICommand_Pad_CancelHotseat"}));
    EXPECT_GT(tuning.GetCandidateCount(), 0u) << "candidates were left";
    EXPECT_EQ(rig.processor().GetState().pickStartTime, -1.0f);
    // Tested while no more than 4 s had passed since 30 s were left.
    ASSERT_FALSE(rig.testedAt.empty());
    EXPECT_EQ(rig.testedAt.front(), 30.0f);
    EXPECT_EQ(rig.testedAt.back(), 26.0f);
    EXPECT_EQ(rig.traces.lines.front(),
              "[kAICommand_Think_PickEquip] MaxShotTestingTimeSeconds: 4.000secs -- longest "
              "move time: 0.000secs -- time left now: 30.000secs -- DEADLINE: 3.500secs "
              "left.\n");
}

TEST(AIThinkCommands, NoCandidateAtTheTurnsStartRebuildsThenGivesUp)
{
    struct Row
    {
        const char* what;
        float clock;
        bool found;
        bool keepsPicking;
    };
    const Row rows[] = {
        {"before the turn's first step, nothing found", 0.0f, false, true},
        {"before the first step with a shot found", 0.0f, true, false},
        {"later in the turn", 0.1f, false, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ThinkRig rig;
        rig.SetCharacter(kAIShotChar_MinRequiredGoodShots, 2.0f);
        if (row.found)
        {
            ASSERT_TRUE(rig.Shots().StoreShot(FoundShot()));
        }
        rig.processor().GetWeaponTuning().ClearCandidates();
        rig.processor().GetState().turnClock = row.clock;
        rig.Lay({kAICommand_Think_PickEquip});
        rig.Handle();
        ASSERT_EQ(rig.processor().GetWeaponTuning().GetCandidateCount(), 0u)
            << "the team has nothing to test";
        EXPECT_EQ(PlanNames(rig.processor()),
                  row.keepsPicking ? std::vector<std::string>{kPick} : std::vector<std::string>{});
        if (!row.keepsPicking)
            continue;
        // The turn logic's first step: the list is not rebuilt any more.
        rig.processor().GetState().turnClock += kLogicStep;
        rig.Handle();
        EXPECT_TRUE(PlanNames(rig.processor()).empty());
        EXPECT_EQ(rig.processor().GetState().pickStartTime, -1.0f);
    }
}

TEST(AIThinkCommands, EachSearchCommandHasItsBudget)
{
    struct Row
    {
        const char* what;
        uint32_t command;
        bool inTurn;
        float clock, credit, timeLeft, retreat;
        const char* budget;
        std::vector<std::string> after;
    };
    // The match's turn is 30 s; the time-left threshold 3 s.
    const std::vector<Row> rows = {
        {"a search at most 15 s", kAICommand_Think_Search, false, 10.0f, 0.0f, 0.0f, 0.0f, "15.000", {}},
        {"a search of the turn's time less 1.5 s",
         kAICommand_Think_Search,
         false,
         20.0f,
         0.0f,
         0.0f,
         0.0f,
         "8.500",
         {}},
        {"no credit in turn", kAICommand_Think_Search, true, 1.0f, 0.0f, 20.0f, 0.0f, "0.000", {}},
        {"too little time left in turn", kAICommand_Think_Search, true, 1.0f, 5.0f, 2.0f, 0.0f, "0.000", {}},
        {"the crate search walks on",
         kAICommand_Think_CrateSearch,
         true,
         1.0f,
         5.0f,
         20.0f,
         0.0f,
         "15.000",
         {"kAICommand_Pad_CancelHotseat", "kAICommand_Move_CrateWalk"}},
        {"a quick retreat searches 2 s whatever the credit",
         kAICommand_Think_RetreatQuick,
         true,
         1.0f,
         0.0f,
         2.0f,
         0.0f,
         "2.000",
         {"kAICommand_Think_RetreatFull"}},
        {"a full retreat: its time less 1.5 s",
         kAICommand_Think_RetreatFull,
         true,
         1.0f,
         0.0f,
         2.0f,
         5.0f,
         "3.500",
         {"kAICommand_Wait_SkurlIdle", "kAICommand_Move_RetreatWalk"}},
        {"a full retreat at most 8.5 s",
         kAICommand_Think_RetreatFull,
         false,
         1.0f,
         0.0f,
         0.0f,
         20.0f,
         "8.500",
         {"kAICommand_Wait_SkurlIdle", "kAICommand_Move_RetreatWalk"}},
        {"a dynamite walk 5 s", kAICommand_Think_Dynamite, true, 29.0f, 0.0f, 1.0f, 0.0f, "5.000", {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ThinkRig rig;
        rig.processor().SetInTurn(row.inTurn);
        AITurnState& state = rig.processor().GetState();
        state.turnClock = row.clock;
        state.moveThinkingCredit = row.credit;
        state.timeLeftThreshold = 3.0f;
        rig.turn->SetTurnTime(row.timeLeft);
        rig.turn->SetRetreatTime(row.retreat);
        rig.Lay({row.command});
        rig.Handle();
        // This rig's simulation has no traversal world: every search ends as it starts.
        EXPECT_EQ(rig.traces.lines.back(),
                  std::string("[Search] Aborted on start! tMaxMoveSec was: ") + row.budget + "secs\n");
        EXPECT_EQ(PlanNames(rig.processor()), row.after);
        const bool retreat = row.command == kAICommand_Think_RetreatQuick ||
                             row.command == kAICommand_Think_RetreatFull ||
                             row.command == kAICommand_Think_Dynamite;
        EXPECT_EQ(rig.Shots().GetShotPhase(), retreat ? 3u : 0u);
    }
}

TEST(AIThinkCommands, TheCreatureSelectSequenceNeedsTheTeamsSwitchAndATarget)
{
    struct Row
    {
        const char* what;
        bool enabled;
        bool done;
        std::vector<std::string> plan;
    };
    const std::vector<std::string> presses = {
        "kAICommand_Wait_OneSecond", "kAICommand_Pad_PressSkurlSelectSelect", "kAICommand_Wait_OneSecond",
        "kAICommand_Pad_ReleaseSkurlSelectSelect", "kAICommand_Wait_OneSecond"};
    const std::vector<Row> rows = {
        {"the team does not select", false, false, {}},
        {"already selected this turn", true, true, {}},
        // This rig's creature manager has no enemy to aim at: the presses only.
        {"no target", true, false, presses},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ThinkRig rig;
        MatchSpec::BeginEdit();
        MatchSpec::SetTeamSkurlSelectEnabled(0, row.enabled);
        MatchSpec::EndEdit();
        AITurnState& state = rig.processor().GetState();
        state.skurlSelectDone = row.done;
        state.shotCommitted = true;
        rig.Lay({kAICommand_Think_AssessSituation});
        rig.Handle();
        EXPECT_EQ(PlanNames(rig.processor()), row.plan);
        EXPECT_FALSE(state.shotCommitted);
        EXPECT_FALSE(state.skurlSelectReady);
    }
}

TEST(AIThinkCommands, TheProcessorPlaysWithItsOwnTurnCommands)
{
    AITestKit::Rig rig;
    rig.processor().UseTurnCommands();
    rig.processor().GetPlan().Push(kAICommand_Think_Start, "test");
    rig.processor().GetState().shotCommitted = true;
    rig.ai->UpdateScheduled(0.0f);
    EXPECT_TRUE(rig.processor().GetPlan().IsEmpty());
    EXPECT_FALSE(rig.processor().GetState().shotCommitted);
    EXPECT_TRUE(rig.handlers.handled.empty());
    // The empty handlers leave every command on top.
    rig.processor().SetHandlers(nullptr);
    rig.processor().GetPlan().Push(kAICommand_Think_Start, "test");
    rig.ai->UpdateScheduled(0.0f);
    EXPECT_EQ(PlanNames(rig.processor()), (std::vector<std::string>{kStart}));
}

TEST(AIThinkCommands, AFollowUpShotWithNothingFoundLaysANewPlan)
{
    // Only the first follow-up: the second and the retreat go on with what they have.
    for (uint32_t phase : {0u, 1u, 2u, 3u})
    {
        SCOPED_TRACE(phase);
        ThinkRig rig;
        rig.quickTests = false;
        rig.processor().SetInTurn(true);
        rig.Shots().SetShotPhase(phase);
        // This rig has no shot world: the tests of the equipment start nothing.
        rig.Lay({kAICommand_Shot_TakeShot, kEquip_Bazooka, kAICommand_Think_TestEquip});
        rig.Handle();
        const std::vector<std::string> plan =
            phase == 1 ? std::vector<std::string>{"kAICommand_Wait_SkurlIdle",
                                                  "kAICommand_Think_FindNextShot", "kAICommand_Shot_TakeShot"}
                       : std::vector<std::string>{"kAICommand_Shot_TakeShot"};
        EXPECT_EQ(PlanNames(rig.processor()), plan);
    }
}

TEST(AIThinkCommands, ResetWithNoEnemyLeftDropsThePlan)
{
    ThinkRig rig;
    // The rig's creature manager holds no enemy of the computer's creature.
    rig.Lay({kAICommand_Shot_TakeShot, kAICommand_Think_FindBestShot, kAICommand_Think_Reset});
    rig.processor().GetState().shotCommitted = true;
    rig.Handle();
    EXPECT_TRUE(rig.processor().GetPlan().IsEmpty());
    EXPECT_FALSE(rig.processor().GetState().shotCommitted);
}

TEST(AIThinkCommands, ForbidUtilitiesTakesTheJetPacksAndTheRopeOutOfTheDraw)
{
    ThinkRig rig;
    AIWeaponTuning& tuning = rig.processor().GetWeaponTuning();
    tuning.ClearCandidates();
    for (uint32_t equip : {7u, 39u, 25u, 0u})
        tuning.AddCandidate(equip, 10);
    rig.Lay({kAICommand_Think_ForbidUtilities});
    rig.Handle();
    EXPECT_TRUE(rig.processor().GetPlan().IsEmpty());
    ASSERT_EQ(tuning.GetCandidateCount(), 4u);
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(tuning.GetCandidate(i).weight, i < 3 ? 0 : 10) << tuning.GetCandidate(i).equipment;
}

// A turn that starts with no credit would never search a move in turn.
TEST(AIThinkCommands, ATurnStartsWithItsLevelsMoveThinkingCredit)
{
    AITestKit::Rig rig;
    // The computer's team plays at level 4.
    rig.processor().GetMoveSearch().GetCharacterRecord(4).values[kAIChar_MoveThinkingSecs] = 3.0f;
    rig.processor().StartTurn();
    EXPECT_EQ(rig.processor().GetState().moveThinkingCredit, 3.0f);
}

// The choice takes the best shot found; the next shot's plan tests that shot's equipment again
// after a fresh search and adds the level's credit for it; a crate reached adds its own.
TEST(AIThinkCommands, TheChosenShotLeadsTheNextShotsTestsAndCreditsAdd)
{
    ThinkRig rig;
    for (uint32_t level = 0; level < AIMoveCharacter::kLevels; ++level)
    {
        AIMoveCharacter& c = rig.processor().GetMoveSearch().GetCharacterRecord(level);
        c.values[kAIChar_MoveThinkingSecsAfterFirstShot] = 2.5f;
        c.values[kAIChar_MoveThinkingSecsAfterCrate] = 0.75f;
    }
    ASSERT_TRUE(rig.Shots().StoreShot(FoundShot()));
    rig.Lay({kAICommand_Shot_TakeShot, kAICommand_Think_FindNextShot, kAICommand_Think_ReachedCrate,
             kAICommand_Think_ChooseShot});
    rig.Handle();
    ASSERT_NE(rig.Shots().GetChosenShot(), nullptr);
    EXPECT_EQ(rig.Shots().GetChosenShot()->equip, kEquip_Bazooka);
    AITurnState& state = rig.processor().GetState();
    state.moveThinkingCredit = 1.0f;
    rig.Handle();
    EXPECT_EQ(state.moveThinkingCredit, 1.75f);
    rig.Handle();
    EXPECT_EQ(state.moveThinkingCredit, 4.25f);
    EXPECT_EQ(PlanNames(rig.processor()),
              (std::vector<std::string>{kStart, kReset, "kAICommand_Think_Search", "kAICommand_Think_TestEquip",
                                        std::to_string(kEquip_Bazooka), kChoose, "kAICommand_Shot_TakeShot"}));
}


// The quick retreat steps away at once only when the creature stands where the chosen shot's
// blast comes to rest (its place's explosion-risk term is negative); from a shot resting far
// away, or one that harms nobody, it goes on to the full retreat alone.
TEST(AIThinkCommands, AQuickRetreatStepsAwayFromWhereTheChosenShotComesToRest)
{
    struct Row
    {
        const char* what;
        float away;
        float enemyDamage;
        bool stepsAway;
    };
    const Row rows[] = {
        {"resting at the creature", 0.0f, 40.0f, true},
        {"resting far away", 5000.0f, 40.0f, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        ThinkRig rig;
        HuxPtr<AIShotScoringKit::Blasts> blasts(new AIShotScoringKit::Blasts(50.0f));
        ASSERT_EQ(PayloadMan::Get(), blasts.Get());
        for (uint32_t level = 0; level < AIMoveCharacter::kLevels; ++level)
            rig.processor().GetMoveSearch().GetCharacterRecord(level).values[kAIChar_ExplosionRiskScore] = -60.0f;
        Skurl* self = rig.processor().GetCurrentSkurl();
        ASSERT_NE(self, nullptr);
        AIShot shot = FoundShot();
        shot.terms.enemyDamage = row.enemyDamage;
        const XVector2f here = self->GetWorldPosition();
        shot.restPosition = {here.x + row.away, here.y};
        ASSERT_TRUE(rig.Shots().StoreShot(shot));
        rig.Shots().PickShot(1);
        ASSERT_NE(rig.Shots().GetChosenShot(), nullptr);
        rig.Lay({kAICommand_Think_RetreatQuick});
        rig.Handle();
        EXPECT_EQ(PlanNames(rig.processor()),
                  (row.stepsAway ? std::vector<std::string>{"kAICommand_Wait_SkurlIdle", "kAICommand_Move_RetreatWalk",
                                                            "kAICommand_Think_RetreatFull"}
                                 : std::vector<std::string>{"kAICommand_Think_RetreatFull"}));
        const AIMoveNode* start = rig.processor().GetMoveSearch().GetNode(0);
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->details.values[kAIChar_ExplosionRiskScore] < 0.0f, row.stepsAway);
    }
}

// The walk away from a placed charge is scored against where the charge lies.
TEST(AIThinkCommands, TheDynamiteWalkKeepsAwayFromTheCharge)
{
    for (float away : {0.0f, 5000.0f})
    {
        SCOPED_TRACE(away);
        ThinkRig rig;
        HuxPtr<AIShotScoringKit::Blasts> blasts(new AIShotScoringKit::Blasts(50.0f));
        for (uint32_t level = 0; level < AIMoveCharacter::kLevels; ++level)
            rig.processor().GetMoveSearch().GetCharacterRecord(level).values[kAIChar_ExplosionRiskScore] = -60.0f;
        Skurl* self = rig.processor().GetCurrentSkurl();
        ASSERT_NE(self, nullptr);
        AIShot charge = FoundShot();
        charge.equip = 15; // Dynamite
        charge.terms.enemyDamage = 40.0f;
        const XVector2f here = self->GetWorldPosition();
        charge.restPosition = {here.x + away, here.y};
        ASSERT_TRUE(rig.Shots().StoreShot(charge));
        rig.Shots().PickShot(1);
        ASSERT_NE(rig.Shots().GetChosenShot(), nullptr);
        rig.Lay({kAICommand_Think_ScoreDynamiteWalk, kAICommand_Think_Dynamite});
        rig.Handle();
        rig.Handle();
        EXPECT_TRUE(rig.processor().GetPlan().IsEmpty());
        const AIMoveNode* start = rig.processor().GetMoveSearch().GetNode(0);
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->details.values[kAIChar_ExplosionRiskScore] < 0.0f, away == 0.0f);
    }
}

// A think command enters when the think loop dispatched another command before it. A wait that
// carried on over two steps leaves the step scope's entering flag off: the Search after it must
// still start its search (this rig's search ends as it starts), not step one never started.
TEST(AIThinkCommands, ASearchAfterACarriedOnWaitStartsItsSearch)
{
    ThinkRig rig;
    rig.processor().SetInTurn(true);
    AITurnState& state = rig.processor().GetState();
    state.moveThinkingCredit = 1.0f;
    state.timeLeftThreshold = 3.0f;
    rig.turn->SetTurnTime(20.0f);
    rig.Lay({kAICommand_Wait_OneSecond});
    state.currentCommand = int32_t(kAICommand_Wait_OneSecond);
    for (const float clock : {1.0f, 1.1f})
    {
        state.turnClock = clock;
        rig.processor().GetTurnCommands().DoWait(rig.processor());
        state.previousCommand = state.currentCommand;
    }
    ASSERT_EQ(rig.processor().GetPlan().Peek(0), uint32_t(kAICommand_Wait_OneSecond)) << "the wait carried on";
    rig.Lay({kAICommand_Think_Search});
    rig.Handle();
    ASSERT_FALSE(rig.traces.lines.empty());
    EXPECT_EQ(rig.traces.lines.back().rfind("[Search] Aborted on start!", 0), 0u) << rig.traces.lines.back();
}
