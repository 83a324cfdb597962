// The in-match HUD scene.
// Its callbacks are still to be built: each answers as its kind does when
// nothing happens (a scene 1, a dialog 0, which leaves it open) and keeps no state.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t UICallback_InGameHUD(cIP2_2DP* root, uint32_t message);

// The side whose weapon panel the HUD shows; -1 when none.
int32_t GetWeaponPanelTeam();
