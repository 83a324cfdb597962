// Resizing images and carrying them through archives: one new level resampled from the old
// level 0, the old pixels kept for whoever still holds them, and the image left exactly as it
// was when the new level cannot be made (compressed formats, pixels already dropped).
#include <gtest/gtest.h>

#include <vector>

#include "XS/images/XImage.h"
#include "XS/images/XImage3D.h"
#include "XS/images/XPalette.h"
#include "XS/shaders/XShader.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// Fills every level of the chain with a count that starts at fill and wraps after 255, so a byte's
// value tells its place in Data.
HuxPtr<XImage> MakeImage(uint32_t format, uint16_t width, uint16_t height, uint16_t levels, uint8_t fill)
{
    HuxPtr<XImage> image = Make<XImage>();
    image->m_format = format;
    image->m_width = width;
    image->m_height = height;
    image->m_mipLevels = levels;
    EXPECT_EQ(XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData), S_OK);
    uint8_t* bytes = static_cast<uint8_t*>(image->m_data->GetElements());
    for (uint32_t i = 0; i < image->m_data.GetCount(); ++i)
        bytes[i] = static_cast<uint8_t>(fill + i);
    return image;
}

// Copies the values out, so a list taken before a call can be compared after the arrays have been
// replaced.
std::vector<uint32_t> Elements(const HuxArrayRef<HuxArray>& array)
{
    const uint32_t* first = array.GetElementsAs<uint32_t>();
    return std::vector<uint32_t>(first, first + array.GetCount());
}

TEST(XSImageResize, HalvingGivesOneLevelOfTheNewSize)
{
    // Three levels go in and one comes out: the lower levels belong to the old size and are
    // dropped. Palette indices are picked, not averaged, because the mean of two indices would
    // name an unrelated entry.
    HuxPtr<XImage> image = MakeImage(kImageFormat_P8, 4, 4, 3, 1);
    ASSERT_EQ(XImage::Resize(image, 2, 2), S_OK);
    EXPECT_EQ(image->m_width, 2);
    EXPECT_EQ(image->m_height, 2);
    EXPECT_EQ(image->m_mipLevels, 1);
    EXPECT_EQ(Elements(image->m_strides), (std::vector<uint32_t>{2}));
    EXPECT_EQ(Elements(image->m_offsets), (std::vector<uint32_t>{0}));
    // Level 0 was 1..16 row by row: the top-left index of each block.
    ASSERT_EQ(image->m_data.GetCount(), 4u);
    const uint8_t* bytes = image->m_data.GetElementsAs<uint8_t>();
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 4), (std::vector<uint8_t>{1, 3, 9, 11}));
}

TEST(XSImageResize, WhoeverHeldTheOldPixelsStillSeesThem)
{
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 8, 8, 1, 0);
    // A second reference to the old array, as an uploader would hold. Resize has to put its 64 new
    // bytes into another array and leave these 256 alone.
    const HuxArrayRef<HuxArray> uploaded = image->m_data;
    ASSERT_EQ(XImage::Resize(image, 4, 4), S_OK);
    EXPECT_NE(image->m_data.Get(), uploaded.Get());
    ASSERT_EQ(uploaded.GetCount(), 256u);
    EXPECT_EQ(uploaded.GetElementsAs<uint8_t>()[255], 255);
    EXPECT_EQ(image->m_data.GetCount(), 64u);
}

TEST(XSImageResize, ResizeClassifiesAndKeepsCutOutAlphaHard)
{
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 4, 4, 1, 0);
    uint8_t* bytes = static_cast<uint8_t*>(image->m_data->GetElements());
    // Every third pixel is transparent and the rest opaque, so zeros and 255s lie side by side
    // wherever the filter reads.
    for (uint32_t i = 0; i < 16; ++i)
        bytes[i * 4 + 3] = (i % 3 == 0) ? 0 : 255;
    // 4 to 3 is no whole factor, so target pixels mix neighbours and plain filtering would give
    // alphas in between. The kind is never set by the test; Resize must find cut-out itself and
    // bring each alpha back to 0 or 255.
    ASSERT_EQ(XImage::Resize(image, 3, 3), S_OK);
    EXPECT_EQ(image->GetAlphaKind(), kXAlphaKind_CutOut);
    for (uint32_t i = 0; i < 9; ++i)
    {
        const uint8_t alpha = image->m_data.GetElementsAs<uint8_t>()[i * 4 + 3];
        EXPECT_TRUE(alpha == 0 || alpha == 255) << i;
    }
}

TEST(XSImageResize, AFormatThatCannotBeResampledLeavesTheImageAsItWas)
{
    // The renderer halves large images: an ETC2 image must keep its levels, not get an empty one.
    HuxPtr<XImage> image = MakeImage(kImageFormat_ETC2_RGB8, 8, 8, 4, 3);
    // Comparing the array pointers as well as the contents shows that the image kept its own
    // arrays and did not get equal copies.
    HuxArray* data = image->m_data.Get();
    HuxArray* strides = image->m_strides.Get();
    EXPECT_EQ(XImage::Resize(image, 4, 4), E_NOTIMPL);
    EXPECT_EQ(image->m_width, 8);
    EXPECT_EQ(image->m_height, 8);
    EXPECT_EQ(image->m_mipLevels, 4);
    EXPECT_EQ(image->m_data.Get(), data);
    EXPECT_EQ(image->m_strides.Get(), strides);
    EXPECT_EQ(Elements(image->m_offsets), (std::vector<uint32_t>{0, 32, 40, 48}));
    EXPECT_EQ(image->m_data.GetElementsAs<uint8_t>()[0], 3);
}

TEST(XSImageResize, ARefusedResizeKeepsEveryFlagAndAnswersWhyItRefused)
{
    // Each image is stored with an alpha kind its classification would change.
    struct Case
    {
        uint32_t format;
        uint16_t width, height, levels;
        // Put into the image's flags before the call and expected there afterwards.
        uint32_t storedKind;
        uint32_t newWidth, newHeight;
        HRESULT result;
    };
    const Case cases[] = {
        {kImageFormat_ETC2_RGBA8_EAC, 8, 8, 4, kXAlphaKind_CutOut, 4, 4, E_NOTIMPL},
        {kImageFormat_ETC2_RGBA8_EAC, 8, 8, 1, kXAlphaKind_Opaque, 4, 4, E_NOTIMPL},
        // A block-compressed image holding its pixels is refused for its format, not its size.
        {kImageFormat_DXT1, 8, 8, 1, kXAlphaKind_Opaque, 4, 4, E_NOTIMPL},
        {kImageFormat_DXT5, 8, 8, 2, kXAlphaKind_CutOut, 4, 4, E_NOTIMPL},
        // Refused by the resampler, after the classification has run.
        {kImageFormat_R5G6B5, 4, 4, 1, kXAlphaKind_CutOut, 3, 3, E_INVALIDARG},
    };
    for (const Case& c : cases)
    {
        HuxPtr<XImage> image = MakeImage(c.format, c.width, c.height, c.levels, 5);
        // 0x8200 sets two bits outside the alpha kind, so comparing the whole field catches a lost
        // flag as well as a changed kind. The expression is wider than 16 bits, hence the cast.
        image->m_flags = static_cast<uint16_t>(0x8200 | (c.storedKind << XImage::kAlphaKindShift));
        HuxArray* data = image->m_data.Get();
        // Copied by value, since the check after the call must not depend on the array it
        // examines.
        const std::vector<uint32_t> offsets = Elements(image->m_offsets);
        EXPECT_EQ(XImage::Resize(image, c.newWidth, c.newHeight), c.result) << c.format;
        // Where the classification runs before the refusal, as for R5G6B5, its result must not
        // stay in the flags: a refused call leaves the stored kind in place.
        EXPECT_EQ(image->m_flags, 0x8200 | (c.storedKind << XImage::kAlphaKindShift)) << c.format;
        EXPECT_EQ(image->m_width, c.width) << c.format;
        EXPECT_EQ(image->m_mipLevels, c.levels) << c.format;
        EXPECT_EQ(image->m_data.Get(), data) << c.format;
        EXPECT_EQ(Elements(image->m_offsets), offsets) << c.format;
    }
}

TEST(XSImageResize, ANonHalvingOfASixteenBitImageLeavesItAsItWas)
{
    HuxPtr<XImage> image = MakeImage(kImageFormat_R5G6B5, 4, 4, 1, 0);
    // The 16-bit format is accepted by Resize but only for halving, so 4 to 3 gives E_INVALIDARG
    // rather than the E_NOTIMPL of a compressed format. The 32 bytes are the old 4 x 4 pixels at 2
    // bytes each.
    EXPECT_EQ(XImage::Resize(image, 3, 3), E_INVALIDARG);
    EXPECT_EQ(image->m_width, 4);
    EXPECT_EQ(image->m_data.GetCount(), 32u);
}

TEST(XSImageResize, AnImageWhosePixelsWereDroppedIsNotResized)
{
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 8, 8, 1, 0);
    // Only the pixels go; the strides still describe 8 x 8, and the failed call must leave them
    // so.
    image->m_data = HuxArrayRef<HuxArray>();
    EXPECT_EQ(XImage::Resize(image, 4, 4), E_FAIL);
    EXPECT_EQ(image->m_width, 8);
    EXPECT_EQ(Elements(image->m_strides), (std::vector<uint32_t>{32}));
    // 70000 does not fit the 16-bit width. The pixels are still missing here, so getting
    // E_INVALIDARG instead of E_FAIL shows that the sides are checked first.
    EXPECT_EQ(XImage::Resize(image, 70000, 4), E_INVALIDARG);
}

TEST(XSImageResize, AnImageAndItsPaletteTravelThroughAnArchive)
{
    // Two levels take 4 + 1 bytes, filled 40 to 44, so the last byte read back proves that the
    // lower level travelled too.
    HuxPtr<XImage> image = MakeImage(kImageFormat_P8, 2, 2, 2, 40);
    image->m_name = "crate";
    // Cut-out in the alpha kind bits (0x4) plus a bit outside them, so both parts of the field are
    // seen to travel.
    image->m_flags = 0x204;
    image->m_compression = kCompressionOpNone;
    image->m_modifiable = true;
    HuxPtr<XPalette> palette = Make<XPalette>();
    palette->m_indexSize = 8;
    palette->m_apiHandle = 77; // runtime only
    uint8_t* entries = static_cast<uint8_t*>(HuxArray::Resize(palette->m_data.GetField(), 8, 1, 0));
    for (uint8_t i = 0; i < 8; ++i)
        entries[i] = static_cast<uint8_t>(i * 3);
    image->m_palette = palette.Get();
    // Given a value other than its default, like the palette's m_apiHandle above; otherwise the
    // false and 0 expected in the copy would prove nothing.
    image->m_keepFullSize = true; // runtime only

    HuxPtr<XImage> copy = RoundTrip<XImage>(image);
    ASSERT_NE(copy.Get(), nullptr);
    EXPECT_STREQ(static_cast<const char*>(copy->m_name), "crate");
    EXPECT_EQ(copy->m_flags, 0x204);
    EXPECT_EQ(copy->m_compression, uint32_t(kCompressionOpNone));
    EXPECT_TRUE(copy->m_modifiable);
    EXPECT_FALSE(copy->m_keepFullSize);
    EXPECT_EQ(Elements(copy->m_offsets), (std::vector<uint32_t>{0, 4}));
    ASSERT_EQ(copy->m_data.GetCount(), 5u);
    EXPECT_EQ(copy->m_data.GetElementsAs<uint8_t>()[4], 44);
    // The empty name of an image is its container name whatever "Name" holds.
    EXPECT_STREQ(static_cast<const char*>(copy->GetName()), "");
    // The static_cast checks nothing at run time, so the class is compared before any palette
    // field is read.
    XPalette* read = static_cast<XPalette*>(XContainer::FromSerializable(copy->m_palette.Get()));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetClass(), XPalette::GetStaticClass());
    EXPECT_EQ(read->m_indexSize, 8);
    EXPECT_EQ(read->m_apiHandle, 0u);
    // The test never sets the palette format, so this is the default of a new palette, carried
    // through the archive.
    EXPECT_EQ(read->m_format, uint32_t(kPaletteFormat_R8G8B8A8));
    ASSERT_EQ(read->m_data.GetCount(), 8u);
    EXPECT_EQ(read->m_data.GetElementsAs<uint8_t>()[7], 21);
}

TEST(XSImageResize, NewImagesAreEmptyAndMarkedChanged)
{
    HuxPtr<XImage> image = Make<XImage>();
    EXPECT_EQ(image->m_mipLevels, 1);
    EXPECT_EQ(image->m_depth, 1);
    EXPECT_EQ(image->m_numSlices, 1);
    EXPECT_EQ(image->m_compression, uint32_t(kCompressionOpUseBest));
    EXPECT_TRUE(image->m_data->IsSharedEmpty());
    // Data and the strides both start on shared empty arrays, but not on the same one: only the
    // one behind Data carries kFlag_SecondEmpty.
    EXPECT_NE(image->m_data->GetArrayFlags() & HuxArray::kFlag_SecondEmpty, 0);
    EXPECT_EQ(image->m_strides->GetArrayFlags() & HuxArray::kFlag_SecondEmpty, 0);
    EXPECT_NE(image->GetFlags() & 0x02000000u, 0u);

    // A volume has two depths: m_depth, which starts at 1 as in any image, and its own
    // m_volumeDepth, which starts at 0.
    HuxPtr<XImage3D> volume = Make<XImage3D>();
    EXPECT_EQ(volume->m_depth, 1);
    EXPECT_EQ(volume->m_volumeDepth, 0);
}
} // namespace
