// The ranked four-player search and the quick-match search dialogs: each starts its lobby
// search, lets the session's host publish the scheme and the landscape options, brings every
// machine to ready and starts the match's event on "MNU_Master"; the quick match shows whether
// it is still searching or already connecting. Options naming land this machine cannot build
// end the search as a service failure. One record per open dialog (by its root). Logic thread.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t UICallback_SearchFree4AllPlayersDialog(cIP2_2DP* root, uint32_t message);
uint32_t UICallback_QuickMatchSearchDialog(cIP2_2DP* root, uint32_t message);
