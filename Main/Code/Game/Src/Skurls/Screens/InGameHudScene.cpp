#include "Skurls/Screens/InGameHudScene.h"

uint32_t UICallback_InGameHUD(cIP2_2DP*, uint32_t)
{
    return 1;
}
