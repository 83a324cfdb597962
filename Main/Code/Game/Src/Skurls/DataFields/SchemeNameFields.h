// The scheme editor's naming fields: the current scheme saved under a new name, given another
// name, or a new scheme made from it, for the primary user. The name comes from the shared
// text-entry dialog, a text entry, or a button's on-screen keyboard; each outcome is told by an
// event played on the bound item. Main thread.
#pragma once

#include <cstdint>

#include "ui/DataBinding/cNDS_System.h"

namespace SchemeNameFields
{
// The naming field registered at the index; null for any other index.
cNDS_FieldCallback Find(uint16_t index);
} // namespace SchemeNameFields
