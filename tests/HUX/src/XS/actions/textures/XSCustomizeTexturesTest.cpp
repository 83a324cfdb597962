// The texture customisation: its defaults, resize rules as a table, preferred formats from a
// supported set, the colour key (the key's own bytes), format conversion through the table
// (and what it leaves alone), the two target treatments (the palette reorder of any size), and
// the stage, map and mip-map steps of a walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "XBase/Huxmo.h"
#include "XS/actions/convert/ImageFormatConverters.h"
#include "XS/actions/textures/XCustomizeTexturesAction.h"
#include "XS/images/XImage.h"
#include "XS/images/XPalette.h"
#include "XS/nodes/XShape.h"
#include "XS/shaders/XSimpleShader.h"
#include "XS/textures/XTextureMap.h"
#include "HUX/src/XS/XSPsTestSupport.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"

namespace
{
using namespace XSTest;
typedef std::vector<uint8_t> Bytes;

// A function that returns a value cannot use the ASSERT macros, which return without one. A failed
// creation is therefore only recorded, and the caller gets a null pointer.
HuxPtr<IXCustomizeTexturesAction> NewCustomize()
{
    HuxPtr<IXCustomizeTexturesAction> action;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCustomizeTexturesAction,
                                                     &IID_IXCustomizeTexturesAction, action.ReceiveVoid()),
              S_OK);
    return action;
}

// Builds an image with a complete mip layout. Bytes beyond the given pixels get their own index
// modulo 256, so two images made with the same arguments hold the same data; the conversion test
// uses this to rebuild a source.
HuxPtr<XImage> MakeImage(uint32_t format, uint16_t width, uint16_t height, const Bytes& pixels = {},
                         uint16_t levels = 1)
{
    HuxPtr<XImage> image = Make<XImage>();
    image->m_format = format;
    image->m_width = width;
    image->m_height = height;
    image->m_mipLevels = levels;
    // The layout is worked out from the format, sides and level count, so those are set first. It
    // also sizes the data array, so the byte pointer is fetched only afterwards.
    EXPECT_EQ(XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData), S_OK);
    uint8_t* bytes = image->m_data->GetElementsAs<uint8_t>();
    for (uint32_t i = 0; i < image->m_data.GetCount(); ++i)
        bytes[i] = i < pixels.size() ? pixels[i] : static_cast<uint8_t>(i);
    return image;
}

// Returns a copy, so a snapshot taken before a walk stays as it was even when the walk rewrites or
// replaces the image's data.
Bytes DataOf(const XImage* image)
{
    return Bytes(image->m_data.GetElementsAs<uint8_t>(),
                 image->m_data.GetElementsAs<uint8_t>() + image->m_data.GetCount());
}

// The first byte of an entry is its index, which shows where an entry went after a reorder and is
// unique up to 256 entries. The distinct 100 and 200 make an exchange of the first and third bytes
// visible.
HuxPtr<XPalette> PaletteOf(uint32_t entries)
{
    HuxPtr<XPalette> palette = Make<XPalette>();
    Bytes bytes;
    for (uint32_t i = 0; i < entries; ++i)
        bytes.insert(bytes.end(), {static_cast<uint8_t>(i), 100, 200, 255});
    FillArray<uint8_t>(palette, "Data", bytes);
    return palette;
}

TEST(XSCustomizeTextures, ItStartsWithTheDocumentedDefaults)
{
    HuxPtr<IXCustomizeTexturesAction> action = NewCustomize();
    EXPECT_EQ(action->GetTargetKind(), 13u);
    EXPECT_EQ(action->GetMinWidth(), 1u);
    EXPECT_EQ(action->GetMaxWidth(), 4096u);
    EXPECT_EQ(action->GetMinHeight(), 1u);
    EXPECT_EQ(action->GetMaxHeight(), 4096u);
    EXPECT_EQ(action->GetSizeRule(), 2u);
    EXPECT_EQ(action->GetResize(), 1u);
    EXPECT_EQ(action->GetPowerOfTwoRounding(), 2u);
    EXPECT_EQ(action->GetApplyMipMaps(), 0u);
    EXPECT_EQ(action->GetCreateMipMapAction(), 2u);
    EXPECT_EQ(action->GetConvertFormats(), 0u);
    // The maps start as the identity, so a format or filter is left as it is until an entry is
    // set.
    for (uint32_t f = 0; f < kImageFormat_Count; ++f)
        EXPECT_EQ(action->GetFormatMapEntry(f), f);
    for (uint32_t m = 0; m < 5; ++m)
        EXPECT_EQ(action->GetMinFilterMapEntry(m), m);
    EXPECT_EQ(action->GetMipMapAction(), nullptr);
    // Indices past the tables change nothing.
    EXPECT_EQ(action->SetFormatMapEntry(kImageFormat_Count, 0), E_INVALIDARG);
    EXPECT_EQ(action->SetMagFilterMapEntry(5, 0), E_INVALIDARG);
    EXPECT_EQ(action->SetSpareMapEntry(5, 1), E_INVALIDARG);
    // The table has five entries: index 5 was refused just above, and 4 is the last one accepted.
    EXPECT_EQ(action->SetSpareMapEntry(4, 9), S_OK);
    EXPECT_EQ(action->GetSpareMapEntry(4), 9u);
    EXPECT_EQ(action->ReservedFormatOperation(), E_NOTIMPL);
    EXPECT_EQ(action->ReservedSpareOperation(), E_NOTIMPL);
    // The first walk makes its mip-map action.
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 4, 4);
    // The mip-map action was null above and is made during this walk, so the two checks must stay
    // in this order.
    ASSERT_EQ(action->Apply(image), S_OK);
    EXPECT_NE(action->GetMipMapAction(), nullptr);
    EXPECT_EQ(action->Apply(nullptr), E_FAIL);
}

struct ResizeCase
{
    const char* what;
    uint16_t width;
    uint16_t height;
    // As the table below uses it: 0 applies only the limits, 2 also brings each side to a power of
    // two, and 3 makes both sides the same power of two.
    uint32_t sizeRule;
    // As the table below uses it: 0 goes to the minimum, 1 down, 2 to the nearest, 3 up and 4 to
    // the maximum; another value, such as 9, keeps the side.
    uint32_t rounding;
    uint32_t format;
    uint16_t widthAfter;
    uint16_t heightAfter;
};

TEST(XSCustomizeTextures, ImagesAreResizedToLimitsAndPowersOfTwo)
{
    // Nearest compares the distance from the lower power with half the gap. For 100 the powers are
    // 64 and 128, and 36 is more than 32, so it becomes 128. For 90 the distance is 26, so it
    // becomes 64, and 40 is 8 above 32 and stays at 32.
    const ResizeCase cases[] = {
        {"nearest: 100 - 64 > 32, 60 - 32 > 16", 100, 60, 2, 2, kImageFormat_A8R8G8B8, 128, 64},
        {"nearest stays below", 90, 40, 2, 2, kImageFormat_A8R8G8B8, 64, 32},
        {"down", 100, 60, 2, 1, kImageFormat_A8R8G8B8, 64, 32},
        {"up", 65, 2, 2, 3, kImageFormat_A8R8G8B8, 128, 2},
        {"zero shrinks to the minimum", 100, 60, 2, 0, kImageFormat_A8R8G8B8, 1, 1},
        {"largest grows to the maximum", 100, 60, 2, 4, kImageFormat_A8, 4096, 4096},
        {"other roundings keep the side", 100, 60, 2, 9, kImageFormat_A8R8G8B8, 100, 60},
        {"square power of two", 100, 30, 3, 2, kImageFormat_A8R8G8B8, 128, 128},
        {"only the limits", 5000, 10, 0, 2, kImageFormat_A8, 4096, 10},
        {"compressed images are left alone", 100, 60, 2, 2, kImageFormat_DXT5, 100, 60},
    };
    for (const ResizeCase& c : cases)
    {
        // A new action for each row keeps the rule and rounding of one row out of the next.
        HuxPtr<IXCustomizeTexturesAction> action = NewCustomize();
        action->SetSizeRule(c.sizeRule);
        action->SetPowerOfTwoRounding(c.rounding);
        HuxPtr<XImage> image = MakeImage(c.format, c.width, c.height);
        ASSERT_EQ(action->Apply(image), S_OK) << c.what;
        EXPECT_EQ(image->m_width, c.widthAfter) << c.what;
        EXPECT_EQ(image->m_height, c.heightAfter) << c.what;
    }
    EXPECT_EQ(XCustomizeTexturesAction::RoundToPowerOfTwo(0, 2), 0u);
    EXPECT_EQ(XCustomizeTexturesAction::RoundToPowerOfTwo(1, 3), 1u);
    // 96 lies exactly midway between 64 and 128. The distance must be more than half the gap to
    // round up, so a tie goes down and 97 is the first value to reach 128.
    EXPECT_EQ(XCustomizeTexturesAction::RoundToPowerOfTwo(96, 2), 64u);
    EXPECT_EQ(XCustomizeTexturesAction::RoundToPowerOfTwo(97, 2), 128u);
    // The next power up would be 2 to the 32nd, which 32 bits cannot hold, so the result stops at
    // the highest power that fits.
    EXPECT_EQ(XCustomizeTexturesAction::RoundToPowerOfTwo(0x80000001u, 3), 0x80000000u);
}

TEST(XSCustomizeTextures, SupportedFormatsChooseEachFormatsPreferredAlternative)
{
    HuxPtr<IXCustomizeTexturesAction> action = NewCustomize();
    const uint32_t only = kImageFormat_A8R8G8B8;
    // Rewrites the format map: each entry gets an alternative taken from the supported set.
    ASSERT_EQ(action->SetSupportedFormats(&only, 1), S_OK);
    EXPECT_EQ(action->GetFormatMapEntry(kImageFormat_R8G8B8), kImageFormat_A8R8G8B8);
    EXPECT_EQ(action->GetFormatMapEntry(kImageFormat_X8R8G8B8), kImageFormat_A8R8G8B8);
    EXPECT_EQ(action->GetFormatMapEntry(kImageFormat_A1R5G5B5), kImageFormat_A8R8G8B8);
    EXPECT_EQ(action->GetFormatMapEntry(kImageFormat_A8R8G8B8), kImageFormat_A8R8G8B8);
    EXPECT_EQ(action->GetFormatMapEntry(kImageFormat_P8), kImageFormat_A8R8G8B8);
    // kImageFormat_Count as an entry means that no supported format can take this one's place. The
    // conversion test uses the same value for "no target".
    EXPECT_EQ(action->GetFormatMapEntry(kImageFormat_DXT1), kImageFormat_Count);
    // This format is not in the supported set either, yet its entry still names itself.
    EXPECT_EQ(action->GetFormatMapEntry(kImageFormat_NgcRGBA8), kImageFormat_NgcRGBA8);

    // The first alternative in order wins.
    const uint32_t two[] = {kImageFormat_P8, kImageFormat_NgcRGBA8};
    ASSERT_EQ(action->SetSupportedFormats(two, 2), S_OK);
    // P8 stands first in the array passed in, but R8G8B8 goes to NgcRGBA8: the order belongs to
    // the format being replaced, not to the caller's list.
    EXPECT_EQ(action->GetFormatMapEntry(kImageFormat_R8G8B8), kImageFormat_NgcRGBA8);
    EXPECT_EQ(action->GetFormatMapEntry(kImageFormat_P4), kImageFormat_P8);
    ASSERT_EQ(action->SetSupportedFormats(nullptr, 0), S_OK);
    // An empty set is accepted, with a null pointer, and leaves each of these twelve formats
    // without an alternative.
    for (uint32_t f = 0; f < 12; ++f)
        EXPECT_EQ(action->GetFormatMapEntry(f), kImageFormat_Count) << f;
}

TEST(XSCustomizeTextures, AColourKeyMatchesItsOwnBytes)
{
    // The components are cut down to whole bytes, so 255.9 matches 255. The fourth takes no part
    // in the match: the X8R8G8B8 key pixel has 9 there against 0 in the key and is still found.
    const float key[4] = {255.0f, 0.0f, 255.9f, 0.0f};
    const struct
    {
        uint32_t format;
        uint32_t pixelBytes;
    } sources[] = {{kImageFormat_R8G8B8, 3}, {kImageFormat_X8R8G8B8, 4}};
    for (const auto& source : sources)
    {
        // (255, 0, 255) is the key; (1, 0, 1), which adds to the key to 0 modulo 256, is not.
        Bytes pixels = {255, 0, 255, 9, 1, 0, 1, 9, 10, 20, 30, 9};
        if (source.pixelBytes == 3)
            pixels = {255, 0, 255, 1, 0, 1, 10, 20, 30};
        HuxPtr<XImage> image = MakeImage(source.format, 3, 1, pixels);
        // Holds a second reference to the pixel array, to show that keying gives the image a new
        // array and does not write into the shared one.
        const HuxArrayRef<HuxArray> held = image->m_data;
        HuxPtr<IXCustomizeTexturesAction> action = NewCustomize();
        // The image is 3 pixels wide, which the default rounding would bring down to 2, so
        // resizing is switched off.
        action->SetResize(0);
        action->SetColourKeyEnabled(1);
        action->SetColourKey(key);
        ASSERT_EQ(action->Apply(image), S_OK);
        EXPECT_EQ(image->m_format, kImageFormat_A8R8G8B8);
        // The matching pixel becomes zero in all four bytes. The others keep their three colour
        // bytes and get alpha 255; the 9 of the four-byte source does not survive.
        EXPECT_EQ(DataOf(image), (Bytes{0, 0, 0, 0, 1, 0, 1, 255, 10, 20, 30, 255}));
        EXPECT_EQ(image->GetAlphaKind(), 2u);
        // Whoever held the old pixels still has them.
        EXPECT_EQ(held.GetElementsAs<uint8_t>()[0], 255);
    }
    // No pixel matches: nothing changes.
    HuxPtr<XImage> plain = MakeImage(kImageFormat_R8G8B8, 1, 1, {1, 2, 3});
    HuxPtr<IXCustomizeTexturesAction> action = NewCustomize();
    action->SetColourKeyEnabled(1);
    action->SetColourKey(key);
    // Resizing is still on here, but 1 x 1 is already a power of two. The format would become
    // A8R8G8B8 only if a pixel matched.
    ASSERT_EQ(action->Apply(plain), S_OK);
    EXPECT_EQ(plain->m_format, kImageFormat_R8G8B8);
}

struct ConvertCase
{
    const char* what;
    uint32_t source;
    uint32_t target;
    bool converted;
};

// Compares each converted level with a direct call of the same converter. The test therefore
// checks how the action lays out, strides and places the levels, not the converters' own pixel
// arithmetic.
TEST(XSCustomizeTextures, FormatsAreConvertedLevelByLevelWhereTheTableCan)
{
    const ConvertCase cases[] = {
        {"to the tiled 32-bit format", kImageFormat_A8R8G8B8, kImageFormat_NgcRGBA8, true},
        {"among the linear formats", kImageFormat_A8R8G8B8, kImageFormat_A1R5G5B5, true},
        {"palette indices to pages", kImageFormat_P8, kImageFormat_P2P8, true},
        {"palette indices to 8 x 4 tiles", kImageFormat_P8, kImageFormat_NgcCI8, true},
        // The pairs whose converters write 16-bit texels into tiles.
        {"A8R8G8B8 to 5-5-5 or 4-4-4-3", kImageFormat_A8R8G8B8, kImageFormat_NgcRGB5A3, true},
        {"A1R5G5B5 to 5-5-5 or 4-4-4-3", kImageFormat_A1R5G5B5, kImageFormat_NgcRGB5A3, true},
        {"R5G6B5 to big-endian 5-6-5", kImageFormat_R5G6B5, kImageFormat_NgcR5G6B5, true},
        {"A8R8G8B8 to big-endian 5-6-5", kImageFormat_A8R8G8B8, kImageFormat_NgcR5G6B5, true},
        {"R8G8B8 to big-endian 5-6-5", kImageFormat_R8G8B8, kImageFormat_NgcR5G6B5, true},
        {"palette indices to difference pairs", kImageFormat_P8, kImageFormat_NgcIndirect, true},
        {"a pair the table does not name", kImageFormat_A8R8G8B8, kImageFormat_NgcCI8, false},
        {"a pair the table names without a routine", kImageFormat_P4, kImageFormat_NgcCI4, false},
        {"no target", kImageFormat_A8R8G8B8, kImageFormat_Count, false},
    };
    // Square, and odd sides whose last tiles are partial.
    const uint16_t sizes[][2] = {{8, 8}, {6, 5}};
    for (const ConvertCase& c : cases)
    {
        for (const auto& size : sizes)
        {
            const uint16_t width = size[0];
            const uint16_t height = size[1];
            const std::string what =
                std::string(c.what) + ", " + std::to_string(width) + " x " + std::to_string(height);
            // Three levels of 6 x 5 are 6 x 5, 3 x 2 and 1 x 1, so the lower levels are smaller
            // than a tile as well.
            HuxPtr<XImage> image = MakeImage(c.source, width, height, {}, 3);
            const Bytes before = DataOf(image);
            HuxPtr<IXCustomizeTexturesAction> action = NewCustomize();
            // With resizing on, 6 x 5 would be rounded to 4 x 4 before the conversion and the odd
            // sides would not be tested.
            action->SetResize(0);
            action->SetConvertFormats(1);
            action->SetFormatMapEntry(c.source, c.target);
            ASSERT_EQ(action->Apply(image), S_OK) << what;
            EXPECT_EQ(image->m_mipLevels, 3) << what;
            // A pair that cannot be converted is not an error: the walk succeeds, and both format
            // and bytes stay as they were.
            if (!c.converted)
            {
                EXPECT_EQ(image->m_format, c.source) << what;
                EXPECT_EQ(DataOf(image), before) << what;
                continue;
            }
            ASSERT_EQ(image->m_format, c.target) << what;
            // Each level is the converter's output for the old level.
            HuxPtr<XImage> old = MakeImage(c.source, width, height, {}, 3);
            // The walk has replaced the source pixels, so the image above is built again with the
            // same arguments and the same fill. Its sides are halved level by level below, never
            // going under 1.
            uint32_t w = width;
            uint32_t h = height;
            for (uint32_t level = 0; level < 3; ++level, w = std::max(1u, w / 2), h = std::max(1u, h / 2))
            {
                const uint32_t from = old->m_offsets.GetElementsAs<uint32_t>()[level];
                const uint32_t to = image->m_offsets.GetElementsAs<uint32_t>()[level];
                const uint32_t toStride = image->m_strides.GetElementsAs<uint32_t>()[level];
                // The size depends on the stride the action chose for the new level, and the
                // expected data is written with that same stride so that the two can be compared
                // byte for byte.
                const uint64_t bytes = ImageFormatConverterOutputBytes(c.target, w, h, toStride);
                // Fatal on purpose: the comparison below reads this many bytes from the image's
                // data and must not run past its end.
                ASSERT_LE(to + bytes, image->m_data.GetCount()) << what << ", level " << level;
                Bytes expected(bytes);
                uint32_t written = 0;
                ASSERT_EQ(XSFindImageFormatConverter(c.source, c.target)(
                              old->m_data.GetElementsAs<uint8_t>() + from, c.source,
                              old->m_strides.GetElementsAs<uint32_t>()[level], w, h, expected.data(),
                              c.target, toStride, &written),
                          S_OK);
                EXPECT_EQ(Bytes(image->m_data.GetElementsAs<uint8_t>() + to,
                                image->m_data.GetElementsAs<uint8_t>() + to + bytes),
                          expected)
                    << what << ", level " << level;
                // The level ends where the next begins: no converted level runs into another.
                if (level + 1 < 3)
                {
                    EXPECT_LE(to + bytes, image->m_offsets.GetElementsAs<uint32_t>()[level + 1])
                        << what << ", level " << level;
                }
            }
        }
    }
}

// The converters read rows at the stored stride, which an archive may set: a level is converted
// only when "Data" holds every row at that stride.
TEST(XSCustomizeTextures, AStoredStrideIsReadOnlyWhereDataHoldsItsRows)
{
    struct StrideCase
    {
        const char* what;
        uint32_t source;
        uint32_t target;
        uint32_t stride;
        // The last row needs only its pixels, not the whole stride. Four rows of A8R8G8B8 at
        // stride 20 need 3 * 20 + 16 = 76 bytes, so 76 converts and 75 does not; four rows of P8
        // at stride 6 need 3 * 6 + 4 = 22.
        uint32_t dataBytes;
        bool converted;
    };
    // A 4 x 4 level: 16 bytes a row of A8R8G8B8, 4 of P8.
    const StrideCase cases[] = {
        {"a stride far past the data", kImageFormat_A8R8G8B8, kImageFormat_NgcRGBA8, 4096, 64, false},
        {"a stride the data holds", kImageFormat_A8R8G8B8, kImageFormat_R8G8B8, 20, 3 * 20 + 16, true},
        {"one byte short of the last row", kImageFormat_A8R8G8B8, kImageFormat_R8G8B8, 20, 3 * 20 + 15,
         false},
        {"tiled from a wide stride", kImageFormat_A8R8G8B8, kImageFormat_NgcRGB5A3, 20, 3 * 20 + 16, true},
        {"indices at a stride past the data", kImageFormat_P8, kImageFormat_NgcIndirect, 4096, 16, false},
        {"indices at a stride the data holds", kImageFormat_P8, kImageFormat_NgcCI8, 6, 3 * 6 + 4, true},
    };
    for (const StrideCase& c : cases)
    {
        HuxPtr<XImage> image = MakeImage(c.source, 4, 4);
        // MakeImage has stored a matching stride and data size. Both are replaced by field name
        // here, so that the image carries a stride its own layout would not give.
        FillArray<uint32_t>(image, "Strides", {c.stride});
        Bytes pixels(c.dataBytes);
        for (uint32_t i = 0; i < c.dataBytes; ++i)
            pixels[i] = static_cast<uint8_t>(i * 7);
        FillArray<uint8_t>(image, "Data", pixels);
        HuxPtr<IXCustomizeTexturesAction> action = NewCustomize();
        action->SetConvertFormats(1);
        action->SetFormatMapEntry(c.source, c.target);
        ASSERT_EQ(action->Apply(image), S_OK) << c.what;
        // A stride that the data cannot satisfy leaves the image as it was, and the walk still
        // reports success.
        if (!c.converted)
        {
            EXPECT_EQ(image->m_format, c.source) << c.what;
            EXPECT_EQ(DataOf(image), pixels) << c.what;
            continue;
        }
        ASSERT_EQ(image->m_format, c.target) << c.what;
        const uint32_t stride = image->m_strides.GetElementsAs<uint32_t>()[0];
        // The source is read at the stored stride, but the result is laid out afresh, so the
        // expected size uses the new stride.
        Bytes expected(ImageFormatConverterOutputBytes(c.target, 4, 4, stride));
        uint32_t written = 0;
        ASSERT_EQ(XSFindImageFormatConverter(c.source, c.target)(pixels.data(), c.source, c.stride, 4, 4,
                                                                 expected.data(), c.target, stride, &written),
                  S_OK);
        const Bytes after = DataOf(image);
        // The data may be longer than what the converter writes, so only the leading part is
        // compared; this check keeps that part within the array.
        ASSERT_GE(after.size(), expected.size()) << c.what;
        EXPECT_EQ(Bytes(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(expected.size())),
                  expected)
            << c.what;
    }
}

TEST(XSCustomizeTextures, TargetThreeHalvesAlphaOnce)
{
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 3, 1, {1, 2, 3, 255, 4, 5, 6, 254, 7, 8, 9, 1});
    HuxPtr<IXCustomizeTexturesAction> action = NewCustomize();
    action->SetResize(0);
    action->SetTargetKind(3);
    ASSERT_EQ(action->Apply(image), S_OK);
    // Alpha is halved rounding down, so 254 gives 127 and 1 gives 0, except that 255 gives 128.
    // The colour bytes are not touched.
    EXPECT_EQ(DataOf(image), (Bytes{1, 2, 3, 128, 4, 5, 6, 127, 7, 8, 9, 0}));
    // This bit records that the alpha is already halved. Without it the second walk below would
    // turn 128 into 64.
    EXPECT_NE(image->m_flags & 0x8, 0);
    ASSERT_EQ(action->Apply(image), S_OK);
    EXPECT_EQ(DataOf(image)[3], 128);
}

TEST(XSCustomizeTextures, TargetThreeReordersPalettesOfAnySize)
{
    // 32 and 256 are whole blocks of 32 entries. 20 ends inside a block, so some entries would
    // have to come from places past its end.
    for (const uint32_t entries : {32u, 20u, 256u})
    {
        HuxPtr<XImage> image = MakeImage(kImageFormat_P8, 4, 4);
        HuxPtr<XPalette> palette = PaletteOf(entries);
        image->m_palette = Ref(palette);
        HuxPtr<IXCustomizeTexturesAction> action = NewCustomize();
        action->SetResize(0);
        action->SetTargetKind(3);
        ASSERT_EQ(action->Apply(image), S_OK);
        // The palette keeps its size even when some entries have no source.
        ASSERT_EQ(palette->m_data.GetCount(), entries * 4) << entries;
        const uint8_t* bytes = palette->m_data.GetElementsAs<uint8_t>();
        for (uint32_t i = 0; i < entries; ++i)
        {
            // Entry i came from i with bits 3 and 4 exchanged; one from past the end is empty.
            const uint32_t from = (i & ~0x18u) | (i & 0x08u) << 1 | (i & 0x10u) >> 1;
            // Entry 8 comes from 16 and entry 16 from 8, while 24 stays. With 20 entries, entry 12
            // would come from 20, which does not exist, so it is all zero. The first and third
            // bytes are exchanged as well, and alpha 255 becomes 128.
            const Bytes expected =
                from < entries ? Bytes{200, 100, static_cast<uint8_t>(from), 128} : Bytes{0, 0, 0, 0};
            EXPECT_EQ(Bytes(bytes + i * 4, bytes + i * 4 + 4), expected)
                << entries << " entries, entry " << i;
        }
    }
}

TEST(XSCustomizeTextures, TargetNineSwapsPaletteBytesAndTilesRows)
{
    // 32 x 8 indices: one band of two 16 x 8 tiles.
    Bytes pixels(32 * 8);
    for (uint32_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i);
    HuxPtr<XImage> image = MakeImage(kImageFormat_P8, 32, 8, pixels);
    HuxPtr<XPalette> palette = PaletteOf(2);
    image->m_palette = Ref(palette);
    HuxPtr<IXCustomizeTexturesAction> action = NewCustomize();
    action->SetResize(0);
    action->SetTargetKind(9);
    ASSERT_EQ(action->Apply(image), S_OK);
    EXPECT_EQ(DataOf(image), pixels); // without the kind option nothing happens

    // The walk without the option left no mark on the image, so the same image can still be
    // treated now.
    action->SetKindOption(1);
    ASSERT_EQ(action->Apply(image), S_OK);
    // Gathers all eight rows of the left tile before those of the right one. Row r of tile t
    // starts at r * 32 + t * 16, so row 2 of the second tile is taken from byte 80.
    Bytes tiled;
    for (uint32_t t = 0; t < 2; ++t)
        for (uint32_t r = 0; r < 8; ++r)
            tiled.insert(tiled.end(), pixels.begin() + r * 32 + t * 16,
                         pixels.begin() + r * 32 + t * 16 + 16);
    EXPECT_EQ(DataOf(image), tiled);
    // The first and third bytes of each entry are exchanged and nothing else: alpha stays 255 and
    // the entries keep their order, unlike target kind 3.
    EXPECT_EQ(Bytes(palette->m_data.GetElementsAs<uint8_t>(), palette->m_data.GetElementsAs<uint8_t>() + 8),
              (Bytes{200, 100, 0, 255, 200, 100, 1, 255}));
    // Both bits of the mask must be set, so the masked value is compared with the whole mask. They
    // keep the next walk from tiling the rows and swapping the palette again.
    EXPECT_EQ(image->m_flags & 0x50, 0x50);
    // Done once.
    ASSERT_EQ(action->Apply(image), S_OK);
    EXPECT_EQ(DataOf(image), tiled);

    // Narrower than a tile: the pixels stay, the image is marked.
    HuxPtr<XImage> narrow = MakeImage(kImageFormat_A8, 8, 8);
    const Bytes before = DataOf(narrow);
    // The action still has the kind option set. At 8 pixels wide the image holds no full 16-pixel
    // tile, so there is nothing to rearrange.
    ASSERT_EQ(action->Apply(narrow), S_OK);
    EXPECT_EQ(DataOf(narrow), before);
    EXPECT_NE(narrow->m_flags & 0x10, 0);
}

TEST(XSCustomizeTextures, AWalkRemapsStagesAndGivesTextureMapsMipMaps)
{
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 8, 8);
    HuxPtr<XTextureMap> map = Make<XTextureMap>();
    map->m_texture = Ref(image);
    map->m_magFilter = kFilterModeLinear;
    map->m_minFilter = 9; // no table entry: left as it is
    map->m_mipFilter = kFilterModeLinear;
    HuxPtr<XTextureStage> stage = Make<XTextureStage>();
    stage->m_magFilter = kFilterModeLinear;
    HuxPtr<XSimpleShader> shader = Make<XSimpleShader>();
    Append(shader.Get(), &XSimpleShader::m_textureStages, map);
    HuxPtr<XShape> shape = Make<XShape>();
    shape->m_shader = Ref(shader);
    // The walk starts at a group and has to go through the shape and its shader to reach the
    // texture map and then the map's image.
    HuxPtr<XGroup> root = Group(nullptr, {shape});

    HuxPtr<IXCustomizeTexturesAction> action = NewCustomize();
    action->SetOverrideFilters(1);
    // Only this entry of the magnification table changes. The minification filter 9 lies past the
    // five entries, so it must come through without a lookup.
    action->SetMagFilterMapEntry(kFilterModeLinear, kFilterModeNearest);
    action->SetOverrideAnisotropy(1);
    action->SetMaxAnisotropy(4.0f);
    action->SetApplyMipMaps(1);
    ASSERT_EQ(action->Apply(root), S_OK);
    EXPECT_EQ(map->m_magFilter, kFilterModeNearest);
    EXPECT_EQ(map->m_minFilter, 9u);
    EXPECT_EQ(map->m_maxAnisotropy, 4.0f);
    // The full chain of an 8 x 8 image has sides 8, 4, 2 and 1, which makes four levels. The image
    // is already a power of two, so the default resizing does not alter it.
    EXPECT_EQ(image->m_mipLevels, 4);
    // The stage is not part of the scene above; it is walked by itself to show that a plain stage
    // gets the same filter mapping as a texture map.
    ASSERT_EQ(action->Apply(stage), S_OK);
    EXPECT_EQ(stage->m_magFilter, kFilterModeNearest);

    // A map whose mip filter says never gets none.
    HuxPtr<XImage> flat = MakeImage(kImageFormat_A8R8G8B8, 8, 8);
    map->m_texture = Ref(flat);
    map->m_mipFilter = kFilterModeNever;
    ASSERT_EQ(action->Apply(root), S_OK);
    EXPECT_EQ(flat->m_mipLevels, 1);
}
} // namespace

TEST(XSCustomizeTextures, AnImageOfNoSlicesOrDepthHasNoChainToWrite)
{
    // NumSlices or Depth 0 from an archive: a layout of the image sizes Data to nothing, so
    // every step that lays the image out again and writes its levels must find no room.
    struct SliceCase
    {
        const char* what;
        uint32_t format;
        uint16_t levels;
        bool slices; // else depth
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*setUp)(IXCustomizeTexturesAction*);
    };
    const SliceCase cases[] = {
        {"conversion of two levels", kImageFormat_A8R8G8B8, 2, true,
         [](IXCustomizeTexturesAction* a)
         {
             a->SetResize(0);
             a->SetConvertFormats(1);
             // Two levels make the action write a second level at its own offset, which a data
             // array of size zero could not hold.
             a->SetFormatMapEntry(kImageFormat_A8R8G8B8, kImageFormat_NgcRGBA8);
         }},
        {"conversion into a linear format", kImageFormat_A8R8G8B8, 2, false,
         [](IXCustomizeTexturesAction* a)
         {
             a->SetResize(0);
             a->SetConvertFormats(1);
             a->SetFormatMapEntry(kImageFormat_A8R8G8B8, kImageFormat_R8G8B8);
         }},
        {"resize", kImageFormat_A8R8G8B8, 1, true,
         [](IXCustomizeTexturesAction* a)
         {
             a->SetSizeRule(0);
             // Rule 0 applies only the limits, so the minimum of 8 is what would make this 4 x 4
             // image grow.
             a->SetMinWidth(8);
             a->SetMinHeight(8);
         }},
        {"colour key", kImageFormat_R8G8B8, 1, false,
         [](IXCustomizeTexturesAction* a)
         {
             // The key equals the first pixel that MakeImage is given below. Without a match the
             // colour-key step would have nothing to do and the case would prove nothing.
             static const float key[4] = {0, 1, 2, 0};
             a->SetResize(0);
             a->SetColourKeyEnabled(1);
             a->SetColourKey(key);
         }},
    };
    for (const SliceCase& c : cases)
    {
        HuxPtr<XImage> image = MakeImage(c.format, 4, 4, {0, 1, 2}, c.levels);
        (c.slices ? image->m_numSlices : image->m_depth) = 0;
        // The image was laid out while its slice count and depth were still good, so its data
        // holds real bytes. Only afterwards is one of the two set to 0, and the snapshot is what
        // every step must leave in place.
        const Bytes before = DataOf(image);
        HuxPtr<IXCustomizeTexturesAction> action = NewCustomize();
        c.setUp(action);
        ASSERT_EQ(action->Apply(image), S_OK) << c.what;
        // Format, width and data are checked together because a step that gave up halfway could
        // leave a new format or size over the old bytes.
        EXPECT_EQ(image->m_format, c.format) << c.what;
        EXPECT_EQ(image->m_width, 4u) << c.what;
        EXPECT_EQ(DataOf(image), before) << c.what;
    }
}
