// Producing image levels: the two kernels, the separable resampler at equal size and on rows
// shorter than the kernel, the 2 x 2 reductions of the 16-bit, alpha and palette formats, and
// the formats and sizes that are refused with nothing written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "XS/images/ResampleChannel.h"
#include "XS/images/ResampleImageLevel.h"
#include "XS/images/XImageFormat.h"
#include "XS/shaders/XShader.h"

namespace
{
// A few bytes that vary in both directions.
std::vector<uint8_t> Pattern(size_t n, uint32_t seed)
{
    // The (i * i) % 7 term breaks the even step of 37, so neighbouring bytes do not differ by a
    // constant. With seed 3 the first bytes are 33, 71 and 111.
    std::vector<uint8_t> bytes(n);
    for (size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>((i * 37 + seed * 11 + (i * i) % 7) & 0xFF);
    return bytes;
}

// The values are copied in the byte order of the machine, and Pixel16 reads them back the same
// way, so tests can compare whole pixel values.
std::vector<uint8_t> Pixels16(std::initializer_list<uint16_t> values)
{
    std::vector<uint8_t> bytes(values.size() * 2);
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

// i counts pixels, not bytes. The memcpy avoids reading a uint16_t through a byte pointer that may
// not be aligned for it.
uint16_t Pixel16(const std::vector<uint8_t>& bytes, size_t i)
{
    uint16_t value;
    std::memcpy(&value, bytes.data() + i * 2, 2);
    return value;
}

// Nothing is masked: top must be 0 or 1 and each colour field 0 to 31, or it spills into the field
// above. Pack1555(1, 0, 0, 2) is 0x8002.
constexpr uint16_t Pack1555(uint32_t top, uint32_t r, uint32_t g, uint32_t b)
{
    return static_cast<uint16_t>(top << 15 | r << 10 | g << 5 | b);
}

// The kernels written out from their definitions with the C library's sine.
double ReferenceHermite(double t)
{
    // The cubic is 1 at the centre and falls to 0 at a distance of 1, where it is cut off. At 0.5
    // it gives 0.25 - 0.75 + 1 = 0.5.
    const double a = std::fabs(t);
    return a < 1.0 ? 2.0 * a * a * a - 3.0 * a * a + 1.0 : 0.0;
}

double ReferenceSinc(double x)
{
    const double pi = 3.14159265358979323846;
    // The centre is answered separately because the quotient there would be 0 / 0, a NaN that
    // would spoil the whole sum.
    return x == 0.0 ? 1.0 : std::sin(pi * x) / (pi * x);
}

double ReferenceLanczos3(double t)
{
    // The second, three times wider sinc is the window that fades the first one out. Beyond 3 the
    // product would swing on, so it is cut to 0.
    const double a = std::fabs(t);
    return a >= 3.0 ? 0.0 : ReferenceSinc(a) * ReferenceSinc(a / 3.0);
}

// The resampling rule written out directly: every weight computed where it is used, the
// vertical pass column by column, reflected indexes clamped. ResampleChannel must agree to the
// byte.
uint32_t ReferenceSource(int64_t j, int64_t n)
{
    // The two ends reflect differently: on the left the edge pixel is skipped, on the right it is
    // repeated. With n = 4, index -1 becomes 1, while 4 becomes 3 and 5 becomes 2. The clamp
    // matters when one reflection is not enough, as with n = 2, where -6 becomes 6 and then 1.
    if (j < 0)
        j = -j;
    else if (j >= n)
        j = 2 * n - j - 1;
    return static_cast<uint32_t>(std::clamp<int64_t>(j, 0, n - 1));
}

uint8_t ReferenceSum(const std::vector<double>& values, uint32_t i, uint32_t dst, uint32_t src, bool lanczos)
{
    // Target pixel i is centred on source position i / scale, with no half-pixel shift. When
    // reducing, the kernel is stretched by 1 / scale to cover the source pixels that are merged.
    // For pixel 1 of a row of 16 halved to 8 with Lanczos, scale is 0.5, the centre 2 and the
    // width 6, so j runs from -4 to 8.
    double (*filter)(double) = lanczos ? &ReferenceLanczos3 : &ReferenceHermite;
    const double support = lanczos ? 3.0 : 1.0;
    const double scale = double(dst) / double(src);
    const double center = double(i) / scale;
    const double width = scale < 1.0 ? support / scale : support;
    double sum = 0.0;
    for (int64_t j = int64_t(std::ceil(center - width)); j <= int64_t(std::floor(center + width)); ++j)
    {
        // A stretched kernel takes in more pixels, so each weight is also multiplied by scale.
        // This keeps the sum of the weights near 1; they are not normalised afterwards.
        const double weight =
            scale < 1.0 ? filter((center - double(j)) * scale) * scale : filter(center - double(j));
        sum += weight * values[ReferenceSource(j, src)];
    }
    // The fraction is dropped, not rounded: 127.9 gives 127. Lanczos has negative lobes, so sums
    // can fall below 0 or rise above 255, and they must be limited before the cast, which is
    // undefined for a double outside the byte's range.
    return sum <= 0.0 ? 0 : sum >= 255.0 ? 255 : static_cast<uint8_t>(sum);
}

std::vector<uint8_t> ReferenceResample(const std::vector<uint8_t>& source, uint32_t sw, uint32_t sh,
                                       uint32_t dw, uint32_t dh, bool lanczos)
{
    // Rows are resampled first, into an image already of the target width but still of the source
    // height. It holds bytes, so the first pass truncates and clamps before the second one starts.
    // Swapping the passes or keeping doubles between them would change the result by a byte value
    // here and there.
    std::vector<uint8_t> intermediate(size_t(dw) * sh);
    for (uint32_t y = 0; y < sh; ++y)
    {
        std::vector<double> row(source.begin() + y * sw, source.begin() + (y + 1) * sw);
        for (uint32_t i = 0; i < dw; ++i)
            intermediate[y * dw + i] = ReferenceSum(row, i, dw, sw, lanczos);
    }
    std::vector<uint8_t> target(size_t(dw) * dh);
    for (uint32_t x = 0; x < dw; ++x)
    {
        // The column is taken from the intermediate image, so the second pass works on truncated
        // values and not on the source.
        std::vector<double> column(sh);
        for (uint32_t y = 0; y < sh; ++y)
            column[y] = intermediate[y * dw + x];
        for (uint32_t i = 0; i < dh; ++i)
            target[i * dw + x] = ReferenceSum(column, i, dh, sh, lanczos);
    }
    return target;
}

TEST(XSResampleChannel, AgreesToTheByteWithTheRuleWrittenOut)
{
    // Each entry is source width and height, then target width and height. Between them they cover
    // exact halving, uneven reduction, equal size, enlargement, sides of one or two pixels, and
    // one side shrinking while the other grows (1 x 9 to 4 x 4).
    const uint32_t sizes[][4] = {{16, 16, 8, 8}, {37, 21, 18, 10}, {8, 8, 8, 8},   {5, 3, 11, 7},
                                 {2, 2, 1, 1},   {3, 1, 1, 1},     {64, 2, 32, 1}, {1, 9, 4, 4}};
    for (const auto& size : sizes)
    {
        const uint32_t sw = size[0], sh = size[1], dw = size[2], dh = size[3];
        const std::vector<uint8_t> source = Pattern(size_t(sw) * sh, sw + sh);
        for (bool lanczos : {false, true})
        {
            std::vector<uint8_t> target(size_t(dw) * dh, 0);
            // A view is width, height, first byte, bytes per row and bytes from one pixel to the
            // next. Its data pointer is not const, hence the const_cast on the image that is only
            // read.
            const ImageChannelView from = {sw, sh, const_cast<uint8_t*>(source.data()), sw, 1};
            const ImageChannelView to = {dw, dh, target.data(), dw, 1};
            ASSERT_EQ(ResampleChannel(to, from, lanczos ? kResampleFilter_Lanczos3 : kResampleFilter_Hermite),
                      S_OK);
            EXPECT_EQ(target, ReferenceResample(source, sw, sh, dw, dh, lanczos))
                << sw << "x" << sh << " to " << dw << "x" << dh << (lanczos ? " Lanczos3" : " Hermite");
        }
    }
}

// Whole pixels as a level is made from the one above (halved at the sizes textures are halved
// at load, reduced by odd factors, enlarged, on rows shorter than the kernel, rows padded or
// not, wide sums allowed or not): every channel agrees to the byte with the rule applied to
// that channel alone.
TEST(XSResampleLevel, EveryChannelOfALevelAgreesWithTheRuleWrittenOut)
{
    // The two pad fields are the bytes added after the pixels of each row. For the 300-pixel
    // R8G8B8 case the source stride is 300 * 3 + 4 = 904 bytes and the target stride 150 * 3 + 2 =
    // 452.
    struct LevelCase
    {
        uint32_t format, pixelBytes, sw, sh, sourcePad, dw, dh, targetPad;
    };
    const LevelCase cases[] = {
        {kImageFormat_A8R8G8B8, 4, 256, 256, 0, 128, 128, 0},
        {kImageFormat_X8R8G8B8, 4, 1024, 6, 0, 512, 3, 0},
        {kImageFormat_R8G8B8, 3, 300, 64, 4, 150, 32, 2},
        {kImageFormat_A8R8G8B8, 4, 96, 40, 8, 37, 29, 4},
        {kImageFormat_R8G8B8, 3, 8, 8, 0, 4, 4, 0},
        // Enlarged, and rows shorter than the kernel's reach.
        {kImageFormat_X8R8G8B8, 4, 37, 23, 0, 80, 50, 4},
        {kImageFormat_A8R8G8B8, 4, 5, 301, 0, 2, 150, 0},
        {kImageFormat_R8G8B8, 3, 2, 2, 0, 1, 1, 0},
        {kImageFormat_A8R8G8B8, 4, 3, 7, 0, 9, 2, 0},
    };
    for (bool wide : {true, false})
    {
        // The wide setting stays in force after the call, so its former value is kept and put back
        // once the cases are done. Both settings must give the same bytes, because both are held
        // against the same reference.
        const bool previous = SetResampleWideLanes(wide);
        for (const LevelCase& c : cases)
        {
            const uint32_t sourceStride = c.sw * c.pixelBytes + c.sourcePad;
            const uint32_t targetStride = c.dw * c.pixelBytes + c.targetPad;
            // Noise, with hard steps in it so sums overshoot both ends.
            std::vector<uint8_t> source(size_t(sourceStride) * c.sh);
            // The seed comes from the case's size, so a failing case sees the same bytes on each
            // run. The unsigned arithmetic wraps, which is well defined.
            uint32_t state = c.sw * 31 + c.sh;
            for (uint8_t& byte : source)
            {
                state = state * 1664525u + 1013904223u;
                // Only the top byte of the state is used, as the low bits of such a generator
                // repeat quickly. Top bytes below 96 become 0 and those above 200 become 255,
                // which makes flat black and white runs with sharp edges; 96 to 200 stay as they
                // are.
                byte = static_cast<uint8_t>((state >> 24) < 96 ? 0 : (state >> 24) > 200 ? 255 : state >> 24);
            }
            std::vector<uint8_t> target(size_t(targetStride) * c.dh, 0);
            // The blended kind leaves alpha without a cut-out threshold, so the fourth channel can
            // be compared with the plain rule like the others.
            ASSERT_EQ(ResampleImageLevel(source.data(), sourceStride, c.sw, c.sh, target.data(), targetStride,
                                         c.dw, c.dh, c.format, kXAlphaKind_Blended),
                      S_OK);
            for (uint32_t channel = 0; channel < c.pixelBytes; ++channel)
            {
                // One channel is copied out into a tightly packed plane, dropping the row padding
                // and the other channels, since the reference knows only single-channel images.
                std::vector<uint8_t> plane(size_t(c.sw) * c.sh);
                for (uint32_t y = 0; y < c.sh; ++y)
                    for (uint32_t x = 0; x < c.sw; ++x)
                        plane[size_t(y) * c.sw + x] =
                            source[size_t(y) * sourceStride + x * c.pixelBytes + channel];
                const std::vector<uint8_t> expected = ReferenceResample(plane, c.sw, c.sh, c.dw, c.dh, true);
                // Differing bytes are counted, so a broken channel gives one message with its size
                // and setting instead of one per pixel.
                uint32_t differing = 0;
                for (uint32_t y = 0; y < c.dh; ++y)
                    for (uint32_t x = 0; x < c.dw; ++x)
                        differing += target[size_t(y) * targetStride + x * c.pixelBytes + channel] !=
                                     expected[size_t(y) * c.dw + x];
                EXPECT_EQ(differing, 0u) << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh
                                         << ", channel " << channel << (wide ? ", wide sums" : ", pairs");
            }
        }
        SetResampleWideLanes(previous);
    }
}

TEST(XSResampleKernels, HermiteIsTheSmoothStepInsideOne)
{
    // These points can be compared exactly: 0, 0.5 and 1 and the terms of the cubic at them are
    // exact in binary. The pair 0.5 and -0.5 checks that the sign is ignored.
    EXPECT_EQ(HermiteFilter(0.0), 1.0);
    EXPECT_EQ(HermiteFilter(0.5), 0.5);
    EXPECT_EQ(HermiteFilter(-0.5), 0.5);
    EXPECT_EQ(HermiteFilter(1.0), 0.0);
    EXPECT_EQ(HermiteFilter(2.0), 0.0);
    EXPECT_DOUBLE_EQ(HermiteFilter(0.25), 2 * 0.015625 - 3 * 0.0625 + 1);
}

TEST(XSResampleKernels, LanczosIsAWindowedSincOfSupportThree)
{
    EXPECT_EQ(Lanczos3Filter(0.0), 1.0);
    // At 1 and 2 the zero comes from a sine of a rounded multiple of pi, which may leave a tiny
    // remainder, hence the tolerance. At 3 and beyond the cut-off returns a true 0.
    EXPECT_NEAR(Lanczos3Filter(1.0), 0.0, 1e-15);
    EXPECT_NEAR(Lanczos3Filter(2.0), 0.0, 1e-15);
    EXPECT_EQ(Lanczos3Filter(3.0), 0.0);
    EXPECT_EQ(Lanczos3Filter(-4.0), 0.0);
    const double pi = 3.14159265358979323846;
    // By hand this is about 0.6366 * 0.9549 = 0.6079: the sinc at 0.5 times the window, which is
    // the sinc at 0.5 / 3.
    const double expected = (std::sin(pi * 0.5) / (pi * 0.5)) * (std::sin(pi * 0.5 / 3) / (pi * 0.5 / 3));
    EXPECT_DOUBLE_EQ(Lanczos3Filter(0.5), expected);
    EXPECT_DOUBLE_EQ(Lanczos3Filter(-0.5), expected);
}

TEST(XSResampleChannel, HermiteBetweenEqualSizesIsTheIdentity)
{
    const uint32_t sizes[][2] = {{2, 2}, {5, 3}, {1, 4}, {7, 7}};
    for (const auto& size : sizes)
    {
        const uint32_t w = size[0];
        const uint32_t h = size[1];
        // Three interleaved channels in rows padded to 3w + 2 bytes.
        const uint32_t stride = 3 * w + 2;
        std::vector<uint8_t> source = Pattern(size_t(stride) * h, w);
        std::vector<uint8_t> target(source.size(), 0xEE);
        // Each pass starts c bytes into the rows and steps 3 bytes, so it touches only its own
        // channel. The three calls together fill the pixels of the same target.
        for (uint32_t c = 0; c < 3; ++c)
        {
            const ImageChannelView from = {w, h, source.data() + c, stride, 3};
            const ImageChannelView to = {w, h, target.data() + c, stride, 3};
            ASSERT_EQ(ResampleChannel(to, from, kResampleFilter_Hermite), S_OK);
        }
        // At equal size each centre falls on a source pixel, which gets weight 1, and its
        // neighbours at distance 1 get 0. The sum is the source byte itself, also on sides of 1 or
        // 2 pixels.
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < 3 * w; ++x)
                EXPECT_EQ(target[y * stride + x], source[y * stride + x])
                    << w << "x" << h << " at " << x << "," << y;
        // The row padding is not written.
        EXPECT_EQ(target[stride - 1], 0xEE);
    }
}

TEST(XSResampleChannel, ConstantImagesKeepTheKernelsGainWhenHalved)
{
    // Weights are used as computed: a flat 16 x 16 level of 100 halves to the kernel's gain x 100.
    std::vector<uint8_t> source(16 * 16, 100);
    // Why the tolerance is needed: at half size the thirteen weights, from -6 to 6, add up to
    // about 0.997. The first pass turns 100 into 99.7, stored as 99, and the second turns 99 into
    // 98.7, stored as 98. Normalising the weights would hide this gain and break the byte
    // agreement with the reference.
    std::vector<uint8_t> target(8 * 8, 0);
    const ImageChannelView from = {16, 16, source.data(), 16, 1};
    const ImageChannelView to = {8, 8, target.data(), 8, 1};
    ASSERT_EQ(ResampleChannel(to, from, kResampleFilter_Lanczos3), S_OK);
    for (uint8_t value : target)
        EXPECT_NEAR(value, 100, 2);
}

TEST(XSResampleChannel, LanczosHalvingOfAWidthTwoLevelStaysInsideTheSource)
{
    // The kernel reaches six pixels either side of a two-pixel row: a single reflection still
    // falls outside, and the reads are clamped to the row (the sanitizer would see them).
    std::vector<uint8_t> source = {10, 200, 30, 40};
    // The result goes into a single byte, so there is no slack around the target either.
    uint8_t target = 0;
    const ImageChannelView from = {2, 2, source.data(), 2, 1};
    const ImageChannelView to = {1, 1, &target, 1, 1};
    ASSERT_EQ(ResampleChannel(to, from, kResampleFilter_Lanczos3), S_OK);
    // The same call twice gives the same byte.
    uint8_t again = 0;
    // No value is expected here, only repeatability: bytes read from outside the row could differ
    // between two calls.
    const ImageChannelView toAgain = {1, 1, &again, 1, 1};
    ASSERT_EQ(ResampleChannel(toAgain, from, kResampleFilter_Lanczos3), S_OK);
    EXPECT_EQ(target, again);

    std::vector<uint8_t> one = {77};
    const ImageChannelView single = {1, 1, one.data(), 1, 1};
    // Enlarging from one pixel sends each index the kernel asks for back to pixel 0. The status is
    // the only thing checked, as the values depend on the kernel's gain.
    uint8_t grown[9] = {};
    const ImageChannelView up = {3, 3, grown, 3, 1};
    ASSERT_EQ(ResampleChannel(up, single, kResampleFilter_Lanczos3), S_OK);
}

TEST(XSResampleChannel, AnUnknownFilterFallsBackToHermite)
{
    std::vector<uint8_t> source = Pattern(9, 3);
    std::vector<uint8_t> target(9, 0);
    const ImageChannelView from = {3, 3, source.data(), 3, 1};
    const ImageChannelView to = {3, 3, target.data(), 3, 1};
    // Capturing has to begin before the call, because the message is printed during it. Fetching
    // the text below also ends the capture.
    testing::internal::CaptureStderr();
    ASSERT_EQ(ResampleChannel(to, from, 9), S_OK);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), " Assert failed: x\n");
    // Equal sizes make this a usable sign of Hermite, which returns the source unchanged there.
    EXPECT_EQ(target, source);
}

TEST(XSResampleChannel, EmptySizes)
{
    uint8_t byte = 5;
    const ImageChannelView one = {1, 1, &byte, 1, 1};
    // A target without pixels is a success with nothing to do, but a source without pixels leaves
    // nothing to read and is refused. The byte is the source of the first call and the target of
    // the second, so its final value shows that neither wrote to it.
    const ImageChannelView empty = {0, 3, nullptr, 0, 1};
    EXPECT_EQ(ResampleChannel(empty, one, kResampleFilter_Hermite), S_OK);
    EXPECT_EQ(ResampleChannel(one, empty, kResampleFilter_Hermite), E_INVALIDARG);
    EXPECT_EQ(byte, 5);
}

TEST(XSResampleLevel, HalvingAnA8CutOutLevelThresholdsTheBlockSum)
{
    // Two blocks side by side: 255 255 / 1 1 (sum 512) and 255 255 / 1 0 (sum 511).
    const std::vector<uint8_t> source = {255, 255, 255, 255, 1, 1, 1, 0};
    std::vector<uint8_t> target(2, 0x42);
    ASSERT_EQ(ResampleImageLevel(source.data(), 4, 4, 2, target.data(), 2, 2, 1, kImageFormat_A8,
                                 kXAlphaKind_CutOut),
              S_OK);
    // The cut-out limit lies at a block sum of 512, an average of exactly 128. The sum of 511 is
    // one short and gives 0.
    EXPECT_EQ(target, (std::vector<uint8_t>{255, 0}));

    // Any other kind averages, rounding down.
    ASSERT_EQ(ResampleImageLevel(source.data(), 4, 4, 2, target.data(), 2, 2, 1, kImageFormat_A8,
                                 kXAlphaKind_Blended),
              S_OK);
    // The same sums divided by 4: 512 gives 128, and 511 gives 127.75, stored as 127.
    EXPECT_EQ(target, (std::vector<uint8_t>{128, 127}));
}

TEST(XSResampleLevel, A8AtOtherSizesUsesHermiteAndThenTheCutOutThreshold)
{
    // The size stays 3 x 2, so Hermite hands the values on unchanged and only the threshold shows:
    // 0, 100 and 127 become 0, while 130, 200 and 255 become 255.
    const std::vector<uint8_t> source = {0, 100, 200, 130, 127, 255};
    std::vector<uint8_t> target(6, 0);
    ASSERT_EQ(ResampleImageLevel(source.data(), 3, 3, 2, target.data(), 3, 3, 2, kImageFormat_A8,
                                 kXAlphaKind_CutOut),
              S_OK);
    EXPECT_EQ(target, (std::vector<uint8_t>{0, 0, 255, 255, 0, 255}));
}

TEST(XSResampleLevel, HalvingA1R5G5B5TakesTheTopBitByThreeOfFour)
{
    // Left block: top bit in two pixels; right block: in three.
    const std::vector<uint8_t> source =
        Pixels16({Pack1555(1, 31, 0, 1), Pack1555(1, 30, 4, 2), Pack1555(1, 0, 0, 0), Pack1555(1, 0, 0, 0),
                  Pack1555(0, 1, 7, 3), Pack1555(0, 0, 8, 4), Pack1555(1, 0, 0, 0), Pack1555(0, 0, 0, 0)});
    std::vector<uint8_t> target(4, 0);
    // Both formats must give the same bits, so the top bit of X1R5G5B5 is reduced like an alpha
    // bit and not dropped. Strides are in bytes: four 2-byte pixels make 8.
    for (uint32_t format : {kImageFormat_A1R5G5B5, kImageFormat_X1R5G5B5})
    {
        ASSERT_EQ(
            ResampleImageLevel(source.data(), 8, 4, 2, target.data(), 4, 2, 1, format, kXAlphaKind_CutOut),
            S_OK);
        // Channels are the block sums / 4, rounded down: (31+30+1+0)/4, (0+4+7+8)/4, (1+2+3+4)/4.
        EXPECT_EQ(Pixel16(target, 0), Pack1555(0, 15, 4, 2)) << format;
        // The right block's colours are all 0, so only the top bit can make this pixel differ from
        // 0.
        EXPECT_EQ(Pixel16(target, 1), Pack1555(1, 0, 0, 0)) << format;
    }
}

TEST(XSResampleLevel, HalvingR5G6B5AveragesEachField)
{
    auto pack = [](uint32_t r, uint32_t g, uint32_t b)
    { return static_cast<uint16_t>(r << 11 | g << 5 | b); };
    const std::vector<uint8_t> source =
        Pixels16({pack(31, 63, 31), pack(30, 62, 0), pack(1, 1, 1), pack(0, 3, 2)});
    std::vector<uint8_t> target(2, 0);
    ASSERT_EQ(ResampleImageLevel(source.data(), 4, 2, 2, target.data(), 2, 1, 1, kImageFormat_R5G6B5,
                                 kXAlphaKind_Opaque),
              S_OK);
    // The fields are summed apart, so no carry runs from one into the next: 62 / 4 = 15, 129 / 4 =
    // 32 and 34 / 4 = 8, each rounded down.
    EXPECT_EQ(Pixel16(target, 0), pack(15, 32, 8));
}

TEST(XSResampleLevel, HalvingP8KeepsTheTopLeftIndex)
{
    // The blocks are 1 2 / 5 6 and 3 4 / 7 8. Palette indices cannot be averaged, because the
    // number between two indices may name an unrelated colour, so one index is kept as it is.
    const std::vector<uint8_t> source = {1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<uint8_t> target(2, 0);
    ASSERT_EQ(ResampleImageLevel(source.data(), 4, 4, 2, target.data(), 2, 2, 1, kImageFormat_P8,
                                 kXAlphaKind_Opaque),
              S_OK);
    EXPECT_EQ(target, (std::vector<uint8_t>{1, 3}));
}

TEST(XSResampleLevel, CutOutRgbaLevelsEndWithAlphaZeroOrFull)
{
    std::vector<uint8_t> source = Pattern(8 * 8 * 4, 5);
    std::vector<uint8_t> target(4 * 4 * 4, 0);
    ASSERT_EQ(ResampleImageLevel(source.data(), 32, 8, 8, target.data(), 16, 4, 4, kImageFormat_A8R8G8B8,
                                 kXAlphaKind_CutOut),
              S_OK);
    // Alpha is the last of the four bytes of a pixel, so the loop starts at 3 and steps by 4.
    for (size_t i = 3; i < target.size(); i += 4)
        EXPECT_TRUE(target[i] == 0 || target[i] == 255) << i;

    // The colour channels and the blended alpha are the channel resampler's.
    std::vector<uint8_t> blended(target.size(), 0);
    ASSERT_EQ(ResampleImageLevel(source.data(), 32, 8, 8, blended.data(), 16, 4, 4, kImageFormat_A8R8G8B8,
                                 kXAlphaKind_Blended),
              S_OK);
    // The channel at byte 0 of each pixel is resampled alone into a packed 4 x 4 plane: the source
    // view steps 4 bytes and the target view 1. It must equal the same byte of the whole-pixel
    // call, which ties the two functions together.
    uint8_t red[16] = {};
    const ImageChannelView from = {8, 8, source.data(), 32, 4};
    const ImageChannelView to = {4, 4, red, 4, 1};
    ASSERT_EQ(ResampleChannel(to, from, kResampleFilter_Lanczos3), S_OK);
    for (size_t i = 0; i < 16; ++i)
        EXPECT_EQ(blended[i * 4], red[i]) << i;
}

TEST(XSResampleLevel, FormatsItCannotProduceAreRefusedWithNothingWritten)
{
    const std::vector<uint8_t> source(256, 9);
    const uint32_t refused[] = {kImageFormat_DXT1,    kImageFormat_DXT5,      kImageFormat_P4,
                                kImageFormat_F16RGBA, kImageFormat_ETC2_RGB8, kImageFormat_NgcRGBA8,
                                kImageFormat_R8,      kImageFormat_Count,     500};
    for (uint32_t format : refused)
    {
        // A fresh target for each format, filled with a value the source does not contain, so that
        // a write by one format cannot be blamed on another.
        std::vector<uint8_t> target(64, 0xEE);
        EXPECT_EQ(
            ResampleImageLevel(source.data(), 16, 4, 4, target.data(), 8, 2, 2, format, kXAlphaKind_Opaque),
            E_NOTIMPL)
            << format;
        // All 64 bytes are compared, not just those a 2 x 2 level would fill. The query function
        // must agree with the refusal, as callers may ask it first.
        EXPECT_EQ(target, std::vector<uint8_t>(64, 0xEE)) << format;
        EXPECT_FALSE(CanResampleImageFormat(format)) << format;
    }
    // The opposite case, without which a query that answers false for everything would pass.
    EXPECT_TRUE(CanResampleImageFormat(kImageFormat_A8R8G8B8));
}

TEST(XSResampleLevel, SixteenBitAndPaletteLevelsOnlyHalveExactly)
{
    const std::vector<uint8_t> source(64, 9);
    for (uint32_t format :
         {kImageFormat_X1R5G5B5, kImageFormat_A1R5G5B5, kImageFormat_R5G6B5, kImageFormat_P8})
    {
        std::vector<uint8_t> target(64, 0xEE);
        // 4 x 1 to 2 x 1: the height is not halved.
        const uint32_t bytes = format == kImageFormat_P8 ? 1 : 2;
        // The strides fit the pixels, so the size is the only ground for refusal.
        // ResampleMipLevel, tested below, does accept a side of 1 for these formats.
        EXPECT_EQ(ResampleImageLevel(source.data(), 4 * bytes, 4, 1, target.data(), 2 * bytes, 2, 1, format,
                                     kXAlphaKind_Opaque),
                  E_INVALIDARG)
            << format;
        EXPECT_EQ(target, std::vector<uint8_t>(64, 0xEE)) << format;
    }
}

TEST(XSResampleLevel, RowsShorterThanTheirPixelsAreRefused)
{
    const std::vector<uint8_t> source(64, 9);
    std::vector<uint8_t> target(64, 0xEE);
    // Four pixels of 4 bytes need 16 bytes per row and the source stride is only 8; the target
    // stride is right.
    EXPECT_EQ(ResampleImageLevel(source.data(), 8, 4, 2, target.data(), 8, 2, 1, kImageFormat_A8R8G8B8,
                                 kXAlphaKind_Opaque),
              E_INVALIDARG);
    // Now the source stride is right, and the target has 4 bytes per row where two pixels need 8.
    EXPECT_EQ(ResampleImageLevel(source.data(), 16, 4, 2, target.data(), 4, 2, 1, kImageFormat_A8R8G8B8,
                                 kXAlphaKind_Opaque),
              E_INVALIDARG);
    // Both strides are right here, so the null source alone is at fault, and it has a status of
    // its own.
    EXPECT_EQ(ResampleImageLevel(nullptr, 16, 4, 2, target.data(), 8, 2, 1, kImageFormat_A8R8G8B8,
                                 kXAlphaKind_Opaque),
              E_POINTER);
    // The three refused calls share one target, so a single check at the end covers them all.
    EXPECT_EQ(target, std::vector<uint8_t>(64, 0xEE));
}

// The mip step of the box-reduced formats: the side of 1 stays, a 1 x 1 level is its own next,
// and the checks of the general resampler still hold; other formats go to it.
TEST(XSResampleLevel, AMipStepReducesAlongTheSidesThatHalve)
{
    struct MipCase
    {
        const char* what;
        uint32_t format;
        uint32_t width;
        uint32_t height;
        uint32_t stride;
        std::vector<uint8_t> source;
        HRESULT status;
        // The expected first bytes of the target. The length of this list also sets how many bytes
        // are compared.
        std::vector<uint8_t> next;
    };
    // In the 2 x 1 case the bytes are the little-endian pixels 0x8002 and 0x8004. Only the width
    // halves, so two pixels are averaged: the lowest field gives (2 + 4) / 2 = 3 and the top bit
    // stays set, which is 0x8003. Refused cases expect the fill value 0xEE.
    const MipCase cases[] = {
        {"P8 1 x 1 stays itself", kImageFormat_P8, 1, 1, 1, {9}, S_OK, {9}},
        {"P8 3 x 1", kImageFormat_P8, 3, 1, 3, {4, 5, 6}, S_OK, {4}},
        {"P8 1 x 2", kImageFormat_P8, 1, 2, 1, {7, 8}, S_OK, {7}},
        {"A1R5G5B5 2 x 1, both opaque",
         kImageFormat_A1R5G5B5,
         2,
         1,
         4,
         {0x02, 0x80, 0x04, 0x80},
         S_OK,
         {0x03, 0x80}},
        {"R5G6B5 rows shorter than their pixels",
         kImageFormat_R5G6B5,
         2,
         2,
         2,
         {1, 2, 3, 4},
         E_INVALIDARG,
         {0xEE, 0xEE}},
        {"P4: no resampler", kImageFormat_P4, 2, 2, 1, {1, 2}, E_NOTIMPL, {0xEE, 0xEE}},
    };
    for (const MipCase& c : cases)
    {
        std::vector<uint8_t> target(2, 0xEE);
        // No target size is passed: the function works it out from the source size. Each case here
        // ends in a single pixel, so two bytes are room enough for both pixel widths.
        EXPECT_EQ(ResampleMipLevel(c.source.data(), c.stride, c.width, c.height, target.data(), 2, c.format,
                                   kXAlphaKind_Opaque),
                  c.status)
            << c.what;
        EXPECT_EQ(std::vector<uint8_t>(target.begin(), target.begin() + c.next.size()), c.next) << c.what;
    }
}
} // namespace
