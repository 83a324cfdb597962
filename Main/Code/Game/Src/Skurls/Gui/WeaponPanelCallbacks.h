// The weapon-panel hooks: the game's side of the HUD's grid weapon panel. They list the panel
// team's weapons in the equipment's panel order and rows and give each cell its look, describe
// the selected cell, take a choice to the current creature, and hold the input lock and the
// replay mark while the panel is open. They ask the game through the installed weapon-panel
// link. The UI start-up installs them once; the HUD scenes ask for a reset. Main thread.
#pragma once

#include <cstdint>

class cIP2_2DWeaponPanel;

// Installs the five hooks in the panel's hook slots (again: nothing changes).
void RegisterWeaponPanelCallbacks();
// The next fill clears every cell first.
void RequestWeaponPanelReset();

int32_t WeaponPanelPopulate(cIP2_2DWeaponPanel& panel);
void WeaponPanelDescribe(cIP2_2DWeaponPanel& panel);
// 1 when the selected cell's weapon was taken, else 0.
int32_t WeaponPanelAccept(cIP2_2DWeaponPanel& panel);
void WeaponPanelOpened(cIP2_2DWeaponPanel& panel, int32_t team);
// A team of -1 is any team.
void WeaponPanelClosed(cIP2_2DWeaponPanel& panel, int32_t team);

// The cell looks: 0 available, 1 delayed, 2 not usable now.
struct WeaponPanelLook
{
    float tint[4];
    float brightness;
    bool fullBright;
};
const WeaponPanelLook& GetWeaponPanelLook(uint32_t look);
