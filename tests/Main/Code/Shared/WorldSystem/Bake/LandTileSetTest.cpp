// The land tiles of one layer: opacity levels and land-info flags in the texel alpha, the mip
// levels' alpha rule, the tile textures on the Vulkan device, and the tile section of a baked
// world file written and read back, with every malformed or cut section refused.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "../../../../../HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "BakeTestKit.h"
#include "WorldSystem/Bake/LandInfoMap.h"
#include "WorldSystem/Bake/LandTileSet.h"
#include "XRender/metal/HMetalTexture.h"
#include "metal/MTLTexture.h"

namespace
{
using namespace BakeTest;

// Bytes one tile takes in a stream. The offsets worked out below treat a block as 512 rows of 512
// four-byte texels.
constexpr uint32_t kBlock = LandTileSet::kBlockBytes;

// A job of the tile pass for one layer key. The tests use 1 for the background, 2 for the middle
// and 3 for the foreground layer.
BakeJob TileJob(uint32_t width, uint32_t height, uint32_t layer)
{
    return BakeJob{width, height, 0, layer, BakeJob::kTiles};
}

// The texel (u, v) of block i in a written stream that starts with the section.
const uint8_t* BlockTexel(const std::vector<uint8_t>& section, uint32_t tiles, uint32_t block, uint32_t u, uint32_t v)
{
    // Six header words (24 bytes), one 8-byte table entry per tile, then four block header words
    // (16 bytes). With 4 tiles the first block starts at 24 + 32 + 16 = 72, and texel (5, 6) lies
    // (6 x 512 + 5) x 4 = 12308 bytes into its block.
    const size_t blocksAt = 24 + size_t(tiles) * 8 + 16;
    return section.data() + blocksAt + size_t(block) * kBlock + (size_t(v) * 512 + u) * 4;
}

TEST(LandTiles, TheAlphaCarriesTheOpacityLevelUnderThePixelsLandInfo)
{
    LandInfoMap info;
    uint8_t* image = ClearedImage();
    // alpha 250 -> 7, 200 -> trunc(0.615 x 7) = 4, 100 (below 0.4) -> nothing, 0 -> nothing.
    SetPixel(image, 0, 0, 10, 20, 30, 250);
    SetPixel(image, 1, 0, 11, 21, 31, 200);
    SetPixel(image, 2, 0, 12, 22, 32, 100);
    SetPixel(image, 3, 0, 13, 23, 33, 0);
    // The last land row of the tile. The image holds its top row first but a block holds land row
    // 0 first, so this pixel must come out in block row 511.
    SetPixel(image, 0, 511, 14, 24, 34, 255);
    // Flags set before the build. BuildTiles both reads this map for the texel alpha and writes
    // the foreground cover bit back into it, so the cases below check the two results apart.
    info.At(0, 0) = 0xC0;
    info.At(1, 0) = 0x18;
    info.At(2, 0) = 0x80;

    LandTileSet set;
    set.SetJob(TileJob(1024, 512, 3));
    // 1024 x 512 land pixels in tiles of 512 give two tiles side by side. All the pixels set above
    // have x below 512, so tile 1 has nothing to store: it takes data index -1 and no block.
    ASSERT_TRUE(set.SizeGrid(3, 1024, 512, 512));
    auto stream = EmptyStream();
    ASSERT_TRUE(set.BuildTiles(image, info, stream.Get(), 1.0f));
    const std::vector<uint8_t> blocks = BytesOf(*stream);
    ASSERT_EQ(blocks.size(), size_t(kBlock)) << "the right-hand tile is empty";
    EXPECT_EQ(set.GetTotalBlockBytes(), kBlock);
    EXPECT_EQ(set.GetGrid().GetTile(0).dataIndex, 0);
    // Counts the texels whose level is not 0: (0, 0), (1, 0) and (0, 511). Pixel (2, 0) falls
    // below the threshold and is not counted.
    EXPECT_EQ(set.GetGrid().GetTile(0).opaqueCount, 3u);
    EXPECT_EQ(set.GetGrid().GetTile(1).dataIndex, -1);
    EXPECT_EQ(set.GetGrid().GetTile(1).opaqueCount, 0u);

    struct Case
    {
        uint32_t x, y;
        uint8_t texel[4];
        uint8_t landInfo;
    };
    // Pixel (0, 0) has flags 0xC0 and level 7, so its texel alpha is 0xC7 and its land info gains
    // bit 0 to become 0xC1. Pixel (2, 0) keeps its colour but its alpha is 0 without the 0x80
    // flag, and its land info stays as it was. Pixel (3, 0), with image alpha 0, loses its colour
    // too.
    const Case cases[] = {
        {0, 0, {10, 20, 30, 0xC7}, 0xC1},  {1, 0, {11, 21, 31, 0x1C}, 0x19}, {2, 0, {12, 22, 32, 0}, 0x80},
        {3, 0, {0, 0, 0, 0}, 0x00},        {0, 511, {14, 24, 34, 0x07}, 0x01},
    };
    for (const Case& c : cases)
    {
        const uint8_t* texel = blocks.data() + (size_t(c.y) * 512 + c.x) * 4;
        EXPECT_EQ(std::vector<uint8_t>(texel, texel + 4), std::vector<uint8_t>(c.texel, c.texel + 4))
            << c.x << ", " << c.y;
        EXPECT_EQ(info.Get(c.x, c.y), c.landInfo) << "foreground cover where the level is not 0";
    }
}

TEST(LandTiles, AnImageBelowTheOpacityThresholdGivesOnlyEmptyTiles)
{
    LandInfoMap info;
    uint8_t* image = ClearedImage();
    // Alpha 101 is the highest value under the threshold, as 0.4 x 255 = 102. The pixels spread
    // over both tiles and stay within rows 0 to 255, so neither tile is empty merely for lack of
    // pixels.
    for (uint32_t x = 0; x < 1024; x += 7)
        SetPixel(image, x, x / 4, 200, 200, 200, 101);
    LandTileSet set;
    set.SetJob(TileJob(1024, 512, 2));
    set.SizeGrid(2, 1024, 512, 512);
    auto stream = EmptyStream();
    ASSERT_TRUE(set.BuildTiles(image, info, stream.Get(), 1.0f));
    // An empty tile writes no bytes at all, yet the build still succeeds.
    EXPECT_EQ(stream->GetSize(), 0u);
    EXPECT_EQ(set.GetTotalBlockBytes(), 0u);
    for (uint32_t i = 0; i < set.GetGrid().GetTileCount(); ++i)
        EXPECT_EQ(set.GetGrid().GetTile(i).dataIndex, -1);
}

TEST(LandTiles, AHalfScaleGridSamplesEveryOtherLandPixel)
{
    LandInfoMap info;
    uint8_t* image = ClearedImage();
    SetPixel(image, 2, 4, 1, 2, 3, 255);   // texel (1, 2)
    SetPixel(image, 3, 4, 9, 9, 9, 255);   // between texels: never sampled
    LandTileSet set;
    set.SetJob(TileJob(8192, 4096, 1));
    // The grid is sized in texels, half the job's land size each way: 4096 / 512 = 8 columns and
    // 2048 / 512 = 4 rows. The scale given to BuildTiles has to agree with this, so that texel (u,
    // v) takes land pixel (2u, 2v).
    set.SizeGrid(1, 4096, 2048, 512);
    EXPECT_EQ(set.GetGrid().GetColumns(), 8u);
    EXPECT_EQ(set.GetGrid().GetRows(), 4u);
    auto stream = EmptyStream();
    ASSERT_TRUE(set.BuildTiles(image, info, stream.Get(), 0.5f));
    const std::vector<uint8_t> blocks = BytesOf(*stream);
    ASSERT_EQ(blocks.size(), size_t(kBlock));
    const uint8_t* texel = blocks.data() + (size_t(2) * 512 + 1) * 4;
    EXPECT_EQ(texel[0], 1);
    EXPECT_EQ(texel[3], 7);
    EXPECT_EQ(set.GetGrid().GetTile(0).opaqueCount, 1u);
}

TEST(LandTiles, AMipLevelAveragesTheOpacityUnderTheFlagsOfAllFour)
{
    // Four texels of a 2 x 2 level. Red is (10 + 20 + 30 + 41) / 4 = 25.25, cut to 25. The alpha
    // is split first: the levels 7, 0, 7, 0 average to 3.5, cut to 3, and the flags are ORed to
    // 0x80, giving 0x83. Averaging the whole alpha byte would give 0x43 and lose the flag.
    const uint8_t source[16] = {10, 20, 30, 0x87, 20, 30, 40, 0x80, 30, 40, 50, 0x07, 41, 51, 61, 0x00};
    uint8_t level[4] = {};
    LandTileSet::MakeMipLevel(source, 2, level);
    EXPECT_EQ(level[0], 25);
    EXPECT_EQ(level[1], 35);
    EXPECT_EQ(level[2], 45);
    EXPECT_EQ(level[3], 0x83);
}

// For the tests that read texels back from textures. The base fixture supplies the device, which
// also releases textures a test made itself.
class LandTileTextures : public MetalDeviceTest::VulkanDeviceTest
{
};

TEST_F(LandTileTextures, EachTileIsAMipMappedTextureLabelledByItsBlock)
{
    std::vector<uint8_t> texels(kBlock);
    // The same four texels as in the mip test, placed in the top left 2 x 2 corner so that texel
    // (0, 0) of level 1 must repeat its result.
    const uint8_t corner[2][8] = {{10, 20, 30, 0x87, 20, 30, 40, 0x80}, {30, 40, 50, 0x07, 41, 51, 61, 0x00}};
    std::memcpy(texels.data(), corner[0], 8);
    std::memcpy(texels.data() + 512 * 4, corner[1], 8);
    // The opposite corner of the tile, with flags 0x50 and level 5. Its flags meet those of the
    // first corner only in the 1 x 1 level.
    texels[(size_t(511) * 512 + 511) * 4 + 3] = 0x55;

    HMetalTexture* first = LandTileSet::CreateTileTexture(texels.data(), 0);
    HMetalTexture* second = LandTileSet::CreateTileTexture(texels.data(), 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetMTLTexture()->label(), "LandTile");
    EXPECT_EQ(second->GetMTLTexture()->label(), "LandTile1");

    uint8_t top[4] = {};
    ASSERT_EQ(first->GetBytes(top, 4, HMetalRegion{0, 0, 1, 1}, 0), 0);
    EXPECT_EQ(top[3], 0x87);
    uint8_t mip[4] = {};
    ASSERT_EQ(first->GetBytes(mip, 4, HMetalRegion{0, 0, 1, 1}, 1), 0);
    EXPECT_EQ(std::vector<uint8_t>(mip, mip + 4), (std::vector<uint8_t>{25, 35, 45, 0x83}));
    uint8_t last[4] = {};
    // Level 9 is the last one, as 512 >> 9 = 1. The mask 0xF8 leaves out the three opacity bits,
    // which are averaged down on the way.
    ASSERT_EQ(first->GetBytes(last, 4, HMetalRegion{0, 0, 1, 1}, 9), 0);
    EXPECT_EQ(last[3] & 0xF8, 0x80 | 0x50) << "the smallest level still has every flag";
    device->ReleaseTexture(first);
    device->ReleaseTexture(second);
}

// A 2 x 2 grid (1024 x 1024) of distinct tiles, middle layer: each tile's texel (5, 6) carries a
// colour of its own and flags.
struct FileSection
{
    std::vector<uint8_t> bytes;
    LandInfoMap info;
};

// Builds the section most file tests start from. The job alone sizes the grid here, with no call
// to SizeGrid. Tile (column 1, row 1) gets colour (101, 101, 7) and flags 0xC0 at land pixel (517,
// 518). The checks are EXPECTs because a function that returns a value cannot use ASSERT.
std::unique_ptr<FileSection> WriteTwoByTwo()
{
    auto file = std::make_unique<FileSection>();
    uint8_t* image = ClearedImage();
    for (uint32_t row = 0; row < 2; ++row)
        for (uint32_t column = 0; column < 2; ++column)
        {
            const uint32_t x = column * 512 + 5, y = row * 512 + 6;
            SetPixel(image, x, y, uint8_t(100 + column), uint8_t(100 + row), 7, 255);
            file->info.At(x, y) = row == 0 ? 0x80 : 0xC0;
        }
    LandTileSet set;
    set.SetJob(TileJob(1024, 1024, 2));
    auto stream = EmptyStream();
    EXPECT_TRUE(set.WriteLayerTiles(stream.Get(), image, file->info));
    EXPECT_EQ(stream->GetPosition(), stream->GetSize()) << "the writer goes on at the end of the blocks";
    file->bytes = BytesOf(*stream);
    return file;
}

TEST(LandTileFile, TheTableIsColumnMajorAndTheBlocksFollowInTileOrder)
{
    const auto file = WriteTwoByTwo();
    const std::vector<uint8_t>& bytes = file->bytes;
    ASSERT_EQ(bytes.size(), 24u + 4 * 8 + 16 + 4 * size_t(kBlock));
    // The leading 1, the tile size, the width and height in pixels, then the columns and rows.
    const std::vector<uint32_t> header = {1, 512, 1024, 1024, 2, 2};
    for (size_t i = 0; i < header.size(); ++i)
        EXPECT_EQ(Word(bytes, i * 4), header[i]) << "grid header word " << i;
    // Column 0: rows 0, 1 (tiles 0, 2), then column 1 (tiles 1, 3); blocks numbered row by row.
    const int32_t dataIndices[] = {0, 2, 1, 3};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(int32_t(Word(bytes, 24 + i * 8)), dataIndices[i]) << "table entry " << i;
        // The second word of a table entry is the tile's opaque count, 1 for the single covered
        // texel.
        EXPECT_EQ(Word(bytes, 28 + i * 8), 1u);
    }
    // The leading 1, bytes per texel, tile size, and the bytes of all the blocks together.
    const std::vector<uint32_t> blockHeader = {1, 4, 512, 4 * kBlock};
    for (size_t i = 0; i < blockHeader.size(); ++i)
        EXPECT_EQ(Word(bytes, 56 + i * 4), blockHeader[i]) << "block header word " << i;
    for (uint32_t block = 0; block < 4; ++block)
    {
        // Block 3 is column 3 % 2 = 1 and row 3 / 2 = 1, so it shows colour (101, 101) and alpha
        // 0xC7.
        const uint8_t* texel = BlockTexel(bytes, 4, block, 5, 6);
        EXPECT_EQ(texel[0], 100 + block % 2);
        EXPECT_EQ(texel[1], 100 + block / 2);
        EXPECT_EQ(texel[3], block < 2 ? 0x87 : 0xC7);
    }
}

TEST(LandTileFile, ReadingTheSectionRebuildsTheLayersLandInfo)
{
    const auto file = WriteTwoByTwo();
    LandInfoMap info;
    // Lies in tile 3 on a texel with alpha 0, so it shows that reading merges into the map rather
    // than clearing it.
    info.At(700, 800) = 0x01;
    LandTileSet set;
    set.SetJob(TileJob(1024, 1024, 2));
    auto stream = StreamOf(file->bytes, file->bytes.size());
    ASSERT_TRUE(set.ReadLayerTiles(stream.Get(), info));
    EXPECT_EQ(set.GetTotalBlockBytes(), 4 * kBlock);
    for (uint32_t row = 0; row < 2; ++row)
        for (uint32_t column = 0; column < 2; ++column)
        {
            const LandTile& tile = set.GetGrid().GetTile(row * 2 + column);
            EXPECT_EQ(tile.dataIndex, int32_t(row * 2 + column));
            EXPECT_EQ(tile.opaqueCount, 1u);
            // Only the flags return to the map: the level 7 in texel alpha 0xC7 is dropped and
            // 0xC0 remains.
            EXPECT_EQ(info.Get(column * 512 + 5, row * 512 + 6), row == 0 ? 0x80 : 0xC0);
        }
    EXPECT_EQ(info.Get(700, 800), 0x01) << "a middle tile sets only the solid and indestructible bits";

    // The background layer's tiles give the building index back instead.
    LandInfoMap background;
    LandTileSet behind;
    behind.SetJob(TileJob(1024, 1024, 1));
    std::vector<uint8_t> bytes = file->bytes;
    // BlockTexel returns a const pointer, so it is turned into an offset to write through. 0x2F is
    // building 5 shifted up by three bits (0x28) with level 7 below it. The layer comes from the
    // job, so a section written for layer 2 can be read as layer 1.
    bytes[BlockTexel(bytes, 4, 3, 5, 6) - bytes.data() + 3] = 0x2F; // building 5
    auto again = StreamOf(bytes, bytes.size());
    ASSERT_TRUE(behind.ReadLayerTiles(again.Get(), background));
    EXPECT_EQ(background.Get(512 + 5, 512 + 6), 0x28);
}

TEST(LandTileFile, AnOldRecordWithoutAJobKeepsItsStoredGrid)
{
    const auto file = WriteTwoByTwo();
    LandInfoMap info;
    LandTileSet set; // job 0 x 0, layer 2
    auto stream = StreamOf(file->bytes, file->bytes.size());
    // With no job size to compare against, the stored grid is taken as it is. A job that has a
    // size must match the stored grid, as the next test shows.
    ASSERT_TRUE(set.ReadLayerTiles(stream.Get(), info));
    EXPECT_EQ(set.GetGrid().GetColumns(), 2u);
    EXPECT_EQ(set.GetGrid().GetRows(), 2u);
    EXPECT_EQ(info.Get(512 + 5, 512 + 6), 0xC0);
}

TEST(LandTileFile, AMalformedSectionIsRefusedAndLeavesTheLayerEmpty)
{
    // One good section is copied for each case and a single word is overwritten, so each refusal
    // has one cause.
    const auto file = WriteTwoByTwo();
    struct Case
    {
        const char* what;
        size_t offset;
        uint32_t value;
        BakeJob job;
    };
    const BakeJob job = TileJob(1024, 1024, 2);
    LandInfoMap info;
    // An empty job switches off the comparison with the job, leaving the section's own limits to
    // refuse it. 0x00800002 columns x 512 is 2^32 + 1024, which wraps to the stored width 1024 in
    // 32 bits, so the product must be checked in a wider type. The last three cases rewrite the
    // leading 1 with itself: their bytes are good and only the job is wrong.
    const Case cases[] = {
        {"tile size 256", 4, 256, job},
        {"width not the columns' tiles", 8, 2048, job},
        {"more columns than the job's", 16, 3, job},
        {"columns that overrun a 32-bit width", 16, 0x00800002u, BakeJob{}},
        {"a grid past the map", 8, 16384, BakeJob{}},
        {"data index past the tiles", 24, 4, job},
        {"data index below -1", 24, uint32_t(-2), job},
        {"bytes per texel 3", 60, 3, job},
        {"block tile size 256", 64, 256, job},
        {"a part block", 68, 4 * kBlock - 1, job},
        {"more blocks than tiles", 68, 5 * kBlock, job},
        {"a job past the map", 0, 1, TileJob(16384, 1024, 2)},
        {"a job of another layer key", 0, 1, TileJob(1024, 1024, 4)},
        {"a job sizing another grid", 0, 1, TileJob(2048, 1024, 2)},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = file->bytes;
        SetWord(bytes, c.offset, c.value);
        LandTileSet set;
        set.SetJob(c.job);
        auto stream = StreamOf(bytes, bytes.size());
        EXPECT_FALSE(set.ReadLayerTiles(stream.Get(), info)) << c.what;
        // A refused read must not leave a partly filled grid behind, even when the fault lies in
        // the block header after a good table.
        EXPECT_EQ(set.GetGrid().GetTileCount(), 0u) << c.what;
        EXPECT_EQ(set.GetTotalBlockBytes(), 0u) << c.what;
    }
}

TEST(LandTileFile, ASectionCutShortIsRefused)
{
    const auto file = WriteTwoByTwo();
    // Every length from 0 to 72 is tried, so a cut falls inside each header word and table entry.
    // The cut at 72 has complete headers but no texels.
    const size_t firstBlock = 24 + 4 * 8 + 16;
    std::vector<size_t> cuts;
    for (size_t cut = 0; cut <= firstBlock; ++cut)
        cuts.push_back(cut);
    // One byte of a block, half a block, one whole block of the four, and all but the last byte.
    for (size_t cut : {firstBlock + 1, firstBlock + kBlock / 2, firstBlock + kBlock, file->bytes.size() - 1})
        cuts.push_back(cut);
    LandInfoMap info;
    for (size_t cut : cuts)
    {
        LandTileSet set;
        set.SetJob(TileJob(1024, 1024, 2));
        auto stream = StreamOf(file->bytes, cut);
        EXPECT_FALSE(set.ReadLayerTiles(stream.Get(), info)) << "cut at " << cut;
        EXPECT_EQ(set.GetGrid().GetTileCount(), 0u) << "cut at " << cut;
    }
}

TEST_F(LandTileTextures, ReadTilesGetTheirTexturesAndReleaseThemWithTheLayer)
{
    const auto file = WriteTwoByTwo();
    LandInfoMap info;
    LandTileSet set;
    set.SetJob(TileJob(1024, 1024, 2));
    auto stream = StreamOf(file->bytes, file->bytes.size());
    ASSERT_TRUE(set.ReadLayerTiles(stream.Get(), info));
    // A reference into the grid, so it must not be used once ReleaseTiles has emptied it.
    const LandTile& tile = set.GetGrid().GetTile(3);
    ASSERT_NE(tile.texture, nullptr);
    uint8_t texel[4] = {};
    ASSERT_EQ(tile.texture->GetBytes(texel, 4, HMetalRegion{5, 6, 1, 1}, 0), 0);
    EXPECT_EQ(std::vector<uint8_t>(texel, texel + 4), (std::vector<uint8_t>{101, 101, 7, 0xC7}));
    set.ReleaseTiles();
    EXPECT_EQ(set.GetGrid().GetTileCount(), 0u);
    // Lookup by data index has to forget the tiles as well, or it would hand out a tile whose
    // texture is gone.
    EXPECT_EQ(set.FindTileByDataIndex(0), nullptr);
}
} // namespace
