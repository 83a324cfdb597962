// CriteriaArg: one typed argument cell of a criteria event. The tallies build a list of cells
// over their record's fields and post it; the criteria service copies the values into its own
// pooled records, and a criterion reads argument i as cell i without owning the value.
#pragma once

#include <cstdint>
#include <vector>

enum CriteriaArgType : int32_t
{
    kCriteriaArg_Bool = 0,
    kCriteriaArg_Int = 1,
    kCriteriaArg_Float = 2,
    kCriteriaArg_String = 3,
    kCriteriaArg_None = 4,
};

struct CriteriaArg
{
    CriteriaArg() = default;
    CriteriaArg(const void* value, int32_t type) : m_pValue(value), m_Type(type) {}

    // The value when the cell has the tag; null otherwise, so a reader treats another tag as
    // an absent argument.
    const int32_t* AsInt() const { return Is(kCriteriaArg_Int) ? static_cast<const int32_t*>(m_pValue) : nullptr; }
    const float* AsFloat() const { return Is(kCriteriaArg_Float) ? static_cast<const float*>(m_pValue) : nullptr; }
    const bool* AsBool() const { return Is(kCriteriaArg_Bool) ? static_cast<const bool*>(m_pValue) : nullptr; }
    bool Is(int32_t type) const { return m_Type == type && m_pValue != nullptr; }

    const void* m_pValue = nullptr;
    int32_t m_Type = kCriteriaArg_None;
};

using CriteriaArgList = std::vector<CriteriaArg>;
