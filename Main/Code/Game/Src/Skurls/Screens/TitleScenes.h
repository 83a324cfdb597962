// The title, lobby set-up and small menu scenes.
// Its callbacks are still to be built: each answers as its kind does when
// nothing happens (a scene 1, a dialog 0, which leaves it open) and keeps no state.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t UICallback_LobbyWait(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_TitleScreen(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_QuitScreen(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_LocalMultiplayerSetup(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_GamerCard(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_OKScreen(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_LandscapePreview(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_ListenerScreen(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_TabsScreen(cIP2_2DP* root, uint32_t message);
