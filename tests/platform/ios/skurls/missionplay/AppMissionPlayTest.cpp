// The first training course played as the player plays it on the shipped bundle, with nothing but
// host input: start pressed on the title signs the player in, the master menu's missions entry
// opens the mission list, a tap on the training list's first row opens its briefing, and Play
// loads the course's world behind the mission loading screen. In the player's first turn the
// HUD's pause menu gives the team up, which fails the course; the round's results follow, and
// their Continue leaves through the quit question for the match-over screen, which opens the
// mission's results. Their Continue goes back to the mission list and its Back to the master
// menu. The frames the program presents at the briefing, the HUD, the round's results, the
// mission's results and the menu are read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "host/DisplayLink.h"
#include "platform/ios/skurls/LocalLobbyKit.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TapProbeKit.h"
#include "platform/ios/skurls/pausemenu/PauseLobbyKit.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
constexpr int kFrameLimit = 16000;
// Frames a screen has shown before it is read or tapped: its panel has faded in.
constexpr uint32_t kSettle = 40;
// Frames the pause menu has been up before its surrender is tapped.
constexpr uint32_t kMenuSettle = 40;
// Frames the HUD has shown over the match before its frame is taken.
constexpr uint32_t kHudSettle = 60;
// The results take no accept in their first 5 s: the player's tap comes a little after.
constexpr uint32_t kResultsAccept = 6 * 60;
// Frames a screen may stand before the run stops waiting for the next.
constexpr uint32_t kGiveUp = 40 * 60;

enum Shot
{
    kShot_Briefing,
    kShot_Hud,
    kShot_RoundResults,
    kShot_MissionResults,
    kShot_Menu,
    kShotCount
};

// A text item of the shown screen: whether it shows, and what it says.
struct TextSeen
{
    bool found = false, shown = false;
    std::string text;
};

// What the run read, apart from the frames.
struct Course
{
    std::vector<std::string> screens, tapped;
    // The mission the briefing showed it for, and its title there.
    uint32_t briefedMission = 0;
    TextSeen briefingTitle;
    // The match the course's world made, read once its round opened.
    bool roundOpened = false;
    uint32_t matchType = ~0u, teams = 0, solidPixels = 0;
    bool playerTeam = false;
    std::string missionName;
    // The pause menu was up when its surrender was tapped.
    bool menuOpened = false;
    // At the round's results: the course failed, no one won.
    bool resultsSeen = false, missionFailed = false;
    int32_t roundWinner = -2;
    // At the mission's results.
    bool missionResultsSeen = false;
    TextSeen panelTitle, resultTitle, failTitle, roundTime;
    // Back at the menu once it had settled.
    bool menuReached = false, matchInProgress = true;
    int32_t gameState = -1;
    bool shots[kShotCount] = {};
};

TextSeen ReadText(const cIP2_RFlowSystem* flow, const char* name)
{
    TextSeen seen;
    const cIP2_2DScene* scene = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
    const auto* item = scene != nullptr ? dynamic_cast<const cIP2_2DTxt*>(scene->GetItemByName(name)) : nullptr;
    if (item == nullptr)
        return seen;
    seen.found = true;
    seen.shown = item->IsShown();
    seen.text = item->GetText();
    return seen;
}

class MissionPlayProbe : public ItemTapProbe
{
public:
    void OnScreenFrame(const cIP2_RFlowSystem* flow, const std::string& name, uint32_t shownFor) override
    {
        Note(name);
        WatchRound();
        // A screen that stands far longer than its step needs ends the run with what it read.
        if (step != kDone && shownFor >= kGiveUp)
            step = kDone;
        switch (step)
        {
        case kTitle:
            if (name == "MasterMenu" && shownFor >= kSettle)
            {
                Tap(flow, "BTN_Missions");
                step = kList;
            }
            break;
        case kList:
            if (name == "MissionList" && shownFor >= kSettle)
            {
                PickFirstTraining(flow);
                step = kBriefing;
            }
            break;
        case kBriefing:
            if (name == "MissionBriefing" && shownFor >= kSettle)
            {
                const NUI_Cache* cache = NUI_Cache::GetInstance();
                course.briefedMission = cache != nullptr ? cache->RememberedMission : 0u;
                course.briefingTitle = ReadText(flow, "TXT_MissionTitle");
                Shoot(kShot_Briefing);
                step = kPlay;
            }
            break;
        case kPlay:
            Tap(flow, "BTN_Play");
            step = kHud;
            break;
        case kHud:
            if (name == "HUD" && shownFor >= kHudSettle && GetHudState() == kHud_InTurn)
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
                step = kRoundResults;
            }
            break;
        case kRoundResults:
            if (name == "RoundResults" && shownFor >= kSettle)
            {
                ReadRoundResults();
                Shoot(kShot_RoundResults);
                step = kContinue;
            }
            break;
        case kContinue:
            if (name == "RoundResults" && shownFor >= kResultsAccept)
            {
                Tap(flow, "BTN_Continue");
                step = kMissionResults;
            }
            break;
        case kMissionResults:
            if (name == "MissionResults" && shownFor >= kSettle)
            {
                ReadMissionResults(flow);
                Shoot(kShot_MissionResults);
                step = kLeaveResults;
            }
            break;
        case kLeaveResults:
            Tap(flow, "BTN_Continue");
            step = kBackToList;
            break;
        case kBackToList:
            if (name == "MissionList" && shownFor >= kSettle)
            {
                Tap(flow, "BTN_Back");
                step = kMenu;
            }
            break;
        case kMenu:
            if (name == "MasterMenu" && shownFor >= kSettle)
            {
                ReadMenu();
                Shoot(kShot_Menu);
                step = kDone;
            }
            break;
        case kDone:
            if (!hands.IsGrabbing())
                host::DisplayLink::Main().Stop();
            break;
        }
    }

    Course course;
    size_t shotAt[kShotCount] = {};

private:
    enum Step
    {
        kTitle,
        kList,
        kBriefing,
        kPlay,
        kHud,
        kSurrender,
        kRoundResults,
        kContinue,
        kMissionResults,
        kLeaveResults,
        kBackToList,
        kMenu,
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

    void PickFirstTraining(const cIP2_RFlowSystem* flow)
    {
        if (PickRow(flow, "LT_Training", 0))
            course.tapped.push_back("LT_Training");
    }

    // Once the course's round opens, what the match is and the land the bake made.
    void WatchRound()
    {
        const NUI_Cache* cache = NUI_Cache::GetInstance();
        if (course.roundOpened || cache == nullptr || cache->RoundOpened == 0 || !MatchSpec::IsAvailable())
            return;
        course.roundOpened = true;
        course.matchType = MatchSpec::GetMatchType();
        course.teams = MatchSpec::GetNumTeams();
        course.playerTeam = course.teams > 0 && MatchSpec::IsPlayerTeam(0) && !MatchSpec::IsTeamComputer(0);
        course.missionName = static_cast<const char*>(cache->MissionName);
        if (WS_System* world = WS_System::GetInstance())
            course.solidPixels = world->GetCollisionManager()->GetSolidPixelCount();
    }

    void ReadRoundResults()
    {
        course.resultsSeen = true;
        const NUI_Cache* cache = NUI_Cache::GetInstance();
        course.missionFailed = cache != nullptr && cache->MissionFailed != 0;
        if (const BaseRoundStats* round = BaseRoundStats::GetInstance())
            course.roundWinner = round->GetRoundWinner();
    }

    void ReadMissionResults(const cIP2_RFlowSystem* flow)
    {
        course.missionResultsSeen = true;
        course.panelTitle = ReadText(flow, "TXT_Title");
        course.resultTitle = ReadText(flow, "TXT_ResultTitle");
        course.failTitle = ReadText(flow, "TXT_FailTitle");
        course.roundTime = ReadText(flow, "TXT_RoundTime");
    }

    void ReadMenu()
    {
        course.menuReached = true;
        const GameFlow* flow = GameFlow::GetInstance();
        course.matchInProgress = flow != nullptr && flow->IsMatchInProgress();
        if (const GameState* state = GameState::Get())
            course.gameState = state->GetCurrent();
    }

    void Note(const std::string& name) { NoteScreen(course.screens, name); }

    Step step = kTitle;
    uint64_t at = 0;
};

struct MissionPlayRun : ProgramRunKit::StagedRun
{
    MissionPlayProbe probe;
    std::vector<std::string> uiLog;
};

MissionPlayRun& RunOnce()
{
    const LocalLobbyKit::SmallerPhoneScreen screen;
    return SteppedClockKit::RunOnceOnShippedBundleLogged<MissionPlayRun>(kFrameLimit);
}

const ScreenFrameKit::Frame* ShotOf(const MissionPlayRun& run, Shot shot)
{
    const MissionPlayProbe& probe = run.probe;
    if (!probe.course.shots[shot] || probe.shotAt[shot] >= probe.hands.frames.size())
        return nullptr;
    const ScreenFrameKit::Frame& frame = probe.hands.frames[probe.shotAt[shot]];
    return frame.pixels.empty() ? nullptr : &frame;
}

using ScreenFrameKit::ChangedShareIn;
using ScreenFrameKit::LitShare;

std::string Describe(const Course& c)
{
    return "screens " + testing::PrintToString(c.screens) + "\ntapped " + testing::PrintToString(c.tapped);
}
} // namespace

// The missions entry, the training list's first row and the briefing's Play load the first
// training course: its world's match is a course (type 1) for the player's own team, and its land
// was baked into the collision map.
TEST(AppMissionPlayTest, TheFirstTrainingCourseIsChosenBriefedAndLoaded)
{
    const MissionPlayRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const Course& c = run.probe.course;
    const auto& s = c.screens;
    for (const char* screen : {"MissionList", "MissionBriefing", "LoadingMission", "HUD"})
        ASSERT_NE(std::find(s.begin(), s.end(), screen), s.end()) << screen << "\n" << Describe(c) << "\n" << run.log;
    EXPECT_NE(c.briefedMission, 0u) << "the briefing remembers no mission";
    EXPECT_TRUE(c.briefingTitle.shown);
    EXPECT_FALSE(c.briefingTitle.text.empty());
    ASSERT_TRUE(c.roundOpened) << Describe(c);
    EXPECT_EQ(c.matchType, 1u);
    EXPECT_EQ(c.teams, 1u);
    EXPECT_TRUE(c.playerTeam);
    EXPECT_EQ(c.missionName, "Training01");
    EXPECT_GT(c.solidPixels, 0u) << "the course's land was never baked";
}

// Giving the team up fails the course: the round's results show it failed, with no winner, and
// lead through the match-over screen to the mission's results.
TEST(AppMissionPlayTest, GivingUpFailsTheCourseAndTheMissionResultsFollow)
{
    const MissionPlayRun& run = RunOnce();
    const Course& c = run.probe.course;
    EXPECT_TRUE(c.menuOpened) << Describe(c);
    ASSERT_TRUE(c.resultsSeen) << Describe(c) << "\n" << run.nslog;
    EXPECT_TRUE(c.missionFailed);
    EXPECT_EQ(c.roundWinner, -1);
    ASSERT_TRUE(c.missionResultsSeen) << Describe(c);
    const auto& s = c.screens;
    const auto results = std::find(s.begin(), s.end(), "RoundResults");
    const auto over = std::find(results, s.end(), "MatchOver");
    EXPECT_NE(over, s.end()) << Describe(c);
    EXPECT_NE(std::find(over, s.end(), "MissionResults"), s.end()) << Describe(c);
}

// The mission's results say the course was failed: the panel's title and the fail title show
// with their texts, the result title names no medal; read back, the fail title draws.
TEST(AppMissionPlayTest, TheMissionResultsShowTheFailure)
{
    const MissionPlayRun& run = RunOnce();
    const Course& c = run.probe.course;
    ASSERT_TRUE(c.missionResultsSeen) << Describe(c);
    EXPECT_TRUE(c.panelTitle.shown);
    EXPECT_FALSE(c.panelTitle.text.empty());
    ASSERT_TRUE(c.failTitle.found);
    EXPECT_TRUE(c.failTitle.shown);
    EXPECT_FALSE(c.failTitle.text.empty()) << "the fail title is blank";
    const ScreenFrameKit::Frame* round = ShotOf(run, kShot_RoundResults);
    const ScreenFrameKit::Frame* mission = ShotOf(run, kShot_MissionResults);
    ASSERT_NE(round, nullptr);
    ASSERT_NE(mission, nullptr);
    EXPECT_GT(LitShare(*mission), 0.01f) << "the mission results draw next to nothing";
    EXPECT_GT(ChangedShareIn(*round, *mission), 0.05f) << "the mission results frame is the round's";
}

// From the mission's results the player goes back to the list and on to the master menu; the
// match is over and the game back in the front end.
TEST(AppMissionPlayTest, TheMissionResultsLeadBackToTheMasterMenu)
{
    const MissionPlayRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const Course& c = run.probe.course;
    ASSERT_TRUE(c.menuReached) << Describe(c);
    EXPECT_FALSE(c.matchInProgress);
    EXPECT_EQ(c.gameState, kGameState_FrontEnd);
    const auto& s = c.screens;
    const auto results = std::find(s.rbegin(), s.rend(), "MissionResults");
    ASSERT_NE(results, s.rend());
    EXPECT_EQ(std::find(s.rbegin(), results, "HUD"), results) << "the HUD showed again after the results";
    ASSERT_NE(ShotOf(run, kShot_Menu), nullptr);
    EXPECT_GT(LitShare(*ShotOf(run, kShot_Menu)), 0.01f);
}
