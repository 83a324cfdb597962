// The ranked one-against-one search and the server matchmaking dialogs: each starts its lobby
// search, waits for the match session to hold the players, lets the session's host publish the
// scheme and the landscape rules, brings every machine to ready and, on the host's "EnterGame",
// starts the match's event on "MNU_Master". One record per open dialog (by its root item), so
// each machine of a session keeps its own. Logic thread.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t UICallback_Search1v1PlayersDialog(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_Matchmaking(cIP2_2DP* root, uint32_t message);
// The state of the open search dialog of that root (0 to 13); -1 when none is open.
int32_t GetSearchDialogState(cIP2_2DP* root);
