/*
 * Measures health with vehicles counted, which the true flag asks for, against the fixed Health
 * argument.
 */
#include "Skurls/EventSystem/ES_HealthQuerist.h"

#include "Skurls/EventSystem/ScriptMeasures.h"

ES_HealthQuerist::ES_HealthQuerist()
{
    SetFunctionName("Check Health");
    AddArgument("ID", "XID", &m_id, 4);
    AddArgument("Health", "float32", &m_health, 4);
}

float ES_HealthQuerist::GetValue()
{
    float health = 0.0f;
    // A missing object must not equal Health: with Health 0 it reads 1, with Health 50 it reads 0.
    if (!ScriptMeasures::HealthOf(m_id, true, &health))
        return m_health == 0.0f ? 1.0f : 0.0f;
    return health;
}

float ES_HealthQuerist::GetCompareValue()
{
    return m_health;
}
