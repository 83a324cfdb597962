/*
 * Reads the creature's vehicle state at each test as 1 or 0, against a constant 1; an id with no
 * creature reads 0.
 */
#include "Skurls/EventSystem/ES_InVehicleQuerist.h"

#include "Skurls/Creature/Skurl.h"
#include "Skurls/EventSystem/ScriptMeasures.h"

ES_InVehicleQuerist::ES_InVehicleQuerist()
{
    SetFunctionName("Is in Vehicle");
    AddArgument("ID", "XID", &m_id, 4);
}

float ES_InVehicleQuerist::GetValue()
{
    const Skurl* creature = ScriptMeasures::FindSkurl(m_id);
    return creature != nullptr && creature->IsInVehicle() ? 1.0f : 0.0f;
}

float ES_InVehicleQuerist::GetCompareValue()
{
    return 1.0f;
}
