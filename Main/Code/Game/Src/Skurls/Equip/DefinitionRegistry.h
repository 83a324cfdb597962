// DefinitionRegistry: numbers the definition datums (each equipment definition, its "Poser"
// sections, the vehicle definitions) so that game state holds a 32-bit id in place of a pointer
// and finds the datum again after a snapshot load. Ids rise by one a registration from 1 after a
// reset, so a boot that loads the equipment in row order gives the same ids in every process.
// Id 0 is no definition. Two B+ trees map both ways and hold a reference to each datum until it
// is unregistered or the registry shuts down. Main thread only.
#pragma once

#include <cstdint>

#include "HuxScript/Datum.h"

namespace DefinitionRegistry
{
// Counter to 0, both maps emptied, then the pair (0, null) entered in both.
void Reset();
// The next id for the datum. A datum registered already takes a new id as well, but keeps its
// first one as the answer of GetId. Null is not registered.
void Register(const HuxScript::Datum* definition);
// The datum's id; 0 when it is not registered and for null.
uint32_t GetId(const HuxScript::Datum* definition);
// The datum of an id; null for 0 and for an id not registered. The caller does not own it.
const HuxScript::Datum* GetDefinition(uint32_t id);
// The datum's pair gone from both maps; nothing when it is not registered.
void Unregister(const HuxScript::Datum* definition);
// Both maps dropped, every held datum released.
void Shutdown();
} // namespace DefinitionRegistry
