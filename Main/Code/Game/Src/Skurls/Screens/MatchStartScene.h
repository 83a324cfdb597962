// The random-landscape loading scene that starts a match from the front end: its callback hands
// each message to RandomLandscapeLoadState (1 enter, 2 update, 3 exit, 6 the graphical pass,
// 9 the flow leaving the scene) and answers 1.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t UICallback_Loading_Random_Landscape(cIP2_2DP* root, uint32_t message);

// Set when the match description could not be received for the match being started; cleared
// when the scene is entered.
extern bool m_bSpecFailed;
