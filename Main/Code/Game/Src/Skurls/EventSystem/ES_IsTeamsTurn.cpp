/*
 * Matches the id's team number with the team whose turn it is; an id of another type, or one with
 * no registered entity, reads 0.
 */
#include "Skurls/EventSystem/ES_IsTeamsTurn.h"

#include "Skurls/EventSystem/ScriptObjectTypes.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "WorldSystem/ES_EntityManager.h"

ES_IsTeamsTurn::ES_IsTeamsTurn()
{
    SetFunctionName("Is Teams Turn");
    AddArgument("ID", "XID", &m_id, 4);
}

float ES_IsTeamsTurn::GetValue()
{
    if (m_id.GetType() != ScriptObjectTypes::kTeam || ES_EntityManager::GetEntity(m_id) == nullptr)
        return 0.0f;
    // Team ids count from 1 and turns from 0, so index 1 matches current team 0.
    return int64_t(m_id.GetIndex()) - 1 == BaseTurnStats::GetCurrentTeam() ? 1.0f : 0.0f;
}

float ES_IsTeamsTurn::GetCompareValue()
{
    return 1.0f;
}
