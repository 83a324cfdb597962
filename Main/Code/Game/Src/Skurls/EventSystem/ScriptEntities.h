// ScriptEntities: what a script id names, as the script functions take it. Each lookup goes
// through the event system's entity registry and then casts back to the class the registering
// code gave, chosen by the id's type number; an id of another type, or one naming nothing,
// gives null.
#pragma once

#include <cstdint>

#include "WorldSystem/Ids/XID.h"

class DestructibleEntity;
class WS_RSGNodeHUXObject;
class WS_RSGNodeTrigger;

namespace ScriptEntities
{
// A run-time node under a trigger, particle, engine-object, sound or text id.
WS_RSGNodeTrigger* FindNode(XID id);
// The node under an engine-object id, and only when the node is itself one.
WS_RSGNodeHUXObject* FindHUXObject(XID id);
// The creature, vehicle, crate, mine, barrel or target under the id.
DestructibleEntity* FindEntity(XID id);
// The team whose record the team logic registered under the id, or -1: an entry that is not
// one of the team logic's records names no team.
int32_t FindTeamIndex(XID id);
} // namespace ScriptEntities
