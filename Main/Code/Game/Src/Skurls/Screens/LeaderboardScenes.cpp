#include "Skurls/Screens/LeaderboardScenes.h"

uint32_t UICallback_Leaderboards(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_WeaponsPage(cIP2_2DP*, uint32_t)
{
    return 1;
}
