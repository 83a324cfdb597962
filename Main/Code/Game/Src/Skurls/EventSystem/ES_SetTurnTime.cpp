/*
 * Hands the scripted seconds to the turn statistics, and reports success even when there are none.
 */
#include "Skurls/EventSystem/ES_SetTurnTime.h"

#include "Skurls/Match/Stats/BaseTurnStats.h"

ES_SetTurnTime::ES_SetTurnTime()
{
    SetFunctionName("Set Turn Timer");
    AddArgument("Time", "float32", &m_time, 4);
}

bool ES_SetTurnTime::Run()
{
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        turn->SetTurnTime(m_time);
    return true;
}
