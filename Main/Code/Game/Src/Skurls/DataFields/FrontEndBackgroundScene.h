// The front end's background scene callback, which readies the menus whenever the player
// arrives in the front end: on entering the menus' idle hooks, the first team to edit, the
// local lobby on the first scheme, the user's last theme and settings, and the theme's
// front-end music and ambience started; on leaving the music fades and the two leaderboard
// requests go idle. On each update it takes the request to open the platform's dialogs again
// (set when a loaded match could not start, and by the master menu) and turns the flow's
// platform-dialog switch back on; every message answers 1.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t FrontEndBackgroundScene(cIP2_2DP* root, uint32_t message);
