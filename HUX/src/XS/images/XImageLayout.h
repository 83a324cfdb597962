// How the pixels of one mip level of each image format lie in memory: bits per pixel, the
// rule (plain rows, compressed blocks, console tiles, ETC blocks) and from them a level's row
// stride and byte size. Pure functions in 64-bit arithmetic, so a caller can tell a layout
// that fits the 32-bit "Strides", "Offsets" and "Data" from one that does not.
#pragma once

#include <cstdint>

enum class XImageLayoutRule : uint8_t
{
    Plain,    // rows of bits-per-pixel x width / 8 bytes
    Blocks8,  // 4 x 4 blocks of 8 bytes
    Blocks16, // 4 x 4 blocks of 16 bytes
    Tiles4x4, // rows and columns padded to multiples of 4
    Tiles8x4, // columns padded to 8, rows to 4
    Tiles8x8, // both padded to 8
    Etc8,     // ETC blocks of 8 bytes; the stride stays the plain one
    Etc16     // ETC blocks of 16 bytes
};

struct XImageFormatLayout
{
    uint32_t bitsPerPixel;
    XImageLayoutRule rule;
};

struct XImageLevelLayout
{
    uint64_t stride; // bytes from one row (or block row start) to the next, as "Strides" holds it
    uint64_t size;   // bytes of the whole level
};

// The format's layout; a value outside the table (kImageFormat_Count included) is 24-bit plain.
XImageFormatLayout XImageGetFormatLayout(uint32_t format);

// One level of width x height pixels in the format.
XImageLevelLayout XImageComputeLevelLayout(uint32_t format, uint32_t width, uint32_t height);

// The next level's side: halved while above 1 (1 stays 1, 0 stays 0).
inline uint32_t XImageNextLevelSide(uint32_t side)
{
    return side > 1 ? side / 2 : side;
}
