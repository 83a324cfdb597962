/*
 * Answers the fort set-up's questions by asking the lobby, the fort list and the local users at
 * each call, and keeps no copy of the answers. Where a fort or gamer is not found, the caller gets
 * false or an empty picture name.
 */
#include "Skurls/WorldSystem/GameFortSetup.h"

#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Catalogue/FortsMan.h"

GameFortSetup& GameFortSetup::Instance()
{
    // Built on the first call and kept until the process ends.
    static GameFortSetup setup;
    return setup;
}

void GameFortSetup::GetFortPlayers(int32_t (&players)[2])
{
    NetSetup::GetLobby().GetFortPlayers(players, 2);
}

int32_t GameFortSetup::GetPlayerAlliance(int32_t player)
{
    const NetSetup& lobby = NetSetup::GetLobby();
    // Two lookups: the player gives an option key, and the key gives the alliance.
    return lobby.GetOption(lobby.GetPlayerOptionKey(player));
}

uint32_t GameFortSetup::GetPlayerFortIndex(int32_t player)
{
    return NetSetup::GetLobby().GetPlayerUserTeam(player, 0).GetFortIndex();
}

int32_t GameFortSetup::GetPlayerFortExtraType(int32_t player)
{
    return static_cast<int32_t>(NetSetup::GetLobby().GetPlayerUserTeam(player, 0).GetFortExtraType());
}

bool GameFortSetup::GetFortName(uint32_t index, XString& name)
{
    const FortsMan* forts = FortsMan::GetInstance();
    const FortData* fort = forts != nullptr ? forts->GetFort(index) : nullptr;
    // A missing list and an unknown index end alike, with the name left untouched.
    if (fort == nullptr)
        return false;
    name = fort->GetPrefab();
    return true;
}

bool GameFortSetup::IsInSession()
{
    return NetSetup::GetLobby().IsInSession();
}

XString GameFortSetup::GetPlayerGamerImageName(int32_t player)
{
    const NetSetup& lobby = NetSetup::GetLobby();
    const HuxPlatform::Gamer* gamer = lobby.GetPlayerGamer(player);
    return gamer != nullptr ? lobby.GetGamerImageName(gamer->GetGamerCode()) : XString("");
}

bool GameFortSetup::IsPlayerAI(int32_t player)
{
    return NetSetup::GetLobby().IsPlayerAI(player);
}

XString GameFortSetup::GetLocalPlayerImageName(int32_t player)
{
    // Tested before the cast, which would turn -1 into 4294967295.
    if (player < 0)
        return XString("");
    const auto seat = static_cast<uint32_t>(player);
    const GamerSibling sibling = UserMan::GetPlayerGamerSibling(seat);
    // A signed-in local gamer comes first, then the seat's rival; a code of 0 means no picture.
    const uint64_t code =
        sibling.IsValid() ? sibling.GetGamer() : UserMan::GetPlayerRival(seat).GetRivalCode();
    return code != 0 ? NetSetup::GetLobby().GetGamerImageName(code) : XString("");
}
