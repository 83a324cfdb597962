#include "Skurls/Screens/FourPlayerSearchDialogs.h"

uint32_t UICallback_SearchFree4AllPlayersDialog(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_QuickMatchSearchDialog(cIP2_2DP*, uint32_t)
{
    return 1;
}
