// Little-endian loads and stores over byte buffers, for the archive formats (zip, wad, object
// archives) whose fields are little-endian whatever the machine. Byte by byte, so neither the
// host's order nor the buffer's alignment matters.
#pragma once

#include <cstdint>

inline uint16_t HuxLoadLE16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

inline uint32_t HuxLoadLE32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

inline uint64_t HuxLoadLE64(const uint8_t* p)
{
    return static_cast<uint64_t>(HuxLoadLE32(p)) | static_cast<uint64_t>(HuxLoadLE32(p + 4)) << 32;
}

inline void HuxStoreLE16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline void HuxStoreLE32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

inline void HuxStoreLE64(uint8_t* p, uint64_t v)
{
    HuxStoreLE32(p, static_cast<uint32_t>(v));
    HuxStoreLE32(p + 4, static_cast<uint32_t>(v >> 32));
}
