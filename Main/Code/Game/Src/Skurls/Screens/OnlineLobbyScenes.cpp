#include "Skurls/Screens/OnlineLobbyScenes.h"

uint32_t UICallback_OnlineLobby(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_OnlineLobbyReady(cIP2_2DP*, uint32_t)
{
    return 1;
}
