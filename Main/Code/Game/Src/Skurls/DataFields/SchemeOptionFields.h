// The scheme editor's option fields: for each game option of the current scheme a list field
// (one row per value of the option's map, the scheme's value selected) and a choice field (one
// row's text; picked, its value goes into the current scheme and the lobby). Built-in schemes
// refuse changes, except the crafting options. Main thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Skurls/Schemes/SchemeOptions.h"
#include "ui/DataBinding/cNDS_System.h"

struct SchemeOptionRow
{
    SchemeOptionMapping mapping; // the value map, and the scheme key read and written through it
    uint16_t list;               // the list field's index
    uint16_t choice;             // the choice field's index
    int32_t lobbyKey;            // the lobby option the choice is mirrored into
    bool readOnly;               // built-in schemes refuse the change
};

namespace SchemeOptionFields
{
size_t GetRowCount();
const SchemeOptionRow& GetRow(size_t row);
// The option field registered at the index (list, choice, or one of the three indices of their
// ranges that carry no option); null for any other index.
cNDS_FieldCallback Find(uint16_t index);
} // namespace SchemeOptionFields
