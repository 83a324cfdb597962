// The in-match weapon panel's fields: the grid of equipment by panel position, each cell's
// icon, ammunition and delay, the prompt and the long description, the team's inventory order
// and the crafting slots. The team shown is the HUD's panel team; they ask the game through the
// installed weapon-panel link.
#pragma once

#include <cstdint>

class cIP2_CallbackInterface;
class cIP2_2DP;

// Registers the fields in their order; 1.
bool RegisterWeaponPanelFields(cIP2_CallbackInterface* callbacks);
// The icon a cell of that context shows now: its usable or its delayed image, or 0 (the
// default texture) when the team cannot use it now, has none left or the level forbids it.
uint32_t GetWeaponPanelCellIcon(uint32_t context);
// The grid item the prompt field highlighted last; null once it is gone.
cIP2_2DP* GetWeaponPanelHighlight();
