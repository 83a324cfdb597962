// Probes of the baker from outside: the land-info conversion over a whole image against the
// byte rule pixel by pixel, where the bake image lives, and baked world streams whose layer
// records come in an order no file bake writes or in the layout before version 3.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "../../../../../HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "BakeTestKit.h"
#include "WorldSystem/Bake/WS_BakeStream.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XCtr/HuxArray.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"

namespace
{
using namespace BakeTest;

// The land-info byte of an (R, G, A) pixel as the rule reads, with the widths it names.
uint8_t LandInfoByte(uint32_t r, uint32_t g, uint32_t a)
{
    uint32_t v = r != 0 ? ((a << 3) | 0x40u) : ((a * 8) & 0x7B8u);
    v = g != 0 ? (v | 0x80u) : (v & 0x78u);
    return uint8_t(v);
}

TEST(LandInfoProbe, EveryPixelOfTheImageFollowsTheByteRule)
{
    WS_System world;
    WS_Baker baker(&world);
    uint8_t* image = baker.GetBakeImage();
    // A small generator of our own: every channel value turns up in every lane of a word.
    uint32_t seed = 0x2545F491u;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return seed;
    };
    const size_t pixels = size_t(WS_Baker::kWidth) * WS_Baker::kHeight;
    for (size_t i = 0; i < pixels; ++i)
    {
        const uint32_t bits = next();
        uint8_t* p = image + i * 4;
        // Red and green are 0 about half the time so both sides of each rule are met.
        p[0] = (bits & 1) != 0 ? uint8_t(bits >> 8) : 0;
        p[1] = (bits & 2) != 0 ? uint8_t(bits >> 16) : 0;
        p[2] = uint8_t(bits >> 4);
        p[3] = uint8_t(bits >> 24);
    }
    baker.ConvertLandInfo();
    const uint8_t* plane = world.GetCollisionManager()->GetSolidPlane();
    uint32_t solid = 0, wrongInfo = 0, wrongBit = 0;
    for (uint32_t r = 0; r < WS_Baker::kHeight; ++r)
        for (uint32_t c = 0; c < WS_Baker::kWidth; ++c)
        {
            const uint8_t* p = ImagePixel(image, c, r);
            if (baker.GetLandInfo().Get(c, r) != LandInfoByte(p[0], p[1], p[3]) && wrongInfo++ < 4)
                ADD_FAILURE() << "land info at " << c << ", " << r;
            const bool set = ((plane[size_t(r) * 1024 + c / 8] >> (c & 7)) & 1) != 0;
            if (set != (p[0] != 0 || p[1] != 0) && wrongBit++ < 4)
                ADD_FAILURE() << "plane bit at " << c << ", " << r;
            solid += p[1] != 0 ? 1u : 0u;
        }
    EXPECT_EQ(wrongInfo, 0u);
    EXPECT_EQ(wrongBit, 0u);
    EXPECT_EQ(world.GetCollisionManager()->GetSolidPixelCount(), solid);
}

// The engine's reserved block, when the application installs one, holds the bake image and is
// given back with the baker; without one the image is an array of its own.
TEST(BakeImageProbe, TheBakeImageLivesInTheReservedBlockWhenOneIsInstalled)
{
    const size_t imageBytes = size_t(WS_Baker::kWidth) * WS_Baker::kHeight * 4;
    std::vector<uint8_t> block(HuxArray::kHeaderSize + imageBytes);
    ASSERT_EQ(HuxArrayManager::SetReservedBlock(block.data(), block.size()), S_OK);
    {
        WS_System world;
        WS_Baker baker(&world);
        EXPECT_EQ(baker.GetBakeImage(), block.data() + HuxArray::kHeaderSize);
        EXPECT_TRUE(HuxArrayManager::IsReservedBlockInUse());
        EXPECT_EQ(baker.GetBakeImage(), block.data() + HuxArray::kHeaderSize) << "made once";
        // A second baker meanwhile has an image of its own.
        WS_Baker other(&world);
        uint8_t* own = other.GetBakeImage();
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(own < block.data() || own >= block.data() + block.size());
    }
    EXPECT_FALSE(HuxArrayManager::IsReservedBlockInUse()) << "given back with the baker";
    EXPECT_EQ(HuxArrayManager::SetReservedBlock(nullptr, 0), S_OK);
}

class BakedStreamProbe : public MetalDeviceTest::RecordingDeviceTest
{
protected:
    // A 1024 x 1024 layer whose four tiles each hold one covered texel.
    static void AppendLayer(std::vector<uint8_t>& bytes, uint32_t key)
    {
        LandInfoMap info;
        uint8_t* image = ClearedImage();
        for (uint32_t row = 0; row < 2; ++row)
            for (uint32_t column = 0; column < 2; ++column)
                SetPixel(image, column * 512 + 5, row * 512 + 6, 10, 20, 30, 255);
        const uint32_t record[7] = {1, 3, 1024, 1024, 0, key, BakeJob::kTiles};
        auto stream = EmptyStream();
        ASSERT_TRUE(WS_BakeStream::Write(stream.Get(), record, sizeof(record)));
        LandTileSet layer;
        layer.SetJob(BakeJob{1024, 1024, 0, key, BakeJob::kTiles});
        ASSERT_TRUE(layer.WriteLayerTiles(stream.Get(), image, info));
        const std::vector<uint8_t> section = BytesOf(*stream);
        bytes.insert(bytes.end(), section.begin(), section.end());
    }

    // A layer record of a file before version 3: the leading 1 and the tile section, no job.
    static void AppendOldLayer(std::vector<uint8_t>& bytes, uint8_t flags)
    {
        LandInfoMap info;
        info.At(512 + 5, 6) = flags;
        uint8_t* image = ClearedImage();
        SetPixel(image, 512 + 5, 6, 10, 20, 30, 255);
        auto stream = EmptyStream();
        ASSERT_TRUE(WS_BakeStream::WriteU32(stream.Get(), 1));
        LandTileSet layer;
        layer.SetJob(BakeJob{1024, 512, 0, 2, BakeJob::kTiles});
        ASSERT_TRUE(layer.WriteLayerTiles(stream.Get(), image, info));
        const std::vector<uint8_t> section = BytesOf(*stream);
        bytes.insert(bytes.end(), section.begin(), section.end());
    }

    static std::vector<uint8_t> File(std::initializer_list<uint32_t> keys)
    {
        std::vector<uint8_t> bytes(8);
        SetWord(bytes, 0, 6);
        SetWord(bytes, 4, uint32_t(keys.size()));
        for (uint32_t key : keys)
            AppendLayer(bytes, key);
        bytes.resize(bytes.size() + 4); // no buildings
        return bytes;
    }

    // Every texture the middle layer's quads bind is a texture a layer still holds.
    static void ExpectOnlyLiveTextures(WS_Baker& baker)
    {
        std::set<const void*> live;
        for (int32_t key = 1; key <= 3; ++key)
        {
            const LandTileGrid& grid = baker.GetTileSet(key)->GetGrid();
            for (uint32_t i = 0; i < grid.GetTileCount(); ++i)
                if (grid.GetTile(i).texture != nullptr)
                    live.insert(grid.GetTile(i).texture);
        }
        const XLandscapeGeomSet* set = baker.GetTileSet(2)->GetGrid().GetLayerGeometry().GetGeometrySet();
        if (set == nullptr)
            return;
        for (uint32_t slot = 0; slot < set->m_cellData.GetCount(); ++slot)
        {
            const XLandscapeCellTextures& cell = set->m_cellData.GetData()[slot];
            if (cell.colour != nullptr)
            {
                EXPECT_EQ(live.count(cell.colour), 1u) << "slot " << slot << " colour";
            }
            if (cell.backTile != nullptr)
            {
                EXPECT_EQ(live.count(cell.backTile), 1u) << "slot " << slot << " back tile";
            }
        }
    }
};

TEST_F(BakedStreamProbe, TheMiddleLayersBackTilesNeverOutliveTheBackground)
{
    WS_System world;
    WS_Baker baker(&world);
    {
        auto stream = StreamOf(File({1, 2, 3}), File({1, 2, 3}).size());
        ASSERT_TRUE(baker.ReadBakedWorld(stream.Get()));
        const XLandscapeGeomSet* set = baker.GetTileSet(2)->GetGrid().GetLayerGeometry().GetGeometrySet();
        ASSERT_NE(set, nullptr);
        ASSERT_NE(set->m_cellData.GetData()[0].backTile, nullptr) << "the device makes textures";
        EXPECT_EQ(set->m_cellData.GetData()[0].backTile, baker.GetTileSet(1)->GetGrid().GetTile(0).texture);
        ExpectOnlyLiveTextures(baker);
    }
    // A background record again after the middle one lets go of the textures the middle
    // layer's quads bound; every order of records reads and binds only live textures.
    for (const std::vector<uint8_t>& bytes : {File({1, 2, 1}), File({2, 1, 3}), File({1, 2, 2})})
    {
        auto stream = StreamOf(bytes, bytes.size());
        EXPECT_TRUE(baker.ReadBakedWorld(stream.Get()));
        ExpectOnlyLiveTextures(baker);
        const XLandscapeGeomSet* set = baker.GetTileSet(2)->GetGrid().GetLayerGeometry().GetGeometrySet();
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->m_numCells, 4u) << "the middle layer is drawn";
    }
}

// Before version 3 a record carries no job: every record is read as the middle layer's, each
// keeping the grid it stored, and the building section follows as in later versions.
TEST_F(BakedStreamProbe, AFileBeforeVersionThreeReadsEveryRecordAsTheMiddleLayer)
{
    std::vector<uint8_t> bytes(8);
    SetWord(bytes, 0, 2);
    SetWord(bytes, 4, 3);
    AppendOldLayer(bytes, 0x40);
    AppendOldLayer(bytes, 0x80);
    AppendOldLayer(bytes, 0xC0);
    const size_t buildings = bytes.size();
    bytes.resize(buildings + 5);
    SetWord(bytes, buildings, 1);
    bytes[buildings + 4] = 3;

    WS_System world;
    ASSERT_TRUE(world.Initialise(3, "data:", 0));
    WS_Baker& baker = *world.GetBaker();
    auto stream = StreamOf(bytes, bytes.size());
    EXPECT_TRUE(baker.ReadBakedWorld(stream.Get()));
    EXPECT_FALSE(baker.GetSuccess()) << "an old version is read on but is no success";
    EXPECT_EQ(stream->GetPosition(), stream->GetSize()) << "every part read";
    const LandTileGrid& middle = baker.GetTileSet(2)->GetGrid();
    EXPECT_EQ(middle.GetColumns(), 2u);
    EXPECT_EQ(middle.GetRows(), 1u);
    EXPECT_EQ(middle.GetTile(1).opaqueCount, 1u);
    EXPECT_EQ(baker.GetTileSet(1)->GetGrid().GetTileCount(), 0u);
    EXPECT_EQ(baker.GetTileSet(3)->GetGrid().GetTileCount(), 0u);
    EXPECT_EQ(baker.GetLandInfo().Get(512 + 5, 6), 0xC0) << "the last record's flags";
    EXPECT_TRUE(world.GetCollisionManager()->IsPointSolid(512 + 5 - 4096, 6 - 2048));
    EXPECT_NE(world.GetBuildingManager().GetBuilding(3), nullptr);
}
} // namespace
