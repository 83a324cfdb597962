// The scheme editor's weapon fields: each weapon's ammo, delay and crate-drop setting of the
// current scheme shown and stepped through its value map, the lists of those maps' values, and
// a one-line summary of a weapon's settings. Bound to weapon rows (one per equipment index);
// built-in schemes show their settings and refuse steps. Main thread.
#pragma once

#include <cstdint>

#include "ui/DataBinding/cNDS_System.h"

namespace WeaponOptionFields
{
// The weapon field registered at the index; null for any other index.
cNDS_FieldCallback Find(uint16_t index);
// The summary's two labels, translated at the first call the language tables are in, are
// forgotten: the next summary translates them again.
void ResetLabels();
} // namespace WeaponOptionFields
