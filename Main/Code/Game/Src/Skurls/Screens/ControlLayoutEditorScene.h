// The on-screen control layout editor scene: entering fills the editor from the live layout,
// each update follows the fingers, the draw pass draws the eight buttons. Messages 1 to 9
// answer 1, any other 0.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t ControlLayoutEditorScene(cIP2_2DP* item, uint32_t message);
