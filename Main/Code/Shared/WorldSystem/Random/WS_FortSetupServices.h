// WS_FortSetupServices: what the fort set-up of the level generator asks of the game (the lobby,
// the players' teams, the fort list and the local users), through one interface the game
// installs at start-up, so the world library needs nothing of the game. Without one installed
// no fort slot holds a player and no fort is known. The generator's thread calls it during a
// fort generation, while the main thread waits for the generator.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

class WS_FortSetupServices
{
public:
    virtual ~WS_FortSetupServices() = default;

    // The lobby player in each of the two fort slots, -1 where none.
    virtual void GetFortPlayers(int32_t (&players)[2]) = 0;
    // The player's alliance choice in the lobby; -1 when the player has none.
    virtual int32_t GetPlayerAlliance(int32_t player) = 0;
    // The player's team's fort and fort extra (0 none, 1 vehicle, 2 sentry gun, 3 magnet,
    // 4 health crate).
    virtual uint32_t GetPlayerFortIndex(int32_t player) = 0;
    virtual int32_t GetPlayerFortExtraType(int32_t player) = 0;
    // The name of the land prefab of fort definition index; false when there is no such fort.
    virtual bool GetFortName(uint32_t index, XString& name) = 0;
    // Whether a lobby session is active, and the cached picture of a lobby player's gamer ("" when
    // none).
    virtual bool IsInSession() = 0;
    virtual XString GetPlayerGamerImageName(int32_t player) = 0;
    virtual bool IsPlayerAI(int32_t player) = 0;
    // The cached picture of the local user playing the player (by the user's gamer, else by the
    // player's rival); "" when none.
    virtual XString GetLocalPlayerImageName(int32_t player) = 0;

    // The installed services (null: none); the caller keeps them alive while installed.
    static void Install(WS_FortSetupServices* services);
    static WS_FortSetupServices* Get();
};
