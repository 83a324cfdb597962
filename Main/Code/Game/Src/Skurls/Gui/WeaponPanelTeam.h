// WeaponPanelTeam: the side whose weapon panel the in-game HUD scene shows, -1 when none. The
// HUD scene's callbacks write it; the equipment's panel data reads it so that a side's panel
// shows that side's own reward variants whoever is in play. Main thread.
#pragma once

#include <cstdint>

extern int32_t WeaponPanelTeam;
