#include "Skurls/Match/TeamLogic.h"

int32_t TeamLogic::GetTeamOfSkurl(uint32_t)
{
    return -1;
}
