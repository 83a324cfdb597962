// cNDS_ValueStore: what the typed stores share: the value array of type T that a data-field
// callback allocates (owned) or lends (borrowed, never freed here), its count of rows in use
// and its capacity. Rows are read for 0 <= row < count; a row the count claims but the array
// does not hold logs "Filter Index Error - Getting" and reads as nothing.
#pragma once

#include <cstdint>

#include "ui/Base/cIPB_Log.h"
#include "ui/DataBinding/cNDS_Base_Store.h"

template <class T, uint32_t kType> class cNDS_ValueStore : public cNDS_Base_Store
{
public:
    ~cNDS_ValueStore() override { FreeValues(); }

    void Clear() override
    {
        cNDS_Base_Store::Clear();
        FreeValues();
        m_Count = m_Capacity = 0;
        m_bBorrowed = false;
    }
    void Reset() override
    {
        Clear();
        m_pValues = nullptr;
    }
    uint32_t GetType() const override { return kType; }
    int32_t GetRowCount() const override { return m_Count; }

    // A zeroed owned array of the capacity in place of the values; the count is 0.
    T* Allocate(int32_t capacity)
    {
        FreeValues();
        m_Capacity = capacity > 0 ? capacity : 0;
        m_pValues = m_Capacity > 0 ? new T[m_Capacity]() : nullptr;
        m_Count = 0;
        m_bBorrowed = false;
        return m_pValues;
    }
    // Someone else's array, read in place and never freed here.
    void Borrow(T* values, int32_t count, int32_t capacity)
    {
        FreeValues();
        m_pValues = values;
        m_Count = count;
        m_Capacity = capacity;
        m_bBorrowed = true;
    }
    void SetCount(int32_t count) { m_Count = count; }
    int32_t GetCapacity() const { return m_Capacity; }
    bool IsBorrowed() const { return m_bBorrowed; }
    T* GetValues() { return m_pValues; }

protected:
    // The row's entry, or null.
    const T* ValueAt(int32_t row) const
    {
        if (row < 0 || row >= m_Count)
            return nullptr;
        if (row >= m_Capacity || m_pValues == nullptr)
        {
            cIPB_LogError("Filter Index Error - Getting");
            return nullptr;
        }
        return &m_pValues[row];
    }
    void FreeValues()
    {
        if (!m_bBorrowed)
            delete[] m_pValues;
        m_pValues = nullptr;
    }

    T* m_pValues = nullptr;
    int32_t m_Count = 0;
    int32_t m_Capacity = 0;
    bool m_bBorrowed = false;
    int32_t m_Spare = -1;
};
