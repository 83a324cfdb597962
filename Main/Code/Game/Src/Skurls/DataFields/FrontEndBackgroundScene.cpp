#include "Skurls/DataFields/FrontEndBackgroundScene.h"

uint32_t FrontEndBackgroundScene(cIP2_2DP*, uint32_t)
{
    return 1;
}
