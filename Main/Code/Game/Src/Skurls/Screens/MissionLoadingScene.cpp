/*
 * Passes each scene message on to the shared MissionLoadState and returns Dispatch's answer.
 */
#include "Skurls/Screens/MissionLoadingScene.h"

#include "Skurls/Screens/MissionLoadState.h"

uint32_t UICallback_Loading_Mission(cIP2_2DP* root, uint32_t message)
{
    return UICBInterface_ALL_SCENE::Dispatch(MissionLoadState::Get(), root, message);
}
