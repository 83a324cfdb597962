// ScriptMeasures: the game values the script conditions measure of what an id names: health,
// death, death to come, world position, crafting, the gadget in use. Each answers for the id's
// type as the conditions share it; where an id naming nothing gets a value of its own, the
// answer says so.
#pragma once

#include <cstdint>

#include "WorldSystem/Ids/XID.h"
#include "XMath/XVector.h"

class Skurl;

namespace ScriptMeasures
{
// The creature under a creature id, or null.
Skurl* FindSkurl(XID id);
// Health of a creature, of a vehicle when asked, of a crate (times 100) or of a team (its live
// creatures' sum); 0 for another type. False, 0 written, when the id names nothing.
bool HealthOf(XID id, bool countVehicles, float* health);
// Nothing counts as dead, and as going to die; a type the conditions do not know does not.
bool IsDead(XID id);
bool IsGoingToDie(XID id);
// The object's world position (y up); (0, 0) for a type without one. False when the id names
// nothing.
bool WorldPositionOf(XID id, XVector2f* at);
// The team of the id (its index less one) crafts or dismantles the equipment (counted from 1;
// 51 any), as asked. False for a team outside the match or equipment outside the table.
bool IsTeamCrafting(XID id, int32_t equip, bool crafting, bool dismantling);
// The turn's weapon is used up and the current gadget is of the equipment's kind (51 any).
bool IsEquipInUse(int32_t equip);
} // namespace ScriptMeasures
