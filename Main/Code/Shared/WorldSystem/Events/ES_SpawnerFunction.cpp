/*
 * Keeps the id under which a spawned object is known, while the derived class's Spawn makes the
 * object. The constructor fixes the id's type with index 0, which the destructor treats as nothing
 * to free. AllocateIDs or SerialiseIn then supplies the index.
 */
#include "WorldSystem/Events/ES_SpawnerFunction.h"

#include <json/value.h>
#include <rapidjson/document.h>

#include "WorldSystem/ES_EntityManager.h"
#include "WorldSystem/Json/WSJson.h"

ES_SpawnerFunction::ES_SpawnerFunction(uint16_t type) : m_SpawnedEntityXID(type, 0) {}

ES_SpawnerFunction::~ES_SpawnerFunction()
{
    XUID* pool = ES_EntityManager::Find(m_SpawnedEntityXID.GetType());
    // An index read from a file need not be marked in the pool, and only a marked one is freed.
    if (pool != nullptr && m_SpawnedEntityXID.GetIndex() != 0 && pool->IsIDUsed(m_SpawnedEntityXID.GetIndex()))
        pool->FreeID(m_SpawnedEntityXID.GetIndex());
}

bool ES_SpawnerFunction::SerialiseIn(const rapidjson::Value& object)
{
    ES_BaseFunction::SerialiseIn(object);
    const rapidjson::Value empty;
    const rapidjson::Value& block = WSJson::get(object, "ES_SpawnerFunction", empty);
    const uint32_t stored = WSJson::getUInt(block, "m_SpawnedEntityXID", 0);
    // Only the low 16 bits are taken: a stored 0x00050012 gives index 18 under the spawner's own
    // type.
    m_SpawnedEntityXID = XID(m_SpawnedEntityXID.GetType(), uint16_t(stored & 0xFFFFu));
    ES_EntityManager::Register(m_SpawnedEntityXID, nullptr);
    return true;
}

bool ES_SpawnerFunction::SerialiseOut(Json::Value& object) const
{
    if (!ES_BaseFunction::SerialiseOut(object))
        return false;
    object["ES_SpawnerFunction"]["m_SpawnedEntityXID"] = Json::Value(Json::Int(m_SpawnedEntityXID.GetFull()));
    return true;
}

bool ES_SpawnerFunction::Run()
{
    return Spawn() != nullptr;
}

void ES_SpawnerFunction::AllocateIDs()
{
    XUID* pool = ES_EntityManager::Find(m_SpawnedEntityXID.GetType());
    if (pool == nullptr)
        return;
    const uint32_t index = pool->AllocateID();
    // A locked answer or an index over 16 bits leaves the id as it was.
    if (index != XUID::kLockedID && index <= 0xFFFFu)
        m_SpawnedEntityXID = XID(m_SpawnedEntityXID.GetType(), uint16_t(index));
}
