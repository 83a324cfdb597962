// The boot, credits and pass-through scenes.
// Its callbacks are still to be built: each answers as its kind does when
// nothing happens (a scene 1, a dialog 0, which leaves it open) and keeps no state.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t UICallback_FadeScreen(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_InputScreen(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_LegalScreen(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_Credits(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_Blank(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_DockedScreen(cIP2_2DP* root, uint32_t message);
