// The mission loading scene: its callback hands each message to MissionLoadState (1 enter,
// 2 update, 3 exit, 6 the graphical pass) and answers 1.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t UICallback_Loading_Mission(cIP2_2DP* root, uint32_t message);
