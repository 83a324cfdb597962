// The level layout of images: strides, offsets and pixel-array size by format rule, the private
// copies the layout makes of shared arrays, and the sizes it refuses because their byte counts
// do not fit the 32-bit arrays.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "XS/images/XImage.h"
#include "XS/images/XImageLayout.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// The strides and offsets arrays hold 32-bit values, and GetCount counts those, not bytes. An
// image of no levels gives an empty vector.
std::vector<uint32_t> Elements(const HuxArrayRef<HuxArray>& array)
{
    const uint32_t* first = array.GetElementsAs<uint32_t>();
    return std::vector<uint32_t>(first, first + array.GetCount());
}

// Only sets the fields. Each test calls ComputeMipLayout itself, because the flags and the result
// of that call are what it checks.
HuxPtr<XImage> MakeImage(uint32_t format, uint16_t width, uint16_t height, uint16_t levels)
{
    HuxPtr<XImage> image = Make<XImage>();
    image->m_format = format;
    image->m_width = width;
    image->m_height = height;
    image->m_mipLevels = levels;
    return image;
}

// The strides and offsets have one value per level, in bytes; total is the size of Data for one
// slice and one depth layer.
struct LayoutCase
{
    const char* what;
    uint32_t format;
    uint16_t width;
    uint16_t height;
    uint16_t levels;
    std::vector<uint32_t> strides;
    std::vector<uint32_t> offsets;
    uint32_t total;
};

// Sides halve per level, rounding down but not below 1 unless they began at 0: 5 x 3 becomes 2 x
// 1, then 1 x 1, giving 60 + 8 + 4 = 72 bytes at 4 bytes a pixel. Strides differ between block
// formats: for 8 x 8, DXT1 counts a row of blocks (2 x 8 = 16) and ETC2_RGB8 a single row of
// pixels (8 at 4 bits = 4), though both need 32 bytes. Multiplying stride by height is therefore
// not a general way to get a level's size.
const LayoutCase kLayouts[] = {
    {"A8R8G8B8 plain", kImageFormat_A8R8G8B8, 5, 3, 3, {20, 8, 4}, {0, 60, 68}, 72},
    {"A8R8G8B8 1x1 stays 1x1", kImageFormat_A8R8G8B8, 1, 1, 4, {4, 4, 4, 4}, {0, 4, 8, 12}, 16},
    {"ETC2 blocks of 8", kImageFormat_ETC2_RGB8, 8, 8, 4, {4, 2, 1, 0}, {0, 32, 40, 48}, 56},
    {"ETC2 blocks of 16", kImageFormat_ETC2_RGBA8_EAC, 8, 4, 2, {8, 4}, {0, 32}, 48},
    {"P4 1x1 has no bytes", kImageFormat_P4, 1, 1, 1, {0}, {0}, 0},
    {"P4 plain", kImageFormat_P4, 8, 2, 2, {4, 2}, {0, 8}, 10},
    {"R8G8B8 odd width", kImageFormat_R8G8B8, 3, 2, 2, {9, 3}, {0, 18}, 21},
    {"R5G6B5 one side reaches 1 first", kImageFormat_R5G6B5, 4, 1, 3, {8, 4, 2}, {0, 8, 12}, 14},
    {"DXT1 blocks of 8", kImageFormat_DXT1, 8, 8, 4, {16, 8, 8, 8}, {0, 32, 40, 48}, 56},
    {"DXT5 blocks of 16", kImageFormat_DXT5, 5, 5, 2, {32, 16}, {0, 64}, 80},
    {"NgcRGBA8 tiles of 4 by 4", kImageFormat_NgcRGBA8, 5, 3, 2, {32, 16}, {0, 128}, 192},
    {"NgcI8 tiles of 8 by 4", kImageFormat_NgcI8, 3, 5, 1, {8}, {0}, 64},
    {"NgcI4 tiles of 8 by 8", kImageFormat_NgcI4, 3, 3, 1, {24}, {0}, 192},
    // The converters write 16-bit texels into these three, in whole 4 by 4 tiles.
    {"NgcRGB5A3 at 16 bits", kImageFormat_NgcRGB5A3, 8, 4, 1, {16}, {0}, 64},
    {"NgcR5G6B5 at 16 bits", kImageFormat_NgcR5G6B5, 6, 5, 2, {16, 8}, {0, 128}, 160},
    {"NgcIndirect at 16 bits", kImageFormat_NgcIndirect, 5, 3, 2, {16, 8}, {0, 64}, 96},
    {"NgcIA8 at 4 bits", kImageFormat_NgcIA8, 8, 4, 1, {4}, {0}, 16},
    {"F32RGBA 128 bits", kImageFormat_F32RGBA, 2, 2, 2, {32, 16}, {0, 64}, 80},
    {"F16RGB at 24 bits", kImageFormat_F16RGB, 2, 1, 1, {6}, {0}, 6},
    {"the count value lays out as 24-bit plain", kImageFormat_Count, 2, 2, 1, {6}, {0}, 12},
    {"a value past the table too", 200, 4, 1, 1, {12}, {0}, 12},
    {"no levels", kImageFormat_A8R8G8B8, 4, 4, 0, {}, {}, 0},
    {"a side of 0 stays 0", kImageFormat_A8R8G8B8, 0, 4, 2, {0, 0}, {0, 0}, 0},
};

// Empty, but needed by TEST_P: it turns each table entry into a test of its own, so one wrong
// format does not hide the others.
class XSImageLayoutTable : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(XSImageLayoutTable, StridesOffsetsAndDataSizeFollowTheFormatRule)
{
    const LayoutCase& c = GetParam();
    HuxPtr<XImage> image = MakeImage(c.format, c.width, c.height, c.levels);
    ASSERT_EQ(XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData), S_OK);
    EXPECT_EQ(Elements(image->m_strides), c.strides);
    EXPECT_EQ(Elements(image->m_offsets), c.offsets);
    EXPECT_EQ(image->m_data.GetCount(), c.total);
}

INSTANTIATE_TEST_SUITE_P(Formats, XSImageLayoutTable, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& info)
                         {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them to be unique, so two descriptions must not
                             // differ in punctuation alone. "P4 plain" becomes "P4_plain".
                             std::string name;
                             for (const char* p = info.param.what; *p != 0; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(XSImageLayout, DataHoldsOneChainPerSliceAndDepthLayer)
{
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 5, 3, 3);
    image->m_numSlices = 6;
    image->m_depth = 2;
    ASSERT_EQ(XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData), S_OK);
    // One chain of three levels takes 72 bytes, so six slices of two layers take 864.
    EXPECT_EQ(image->m_data.GetCount(), 72u * 6 * 2);
    // The offsets still describe the first chain.
    EXPECT_EQ(Elements(image->m_offsets), (std::vector<uint32_t>{0, 60, 68}));
}

TEST(XSImageLayout, WithoutTheSizeFlagDataIsLeftAsItWas)
{
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 4, 4, 1);
    // Seven bytes is not a size this image could be given, as a 4 x 4 level needs 64, so any
    // resizing would show in the count.
    uint8_t* bytes = static_cast<uint8_t*>(HuxArray::Resize(image->m_data.GetField(), 7, 1, 0));
    ASSERT_NE(bytes, nullptr);
    bytes[6] = 0x5A;
    HuxArray* before = image->m_data.Get();
    ASSERT_EQ(XImage::ComputeMipLayout(image, 0), S_OK);
    EXPECT_EQ(image->m_data.Get(), before);
    EXPECT_EQ(image->m_data.GetCount(), 7u);
    EXPECT_EQ(Elements(image->m_strides), (std::vector<uint32_t>{16}));
}

TEST(XSImageLayout, SizingDataKeepsTheLevelsAlreadyThere)
{
    // A mip chain is built by growing Data after level 0 was filled.
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8, 4, 4, 1);
    ASSERT_EQ(XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData), S_OK);
    uint8_t* level0 = static_cast<uint8_t*>(image->m_data->GetElements());
    for (uint32_t i = 0; i < 16; ++i)
        level0[i] = static_cast<uint8_t>(i + 1);
    // The chain grows from 16 to 16 + 4 + 1 bytes. Level 0 keeps offset 0, so its bytes must come
    // through the growth unchanged.
    image->m_mipLevels = 3;
    ASSERT_EQ(XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData), S_OK);
    ASSERT_EQ(image->m_data.GetCount(), 16u + 4 + 1);
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(image->m_data.GetElementsAs<uint8_t>()[i], i + 1) << i;
}

TEST(XSImageLayout, ArraysHeldElsewhereAreCopiedNotRewritten)
{
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 2, 2, 2);
    ASSERT_EQ(XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData), S_OK);
    // These two references make the arrays shared, which is what obliges the next layout to give
    // the image arrays of its own.
    const HuxArrayRef<HuxArray> otherStrides = image->m_strides;
    const HuxArrayRef<HuxArray> otherData = image->m_data;

    // At 2 x 2 the two levels take 16 + 4 = 20 bytes; at 4 x 2 they take 32 + 8 = 40. The holders
    // above must still see the old strides and the old count.
    image->m_width = 4;
    ASSERT_EQ(XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData), S_OK);
    EXPECT_NE(image->m_strides.Get(), otherStrides.Get());
    EXPECT_EQ(Elements(otherStrides), (std::vector<uint32_t>{8, 4}));
    EXPECT_EQ(Elements(image->m_strides), (std::vector<uint32_t>{16, 8}));
    EXPECT_EQ(otherData.GetCount(), 20u);
    EXPECT_EQ(image->m_data.GetCount(), 40u);
}

TEST(XSImageLayout, AnArrayHeldAloneAtItsCountIsRewrittenInPlace)
{
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 2, 2, 2);
    ASSERT_EQ(XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData), S_OK);
    // Raw pointers on purpose: a HuxArrayRef here would count as a second holder and turn this
    // into the shared case of the test above.
    HuxArray* strides = image->m_strides.Get();
    HuxArray* data = image->m_data.Get();
    // Both formats use 32 bits a pixel, so every count stays the same and no array needs
    // replacing.
    image->m_format = kImageFormat_X8R8G8B8;
    ASSERT_EQ(XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData), S_OK);
    EXPECT_EQ(image->m_strides.Get(), strides);
    EXPECT_EQ(image->m_data.Get(), data);
}

// The fields an image is given after a valid layout; flags go to the ComputeMipLayout call that
// must refuse them.
struct RefusedCase
{
    const char* what;
    uint32_t format;
    uint16_t width;
    uint16_t height;
    uint16_t levels;
    uint16_t slices;
    uint32_t flags;
};

// Each of these left "Data" far too small for its offsets (most wrapped round in 32 bits).
const RefusedCase kRefused[] = {
    {"one 128-bit level of 65535 x 65535", kImageFormat_F32RGBA, 65535, 65535, 1, 1,
     XImage::kMipLayout_SizeData},
    {"the chain without the size flag", kImageFormat_F32RGBA, 65535, 65535, 1, 1, 0},
    {"a 32-bit chain of 65535 x 65535", kImageFormat_A8R8G8B8, 65535, 65535, 17, 1,
     XImage::kMipLayout_SizeData},
    {"slices that multiply past 4 GB", kImageFormat_A8R8G8B8, 16384, 16384, 1, 6,
     XImage::kMipLayout_SizeData},
    // Data of no bytes under offsets of a whole chain: whoever writes the levels writes past it.
    {"a chain in no slices", kImageFormat_A8R8G8B8, 4, 4, 2, 0, XImage::kMipLayout_SizeData},
};

TEST(XSImageLayout, SizesWhoseBytesDoNotFitAreRefusedAndNothingChanges)
{
    for (const RefusedCase& c : kRefused)
    {
        SCOPED_TRACE(c.what);
        // A valid 2 x 2 layout comes first (stride 8, 16 bytes), so there is something to lose if
        // a refused call had already begun to write.
        HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 2, 2, 1);
        ASSERT_EQ(XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData), S_OK);
        HuxArray* strides = image->m_strides.Get();
        HuxArray* data = image->m_data.Get();

        image->m_format = c.format;
        image->m_width = c.width;
        image->m_height = c.height;
        image->m_mipLevels = c.levels;
        image->m_numSlices = c.slices;
        // The sizes must be checked before any array is touched. A chain that does not fit is
        // refused with or without the size flag, since the 32-bit offsets depend on it as well.
        EXPECT_EQ(XImage::ComputeMipLayout(image, c.flags), E_INVALIDARG);
        EXPECT_EQ(image->m_strides.Get(), strides);
        EXPECT_EQ(Elements(image->m_strides), (std::vector<uint32_t>{8}));
        EXPECT_EQ(image->m_data.Get(), data);
        EXPECT_EQ(image->m_data.GetCount(), 16u);
    }
}

TEST(XSImageLayout, TheSlicesAloneMayOverflowWhenDataIsNotSized)
{
    // 1 GB per chain fits the offsets; only the six-chain pixel array would not.
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 16384, 16384, 1);
    // The table above refuses this same image when the size flag is set: 6 x 2^30 bytes is past
    // 2^32, while one chain of 2^30 is not.
    image->m_numSlices = 6;
    EXPECT_EQ(XImage::ComputeMipLayout(image, 0), S_OK);
    EXPECT_EQ(Elements(image->m_strides), (std::vector<uint32_t>{65536}));
    EXPECT_EQ(image->m_data.GetCount(), 0u);
}

TEST(XSImageLayout, LevelLayoutIsComputedInSixtyFourBits)
{
    // The stride, 65535 x 16, fits 32 bits, but the size is 68717379600; in 32 bits it would wrap
    // to 4292870160, which looks like a valid size.
    const XImageLevelLayout level = XImageComputeLevelLayout(kImageFormat_F32RGBA, 65535, 65535);
    EXPECT_EQ(level.stride, 1048560u);
    EXPECT_EQ(level.size, uint64_t(1048560) * 65535);
}
} // namespace
