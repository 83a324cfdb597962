/*
 * Answers every message of the eight team and scheme name dialogs with 0. The bodies read neither
 * the items nor the message, so no entry is filled, checked or acted on here.
 */
#include "Skurls/Screens/NameEntryDialogs.h"

uint32_t TeamAddDialog(cIP2_2DP*, cIP2_2DP*, uint32_t)
{
    return 0;
}

uint32_t TeamRenameDialog(cIP2_2DP*, cIP2_2DP*, uint32_t)
{
    return 0;
}

uint32_t TeamSaveDialog(cIP2_2DP*, cIP2_2DP*, uint32_t)
{
    return 0;
}

uint32_t TeamSaveModifiedDialog(cIP2_2DP*, cIP2_2DP*, uint32_t)
{
    return 0;
}

uint32_t SchemeAddDialog(cIP2_2DP*, cIP2_2DP*, uint32_t)
{
    return 0;
}

uint32_t SchemeRenameDialog(cIP2_2DP*, cIP2_2DP*, uint32_t)
{
    return 0;
}

uint32_t SchemeSaveDialog(cIP2_2DP*, cIP2_2DP*, uint32_t)
{
    return 0;
}

uint32_t SchemeSaveModifiedDialog(cIP2_2DP*, cIP2_2DP*, uint32_t)
{
    return 0;
}
