/*
 * Keeps nothing between tests, so the 1 or 0 follows the damage pending at the moment of asking.
 */
#include "Skurls/EventSystem/ES_IsGoingToDieQuerist.h"

#include "Skurls/EventSystem/ScriptMeasures.h"

ES_IsGoingToDieQuerist::ES_IsGoingToDieQuerist()
{
    SetFunctionName("Is Going To Die");
    AddArgument("ID", "XID", &m_id, 4);
}

float ES_IsGoingToDieQuerist::GetValue()
{
    return ScriptMeasures::IsGoingToDie(m_id) ? 1.0f : 0.0f;
}

float ES_IsGoingToDieQuerist::GetCompareValue()
{
    return 1.0f;
}
