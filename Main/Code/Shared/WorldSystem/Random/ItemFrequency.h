// ItemFrequency: one candidate of a random prefab with how often the placed pieces show it. The
// random resource manager sorts these to try the least used candidate first.
#pragma once

#include <cstdint>

struct ItemFrequency
{
    uint32_t m_Frequency = 0;
    // The candidate's full resource id.
    uint32_t m_ID = 0;

    // By frequency, then by id, both unsigned.
    bool operator<(const ItemFrequency& other) const
    {
        if (m_Frequency != other.m_Frequency)
            return m_Frequency < other.m_Frequency;
        return m_ID < other.m_ID;
    }
};
