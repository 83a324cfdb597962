/*
 * Passes the script's two wind arguments to the turn's stats; without those, Run still succeeds
 * and no wind is chosen.
 */
#include "Skurls/EventSystem/ES_AlterWind.h"

#include "Skurls/Match/Stats/BaseTurnStats.h"

ES_AlterWind::ES_AlterWind()
{
    SetFunctionName("Alter Wind");
    AddArgument("Speed", "eWindPower", &m_speed, 4, true);
    AddArgument("Direction", "eWindDirection", &m_direction, 4, true);
}

bool ES_AlterWind::Run()
{
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        turn->ChooseWind(m_direction, m_speed);
    return true;
}
