#include "Skurls/DataFields/LobbyFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t LobbyReserved(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbySchemeName(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyPlayerAlliance(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyPlayerColour(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyMaxPlayers(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyPlayerCount(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyPrivacy(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyInvite(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyHandled(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyReady(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyPlayerList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyTurnTime(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyRoundTimer(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyMaxPlayersChecked(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyRounds(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyTeleportIn(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyTurnTimeList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyRoundTimerList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyRoundsList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyMaxPlayersList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyTeleportInList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyLocalPlayer(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyLeave(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbySchemeList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyRerollLandscape(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyThemeList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyTheme(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyPlayerTeamList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyPlayerTeam(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyAllianceList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyColourList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyHealthList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyHealth(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyOptionText(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyWeaponAmmo(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyWeaponDelay(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyWeaponCanDrop(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyClearId(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {108, &LobbyReserved},
    {109, &LobbyReserved},
    {110, &LobbyReserved},
    {111, &LobbyReserved},
    {113, &LobbyReserved},
    {114, &LobbyReserved},
    {115, &LobbyReserved},
    {118, &LobbyReserved},
    {121, &LobbyReserved},
    {122, &LobbyReserved},
    {125, &LobbyReserved},
    {127, &LobbyReserved},
    {504, &LobbyReserved},
    {505, &LobbyReserved},
    {506, &LobbyReserved},
    {507, &LobbyReserved},
    {508, &LobbyReserved},
    {112, &LobbySchemeName},
    {116, &LobbyPlayerAlliance},
    {117, &LobbyPlayerColour},
    {119, &LobbyMaxPlayers},
    {120, &LobbyPlayerCount},
    {123, &LobbyPrivacy},
    {124, &LobbyInvite},
    {126, &LobbyHandled},
    {128, &LobbyReady},
    {173, &LobbyPlayerList},
    {203, &LobbyTurnTime},
    {204, &LobbyRoundTimer},
    {205, &LobbyMaxPlayersChecked},
    {206, &LobbyRounds},
    {207, &LobbyTeleportIn},
    {246, &LobbyTurnTimeList},
    {247, &LobbyRoundTimerList},
    {248, &LobbyRoundsList},
    {249, &LobbyMaxPlayersList},
    {250, &LobbyTeleportInList},
    {251, &LobbyLocalPlayer},
    {252, &LobbyLeave},
    {315, &LobbySchemeList},
    {343, &LobbyRerollLandscape},
    {344, &LobbyThemeList},
    {345, &LobbyTheme},
    {346, &LobbyPlayerTeamList},
    {347, &LobbyPlayerTeam},
    {348, &LobbyAllianceList},
    {349, &LobbyColourList},
    {555, &LobbyHealthList},
    {556, &LobbyHealth},
    {570, &LobbyOptionText},
    {571, &LobbyOptionText},
    {572, &LobbyOptionText},
    {573, &LobbyOptionText},
    {574, &LobbyOptionText},
    {575, &LobbyOptionText},
    {576, &LobbyOptionText},
    {577, &LobbyOptionText},
    {578, &LobbyOptionText},
    {579, &LobbyOptionText},
    {580, &LobbyOptionText},
    {581, &LobbyOptionText},
    {582, &LobbyOptionText},
    {583, &LobbyOptionText},
    {584, &LobbyOptionText},
    {585, &LobbyOptionText},
    {586, &LobbyOptionText},
    {587, &LobbyOptionText},
    {588, &LobbyOptionText},
    {589, &LobbyOptionText},
    {590, &LobbyOptionText},
    {591, &LobbyOptionText},
    {592, &LobbyOptionText},
    {593, &LobbyOptionText},
    {594, &LobbyOptionText},
    {595, &LobbyOptionText},
    {599, &LobbyOptionText},
    {600, &LobbyOptionText},
    {601, &LobbyOptionText},
    {602, &LobbyOptionText},
    {603, &LobbyOptionText},
    {704, &LobbyOptionText},
    {705, &LobbyOptionText},
    {709, &LobbyOptionText},
    {596, &LobbyWeaponAmmo},
    {597, &LobbyWeaponDelay},
    {598, &LobbyWeaponCanDrop},
    {666, &LobbyClearId},
};
} // namespace

bool RegisterLobbyFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
