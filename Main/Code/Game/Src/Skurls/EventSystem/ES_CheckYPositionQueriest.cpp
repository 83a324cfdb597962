/*
 * Supplies both sides of the condition: the object's y, read anew at each call so that a rise or
 * fall counts, and the script's fixed YPosition.
 */
#include "Skurls/EventSystem/ES_CheckYPositionQueriest.h"

#include "Skurls/EventSystem/ScriptMeasures.h"

ES_CheckYPositionQueriest::ES_CheckYPositionQueriest()
{
    SetFunctionName("Check Y Position");
    AddArgument("ID", "XID", &m_id, 4);
    AddArgument("YPosition", "float32", &m_yPosition, 4);
}

float ES_CheckYPositionQueriest::GetValue()
{
    XVector2f at = {0.0f, 0.0f};
    if (!ScriptMeasures::WorldPositionOf(m_id, &at))
        return 1.0f;
    return at.y;
}

float ES_CheckYPositionQueriest::GetCompareValue()
{
    return m_yPosition;
}
