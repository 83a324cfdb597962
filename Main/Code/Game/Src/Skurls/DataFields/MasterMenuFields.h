// The front-end master menu's file of fields: it holds no data fields yet, only the scene
// callback of the menu scene whose root item is "MNU_Master".
#pragma once

#include <cstdint>

class cIP2_2DP;
class cIP2_CallbackInterface;

// Registers nothing; 1.
bool RegisterMasterMenuFields(cIP2_CallbackInterface* callbacks);

// The master menu scene's callback; still to be built: 1 for every message, no state.
uint32_t MasterMenuScene(cIP2_2DP* root, uint32_t message);
