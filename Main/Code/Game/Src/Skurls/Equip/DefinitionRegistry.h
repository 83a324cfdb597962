// DefinitionRegistry: numbers the definition datums of the equipment (a gadget's definition,
// its "Poser" section) so that game state holds a 32-bit id in place of a pointer and finds the
// datum again after a snapshot load. Id 0 is no definition. The registry keeps each datum it
// numbered alive until Clear.
#pragma once

#include <cstdint>

#include "HuxScript/Datum.h"

namespace DefinitionRegistry
{
// The datum's id, numbering it on first sight; 0 for null.
uint32_t Register(HuxScript::Datum* datum);
// The datum of an id, null for 0 or an unknown id.
HuxScript::Datum* Find(uint32_t id);
// Forgets every id (the equipment definitions are released).
void Clear();
} // namespace DefinitionRegistry
