/*
 * Hands Time to the round stats unchanged; with no round stats nothing is set and the script goes
 * on.
 */
#include "Skurls/EventSystem/ES_SetRoundTime.h"

#include "Skurls/Match/Stats/BaseRoundStats.h"

ES_SetRoundTime::ES_SetRoundTime()
{
    SetFunctionName("Set Round Timer");
    AddArgument("Time", "float32", &m_time, 4);
}

bool ES_SetRoundTime::Run()
{
    if (BaseRoundStats* round = BaseRoundStats::GetInstance())
        round->SetRoundTime(m_time);
    return true;
}
