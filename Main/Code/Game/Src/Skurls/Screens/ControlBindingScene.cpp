#include "Skurls/Screens/ControlBindingScene.h"

uint32_t ControlBindingScene(cIP2_2DP*, uint32_t)
{
    return 1;
}
