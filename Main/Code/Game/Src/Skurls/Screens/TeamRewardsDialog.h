// The team rewards dialog: the player dresses the selected team from a working copy of its
// reward slots kept by the front-end cache while the dialog is open. Its accept button keeps
// the edits (and saves them), its cancel button takes the working copy again from the team.
#pragma once

#include <cstdint>

class cIP2_2DP;

// Message 2 (accept) commits the working copy with a save, 3 (cancel) reloads it for the
// primary user; both answer 3, which closes the dialog. Every other message (the activation
// messages 1 and 5 among them) answers 0 and touches nothing.
uint32_t UIDialog_TeamRewards(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);
