#include "Skurls/Screens/TitleScenes.h"

uint32_t UICallback_LobbyWait(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_TitleScreen(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_QuitScreen(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_LocalMultiplayerSetup(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_GamerCard(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_OKScreen(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_LandscapePreview(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_ListenerScreen(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_TabsScreen(cIP2_2DP*, uint32_t)
{
    return 1;
}
