// HuxScript::Store: the process-wide data segment that maps 32-bit identifiers to script values
// (engine exports and the exports of loaded chunks). One table: a sorted front part searched by
// halves, then the recent insertions in order, searched one by one. Created and destroyed by
// the script system's start-up and shutdown; reached by chunks through the arena.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

namespace HuxScript
{
struct Value;

class Store
{
public:
    struct Entry
    {
        uint32_t identifier;
        Value* value;
    };

    // The table grows by this many entries at a time.
    static constexpr uint32_t kGrowth = 64;

    Store() = default;
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Appends to the recent entries. Fails (reported) when the identifier is present already.
    HRESULT Insert(uint32_t identifier, Value* value);
    // The value of the identifier, recent entries first; null when absent.
    Value* Find(uint32_t identifier) const;
    // Closes the gap behind the entry. Fails (reported) when the identifier is absent.
    HRESULT Remove(uint32_t identifier);
    // Folds the recent entries into the sorted part: for start-up callbacks that fill the
    // segment in bulk. Nothing else sorts.
    void Sort();

    uint32_t GetCount() const { return m_end; }
    uint32_t GetSortedCount() const { return m_sortedEnd; }
    uint32_t GetCapacity() const { return m_capacity; }
    const Entry& GetEntry(uint32_t index) const { return m_entries[index]; }

private:
    // The index of the identifier's entry, or -1.
    int64_t IndexOf(uint32_t identifier) const;

    Entry* m_entries = nullptr;
    uint32_t m_sortedEnd = 0;
    uint32_t m_end = 0;
    uint32_t m_capacity = 0;
};
} // namespace HuxScript
