#include "Skurls/Screens/BootScenes.h"

uint32_t UICallback_FadeScreen(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_InputScreen(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_LegalScreen(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_Credits(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_Blank(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_DockedScreen(cIP2_2DP*, uint32_t)
{
    return 1;
}
