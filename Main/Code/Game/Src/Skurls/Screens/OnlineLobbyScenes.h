// The online lobby screens: the full lobby (players, options, landscape, scheme dialogs and a
// quit dialog) and the simpler ready lobby. Both keep the screen in step with the lobby
// service: they lock it once everybody is ready, turn the host's landscape options into the
// land the generator builds (options naming land this machine lacks are refused and the local
// ready withdrawn), show the theme's pictures and take back a ready that something invalidated.
// One record per open screen (by its root), the cached rules carried to the next visit.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t UICallback_OnlineLobby(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_OnlineLobbyReady(cIP2_2DP* root, uint32_t message);
