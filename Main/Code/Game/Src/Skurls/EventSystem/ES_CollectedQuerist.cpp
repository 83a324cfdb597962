/*
 * Reads a crate's state as 1 or 0, to be compared with a fixed 1.
 */
#include "Skurls/EventSystem/ES_CollectedQuerist.h"

#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/EventSystem/ScriptObjectTypes.h"
#include "WorldSystem/ES_EntityManager.h"

ES_CollectedQuerist::ES_CollectedQuerist()
{
    SetFunctionName("Check Collected");
    AddArgument("ID", "XID", &m_id, 4);
}

float ES_CollectedQuerist::GetValue()
{
    // Tested before the lookup, because the static_cast below relies on the entity being a crate.
    if (m_id.GetType() != ScriptObjectTypes::kCrate)
        return 0.0f;
    const auto* crate = static_cast<const BaseCrate*>(ES_EntityManager::GetEntity(m_id));
    return crate != nullptr && crate->GetState() == 0 ? 1.0f : 0.0f;
}

float ES_CollectedQuerist::GetCompareValue()
{
    return 1.0f;
}
