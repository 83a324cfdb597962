// ES_SpawnerFunction: the base of the script functions that make a game object (a crate, a mine,
// a barrel, a target, a vehicle) and register it in the entity map under their spawned-entity id,
// so that later events can name it. The id's type is the spawner's own; its index comes from the
// mission file or, in the editing run modes, from the type's pool. Run succeeds once Spawn made one.
#pragma once

#include "WorldSystem/Events/ES_BaseFunction.h"
#include "WorldSystem/Ids/XID.h"

class ES_SpawnerFunction : public ES_BaseFunction
{
public:
    // type: the type number of what the spawner makes.
    explicit ES_SpawnerFunction(uint16_t type = 0);
    // Frees the index in its type's pool when it is marked used there; the map entry stays.
    ~ES_SpawnerFunction() override;

    // The argument block, then "ES_SpawnerFunction"."m_SpawnedEntityXID", of which only the index
    // is taken (a stored type could put a mine under a creature's id); the id is then
    // registered with no entity. Always true.
    bool SerialiseIn(const rapidjson::Value& object) override;
    bool SerialiseOut(Json::Value& object) const override;
    bool Run() override;
    // The lowest free index of the spawned type's pool.
    void AllocateIDs() override;
    // The object made, or null when none could be.
    virtual void* Spawn() = 0;

    XID GetSpawnedEntityXID() const { return m_SpawnedEntityXID; }

protected:
    XID m_SpawnedEntityXID;
};
