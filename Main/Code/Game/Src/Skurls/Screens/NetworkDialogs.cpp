/*
 * Both callbacks answer 1 to every message and touch no item.
 */
#include "Skurls/Screens/NetworkDialogs.h"

uint32_t UICallback_OnlineAccessDialog(cIP2_2DP*, uint32_t)
{
    return 1;
}

uint32_t UICallback_SwitchToLocalDialog(cIP2_2DP*, uint32_t)
{
    return 1;
}
