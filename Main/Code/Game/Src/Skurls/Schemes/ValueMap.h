// ValueMap<T>: a scheme option's choices whose values are of type T (unsigned 8-bit, unsigned
// 32-bit, float or bool), in the data file's order. Lookups walk from the first entry and take
// the first match, so of two equal keys or values only the first is ever reached.
#pragma once

#include <cstdint>
#include <vector>

#include "Skurls/Schemes/ValueMapBase.h"
#include "XBase/XString.h"

template <class T> class ValueMap final : public ValueMapBase
{
public:
    struct Entry
    {
        uint32_t tag = 0;
        XString display;
        XString key; // the display text lower-cased
        T value{};
    };

    static const SchemeValueType kValueType;

    // Copies the prepared entries (their strings shared).
    explicit ValueMap(const std::vector<Entry>& entries)
        : ValueMapBase(static_cast<uint32_t>(entries.size()), kValueType), m_entries(entries)
    {
    }

    const char* GetDisplayString(uint32_t index) const override
    {
        return index < GetCount() ? static_cast<const char*>(m_entries[index].display) : nullptr;
    }
    uint32_t GetTag(uint32_t index) const override
    {
        return index < GetCount() ? m_entries[index].tag : 255u;
    }
    const char* GetKey(uint32_t index) const override
    {
        return index < GetCount() ? static_cast<const char*>(m_entries[index].key) : nullptr;
    }

    // The entry's value; 0 (false) at or past the end.
    T GetValue(uint32_t index) const { return index < GetCount() ? m_entries[index].value : T{}; }
    // The entry at a position below the count.
    const Entry& GetEntry(uint32_t index) const { return m_entries[index]; }

private:
    std::vector<Entry> m_entries;
};

template <> inline const SchemeValueType ValueMap<unsigned char>::kValueType = kSchemeValue_Uint8;
template <> inline const SchemeValueType ValueMap<unsigned int>::kValueType = kSchemeValue_Uint32;
template <> inline const SchemeValueType ValueMap<float>::kValueType = kSchemeValue_Float;
template <> inline const SchemeValueType ValueMap<bool>::kValueType = kSchemeValue_Bool;
