/*
 * Describes an oil barrel at the script's position and has the shared payload helper create it;
 * the same spawned-entity id goes into both calls, and the helper's result is returned unchanged.
 */
#include "Skurls/EventSystem/ES_BarrelSpawner.h"

#include "Skurls/EventSystem/ScriptObjectTypes.h"
#include "Skurls/EventSystem/ScriptPayloadSpawn.h"
#include "Skurls/Payload/PayloadKinds.h"

ES_BarrelSpawner::ES_BarrelSpawner() : ES_SpawnerFunction(ScriptObjectTypes::kBarrel)
{
    SetFunctionName("Spawn Barrel");
    AddArgument("Position", "XVector2f", &m_position, 8);
}

void* ES_BarrelSpawner::Spawn()
{
    const PayloadSpawnDesc description =
        ScriptPayloadSpawn::Describe(kPayload_OilBarrel, m_position, "OilBarrel", m_SpawnedEntityXID);
    return ScriptPayloadSpawn::Create(description, m_SpawnedEntityXID);
}
