/*
 * Builds the description of a script-placed payload and has the payload manager make it; the id
 * given to Describe must be the one given to Create, since the first stores its index and the
 * second registers the object under it.
 */
#include "Skurls/EventSystem/ScriptPayloadSpawn.h"

#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "WorldSystem/ES_EntityManager.h"

namespace ScriptPayloadSpawn
{
PayloadSpawnDesc Describe(uint32_t kind, const XVector2f& position, const char* equip, XID id)
{
    const float block[4] = {position.x, position.y, 0.0f, 0.0f};
    PayloadSpawnDesc description(kind, block, -1);
    const TaskMan* tasks = TaskMan::GetInstance();
    // Without a task manager the launch time is 0.
    description.LaunchTime = tasks != nullptr ? tasks->GetGameTime() : 0.0f;
    description.EquipDatum = GetEquipDatum(GetEquipIndex(equip));
    // The payload manager names the object by the index under its own type.
    description.ScriptObjectId = int32_t(id.GetIndex());
    return description;
}

void* Create(const PayloadSpawnDesc& description, XID id)
{
    PayloadMan* payloads = PayloadMan::Get();
    BasePayload* payload = payloads != nullptr ? payloads->CreatePayload(description) : nullptr;
    // Registering only after success keeps a failed creation from leaving the id mapped to null.
    if (payload != nullptr)
        ES_EntityManager::Register(id, payload);
    return payload;
}
} // namespace ScriptPayloadSpawn
