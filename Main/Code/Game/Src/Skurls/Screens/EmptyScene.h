// The scene callback of scenes that need the game for nothing: it only tells the flow that the
// scene is there.
#pragma once

#include <cstdint>

class cIP2_2DP;

// 1 for any item and message; 0 for a null item.
uint32_t UICallback_Empty(cIP2_2DP* root, uint32_t message);
