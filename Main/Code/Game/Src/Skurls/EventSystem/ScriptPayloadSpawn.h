// What the mine, barrel and target spawners share: the payload description of a placed object
// of the real world at a script's position, stamped with the game time, the equipment's
// definition and the script's id, and its creation by the payload manager, which maps the id to
// the object only when one was made.
#pragma once

#include <cstdint>

#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "WorldSystem/Ids/XID.h"

namespace ScriptPayloadSpawn
{
// kind: the payload kind; equip: the equipment row whose definition it takes.
PayloadSpawnDesc Describe(uint32_t kind, const XVector2f& position, const char* equip, XID id);
// The payload made, or null (nothing registered then).
void* Create(const PayloadSpawnDesc& description, XID id);
} // namespace ScriptPayloadSpawn
