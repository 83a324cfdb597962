/*
 * Passes the random-landscape loading scene's messages to one shared state object through the
 * common dispatcher.
 */
#include "Skurls/Screens/MatchStartScene.h"

#include "Skurls/Screens/RandomLandscapeLoadState.h"

bool m_bSpecFailed = false;

uint32_t UICallback_Loading_Random_Landscape(cIP2_2DP* root, uint32_t message)
{
    return UICBInterface_ALL_SCENE::Dispatch(RandomLandscapeLoadState::Get(), root, message);
}
