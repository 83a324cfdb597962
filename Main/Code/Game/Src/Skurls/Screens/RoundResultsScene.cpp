#include "Skurls/Screens/RoundResultsScene.h"

uint32_t UICallback_RoundResults(cIP2_2DP*, uint32_t)
{
    return 1;
}
