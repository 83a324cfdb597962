// A local match started as the player starts it, once start was pressed on the title: the master
// menu's local match entry, the set-up screen's lobby given its players and options through the
// lobby's own setters, a landscape asked of the landscape service (as the set-up's preview asks),
// then Play once the service is idle. What follows is the program's own: the random landscape's
// loading screen builds the match from the lobby, bakes the level and asks for the match.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Schemes/SchemeOptions.h"
#include "host/UIScreen.h"
#include "platform/ios/skurls/ScreenFrameKit.h"

namespace LocalLobbyKit
{
// Frames a screen has shown before it is tapped: its panel has faded in.
constexpr uint32_t kSettle = 40;
// The positions a scheme option's value map is searched over.
constexpr int32_t kMostChoices = 64;

// The position of the scheme option's first choice whose value the test passes (-1: none offered).
template <class Test> int32_t PositionWhere(SchemeOptionMapping option, Test test)
{
    for (int32_t position = 0; position < kMostChoices; ++position)
        if (test(SchemeOptions::GetValueAt(option, position)))
            return position;
    return -1;
}

// The position of the option's choice that beats every other by the order (-1: none offered).
template <class Better> int32_t PositionOfBest(SchemeOptionMapping option, Better better)
{
    int32_t best = -1;
    for (int32_t position = 0; position < kMostChoices; ++position)
    {
        const uint32_t value = SchemeOptions::GetValueAt(option, position);
        if (value > 0 && (best < 0 || better(value, SchemeOptions::GetValueAt(option, best))))
            best = position;
    }
    return best;
}

// The lobby's choice of the scheme option at the position; false when the lobby does not offer it.
inline bool Choose(SchemeOptionMapping option, int32_t position)
{
    if (position < 0)
        return false;
    NetSetup::GetLobby().SetOption(NetSetup::GetSchemeOptionKey(option), position);
    return true;
}

// The scheme option's choice of the value; false when the lobby does not offer it.
inline bool ChooseValue(SchemeOptionMapping option, uint32_t value)
{
    return Choose(option, PositionWhere(option, [value](uint32_t offered) { return offered == value; }));
}

// The offline lobby holding only computer players, one per skill position given (0 the weakest
// to 4 the strongest), each of as many creatures as given; the lobby's players then.
template <size_t N> uint32_t SeatComputers(const int32_t (&skills)[N], uint32_t creatures)
{
    NetSetup& lobby = NetSetup::GetLobby();
    lobby.SetOptionTable(1);
    for (size_t n = 0; n < N; ++n)
        lobby.AddLocalAIPlayer();
    for (int32_t p = int32_t(lobby.GetNumPlayers()) - 1; p >= 0; --p)
        if (!lobby.IsPlayerAI(p))
            lobby.RemoveLocalPlayer(p);
    for (size_t n = 0; n < N && n < lobby.GetNumPlayers(); ++n)
    {
        const int32_t player = int32_t(n);
        lobby.SetOption(lobby.GetPlayerAILevelKey(player), skills[n]);
        // The creature-count option's choices are the counts from 1 up.
        lobby.SetOption(lobby.GetPlayerSkurlCountKey(player), int32_t(creatures) - 1);
    }
    return lobby.GetNumPlayers();
}

// The offline lobby of the signed-in player's seat first and one computer player, the shortest
// turns, the most health (so that one side's turn leaves the other a turn) and one round.
inline void SeatPlayerAgainstComputer()
{
    NetSetup& lobby = NetSetup::GetLobby();
    lobby.SetOptionTable(1);
    bool humanKept = false;
    for (int32_t p = 0; p < int32_t(lobby.GetNumPlayers());)
    {
        if (!lobby.IsPlayerAI(p) && humanKept)
        {
            lobby.RemoveLocalPlayer(p);
            continue;
        }
        humanKept = humanKept || !lobby.IsPlayerAI(p);
        ++p;
    }
    lobby.AddLocalAIPlayer();
    Choose(kMapping_TurnTime, PositionOfBest(kMapping_TurnTime, std::less<uint32_t>()));
    Choose(kMapping_SkurlHealth, PositionOfBest(kMapping_SkurlHealth, std::greater<uint32_t>()));
    ChooseValue(kMapping_NumberOfRounds, 1);
}

// The turn is the computer's (or no turn is under way).
inline bool ComputersTurn()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    return turn == nullptr || turn->IsCurrentTeamComputer();
}

// The screen of a smaller phone (1334 x 750 pixels) for a run that only a part of reads pixels:
// drawing is most of a program frame's cost and grows with the pixels, while the match plays the
// same on any screen. The shipped phone's screen is put back when the run is over.
class SmallerPhoneScreen
{
public:
    SmallerPhoneScreen()
    {
        host::UIScreen::mainScreen().SetSize(host::CGSize{375.0, 667.0}, host::CGSize{750.0, 1334.0});
    }
    ~SmallerPhoneScreen()
    {
        host::UIScreen::mainScreen().SetSize(m_points, m_pixels);
    }
    SmallerPhoneScreen(const SmallerPhoneScreen&) = delete;
    SmallerPhoneScreen& operator=(const SmallerPhoneScreen&) = delete;

private:
    const host::CGSize m_points = host::UIScreen::mainScreen().bounds().size;
    const host::CGSize m_pixels = host::UIScreen::mainScreen().nativeBounds().size;
};

// The taps from the master menu to Play, one screen frame at a time: the set-up's lobby is filled
// by the test's own choices, then the landscape of the rules is asked for.
class StartSteps
{
public:
    StartSteps(const RLGRules& rules, std::function<void()> fillLobby) : m_rules(rules), m_fill(std::move(fillLobby)) {}

    // True from the frame Play was tapped on.
    bool Frame(ScreenFrameKit::Hands& hands, const cIP2_RFlowSystem* flow, const std::string& name,
               uint32_t shownFor)
    {
        if (m_step == kPlayed || shownFor < kSettle)
            return m_step == kPlayed;
        if (m_step == kMenu && name == "MasterMenu")
        {
            hands.Tap(flow, "BTN_LocalMatch");
            m_step = kSetUp;
        }
        else if (m_step == kSetUp && name == "LocalSetUp")
        {
            m_fill();
            RandomLandscapeGenerator::GetInstance()->StartGeneration(m_rules);
            m_step = kWaitLandscape;
        }
        else if (m_step == kWaitLandscape && name == "LocalSetUp" &&
                 !RandomLandscapeGenerator::GetInstance()->IsBusy())
        {
            hands.Tap(flow, "BTN_Play_01");
            m_step = kPlayed;
        }
        return m_step == kPlayed;
    }

    bool Played() const { return m_step == kPlayed; }

private:
    enum Step
    {
        kMenu,
        kSetUp,
        kWaitLandscape,
        kPlayed,
    };

    const RLGRules m_rules;
    const std::function<void()> m_fill;
    Step m_step = kMenu;
};
} // namespace LocalLobbyKit
