// A local match as the player starts it on the shipped bundle, and what the tests of that path
// read of it: start pressed on the title with a pad, the master menu's local match entry, the
// set-up screen's lobby of the signed-in player and one computer player, the shortest turns, the
// most health and one round, a landscape of the data set's theme asked of the landscape service,
// then Play. The probe records the loading screen's states and the match it built, takes a frame
// once the HUD has shown over the match (with where the turn clock and the teams' health bars
// lie), and in the player's turn presses the pad's weapon-panel button and reads who owns the
// panel. A probe made from it may look at every frame once Play was tapped, edit the match once
// it is described and decide when the run stops once those reads are done.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Skurls/Creature/Skurl.h"
#include "Skurls/Creature/SkurlMan.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "host/DisplayLink.h"
#include "host/GCController.h"
#include "platform/ios/skurls/LocalLobbyKit.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TapProbeKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "platform/ios/skurls/aimatch/ComputerMatchKit.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/WeaponPanel/cIP2_2DWeaponPanel.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace MatchStartKit
{
// Frames the HUD has shown over the match before its frame is taken.
constexpr uint32_t kHudSettle = 60;
// Where a lobby's creatures wait until the placement puts them on the land.
constexpr float kUnplacedY = 50000.0f;
// Frames the pad's button is held, and frames after it is let go before the panel is read.
constexpr uint32_t kButtonHeld = 3;
constexpr uint32_t kPanelSettle = 30;
// Frames more a panel still sliding open is given to reach its place.
constexpr uint32_t kPanelSlide = 30;

// Where an item of the shown HUD lies on the screen (scenes' centred units, y up).
struct Box
{
    bool found = false, showing = false;
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
};

// The HUD's items whose pixels the frame is read at: the turn clock and the two teams' health bars.
constexpr const char* kHudItems[] = {"TXT_TurnTime_01", "MNU_HealthBar_01", "MNU_HealthBar_02"};
constexpr size_t kHudItemCount = sizeof(kHudItems) / sizeof(kHudItems[0]);

// The weapon panel after the pad's button in the player's turn.
struct PanelPress
{
    bool pressed = false;
    int32_t currentTeam = -1, hudState = -1;
    uint32_t panelState = ~0u;
    int32_t panelTeam = -2;
    // Where the panel lay when read, where it rests closed and where it rests open.
    float x = 0.0f, home = 0.0f, openX = 0.0f;
    // The HUD's step, the turn's team and whether a computer plays it, as each changed.
    std::vector<std::string> trace;
};

// What the loading screen and the match behind it held.
struct Loading
{
    std::vector<uint32_t> states;
    std::string theme;
    uint32_t teams = 0, alliances = 0, roundsToWin = 0, placementMode = 0, creaturesPerTeam = 0;
    uint32_t generatedNodes = 0, themeImages = 0;
    bool roundOpened = false, hudShown = false, fadingOutOverOpenRound = false;
    uint32_t solidPixels = 0;
    uint32_t creatures = 0, placed = 0;
    int32_t teamHealth[2] = {-1, -1};
    uint32_t turnState = ~0u;
    // The HUD shown: its scene's file, its step, the turn clock's text and where its items lie.
    std::string hudFile, turnClock;
    int32_t hudState = -1;
    Box hudItems[kHudItemCount];
};

// The shown scene's item of the name, if it is the kind asked for.
template <class Item = cIP2_2DP> const Item* ShownItem(const char* name)
{
    const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetPublished();
    const cIP2_2DScene* scene = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
    return scene != nullptr ? dynamic_cast<const Item*>(scene->GetItemByName(name)) : nullptr;
}

class MatchStartProbe : public TapProbe
{
public:
    void OnScreenFrame(const cIP2_RFlowSystem* flow, const std::string& name, uint32_t shownFor) override
    {
        if (step >= kPlayed)
        {
            Watch(name, shownFor);
            OnPlayedFrame(name, shownFor);
        }
        else if (starting.Frame(hands, flow, name, shownFor))
            step = kPlayed;
    }

    LocalLobbyKit::StartSteps starting{ComputerMatchKit::LevelRules(), [this] { FillLobby(); }};
    Loading loading;
    PanelPress panel;
    uint32_t lobbyPlayers = 0;
    bool humanFirst = false;
    std::shared_ptr<host::GCController> pad;

    // The reads of the HUD are done: its frame taken and the panel read (or the round over first).
    bool ReadsDone() const { return step == kDone && !hands.IsGrabbing(); }

protected:
    // Whether the probe takes its frames and presses the panel's button (else it only watches).
    bool readsHud = true;

    // Each frame once Play was tapped, after the probe's own look.
    virtual void OnPlayedFrame(const std::string& name, uint32_t shownFor)
    {
        (void)name;
        (void)shownFor;
        if (ReadsDone())
            host::DisplayLink::Main().Stop();
    }
    // The match described from the lobby and the level checked, before the loading screen's
    // update of the frame asks for it.
    virtual void OnMatchDescribed() {}

private:
    enum Step
    {
        kStarting,
        kPlayed,
        kLoadingGrabbed,
        kHudGrabbed,
        kPlayersTurn,
        kDone
    };

    // The lobby's offline options: the signed-in player's seat first and one computer player,
    // one round to win.
    void FillLobby()
    {
        LocalLobbyKit::SeatPlayerAgainstComputer();
        const NetSetup& lobby = NetSetup::GetLobby();
        lobbyPlayers = lobby.GetNumPlayers();
        humanFirst = lobbyPlayers > 0 && !lobby.IsPlayerAI(0);
    }

    void Watch(const std::string& name, uint32_t shownFor)
    {
        const NUI_Cache* cache = NUI_Cache::GetInstance();
        const uint32_t state = cache != nullptr ? cache->LoadingState : ~0u;
        // Until the scene's entry the state is the front end's (none).
        if (name == "LoadingRandomLandscape" && state != 0 && (loading.states.empty() || loading.states.back() != state))
            loading.states.push_back(state);
        // The match described and the landscape checked: the bake takes the world graph from here.
        if (state == NUI_Cache::kFadeToLevel && loading.teams == 0)
        {
            loading.teams = MatchSpec::GetNumTeams();
            loading.alliances = MatchSpec::GetNumAlliances();
            loading.roundsToWin = MatchSpec::GetRoundsToWin();
            loading.theme = static_cast<const char*>(MatchSpec::GetWorldTheme());
            loading.placementMode = MatchSpec::GetSkurlPlacementMode(0, 0);
            loading.creaturesPerTeam = MatchSpec::GetTeamSkurlCount(0);
            const WS_SceneGraph& graph = WS_System::GetInstance()->GetWorldSceneGraph();
            for (uint32_t i = 0; i <= WS_SceneGraph::kMaxNodes; ++i)
                loading.generatedNodes += graph.GetNode(i) != nullptr ? 1u : 0u;
            loading.themeImages = ComputerMatchKit::CountThemeImages();
            OnMatchDescribed();
        }
        if (readsHud && step == kPlayed && name == "LoadingRandomLandscape" && state == NUI_Cache::kLoadingMission)
        {
            hands.Grab();
            step = kLoadingGrabbed;
            return;
        }
        if (cache != nullptr && cache->RoundOpened != 0 && !loading.roundOpened)
        {
            loading.roundOpened = true;
            loading.solidPixels = WS_System::GetInstance()->GetCollisionManager()->GetSolidPixelCount();
        }
        if (loading.roundOpened && name == "LoadingRandomLandscape" && state == NUI_Cache::kWaitFadeToLevel)
            loading.fadingOutOverOpenRound = true;
        if (name == "HUD" && !loading.hudShown)
            loading.hudShown = true;
        if (!readsHud)
            return;
        if (step == kLoadingGrabbed && name == "HUD" && shownFor >= kHudSettle)
        {
            ReadMatch();
            ReadHud();
            hands.Grab();
            step = kHudGrabbed;
        }
        else if (step == kHudGrabbed && name == "HUD")
            PressPanelButton();
    }

    void ReadHud()
    {
        const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetPublished();
        const cIP2_2DScene* scene = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
        if (scene == nullptr)
            return;
        loading.hudFile = scene->GetFilename().GetString() != nullptr ? scene->GetFilename().GetString() : "";
        loading.hudState = GetHudState();
        for (size_t i = 0; i < kHudItemCount; ++i)
            if (const cIP2_2DP* item = scene->GetItemByName(kHudItems[i]))
            {
                Box& box = loading.hudItems[i];
                box.found = true;
                box.showing = item->IsShown();
                item->GetScreenBounds(&box.left, &box.bottom, &box.right, &box.top);
                if (const auto* text = i == 0 ? dynamic_cast<const cIP2_2DTxt*>(item) : nullptr)
                    loading.turnClock = text->GetText();
            }
    }

    // Once the player's team has the turn, the pad's weapon-panel button goes down and up; the
    // panel is read a little later.
    void PressPanelButton()
    {
        if (!panel.pressed)
        {
            const BaseTurnStats* turn = BaseTurnStats::GetInstance();
            const int32_t state = GetHudState(), team = BaseTurnStats::GetCurrentTeam();
            const bool computer = turn != nullptr && turn->IsCurrentTeamComputer();
            const std::string seen = std::to_string(state) + "/" + std::to_string(team) + (computer ? "c" : "");
            if (panel.trace.empty() || panel.trace.back() != seen)
                panel.trace.push_back(seen);
            // The round over before the player's turn: nothing more to read.
            if (state == kHud_RoundOver)
                step = kDone;
            if (state != kHud_InTurn || computer || !pad)
                return;
            panel.pressed = true;
            panel.currentTeam = BaseTurnStats::GetCurrentTeam();
            pad->extendedGamepad()->buttonB()->setValue(1.0f);
            pressedFor = 0;
            return;
        }
        ++pressedFor;
        if (pressedFor == kButtonHeld)
            pad->extendedGamepad()->buttonB()->setValue(0.0f);
        if (pressedFor < kButtonHeld + kPanelSettle)
            return;
        const auto* item = ShownItem<cIP2_2DWeaponPanel>("WeaponPanel");
        if (item != nullptr && item->GetState() == cIP2_2DWeaponPanel::kState_Opening &&
            pressedFor < kButtonHeld + kPanelSettle + kPanelSlide)
            return;
        panel.hudState = GetHudState();
        panel.panelTeam = GetWeaponPanelTeam();
        if (item != nullptr)
        {
            panel.panelState = item->GetState();
            panel.x = item->GetX();
            panel.home = item->GetHome()[0];
            panel.openX = item->GetTarget()[0];
        }
        hands.Grab();
        step = kDone;
    }

    void ReadMatch()
    {
        loading.turnState = ComputerMatchKit::MatchProbe::TurnState();
        if (SkurlMan* creatures = SkurlMan::GetInstance())
            for (uint32_t i = 0; i < creatures->GetCount(); ++i)
                if (auto* creature = dynamic_cast<Skurl*>(creatures->GetSkurl(i)))
                {
                    ++loading.creatures;
                    const XVector2f at = creature->GetWorldPosition();
                    loading.placed += std::abs(at.y) < kUnplacedY / 2.0f ? 1u : 0u;
                }
        if (const BaseRoundStats* round = BaseRoundStats::GetInstance())
            for (uint32_t t = 0; t < 2; ++t)
                loading.teamHealth[t] = round->GetTeamHealth(t);
    }

    Step step = kStarting;
    uint32_t pressedFor = 0;
};

// The program run on the bundle with the run's probe (its member `probe`, a MatchStartProbe),
// the player signed in on the pad that later asks for the weapon panel; the UI's log lines of the
// run kept in the run's `uiLog`.
template <class Run> void RunWithPad(Run* run, const std::string& bundle, int frames)
{
    host::GCController::DisconnectAll();
    run->probe.pad = host::GCController::Make("Player", false, false, true);
    host::GCController::Connect(run->probe.pad);
    run->probe.press = TitlePressKit::StartPress(TitlePressKit::By::kPad);
    run->probe.press.UsePad(run->probe.pad);
    SteppedClockKit::DisplayFrames() = 0;
    UiLogCapture log;
    SteppedClockKit::RunOnBundle(bundle, &run->probe, frames, run);
    run->probe.press.Release();
    run->uiLog = log.Lines();
    host::GCController::DisconnectAll();
}

inline bool Within(const uint8_t* p, const uint8_t rgb[3], int32_t by)
{
    return std::abs(p[0] - rgb[0]) <= by && std::abs(p[1] - rgb[1]) <= by && std::abs(p[2] - rgb[2]) <= by;
}

// The points of the frame inside a box (every 2 units) whose colour is within 40 of the one given
// and, with a background, not within 16 of it: a panel near the colour is not taken for what is
// drawn on it.
inline uint32_t PixelsOf(const ScreenFrameKit::Frame& frame, const Box& box, const uint8_t rgb[3],
                         const uint8_t* background = nullptr)
{
    uint32_t n = 0;
    for (float y = box.bottom; y <= box.top; y += 2.0f)
        for (float x = box.left; x <= box.right; x += 2.0f)
            if (const uint8_t* p = frame.At(x, y))
                n += Within(p, rgb, 40) && (background == nullptr || !Within(p, background, 16)) ? 1u : 0u;
    return n;
}

inline std::string Describe(const Box& box)
{
    return "[" + std::to_string(box.left) + ", " + std::to_string(box.bottom) + " .. " + std::to_string(box.right) +
           ", " + std::to_string(box.top) + "]";
}

// Read back from the device: the turn clock's digits in its colour (white while a turn's clock
// runs, the scheme's time in its dimmer colour otherwise) and each team's full health bar in its
// team's colour, where those items lie.
inline void ExpectTurnClockAndBothTeamPanels(const ScreenFrameKit::Frame& frame, const Loading& l)
{
    constexpr uint8_t kWhite[3] = {255, 255, 255}, kSchemeTime[3] = {0x9D, 0x9D, 0x7D};
    // Each team's bar in its own colour.
    constexpr uint8_t kBarColour[2][3] = {{51, 204, 51}, {230, 51, 51}};
    const bool running = l.hudState == kHud_InTurn || l.hudState == kHud_Retreat;
    // An item not found leaves an empty box at the centre, where a stray pixel could pass.
    for (size_t i = 0; i < kHudItemCount; ++i)
        EXPECT_TRUE(l.hudItems[i].found && l.hudItems[i].showing) << kHudItems[i] << " is not shown on the HUD";
    const Box& clock = l.hudItems[0];
    // The timer's panel behind the digits, at the clock's corner.
    const uint8_t* panel = frame.At(clock.left, clock.bottom);
    EXPECT_GT(PixelsOf(frame, clock, running ? kWhite : kSchemeTime, panel), 10u)
        << "no digits of the turn clock (\"" << l.turnClock << "\", HUD step " << l.hudState << ") at " << Describe(clock);
    for (size_t bar : {size_t(1), size_t(2)})
    {
        // The bars reach off the screen's left edge: the part on it.
        Box box = l.hudItems[bar];
        box.left = std::max(box.left, -940.0f);
        const float points = (box.right - box.left) * (box.top - box.bottom) / 4.0f;
        EXPECT_GT(float(PixelsOf(frame, box, kBarColour[bar - 1])), points * 0.5f)
            << kHudItems[bar] << " is not drawn at " << Describe(box);
    }
}

// The pad's button in the player's turn opened the weapon panel for the player's team (the
// first seat), and the HUD says that team owns it.
inline void ExpectPanelOpenedForTheFirstTeam(const PanelPress& p)
{
    ASSERT_TRUE(p.pressed) << "the player's team never had its turn under the HUD: " << testing::PrintToString(p.trace);
    EXPECT_EQ(p.currentTeam, 0) << "the player's seat is the first: " << testing::PrintToString(p.trace);
    // Open, not still on its way: a panel that never slides cannot be used.
    EXPECT_EQ(p.panelState, cIP2_2DWeaponPanel::kState_Open) << "HUD step " << p.hudState << ", at x " << p.x
                                                             << " from " << p.home << " to " << p.openX;
    EXPECT_LT(p.openX, p.home - 1.0f) << "the open place is in from the edge";
    EXPECT_NEAR(p.x, p.openX, 0.5f) << "closed at " << p.home;
    EXPECT_EQ(p.panelTeam, 0) << "the panel's owner";
}
} // namespace MatchStartKit
