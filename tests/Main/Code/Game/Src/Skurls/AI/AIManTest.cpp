/*
 * Exercises the AI manager through a rig: how a team's CPU level is resolved and kept, which teams
 * count as enemies and what their health adds up to, how much thinking one scheduled update lets
 * through, and when trace lines are heard. The level and enemy cases build a new rig for each row,
 * with a hook in the setup that writes the match description the manager reads. The thinking case
 * drives the update by hand and reads which plan commands reached the handlers. The pause switch
 * is set through a static call, so the case that turns it on turns it off again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AITestKit.h"
#include "Skurls/Flow/GamePause.h"

TEST(AIManTest, ALevelIsResolvedFromItsExactNameOnceAndNeverForNoTeam)
{
    struct Row
    {
        const char* character;
        int32_t team;
        uint32_t level;
        // True when the first reading is kept for the team, so that a later change of its
        // character no longer alters it.
        bool stored;
    };
    const std::vector<Row> rows = {
        {"Ringskurl", 0, 0, true}, {"Tapeskurl", 0, 3, true}, {"Graboid", 0, 4, true},
        {"graboid", 0, 2, true},   {"Foo", 0, 2, true},       {"", 0, 5, false},
        {"Graboid", -1, 5, false}, {"Graboid", 4, 5, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.character) + " for team " + std::to_string(row.team));
        TurnKit::Setup setup = AITestKit::Rig::DefaultSetup();
        const std::string character = row.character;
        // The name goes to team 0 in every row, so the rows for teams -1 and 4 show that the
        // current team is judged before the name counts.
        setup.extra = [character] { MatchSpec::SetTeamAICharacter(0, XString(character.c_str())); };
        AITestKit::Rig rig(setup);
        rig.turn->SetCurrentTeam(row.team);
        EXPECT_EQ(rig.ai->GetCpuLevel(), row.level);
        // A resolved level stays when the description changes; an unresolved one follows it.
        MatchSpec::BeginEdit();
        MatchSpec::SetTeamAICharacter(0, XString("Ringskurl"));
        MatchSpec::EndEdit();
        // The name is now Ringskurl, which is level 0. "Foo" was stored and stays at 2, the empty
        // name for team 0 was not stored and moves from 5 to 0, and teams -1 and 4 still read 5.
        EXPECT_EQ(rig.ai->GetCpuLevel(), row.stored ? row.level : (row.team == 0 ? 0u : 5u));
        rig.ai->ResetCpuLevels();
        // Asks for team 0 directly, so this also holds in the rows whose current team is -1 or 4.
        // For "Graboid" the level drops from 4 to 0 here, because the reset makes the manager look
        // the name up again.
        EXPECT_EQ(rig.ai->GetTeamCpuLevel(0), 0u) << "reset, resolved again";
    }
}

TEST(AIManTest, EnemiesAreOtherAlliancesUnlessTwoComputersGangUp)
{
    struct Row
    {
        const char* name;
        std::vector<uint32_t> alliances;
        std::vector<bool> computers;
        bool gangUp;
        // AreTeamsEnemies(0, t) for t = 0..3, then GetEnemyHealth(0).
        std::vector<bool> enemiesOf0;
        // The sum over the enemy teams. As the healths are powers of ten, the digits show who was
        // counted: 1010 is teams 1 and 3, 1000 is team 3 alone.
        float health;
    };
    // Team t has health 10^t.
    const std::vector<Row> rows = {
        {"two alliances", {0, 1, 0, 1}, {true, false, false, false}, false, {false, true, false, true}, 1010.0f},
        {"gang-up spares the other computer", {0, 1, 0, 1}, {true, true, false, false}, true,
         {false, false, false, true}, 1000.0f},
        {"gang-up with a human the computer stays an enemy of", {0, 1, 1, 1}, {true, false, true, false}, true,
         {false, true, false, true}, 1010.0f},
        {"no gang-up: the other computer counts", {0, 1, 0, 1}, {true, true, false, false}, false,
         {false, true, false, true}, 1010.0f},
        {"one alliance", {0, 0, 0, 0}, {true, false, false, false}, false, {false, false, false, false}, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TurnKit::Setup setup;
        setup.teams = row.alliances;
        // The hook holds a reference to the row, which works because the rows are declared outside
        // the loop and outlive the rig.
        setup.extra = [&row]
        {
            // An empty character name is what makes a team human here; a named one makes it a
            // computer, and gang-up only spares pairs where both are computers.
            for (uint32_t t = 0; t < 4; ++t)
                MatchSpec::SetTeamAICharacter(t, XString(row.computers[t] ? "Graboid" : ""));
            MatchSpec::SetAIGangUpMode(row.gangUp);
        };
        AITestKit::Rig rig(setup);
        for (uint32_t t = 0; t < 4; ++t)
            rig.round->SetTeamHealth(t, t == 0 ? 1 : (t == 1 ? 10 : (t == 2 ? 100 : 1000)));
        for (int32_t t = 0; t < 4; ++t)
        {
            EXPECT_EQ(rig.ai->AreTeamsEnemies(0, t), row.enemiesOf0[size_t(t)]) << "team " << t;
            EXPECT_EQ(rig.ai->AreTeamsEnemies(t, 0), row.enemiesOf0[size_t(t)]) << "either way, team " << t;
        }
        EXPECT_EQ(rig.ai->GetEnemyHealth(0), row.health);
        EXPECT_FALSE(rig.ai->AreTeamsEnemies(-1, 1)) << "no turn";
        EXPECT_FALSE(rig.ai->AreTeamsEnemies(1, 4)) << "a team from a description, outside the four";
        EXPECT_EQ(rig.ai->GetEnemyHealth(-1), 0.0f);
        EXPECT_EQ(rig.ai->GetEnemyHealth(7), 0.0f);
    }
}

TEST(AIManTest, AFrameRunsOneExpensiveStepAndNoneWhilePaused)
{
    AITestKit::Rig rig;
    EXPECT_EQ(rig.ai->GetUpdateFlags(), 1u);
    EXPECT_EQ(rig.ai->GetWeightSet(), 0u);
    // The result says whether the frame's step was already spent: the first call takes it and
    // gives false, later calls give true until the next scheduled update.
    EXPECT_FALSE(rig.ai->ConsumeThinkStep());
    EXPECT_TRUE(rig.ai->ConsumeThinkStep());
    EXPECT_TRUE(rig.ai->ConsumeThinkStep());
    EXPECT_EQ(rig.ai->UpdateScheduled(0.0f), kLogicStep);
    EXPECT_FALSE(rig.ai->ConsumeThinkStep()) << "the next frame starts afresh";

    // Think commands whose handlers pop without asking for a step: two in a frame, the third
    // waits for the next.
    rig.processor().StartTurn();
    // Dropped so that the list holds only what the update below handles.
    rig.handlers.handled.clear();
    EXPECT_EQ(rig.ai->UpdateScheduled(0.0f), kLogicStep);
    EXPECT_EQ(rig.handlers.handled, (std::vector<std::string>{"think kAICommand_Think_Reset",
                                                              "think kAICommand_Think_AssessSituation"}));
    rig.handlers.handled.clear();
    Game::SetPaused(true);
    EXPECT_EQ(rig.ai->UpdateScheduled(0.0f), kLogicStep);
    // The paused update left the plan untouched, so thinking picks up at the third command. With
    // the switch still on, the next update would handle nothing.
    Game::SetPaused(false);
    EXPECT_TRUE(rig.handlers.handled.empty()) << "no thinking while paused";
    rig.ai->UpdateScheduled(0.0f);
    EXPECT_EQ(rig.handlers.handled, (std::vector<std::string>{"think kAICommand_Think_CrateSearch",
                                                              "think kAICommand_Think_FindBestShot"}));
    rig.handlers.handled.clear();
    rig.ai->UpdateScheduled(0.0f);
    EXPECT_TRUE(rig.handlers.handled.empty()) << "a pad command on top ends the loop unhandled";

    // A handler that spends the frame's step: one command a frame.
    AITestKit::Rig spent;
    spent.processor().StartTurn();
    // Stands in for the think handler. It must pop its own command, or the same one would stay on
    // top of the plan; having also spent the step, it keeps the update from going on to the second
    // command.
    spent.handlers.think = [&spent](AIProcessor& p)
    {
        EXPECT_FALSE(spent.ai->ConsumeThinkStep());
        p.GetPlan().Pop(1);
    };
    spent.handlers.handled.clear();
    spent.ai->UpdateScheduled(0.0f);
    EXPECT_EQ(spent.handlers.handled, (std::vector<std::string>{"think kAICommand_Think_Reset"}));
}

TEST(AIManTest, TracesReachOnlyAListeningSink)
{
    AIMan::Trace("nobody hears %d\n", 1);
    // The catcher listens from its construction on, so the line traced before it is lost and only
    // the two after it are collected.
    AITestKit::TraceCatch catcher;
    AIMan::Trace("a %d\n", 2);
    AIMan::TraceDetail("b %s", "c");
    EXPECT_EQ(catcher.lines, (std::vector<std::string>{"a 2\n", "detail: b c"}));
}
