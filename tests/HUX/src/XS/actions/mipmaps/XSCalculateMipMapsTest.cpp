// The mip-map action: chain lengths by size and format, levels resampled from the ones above
// (flat and odd levels of the box-reduced formats too), images with their full chain left alone
// unless asked to rebuild, and images the action must not touch (block-compressed, pixels
// dropped, formats no resampler makes).
#include <gtest/gtest.h>

#include <vector>

#include "XBase/Huxmo.h"
#include "XS/actions/mipmaps/XCalculateMipMapsAction.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XShape.h"
#include "XS/shaders/XSimpleShader.h"
#include "XS/textures/XTextureMap.h"
#include "HUX/src/XS/XSPsTestSupport.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"

namespace
{
using namespace XSTest;

HuxPtr<IXCalculateMipMapsAction> NewMipMaps(uint32_t rebuild = 0)
{
    HuxPtr<IXCalculateMipMapsAction> action;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCalculateMipMapsAction,
                                                     &IID_IXCalculateMipMapsAction, action.ReceiveVoid()),
              S_OK);
    if (action != nullptr)
        action->SetRebuildMipMaps(rebuild);
    return action;
}

// An image of one level (or levels) whose bytes count up from fill.
HuxPtr<XImage> MakeImage(uint32_t format, uint16_t width, uint16_t height, uint16_t levels = 1,
                         uint8_t fill = 0)
{
    HuxPtr<XImage> image = Make<XImage>();
    image->m_format = format;
    image->m_width = width;
    image->m_height = height;
    image->m_mipLevels = levels;
    EXPECT_EQ(XImage::ComputeMipLayout(image, XImage::kMipLayout_SizeData), S_OK);
    uint8_t* bytes = image->m_data->GetElementsAs<uint8_t>();
    for (uint32_t i = 0; i < image->m_data.GetCount(); ++i)
        bytes[i] = static_cast<uint8_t>(fill + i);
    return image;
}

std::vector<uint8_t> Level(const XImage* image, uint32_t level, uint32_t bytes)
{
    const uint8_t* first =
        image->m_data.GetElementsAs<uint8_t>() + image->m_offsets.GetElementsAs<uint32_t>()[level];
    return std::vector<uint8_t>(first, first + bytes);
}

struct ChainCase
{
    const char* what;
    uint32_t format;
    uint16_t width;
    uint16_t height;
    uint16_t levelsAfter;
};

TEST(XSCalculateMipMaps, AFullChainHasFloorLog2OfTheLongerSidePlusOneLevels)
{
    const ChainCase cases[] = {
        {"256 x 64", kImageFormat_A8R8G8B8, 256, 64, 9},
        {"64 x 256", kImageFormat_A8R8G8B8, 64, 256, 9},
        {"3 x 5", kImageFormat_R8G8B8, 3, 5, 3},
        {"1 x 1", kImageFormat_A8, 1, 1, 1},
        {"1024 x 1", kImageFormat_A8, 1024, 1, 11},
        {"0 x 0", kImageFormat_A8R8G8B8, 0, 0, 0},
        {"P8 8 x 8", kImageFormat_P8, 8, 8, 4},
        {"R5G6B5 16 x 16", kImageFormat_R5G6B5, 16, 16, 5},
        // Left as they were: their levels come with them, or cannot be made here.
        {"DXT5", kImageFormat_DXT5, 64, 64, 1},
        {"DXT1", kImageFormat_DXT1, 64, 64, 1},
        {"ETC2 RGBA8", kImageFormat_ETC2_RGBA8_EAC, 64, 64, 1},
        {"ETC2 RG11", kImageFormat_ETC2_RG11, 64, 64, 1},
        {"F16 RGBA: no resampler", kImageFormat_F16RGBA, 8, 8, 1},
        // The 16-bit and palette formats halve the side that can and keep a side of 1.
        {"R5G6B5 5 x 5, odd sides", kImageFormat_R5G6B5, 5, 5, 3},
        {"R5G6B5 16 x 4, the height reaches 1 first", kImageFormat_R5G6B5, 16, 4, 5},
        {"A1R5G5B5 8 x 2", kImageFormat_A1R5G5B5, 8, 2, 4},
        {"X1R5G5B5 1 x 8", kImageFormat_X1R5G5B5, 1, 8, 4},
        {"P8 4 x 1", kImageFormat_P8, 4, 1, 3},
        {"P8 3 x 3", kImageFormat_P8, 3, 3, 2},
    };
    for (const ChainCase& c : cases)
    {
        HuxPtr<XImage> image = MakeImage(c.format, c.width, c.height);
        const std::vector<uint8_t> before(image->m_data.GetElementsAs<uint8_t>(),
                                          image->m_data.GetElementsAs<uint8_t>() + image->m_data.GetCount());
        ASSERT_EQ(NewMipMaps()->Apply(image), S_OK) << c.what;
        EXPECT_EQ(image->m_mipLevels, c.levelsAfter) << c.what;
        EXPECT_EQ(image->m_offsets.GetCount(), c.levelsAfter) << c.what;
        if (c.levelsAfter == 1)
        {
            EXPECT_EQ(std::vector<uint8_t>(image->m_data.GetElementsAs<uint8_t>(),
                                           image->m_data.GetElementsAs<uint8_t>() + image->m_data.GetCount()),
                      before)
                << c.what;
        }
    }
    EXPECT_EQ(XCalculateMipMapsAction::CountMipLevels(256, 64), 9u);
    EXPECT_EQ(XCalculateMipMapsAction::CountMipLevels(0, 0), 0u);
}

TEST(XSCalculateMipMaps, EachLevelIsResampledFromTheOneAbove)
{
    // P8 levels keep each 2 x 2 block's top-left index.
    HuxPtr<XImage> image = MakeImage(kImageFormat_P8, 4, 4);
    ASSERT_EQ(NewMipMaps()->Apply(image), S_OK);
    ASSERT_EQ(image->m_mipLevels, 3);
    EXPECT_EQ(Level(image, 1, 4), (std::vector<uint8_t>{0, 2, 8, 10}));
    EXPECT_EQ(Level(image, 2, 1), (std::vector<uint8_t>{0}));
    // The last level of a 256 x 64 image is one pixel; the height stopped halving at 1.
    HuxPtr<XImage> wide = MakeImage(kImageFormat_A8R8G8B8, 256, 64);
    ASSERT_EQ(NewMipMaps()->Apply(wide), S_OK);
    EXPECT_EQ(wide->m_strides.GetElementsAs<uint32_t>()[6], 16u);
    EXPECT_EQ(wide->m_strides.GetElementsAs<uint32_t>()[8], 4u);
    EXPECT_EQ(wide->m_data.GetCount(), wide->m_offsets.GetElementsAs<uint32_t>()[8] + 4u);
}

uint16_t Pack565(uint32_t r, uint32_t g, uint32_t b)
{
    return static_cast<uint16_t>(r << 11 | g << 5 | b);
}

std::vector<uint16_t> Words(const XImage* image, uint32_t level, uint32_t count)
{
    const std::vector<uint8_t> bytes = Level(image, level, count * 2);
    std::vector<uint16_t> words(count);
    for (uint32_t i = 0; i < count; ++i)
        words[i] = static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return words;
}

void SetWords(XImage* image, const std::vector<uint16_t>& words)
{
    uint8_t* bytes = image->m_data->GetElementsAs<uint8_t>();
    for (size_t i = 0; i < words.size(); ++i)
    {
        bytes[2 * i] = static_cast<uint8_t>(words[i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(words[i] >> 8);
    }
}

// Where a side is 1 the pixels of a level pair up along the other side: means of the two for
// the colour fields, the top bit where both carry it, the first index of the two.
TEST(XSCalculateMipMaps, FlatAndOddLevelsAreReducedAlongTheSideThatHalves)
{
    HuxPtr<XImage> row = MakeImage(kImageFormat_R5G6B5, 4, 1);
    SetWords(row, {Pack565(31, 63, 0), Pack565(1, 1, 3), Pack565(10, 0, 4), Pack565(20, 2, 4)});
    ASSERT_EQ(NewMipMaps()->Apply(row), S_OK);
    ASSERT_EQ(row->m_mipLevels, 3);
    EXPECT_EQ(Words(row, 1, 2), (std::vector<uint16_t>{Pack565(16, 32, 1), Pack565(15, 1, 4)}));
    EXPECT_EQ(Words(row, 2, 1), (std::vector<uint16_t>{Pack565(15, 16, 2)}));

    HuxPtr<XImage> column = MakeImage(kImageFormat_A1R5G5B5, 1, 4);
    SetWords(column, {0x8002, 0x8004, 0x8006, 0x0009});
    ASSERT_EQ(NewMipMaps()->Apply(column), S_OK);
    ASSERT_EQ(column->m_mipLevels, 3);
    EXPECT_EQ(Words(column, 1, 2), (std::vector<uint16_t>{0x8003, 0x0007}));
    EXPECT_EQ(Words(column, 2, 1), (std::vector<uint16_t>{0x0005}));

    HuxPtr<XImage> indices = MakeImage(kImageFormat_P8, 4, 1, 1, 5);
    ASSERT_EQ(NewMipMaps()->Apply(indices), S_OK);
    EXPECT_EQ(Level(indices, 1, 2), (std::vector<uint8_t>{5, 7}));
    EXPECT_EQ(Level(indices, 2, 1), (std::vector<uint8_t>{5}));

    // An odd side leaves its last row and column out: 3 x 3 halves to the first 2 x 2 block.
    HuxPtr<XImage> odd = MakeImage(kImageFormat_R5G6B5, 3, 3);
    SetWords(odd, {Pack565(4, 8, 1), Pack565(8, 8, 3), Pack565(31, 63, 31), Pack565(0, 0, 0),
                   Pack565(4, 4, 4), Pack565(31, 63, 31)});
    ASSERT_EQ(NewMipMaps()->Apply(odd), S_OK);
    ASSERT_EQ(odd->m_mipLevels, 2);
    EXPECT_EQ(Words(odd, 1, 1), (std::vector<uint16_t>{Pack565(4, 5, 2)}));
}

TEST(XSCalculateMipMaps, AnImageWithItsFullChainIsRebuiltOnlyWhenAsked)
{
    HuxPtr<XImage> image = MakeImage(kImageFormat_P8, 4, 4, 3, 1);
    const HuxArrayRef<HuxArray> held = image->m_data;
    ASSERT_EQ(NewMipMaps()->Apply(image), S_OK);
    EXPECT_EQ(image->m_data.Get(), held.Get());
    EXPECT_EQ(Level(image, 1, 4), (std::vector<uint8_t>{17, 18, 19, 20}));

    ASSERT_EQ(NewMipMaps(1)->Apply(image), S_OK);
    EXPECT_EQ(Level(image, 1, 4), (std::vector<uint8_t>{1, 3, 9, 11}));
    // Whoever held the old pixels still has them.
    EXPECT_EQ(held.GetElementsAs<uint8_t>()[16], 17);
}

TEST(XSCalculateMipMaps, TheAlphaKindIsTakenFromTheNewChain)
{
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 2, 2);
    uint8_t* bytes = image->m_data->GetElementsAs<uint8_t>();
    for (uint32_t i = 0; i < 4; ++i)
        bytes[i * 4 + 3] = 128;
    ASSERT_EQ(NewMipMaps()->Apply(image), S_OK);
    EXPECT_EQ(image->GetAlphaKind(), 1u);
}

TEST(XSCalculateMipMaps, AnImageWhosePixelsAreGoneIsLeftAlone)
{
    HuxPtr<XImage> image = Make<XImage>();
    image->m_format = kImageFormat_A8R8G8B8;
    image->m_width = 16;
    image->m_height = 16;
    ASSERT_EQ(NewMipMaps()->Apply(image), S_OK);
    EXPECT_EQ(image->m_mipLevels, 1);
    EXPECT_EQ(image->m_data.GetCount(), 0u);
}

TEST(XSCalculateMipMaps, AnImageOfNoSlicesGetsNoChain)
{
    // Its level 0 is in Data, but a layout of no slices sizes Data to nothing.
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 8, 8);
    image->m_numSlices = 0;
    const std::vector<uint8_t> before = Level(image, 0, 256);
    ASSERT_EQ(NewMipMaps()->Apply(image), S_OK);
    EXPECT_EQ(image->m_mipLevels, 1);
    EXPECT_EQ(image->m_data.GetCount(), 256u);
    EXPECT_EQ(Level(image, 0, 256), before);
}

TEST(XSCalculateMipMaps, ALevelZeroStoredAtAWiderStrideKeepsItsPixels)
{
    // 4 x 4 A8R8G8B8 rows 20 bytes apart, as an archive may store them: the new chain lays level
    // 0 out at 16, so its rows must move with it rather than be read 4 bytes further each time.
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8R8G8B8, 4, 4);
    std::vector<uint8_t> stored(3 * 20 + 16);
    for (size_t i = 0; i < stored.size(); ++i)
        stored[i] = static_cast<uint8_t>(i * 3 + 1);
    FillArray<uint32_t>(image, "Strides", {20});
    FillArray<uint8_t>(image, "Data", stored);
    ASSERT_EQ(NewMipMaps()->Apply(image), S_OK);
    ASSERT_EQ(image->m_mipLevels, 3);
    ASSERT_EQ(image->m_strides.GetElementsAs<uint32_t>()[0], 16u);
    const std::vector<uint8_t> level = Level(image, 0, 64);
    for (uint32_t y = 0; y < 4; ++y)
        EXPECT_EQ(std::vector<uint8_t>(level.begin() + y * 16, level.begin() + y * 16 + 16),
                  std::vector<uint8_t>(stored.begin() + y * 20, stored.begin() + y * 20 + 16))
            << "row " << y;
}

TEST(XSCalculateMipMaps, TheWalkReachesImagesThroughShapesShadersAndTextureMaps)
{
    HuxPtr<XImage> image = MakeImage(kImageFormat_A8, 8, 2);
    HuxPtr<XTextureMap> map = Make<XTextureMap>();
    map->m_texture = Ref(image);
    HuxPtr<XSimpleShader> shader = Make<XSimpleShader>();
    Append(shader.Get(), &XSimpleShader::m_textureStages, map);
    HuxPtr<XShape> shape = Make<XShape>();
    shape->m_shader = Ref(shader);
    HuxPtr<XGroup> root = Group(nullptr, {Group(nullptr, {shape})});
    ASSERT_EQ(NewMipMaps()->Apply(root), S_OK);
    EXPECT_EQ(image->m_mipLevels, 4);
}
} // namespace
