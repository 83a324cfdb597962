#include "Skurls/Screens/FadeScene.h"

uint32_t FadeScene(cIP2_2DP*, uint32_t)
{
    return 1;
}
