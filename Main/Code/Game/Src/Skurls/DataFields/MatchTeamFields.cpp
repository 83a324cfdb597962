#include "Skurls/DataFields/MatchTeamFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t MatchTeamName(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchTeamRow(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchTeamHealth(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchTeamList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchCurrentTeam(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchTeamsByPlacing(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchTeamKills(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchTeamSkurlsLost(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchTeamDamage(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchPlayerPicture(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchPlacingBadge(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchPlayerName(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchHeadModel(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchDanceModel(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchAwardIcon(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchAwardName(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchTeamOrPlayerName(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t HotSeatPrepareText(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchRoundsWon(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchGamerCard(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t MatchLocalPlayerSlot(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {77, &MatchTeamName},
    {78, &MatchTeamRow},
    {79, &MatchTeamHealth},
    {139, &MatchTeamList},
    {140, &MatchCurrentTeam},
    {142, &MatchTeamsByPlacing},
    {143, &MatchTeamKills},
    {144, &MatchTeamSkurlsLost},
    {145, &MatchTeamDamage},
    {161, &MatchPlayerPicture},
    {178, &MatchPlacingBadge},
    {360, &MatchPlayerName},
    {361, &MatchHeadModel},
    {364, &MatchDanceModel},
    {422, &MatchAwardIcon},
    {423, &MatchAwardName},
    {462, &MatchTeamOrPlayerName},
    {463, &HotSeatPrepareText},
    {477, &MatchRoundsWon},
    {562, &MatchGamerCard},
    {568, &MatchLocalPlayerSlot},
};
} // namespace

bool RegisterMatchTeamFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
