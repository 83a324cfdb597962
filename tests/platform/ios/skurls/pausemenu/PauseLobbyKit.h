// What the pause menu's program tests share: the lobby of the signed-in player against one
// computer player, and the match state their probes read each frame.
#pragma once

#include <cstdint>
#include <functional>

#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Schemes/SchemeOptions.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "platform/ios/skurls/LocalLobbyKit.h"

namespace PauseLobbyKit
{
// The signed-in player's seat first and one computer player, the shortest turns, one round; the
// most health, so that the computer's turns leave the player a turn to give up in.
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
    LocalLobbyKit::Choose(kMapping_TurnTime, LocalLobbyKit::PositionOfBest(kMapping_TurnTime, std::less<uint32_t>()));
    LocalLobbyKit::Choose(kMapping_SkurlHealth,
                          LocalLobbyKit::PositionOfBest(kMapping_SkurlHealth, std::greater<uint32_t>()));
    LocalLobbyKit::ChooseValue(kMapping_NumberOfRounds, 1);
}

inline bool ComputersTurn()
{
    const BaseTurnStats* turn = BaseTurnStats::GetInstance();
    return turn == nullptr || turn->IsCurrentTeamComputer();
}

// The pause menu is up: it shows and holds the HUD's input.
inline bool MenuOpen()
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    return cache != nullptr && cache->HudInputLocked != 0 && !IsPauseMenuHidden();
}
} // namespace PauseLobbyKit
