/*
 * Overwrites the round clock with a fixed short time, and succeeds without a round too.
 */
#include "Skurls/EventSystem/ES_SuddenDeath.h"

#include "Skurls/Match/Stats/BaseRoundStats.h"

ES_SuddenDeath::ES_SuddenDeath()
{
    SetFunctionName("Trigger Sudden Death");
}

bool ES_SuddenDeath::Run()
{
    if (BaseRoundStats* round = BaseRoundStats::GetInstance())
        round->SetRoundTime(kRoundSeconds);
    return true;
}
