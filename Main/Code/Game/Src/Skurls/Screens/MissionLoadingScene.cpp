#include "Skurls/Screens/MissionLoadingScene.h"

uint32_t UICallback_Loading_Mission(cIP2_2DP*, uint32_t)
{
    return 1;
}
