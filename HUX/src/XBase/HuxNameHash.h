// The name hash the engine's tables and the game's data find names by: h = 5381, then
// h = (h * 33) ^ byte for every byte of the name taken unsigned, wrapping at the result's width.
// The 64-bit form's low half is the 32-bit form. A null name hashes as the empty one (5381);
// formats that give the empty name another value (0) say so where they read it.
#pragma once

#include <cstdint>

template <typename Hash>
constexpr Hash HuxNameHashOf(const char* name)
{
    Hash hash = 5381u;
    for (const char* at = name != nullptr ? name : ""; *at != '\0'; ++at)
        hash = static_cast<Hash>(hash * 33u) ^ static_cast<unsigned char>(*at);
    return hash;
}

constexpr uint32_t HuxNameHash(const char* name) { return HuxNameHashOf<uint32_t>(name); }
constexpr uint64_t HuxNameHash64(const char* name) { return HuxNameHashOf<uint64_t>(name); }
