// Alpha classification of images: opaque, blended and cut-out from 32-bit alphas and from the
// palette entries that 8-bit and 4-bit indices name, the formats taken as blended unseen, and
// the pixel sources too short to read, which leave the kind as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "XS/images/XImage.h"
#include "XS/images/XPalette.h"
#include "XS/shaders/XShader.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// Fills Data through the layout, so the image is what a loader makes.
HuxPtr<XImage> MakeImage(uint32_t format, uint16_t width, uint16_t height, const std::vector<uint8_t>& pixels)
{
    // Format and sides are set before the layout call, which works out the strides and the size of
    // Data from them. The level count stays at the 1 a new image starts with, so Data holds level
    // 0 alone.
    HuxPtr<XImage> image = Make<XImage>();
    image->m_format = format;
    image->m_width = width;
    image->m_height = height;
    EXPECT_EQ(XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData), S_OK);
    // The caller's bytes must match the layout exactly, because the copy below writes all of them:
    // 2 x 2 A8R8G8B8 asks for 16, the four 4-byte pixels that Rgba makes.
    EXPECT_EQ(image->m_data.GetCount(), pixels.size());
    std::copy(pixels.begin(), pixels.end(), static_cast<uint8_t*>(image->m_data->GetElements()));
    return image;
}

// 2 x 2 A8R8G8B8 pixels with these alphas.
std::vector<uint8_t> Rgba(std::initializer_list<uint8_t> alphas)
{
    // The alpha is the last byte of each pixel. The three colour bytes stay the same, so only the
    // alphas can make two cases differ.
    std::vector<uint8_t> bytes;
    for (uint8_t a : alphas)
        bytes.insert(bytes.end(), {10, 20, 30, a});
    return bytes;
}

// Entries are four bytes with the alpha last, also for kPaletteFormat_R8G8B8X8, where the fourth
// byte is filled but must not count as alpha. Three alphas give a 12-byte palette.
HuxPtr<XPalette> MakePalette(uint32_t format, std::initializer_list<uint8_t> alphas)
{
    HuxPtr<XPalette> palette = Make<XPalette>();
    palette->m_format = format;
    std::vector<uint8_t> entries;
    for (uint8_t a : alphas)
        entries.insert(entries.end(), {1, 2, 3, a});
    // The element size is 1, so the count passed is in bytes, not in entries.
    uint8_t* bytes = static_cast<uint8_t*>(
        HuxArray::Resize(palette->m_data.GetField(), static_cast<uint32_t>(entries.size()), 1, 0));
    std::copy(entries.begin(), entries.end(), bytes);
    return palette;
}

// For images that must classify. Tests that expect a refusal call ClassifyAlpha themselves, since
// this helper fails on anything but S_OK.
uint32_t Classified(XImage* image)
{
    EXPECT_EQ(XImage::ClassifyAlpha(image), S_OK);
    return image->GetAlphaKind();
}

struct RgbaCase
{
    const char* what;
    std::vector<uint8_t> pixels;
    uint32_t kind;
};

TEST(XSImageAlpha, ThirtyTwoBitAlphasGiveTheKind)
{
    // Any alpha strictly between 0 and 255 makes the image blended; a 0 among nothing but 0 and
    // 255 makes it cut-out. The third case puts its 0 before the 128, so a scan that stopped at
    // the first 0 would answer wrongly.
    const RgbaCase cases[] = {
        {"all 255", Rgba({255, 255, 255, 255}), kXAlphaKind_Opaque},
        {"one 0", Rgba({255, 0, 255, 255}), kXAlphaKind_CutOut},
        {"one 128 after a 0", Rgba({0, 255, 128, 255}), kXAlphaKind_Blended},
        {"one 1", Rgba({255, 255, 255, 1}), kXAlphaKind_Blended},
        {"all 0", Rgba({0, 0, 0, 0}), kXAlphaKind_CutOut},
    };
    for (const RgbaCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 2, 2, c.pixels);
        EXPECT_EQ(Classified(image), c.kind);
    }
}

TEST(XSImageAlpha, OnlyBitsOneAndTwoOfFlagsChange)
{
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 2, 2, Rgba({255, 0, 255, 255}));
    // With every bit set, a stray write anywhere in the flags shows. The kind lies in bits 1 and 2
    // (mask 0x6); cut-out leaves 0x4 there, so only 0x2 is cleared and 0xFFFD remains.
    image->m_flags = 0xFFFF;
    EXPECT_EQ(Classified(image), kXAlphaKind_CutOut);
    EXPECT_EQ(image->m_flags, 0xFFFF & ~0x2);
}

TEST(XSImageAlpha, AnEmptyImageIsOpaque)
{
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 0, 0, {});
    // The kind starts as something else, so the test shows that Opaque is really stored and not
    // merely left over.
    image->SetAlphaKind(kXAlphaKind_Blended);
    EXPECT_EQ(Classified(image), kXAlphaKind_Opaque);
}

TEST(XSImageAlpha, FormatsTakenAsBlendedAreNotRead)
{
    for (uint32_t format : {kImageFormat_A8, kImageFormat_DXT3, kImageFormat_DXT5,
                            kImageFormat_ETC2_RGBA8_EAC, kImageFormat_ETC2_RGB8_PUNCHTHROUGH_ALPHA1})
    {
        // The layout is never computed and Data stays empty, so S_OK here is only possible if the
        // answer comes from the format alone.
        HuxPtr<XImage> image = Make<XImage>();
        image->m_format = format;
        image->m_width = 64;
        image->m_height = 64; // and no pixels at all
        EXPECT_EQ(Classified(image), kXAlphaKind_Blended) << format;
    }
    HuxPtr<XImage> rgb = Make<XImage>();
    rgb->m_format = kImageFormat_X8R8G8B8;
    rgb->SetAlphaKind(kXAlphaKind_CutOut);
    EXPECT_EQ(Classified(rgb), kXAlphaKind_Opaque);
}

TEST(XSImageAlpha, EightBitIndicesLookTheirEntriesUp)
{
    // Entries: 0 opaque, 1 transparent, 2 half.
    const uint32_t formats[] = {kImageFormat_P8, kImageFormat_P2P8};
    for (uint32_t format : formats)
    {
        // Only entries that a pixel names count. The palette also holds alpha 128, but no index is
        // 2, so the image is cut-out rather than blended.
        HuxPtr<XImage> cutOut = MakeImage(format, 2, 2, {0, 0, 1, 0});
        cutOut->m_palette = MakePalette(kPaletteFormat_R8G8B8A8, {255, 0, 128}).Get();
        EXPECT_EQ(Classified(cutOut), kXAlphaKind_CutOut);

        HuxPtr<XImage> blended = MakeImage(format, 2, 2, {2, 0, 1, 0});
        blended->m_palette = MakePalette(kPaletteFormat_R8G8B8A8, {255, 0, 128}).Get();
        EXPECT_EQ(Classified(blended), kXAlphaKind_Blended);

        // Every pixel names entry 0 (alpha 255); the transparent and half entries go unused and
        // must not affect the kind.
        HuxPtr<XImage> opaque = MakeImage(format, 2, 2, {0, 0, 0, 0});
        opaque->m_palette = MakePalette(kPaletteFormat_R8G8B8A8, {255, 0, 128}).Get();
        EXPECT_EQ(Classified(opaque), kXAlphaKind_Opaque);
    }
}

TEST(XSImageAlpha, APaletteWithoutAlphaIsOpaqueWhateverItHolds)
{
    // Index 1 names the entry whose fourth byte is 0, which would give cut-out if the palette
    // format had alpha.
    HuxPtr<XImage> image = MakeImage(kImageFormat_P8, 2, 2, {1, 1, 1, 1});
    image->m_palette = MakePalette(kPaletteFormat_R8G8B8X8, {255, 0, 128}).Get();
    image->SetAlphaKind(kXAlphaKind_Blended);
    EXPECT_EQ(Classified(image), kXAlphaKind_Opaque);

    // An indexed image with no palette at all still classifies with S_OK, as opaque.
    image->m_palette.Reset();
    image->SetAlphaKind(kXAlphaKind_Blended);
    EXPECT_EQ(Classified(image), kXAlphaKind_Opaque);
}

TEST(XSImageAlpha, FourBitIndicesReadBothNibbles)
{
    // 4 x 1 pixels in two bytes; the high nibble of the first byte names the half entry.
    HuxPtr<XImage> image = MakeImage(kImageFormat_P4, 4, 1, {0x20, 0x00});
    image->m_palette = MakePalette(kPaletteFormat_R8G8B8A8, {255, 0, 128}).Get();
    EXPECT_EQ(Classified(image), kXAlphaKind_Blended);

    // The counterpart for the low nibble: 0x01 in the second byte names entry 1 (alpha 0) for one
    // pixel, and the other three name entry 0.
    HuxPtr<XImage> cutOut = MakeImage(kImageFormat_P2P4, 4, 1, {0x00, 0x01});
    cutOut->m_palette = MakePalette(kPaletteFormat_R8G8B8A8, {255, 0, 128}).Get();
    EXPECT_EQ(Classified(cutOut), kXAlphaKind_CutOut);
}

TEST(XSImageAlpha, IndicesPastThePaletteSayNothing)
{
    // Index 200 would read 800 bytes into a 12-byte palette.
    HuxPtr<XImage> image = MakeImage(kImageFormat_P8, 2, 2, {200, 0, 255, 0});
    image->m_palette = MakePalette(kPaletteFormat_R8G8B8A8, {255, 0, 128}).Get();
    // 200 and 255 are skipped, which leaves the two pixels of index 0 with alpha 255.
    EXPECT_EQ(Classified(image), kXAlphaKind_Opaque);

    // An index inside the palette still counts beside those past its end: entry 1 has alpha 0.
    image->m_data->GetElementsAs<uint8_t>()[3] = 1;
    EXPECT_EQ(Classified(image), kXAlphaKind_CutOut);
}

TEST(XSImageAlpha, ShortPixelDataLeavesTheKindAsItWas)
{
    // After an upload the renderer may have replaced Data by an empty array.
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 2, 2, Rgba({255, 0, 255, 255}));
    image->m_data = HuxArrayRef<HuxArray>();
    // The dropped pixels would have given cut-out, so the Blended set here can only survive if a
    // failing call stores nothing.
    image->SetAlphaKind(kXAlphaKind_Blended);
    EXPECT_EQ(XImage::ClassifyAlpha(image), E_FAIL);
    EXPECT_EQ(image->GetAlphaKind(), kXAlphaKind_Blended);

    HuxPtr<XImage> indexed = MakeImage(kImageFormat_P8, 4, 4, std::vector<uint8_t>(16, 1));
    indexed->m_palette = MakePalette(kPaletteFormat_R8G8B8A8, {255, 0}).Get();
    // Eight rows of stride 4 need 32 bytes and Data has 16. All 16 name the transparent entry, so
    // reading just the rows present would give cut-out; the Opaque expected is the kind the image
    // began with.
    indexed->m_height = 8; // more rows than Data holds
    EXPECT_EQ(XImage::ClassifyAlpha(indexed), E_FAIL);
    EXPECT_EQ(indexed->GetAlphaKind(), kXAlphaKind_Opaque);
}

TEST(XSImageAlpha, AnExternalPixelSourceInUseIsRead)
{
    HuxPtr<XImage> image = Make<XImage>();
    image->m_format = kImageFormat_A8R8G8B8;
    image->m_width = 2;
    image->m_height = 2;
    // Without kMipLayout_SizeData the strides and offsets are made but Data stays empty.
    ASSERT_EQ(XImage::ComputeMipLayout(image, 0), S_OK);
    const std::vector<uint8_t> pixels = Rgba({255, 255, 7, 255});
    XImage::SetExternalPixels(image, pixels.data(), pixels.size());
    // Not in use yet: Data is empty and nothing can be read.
    EXPECT_EQ(XImage::ClassifyAlpha(image), E_FAIL);
    XImage::SetUseExternalPixels(image, true);
    EXPECT_EQ(Classified(image), kXAlphaKind_Blended);
    // A buffer shorter than level 0 is not read past.
    XImage::SetExternalPixels(image, pixels.data(), pixels.size() - 1);
    EXPECT_EQ(XImage::ClassifyAlpha(image), E_FAIL);
}
} // namespace
