/*
 * Turns the script's arguments into a payload description and has the payload helper create the
 * target from it. The spawned-entity id goes to both the description and the creation step.
 */
#include "Skurls/EventSystem/ES_TargetSpawner.h"

#include "Skurls/EventSystem/ScriptObjectTypes.h"
#include "Skurls/EventSystem/ScriptPayloadSpawn.h"
#include "Skurls/Payload/PayloadKinds.h"

ES_TargetSpawner::ES_TargetSpawner() : ES_SpawnerFunction(ScriptObjectTypes::kTarget)
{
    SetFunctionName("Spawn Target");
    AddArgument("Position", "XVector2f", &m_position, 8);
    AddArgument("PlaceOnGround", "bool", &m_placeOnGround, 1);
    AddArgument("ParachuteIn", "bool", &m_parachuteIn, 1);
}

void* ES_TargetSpawner::Spawn()
{
    PayloadSpawnDesc description =
        ScriptPayloadSpawn::Describe(kPayload_Target, m_position, "Target", m_SpawnedEntityXID);
    description.Position = m_position;
    description.ParachuteIn = m_parachuteIn ? 1 : 0;
    description.PlaceOnGround = m_placeOnGround ? 1 : 0;
    // The description must be complete here, placement flags included, since the target is created
    // from it.
    return ScriptPayloadSpawn::Create(description, m_SpawnedEntityXID);
}
