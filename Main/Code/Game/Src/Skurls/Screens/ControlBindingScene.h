// The control-binding scene: the press-a-control prompt of the controls screen. Message 1
// opens the prompt for the action the scene's context selects, 2 listens and writes, 3 resets
// it; every message answers 1.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t ControlBindingScene(cIP2_2DP* item, uint32_t message);
