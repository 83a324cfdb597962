// Resampled levels pinned by digest: a few images of the filtered formats, halved, reduced by
// odd factors, enlarged and chained down to 1 x 1, must keep giving the very bytes they gave
// when these digests were recorded, summed four doubles at a time or two. Row padding of the
// targets is part of each digest, so a write past a row's pixels shows as well.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <vector>

#include "XS/images/ResampleChannel.h"
#include "XS/images/ResampleImageLevel.h"
#include "XS/images/XImageFormat.h"
#include "XS/shaders/XShader.h"

namespace
{
constexpr uint8_t kPadding = 0xA5;

// Noise in the top half, a gradient with hard steps below it: both overshoot and clamp.
std::vector<uint8_t> MakeLevel(uint32_t width, uint32_t height, uint32_t stride, uint32_t pixelBytes, uint32_t seed)
{
    std::vector<uint8_t> bytes(size_t(stride) * height, kPadding);
    uint32_t state = seed;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width * pixelBytes; ++x)
        {
            state = state * 1664525u + 1013904223u;
            const uint32_t step = (x / (pixelBytes * 5)) % 2 == 0 ? 0u : 160u;
            const uint32_t smooth = (x * 3 + y * 7 + step) & 0xFF;
            bytes[size_t(y) * stride + x] = static_cast<uint8_t>(y < height / 2 ? state >> 24 : smooth);
        }
    return bytes;
}

uint32_t Digest(const std::vector<uint8_t>& bytes)
{
    return static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
}

// Runs each test once with the wide sums the processor may have and once with pairs.
class XSResampleGolden : public testing::TestWithParam<bool>
{
protected:
    void SetUp() override { m_previous = SetResampleWideLanes(GetParam()); }
    void TearDown() override { SetResampleWideLanes(m_previous); }

private:
    bool m_previous = true;
};

struct LevelCase
{
    const char* name;
    uint32_t format;
    uint32_t pixelBytes;
    uint32_t alphaKind;
    uint32_t sourceWidth, sourceHeight, sourcePad;
    uint32_t targetWidth, targetHeight, targetPad;
    uint32_t digest;
};

const LevelCase kLevels[] = {
    {"A8R8G8B8 halved", kImageFormat_A8R8G8B8, 4, kXAlphaKind_Blended, 256, 256, 0, 128, 128, 0, 0x45358983u},
    {"A8R8G8B8 cut-out, odd factor, padded rows", kImageFormat_A8R8G8B8, 4, kXAlphaKind_CutOut, 300, 200, 12, 123, 77,
     8, 0x6de9eb4du},
    {"A8R8G8B8 tall and narrow", kImageFormat_A8R8G8B8, 4, kXAlphaKind_Blended, 5, 301, 0, 2, 150, 0, 0x57f36321u},
    {"X8R8G8B8 enlarged", kImageFormat_X8R8G8B8, 4, kXAlphaKind_Opaque, 37, 23, 0, 80, 50, 4, 0x183098c0u},
    {"R8G8B8 odd sides halved", kImageFormat_R8G8B8, 3, kXAlphaKind_Opaque, 99, 61, 3, 50, 31, 2, 0xc6a573eau},
    {"R8G8B8 wide and flat", kImageFormat_R8G8B8, 3, kXAlphaKind_Opaque, 513, 5, 0, 255, 2, 0, 0x129e380au},
    {"A8 cut-out by Hermite", kImageFormat_A8, 1, kXAlphaKind_CutOut, 70, 50, 6, 33, 21, 3, 0x8af173b2u},
    {"A8 enlarged by Hermite", kImageFormat_A8, 1, kXAlphaKind_Blended, 70, 50, 0, 140, 75, 0, 0x3521a02fu},
};

TEST_P(XSResampleGolden, LevelsKeepTheirRecordedBytes)
{
    for (const LevelCase& c : kLevels)
    {
        const uint32_t sourceStride = c.sourceWidth * c.pixelBytes + c.sourcePad;
        const uint32_t targetStride = c.targetWidth * c.pixelBytes + c.targetPad;
        const std::vector<uint8_t> source = MakeLevel(c.sourceWidth, c.sourceHeight, sourceStride, c.pixelBytes, c.sourceWidth);
        std::vector<uint8_t> target(size_t(targetStride) * c.targetHeight, kPadding);
        ASSERT_EQ(ResampleImageLevel(source.data(), sourceStride, c.sourceWidth, c.sourceHeight, target.data(),
                                     targetStride, c.targetWidth, c.targetHeight, c.format, c.alphaKind),
                  S_OK)
            << c.name;
        EXPECT_EQ(Digest(target), c.digest) << c.name << std::hex << " gave 0x" << Digest(target);
    }
}

// Every level from the one above, as the mip-map action builds a chain.
TEST_P(XSResampleGolden, AChainDownToOnePixelKeepsItsRecordedBytes)
{
    struct ChainCase
    {
        uint32_t format;
        uint32_t pixelBytes;
        uint32_t alphaKind;
        uint32_t side;
        uint32_t digest;
    };
    const ChainCase chains[] = {
        {kImageFormat_A8R8G8B8, 4, kXAlphaKind_CutOut, 128, 0x9c091db2u},
        {kImageFormat_R8G8B8, 3, kXAlphaKind_Opaque, 64, 0x56b5948eu},
    };
    for (const ChainCase& c : chains)
    {
        std::vector<uint8_t> level = MakeLevel(c.side, c.side, c.side * c.pixelBytes, c.pixelBytes, 7);
        std::vector<uint8_t> all;
        for (uint32_t side = c.side; side > 1; side /= 2)
        {
            const uint32_t half = side / 2;
            std::vector<uint8_t> next(size_t(half) * half * c.pixelBytes);
            ASSERT_EQ(ResampleImageLevel(level.data(), side * c.pixelBytes, side, side, next.data(),
                                         half * c.pixelBytes, half, half, c.format, c.alphaKind),
                      S_OK);
            all.insert(all.end(), next.begin(), next.end());
            level = next;
        }
        EXPECT_EQ(Digest(all), c.digest) << "format " << c.format << std::hex << " gave 0x" << Digest(all);
    }
}

// One channel of an interleaved level, read and written with a pixel step of three.
TEST_P(XSResampleGolden, OneChannelOfThreeKeepsItsRecordedBytes)
{
    const uint32_t sw = 64, sh = 48, dw = 29, dh = 24;
    const uint32_t sourceStride = sw * 3 + 5, targetStride = dw * 3 + 1;
    std::vector<uint8_t> source = MakeLevel(sw, sh, sourceStride, 3, 99);
    for (uint32_t filter : {kResampleFilter_Lanczos3, kResampleFilter_Hermite})
    {
        std::vector<uint8_t> target(size_t(targetStride) * dh, kPadding);
        const ImageChannelView from = {sw, sh, source.data() + 1, sourceStride, 3};
        const ImageChannelView to = {dw, dh, target.data() + 1, targetStride, 3};
        ASSERT_EQ(ResampleChannel(to, from, filter), S_OK);
        const uint32_t expected = filter == kResampleFilter_Lanczos3 ? 0x320cdfecu : 0xb17d27feu;
        EXPECT_EQ(Digest(target), expected) << "filter " << filter << std::hex << " gave 0x" << Digest(target);
    }
}

INSTANTIATE_TEST_SUITE_P(WideAndPairs, XSResampleGolden, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Wide" : "Pairs"; });
} // namespace
