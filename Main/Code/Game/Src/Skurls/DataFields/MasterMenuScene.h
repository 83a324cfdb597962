// The scene callback of the front-end menu scene whose root item is "MNU_Master": on entering,
// the front-end screen record keeps the menu's root, scene, context and master item, and a
// pending entry animation plays. Main thread.
#pragma once

#include <cstdint>

class cIP2_2DP;

// 1 for every message.
uint32_t MasterMenuScene(cIP2_2DP* root, uint32_t message);
