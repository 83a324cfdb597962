/*
 * Turns script ids into typed pointers or a team index. The registry hands back untyped pointers,
 * so the id's type number decides the cast, and types a lookup does not handle are turned away.
 * The pointers remain the registry's entries; nothing is created or owned here.
 */
#include "Skurls/EventSystem/ScriptEntities.h"

#include "Skurls/Creature/Skurl.h"
#include "Skurls/Equip/BaseCrate.h"
#include "Skurls/EventSystem/ScriptObjectTypes.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "WorldSystem/ES_EntityManager.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"

namespace ScriptEntities
{
WS_RSGNodeTrigger* FindNode(XID id)
{
    using namespace ScriptObjectTypes;
    switch (id.GetType())
    {
    case kNodeTrigger:
    case kNodeParticle:
    case kNodeHUXObject:
    case kNodeSound:
    // The five node types share one base class, so a single cast serves them; callers check the
    // node's own type before going further down.
    case kNodeText: return static_cast<WS_RSGNodeTrigger*>(ES_EntityManager::GetEntity(id));
    default: return nullptr;
    }
}

WS_RSGNodeHUXObject* FindHUXObject(XID id)
{
    if (id.GetType() != ScriptObjectTypes::kNodeHUXObject)
        return nullptr;
    WS_RSGNodeTrigger* node = FindNode(id);
    // Any node may hold an engine-object id; only one of that class is acted on as one.
    if (node == nullptr || node->GetType() != ScriptObjectTypes::kNodeHUXObject)
        return nullptr;
    return static_cast<WS_RSGNodeHUXObject*>(node);
}

// Casts first to the class the entry was registered as and lets the return convert that to the
// base. Casting the untyped pointer straight to the base could give a wrong address where the base
// does not lie at the object's start.
DestructibleEntity* FindEntity(XID id)
{
    using namespace ScriptObjectTypes;
    void* object = ES_EntityManager::GetEntity(id);
    if (object == nullptr)
        return nullptr;
    switch (id.GetType())
    {
    case kSkurl: return static_cast<Skurl*>(object);
    case kVehicle: return static_cast<BaseVehicle*>(object);
    case kCrate: return static_cast<BaseCrate*>(object);
    case kMine:
    case kBarrel:
    case kTarget: return static_cast<BasePayload*>(object);
    default: return nullptr;
    }
}

int32_t FindTeamIndex(XID id)
{
    if (id.GetType() != ScriptObjectTypes::kTeam)
        return -1;
    const void* object = ES_EntityManager::GetEntity(id);
    const TeamLogic* logic = TeamLogic::Get();
    if (object == nullptr || logic == nullptr)
        return -1;
    const TeamLogic::TeamRecord* teams = logic->GetBlock().teams;
    // Compares addresses without reading through the entry: one equal to the address of the third
    // record gives 2.
    for (uint32_t i = 0; i < TeamLogic::kMaxTeams; ++i)
        if (object == &teams[i])
            return int32_t(i);
    return -1;
}
} // namespace ScriptEntities
