#include "Skurls/Screens/MatchStartScene.h"

bool m_bSpecFailed = false;

uint32_t UICallback_Loading_Random_Landscape(cIP2_2DP*, uint32_t)
{
    return 1;
}
