// The crafting page of the weapon panel: the team's stock of the four ingredients, a weapon's
// costs, dismantle yield, description and the weapons it crafts into, and the button that
// cancels the team's crafting. The team is the HUD's panel team; they ask the game through the
// installed weapon-panel link.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterCraftingFields(cIP2_CallbackInterface* callbacks);
