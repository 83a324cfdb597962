// The debug menu's fields: switches for diagnostic displays (shown through the request's value,
// flipped on commit) and cheats. Game-variable switches are written back as "true" or "false"
// so the rest of the game reads them as if GameOptions.txt had given them. No cheat acts in a
// network match: it would split the machines' simulations.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterDebugFields(cIP2_CallbackInterface* callbacks);
// The run's start: the end-round cheat not yet used, the network refusal not yet logged.
void ResetDebugFields();
