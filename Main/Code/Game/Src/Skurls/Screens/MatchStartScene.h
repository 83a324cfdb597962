// The random-landscape loading scene that starts a match from the front end.
// Its callbacks are still to be built: each answers as its kind does when
// nothing happens (a scene 1, a dialog 0, which leaves it open) and keeps no state.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t UICallback_Loading_Random_Landscape(cIP2_2DP* root, uint32_t message);

// Set when the match description could not be received for the match being started; the
// receive is still to be built, so it stays clear.
extern bool m_bSpecFailed;
