// GameFortSetup: what the level generator's fort set-up asks of the game, answered from the
// lobby (fort slots, alliances, teams, pictures), the fort list and the local users. The
// application's start-up installs it into the world system.
#pragma once

#include "WorldSystem/Random/WS_FortSetupServices.h"

class GameFortSetup : public WS_FortSetupServices
{
public:
    // The process's one, installed by the start-up.
    static GameFortSetup& Instance();

    void GetFortPlayers(int32_t (&players)[2]) override;
    int32_t GetPlayerAlliance(int32_t player) override;
    uint32_t GetPlayerFortIndex(int32_t player) override;
    int32_t GetPlayerFortExtraType(int32_t player) override;
    bool GetFortName(uint32_t index, XString& name) override;
    bool IsInSession() override;
    XString GetPlayerGamerImageName(int32_t player) override;
    bool IsPlayerAI(int32_t player) override;
    XString GetLocalPlayerImageName(int32_t player) override;
};
