// cNDS_Base_Store: the base of the typed value stores behind a cNDS_Store. It keeps what every
// store has: ten remembered rows (list A), the selected row the items move their cursor to
// after a fill, and ten marks (list B); its row operations answer "no row". The typed stores
// (ids, integers, floats, pointers) add a value array that the data-field callbacks fill.
#pragma once

#include <cstdint>

class cNDS_Base_Store
{
public:
    static constexpr int32_t kListSize = 10;

    cNDS_Base_Store();
    virtual ~cNDS_Base_Store() = default;
    cNDS_Base_Store(const cNDS_Base_Store&) = delete;
    cNDS_Base_Store& operator=(const cNDS_Base_Store&) = delete;

    // Lists and selected row back to -1 (the typed stores also let their values go).
    virtual void Clear();
    virtual void Reset() { Clear(); }
    // 1 ids, 4 integers, 8 floats, 9 pointers; 0 here.
    virtual uint32_t GetType() const { return 0; }
    virtual int32_t GetRowCount() const { return 0; }
    // The id in a row; 0 for no row.
    virtual uint32_t GetID(int32_t row) const { return (void)row, 0u; }
    // The id of the row remembered in list A entry i; 0 for i outside 0 to 9.
    virtual uint32_t GetRememberedID(int32_t i) const;
    virtual bool IsValidRow(int32_t row) const { return (void)row, false; }
    // List A: remembered rows. Entries outside 0 to 9 read 0 and are not written.
    virtual int32_t GetRemembered(int32_t i) const;
    virtual void SetRemembered(int32_t i, int32_t row);
    virtual void ClearRemembered(int32_t i);
    // List B: marks, as list A.
    virtual void SetMark(int32_t i, int32_t value);
    virtual int32_t GetMark(int32_t i) const;
    virtual void ClearMark(int32_t i);
    // Exchanges two rows; true.
    virtual bool SwapRows(int32_t a, int32_t b) { return (void)a, (void)b, true; }
    // As GetID, but an id store also reads row 0 while empty.
    virtual uint32_t GetStoredID(int32_t row) const { return (void)row, 0u; }
    virtual int32_t GetInt(int32_t row) const { return (void)row, 0; }
    virtual float GetFloat(int32_t row) const { return (void)row, 0.0f; }
    // The address of a row's pointer entry, or null.
    virtual void** GetPtrSlot(int32_t row) { return (void)row, nullptr; }
    virtual int32_t* GetIntArray() { return nullptr; }
    virtual float* GetFloatArray() { return nullptr; }
    virtual uint32_t* GetIDArray() { return nullptr; }
    virtual void** GetPtrArray() { return nullptr; }
    // Whether its rows are ids the items can sort and filter by; only an id store's are.
    virtual bool HasIDRows() const { return false; }
    virtual bool CanFilterRows() const { return false; }

    int32_t m_SelectedRow = -1;
    // The first entry a list-like widget shows (its window's top), set when a widget centres
    // itself on an entry.
    int32_t m_FirstVisibleRow = 0;

private:
    static bool InList(int32_t i) { return i >= 0 && i < kListSize; }

    int32_t m_Remembered[kListSize];
    int32_t m_Marks[kListSize];
};
