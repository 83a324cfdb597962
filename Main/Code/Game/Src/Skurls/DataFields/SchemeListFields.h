// The scheme editor's scheme list fields: the list of the built-in schemes and the primary
// user's own, each row's name (built-in ones in brackets, the user's default starred), the
// picked row made the current scheme, and saving, deleting, reverting and making the current
// scheme the default. Main thread.
#pragma once

#include <cstdint>

#include "ui/DataBinding/cNDS_System.h"

namespace SchemeListFields
{
// The list field registered at the index; null for any other index.
cNDS_FieldCallback Find(uint16_t index);
// The current scheme stored for the user from its place in the list and taken again from
// there, unchanged.
void StoreAndReselect(uint32_t user, uint32_t index);
} // namespace SchemeListFields
