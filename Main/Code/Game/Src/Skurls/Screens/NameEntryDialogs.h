// The team and scheme name dialogs.
// Its callbacks are still to be built: each answers as its kind does when
// nothing happens (a scene 1, a dialog 0, which leaves it open) and keeps no state.
#pragma once

#include <cstdint>

class cIP2_2DP;

uint32_t TeamAddDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);
uint32_t TeamRenameDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);
uint32_t TeamSaveDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);
uint32_t TeamSaveModifiedDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);
uint32_t SchemeAddDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);
uint32_t SchemeRenameDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);
uint32_t SchemeSaveDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);
uint32_t SchemeSaveModifiedDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message);
