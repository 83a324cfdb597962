/*
 * Holds the land map's bytes and edits their packed fields one at a time, leaving the other bits
 * as they were.
 */
#include "WorldSystem/Bake/LandInfoMap.h"

#include <cstring>

LandInfoMap::LandInfoMap() : m_data(new uint8_t[size_t(kWidth) * kHeight]()) {}

void LandInfoMap::Clear()
{
    std::memset(m_data.get(), 0, size_t(kWidth) * kHeight);
}

void LandInfoMap::SetField(uint32_t x, uint32_t y, int32_t field, uint32_t value)
{
    uint8_t& byte = At(x, y);
    switch (field)
    {
    case 0:
        // The old index is cleared before the new one is merged, and the value is cut to 3 bits: 5
        // turns 0xC1 into 0xE9, and 9 is stored as 1.
        byte = uint8_t((byte & ~kBuildingMask) | ((value & 7u) << 3));
        break;
    case 1:
        byte = uint8_t(value != 0 ? (byte | kIndestructible) : (byte & ~kIndestructible));
        break;
    case 2:
        byte = uint8_t(value != 0 ? (byte | kSolid) : (byte & ~kSolid));
        break;
    default:
        break;
    }
}

uint32_t LandInfoMap::GetField(uint32_t x, uint32_t y, int32_t field) const
{
    switch (field)
    {
    case 0:
        return (Get(x, y) & kBuildingMask) >> 3;
    case 1:
        return Get(x, y) & kIndestructible;
    case 2:
        return Get(x, y) & kSolid;
    default:
        return 0;
    }
}
