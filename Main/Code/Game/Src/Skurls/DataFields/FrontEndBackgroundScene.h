// The front end's background scene callback, which readies the menus whenever the player
// arrives in the front end. Still to be built: 1 for every message, no state.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t FrontEndBackgroundScene(cIP2_2DP* root, uint32_t message);
