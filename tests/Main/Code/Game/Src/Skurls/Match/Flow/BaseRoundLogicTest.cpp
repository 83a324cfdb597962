/*
 * Plays whole matches through a test rig and checks how the round logic moves through its numbered
 * steps, what it creates and removes on the way, and how it ends. A test fills a setup, builds the
 * rig from it, adjusts the global match description where needed, and then starts the match and
 * runs it to its end or to a given step. Because the round and its managers are gone when a match
 * is over, tests act on them and copy their state from the rig's per-frame hook. Afterwards they
 * read what outlives the match: the log, the frames counted in each step, the seat history and the
 * checksums. The later tests cover restarts, a second match in the same world, the snapshot layout
 * and the camera's intro.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Camera/CameraTestKit.h"
#include "../Harness/ClassSwap.h"
#include "../Harness/FakeLog.h"
#include "HUX/src/XBase/ErrorLogCapture.h"
#include "MatchFlowTestKit.h"
#include "Skurls/AI/AIDebug.h"
#include "Skurls/AI/AIMan.h"
#include "Skurls/Camera/CameraMan.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Gui/UISettings.h"
#include "Skurls/Match/Flow/BaseBriefLogic.h"
#include "Skurls/Match/Flow/BaseMatchEnder.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Match/Stats/BaseMatchStats.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Snapshot/TurnCheckpoints.h"
#include "Skurls/Sound/SoundMan.h"
#include "XBase/Huxmo.h"
#include "WorldSystem/Driver/WS_System.h"

using MatchHarness::LinesWith;

namespace
{
// The outer table is left open on purpose: the closing brace is added by the function below, after
// a test's own entries.
constexpr const char* kVars =
    "GameVars = { NumWindSegments = 10; FarMapWindSegments = 4; WaterRiseAmount_Slow = 10.0; "
    "WaterRiseAmount_Medium = 25.0; WaterRiseAmount_Fast = 50.0; SkurlDeathDelaySecs = 0.5; "
    "EndOfTurnGracePeriod = 1; WarningTime = 3.0; Interest = { SkurlDrowningTimeout = 0.2; } ";

// Puts the extra entries inside the GameVars table. "EndOfGameGracePeriod = 0;" lands after the
// Interest table and before the final brace, and an empty string just closes the table.
std::string Vars(const std::string& more)
{
    return std::string(kVars) + more + " }";
}

// An id that no class is registered under, so creating from it must fail with the "is not
// registered" error.
const CLSID kUnregistered = {0x01234567, 0x89AB, 0x4CDE, {0x80, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}};

// The last mission record the tally manager kept, captured while the match's tally lives.
struct TallyWatch
{
    // The record of the round's results, as it stands once they are recorded.
    void operator()(MatchKit::Rig& rig)
    {
        // Runs every frame, including those without a tally or a round, hence the null checks. The
        // record is copied on each frame of step 16, so the last such frame decides what is kept.
        const TallyMan* tally = TallyMan::GetInstance();
        if (tally != nullptr && tally->HasMissionResult() && rig.Round() != nullptr &&
            rig.Round()->GetStep() == 16)
            last = tally->GetLastMissionResult();
    }
    // A copy by value, still readable when the match has removed its tally manager.
    TallyMissionResult last;
};

// One variant of a match. The description hook changes the setup before the rig is built from it,
// the prepare hook changes the built rig before it starts, and the check runs after the match. The
// first two may be null; the check is called untested, so every row needs one.
struct Row
{
    const char* name;
    std::string vars;
    std::function<void(TurnKit::Setup&)> describe;
    std::function<void(MatchKit::Rig&)> prepare;
    std::function<void(MatchKit::Rig&)> check;
};

// The rig has a single per-frame hook, which the watch occupies here, so a test that needs its own
// work in the frame passes it in as well. The lambda holds copies of the pointer and the function,
// because it runs long after this call has returned.
void KeepTally(MatchKit::Rig& rig, std::shared_ptr<TallyWatch> watch,
               std::function<void(MatchKit::Rig&)> more = {})
{
    rig.onFrame = [watch, more](MatchKit::Rig& r)
    {
        (*watch)(r);
        // Calling an empty std::function throws, and the default argument is an empty one.
        if (more)
            more(r);
    };
}
} // namespace

TEST(BaseRoundLogicTest, EachVariantOfARoundRunsToTheEndOfItsMatch)
{
    // Shared by the rows that read the mission record. Each of them runs its own match and
    // overwrites the record before its check looks at it.
    auto tally = std::make_shared<TallyWatch>();
    // Carries the frame count from the row with a grace period of 0 to the row after it, which
    // expects 60 frames more. Those two rows must stay next to each other in this order, or the
    // difference loses its base.
    auto graceFrames = std::make_shared<int>(0);
    const std::vector<Row> rows = {
        {"a computer team gets the computer player and its map, gone at the end", "",
         [](TurnKit::Setup& s) { s.extra = [] { MatchSpec::SetTeamAICharacter(1, XString("Bot")); }; },
         nullptr,
         [](MatchKit::Rig& rig)
         {
             // The rig's list of manager names also remembers managers that have since been
             // removed. This shows that the map existed during the match, while the null instance
             // below shows that the computer player is gone after it.
             EXPECT_NE(std::find(rig.managers.begin(), rig.managers.end(), "AIInfluenceMap"),
                       rig.managers.end());
             EXPECT_EQ(LinesWith("AIMan.ResetCpuLevels").size(), 1u);
             EXPECT_EQ(LinesWith("AIMan.FinishSimulations").size(), 1u);
             EXPECT_TRUE(LinesWith("Round.AI").empty()) << "the computer player is called, not told";
             EXPECT_EQ(AIMan::GetInstance(), nullptr);
             // The second entry adds the computer's team to the seated human, and the last leaves
             // only user 0, so the extra user is released again.
             EXPECT_EQ(rig.seatHistory, (std::vector<std::string>{"0@0", "0@0 1@1", "0@-"}))
                 << "the computer's team gets a local user";
             EXPECT_EQ(std::find(rig.managers.begin(), rig.managers.end(), "AIDebug"), rig.managers.end())
                 << "no debug drawing unless the option asks for it";
         }},
        {"a computer team with the AI's debug graphics on gets its debug drawing, gone at the end",
         "AIDebugGraphics = true;",
         [](TurnKit::Setup& s) { s.extra = [] { MatchSpec::SetTeamAICharacter(1, XString("Bot")); }; },
         nullptr,
         [](MatchKit::Rig& rig)
         {
             EXPECT_NE(std::find(rig.managers.begin(), rig.managers.end(), "AIDebug"), rig.managers.end());
             EXPECT_EQ(AIDebug::GetInstance(), nullptr);
         }},
        {"the AI's debug graphics on without a computer team: no debug drawing", "AIDebugGraphics = true;", nullptr,
         nullptr,
         [](MatchKit::Rig& rig)
         { EXPECT_EQ(std::find(rig.managers.begin(), rig.managers.end(), "AIDebug"), rig.managers.end()); }},
        {"no computer team: neither", "", nullptr, nullptr,
         [](MatchKit::Rig& rig)
         {
             EXPECT_EQ(std::find(rig.managers.begin(), rig.managers.end(), "AIInfluenceMap"),
                       rig.managers.end());
             EXPECT_TRUE(LinesWith("Round.AI").empty());
         }},
        {"?PlacementSeed replaces the description's seed", "PlacementSeed = 77;",
         [](TurnKit::Setup& s) { s.extra = [] { MatchSpec::SetPlacementSeed(5); }; }, nullptr,
         [](MatchKit::Rig& rig) { EXPECT_EQ(rig.placementSeed, 77u); }},
        {"without ?PlacementSeed the description's seed", "",
         [](TurnKit::Setup& s) { s.extra = [] { MatchSpec::SetPlacementSeed(5); }; }, nullptr,
         [](MatchKit::Rig& rig) { EXPECT_EQ(rig.placementSeed, 5u); }},
        {"turn ender 4 before the turns aborts the round", "", nullptr,
         [](MatchKit::Rig& rig)
         {
             rig.onFrame = [](MatchKit::Rig& r)
             {
                 // Step 8 comes before any turn is played, so ending the turn ender here must keep
                 // the round from ever reaching its welcome or its play.
                 if (r.Round() != nullptr && r.Round()->GetStep() == 8)
                     r.Round()->GetTurnEnder()->SetResult(kFlowResult_Ended);
             };
         },
         [](MatchKit::Rig& rig)
         {
             EXPECT_EQ(rig.turnsPlayed, 0);
             EXPECT_TRUE(LinesWith("Update_Welcome2").empty());
             // Looks the step up without creating an entry: zero means that the round never spent
             // a frame there.
             EXPECT_EQ(rig.framesInStep.count(13), 0u) << "the teardown runs from step 21";
             EXPECT_GT(rig.framesInStep.count(21), 0u);
             EXPECT_EQ(rig.finishedResult, kFlowResult_Ended);
         }},
        {"a round ended for good before it is opened tears itself down", "", nullptr,
         [](MatchKit::Rig& rig)
         {
             rig.onFrame = [](MatchKit::Rig& r)
             {
                 // This sets the round's own ender, not the turn's, and does so in step 3, ahead
                 // of the opening into play at step 6.
                 if (r.Round() != nullptr && r.Round()->GetStep() == 3)
                     r.Round()->GetEnder()->SetResult(kFlowResult_Ended);
             };
         },
         [](MatchKit::Rig& rig)
         {
             EXPECT_EQ(rig.turnsPlayed, 0);
             EXPECT_EQ(rig.framesInStep.count(6), 0u) << "never opened into play";
             EXPECT_GT(rig.framesInStep[22], 0) << "the teardown ran";
             EXPECT_EQ(rig.finishedResult, kFlowResult_Ended);
         }},
        {"a grace period of 0 still waits a frame", "EndOfGameGracePeriod = 0;", nullptr, nullptr,
         [graceFrames](MatchKit::Rig& rig) { *graceFrames = rig.framesInStep[16]; }},
        {"the default grace period is a second longer", "", nullptr, nullptr,
         [graceFrames](MatchKit::Rig& rig) { EXPECT_EQ(rig.framesInStep[16] - *graceFrames, 60); }},
        {"type 0 with no local player: result 4, rounds won still added", "", nullptr,
         [tally](MatchKit::Rig& rig)
         {
             // Without a local player there is no side to call won or lost. The record then says 4
             // instead of 3, while the winning alliance 0 still gets its round counted.
             rig.roundServices.localPlayer = -1;
             KeepTally(rig, tally);
         },
         [tally](MatchKit::Rig& rig)
         {
             EXPECT_EQ(tally->last.m_Result, 4);
             EXPECT_EQ(tally->last.m_Winner, 0);
             EXPECT_EQ(tally->last.m_MissionNumber, -1);
             EXPECT_EQ(rig.cache->GetRoundsWon(0), 1u);
             EXPECT_TRUE(LinesWith("Round.ProfileMatchStats").empty());
         }},
        {"type 0 with the local player on the winning side: result 3", "", nullptr,
         [tally](MatchKit::Rig& rig) { KeepTally(rig, tally); },
         [tally](MatchKit::Rig&)
         {
             EXPECT_EQ(tally->last.m_Result, 3);
             // The scripted deaths fall in turns 2 and 4, and the second one removes the other
             // team's last creature, so the round is decided in turn 4.
             EXPECT_EQ(tally->last.m_TurnNumber, 4);
         }},
        {"type 1 course: points are the elapsed milliseconds, truncated", "",
         [](TurnKit::Setup& s) { s.matchType = 1; },
         [tally](MatchKit::Rig& rig)
         {
             rig.roundServices.leaderboard = true;
             // A limit of 1000 seconds is far above the 12.3456 used below, so the course ends by
             // the result set in the hook and not by running out of time.
             rig.cache->MedalTimes[2] = 1000.0f;
             KeepTally(rig, tally,
                       [](MatchKit::Rig& r)
                       {
                           // The course is over after its second turn, 12.3456 seconds in.
                           if (r.Round() != nullptr && r.Round()->GetStep() == 12 && r.turnsPlayed == 2)
                           {
                               // The clock offers adding, so the time already elapsed is first
                               // taken off to reach 0 and the wanted value is added after that.
                               // Repeating this on a later frame of the step gives the same clock.
                               // 12.3456 s is 12345.6 ms; the check for 12345 tells truncating
                               // from rounding, which would give 12346.
                               BaseRoundStats* stats = BaseRoundStats::GetInstance();
                               stats->AddElapsedTime(-stats->GetElapsedTime());
                               stats->AddElapsedTime(12.3456f);
                               r.Round()->GetEnder()->SetResult(kFlowResult_Over);
                           }
                       });
         },
         [tally](MatchKit::Rig&)
         {
             EXPECT_EQ(LinesWith("Round.LeaderboardPoints(12345)").size(), 1u);
             EXPECT_EQ(tally->last.m_Result, 3);
             EXPECT_EQ(tally->last.m_Winner, 0);
             EXPECT_EQ(LinesWith("Save.TrainingInfo/+Training0.Completed=1").size(), 1u);
             EXPECT_EQ(LinesWith("Round.SkurlsVictory(-1)").size(), 1u) << "every alliance's victory";
         }},
        {"an empty-ring rewind sets the rewind-failed flag", "", nullptr,
         [](MatchKit::Rig& rig)
         {
             rig.onFrame = [](MatchKit::Rig& r)
             {
                 // The stats may not exist yet, and once the request is set the hook leaves it
                 // alone, so the state is not loaded again on each frame.
                 BaseMatchStats* stats = BaseMatchStats::GetInstance();
                 if (r.Round() == nullptr || r.Round()->GetStep() != 12 || stats == nullptr ||
                     stats->IsRewindRequested())
                     return;
                 // The request comes with a loaded state (nothing else sets it).
                 std::vector<uint8_t> bytes(stats->GetSnapshotSize(0));
                 // Saves the current stats, changes the one flag byte and loads them back, so the
                 // rewind request is the sole difference. The member's offset serves as the
                 // position in the bytes, which holds as long as the saved part begins with the
                 // block itself.
                 stats->SaveSnapshot(bytes.data());
                 bytes[offsetof(BaseMatchStats::Block, rewindRequested)] = 1;
                 stats->LoadSnapshot(bytes.data());
             };
         },
         [](MatchKit::Rig& rig)
         {
             // With no checkpoint to go back to, nothing may be restored; the round has to reach
             // its teardown at step 21 instead of waiting for a rewind.
             EXPECT_EQ(LinesWith("snapshot: restore").size(), 0u);
             EXPECT_GT(rig.framesInStep[21], 0);
             EXPECT_FALSE(TurnCheckpoints::Restore(0));
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        TurnKit::Setup setup;
        // The setup keeps a bare pointer into this string, so the string needs a name and must
        // outlive the rig; a temporary would be gone before the variables are read.
        const std::string vars = Vars(row.vars);
        setup.gameVars = vars.c_str();
        if (row.describe)
            row.describe(setup);
        MatchKit::Rig rig(setup);
        // Team 1 loses creature 0 in turn 2 and creature 1 in turn 4, which leaves alliance 0 as
        // the winner after four turns unless a row ends the match earlier.
        rig.deaths[2] = {{1, 0}};
        rig.deaths[4] = {{1, 1}};
        // Called after the deaths are scripted and before the start, so a row can still replace
        // anything in the rig.
        if (row.prepare)
            row.prepare(rig);
        ASSERT_TRUE(rig.Start());
        ASSERT_TRUE(rig.RunMatch());
        EXPECT_EQ(MatchHarness::SeatedUsers::CountActive(), 1u) << "only the signed-in user is left";
        row.check(rig);
    }
}

// Puts ids that cannot work into the three roles of round ender, round logic and turn ender. The
// match must end with a logged reason and without a turn, instead of crashing or waiting forever.
TEST(BaseRoundLogicTest, ClassIdsOfTheWrongKindOrNoneEndTheMatchOrTheRound)
{
    struct IdRow
    {
        const char* name;
        std::function<void()> describe;
        // Whether a round logic was made (the round then ends from its step 21).
        bool roundMade;
    };
    const std::vector<IdRow> rows = {
        {"unknown round ender", [] { MatchSpec::SetRoundEnderGuid(kUnregistered); }, false},
        {"round ender of another kind", [] { MatchSpec::SetRoundEnderGuid(CLSID_BaseTurnEnder); }, false},
        {"unknown round logic", [] { MatchSpec::SetRoundLogicGuid(kUnregistered); }, false},
        {"round logic of another kind", [] { MatchSpec::SetRoundLogicGuid(CLSID_BaseRoundEnder); }, false},
        // Flow logics of the other roles: a match logic nests matches, a turn logic never ends.
        {"match logic as the round logic", [] { MatchSpec::SetRoundLogicGuid(CLSID_BaseMatchLogic); }, false},
        {"turn logic as the round logic", [] { MatchSpec::SetRoundLogicGuid(CLSID_TurnLogic); }, false},
        {"unknown turn ender", [] { MatchSpec::SetTurnEnderGuid(kUnregistered); }, true},
        {"turn ender of another kind", [] { MatchSpec::SetTurnEnderGuid(CLSID_BaseRoundEnder); }, true},
    };
    for (const IdRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        TurnKit::Setup setup;
        setup.extra = row.describe;
        // Declared ahead of the rig, so it also catches errors logged while the rig is being
        // built.
        ErrorLogCapture errors(g_GameUnitContext, "Skurls");
        MatchKit::Rig rig(setup);
        // Latched from the hook, because the round is gone when the match has ended and its
        // earlier existence could not be asked for then.
        bool roundSeen = false;
        rig.onFrame = [&roundSeen](MatchKit::Rig& r) { roundSeen = roundSeen || r.Round() != nullptr; };
        ASSERT_TRUE(rig.Start());
        // The frame limit turns a match that never ends into a failed assertion instead of a hang.
        ASSERT_TRUE(rig.RunMatch(2000));
        EXPECT_EQ(rig.finishedResult, kFlowResult_Ended);
        EXPECT_EQ(roundSeen, row.roundMade);
        EXPECT_EQ(rig.turnsPlayed, 0);
        const std::string logged = errors.Errors();
        // The two messages belong to the two kinds of row: an unknown id fails as not registered,
        // a known class in the wrong role as being of another kind.
        EXPECT_TRUE(logged.find("is not registered") != std::string::npos ||
                    logged.find("another kind") != std::string::npos)
            << logged;
        // A bad turn ender is found out when the round already exists, so the round itself must go
        // to its teardown at step 21 without passing step 2. In the other rows there is no round
        // to tear down.
        if (row.roundMade)
        {
            EXPECT_GT(rig.framesInStep[21], 0);
            EXPECT_EQ(rig.framesInStep.count(2), 0u) << "nothing after the turn pair is made";
        }
        EXPECT_EQ(MatchHarness::SeatedUsers::CountActive(), 1u);
    }
}

TEST(BaseRoundLogicTest, WithoutADescriptionTheMatchEndsWithoutARound)
{
    MatchKit::Rig rig;
    ASSERT_TRUE(rig.Start());
    // The description is withdrawn after the start, so the start itself succeeds and the running
    // match is what has to notice.
    MatchSpec::Invalidate();
    ASSERT_TRUE(rig.RunMatch(100));
    EXPECT_EQ(rig.finishedResult, kFlowResult_Ended);
    EXPECT_TRUE(rig.managers.empty());
    EXPECT_EQ(rig.seatHistory, (std::vector<std::string>{"0@0"})) << "nobody seated, added or released";
}

TEST(BaseRoundLogicTest, TheRoundKeepsTheCameraInTheWorldWidenedByTheOverscanAndTheMatchsBuffers)
{
    // The round attaches the application's scene camera; the test's stands in for it.
    CameraTestKit::TestView view;
    TurnKit::Setup setup;
    const std::string vars = Vars("Camera = { Overscan = { Side = 3; Top = 5; Bottom = 9; } }");
    setup.gameVars = vars.c_str();
    MatchKit::Rig rig(setup);
    // The buffers are edited into the finished description before the match starts, so they are in
    // place when the round sets the camera's bounds.
    MatchSpec::BeginEdit();
    MatchSpec::SetCameraBufferBL(XVector2f{20.0f, 30.0f});
    MatchSpec::SetCameraBufferTR(XVector2f{40.0f, 50.0f});
    MatchSpec::EndEdit();
    ASSERT_TRUE(rig.Start());
    // By step 5 the round has made its camera manager, and the bounds can be read while it still
    // exists.
    ASSERT_TRUE(rig.RunToRoundStep(5));
    const CameraMan* camera = CameraMan::GetInstance();
    ASSERT_NE(camera, nullptr);
    XVector2f minimum{};
    XVector2f maximum{};
    camera->GetBounds(&minimum, &maximum);
    const WS_Rect world = WS_System::GetInstance()->GetWorldBounds();
    // Each edge moves outwards by its overscan and its buffer: left by 3 + 20 = 23, bottom by 9 +
    // 30 = 39, right by 3 + 40 = 43 and top by 5 + 50 = 55. The side overscan counts on both
    // sides. The distinct numbers make swapped edges or axes show up.
    EXPECT_EQ(minimum.x, world.left - 3.0f - 20.0f);
    EXPECT_EQ(minimum.y, world.bottom - 9.0f - 30.0f);
    EXPECT_EQ(maximum.x, world.right + 3.0f + 40.0f);
    EXPECT_EQ(maximum.y, world.top + 5.0f + 50.0f);
}

// Takes the checksum at the frame that saved the round's start, lets play change the world, asks
// for a restart and expects that same checksum again. The sum covers the whole tree, so anything
// the restore forgets breaks the equality.
TEST(BaseRoundLogicTest, ARestartBringsTheGameBackToTheRoundsStart)
{
    MatchKit::Rig rig;
    rig.scripted = false;
    ASSERT_TRUE(rig.Start());
    ASSERT_TRUE(rig.RunToRoundStep(10));
    // The frame whose end wrote the round's start.
    const uint32_t startChecksum = rig.harness.checksums.back();
    ASSERT_TRUE(rig.RunToRoundStep(12));
    for (int i = 0; i < 30; ++i)
        rig.Frame();
    // Proves that play has really moved the world on; if it had not, matching the start checksum
    // later would say nothing.
    ASSERT_NE(rig.harness.checksums.back(), startChecksum);
    rig.Round()->GetEnder()->SetResult(kFlowResult_Restart);
    // Play sees the request and leaves for step 13, which asks for the restore.
    for (int i = 0; i < 3 && rig.Round()->GetStep() != 10; ++i)
        rig.Frame();
    EXPECT_EQ(rig.Round()->GetStep(), 10u) << "back where the snapshot was taken";
    EXPECT_EQ(rig.harness.checksums.back(), startChecksum);
    // The request must be gone after the restore, or play would restart the round again as soon as
    // it reached step 12.
    EXPECT_EQ(rig.Round()->GetEnder()->GetResult(), kFlowResult_None);
    // Play goes on from there.
    ASSERT_TRUE(rig.RunToRoundStep(12));
}

// Spoils the saved start and then asks for a restart. If the request merely stayed set, the round
// would try and fail forever, so the result has to turn into Ended and lead to the teardown.
TEST(BaseRoundLogicTest, ARestartWhoseRestoreIsRefusedEndsTheRound)
{
    // Asked in play (step 13 restores) and at the end-of-round screens (step 19 restores).
    for (const uint32_t step : {12u, 19u})
    {
        SCOPED_TRACE(step);
        ErrorLogCapture errors(g_GameUnitContext, "Skurls");
        MatchKit::Rig rig;
        rig.deaths = {{2, {{1, 0}}}, {4, {{1, 1}}}};
        bool asked = false;
        int32_t roundResult = -1;
        rig.onFrame = [&](MatchKit::Rig& r)
        {
            BaseRoundLogic* round = r.Round();
            if (round == nullptr)
                return;
            // Recorded on each frame the round exists, because the ender cannot be read after the
            // match; the last value seen is the one the round ended with.
            roundResult = round->GetEnder()->GetResult();
            // Asks a single time. In play it waits until two turns have been played, so there is
            // progress to lose; at step 19 the first frame will do.
            if (!asked && round->GetStep() == step && (step == 19 || r.turnsPlayed == 2))
            {
                // An unusable round start (as a failed save leaves it).
                GameSnapshot::Resize(round->GetRoundStartSnapshot(), 0);
                round->GetEnder()->SetResult(kFlowResult_Restart);
                asked = true;
            }
        };
        ASSERT_TRUE(rig.Start());
        ASSERT_TRUE(rig.RunMatch(3000)) << "the round ends rather than asking again every frame";
        EXPECT_TRUE(asked);
        EXPECT_NE(errors.Errors().find("cannot be restored"), std::string::npos);
        EXPECT_EQ(roundResult, kFlowResult_Ended);
        EXPECT_GT(rig.framesInStep[21], 0);
    }
}

// Plays the same script twice in one world and compares what is left under the root, the saved
// round starts and the checksums frame by frame. State that survives the first match and
// influences the second shows up in one of them.
TEST(BaseRoundLogicTest, TwoMatchesLeaveTheRootAsOneDid)
{
    std::vector<std::string> after[2];
    std::vector<uint8_t> starts[2];
    std::vector<uint32_t> checksums[2];
    MatchKit::Rig rig;
    // The pair lives under a task of its own that outlasts the match, as under the game flow.
    HuxPtr<UISettings> owner = rig.harness.Attach<UISettings>(CLSID_UISettings);
    ASSERT_TRUE(owner);
    rig.owner = owner.Get();
    // Index into the harness's growing checksum list where the current match's comparison begins;
    // 0 means that the round has not been set up yet.
    size_t roundFrame = 0;
    rig.onFrame = [&roundFrame](MatchKit::Rig& r)
    {
        // The legacy set made by the first round stays under the root, so the second match's
        // trees are compared from the frame its round has been set up.
        if (roundFrame == 0 && r.Round() != nullptr && r.Round()->GetStep() >= 2)
            roundFrame = r.harness.checksums.size();
    };
    for (int match = 0; match < 2; ++match)
    {
        SCOPED_TRACE(match);
        // The rig's constructor described the first match. The second needs the same description
        // written again, since the rig is not rebuilt.
        if (match == 1)
            TurnKit::Describe(TurnKit::Setup());
        // Puts the rig's script back to its beginning. Turns have to count from 0 again for the
        // deaths of turns 2 and 4 to fall at the same moments as before.
        rig.turnsPlayed = 0;
        rig.phase = 0;
        rig.deaths = {{2, {{1, 0}}}, {4, {{1, 1}}}};
        rig.startBytes.clear();
        roundFrame = 0;
        ASSERT_TRUE(rig.Start());
        ASSERT_TRUE(rig.RunMatch());
        EXPECT_EQ(rig.turnsPlayed, 4);
        after[match] = MatchKit::ChildNames(rig.harness.root);
        ASSERT_NE(roundFrame, 0u);
        starts[match] = rig.startBytes;
        // The list keeps growing over both matches, so just the tail from this match's first
        // compared frame is taken.
        checksums[match].assign(rig.harness.checksums.begin() + std::ptrdiff_t(roundFrame),
                                rig.harness.checksums.end());
    }
    EXPECT_EQ(after[0], after[1]);
    EXPECT_EQ(MatchHarness::SeatedUsers::CountActive(), 1u);
    // Nothing of the first match reaches the second's round.
    ASSERT_FALSE(starts[0].empty());
    // Compared as a boolean so that a difference prints this sentence instead of every byte of
    // both lists.
    EXPECT_TRUE(starts[0] == starts[1]) << "the round-start snapshots differ";
    EXPECT_EQ(checksums[0].size(), checksums[1].size());
    EXPECT_TRUE(checksums[0] == checksums[1]) << "the trees differ frame by frame";
}

// Pins the 25 bytes of the part: the step at 0, the 16-bit field at 4, the grace flag at 12 and
// the flow state at 16, with reserved bytes filled with 0xCD. Moving a field changes what a saved
// round means when it is loaded.
TEST(BaseRoundLogicTest, TheRoundLogicsPartIsItsSixteenBytesThenTheFlowPartAndFlags)
{
    MatchKit::Rig rig;
    ASSERT_TRUE(rig.Start());
    ASSERT_TRUE(rig.RunToRoundStep(5));
    BaseRoundLogic* round = rig.Round();
    EXPECT_EQ(round->GetSnapshotSize(0), 25u);
    std::vector<uint8_t> bytes(round->GetSnapshotSize(0));
    round->SaveSnapshot(bytes.data());
    const int32_t step = 5;
    EXPECT_EQ(std::memcmp(bytes.data(), &step, 4), 0);
    // The 16-bit field, then two reserved bytes; grace started, then three reserved bytes.
    EXPECT_EQ(bytes[4], 0);
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(bytes[6], 0xCD);
    EXPECT_EQ(bytes[7], 0xCD);
    EXPECT_EQ(bytes[12], 0);
    EXPECT_EQ(bytes[13], 0xCD);
    EXPECT_EQ(bytes[15], 0xCD);
    const int32_t ready = kFlowState_Ready;
    // The flow part begins right after the sixteen bytes of the round, so its state is expected at
    // offset 16.
    EXPECT_EQ(std::memcmp(bytes.data() + 16, &ready, 4), 0) << "the flow part follows";
    EXPECT_STREQ(round->GetSnapshotFieldName(0), "BaseRoundLogic");
    EXPECT_EQ(round->GetFocusPoint(), 2000.0f);
    EXPECT_EQ(round->GetFocusLength(), 1350.0f);
    EXPECT_EQ(round->GetRenderAction(), BaseRoundLogic::kRender_Idle);
}

// The game flow starts a match with its sound manager paused beside the match; the round's
// first manager step runs it again.
TEST(BaseRoundLogicTest, TheRoundResumesTheFlowsPausedSoundManager)
{
    MatchKit::Rig rig;
    HuxPtr<TaskObject> sounds(static_cast<TaskObject*>(
        static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(&CLSID_SoundMan))));
    ASSERT_TRUE(sounds);
    sounds->Initialise();
    TaskMan::AttachChild(rig.harness.root.Get(), sounds);
    // Paused before the match starts, to stand for a manager that was there already; the check
    // below keeps the test from passing when pausing had no effect.
    sounds->Pause();
    ASSERT_NE(sounds->GetFlags() & kTaskFlag_Paused, 0) << "paused as the flow leaves it";
    ASSERT_TRUE(rig.Start());
    ASSERT_TRUE(rig.RunToRoundStep(2));
    EXPECT_EQ(sounds->GetFlags() & kTaskFlag_Paused, 0) << "the round runs the match's sounds";
    // The test attached this manager itself, outside the match, so it also takes it out of the
    // tree.
    TaskMan::DetachChild(rig.harness.root.Get(), sounds);
}

// The round's own intro, as the program runs it: the engine camera's eye starts over the match's
// initial camera position, waits there while the turn logic opens, glides to the first creature
// over the description's time once the turn logic resumes it, and only then does the turn logic
// leave its opening state.
// The rig's neighbours, but the camera's notices and question go to the game's own handlers.
struct CameraRoundServices : MatchHarness::FakeRoundServices
{
    // The fake goes first for every notice, so the log lines stay complete; the test later reads
    // the creature's number from one of them. Two camera notices then also reach the game's own
    // handler. The qualified name calls that class's body directly and so does not come back into
    // this override.
    void Tell(Notice notice, int32_t argument) override
    {
        FakeRoundServices::Tell(notice, argument);
        if (notice == kNotice_CameraIntro || notice == kNotice_CameraPlayerControl)
            RoundServices::Tell(notice, argument);
    }
};
// The same split for the turn logic's side: all notices are logged by the fake, and the opening
// shot and the resumed intro go on to the game's handler too.
struct CameraTurnServices : MatchHarness::FakeTurnServices
{
    void Tell(Notice notice, int32_t argument) override
    {
        FakeTurnServices::Tell(notice, argument);
        if (notice == kNotice_CameraOpeningShot || notice == kNotice_CameraResumeIntro)
            TurnServices::Tell(notice, argument);
    }
    // Answered by the game's handler instead of the fake, so the turn logic waits for the real
    // glide.
    bool IsIntroCameraRunning() override { return TurnServices::IsIntroCameraRunning(); }
};
// Puts the rig's own fakes back once the camera's are gone.
struct RestoreServices
{
    explicit RestoreServices(MatchKit::Rig& r) : rig(r) {}
    // Uses the rig's own service objects, so the rig must still be alive when this runs.
    ~RestoreServices()
    {
        RoundServices::Install(&rig.roundServices);
        TurnServices::Install(&rig.turnServices);
    }
    MatchKit::Rig& rig;
};

TEST(BaseRoundLogicTest, TheIntroGlidesTheEngineCameraToTheFirstCreatureBeforeTheTurnOpens)
{
    CameraTestKit::TestView view;
    TurnKit::Setup setup;
    const std::string vars = Vars("Camera = { Zoom = { CloseDistance = 300; FarDistance = 3000; MinZoomFactor = 1; }"
                                  " IntroCameraEndZoomMod = 1; }");
    setup.gameVars = vars.c_str();
    MatchKit::Rig rig(setup);
    // The game's own managers behind their class ids: its creatures come from the description.
    MatchHarness::ClassSwap physics{PhysicsMan::GetStaticClass(), PhysicsMan::GetStaticClass()};
    MatchHarness::ClassSwap skurls{SkurlMan::GetStaticClass(), SkurlMan::GetStaticClass()};
    // Locals are destroyed in reverse order, so its place matters: the two camera services
    // declared after it go first, then this puts the rig's fakes back, and the rig declared before
    // it is torn down last with its own services installed.
    RestoreServices restore(rig);
    CameraRoundServices roundServices;
    CameraTurnServices turnServices;
    const XVector2f initial{-400.0f, 300.0f};
    MatchSpec::BeginEdit();
    MatchSpec::SetInitialCameraPosition(initial);
    // Kind 1 is the far zoom the camera starts from, and kind 0, set as the animation's zoom, is
    // the close one it ends on; the checks ask for both by these numbers.
    MatchSpec::SetInitialCameraZoom(1);
    MatchSpec::SetInitialCameraAnimationZoom(0);
    MatchSpec::SetInitialCameraAnimationTime(1.0f);
    MatchSpec::EndEdit();
    ASSERT_TRUE(rig.Start());
    ASSERT_TRUE(rig.RunToRoundStep(5));
    CameraMan* camera = CameraMan::GetInstance();
    ASSERT_NE(camera, nullptr);
    TurnLogic* turns = nullptr;
    int waitOpenFrames = 0;
    // One budget for both loops below, so an opening that never comes ends in a failed check and
    // not in an endless test.
    int framesLeft = 3000;
    // The first frames of the round: the eye over the initial position, far out.
    for (; framesLeft > 0 && (turns == nullptr || turns->GetMainState() < TurnLogic::kMainState_WaitOpen); --framesLeft)
    {
        rig.Frame();
        turns = rig.Turns();
    }
    ASSERT_NE(turns, nullptr);
    // The loop also stops on a later state, so this demands that the waiting state itself was seen
    // and not skipped between two frames.
    ASSERT_EQ(turns->GetMainState(), uint32_t(TurnLogic::kMainState_WaitOpen));
    const XVector3f start = camera->GetPosition();
    EXPECT_NEAR(start.x, initial.x, 1.0f);
    EXPECT_EQ(start.z, camera->ZoomOfKind(1, 0.0f)) << "the start's far zoom";
    // The position above belongs to the camera manager; this one is read from the scene's camera,
    // which shows that the manager's value is passed on to the engine.
    const XVector3f* eye = view.scene->GetPosition();
    EXPECT_NEAR(eye->x, initial.x, 1.0f) << "the engine camera shows the start";
    std::vector<float> eyeX;
    while (framesLeft-- > 0 && turns->GetMainState() == TurnLogic::kMainState_WaitOpen)
    {
        ++waitOpenFrames;
        rig.Frame();
        eyeX.push_back(view.scene->GetPosition()->x);
        EXPECT_TRUE(std::isfinite(eyeX.back()));
    }
    // Tells a wait that ended by itself from one that used up the frames.
    EXPECT_NE(turns->GetMainState(), uint32_t(TurnLogic::kMainState_WaitOpen)) << "the turn opens after the intro";
    // One second is about 60 frames, so 55 allows for a little slack at either end while still
    // failing if the turn opened without waiting.
    EXPECT_GE(waitOpenFrames, 55) << "the opening waits for the glide of 1 s";
    EXPECT_LE(waitOpenFrames, 200);
    EXPECT_FALSE(camera->IsIntroRunning());
    // The glide ended on the first creature to act, the one the round named, at the close zoom.
    const std::vector<std::string> intro = LinesWith("Round.CameraIntro(");
    ASSERT_EQ(intro.size(), 1u);
    // The conversion starts after the bracket and stops at the first character that is not a
    // digit, so it yields the line's first argument: the creature the round named.
    const int32_t named = std::atoi(intro[0].substr(intro[0].find('(') + 1).c_str());
    SkurlMan* creatures = SkurlMan::GetInstance();
    ASSERT_NE(creatures, nullptr);
    Skurl* first = creatures->GetCreature(named);
    ASSERT_NE(first, nullptr) << intro[0];
    const XVector3f end = camera->GetPosition();
    EXPECT_NEAR(end.z, camera->ZoomOfKind(0, 0.0f), 0.5f) << "the close distance the view gives";
    EXPECT_NE(end.z, start.z);
    const XVector2f at = first->GetWorldPosition();
    // The creature's place is limited in the same way as the camera's own aim, at the zoom the
    // camera ended on. A creature near the edge of the world is therefore compared with the
    // nearest point the view may reach and not with its own position.
    XVector3f aim{at.x, at.y, end.z};
    camera->ClampToBounds(&aim);
    EXPECT_NE(aim.x, std::round(initial.x)) << "the creature stands elsewhere than the start";
    // (Only across: the creature has since fallen from where it stood when the intro began.)
    EXPECT_EQ(end.x, aim.x) << "on the creature, as far as the view's limits allow";
    // The eye moved steadily from the start to the end, never overshooting.
    ASSERT_FALSE(eyeX.empty());
    EXPECT_NE(eyeX.front(), eyeX.back());
    // Each sample is compared with the one before it, in the direction from the start to the end.
    // From -400 towards a larger x the values may stand still but never drop; a step back would
    // mean that the glide overshot or jumped.
    for (size_t i = 1; i < eyeX.size(); ++i)
        if (end.x > initial.x)
        {
            EXPECT_GE(eyeX[i], eyeX[i - 1]) << i;
        }
        else
        {
            EXPECT_LE(eyeX[i], eyeX[i - 1]) << i;
        }
}
