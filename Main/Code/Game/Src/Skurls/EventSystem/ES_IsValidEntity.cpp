/*
 * Only asks whether the entity manager finds something under the id; the type is not checked and
 * the pointer is not kept.
 */
#include "Skurls/EventSystem/ES_IsValidEntity.h"

#include "WorldSystem/ES_EntityManager.h"

ES_IsValidEntity::ES_IsValidEntity()
{
    SetFunctionName("Is Valid Entity");
    AddArgument("ID", "XID", &m_id, 4);
}

float ES_IsValidEntity::GetValue()
{
    return ES_EntityManager::GetEntity(m_id) != nullptr ? 1.0f : 0.0f;
}

float ES_IsValidEntity::GetCompareValue()
{
    return 1.0f;
}
