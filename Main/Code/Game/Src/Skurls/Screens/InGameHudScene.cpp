#include "Skurls/Screens/InGameHudScene.h"

#include "Skurls/Gui/WeaponPanelTeam.h"

uint32_t UICallback_InGameHUD(cIP2_2DP*, uint32_t)
{
    return 1;
}

int32_t GetWeaponPanelTeam()
{
    return WeaponPanelTeam;
}
