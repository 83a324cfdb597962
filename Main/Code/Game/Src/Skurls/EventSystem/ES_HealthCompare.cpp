/*
 * Both sides are measured the same way at each test, IDA as the value and IDB as the compare
 * value.
 */
#include "Skurls/EventSystem/ES_HealthCompare.h"

#include "Skurls/EventSystem/ScriptMeasures.h"

ES_HealthCompare::ES_HealthCompare()
{
    SetFunctionName("Compare Health");
    AddArgument("IDA", "XID", &m_idA, 4);
    AddArgument("IDB", "XID", &m_idB, 4);
}

float ES_HealthCompare::GetValue()
{
    // HealthOf's result is ignored, so the 0 set here stands when it finds nothing.
    float health = 0.0f;
    ScriptMeasures::HealthOf(m_idA, false, &health);
    return health;
}

float ES_HealthCompare::GetCompareValue()
{
    float health = 0.0f;
    ScriptMeasures::HealthOf(m_idB, false, &health);
    return health;
}
