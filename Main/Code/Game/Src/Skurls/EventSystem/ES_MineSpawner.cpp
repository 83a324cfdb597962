/*
 * Spawns a mine in two steps: a payload description is filled from the arguments, then the payload
 * is created from it under the spawner's entity id.
 */
#include "Skurls/EventSystem/ES_MineSpawner.h"

#include "Skurls/EventSystem/ScriptObjectTypes.h"
#include "Skurls/EventSystem/ScriptPayloadSpawn.h"
#include "Skurls/Payload/PayloadKinds.h"

ES_MineSpawner::ES_MineSpawner() : ES_SpawnerFunction(ScriptObjectTypes::kMine)
{
    SetFunctionName("Spawn Mine");
    AddArgument("Position", "XVector2f", &m_position, 8);
    AddArgument("IsADud", "bool", &m_isADud, 1);
}

void* ES_MineSpawner::Spawn()
{
    PayloadSpawnDesc description = ScriptPayloadSpawn::Describe(kPayload_Mine, m_position, "Mine", m_SpawnedEntityXID);
    // The dud flag has to be in the description before Create reads it.
    description.MineDud = m_isADud ? 1 : 0;
    return ScriptPayloadSpawn::Create(description, m_SpawnedEntityXID);
}
