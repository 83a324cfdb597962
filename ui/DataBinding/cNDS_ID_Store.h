// cNDS_ID_Store: a value store of 32-bit ids (type 1), the rows of lists, drop-downs and
// selectors. A data-field callback fills it; the bindings read a row's id as the data id of the
// items below the list, and the items swap rows when the player reorders them.
#pragma once

#include "ui/DataBinding/cNDS_ValueStore.h"

class cNDS_ID_Store : public cNDS_ValueStore<uint32_t, 1>
{
public:
    // The id of a row from 0 to the count (a row equal to the count is read); 0 when the store
    // is empty or the row lies outside; past the array it logs "Filter Index Error - Getting".
    uint32_t GetID(int32_t row) const override;
    bool IsValidRow(int32_t row) const override { return m_Count > 0 && row >= 0 && row < m_Count; }
    // Exchanges two rows in use, then counts the complete ids among the array's entries; false
    // for a row outside 0 to count - 1. A row past the array is logged and left alone.
    bool SwapRows(int32_t a, int32_t b) override;
    // As GetID, but row 0 is read while the store is empty too.
    uint32_t GetStoredID(int32_t row) const override;
    uint32_t* GetIDArray() override { return m_pValues; }
    bool HasIDRows() const override { return true; }
    bool CanFilterRows() const override { return true; }

private:
    uint32_t ReadRow(int32_t row) const;
};
