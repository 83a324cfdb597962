// The game flow's state machine on the game as the program starts it, from the front end's
// wait for a request: a table of requests and match behaviours against the steps and states the
// flow walks (the exit, a match and back, Exit during a match, InMatch again while a match ends,
// the automatic start of a level, match descriptions naming unknown or wrong classes); and the
// match's own watch of the sleep service and the platform's portal.
#include <gtest/gtest.h>

#include <functional>

#include "Main/Code/Game/Src/Skurls/Flow/GameFlowTestKit.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/LandscapeLights.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Flow/BaseFlowEnder.h"
#include "Skurls/Match/Flow/BaseMatchEnder.h"
#include "Skurls/Match/Flow/BaseBriefLogic.h"
#include "Skurls/Match/Flow/BaseRoundEnder.h"
#include "Skurls/Match/Flow/BaseRoundLogic.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/MatchClassIds.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/ResourceGroups.h"
#include "Skurls/App/SleepService.h"
#include "XBase/HuxClass.h"
#include "XBase/IXStorage.h"
#include "XBase/Huxmo.h"

using GameFlowTestKit::CLSID_FakeMatchLogic;
using GameFlowTestKit::DescribeMatch;
using GameFlowTestKit::FlowDriver;
using GameFlowTestKit::Joined;
using GameFlowTestKit::Script;
using GameFlowTestKit::ScriptedPlatform;
using GameFlowTestKit::StartEndlessMatch;

namespace
{
const CLSID kUnknownClass = {0x0BADC1A5, 0x0000, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}};

// The end of the exit, from its first step.
const std::vector<std::string> kExitSteps = {"Exit", "ExitWait", "ExitStop", "=kGameState_Exit", "Idle"};
// Back in the front end after a match, and after a match that never began (the front end
// stayed current).
const std::vector<std::string> kFrontEndAgain = {"EnterFrontEnd",        "Title",  "AutoExec",
                                                 "=kGameState_FrontEnd", "Booted", "WaitForRequest"};
const std::vector<std::string> kFrontEndStill = {"EnterFrontEnd", "Title", "AutoExec", "Booted",
                                                 "WaitForRequest"};

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
} // namespace

// Each case starts from the front end's first wait for a request, does what it says, and runs
// until the flow rests; the trace from the first tear-down on is compared.
TEST(GameFlowStatesTest, RequestsAndMatchesLeadThroughTheirSteps)
{
    struct Case
    {
        const char* name;
        // Before the front end: the match description and the match logic's script.
        std::function<void()> describe;
        // At the wait for a request.
        std::function<void(FlowDriver&)> act;
        const char* restAt;
        std::vector<std::string> expected;
        const char* logged;
    };
    const std::vector<std::string> tearDown = {"TearDown", "TearDownDetach", "DispatchGameState"};
    const std::vector<std::string> matchRun = {"StartMatch", "WaitMatchReady", "RunMatch",
                                               "=kGameState_InMatch", "EndMatch"};
    const Case cases[] = {
        {"the front end to the exit", [] {}, [](FlowDriver&) { GameState::Get()->Request(kGameState_Exit); },
         "Idle", Concat({tearDown, kExitSteps}), nullptr},
        {"a match and back to the front end",
         [] { DescribeMatch(CLSID_BaseMatchEnder, CLSID_FakeMatchLogic); },
         [](FlowDriver&) { GameState::Get()->Request(kGameState_InMatch); }, "WaitForRequest",
         Concat({tearDown, matchRun, kFrontEndAgain}), nullptr},
        {"Exit during a match ends in the exit",
         []
         {
             DescribeMatch(CLSID_BaseMatchEnder, CLSID_FakeMatchLogic);
             Script().runningFrames = -1;
         },
         [](FlowDriver& run)
         {
             GameState::Get()->Request(kGameState_InMatch);
             ASSERT_TRUE(run.RunTo("RunMatch"));
             GameState::Get()->Request(kGameState_Exit);
             for (int i = 0; i < 20; ++i)
                 run.Frame();
             ASSERT_STREQ(run.Step(), "RunMatch") << "the match runs until its logic is dead";
             run.flow->GetMatchLogic()->SetState(kFlowState_Dead);
         },
         "Idle", Concat({tearDown, matchRun, kExitSteps}), nullptr},
        {"InMatch requested again while the match ends starts another",
         []
         {
             DescribeMatch(CLSID_BaseMatchEnder, CLSID_FakeMatchLogic);
             Script().requestOnDetach = kGameState_InMatch;
         },
         [](FlowDriver&) { GameState::Get()->Request(kGameState_InMatch); }, "WaitForRequest",
         Concat(
             {tearDown, matchRun, {"StartMatch", "WaitMatchReady", "RunMatch", "EndMatch"}, kFrontEndAgain}),
         nullptr},
        {"an unknown match logic makes no match", [] { DescribeMatch(CLSID_BaseMatchEnder, kUnknownClass); },
         [](FlowDriver&) { GameState::Get()->Request(kGameState_InMatch); }, "WaitForRequest",
         Concat({tearDown, {"StartMatch", "EndMatch"}, kFrontEndStill}),
         "game flow: the match logic's class id {0BADC1A5-...} is not registered; no match logic is made"},
        {"a manager named as the match ender makes no match",
         [] { DescribeMatch(CLSID_LandscapeLights, CLSID_FakeMatchLogic); },
         [](FlowDriver& run)
         {
             GameState::Get()->Request(kGameState_InMatch);
             ASSERT_TRUE(run.RunTo("EndMatch"));
             EXPECT_EQ(LandscapeLights::Get(), nullptr) << "no object of the wrong kind";
             EXPECT_EQ(run.flow->GetMatchLogic(), nullptr);
             EXPECT_EQ(run.flow->GetChildCount(), 0u) << "the logic made is let go of";
         },
         "WaitForRequest", Concat({tearDown, {"StartMatch", "EndMatch"}, kFrontEndStill}),
         "names a class of another kind; no match ender is made"},
        {"an ender named as the match logic makes no match",
         [] { DescribeMatch(CLSID_BaseMatchEnder, CLSID_BaseFlowEnder); },
         [](FlowDriver&) { GameState::Get()->Request(kGameState_InMatch); }, "WaitForRequest",
         Concat({tearDown, {"StartMatch", "EndMatch"}, kFrontEndStill}),
         "names a class of another kind; no match logic is made"},
        // Flow logics and enders of the other roles: a round or turn logic would never finish
        // the match, a round ender never judge it.
        {"a round logic named as the match logic makes no match",
         [] { DescribeMatch(CLSID_BaseMatchEnder, CLSID_BaseRoundLogic); },
         [](FlowDriver&) { GameState::Get()->Request(kGameState_InMatch); }, "WaitForRequest",
         Concat({tearDown, {"StartMatch", "EndMatch"}, kFrontEndStill}),
         "names a class of another kind; no match logic is made"},
        {"a turn logic named as the match logic makes no match",
         [] { DescribeMatch(CLSID_BaseMatchEnder, CLSID_TurnLogic); },
         [](FlowDriver&) { GameState::Get()->Request(kGameState_InMatch); }, "WaitForRequest",
         Concat({tearDown, {"StartMatch", "EndMatch"}, kFrontEndStill}),
         "names a class of another kind; no match logic is made"},
        {"a brief logic named as the match logic makes no match",
         [] { DescribeMatch(CLSID_BaseMatchEnder, CLSID_BaseBriefLogic); },
         [](FlowDriver&) { GameState::Get()->Request(kGameState_InMatch); }, "WaitForRequest",
         Concat({tearDown, {"StartMatch", "EndMatch"}, kFrontEndStill}),
         "names a class of another kind; no match logic is made"},
        {"a round ender named as the match ender makes no match",
         [] { DescribeMatch(CLSID_BaseRoundEnder, CLSID_FakeMatchLogic); },
         [](FlowDriver&) { GameState::Get()->Request(kGameState_InMatch); }, "WaitForRequest",
         Concat({tearDown, {"StartMatch", "EndMatch"}, kFrontEndStill}),
         "names a class of another kind; no match ender is made"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FlowDriver run;
        ASSERT_TRUE(run.Started());
        c.describe();
        ASSERT_TRUE(run.RunTo("WaitForRequest"));
        run.trace.clear();
        c.act(run);
        // Past the wait for a request it started from, to where it rests.
        run.Frame();
        ASSERT_TRUE(run.RunTo(c.restAt)) << Joined(run.trace);
        EXPECT_EQ(run.TraceFrom("TearDown"), c.expected) << Joined(run.trace);
        if (c.logged != nullptr)
        {
            EXPECT_TRUE(GameTestKit::Logged(c.logged)) << c.logged;
        }
        EXPECT_EQ(run.flow->GetMatchLogic(), nullptr);
        EXPECT_EQ(run.flow->GetMatchEnder(), nullptr);
    }
}

// A request made while the flow waits is applied only after the tear-down, when the match is
// ready and opened.
TEST(GameFlowStatesTest, ARequestWhileWaitingIsAppliedAfterTheTearDown)
{
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    DescribeMatch(CLSID_BaseMatchEnder, CLSID_FakeMatchLogic);
    Script().runningFrames = -1;
    ASSERT_TRUE(run.RunTo("WaitForRequest"));
    GameState::Get()->Request(kGameState_InMatch);
    for (const char* step :
         {"TearDown", "TearDownDetach", "DispatchGameState", "StartMatch", "WaitMatchReady"})
    {
        ASSERT_TRUE(run.RunTo(step));
        EXPECT_TRUE(GameState::Get()->IsCurrent(kGameState_FrontEnd)) << step;
    }
    ASSERT_TRUE(run.RunTo("RunMatch"));
    EXPECT_TRUE(GameState::Get()->IsCurrent(kGameState_InMatch));
    EXPECT_EQ(run.flow->GetMatchLogic()->GetState(), kFlowState_Running);
    // The match's children: its ender and logic first, then its three managers, the sounds
    // paused; the game times started again at the match's start.
    ASSERT_EQ(run.flow->GetChildCount(), 5u);
    EXPECT_EQ(run.flow->GetFirstChild(), run.flow->GetMatchEnder());
    EXPECT_EQ(run.flow->GetFirstChild()->GetNextSibling(), run.flow->GetMatchLogic());
    TaskObject* sounds =
        run.flow->GetFirstChild()->GetNextSibling()->GetNextSibling()->GetNextSibling()->GetNextSibling();
    EXPECT_STREQ(sounds->GetClass()->GetDescriptor()->name, "SoundMan");
    EXPECT_NE(sounds->GetFlags() & kTaskFlag_Paused, 0);
    EXPECT_LT(run.tasks->GetFrameCount(), 10u);
    EXPECT_EQ(Platform::GetMatchesInProgress(), 1u);
    run.flow->GetMatchLogic()->SetState(kFlowState_Dead);
    ASSERT_TRUE(run.RunTo("WaitForRequest"));
    EXPECT_EQ(Platform::GetMatchesInProgress(), 0u);
}

// "?AutoExec" with "?Level": the level's description is read into the match description, its
// folder mounted as "level", the game goes from the front end straight into the match and
// exits when the match ends.
TEST(GameFlowStatesTest, AutoExecPlaysTheLevelAndExits)
{
    GameTestKit::ScratchFolder folder;
    DescribeMatch(CLSID_BaseMatchEnder, CLSID_FakeMatchLogic);
    const XString text = MatchSpec::SaveToText();
    folder.Write("Missions/Auto/Level.txt", static_cast<const char*>(text));
    // Only the level can name the logic the match runs.
    DescribeMatch(kUnknownClass, kUnknownClass);
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    IXMultiStorage* storage = run.game.app->GetMultiStorage();
    ASSERT_EQ(storage->SetMount("autolevels", (folder.path + "/Missions/").c_str(), nullptr), S_OK);
    GameVars::SetBool("AutoExec", true);
    GameVars::SetText("Level", "autolevels:/Auto/Level.txt");
    ASSERT_TRUE(run.RunTo("Idle")) << Joined(run.trace);
    EXPECT_EQ(run.TraceFrom("Title"),
              Concat({{"Title", "FirstTitle", "=kGameState_FrontEnd", "AutoExec", "Booted", "WaitForRequest",
                       "TearDown", "TearDownDetach", "DispatchGameState", "StartMatch", "WaitMatchReady",
                       "RunMatch", "=kGameState_InMatch", "EndMatch"},
                      kExitSteps}))
        << Joined(run.trace);
    XString level;
    ASSERT_EQ(storage->ResolvePath("level:/Level.txt", &level, nullptr), S_OK);
    EXPECT_EQ(std::string(level), folder.path + "/Missions/Auto/Level.txt");
    EXPECT_EQ(MatchSpec::GetMatchLogicGuid(), CLSID_FakeMatchLogic) << "read from the level";
}

// "?AutoExec" with a "?Level" that cannot be played: a file that does not parse, a file whose
// statement is no description, a description the reader refuses, a file that is not there. The
// level is named in an error, nothing of it is played, and the game stays in the front end.
TEST(GameFlowStatesTest, AutoExecOfALevelThatCannotBePlayedStaysInTheFrontEnd)
{
    struct Case
    {
        const char* name;
        // The level's text; null writes no file.
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"a file that does not parse", "g_Ms = MatchSpec { m_Match = Match { Value {", "does not load"},
        {"a statement that is no description", "Other = MatchSpec { }", "is refused as a match description"},
        {"a count beyond its array", "g_Ms = MatchSpec { m_Match = Match { Teams = List { Count = Size { Value = 99; } } } }",
         "is refused as a match description"},
        {"no file", nullptr, "does not load"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameTestKit::ScratchFolder folder;
        if (c.text != nullptr)
            folder.Write("Missions/Auto/Level.txt", c.text);
        DescribeMatch(CLSID_BaseMatchEnder, CLSID_FakeMatchLogic);
        FlowDriver run;
        ASSERT_TRUE(run.Started());
        IXMultiStorage* storage = run.game.app->GetMultiStorage();
        ASSERT_EQ(storage->SetMount("autolevels", (folder.path + "/Missions/").c_str(), nullptr), S_OK);
        GameVars::SetBool("AutoExec", true);
        GameVars::SetText("Level", "autolevels:/Auto/Level.txt");
        ASSERT_TRUE(run.RunTo("WaitForRequest")) << Joined(run.trace);
        for (int i = 0; i < 10; ++i)
            run.Frame();
        EXPECT_STREQ(run.Step(), "WaitForRequest") << Joined(run.trace);
        EXPECT_EQ(run.TraceFrom("Title"),
                  (std::vector<std::string>{"Title", "FirstTitle", "=kGameState_FrontEnd", "AutoExec", "Booted",
                                            "WaitForRequest"}))
            << Joined(run.trace);
        EXPECT_TRUE(GameState::Get()->IsRequested(kGameState_FrontEnd));
        EXPECT_FALSE(MatchSpec::IsAvailable()) << "nothing of the level is left to play";
        EXPECT_TRUE(GameTestKit::Logged("game flow: the level \"autolevels:/Auto/Level.txt\" "));
        EXPECT_TRUE(GameTestKit::Logged(c.logged)) << c.logged;
    }
}

// "?AutoExec" on a platform that never answers the list of installed packs: the automatic start
// waits for it a bounded number of steps, then goes on with one warning and no pack, and stays
// in the front end (its level is not there).
TEST(GameFlowStatesTest, AutoExecGivesUpOnAPlatformThatNeverAnswersThePackList)
{
    ScriptedPlatform platform;
    platform.matron = HuxPlatform::kResult_Running;
    FlowDriver run;
    ASSERT_TRUE(run.Started());
    GameVars::SetBool("AutoExec", true);
    // A level that is not there keeps the game in the front end.
    GameVars::SetText("Level", "common:/Missions/NoSuchLevel/Level.txt");
    ASSERT_TRUE(run.RunTo("AutoExec")) << Joined(run.trace);
    uint32_t frames = 0;
    while (std::string(run.Step()) == "AutoExec" && frames < 4 * ContentPackListMount::kWaitSteps)
    {
        run.LogicFrame();
        ++frames;
    }
    EXPECT_GE(frames + 1, ContentPackListMount::kWaitSteps);
    EXPECT_LE(frames, ContentPackListMount::kWaitSteps);
    EXPECT_TRUE(GameTestKit::Logged("content packs: the platform did not answer the list of installed packs"));
    ASSERT_TRUE(run.RunTo("WaitForRequest")) << Joined(run.trace);
    EXPECT_TRUE(ResourceGroups::GetPacks().empty());
}

// In a local match the flow takes the sleep state each frame: a stay in the background asks for
// the sign-out exit once, while the round runs and the primary user (the one signed in at the
// title) is signed in.
TEST(GameFlowStatesTest, AStayInTheBackgroundEndsALocalMatchOnce)
{
    FlowDriver run;
    // The round's statistics as the round logic makes them, by class id.
    HuxPtr<BaseRoundStats> round(static_cast<BaseRoundStats*>(
        static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(&CLSID_BaseRoundStats))));
    ASSERT_TRUE(round);
    ASSERT_TRUE(StartEndlessMatch(run));
    ASSERT_TRUE(UserMan::IsUserActive(UserMan::GetPrimaryUser()));
    run.Frame();
    Game::ClearExitRequests();
    SleepService* sleep = SleepService::GetInstance();
    ASSERT_NE(sleep, nullptr);
    sleep->EnterBackground();
    EXPECT_EQ(run.flow->GetSleepState(), kSleepState_Background);
    run.Frame();
    EXPECT_TRUE(Game::IsSignOutExitRequested());
    EXPECT_EQ(run.flow->GetSleepState(), -1) << "taken";
    Game::ClearExitRequests();
    for (int i = 0; i < 5; ++i)
        run.Frame();
    EXPECT_FALSE(Game::IsSignOutExitRequested()) << "one stay counts once";
    sleep->Wake();
    EXPECT_EQ(run.flow->GetSleepState(), kSleepState_Awake);
    run.Frame();
    EXPECT_FALSE(Game::IsSignOutExitRequested());
    // Over rounds: a round that is over lets the stay pass.
    round->SetRoundOver(true);
    sleep->EnterBackground();
    run.Frame();
    EXPECT_FALSE(Game::IsSignOutExitRequested());
    sleep->Wake();
    run.flow->GetMatchLogic()->SetState(kFlowState_Dead);
    ASSERT_TRUE(run.RunTo("WaitForRequest"));
}

// A portal that stops running during a match ends the turn for good and asks for the match
// exit; the platform's in-match update runs each frame of the match.
TEST(GameFlowStatesTest, APortalThatStopsRunningEndsTheTurn)
{
    ScriptedPlatform platform;
    platform.matron = HuxPlatform::kResult_Running;
    FlowDriver run;
    ASSERT_TRUE(StartEndlessMatch(run));
    HuxPtr<TaskObject> turn;
    turn = static_cast<TaskObject*>(
        static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(&CLSID_BaseTurnEnder)));
    ASSERT_NE(BaseTurnEnder::GetInstance(), nullptr);
    Game::ClearExitRequests();
    const uint32_t updates = platform.inMatchUpdates;
    run.Frame();
    EXPECT_EQ(platform.inMatchUpdates, updates + 1);
    EXPECT_EQ(BaseTurnEnder::GetInstance()->GetResult(), kFlowResult_None);
    EXPECT_FALSE(Game::IsMatchExitRequested());
    platform.portal = HuxPlatform::kResult_Failure;
    run.Frame();
    EXPECT_EQ(BaseTurnEnder::GetInstance()->GetResult(), kFlowResult_Ended);
    EXPECT_TRUE(Game::IsMatchExitRequested());
    turn.Reset();
    run.flow->GetMatchLogic()->SetState(kFlowState_Dead);
    ASSERT_TRUE(run.RunTo("WaitForRequest"));
}

// The wins a match counts are its own: a second match in the process starts from none, so the
// results' question whether it goes on never reads the first match's wins, and a replay in the
// new match cannot put the old counts back.
TEST(GameFlowStatesTest, AMatchStartsWithNoRoundsWonFromTheMatchBefore)
{
    FlowDriver run;
    ASSERT_TRUE(run.RunTo("WaitForRequest"));
    NUI_Cache* cache = NUI_Cache::GetInstance();
    ASSERT_NE(cache, nullptr);
    // The match before ended with team 0 at two wins after a counted round.
    cache->SetRoundsWon(0, 1);
    cache->SetRoundsWon(3, 1);
    cache->KeepRoundsWonBeforeTheRoundsWin();
    cache->SetRoundsWon(0, 2);
    ASSERT_TRUE(StartEndlessMatch(run));
    for (uint32_t team = 0; team < 4; ++team)
        EXPECT_EQ(cache->GetRoundsWon(team), 0) << "team " << team;
    cache->TakeBackTheRoundsWin();
    for (uint32_t team = 0; team < 4; ++team)
        EXPECT_EQ(cache->GetRoundsWon(team), 0) << "team " << team << " after a take-back";
    run.flow->GetMatchLogic()->SetState(kFlowState_Dead);
    ASSERT_TRUE(run.RunTo("WaitForRequest"));
}

// A match quit from its HUD leaves through the round's results and the match-over screen to a
// mission's results and the mission list, never passing the master menu's reset. The next match
// started from that list begins without the flags the quit one left: its round waits for its own
// results. What the loading screen already wrote for the new mission stays.
TEST(GameFlowStatesTest, AMatchStartsWithoutTheLeaveFlagsOfAQuitMatch)
{
    FlowDriver run;
    ASSERT_TRUE(run.RunTo("WaitForRequest"));
    NUI_Cache* cache = NUI_Cache::GetInstance();
    ASSERT_NE(cache, nullptr);
    cache->QuitRequested = cache->LeavingMatch = cache->RoundOver = 1;
    cache->ResultsShowing = cache->MissionFailed = 1;
    cache->LoadingState = NUI_Cache::kFadeToLevel;
    cache->MissionNumber = 4;
    cache->MissionTitle = "FE.Training04.Title";
    cache->MedalTimes[0] = 42.0f;
    ASSERT_TRUE(StartEndlessMatch(run));
    EXPECT_EQ(cache->QuitRequested, 0);
    EXPECT_EQ(cache->LeavingMatch, 0);
    EXPECT_EQ(cache->RoundOver, 0);
    EXPECT_EQ(cache->ResultsShowing, 0);
    EXPECT_EQ(cache->MissionFailed, 0);
    EXPECT_EQ(cache->LoadingState, NUI_Cache::kFadeToLevel);
    EXPECT_EQ(cache->MissionNumber, 4u);
    EXPECT_STREQ(static_cast<const char*>(cache->MissionTitle), "FE.Training04.Title");
    EXPECT_EQ(cache->MedalTimes[0], 42.0f);
    run.flow->GetMatchLogic()->SetState(kFlowState_Dead);
    ASSERT_TRUE(run.RunTo("WaitForRequest"));
}
