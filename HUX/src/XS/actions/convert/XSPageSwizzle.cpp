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

    // The 8-bit side, row by row: within a row the place of a texel repeats every 16 columns
    // (its byte and word in the column) and the block and page change once per 16 and 128.
    for (uint32_t y = 0; y < height; ++y)
    {
        const uint8_t* row = source + uint64_t(y) * width;
        uint32_t lane[16];
        for (uint32_t l = 0; l < 16; ++l)
            lane[l] = kWord8[(y % 8) * 16 + l] * 4u + kByte8[(y % 4) * 16 + l];
        const uint64_t pageRow = (y / 64) * across;
        const uint32_t blockRow = ((y % 64) / 16) * 8;
        const uint32_t column = (y % 16) / 4;
        for (uint32_t x = 0; x < width; x += 16)
        {
            const uint64_t page = pageRow + x / 128;
            const uint32_t block = kBlockTable[blockRow + (x % 128) / 16];
            uint8_t* base =
                area.data() + (page * kPageWords + block * kBlockWords + column * kColumnWords) * 4;
            const uint32_t count = std::min(16u, width - x);
            for (uint32_t l = 0; l < count; ++l)
                base[lane[l]] = row[x + l];
        }
    }

    // The 32-bit side, row by row in groups of 8 words that share a block.
    uint8_t* out = destination;
    const uint32_t wordsAcross = width / 2;
    for (uint32_t y = 0; y < height / 2; ++y)
    {
        const uint64_t pageRow = (y / 32) * across;
        const uint32_t blockRow = ((y % 32) / 8) * 8;
        const uint32_t column = (y % 8) / 2;
        const uint8_t* lane = kWord32 + (y % 2) * 8;
        for (uint32_t x = 0; x < wordsAcross; x += 8)
        {
            const uint64_t page = pageRow + x / 64;
            const uint32_t block = kBlockTable[blockRow + (x % 64) / 8];
            const uint8_t* base =
                area.data() + (page * kPageWords + block * kBlockWords + column * kColumnWords) * 4;
            const uint32_t count = std::min(8u, wordsAcross - x);
            for (uint32_t l = 0; l < count; ++l, out += 4)
                std::memcpy(out, base + lane[l] * 4u, 4);
        }
    }
    return S_OK;
}
