// How far deflate data can inflate: its longest match, 258 bytes, coded in two bits, gives at
// most 1032 bytes for every byte of compressed data. The archive readers hold every size a
// file claims for compressed data to it, so a damaged or hostile size field cannot make them,
// or the object readers sized by their streams, allocate far beyond the bytes really there.
#pragma once

#include <cstdint>

constexpr uint64_t kHuxDeflateMostInflation = 1032;

// Whether compressedBytes of deflate data (a zlib wrapper included or not) can hold
// inflatedBytes once inflated.
inline bool HuxCanInflateTo(uint64_t compressedBytes, uint64_t inflatedBytes)
{
    return inflatedBytes <= compressedBytes * kHuxDeflateMostInflation;
}
