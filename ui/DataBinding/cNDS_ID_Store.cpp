/*
 * Reads and reorders the 32-bit ids kept in the value array that cNDS_ValueStore holds. Both
 * getters go through ReadRow, and SwapRows also sets m_Count anew, so the row count can change
 * after a swap.
 */
#include "ui/DataBinding/cNDS_ID_Store.h"

// With 3 rows in use and a capacity of 8, row 3 is still read from the array and row 4 gives 0.
uint32_t cNDS_ID_Store::ReadRow(int32_t row) const
{
    if (row < 0 || row > m_Count)
        return 0;
    if (row >= m_Capacity || m_pValues == nullptr)
    {
        cIPB_LogError("Filter Index Error - Getting");
        return 0;
    }
    return m_pValues[row];
}

uint32_t cNDS_ID_Store::GetID(int32_t row) const
{
    return m_Count == 0 ? 0u : ReadRow(row);
}

uint32_t cNDS_ID_Store::GetStoredID(int32_t row) const
{
    return ReadRow(row);
}

bool cNDS_ID_Store::SwapRows(int32_t a, int32_t b)
{
    if (a < 0 || a >= m_Count || b < 0 || b >= m_Count)
        return false;
    const bool aHeld = a < m_Capacity && m_pValues != nullptr;
    const bool bHeld = b < m_Capacity && m_pValues != nullptr;
    if (aHeld && bHeld)
    {
        const uint32_t kept = m_pValues[a];
        m_pValues[a] = m_pValues[b];
        m_pValues[b] = kept;
    }
    else
    {
        // The count claims rows the array does not hold: neither row is touched.
        cIPB_LogError("Filter Index Error - Getting");
        cIPB_LogError("Filter Index Error - Setting");
    }
    // The recount walks the whole capacity, not the old count, and runs even when the swap was
    // refused. An id is complete when both halves are non-zero: 0x2EE10005 counts, 0x2EE10000 does
    // not.
    int32_t complete = 0;
    for (int32_t i = 0; m_pValues != nullptr && i < m_Capacity; ++i)
    {
        if ((m_pValues[i] >> 16) != 0 && (m_pValues[i] & 0xFFFFu) != 0)
            ++complete;
    }
    m_Count = complete;
    return true;
}
