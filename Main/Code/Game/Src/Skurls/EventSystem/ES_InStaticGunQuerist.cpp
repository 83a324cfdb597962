/*
 * Finds the creature anew at each test and reports its static gun state as 1 or 0; an id with no
 * creature reads 0.
 */
#include "Skurls/EventSystem/ES_InStaticGunQuerist.h"

#include "Skurls/Creature/Skurl.h"
#include "Skurls/EventSystem/ScriptMeasures.h"

ES_InStaticGunQuerist::ES_InStaticGunQuerist()
{
    SetFunctionName("Is in Static Gun");
    AddArgument("ID", "XID", &m_id, 4);
}

float ES_InStaticGunQuerist::GetValue()
{
    const Skurl* creature = ScriptMeasures::FindSkurl(m_id);
    return creature != nullptr && creature->IsAtStaticGun() ? 1.0f : 0.0f;
}

float ES_InStaticGunQuerist::GetCompareValue()
{
    return 1.0f;
}
