/*
 * Holds the one shared panel side, starting at -1 for none.
 */
#include "Skurls/Gui/WeaponPanelTeam.h"

int32_t WeaponPanelTeam = -1;
