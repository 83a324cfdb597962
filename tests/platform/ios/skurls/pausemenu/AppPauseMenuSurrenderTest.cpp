// A local match against the computer given up as the player gives it up, on the shipped bundle,
// with nothing but host input: start pressed on the title, the master menu's local match entry,
// the set-up screen's lobby holding the signed-in player and one computer, one round, then Play.
// In the player's turn a tap on the HUD's pause button opens the pause menu over the match; a tap
// on its surrender button gives the player's team up, which ends the round for the computer, and
// the round's results follow. The frames the program presents over the match, with the menu up
// and at the results are read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "host/DisplayLink.h"
#include "host/GCController.h"
#include "platform/ios/skurls/LocalLobbyKit.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TapProbeKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "platform/ios/skurls/aimatch/ComputerMatchKit.h"
#include "platform/ios/skurls/pausemenu/PauseLobbyKit.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/UiLogCapture.h"

namespace
{
constexpr int kFrameLimit = 12000;
// Frames the HUD has shown over the match before the pause button is tapped.
constexpr uint32_t kHudSettle = 60;
// Frames the menu has been up before its frame is read and its surrender tapped.
constexpr uint32_t kMenuSettle = 40;
// Frames the results have shown before their frame is read.
constexpr uint32_t kResultsSettle = 40;
// Frames a tap is given to take effect.
constexpr uint32_t kTapEffect = 20;
// Frames after the surrender by which the results have long shown.
constexpr uint32_t kGiveUp = 60 * 60;

enum Shot
{
    kShot_Hud,
    kShot_Menu,
    kShot_Results,
    kShotCount
};

// What the run read, apart from the frames.
struct Course
{
    uint32_t lobbyPlayers = 0;
    bool humanFirst = false;
    std::vector<std::string> screens, tapped;
    // The player's team and its health when the menu was opened.
    int32_t playersTeam = -1, healthBefore = -1;
    // The menu once up: shown, the HUD's input held, the match paused.
    bool menuShown = false, inputHeld = false, hudHidden = false;
    // How the menu was opened and the surrender chosen: "touch" or "none"; where the pause
    // button lay on the screen when it was tapped, and whether it showed.
    std::string openedBy, surrenderedBy;
    bool pauseButtonShown = false;
    float pauseButton[4] = {};
    // Where the menu's resume button lay once the menu was up.
    float resumeButton[4] = {};
    // After the surrender: the menu gone, the player's team's health, the round's winner, the
    // HUD's last step before the results.
    bool menuClosed = false;
    int32_t healthAfter = -1, roundWinner = -2, hudStateAtEnd = -1;
    bool resultsShown = false;
    bool shots[kShotCount] = {};
};

class PauseSurrenderProbe : public TapProbe
{
public:
    void OnScreenFrame(const cIP2_RFlowSystem* flow, const std::string& name, uint32_t shownFor) override
    {
        if (course.screens.empty() || course.screens.back() != name)
            course.screens.push_back(name);
        if (step == kStarting)
        {
            if (starting.Frame(hands, flow, name, shownFor))
                step = kHud;
            return;
        }
        switch (step)
        {
        case kStarting:
            break;
        case kHud:
            // The player's own turn: the surrender gives up the player's team, not the computer's.
            if (name == "HUD" && shownFor >= kHudSettle && GetHudState() == kHud_InTurn &&
                !PauseLobbyKit::ComputersTurn())
            {
                course.playersTeam = BaseTurnStats::GetCurrentTeam();
                course.healthBefore = TeamHealth(course.playersTeam);
                Shoot(kShot_Hud);
                step = kOpen;
            }
            break;
        case kOpen:
            ReadPauseButton(flow);
            Tap(flow, "BTN_Pause");
            at = Now();
            step = kOpenByTouch;
            break;
        case kOpenByTouch:
            if (Now() < at + kTapEffect)
                break;
            course.openedBy = PauseLobbyKit::MenuOpen() ? "touch" : "none";
            at = Now();
            step = kMenu;
            break;
        case kMenu:
            if (Now() >= at + kMenuSettle)
            {
                ReadMenu(flow);
                Shoot(kShot_Menu);
                step = kSurrender;
            }
            break;
        case kSurrender:
            Tap(flow, "BTN_Surrender");
            at = Now();
            step = kSurrenderByTouch;
            break;
        case kSurrenderByTouch:
            if (Now() < at + kTapEffect)
                break;
            course.surrenderedBy = PauseLobbyKit::MenuOpen() ? "none" : "touch";
            surrenderedAt = Now();
            step = kResults;
            break;
        case kResults:
            // Read while the round's statistics last: the match may wind down under the HUD.
            if (name == "HUD")
            {
                course.menuClosed = IsPauseMenuHidden();
                course.hudStateAtEnd = GetHudState();
                if (const BaseRoundStats* round = BaseRoundStats::GetInstance())
                {
                    course.healthAfter = TeamHealth(course.playersTeam);
                    course.roundWinner = round->GetRoundWinner();
                }
            }
            if (name == "RoundResults" && shownFor >= kResultsSettle)
            {
                course.resultsShown = true;
                Shoot(kShot_Results);
                step = kDone;
            }
            if (Now() >= surrenderedAt + kGiveUp)
                step = kDone;
            break;
        case kDone:
            if (!hands.IsGrabbing())
                host::DisplayLink::Main().Stop();
            break;
        }
    }

    LocalLobbyKit::StartSteps starting{ComputerMatchKit::LevelRules(), [this] { FillLobby(); }};
    Course course;
    size_t shotAt[kShotCount] = {};
    std::shared_ptr<host::GCController> pad;

private:
    enum Step
    {
        kStarting,
        kHud,
        kOpen,
        kOpenByTouch,
        kMenu,
        kSurrender,
        kSurrenderByTouch,
        kResults,
        kDone
    };

    void FillLobby()
    {
        PauseLobbyKit::SeatPlayerAgainstComputer();
        const NetSetup& lobby = NetSetup::GetLobby();
        course.lobbyPlayers = lobby.GetNumPlayers();
        course.humanFirst = course.lobbyPlayers > 0 && !lobby.IsPlayerAI(0);
    }

    static int32_t TeamHealth(int32_t team)
    {
        const BaseRoundStats* round = BaseRoundStats::GetInstance();
        return round != nullptr && team >= 0 ? round->GetTeamHealth(uint32_t(team)) : -1;
    }

    static uint64_t Now() { return SteppedClockKit::DisplayFrames(); }

    void ReadPauseButton(const cIP2_RFlowSystem* flow)
    {
        const cIP2_2DScene* scene = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
        if (const cIP2_2DP* button = scene != nullptr ? scene->GetItemByName("BTN_Pause") : nullptr)
        {
            course.pauseButtonShown = button->IsShown();
            button->GetScreenBounds(&course.pauseButton[0], &course.pauseButton[1], &course.pauseButton[2],
                                    &course.pauseButton[3]);
        }
    }

    void ReadMenu(const cIP2_RFlowSystem* flow)
    {
        const cIP2_2DScene* scene = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
        const cIP2_2DP* menu = scene != nullptr ? scene->GetItemByName("MNU_Pause") : nullptr;
        const cIP2_2DP* hud = scene != nullptr ? scene->GetItemByName("MNU_HUD") : nullptr;
        course.menuShown = menu != nullptr && menu->IsShown() && !IsPauseMenuHidden();
        course.hudHidden = hud != nullptr && !hud->IsShown();
        if (const cIP2_2DP* resume = scene != nullptr ? scene->GetItemByName("BTN_Resume") : nullptr)
            resume->GetScreenBounds(&course.resumeButton[0], &course.resumeButton[1], &course.resumeButton[2],
                                    &course.resumeButton[3]);
        const NUI_Cache* cache = NUI_Cache::GetInstance();
        course.inputHeld = cache != nullptr && cache->HudInputLocked != 0;
    }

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

    Step step = kStarting;
    uint64_t at = 0, surrenderedAt = 0;
};

struct PauseSurrenderRun : ProgramRunKit::StagedRun
{
    PauseSurrenderProbe probe;
    std::vector<std::string> uiLog;
};

// The player signs in on the title with a pad that stays connected for the match.
PauseSurrenderRun& RunOnce()
{
    static PauseSurrenderRun* run = []
    {
        auto* made = new PauseSurrenderRun;
        host::GCController::DisconnectAll();
        made->probe.pad = host::GCController::Make("Player", false, false, true);
        host::GCController::Connect(made->probe.pad);
        made->probe.press = TitlePressKit::StartPress(TitlePressKit::By::kPad);
        made->probe.press.UsePad(made->probe.pad);
        SteppedClockKit::DisplayFrames() = 0;
        UiLogCapture log;
        SteppedClockKit::RunOnShippedBundle(&made->probe, kFrameLimit, made);
        made->probe.press.Release();
        made->uiLog = log.Lines();
        host::GCController::DisconnectAll();
        return made;
    }();
    return *run;
}

const ScreenFrameKit::Frame* ShotOf(const PauseSurrenderRun& run, Shot shot)
{
    const PauseSurrenderProbe& probe = run.probe;
    if (!probe.course.shots[shot] || probe.shotAt[shot] >= probe.hands.frames.size())
        return nullptr;
    const ScreenFrameKit::Frame& frame = probe.hands.frames[probe.shotAt[shot]];
    return frame.pixels.empty() ? nullptr : &frame;
}

using ScreenFrameKit::ChangedShareIn;

std::string Describe(const Course& c)
{
    return "screens " + testing::PrintToString(c.screens) + "\ntapped " + testing::PrintToString(c.tapped) +
           "\nmenu opened by " + c.openedBy + ", surrender by " + c.surrenderedBy + "; pause button shown " +
           std::to_string(c.pauseButtonShown) + " at [" + std::to_string(c.pauseButton[0]) + ", " +
           std::to_string(c.pauseButton[1]) + " .. " + std::to_string(c.pauseButton[2]) + ", " +
           std::to_string(c.pauseButton[3]) + "]";
}
} // namespace

// The HUD's pause button opens the pause menu in the player's turn: the menu shows in the HUD's
// place and holds the HUD's input.
TEST(AppPauseMenuSurrenderTest, TheHudsPauseButtonOpensTheMenuInThePlayersTurn)
{
    const PauseSurrenderRun& run = RunOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const Course& c = run.probe.course;
    ASSERT_EQ(c.lobbyPlayers, 2u);
    ASSERT_GE(c.playersTeam, 0) << "the player never had a turn\n" << Describe(c);
    ASSERT_NE(std::find(c.tapped.begin(), c.tapped.end(), "BTN_Pause"), c.tapped.end()) << Describe(c);
    EXPECT_NE(c.openedBy, "none") << Describe(c);
    EXPECT_TRUE(c.menuShown) << Describe(c);
    EXPECT_TRUE(c.hudHidden);
    EXPECT_TRUE(c.inputHeld);
}

// A tap on the HUD's pause button, where the HUD drew it near the screen's edge, opens the menu,
// and a tap on the menu's surrender button takes it.
TEST(AppPauseMenuSurrenderTest, ATapOnTheHudsPauseButtonOpensTheMenu)
{
    const Course& c = RunOnce().probe.course;
    ASSERT_TRUE(c.pauseButtonShown) << Describe(c);
    EXPECT_EQ(c.openedBy, "touch") << Describe(c);
    EXPECT_EQ(c.surrenderedBy, "touch") << Describe(c);
}

// Read back from the device: the menu's resume button draws where the match showed before.
TEST(AppPauseMenuSurrenderTest, TheFrameWithTheMenuUpShowsItsResumeButton)
{
    const PauseSurrenderRun& run = RunOnce();
    // A frame taken while no menu showed would differ from the first by the match's own motion.
    ASSERT_TRUE(run.probe.course.menuShown) << Describe(run.probe.course);
    const ScreenFrameKit::Frame* hud = ShotOf(run, kShot_Hud);
    const ScreenFrameKit::Frame* menu = ShotOf(run, kShot_Menu);
    ASSERT_NE(hud, nullptr) << Describe(run.probe.course);
    ASSERT_NE(menu, nullptr) << Describe(run.probe.course);
    EXPECT_GT(ScreenFrameKit::LitShare(*hud), 0.01f) << "the match draws next to nothing";
    EXPECT_GT(ChangedShareIn(*hud, *menu, run.probe.course.resumeButton), 0.1f)
        << "the menu's resume button draws nothing\n" << Describe(run.probe.course);
}

// The menu's surrender gives the player's team up: the menu closes, the team's creatures die and
// the computer wins the round.
TEST(AppPauseMenuSurrenderTest, TheSurrenderGivesThePlayersTeamUpAndTheComputerWins)
{
    const PauseSurrenderRun& run = RunOnce();
    const Course& c = run.probe.course;
    ASSERT_NE(std::find(c.tapped.begin(), c.tapped.end(), "BTN_Surrender"), c.tapped.end()) << Describe(c);
    EXPECT_NE(c.surrenderedBy, "none") << Describe(c);
    EXPECT_GT(c.healthBefore, 0);
    EXPECT_TRUE(c.menuClosed);
    EXPECT_EQ(c.healthAfter, 0) << "the player's team lives on";
    EXPECT_GE(c.roundWinner, 0) << "the round has no winner";
    EXPECT_NE(c.roundWinner, c.playersTeam) << "the team that gave up won";
}

// The round's results follow the surrender, and their frame is not the match's.
TEST(AppPauseMenuSurrenderTest, TheResultsFollowTheSurrender)
{
    const PauseSurrenderRun& run = RunOnce();
    const Course& c = run.probe.course;
    ASSERT_TRUE(c.resultsShown) << "HUD step " << c.hudStateAtEnd << "\n" << Describe(c) << "\n" << run.nslog;
    const ScreenFrameKit::Frame* hud = ShotOf(run, kShot_Hud);
    const ScreenFrameKit::Frame* results = ShotOf(run, kShot_Results);
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(results, nullptr);
    EXPECT_GT(ScreenFrameKit::LitShare(*results), 0.01f) << "the results draw next to nothing";
    EXPECT_GT(ChangedShareIn(*hud, *results), 0.05f) << "the results frame is the HUD's";
}
