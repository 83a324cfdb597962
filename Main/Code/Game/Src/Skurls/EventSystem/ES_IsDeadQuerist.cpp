/*
 * Passes the death test to ScriptMeasures and gives its answer as 1 or 0, against a constant 1.
 */
#include "Skurls/EventSystem/ES_IsDeadQuerist.h"

#include "Skurls/EventSystem/ScriptMeasures.h"

ES_IsDeadQuerist::ES_IsDeadQuerist()
{
    SetFunctionName("Is Dead");
    AddArgument("ID", "XID", &m_id, 4);
}

float ES_IsDeadQuerist::GetValue()
{
    return ScriptMeasures::IsDead(m_id) ? 1.0f : 0.0f;
}

float ES_IsDeadQuerist::GetCompareValue()
{
    return 1.0f;
}
