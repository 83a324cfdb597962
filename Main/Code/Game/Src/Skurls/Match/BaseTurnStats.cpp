#include "Skurls/Match/BaseTurnStats.h"

uint32_t BaseTurnStats::GetTurnNumber()
{
    return 0;
}

int32_t BaseTurnStats::GetCurrentTeam()
{
    return -1;
}
