// A local match against the computer as the player plays it on the shipped bundle, with nothing
// but host input: start pressed on the title signs the player in, a tap on the master menu's
// local match entry opens the set-up screen, whose lobby seats the player against one computer
// for one round, and Play starts the match. The landscape's seed and the creatures' placement are
// staged, so every run plays the same match. In the player's first turn the HUD's pause menu gives
// the player's team up, the round's end hands the HUD over to the results, and a tap on Continue
// there leaves through the flow's question for the master menu, which winds the match down. The
// frames the program presents at the title, the loading screen, the HUD, the results and the menu
// are read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/Flow/BaseMatchLogic.h"
#include "Skurls/Match/Flow/BaseRoundEnder.h"
#include "Skurls/Match/Flow/BaseRoundLogic.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/Flow/TurnLogic.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/TaskTree/Trackable.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Rewards/CriteriaMan.h"
#include "Skurls/Rewards/MilestoneMan.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Schemes/SchemeOptions.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/Screens/RoundResultsScreen.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "host/DisplayLink.h"
#include "host/NSBundle.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/LocalLobbyKit.h"
#include "platform/ios/skurls/aimatch/ComputerMatchKit.h"
#include "platform/ios/skurls/pausemenu/PauseLobbyKit.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/StagingKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TapProbeKit.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
constexpr int kFrameLimit = 20000;
// Frames a screen has shown before it is read or tapped: its panel has faded in.
constexpr uint32_t kSettle = 40;
// Frames the pause menu has been up before its surrender is tapped.
constexpr uint32_t kMenuSettle = 40;
// Frames the HUD has shown over the match before its frame is taken.
constexpr uint32_t kHudSettle = 60;
// The results take no accept in their first 5 s: the player's tap comes a little after.
constexpr uint32_t kResultsAccept = 6 * 60;
// Frames after Continue by which the results have long left for the menu.
constexpr uint32_t kGiveUp = 30 * 60;

// The frames read back, in the order the run takes them.
enum Shot
{
    kShot_Title,
    kShot_Loading,
    kShot_Hud,
    kShot_Results,
    kShot_Menu,
    kShotCount
};

// What the results screen found when it had settled.
struct ResultsSeen
{
    bool seen = false;
    bool showing = false, matchAlive = false, worldLoaded = false, roundOverCleared = false;
    int32_t roundEnder = -1, roundWinner = -2;
    uint32_t turns = 0;
};

// What the run read, apart from the frames.
struct Course
{
    uint32_t lobbyPlayers = 0, computers = 0;
    bool humanFirst = false;
    int32_t rounds = -1;
    // The pause menu was up when its surrender was tapped.
    bool menuOpened = false;
    std::vector<std::string> tapped;
    // The flow's screens and the game flow's steps, each as it changed.
    std::vector<std::string> screens, flowSteps;
    // The HUD's steps each time the HUD showed, as they changed.
    std::vector<std::vector<int32_t>> hudSteps;
    ResultsSeen results[1];
    // Back at the menu once it had settled.
    bool menuReached = false, matchLaunched = true, matchInProgress = true;
    // What the results waited on when they had not left long after Continue.
    std::string stuck;
    int32_t gameState = -1;
    bool shots[kShotCount] = {};
};

std::string BusyLine();
std::string TurnStateLine();

std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

// Where the turn stands, for the frame log: a turn that never ends shows what it waits on (its
// clock stopped, a retreat that does not run out, an ender never given its result).
std::string TurnLine()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    if (turn == nullptr)
        return "";
    const BaseTurnEnder* ender = BaseTurnEnder::GetInstance();
    char line[256];
    std::snprintf(line, sizeof(line),
                  " (clock %.2f running %d, retreating %d, in progress %d, hot seat %d, end signalled %d, "
                  "gadget busy %d, firing %d, damage round done %d, script waits %d, turn ender %d)",
                  double(turn->GetTurnTimeLeft()), int(turn->IsTurnClockRunning()), int(turn->IsRetreating()),
                  int(turn->IsTurnInProgress()), int(turn->IsInHotSeat()), int(turn->IsTurnEndSignalled()),
                  int(turn->IsGadgetBusy()), int(turn->IsFiring()), int(turn->IsDamageRoundComplete()),
                  int(turn->IsScriptWaiting()), ender != nullptr ? int(ender->GetResult()) : -1);
    return line + TurnStateLine() + BusyLine();
}

// The turn logic's state and sub-state by name: which step of the turn's end waits.
std::string TurnStateLine()
{
    const GameFlow* flow = GameFlow::GetInstance();
    const auto* match = flow != nullptr ? dynamic_cast<BaseMatchLogic*>(flow->GetMatchLogic()) : nullptr;
    const auto* round = match != nullptr ? dynamic_cast<BaseRoundLogic*>(match->GetRoundLogic()) : nullptr;
    const auto* turns = round != nullptr ? dynamic_cast<TurnLogic*>(round->GetTurnLogic()) : nullptr;
    if (turns == nullptr)
        return "";
    return std::string(" ") + TurnLogic::GetMainStateName(turns->GetMainState()) + "/" +
           TurnLogic::GetSubStateName(turns->GetSubState());
}

// The busy activity records, each with the class of the object its handle names: what holds a
// turn that waits for the world to be quiet.
std::string BusyLine()
{
    const ActivityMan* activities = ActivityMan::GetInstance();
    if (activities == nullptr)
        return "";
    std::string line;
    const ActivityMan::Block& block = activities->GetBlock();
    for (uint32_t slot = 0; slot < activities->GetCount(); ++slot)
    {
        const ActivityMan::Record& record = block.records[slot];
        if (record.busy == 0)
            continue;
        Trackable* owner = Trackable::Find(uint32_t(record.handle));
        std::string kind = "gone";
        if (owner != nullptr)
        {
            int status = 0;
            char* name = abi::__cxa_demangle(typeid(*owner).name(), nullptr, nullptr, &status);
            kind = status == 0 && name != nullptr ? name : typeid(*owner).name();
            std::free(name);
        }
        line += " [busy " + std::to_string(record.id) + " " + kind + " interest " + std::to_string(record.interest) + "]";
    }
    return line;
}

class MatchResultsProbe : public TapProbe
{
public:
    void OnScreenFrame(const cIP2_RFlowSystem* flow, const std::string& name, uint32_t shownFor) override
    {
        Note(name);
        if (++frames % 1000 == 0)
            std::fprintf(stderr, "frame %u: step %d, screen %s, flow %s, HUD %d, turn %u%s\n", frames, int(step),
                         name.c_str(), course.flowSteps.back().c_str(), GetHudState(),
                         BaseTurnStats::GetInstance() != nullptr ? BaseTurnStats::GetTurnNumber() : 0u,
                         TurnLine().c_str());
        switch (step)
        {
        case kTitle:
            if (name == "FrontEnd" && shownFor == kSettle)
                Shoot(kShot_Title);
            if (name == "MasterMenu")
                step = kStarting;
            break;
        case kStarting:
            if (starting.Frame(hands, flow, name, shownFor))
                step = kLoading;
            break;
        case kLoading:
        {
            const NUI_Cache* cache = NUI_Cache::GetInstance();
            if (name == "LoadingRandomLandscape" && cache != nullptr && cache->LoadingState == NUI_Cache::kLoadingMission)
            {
                Shoot(kShot_Loading);
                step = kHud;
            }
            break;
        }
        case kHud:
            // The player's own turn: giving up there ends the round for the computer.
            if (name == "HUD" && shownFor >= kHudSettle && GetHudState() == kHud_InTurn &&
                !PauseLobbyKit::ComputersTurn())
            {
                Shoot(kShot_Hud);
                Tap(flow, "BTN_Pause");
                at = SteppedClockKit::DisplayFrames();
                step = kSurrender;
            }
            break;
        case kSurrender:
            if (SteppedClockKit::DisplayFrames() >= at + kMenuSettle)
            {
                course.menuOpened = PauseLobbyKit::MenuOpen();
                Tap(flow, "BTN_Surrender");
                step = kFirstResults;
            }
            break;
        case kFirstResults:
            if (name == "RoundResults" && shownFor >= kSettle)
            {
                ReadResults(&course.results[0]);
                Shoot(kShot_Results);
                step = kContinue;
            }
            break;
        case kContinue:
            if (name == "RoundResults" && shownFor >= kResultsAccept)
            {
                Tap(flow, "BTN_Continue");
                step = kBackAtMenu;
            }
            break;
        case kBackAtMenu:
            if (name == "MasterMenu" && shownFor >= kSettle)
            {
                ReadMenu();
                Shoot(kShot_Menu);
                step = kDone;
            }
            // The results never left: the run ends rather than wait for the frame count.
            if (name == "RoundResults" && shownFor >= kResultsAccept + kGiveUp)
            {
                ReadStuck(flow);
                step = kDone;
            }
            break;
        case kDone:
            if (!hands.IsGrabbing())
                host::DisplayLink::Main().Stop();
            break;
        }
    }

    LocalLobbyKit::StartSteps starting{ComputerMatchKit::LevelRules(), [this] { ReadLobby(); }};
    Course course;

private:
    enum Step
    {
        kTitle,
        kStarting,
        kLoading,
        kHud,
        kSurrender,
        kFirstResults,
        kContinue,
        kBackAtMenu,
        kDone
    };

    void Shoot(Shot shot)
    {
        hands.Grab();
        course.shots[shot] = true;
        shotAt[shot] = hands.frames.size() - 1;
    }

    void Tap(const cIP2_RFlowSystem* flow, const char* item)
    {
        if (hands.Tap(flow, item))
            course.tapped.push_back(item);
    }

    // The signed-in player against one computer, the shortest turns, one round; what the lobby
    // then holds.
    void ReadLobby()
    {
        PauseLobbyKit::SeatPlayerAgainstComputer();
        NetSetup& lobby = NetSetup::GetLobby();
        course.lobbyPlayers = lobby.GetNumPlayers();
        for (uint32_t p = 0; p < course.lobbyPlayers; ++p)
            course.computers += lobby.IsPlayerAI(int32_t(p)) ? 1u : 0u;
        course.humanFirst = course.lobbyPlayers > 0 && !lobby.IsPlayerAI(0);
        course.rounds = int32_t(
            SchemeOptions::GetValueAt(kMapping_NumberOfRounds, lobby.GetOption(NetSetup::GetSchemeOptionKey(kMapping_NumberOfRounds))));
    }

    static void ReadResults(ResultsSeen* seen)
    {
        seen->seen = true;
        const NUI_Cache* cache = NUI_Cache::GetInstance();
        seen->showing = cache != nullptr && cache->ResultsShowing != 0;
        seen->roundOverCleared = cache != nullptr && cache->RoundOver == 0;
        const GameFlow* flow = GameFlow::GetInstance();
        seen->matchAlive = flow != nullptr && flow->IsMatchInProgress();
        WS_System* world = WS_System::GetInstance();
        seen->worldLoaded = world != nullptr && world->GetCollisionManager()->GetSolidPixelCount() > 0;
        if (const BaseRoundEnder* ender = BaseRoundEnder::GetInstance())
            seen->roundEnder = ender->GetResult();
        if (const BaseRoundStats* round = BaseRoundStats::GetInstance())
            seen->roundWinner = round->GetRoundWinner();
        seen->turns = BaseTurnStats::GetInstance() != nullptr ? BaseTurnStats::GetTurnNumber() : 0;
    }

    void ReadStuck(const cIP2_RFlowSystem* flow)
    {
        const RoundResultsScreen& screen = RoundResultsScreen::Get();
        const SaveGameMan* saves = SaveGameMan::GetInstance();
        const RewardsMan* rewards = RewardsMan::GetInstance();
        const CriteriaMan* criteria = CriteriaMan::GetInstance();
        const MilestoneMan* milestones = MilestoneMan::GetInstance();
        const cIP2_2DScene* current = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
        const cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
        course.stuck = "continuing " + std::to_string(screen.IsContinuing()) + ", left " +
                       std::to_string(screen.HasLeft()) + ", save idle " +
                       std::to_string(saves == nullptr || saves->IsIdle()) + " (criteria pass done " +
                       std::to_string(criteria == nullptr || criteria->IsUpdatePassDone()) + ", milestones " +
                       std::to_string(milestones == nullptr || milestones->IsUpdatePassComplete()) + "), new reward " +
                       std::to_string(rewards != nullptr ? rewards->FindFirstNewReward() : -1) + ", UI busy " +
                       std::to_string(ui != nullptr && ui->IsBusy()) + ", a current scene " +
                       std::to_string(current != nullptr);
    }

    void ReadMenu()
    {
        course.menuReached = true;
        const NUI_Cache* cache = NUI_Cache::GetInstance();
        course.matchLaunched = cache == nullptr || cache->MatchLaunched != 0;
        const GameFlow* flow = GameFlow::GetInstance();
        course.matchInProgress = flow != nullptr && flow->IsMatchInProgress();
        if (const GameState* state = GameState::Get())
            course.gameState = state->GetCurrent();
    }

    // The screens, the game flow's steps and the HUD's steps, as each changed.
    void Note(const std::string& name)
    {
        if (course.screens.empty() || course.screens.back() != name)
        {
            std::fprintf(stderr, "frame %u: screen %s, turn %u\n", frames, name.c_str(),
                         BaseTurnStats::GetInstance() != nullptr ? BaseTurnStats::GetTurnNumber() : 0u);
            course.screens.push_back(name);
            if (name == "HUD")
                course.hudSteps.emplace_back();
        }
        const uint32_t turnNow = BaseTurnStats::GetInstance() != nullptr ? BaseTurnStats::GetTurnNumber() : 0u;
        if (turnNow != lastTurn)
        {
            std::fprintf(stderr, "frame %u: turn %u%s\n", frames, turnNow, TurnLine().c_str());
            lastTurn = turnNow;
        }
        if (step != lastStep)
        {
            std::fprintf(stderr, "frame %u: probe step %d\n", frames, int(step));
            lastStep = step;
        }
        const GameFlow* flow = GameFlow::GetInstance();
        const std::string flowStep = flow != nullptr ? Text(flow->GetStep().name) : "-";
        if (course.flowSteps.empty() || course.flowSteps.back() != flowStep)
        {
            std::fprintf(stderr, "frame %u: flow %s\n", frames, flowStep.c_str());
            course.flowSteps.push_back(flowStep);
        }
        if (name == "HUD" && !course.hudSteps.empty())
        {
            std::vector<int32_t>& steps = course.hudSteps.back();
            const int32_t hud = GetHudState();
            if (steps.empty() || steps.back() != hud)
                steps.push_back(hud);
        }
    }

    Step step = kTitle, lastStep = kTitle;
    uint32_t frames = 0, lastTurn = 0;
    uint64_t at = 0;

public:
    size_t shotAt[kShotCount] = {};
};

struct MatchResultsRun : ProgramRunKit::StagedRun
{
    MatchResultsProbe probe;
    std::vector<std::string> uiLog;
};

// The shipped bundle with the landscape's seed and the creatures' placement seed fixed in the
// game options, so that every run plays the same match (the lobby draws the placement from the
// clock, the generator its seed from the logical stream).
std::string StageSeededBundle()
{
    using namespace StagingKit;
    static const TempDir folder;
    const std::filesystem::path bundle = folder.Path();
    const std::filesystem::path shipped = host::NSBundle::mainBundle().bundlePath();
    std::string options = ReadText(shipped / "CommonData/Scripts/GameOptions.txt");
    const size_t last = options.rfind('}');
    if (last == std::string::npos)
        ADD_FAILURE() << "the shipped game options have no closing brace";
    else
        options.insert(last, "    RandomSeed = 20240613;\n    PlacementSeed = 1717;\n");
    Write(bundle / "CommonData/Scripts/GameOptions.txt", options);
    LinkEntries(shipped / "CommonData/Scripts", bundle / "CommonData/Scripts");
    LinkEntries(shipped / "CommonData", bundle / "CommonData");
    LinkEntries(shipped, bundle);
    return bundle.string();
}

MatchResultsRun& RunOnce()
{
    const LocalLobbyKit::SmallerPhoneScreen screen;
    return SteppedClockKit::RunOnceOnBundleLogged<MatchResultsRun>(StageSeededBundle, kFrameLimit);
}

const ScreenFrameKit::Frame* ShotOf(const MatchResultsRun& run, Shot shot)
{
    const MatchResultsProbe& probe = run.probe;
    if (!probe.course.shots[shot] || probe.shotAt[shot] >= probe.hands.frames.size())
        return nullptr;
    const ScreenFrameKit::Frame& frame = probe.hands.frames[probe.shotAt[shot]];
    return frame.pixels.empty() ? nullptr : &frame;
}

using ScreenFrameKit::LitShare;

// The share of sampled points where two frames differ by more than a little.
float ChangedShare(const ScreenFrameKit::Frame& a, const ScreenFrameKit::Frame& b)
{
    uint32_t changed = 0, sampled = 0;
    for (float y = -520.0f; y <= 500.0f; y += 10.0f)
        for (float x = -940.0f; x <= 940.0f; x += 10.0f)
        {
            const uint8_t* p = a.At(x, y);
            const uint8_t* q = b.At(x, y);
            if (p == nullptr || q == nullptr)
                continue;
            ++sampled;
            const int d = std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
            changed += d > 60 ? 1u : 0u;
        }
    return sampled != 0 ? float(changed) / float(sampled) : 0.0f;
}

std::string Describe(const Course& c)
{
    return "screens " + testing::PrintToString(c.screens) + "\nflow " + testing::PrintToString(c.flowSteps) +
           "\nHUD " + testing::PrintToString(c.hudSteps) + "\ntapped " + testing::PrintToString(c.tapped) +
           (c.stuck.empty() ? "" : "\nresults stuck: " + c.stuck);
}
} // namespace

// The set-up's lobby made the match: the signed-in player first and one computer, one round.
TEST(AppMatchResultsTest, TheLobbyHoldsThePlayerAndOneComputerForOneRound)
{
    const MatchResultsRun& run = RunOnce();
    const Course& c = run.probe.course;
    ASSERT_EQ(c.lobbyPlayers, 2u) << Describe(c);
    EXPECT_EQ(c.computers, 1u);
    EXPECT_TRUE(c.humanFirst);
    EXPECT_EQ(c.rounds, 1);
}

// The round's end reaches the results by itself: the HUD's steps run to the round's end and the
// results show over a match that is still alive, its world loaded and its round decided for the
// computer.
TEST(AppMatchResultsTest, TheRoundsEndHandsTheHudOverToTheResults)
{
    const MatchResultsRun& run = RunOnce();
    const Course& c = run.probe.course;
    const ResultsSeen& r = c.results[0];
    EXPECT_TRUE(c.menuOpened) << Describe(c);
    ASSERT_TRUE(r.seen) << Describe(c) << "\n" << run.nslog;
    ASSERT_FALSE(c.hudSteps.empty());
    const std::vector<int32_t>& first = c.hudSteps.front();
    EXPECT_NE(std::find(first.begin(), first.end(), kHud_InTurn), first.end()) << testing::PrintToString(first);
    EXPECT_EQ(first.back(), kHud_RoundOver) << testing::PrintToString(first);
    EXPECT_TRUE(r.showing);
    EXPECT_TRUE(r.roundOverCleared);
    EXPECT_TRUE(r.matchAlive) << "the match was wound down under the results";
    EXPECT_TRUE(r.worldLoaded) << "the world was cleared under the results";
    EXPECT_GE(r.roundWinner, 0) << "the round has no winner";
}

// Continue leaves the results for the master menu, whose first pass winds the match down: no
// match launched or in progress, the game back in the front end; the menu's frame is not the
// results'.
TEST(AppMatchResultsTest, ContinueReachesTheMasterMenuAndTheMatchIsWoundDown)
{
    const MatchResultsRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const Course& c = run.probe.course;
    ASSERT_TRUE(c.menuReached) << Describe(c);
    EXPECT_FALSE(c.matchLaunched);
    EXPECT_FALSE(c.matchInProgress);
    EXPECT_EQ(c.gameState, kGameState_FrontEnd);
    const auto& steps = c.flowSteps;
    EXPECT_NE(std::find(steps.begin(), steps.end(), "EndMatch"), steps.end()) << testing::PrintToString(steps);
    const auto& screens = c.screens;
    const auto results = std::find(screens.rbegin(), screens.rend(), "RoundResults");
    ASSERT_NE(results, screens.rend());
    EXPECT_EQ(std::find(screens.rbegin(), results, "HUD"), results) << "the HUD showed again after Continue";
    ASSERT_NE(ShotOf(run, kShot_Menu), nullptr);
    ASSERT_NE(ShotOf(run, kShot_Results), nullptr);
    EXPECT_GT(LitShare(*ShotOf(run, kShot_Menu)), 0.01f);
    EXPECT_GT(ChangedShare(*ShotOf(run, kShot_Results), *ShotOf(run, kShot_Menu)), 0.05f)
        << "the menu frame is the results'";
}

// The frames the program presented: one of each screen, the match and the results drew, and the
// results differ from the HUD over the match.
TEST(AppMatchResultsTest, TheFramesShowEachScreen)
{
    const MatchResultsRun& run = RunOnce();
    const char* names[kShotCount] = {"title", "loading", "HUD", "results", "menu"};
    for (int shot = 0; shot < kShotCount; ++shot)
        ASSERT_NE(ShotOf(run, Shot(shot)), nullptr) << "no frame of the " << names[shot] << "\n"
                                                    << Describe(run.probe.course);
    EXPECT_GT(LitShare(*ShotOf(run, kShot_Hud)), 0.01f) << "the match draws next to nothing";
    EXPECT_GT(LitShare(*ShotOf(run, kShot_Results)), 0.01f) << "the results draw next to nothing";
    EXPECT_GT(ChangedShare(*ShotOf(run, kShot_Hud), *ShotOf(run, kShot_Results)), 0.05f)
        << "the results frame is the HUD's";
}
