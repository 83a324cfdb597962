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
using LocalLobbyKit::ComputersTurn;
using LocalLobbyKit::SeatPlayerAgainstComputer;

// The pause menu is up: it shows and holds the HUD's input.
inline bool MenuOpen()
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    return cache != nullptr && cache->HudInputLocked != 0 && !IsPauseMenuHidden();
}
} // namespace PauseLobbyKit
