/*
 * Feeds hand-built ETC2 and EAC blocks to host::DecodeEtcBlock and compares the texels with values
 * worked out from the bit layout. Two helpers return the sixteen texels row by row, so index 5 is
 * x 1, y 1: one for output read as four bytes a texel, the other for a single 16-bit channel of
 * the 11-bit formats. The bytes of each block select its mode as well as its colours, so changing
 * one may send the block down another decoding path.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "metal/codec/EtcDecoder.h"

namespace
{
using Rgba = std::array<uint8_t, 4>;

std::array<Rgba, 16> Decode(host::MTLPixelFormat format, const std::vector<uint8_t>& block)
{
    std::array<Rgba, 16> pixels{};
    host::DecodeEtcBlock(format, block.data(), &pixels[0][0]);
    return pixels;
}

// Steps by the format's own texel size, so channel 1 of a two-channel format is found two bytes
// into each texel. Signed results come back as their 16-bit pattern, which is why a negative
// expectation must be cast to uint16_t.
std::array<uint16_t, 16> Decode11(host::MTLPixelFormat format, const std::vector<uint8_t>& block, int channel = 0)
{
    uint8_t bytes[16 * 4];
    host::DecodeEtcBlock(format, block.data(), bytes);
    const int stride = host::EtcDecodedPixelBytes(format);
    std::array<uint16_t, 16> values{};
    for (int i = 0; i < 16; ++i)
        std::memcpy(&values[i], bytes + i * stride + channel * 2, 2);
    return values;
}
} // namespace

TEST(EtcDecoderTest, IndividualModeSplitsTheBlockInHalves)
{
    // Base colours 8 (136) and 0, tables 0 and 7, every index 0 (+2 and +47).
    for (bool flip : {false, true})
    {
        // The last bit of byte 3 is the flip: 0x1C splits the block into left and right halves,
        // 0x1D into top and bottom.
        const auto pixels = Decode(host::MTLPixelFormatETC2_RGB8,
                                   {0x80, 0x80, 0x80, static_cast<uint8_t>(flip ? 0x1D : 0x1C), 0, 0, 0, 0});
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
            {
                const bool second = flip ? y >= 2 : x >= 2;
                const uint8_t v = second ? 47 : 138;
                EXPECT_EQ(pixels[y * 4 + x], (Rgba{v, v, v, 255})) << x << "," << y << " flip " << flip;
            }
    }
}

TEST(EtcDecoderTest, DifferentialModeAddsTheModifierAndClamps)
{
    // Five-bit bases 31, 0 and 15 widen to 255, 0 and 123; adding 2 gives 257, clamped to 255,
    // then 2 and 125.
    const auto pixels = Decode(host::MTLPixelFormatETC2_RGB8, {0xF8, 0x00, 0x78, 0x02, 0, 0, 0, 0});
    EXPECT_EQ(pixels[5], (Rgba{255, 2, 125, 255}));
}

TEST(EtcDecoderTest, TModeIndexesFourPaintColours)
{
    // Red overflows: colour 1 (15, 0, 0), colour 2 (0, 8, 0), distance 3; row 0 uses indices 0 to 3.
    const auto pixels = Decode(host::MTLPixelFormatETC2_RGB8, {0xFB, 0x00, 0x08, 0x02, 0x11, 0x00, 0x10, 0x10});
    EXPECT_EQ(pixels[0], (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixels[1], (Rgba{3, 139, 3, 255}));
    EXPECT_EQ(pixels[2], (Rgba{0, 136, 0, 255}));
    EXPECT_EQ(pixels[3], (Rgba{0, 133, 0, 255}));
}

TEST(EtcDecoderTest, PlanarModeWithEqualCornersIsOneColour)
{
    // Blue's base 0 with delta -4 underflows, which selects planar mode. The origin's six-bit blue
    // of 32 widens to (32 << 2) | (32 >> 4) = 130.
    const auto pixels = Decode(host::MTLPixelFormatETC2_RGB8, {0x7E, 0x01, 0x04, 0x7F, 0x01, 0x07, 0xE0, 0x20});
    for (const Rgba& p : pixels)
        EXPECT_EQ(p, (Rgba{255, 0, 130, 255}));
}

TEST(EtcDecoderTest, PunchThroughIndexTwoIsTransparentUnlessOpaque)
{
    // Every pixel has index 2.
    const auto clear = Decode(host::MTLPixelFormatETC2_RGB8A1, {0xF8, 0x00, 0x78, 0x00, 0xFF, 0xFF, 0x00, 0x00});
    // Only bit 0x02 of byte 3 differs, which in this format marks the block opaque. Index 2 then
    // subtracts 2, so 255 and 123 become 253 and 121; without the bit the colour is zeroed along
    // with the alpha.
    const auto opaque = Decode(host::MTLPixelFormatETC2_RGB8A1, {0xF8, 0x00, 0x78, 0x02, 0xFF, 0xFF, 0x00, 0x00});
    EXPECT_EQ(clear[7], (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(opaque[7], (Rgba{253, 0, 121, 255}));
}

TEST(EtcDecoderTest, EacAlphaJoinsTheColourBlock)
{
    // Alpha base 200, multiplier 1, table 13, index 3 (-10); colour as the differential test.
    const auto pixels = Decode(host::MTLPixelFormatEAC_RGBA8, {0xC8, 0x1D, 0x6D, 0xB6, 0xDB, 0x6D, 0xB6, 0xDB,
                                                               0xF8, 0x00, 0x78, 0x02, 0, 0, 0, 0});
    // The alpha block comes first, the colour block in the next eight bytes: 200 - 10 = 190.
    EXPECT_EQ(pixels[9], (Rgba{255, 2, 125, 190}));
}

TEST(EtcDecoderTest, Eac11WidensToSixteenBits)
{
    // Unsigned: base 128, multiplier 0, index 4 (+2): 128 x 8 + 4 + 2 = 1030.
    const auto unsignedValues = Decode11(host::MTLPixelFormatEAC_R11Unorm, {0x80, 0x00, 0x92, 0x49, 0x24, 0x92, 0x49, 0x24});
    EXPECT_EQ(unsignedValues[3], (1030 << 5) | (1030 >> 6));
    // Signed: base -16, multiplier 2, index 7 (+14): -128 + 224 = 96.
    const std::vector<uint8_t> signedBlock = {0xF0, 0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // Ten magnitude bits widen with a shift of 5 both ways, where the eleven unsigned bits use 5
    // and 6: 96 becomes 3072 + 3 = 3075.
    EXPECT_EQ(Decode11(host::MTLPixelFormatEAC_R11Snorm, signedBlock)[12], (96 << 5) | (96 >> 5));
    // Red and green: two channel blocks side by side.
    std::vector<uint8_t> rg = {0x80, 0x00, 0x92, 0x49, 0x24, 0x92, 0x49, 0x24};
    rg.insert(rg.end(), signedBlock.begin(), signedBlock.end());
    EXPECT_EQ(Decode11(host::MTLPixelFormatEAC_RG11Unorm, rg, 0)[0], (1030 << 5) | (1030 >> 6));
    EXPECT_EQ(Decode11(host::MTLPixelFormatEAC_RG11Unorm, rg, 1)[0], 0xFFFF) << "0xF0 unsigned is 1920 + 4 + 224, clamped";
    // The extremes reach the ends of the 16-bit range.
    EXPECT_EQ(Decode11(host::MTLPixelFormatEAC_R11Snorm, {0x81, 0xF0, 0, 0, 0, 0, 0, 0})[0],
              static_cast<uint16_t>(-32767));
}
