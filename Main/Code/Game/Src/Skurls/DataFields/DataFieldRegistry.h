// The data-field callbacks' registration: the master calls each screen's registrar in a fixed
// order with the data-binding system's callback interface, and each registrar registers its
// callbacks under the data-field type and the field's index (local id 0). Called once by the
// data-binding system at start-up, before its field database is read; later screens replace
// callback bodies, never table rows.
#pragma once

#include <cstddef>
#include <cstdint>

#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Flow/cIP2_CallbackInterface.h"

// One data-field callback of a registrar: the field's index and its function.
struct DataFieldRow
{
    uint16_t index;
    cNDS_FieldCallback function;
};

// Registers the rows in order under the data-field type and local id 0; a refused row (index 0,
// an index already taken) is logged by the interface and the next one goes on. True.
template <size_t Count>
bool RegisterFieldRows(cIP2_CallbackInterface* callbacks, const DataFieldRow (&rows)[Count])
{
    if (callbacks == nullptr)
        return true;
    XID_TypeIDSystem::GetInstance();
    const uint32_t fieldType = g_XIDTypeNumbers.NDS_FIELD;
    for (const DataFieldRow& row : rows)
        callbacks->RegisterCallback(reinterpret_cast<cIP2_CallbackFunc>(row.function), fieldType << 16 | row.index,
                                    0u);
    return true;
}

// The function of the row with the index; null when no row has it.
template <size_t Count> cNDS_FieldCallback FindFieldRow(const DataFieldRow (&rows)[Count], uint16_t index)
{
    for (const DataFieldRow& row : rows)
        if (row.index == index)
            return row.function;
    return nullptr;
}

// The master: every screen's registrar in order, whatever they answer; 1.
bool RegisterDataFieldCallbacks(cIP2_CallbackInterface* callbacks);
