#include "Skurls/Screens/PadPairingScene.h"

uint32_t PadPairingScene(cIP2_2DP*, uint32_t)
{
    return 1;
}
