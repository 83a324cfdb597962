// The image format converters: every pair on a small level with known pixels (a table of
// source bytes and the bytes expected), partial blocks, the 5-5-5 round trip, the indirect
// differences, and the page swizzle, which must move every byte of every width it pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "XS/actions/convert/ImageFormatConverters.h"
#include "XS/images/XImageFormat.h"

namespace
{
typedef std::vector<uint8_t> Bytes;

// One row drives one conversion. Strides are in bytes from the start of one row to the next, so
// they may exceed the packed row size; the rows for block targets pass a destination stride of 0,
// because their output is laid out in 4 x 4 blocks instead of rows.
struct LevelCase
{
    const char* what;
    uint32_t source;
    uint32_t target;
    uint32_t width;
    uint32_t height;
    uint32_t sourceStride;
    uint32_t destinationStride;
    Bytes pixels;
    Bytes expected;        // the destination's first bytes after the conversion
    uint32_t bytesWritten; // 0xFFFFFFFF: left as it was
};

// Runs the pair's converter into a destination filled with 0xEE.
Bytes Convert(const LevelCase& c, size_t destinationBytes, uint32_t* written)
{
    // This helper returns a value, so it can't use the ASSERT macros, which need a void function.
    // A missing converter is reported here, and the null test below then keeps the call from going
    // through a null pointer.
    const ImageFormatConverter convert = XSFindImageFormatConverter(c.source, c.target);
    EXPECT_NE(convert, nullptr) << c.what;
    // The 0xEE fill makes bytes that the converter leaves alone visible. A row can therefore list
    // 0xEE in its expected bytes to demand that a gap inside a block stays unwritten.
    Bytes destination(destinationBytes, 0xEE);
    if (convert != nullptr)
    {
        // The count goes straight through to the caller's variable, so a converter that doesn't
        // report one leaves the caller's preset value in place.
        EXPECT_EQ(convert(c.pixels.data(), c.source, c.sourceStride, c.width, c.height, destination.data(),
                          c.target, c.destinationStride, written),
                  S_OK)
            << c.what;
    }
    return destination;
}

// Eight bytes of a 4 x 4 block of 16-bit texels: texel t's word, high byte first.
Bytes Big16(std::initializer_list<uint16_t> words)
{
    Bytes bytes;
    for (uint16_t w : words)
    {
        // The order is fixed by shifts, not by copying the word's memory, so it is the same on any
        // host: 0x6F81 gives 0x6F, then 0x81.
        bytes.push_back(static_cast<uint8_t>(w >> 8));
        bytes.push_back(static_cast<uint8_t>(w));
    }
    return bytes;
}

// Put into the count before each table conversion. If it is still there afterwards the converter
// stored nothing, which is what the linear targets are expected to do; the block targets report 32
// or 64.
constexpr uint32_t kUntouched = 0xFFFFFFFFu;

TEST(XSImageFormatConverters, EveryPairConvertsItsTexelsAsItsRuleSays)
{
    // Some words traced: for NgcRGB5A3, alpha 223 >> 5 is 6 and the colours keep their top four
    // bits, giving 0x6F81, while alpha 224 sets bit 15 and keeps five bits each, giving 0xFE01. An
    // A1R5G5B5 word with bit 15 clear drops one more bit per colour: 31, 1, 16 become 15, 0, 8.
    // For R5G6B5 the bytes 0x21, 0x84 are the word 0x8421 with fields 16, 33, 1, and the two outer
    // fields change places.
    const LevelCase cases[] = {
        {"A8R8G8B8 to R8G8B8, padded source rows",
         kImageFormat_A8R8G8B8,
         kImageFormat_R8G8B8,
         2,
         2,
         12,
         6,
         {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0, 9, 10, 11, 12, 13, 14, 15, 16, 0, 0, 0, 0},
         {1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15},
         kUntouched},
        {"R8G8B8 to A8R8G8B8",
         kImageFormat_R8G8B8,
         kImageFormat_A8R8G8B8,
         2,
         1,
         6,
         8,
         {1, 2, 3, 5, 6, 7},
         {1, 2, 3, 255, 5, 6, 7, 255},
         kUntouched},
        // (248, 8, 128, 128): 31 | 1 << 5 | 16 << 10 | 1 << 15; alpha 127 clears bit 15.
        {"A8R8G8B8 to A1R5G5B5",
         kImageFormat_A8R8G8B8,
         kImageFormat_A1R5G5B5,
         2,
         1,
         8,
         4,
         {248, 8, 128, 128, 248, 8, 128, 127},
         {0x3F, 0xC0, 0x3F, 0x40},
         kUntouched},
        {"R8G8B8 to A1R5G5B5 always sets bit 15",
         kImageFormat_R8G8B8,
         kImageFormat_A1R5G5B5,
         1,
         1,
         3,
         2,
         {0, 0, 0},
         {0x00, 0x80},
         kUntouched},
        {"A1R5G5B5 to A8R8G8B8",
         kImageFormat_A1R5G5B5,
         kImageFormat_A8R8G8B8,
         2,
         1,
         4,
         8,
         {0x3F, 0xC0, 0x3F, 0x40},
         {248, 8, 128, 255, 248, 8, 128, 0},
         kUntouched},
        {"A1R5G5B5 to R8G8B8",
         kImageFormat_A1R5G5B5,
         kImageFormat_R8G8B8,
         1,
         1,
         2,
         3,
         {0x3F, 0xC0},
         {248, 8, 128},
         kUntouched},
        {"R8G8B8 to NgcRGBA8",
         kImageFormat_R8G8B8,
         kImageFormat_NgcRGBA8,
         1,
         1,
         3,
         0,
         {10, 20, 30},
         {255, 10, 0xEE, 0xEE},
         64},
        {"A8R8G8B8 to NgcRGBA8, second row",
         kImageFormat_A8R8G8B8,
         kImageFormat_NgcRGBA8,
         1,
         2,
         4,
         0,
         {10, 20, 30, 40, 50, 60, 70, 80},
         {40, 10, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 80, 50},
         64},
        // Alpha 223: bit 15 clear, alpha bits 6, 4-4-4 colour; 224 and up: 5-5-5.
        {"A8R8G8B8 to NgcRGB5A3",
         kImageFormat_A8R8G8B8,
         kImageFormat_NgcRGB5A3,
         2,
         1,
         8,
         0,
         {0xF0, 0x80, 0x10, 223, 0xF8, 0x80, 0x08, 224},
         Big16({6 << 12 | 0xF << 8 | 0x8 << 4 | 0x1, 0x8000 | 31 << 10 | 16 << 5 | 1}),
         32},
        {"A1R5G5B5 to NgcRGB5A3",
         kImageFormat_A1R5G5B5,
         kImageFormat_NgcRGB5A3,
         2,
         1,
         4,
         0,
         {0x3F, 0xC0, 0x3F, 0x40},
         Big16({0x8000 | 31 << 10 | 1 << 5 | 16, 15 << 8 | 0 << 4 | 8}),
         32},
        {"R5G6B5 to NgcR5G6B5",
         kImageFormat_R5G6B5,
         kImageFormat_NgcR5G6B5,
         1,
         1,
         2,
         0,
         {0x21, 0x84},
         Big16({1 << 11 | 33 << 5 | 16}),
         32},
        {"A8R8G8B8 to NgcR5G6B5",
         kImageFormat_A8R8G8B8,
         kImageFormat_NgcR5G6B5,
         1,
         1,
         4,
         0,
         {0xF8, 0xFC, 0x08, 0},
         Big16({31 << 11 | 63 << 5 | 1}),
         32},
        {"R8G8B8 to NgcR5G6B5",
         kImageFormat_R8G8B8,
         kImageFormat_NgcR5G6B5,
         1,
         1,
         3,
         0,
         {0x08, 0x04, 0xF8},
         Big16({1 << 11 | 1 << 5 | 31}),
         32},
    };
    for (const LevelCase& c : cases)
    {
        // Reset for each row, so that a count left by the previous row can't pass for this one's.
        uint32_t written = kUntouched;
        // 128 bytes hold the largest output in the table, a single 64-byte NgcRGBA8 block, with
        // room to spare.
        const Bytes out = Convert(c, 128, &written);
        // Only as many bytes as the row lists are compared. In the second-row NgcRGBA8 case the
        // list runs to byte 9, because texel row 1 starts at byte 8: four texels of two bytes
        // each.
        EXPECT_EQ(Bytes(out.begin(), out.begin() + c.expected.size()), c.expected) << c.what;
        EXPECT_EQ(written, c.bytesWritten) << c.what;
        // Callers size their buffers with this function, so a reported count must fit within its
        // result. A row without a count is compared as 0.
        EXPECT_LE(uint64_t(c.bytesWritten == kUntouched ? 0 : c.bytesWritten),
                  ImageFormatConverterOutputBytes(c.target, c.width, c.height, c.destinationStride))
            << c.what;
    }
}

TEST(XSImageFormatConverters, The555WordsSurviveARoundTripThroughEightBits)
{
    // All 65536 values of a 16-bit word form one 256 x 256 image, which gives the strides used
    // below: 512 bytes for two-byte pixels and 1024 for four-byte ones.
    Bytes words(65536 * 2);
    for (uint32_t w = 0; w < 65536; ++w)
    {
        // Linear 16-bit pixels are stored low byte first, unlike the block formats that Big16
        // builds: 0xC03F is 0x3F, 0xC0.
        words[w * 2] = static_cast<uint8_t>(w);
        words[w * 2 + 1] = static_cast<uint8_t>(w >> 8);
    }
    Bytes wide(65536 * 4);
    Bytes back(65536 * 2);
    // The routines are called directly here, with 0 for both formats and no count pointer, and
    // must still return S_OK.
    ASSERT_EQ(XSConvertA1R5G5B5ToA8R8G8B8(words.data(), 0, 512, 256, 256, wide.data(), 0, 1024, nullptr),
              S_OK);
    ASSERT_EQ(XSConvertA8R8G8B8ToA1R5G5B5(wide.data(), 0, 1024, 256, 256, back.data(), 0, 512, nullptr),
              S_OK);
    // Equality needs widening to put the five bits at the top of the byte and narrowing to take
    // them from there: 1 becomes 8 and then 1 again, 31 becomes 248 and then 31. Bit 15 travels as
    // alpha 255 or 0, on either side of the threshold of 128.
    EXPECT_EQ(back, words);
}

TEST(XSImageFormatConverters, PartialBlocksCountWholeAndWriteOnlyTheImagesTexels)
{
    // 5 x 5: 2 x 2 blocks; pixel (x, y) holds c0 = x, c1 = y.
    Bytes pixels(5 * 5 * 4);
    for (uint32_t y = 0; y < 5; ++y)
        for (uint32_t x = 0; x < 5; ++x)
        {
            // Rows are packed, 5 pixels of 4 bytes, which matches the stride of 20 given to the
            // converter.
            uint8_t* p = pixels.data() + (y * 5 + x) * 4;
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            // The last two bytes are constant. Only the 9, the alpha, is looked at again, in the
            // corner block.
            p[2] = 7;
            p[3] = 9;
        }
    // Four blocks of 64 bytes: 5 rounds up to two blocks in each direction, and blocks follow each
    // other left to right, then down.
    Bytes out(4 * 64, 0xEE);
    uint32_t written = 0;
    ASSERT_EQ(XSConvertA8R8G8B8ToNgcRGBA8(pixels.data(), 0, 20, 5, 5, out.data(), 0, 0, &written), S_OK);
    EXPECT_EQ(written, 256u);
    // Block 1 (right): only texel column 0, from image column 4.
    const uint8_t* right = out.data() + 64;
    // The first 32 bytes of a block hold pairs of alpha and c0, so the odd byte is c0, which
    // equals the image column. Texels 0, 4, 8 and 12 are the block's column 0 and hold 4; the
    // others lie outside the image.
    for (uint32_t t = 0; t < 16; ++t)
        EXPECT_EQ(right[t * 2 + 1], t % 4 == 0 ? 4 : 0xEE) << "texel " << t;
    // Block 2 (bottom): only texel row 0, from image row 4.
    const uint8_t* bottom = out.data() + 128;
    // The second 32 bytes hold pairs of c1 and c2, so the even byte is c1, the image row. Texels 0
    // to 3 come from row 4 and the rest keep the fill.
    for (uint32_t t = 0; t < 16; ++t)
        EXPECT_EQ(bottom[32 + t * 2], t < 4 ? 4 : 0xEE) << "texel " << t;
    // Block 3: only its first texel.
    const uint8_t* corner = out.data() + 192;
    // Pixel (4, 4) is the one image pixel in this block. Byte 2 would be the alpha of texel 1, at
    // column 5, and so must keep the fill.
    EXPECT_EQ(corner[0], 9);
    EXPECT_EQ(corner[1], 4);
    EXPECT_EQ(corner[2], 0xEE);

    // A 3 x 3 P8 level: one 8 x 4 block of 32 bytes, three bytes of each of three rows.
    const Bytes indices = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Exactly one block long, so the full comparison below also covers the padding columns and the
    // fourth row.
    Bytes block(32, 0xEE);
    ASSERT_EQ(XSConvertP8ToNgcCI8(indices.data(), 0, 3, 3, 3, block.data(), 0, 0, &written), S_OK);
    EXPECT_EQ(written, 32u);
    Bytes expected(32, 0xEE);
    // Source rows are 3 bytes apart but block rows are 8 apart, so index 4, the value 5, moves to
    // byte 9.
    for (uint32_t r = 0; r < 3; ++r)
        for (uint32_t x = 0; x < 3; ++x)
            expected[r * 8 + x] = indices[r * 3 + x];
    EXPECT_EQ(block, expected);

    // Nothing to convert: nothing written, 0 bytes.
    written = 77;
    // Here the width is 0 and the height still 3. The count is preset to 77 so that the 0 must
    // have been stored by the call.
    ASSERT_EQ(XSConvertP8ToNgcCI8(indices.data(), 0, 3, 0, 3, block.data(), 0, 0, &written), S_OK);
    EXPECT_EQ(written, 0u);
}

// The (horizontal, vertical) pairs of an indirect level, in image order.
std::vector<std::pair<int, int>> IndirectPairs(const Bytes& indices, uint32_t width, uint32_t height)
{
    // Blocks in one row of the level, rounded up. The texel address below needs it to step from
    // one block row to the next.
    const uint32_t across = (width + 3) / 4;
    // A block is 16 texels of two bytes, so 32 bytes; partly covered blocks count whole.
    Bytes out(((width + 3) / 4) * ((height + 3) / 4) * 32, 0xEE);
    uint32_t written = 0;
    EXPECT_EQ(XSConvertP8ToNgcIndirect(indices.data(), 0, width, width, height, out.data(), 0, 0, &written),
              S_OK);
    // The count must include the padding texels of partial blocks, since the buffer was sized in
    // whole blocks.
    EXPECT_EQ(written, out.size());
    std::vector<std::pair<int, int>> pairs;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            // Finds the block first, then the texel inside it. For pixel (5, 2) of a level 8 wide,
            // across is 2, the block is 1 and the texel 2 * 4 + 1 = 9, so the pair starts at byte
            // 32 + 18 = 50.
            const uint8_t* texel = out.data() + ((y / 4) * across + x / 4) * 32 + ((y % 4) * 4 + x % 4) * 2;
            pairs.push_back({texel[0], texel[1]});
        }
    return pairs;
}

TEST(XSImageFormatConverters, IndirectTexelsHoldTheDifferencesToTheirNeighbours)
{
    // All equal: (128, 128), the last row (127, 128), the bottom-right (128, 128).
    const std::vector<std::pair<int, int>> equal = IndirectPairs(Bytes(9, 50), 3, 3);
    // With equal heights every difference is 0, so the values that aren't 128 come from position
    // alone: the last row takes 127 as its horizontal value, except in its last pixel.
    const std::vector<std::pair<int, int>> expected = {{128, 128}, {128, 128}, {128, 128},
                                                       {128, 128}, {128, 128}, {128, 128},
                                                       {127, 128}, {127, 128}, {128, 128}};
    EXPECT_EQ(equal, expected);

    // 128 + floor((p - q) / 4): rightward, wrapping to the row's start, and downward, wrapping
    // the last row to row 0; the bottom-right looks up.
    const std::vector<std::pair<int, int>> varied = IndirectPairs({0, 100, 200, 40}, 2, 2);
    // The pairs work out to (103, 78), (153, 143), (127, 178) and (128, 113). Each difference here
    // is a multiple of 4, so the C++ division, which truncates towards zero, equals the floor; the
    // odd case is tested separately below.
    EXPECT_EQ(varied, (std::vector<std::pair<int, int>>{{128 + (0 - 100) / 4, 128 + (0 - 200) / 4},
                                                        {128 + (100 - 0) / 4, 128 + (100 - 40) / 4},
                                                        {127, 128 + (200 - 0) / 4},
                                                        {128, 128 + (40 - 100) / 4}}));
    // Odd differences round down: (1 - 2) / 4 is -0.25, floor -1.
    EXPECT_EQ(IndirectPairs({1, 2, 0, 0}, 2, 2)[0].first, 127);

    // One row: the bottom-right pixel's "above" is the row itself.
    EXPECT_EQ(IndirectPairs({10, 20, 30}, 3, 1),
              (std::vector<std::pair<int, int>>{{127, 128}, {127, 128}, {128, 128}}));
}

// A P8 level of width x height whose bytes vary, swizzled: the destination must hold every
// source byte exactly once when the level fills whole pages.
void ExpectSwizzleMovesEveryByte(uint32_t width, uint32_t height)
{
    // The product is widened to 64 bits first, so large sizes wouldn't wrap in 32 bits.
    Bytes source(uint64_t(width) * height);
    // The i / 251 term breaks the period of 256 that i * 7 alone would have. Byte 256 is 1792 + 1,
    // which is 1 modulo 256, and not a repeat of byte 0.
    for (size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<uint8_t>(i * 7 + i / 251);
    // The output is width / 2 by height / 2 words of four bytes, so it matches the source size
    // only when both dimensions are even. Callers must pass such sizes or the check below stops
    // the test.
    const uint64_t bytes = ImageFormatConverterOutputBytes(kImageFormat_P2P8, width, height, 0);
    ASSERT_EQ(bytes, source.size());
    Bytes destination(bytes, 0xEE);
    ASSERT_EQ(XSConvertP8ToP2P8(source.data(), 0, width, width, height, destination.data(), 0, 0, nullptr),
              S_OK);
    // Sorted copies compare the two as collections of values, which exposes lost and doubled bytes
    // but says nothing about their positions. The landing checks and the reference comparison
    // below cover those.
    Bytes a = source;
    Bytes b = destination;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b) << width << " x " << height;
}

TEST(XSImageFormatConverters, ThePageSwizzleMovesEveryByteOfEveryPagedWidth)
{
    // Exactly one page on both sides: 128 x 64 texels of one byte, or 64 x 32 words of four.
    ExpectSwizzleMovesEveryByte(128, 64);
    // Widths whose pages the 8-bit side once counted short.
    ExpectSwizzleMovesEveryByte(64, 128);
    // A page and a half across, so the second page is only half filled.
    ExpectSwizzleMovesEveryByte(192, 64);
    // Eight pages across but only 8 of their 64 rows, which tests the page step without the row
    // step.
    ExpectSwizzleMovesEveryByte(1024, 8);
    // Two pages across and four down, so the page number depends on both coordinates.
    ExpectSwizzleMovesEveryByte(256, 256);

    // Where single texels land: (0, 0) in the first output word, (1, 0) in the second, (0, 1)
    // in the first word of the second output row.
    Bytes source(128 * 64, 0);
    // The three marked texels have distinct values on a zero background, so a swapped pair would
    // show as well as a missing one.
    source[0] = 1;
    source[1] = 2;
    source[128] = 3;
    Bytes destination(128 * 64, 0);
    ASSERT_EQ(XSConvertP8ToP2P8(source.data(), 0, 128, 128, 64, destination.data(), 0, 0, nullptr), S_OK);
    EXPECT_EQ(destination[0], 1);
    EXPECT_EQ(destination[4], 2);
    // The output is 64 words wide, so its second row starts at byte 256.
    EXPECT_EQ(destination[64 * 4], 3);
}

// The page swizzle written out texel by texel, every index computed where it is used, with one
// page count across for both sides. The converter must agree to the byte on any size.
Bytes ReferenceSwizzle(const Bytes& source, uint32_t width, uint32_t height)
{
    // Indexed by block row * 8 + block column within a page. The same table serves both sides: the
    // write treats a block as 16 x 16 bytes, the read as 8 x 8 words, and both fill 64 words.
    static const uint8_t blockTable[32] = {0, 1, 4,  5,  16, 17, 20, 21, 2,  3,  6,  7,  18, 19, 22, 23,
                                           8, 9, 12, 13, 24, 25, 28, 29, 10, 11, 14, 15, 26, 27, 30, 31};
    static const uint8_t word32[16] = {0, 1, 4, 5, 8, 9, 12, 13, 2, 3, 6, 7, 10, 11, 14, 15};
    static const uint8_t word8Lines[4][16] = {{0, 1, 4, 5, 8, 9, 12, 13, 0, 1, 4, 5, 8, 9, 12, 13},
                                              {2, 3, 6, 7, 10, 11, 14, 15, 2, 3, 6, 7, 10, 11, 14, 15},
                                              {8, 9, 12, 13, 0, 1, 4, 5, 8, 9, 12, 13, 0, 1, 4, 5},
                                              {10, 11, 14, 15, 2, 3, 6, 7, 10, 11, 14, 15, 2, 3, 6, 7}};
    // Chooses the line of word8Lines for a row modulo 8. Rows 4 to 7 use the first four lines with
    // their pairs exchanged: 2, 3, 0, 1.
    static const uint8_t word8LineOf[8] = {0, 1, 2, 3, 2, 3, 0, 1};
    // Rounded up, so a width of 130 takes two pages. Write and read must share this count, or they
    // would place every page row after the first differently.
    const uint64_t across = (width + 127) / 128;
    const uint64_t pages = across * ((height + 63) / 64);
    // Zero filled, because a small level can read words it only partly wrote. In the 37 x 19 case,
    // output word (17, 8) takes its third byte from texel (41, 16), which is past the right edge
    // and so reads as 0. The minimum of 8192 words also keeps the area non-empty for a width of 0.
    std::vector<uint8_t> area(std::max<uint64_t>(8192, pages * 2048) * 4, 0);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            const uint64_t page = (y / 64) * across + x / 128;
            const uint64_t word = page * 2048 + blockTable[((y % 64) / 16) * 8 + (x % 128) / 16] * 64 +
                                  ((y % 16) / 4) * 16 + word8Lines[word8LineOf[y % 8]][x % 16];
            // The row pair picks the low bit of the byte number and the half of the 16 columns the
            // high bit: x = 9, y = 2 gives 1 + 2 = 3, while (20, 5) gives 0.
            const uint32_t byte = ((y % 4) / 2) + ((x % 16) / 8) * 2;
            area[word * 4 + byte] = source[uint64_t(y) * width + x];
        }
    Bytes out;
    // Halving drops an odd last column or row, so 37 x 19 gives 18 x 9 words, or 648 bytes, and 1
    // x 1 gives none.
    for (uint32_t y = 0; y < height / 2; ++y)
        for (uint32_t x = 0; x < width / 2; ++x)
        {
            const uint64_t page = (y / 32) * across + x / 64;
            // The same memory read as words, where a page is 64 x 32. Output word (8, 3) gives 64
            // + 16 + 2 = 82, so its first byte is the texel (20, 5) traced above.
            const uint64_t word = page * 2048 + blockTable[((y % 32) / 8) * 8 + (x % 64) / 8] * 64 +
                                  ((y % 8) / 2) * 16 + word32[(y % 2) * 8 + x % 8];
            out.insert(out.end(), area.begin() + word * 4, area.begin() + word * 4 + 4);
        }
    return out;
}

TEST(XSImageFormatConverters, ThePageSwizzleAgreesWithItsRuleOnAnySize)
{
    // The sizes cover odd dimensions, a level just past a page edge in both directions, ones too
    // small or empty to give any word, and a short wide one: 200 x 3 leaves a single output row of
    // 100 words.
    const uint32_t sizes[][2] = {{37, 19}, {130, 70}, {4, 4}, {1, 1}, {0, 5}, {200, 3}, {64, 128}};
    for (const auto& size : sizes)
    {
        Bytes source(uint64_t(size[0]) * size[1]);
        // The offset of 5 keeps the first texel different from the zeros that fill gaps.
        for (size_t i = 0; i < source.size(); ++i)
            source[i] = static_cast<uint8_t>(i * 13 + 5);
        // For 1 x 1 and 0 x 5 this vector is empty, and the conversion must still succeed.
        Bytes destination(ImageFormatConverterOutputBytes(kImageFormat_P2P8, size[0], size[1], 0), 0xEE);
        ASSERT_EQ(
            XSConvertP8ToP2P8(source.data(), 0, size[0], size[0], size[1], destination.data(), 0, 0, nullptr),
            S_OK);
        // Vector equality compares lengths too, so this also checks the size that
        // ImageFormatConverterOutputBytes gives.
        EXPECT_EQ(destination, ReferenceSwizzle(source, size[0], size[1])) << size[0] << " x " << size[1];
    }
}

TEST(XSImageFormatConverters, TheTableNamesItsPairsAndSomeHaveNoRoutine)
{
    EXPECT_EQ(ImageFormatConverters[0].source, kImageFormat_A8R8G8B8);
    EXPECT_EQ(ImageFormatConverters[0].target, kImageFormat_R8G8B8);
    EXPECT_EQ(ImageFormatConverters[20].source, kImageFormat_P8);
    EXPECT_EQ(ImageFormatConverters[20].target, kImageFormat_P2P8);
    // A pair that isn't in the table has no converter at all, unlike the pairs below, which are
    // found but answer E_NOTIMPL.
    EXPECT_EQ(XSFindImageFormatConverter(kImageFormat_A8R8G8B8, kImageFormat_NgcCI8), nullptr);
    const uint32_t open[][2] = {{kImageFormat_DXT1, kImageFormat_NgcCMPR},
                                {kImageFormat_P8, kImageFormat_NgcCI12A4},
                                {kImageFormat_P4, kImageFormat_NgcCI12A4},
                                {kImageFormat_P4, kImageFormat_NgcCI8},
                                {kImageFormat_P4, kImageFormat_NgcCI4}};
    Bytes source(64, 1);
    Bytes destination(64, 0xEE);
    for (const auto& pair : open)
    {
        const ImageFormatConverter convert = XSFindImageFormatConverter(pair[0], pair[1]);
        // An assertion rather than an expectation, because the next step calls through the
        // pointer.
        ASSERT_NE(convert, nullptr);
        uint32_t written = 5;
        EXPECT_EQ(convert(source.data(), pair[0], 8, 8, 8, destination.data(), pair[1], 8, &written),
                  E_NOTIMPL);
        // An unimplemented pair must leave the caller's count alone as well, so a caller has to
        // look at the result before using it.
        EXPECT_EQ(written, 5u);
    }
    // Checked once after the loop, which is enough: the buffer is shared, so a write by any of the
    // five calls would still show.
    EXPECT_EQ(destination, Bytes(64, 0xEE));
}

TEST(XSImageFormatConverters, TheTableHoldsItsTwentyOnePairsInOrder)
{
    // The order matters as well as the content, since entries are compared by index. The array
    // takes its length from the count constant, so listing more pairs than that wouldn't compile.
    const uint32_t pairs[kImageFormatConverterCount][2] = {
        {kImageFormat_A8R8G8B8, kImageFormat_R8G8B8},   {kImageFormat_R8G8B8, kImageFormat_A8R8G8B8},
        {kImageFormat_A8R8G8B8, kImageFormat_A1R5G5B5}, {kImageFormat_A1R5G5B5, kImageFormat_A8R8G8B8},
        {kImageFormat_R8G8B8, kImageFormat_A1R5G5B5},   {kImageFormat_A1R5G5B5, kImageFormat_R8G8B8},
        {kImageFormat_R8G8B8, kImageFormat_NgcRGBA8},   {kImageFormat_A8R8G8B8, kImageFormat_NgcRGBA8},
        {kImageFormat_A8R8G8B8, kImageFormat_NgcRGB5A3}, {kImageFormat_A1R5G5B5, kImageFormat_NgcRGB5A3},
        {kImageFormat_R5G6B5, kImageFormat_NgcR5G6B5},  {kImageFormat_A8R8G8B8, kImageFormat_NgcR5G6B5},
        {kImageFormat_R8G8B8, kImageFormat_NgcR5G6B5},  {kImageFormat_DXT1, kImageFormat_NgcCMPR},
        {kImageFormat_P8, kImageFormat_NgcCI12A4},      {kImageFormat_P8, kImageFormat_NgcCI8},
        {kImageFormat_P8, kImageFormat_NgcIndirect},    {kImageFormat_P4, kImageFormat_NgcCI12A4},
        {kImageFormat_P4, kImageFormat_NgcCI8},         {kImageFormat_P4, kImageFormat_NgcCI4},
        {kImageFormat_P8, kImageFormat_P2P8},
    };
    EXPECT_EQ(kImageFormatConverterCount, 21u);
    for (uint32_t i = 0; i < kImageFormatConverterCount; ++i)
    {
        EXPECT_EQ(ImageFormatConverters[i].source, pairs[i][0]) << "entry " << i;
        EXPECT_EQ(ImageFormatConverters[i].target, pairs[i][1]) << "entry " << i;
        // Holds for the unimplemented pairs too: their entries point to a routine that returns
        // E_NOTIMPL, so null from the lookup means only that the pair is not listed.
        EXPECT_NE(ImageFormatConverters[i].converter, nullptr) << "entry " << i;
        // Ties the lookup to the table: searching for an entry's two formats must lead to that
        // same entry's routine.
        EXPECT_EQ(XSFindImageFormatConverter(pairs[i][0], pairs[i][1]), ImageFormatConverters[i].converter);
    }
}
} // namespace
