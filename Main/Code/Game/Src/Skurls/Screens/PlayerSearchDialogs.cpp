#include "Skurls/Screens/PlayerSearchDialogs.h"

uint32_t UICallback_Search1v1PlayersDialog(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_Matchmaking(cIP2_2DP*, uint32_t)
{
    return 1;
}
