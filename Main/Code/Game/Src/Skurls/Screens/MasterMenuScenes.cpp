#include "Skurls/Screens/MasterMenuScenes.h"

uint32_t UICallback_MasterMenu(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_DisplayCountdown(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_NetworkErrorDialog(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_LeaderboardAccessPoint(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_InviteDialog(cIP2_2DP*, uint32_t)
{
    return 1;
}
