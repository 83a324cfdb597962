#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Harness/FakeLog.h"
#include "MatchFlowTestKit.h"
#include "Skurls/Match/Flow/BaseBriefLogic.h"
#include "Skurls/Match/Flow/BaseMatchEnder.h"
#include "Skurls/Match/Stats/BaseMatchStats.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Rewards/TallyMan.h"

using MatchHarness::LinesWith;

namespace
{
// Two teams of two creatures in two alliances, one signed-in user; team 1 loses a creature in
// turn 2 and its last one in turn 4.
struct WholeMatch
{
    explicit WholeMatch(const TurnKit::Setup& setup = TurnKit::Setup()) : rig(setup)
    {
        rig.deaths[2] = {{1, 0}};
        rig.deaths[4] = {{1, 1}};
    }
    MatchKit::Rig rig;
};

// The lines of the log that start with the prefix, in order.
std::vector<std::string> LinesStarting(const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& line : MatchHarness::Lines())
        if (line.rfind(prefix, 0) == 0)
            out.push_back(line);
    return out;
}

std::vector<std::string> Without(std::vector<std::string> lines, const std::string& text)
{
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (line.find(text) == std::string::npos)
            out.push_back(line);
    return out;
}
} // namespace

TEST(BaseMatchLogicTest, AWholeMatchPlaysItsRoundFromSetUpToTeardownAndLeavesNothingAttached)
{
    WholeMatch match;
    MatchKit::Rig& rig = match.rig;
    const std::vector<std::string> rootBefore = MatchKit::ChildNames(rig.harness.root);
    ASSERT_TRUE(rig.Start());
    ASSERT_TRUE(rig.RunMatch());

    EXPECT_EQ(rig.turnsPlayed, 4);
    EXPECT_EQ(rig.roundWinner, 0);
    EXPECT_EQ(rig.placings, (std::vector<int32_t>{0, 1}));
    // Nothing adds rounds won to the match statistics, so the match ender never decides; the
    // round wound up through its results (its ender at 4) and the match ends after it.
    EXPECT_EQ(rig.finishedResult, kFlowResult_None);
    EXPECT_EQ(LinesWith("World.Damage").size(), 4u);

    // The managers in their order of creation, the explosions and effects moved last.
    EXPECT_EQ(rig.managers,
              (std::vector<std::string>{
                  "UISettings",        "BaseRoundStats",       "ActivityMan",        "BaseTurnEnder",
                  "TurnLogic",         "FakeLandscapeMan",     "TeamLogic",          "CameraMan",
                  "FakePhysicsMan",    "NinjaRopeGraphicsMan", "RezuzoZodadorada",   "GibletMan",
                  "GadgetMan",         "VehicleMan",           "FakeSkurlHUDMan",    "FakeSkurlMan",
                  "FakeCommentaryMan", "SkurlSpeechMan",       "CraftingMan",        "FakePayloadMan",
                  "BuildingMan",       "FakeCrateMan",         "LandscapeObjectMan", "WaterMan",
                  "BaseSkurlPlacerLogic", "StatsMan",          "BackgroundMan",      "ExplosionMan",
                  "EffectsMan"}));

    // The round's own calls, from set-up to teardown (a golden call log).
    const std::vector<std::string> round = Without(LinesStarting("Round."), "Round.PostProcessSetActive(0)");
    EXPECT_EQ(round, (std::vector<std::string>{"Round.InputInitialise(0)",
                                               "Round.SpeechBankLoad(0)",
                                               "Round.SpeechBankLoad(1)",
                                               "Round.ThemeStart(4)",
                                               "Round.ThemeStart(8)",
                                               "Round.LandscapeObjectsPlace(0)",
                                               "Round.PhysicsStarted(0)",
                                               "Round.CameraOverscan(0)",
                                               "Round.CameraIntro(2)",
                                               "Round.MusicStop(0)",
                                               "Round.MusicStop(1)",
                                               "Round.MusicStop(2)",
                                               "Round.OnlineWorldStep(0)",
                                               "Round.LobbyRefreshRanks(0)",
                                               "Round.FrontEndInRound(0)",
                                               "Round.PayloadsPrepare(0)",
                                               "Round.FrameStatisticsReset(0)",
                                               "Round.CameraPlayerControl(1)",
                                               "Round.PayloadsEndPlay(0)",
                                               "Round.CraftingReset(0)",
                                               "Round.CameraPlayerControl(0)",
                                               "Round.SkurlsVictory(0)",
                                               "Round.ProfileMatchStats(0)",
                                               "Round.LobbyRoundEnd(0)",
                                               "Round.VehiclesEndUse(0)",
                                               "Round.PayloadsEndUse(0)",
                                               "Round.GadgetsPutAway(0)",
                                               "Round.ProfileSaveRequest(0)",
                                               "Round.FrontEndSaved(0)",
                                               "Round.CameraPlayerControl(0)",
                                               "Round.EndRoundSoundPlay(0)",
                                               "Round.EventsClear(0)",
                                               "Round.EndRoundSoundStop(0)",
                                               "Round.FrontEndReleaseObjects(0)",
                                               "Round.InstantReplayCleared(0)",
                                               "Round.SkurlsReleaseRender(0)",
                                               "Round.ViewReset(0)",
                                               "Round.EffectsCleared(0)",
                                               "Round.ParticlesFinished(0)",
                                               "Round.RenderRoundRelease(0)",
                                               "Round.ThemeUnload(-1)",
                                               "Round.InputReleaseNodes(0)",
                                               "Round.BackgroundLevelEffectStop(0)",
                                               "Round.SpeechBankUnload(0)",
                                               "Round.SpeechBankUnload(1)"}));
    EXPECT_EQ(LinesWith("PostProcessSetActive").size(), 2u) << "action 0 at the start, off at the close";

    // The round's trace points, in order.
    const std::vector<std::string> traces = LinesWith("BaseRoundLogic::");
    EXPECT_EQ(traces,
              (std::vector<std::string>{"NetGame.LogSyncPoint(BaseRoundLogic::Open, 0)",
                                        "NetGame.LogSyncPoint(BaseRoundLogic::Update_Welcome2, 0)",
                                        "NetGame.LogSyncPoint(BaseRoundLogic::Update_WaitOpen1, 0)",
                                        "NetGame.LogSyncPoint(BaseRoundLogic::Update_WaitOpen1, 1)"}));
    EXPECT_EQ(LinesWith("SoleSurvivor").size(), 1u);

    // The user seated and a guest of theirs added for team 1, then released and removed.
    EXPECT_EQ(rig.seatHistory, (std::vector<std::string>{"0@0", "0@0 1@1<0", "0@-"}));
    EXPECT_EQ(MatchHarness::SeatedUsers::CountActive(), 1u);

    // The tally saw the round start, then the local player's win.
    const TallyMan* tally = TallyMan::GetInstance();
    EXPECT_EQ(tally, nullptr) << "the tally manager the match made went with it";
    EXPECT_EQ(rig.cache->GetRoundsWon(0), 1u);
    EXPECT_EQ(rig.cache->GetRoundsWon(1), 0u);
    EXPECT_FALSE(rig.cache->RoundOpened != 0);

    // Nothing of the match is left under the root but the one legacy set.
    std::vector<std::string> rootAfter = rootBefore;
    for (const char* legacy : {"LegacyLandscape", "LegacyWeaponData", "LegacyWeapons"})
        rootAfter.push_back(legacy);
    EXPECT_EQ(MatchKit::ChildNames(rig.harness.root), rootAfter);
    EXPECT_FALSE(MatchSpec::IsAvailable()) << "the description is invalidated at the end";
}

TEST(BaseMatchLogicTest, TwoRunsOfAMatchGiveTheSameTreeEveryFrameAndTheSameRoundStart)
{
    std::vector<uint32_t> checksums[2];
    std::vector<uint8_t> starts[2];
    std::string logs[2];
    for (int run = 0; run < 2; ++run)
    {
        WholeMatch match;
        ASSERT_TRUE(match.rig.Start());
        ASSERT_TRUE(match.rig.RunMatch());
        checksums[run] = match.rig.harness.checksums;
        starts[run] = match.rig.startBytes;
        logs[run] = MatchHarness::Text();
    }
    ASSERT_FALSE(starts[0].empty());
    EXPECT_EQ(starts[0], starts[1]);
    EXPECT_EQ(checksums[0], checksums[1]);
    EXPECT_EQ(logs[0], logs[1]);
}

namespace
{
// Rounds of the brief logic: no work, ready at once, dead three frames after opening.
TurnKit::Setup BriefRounds(std::vector<uint32_t> teams)
{
    TurnKit::Setup setup;
    setup.teams = std::move(teams);
    setup.extra = []
    {
        MatchSpec::SetRoundLogicGuid(CLSID_BaseBriefLogic);
        MatchSpec::SetTeamAICharacter(2, XString("Bot"));
    };
    return setup;
}
} // namespace

TEST(BaseMatchLogicTest, ARoundEnderHoldingOneStartsAnotherRoundAndTheUsersAreFreedAtTheEnd)
{
    MatchKit::Rig rig(BriefRounds({0, 1, 1}));
    rig.scripted = false;
    int rounds = 0;
    BaseFlowLogic* last = nullptr;
    rig.onFrame = [&](MatchKit::Rig& r)
    {
        BaseMatchLogic* match = r.Match();
        BaseFlowLogic* round = match != nullptr ? match->GetRoundLogic() : nullptr;
        // Decided once the round has been opened.
        if (round == nullptr || round == last || round->GetState() < kFlowState_Opened)
            return;
        last = round;
        ++rounds;
        // The first round ends with no single winner, the second for good.
        match->GetRoundEnder()->SetResult(rounds == 1 ? kFlowResult_Draw : kFlowResult_Ended);
    };
    ASSERT_TRUE(rig.Start());
    ASSERT_TRUE(rig.RunMatch(200));
    EXPECT_EQ(rounds, 2);
    // Seated and added once, at the first round (a guest for the human team, a local user for the
    // computer's); released and removed at the end.
    EXPECT_EQ(rig.seatHistory, (std::vector<std::string>{"0@0", "0@0 1@1<0 2@2", "0@-"}));
    EXPECT_EQ(MatchHarness::SeatedUsers::CountActive(), 1u);
}

TEST(BaseMatchLogicTest, SeatsEveryoneWhenTheUsersAlreadyPlayEveryTeamChangeNothing)
{
    MatchKit::Rig rig(BriefRounds({0, 1}), 2);
    rig.scripted = false;
    // Ended for good as soon as it exists: the round is still opened, so that it can end.
    rig.onFrame = [](MatchKit::Rig& r)
    {
        if (BaseMatchLogic* match = r.Match(); match != nullptr && match->GetRoundEnder() != nullptr)
            match->GetRoundEnder()->SetResult(kFlowResult_Ended);
    };
    ASSERT_TRUE(rig.Start());
    ASSERT_TRUE(rig.RunMatch(200));
    EXPECT_EQ(rig.seatHistory, (std::vector<std::string>{"0@0 1@1"}));
    EXPECT_EQ(rig.finishedResult, kFlowResult_Ended);
}

TEST(BaseMatchLogicTest, RoundsToWinZeroWithTwoAlliancesEndsTheMatchWithNoWinner)
{
    TurnKit::Setup setup = BriefRounds({0, 1});
    setup.extra = []
    {
        MatchSpec::SetRoundLogicGuid(CLSID_BaseBriefLogic);
        MatchSpec::SetRoundsToWin(0);
    };
    MatchKit::Rig rig(setup);
    rig.scripted = false;
    int32_t winner = -2;
    rig.onFrame = [&winner](MatchKit::Rig&)
    {
        if (const BaseMatchStats* stats = BaseMatchStats::GetInstance())
            winner = stats->GetWinner();
    };
    ASSERT_TRUE(rig.Start());
    ASSERT_TRUE(rig.RunMatch(200));
    EXPECT_EQ(rig.finishedResult, kFlowResult_Draw);
    EXPECT_EQ(winner, -1);
}

TEST(BaseMatchLogicTest, TheMatchLogicAndEnderSnapshotTheirParts)
{
    MatchKit::Rig rig(BriefRounds({0, 1}));
    ASSERT_TRUE(rig.Start());
    BaseMatchLogic* match = rig.Match();
    BaseMatchEnder* ender = rig.MatchEnder();
    ASSERT_NE(match, nullptr);
    ASSERT_NE(ender, nullptr);
    // Step, flow part, flags byte; reserved byte, result, flags byte.
    EXPECT_EQ(match->GetSnapshotSize(0), 13u);
    EXPECT_EQ(ender->GetSnapshotSize(0), 6u);
    std::vector<uint8_t> bytes(ender->GetSnapshotSize(0));
    ender->SaveSnapshot(bytes.data());
    EXPECT_EQ(bytes[0], 0xCD) << "the reserved byte keeps the allocator's fill";
    EXPECT_EQ(match->GetFlags() & kTaskFlag_RestoreFlags, 0) << "its flags byte is not restored";
    EXPECT_EQ(BaseMatchEnder::GetInstance(), ender);
}

// A lock the last match left set (a panel open when it ended, a peer's shared reason) does not
// hold the next match's camera and input still.
TEST(BaseMatchLogicTest, AMatchStartsWithNoInputLockFromTheOneBefore)
{
    NetGame::SetInputLockFlag(2, true, false);
    NetGame::SetInputLockFlag(1, true, true);
    MatchKit::Rig rig;
    ASSERT_TRUE(rig.Start());
    EXPECT_EQ(NetGame::GetInputLockMask(false), 0u);
    EXPECT_EQ(NetGame::GetInputLockMask(true), 0u);
    NetGame::ClearInputLocks();
}
