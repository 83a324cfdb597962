/*
 * Supplies both sides of the condition: the object's x, looked up afresh at each call so that
 * movement counts, and the fixed XPosition from the script.
 */
#include "Skurls/EventSystem/ES_CheckXPositionQueriest.h"

#include "Skurls/EventSystem/ScriptMeasures.h"

ES_CheckXPositionQueriest::ES_CheckXPositionQueriest()
{
    SetFunctionName("Check X Position");
    AddArgument("ID", "XID", &m_id, 4);
    AddArgument("XPosition", "float32", &m_xPosition, 4);
}

float ES_CheckXPositionQueriest::GetValue()
{
    XVector2f at = {0.0f, 0.0f};
    if (!ScriptMeasures::WorldPositionOf(m_id, &at))
        return 1.0f;
    return at.x;
}

float ES_CheckXPositionQueriest::GetCompareValue()
{
    return m_xPosition;
}
