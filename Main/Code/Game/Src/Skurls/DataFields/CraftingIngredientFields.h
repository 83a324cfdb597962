// The crafting screen's ingredient fields: the list of what can be crafted and, for the chosen
// row, its name, icons, description, the four ingredients its recipe needs and how many the
// primary user has crafted. They read the equipment table, the equipment definitions and the
// user's save data and change nothing.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterCraftingIngredientFields(cIP2_CallbackInterface* callbacks);
