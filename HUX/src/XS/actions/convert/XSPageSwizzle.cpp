// P8 to P2P8: the 8-bit texels are written into pages of 128 x 64 texels and read back as the
// 32-bit texels of pages of 64 x 32. A page is 2048 words, a block 64, a column 16. Both sides
// count pages across with one multiplier, so every page written is the page read back.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "XS/actions/convert/ImageFormatConverters.h"

namespace
{
constexpr uint32_t kPageWords = 2048;
constexpr uint32_t kBlockWords = 64;
constexpr uint32_t kColumnWords = 16;
constexpr uint32_t kMinimumWords = 8192;

constexpr uint8_t kBlockTable[32] = {0, 1, 4,  5,  16, 17, 20, 21, 2,  3,  6,  7,  18, 19, 22, 23,
                                     8, 9, 12, 13, 24, 25, 28, 29, 10, 11, 14, 15, 26, 27, 30, 31};
constexpr uint8_t kWord32[16] = {0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15};
constexpr uint8_t kWord8[128] = {
    0,  1,  4,  5,  8,  9,  12, 13, 0,  1,  4,  5,  8,  9,  12, 13, // line 0
    2,  3,  6,  7,  10, 11, 14, 15, 2,  3,  6,  7,  10, 11, 14, 15, // line 1
    8,  9,  12, 13, 0,  1,  4,  5,  8,  9,  12, 13, 0,  1,  4,  5,  // line 2
    10, 11, 14, 15, 2,  3,  6,  7,  10, 11, 14, 15, 2,  3,  6,  7,  // line 3
    8,  9,  12, 13, 0,  1,  4,  5,  8,  9,  12, 13, 0,  1,  4,  5,  // line 4
    10, 11, 14, 15, 2,  3,  6,  7,  10, 11, 14, 15, 2,  3,  6,  7,  // line 5
    0,  1,  4,  5,  8,  9,  12, 13, 0,  1,  4,  5,  8,  9,  12, 13, // line 6
    2,  3,  6,  7,  10, 11, 14, 15, 2,  3,  6,  7,  10, 11, 14, 15, // line 7
};
constexpr uint8_t kByte8[64] = {
    0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, // line 0
    0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, // line 1
    1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 3, 3, // line 2
    1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 3, 3, // line 3
};
} // namespace

HRESULT XSConvertP8ToP2P8(const uint8_t* source, uint32_t, uint32_t, uint32_t width, uint32_t height,
                          uint8_t* destination, uint32_t, uint32_t, uint32_t*)
{
    // Pages across, from the 8-bit side: 128 texels a page. The 32-bit side's 64 texels of
    // width / 2 give the same count for every even width.
    const uint64_t across = (uint64_t(width) + 127) / 128;
    const uint64_t down = (uint64_t(height) + 63) / 64;
    const uint64_t words = std::max<uint64_t>(kMinimumWords, across * down * kPageWords);
    // Zeroed: the 32-bit side also reads words of partial pages that no texel reached.
    std::vector<uint8_t> area(words * 4, 0);

    for (uint32_t y = 0; y < height; ++y)
    {
        const uint8_t* row = source + uint64_t(y) * width;
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint64_t page = (y / 64) * across + x / 128;
            const uint32_t block = kBlockTable[((y % 64) / 16) * 8 + (x % 128) / 16];
            const uint32_t column = (y % 16) / 4;
            const uint64_t word = page * kPageWords + block * kBlockWords + column * kColumnWords +
                                  kWord8[(y % 8) * 16 + x % 16];
            area[word * 4 + kByte8[(y % 4) * 16 + x % 16]] = row[x];
        }
    }

    uint8_t* out = destination;
    for (uint32_t y = 0; y < height / 2; ++y)
    {
        for (uint32_t x = 0; x < width / 2; ++x, out += 4)
        {
            const uint64_t page = (y / 32) * across + x / 64;
            const uint32_t block = kBlockTable[((y % 32) / 8) * 8 + (x % 64) / 8];
            const uint32_t column = (y % 8) / 2;
            const uint64_t word = page * kPageWords + block * kBlockWords + column * kColumnWords +
                                  kWord32[(y % 2) * 8 + x % 8];
            std::memcpy(out, area.data() + word * 4, 4);
        }
    }
    return S_OK;
}
