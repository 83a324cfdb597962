// The landscape layer geometry: one quad per tile placed by the grid's own texels per land unit
// (so the half-scale game grid and the full-resolution file grid both cover the world), rows
// above the first lowered, only opaque tiles drawn, the middle layer's second textures, the
// layer depth and the water level, and the report for a layer it cannot name.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <vector>

#include "../DiagnosticLog.h"
#include "WorldSystem/Bake/LandTileGrid.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Landscape/LandLayerGeometry.h"
#include "WorldSystem/WS_GeometryCallbacks.h"
#include "XBase/HuxStartup.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"

namespace
{
struct Vertex
{
    float x, y, z, u, v;
};

Vertex VertexOf(const XLandscapeGeomSet& set, uint32_t index)
{
    Vertex vertex{};
    std::memcpy(&vertex, set.m_vertexData.GetData() + size_t(index) * 20, sizeof(vertex));
    return vertex;
}

uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

class LayerGeometry : public ::testing::Test
{
protected:
    void SetUp() override { HuxRegisterClasses(); }
};

TEST_F(LayerGeometry, TheHalfScaleGameGridCoversTheWorld)
{
    LandTileGrid grid;
    grid.Size(4096, 2048, 512);
    grid.GetTile(9).opaqueCount = 12;
    grid.GetTile(3).opaqueCount = 1;
    LandLayerGeometry geometry;
    geometry.Build(grid, 3, 0.5f);
    const XLandscapeGeomSet* set = geometry.GetGeometrySet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_numCells, 32u);
    EXPECT_EQ(set->m_numVertices, 128u);
    EXPECT_EQ(set->m_numIndices, 224u);
    EXPECT_EQ(set->m_numLinearIndex, 2u);
    EXPECT_EQ(set->m_linearIndexData.GetData()[0], 3u) << "drawn tiles in tile order";
    EXPECT_EQ(set->m_linearIndexData.GetData()[1], 9u);
    EXPECT_EQ(Bits(set->m_layerDepth), Bits(3 * 0.1f));

    struct Case
    {
        uint32_t vertex;
        Vertex expected;
    };
    // Tile (0, 0): x -4096 .. -3072, y -2048 .. -1024; row 1 (slot 8): y -1027 .. -3.
    const Case cases[] = {
        {0, {-4096, -1024, 0, 0, 1}}, {1, {-4096, -2048, 0, 0, 0}}, {2, {-3072, -2048, 0, 1, 0}},
        {3, {-3072, -1024, 0, 1, 1}}, {33, {-4096, -1027, 0, 0, 0}}, {32, {-4096, -3, 0, 0, 1}},
        {127, {4096, 2041, 0, 1, 1}}, // top row: (1536 - 1024 - 3.5 + 512) x 2
    };
    for (const Case& c : cases)
    {
        const Vertex got = VertexOf(*set, c.vertex);
        EXPECT_EQ(Bits(got.x), Bits(c.expected.x)) << c.vertex;
        EXPECT_EQ(Bits(got.y), Bits(c.expected.y)) << c.vertex;
        EXPECT_EQ(Bits(got.z), Bits(0.0f)) << c.vertex;
        EXPECT_EQ(Bits(got.u), Bits(c.expected.u)) << c.vertex;
        EXPECT_EQ(Bits(got.v), Bits(c.expected.v)) << c.vertex;
    }
    const std::vector<uint16_t> indices(set->m_indexData.GetData(), set->m_indexData.GetData() + 14);
    EXPECT_EQ(indices, (std::vector<uint16_t>{2, 1, 0, 3, 2, 0, 0, 6, 5, 4, 7, 6, 4, 4}));
}

TEST_F(LayerGeometry, TheFullResolutionFileGridCoversTheSameWorld)
{
    LandTileGrid grid;
    grid.Size(8192, 4096, 512);
    LandLayerGeometry geometry;
    geometry.Build(grid, 1, 1.0f);
    const XLandscapeGeomSet* set = geometry.GetGeometrySet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_numCells, 128u);
    EXPECT_EQ(set->m_numLinearIndex, 0u) << "no opaque tile, nothing drawn";
    EXPECT_EQ(Bits(VertexOf(*set, 0).x), Bits(-4096.0f));
    EXPECT_EQ(Bits(VertexOf(*set, 2).x), Bits(-3584.0f));
    EXPECT_EQ(Bits(VertexOf(*set, 1).y), Bits(-2048.0f));
    EXPECT_EQ(Bits(VertexOf(*set, 0).y), Bits(-1536.0f));
    EXPECT_EQ(Bits(VertexOf(*set, 16 * 4 + 1).y), Bits(-1537.5f));
    EXPECT_EQ(Bits(VertexOf(*set, 16 * 4).y), Bits(-1025.5f));
    EXPECT_EQ(Bits(VertexOf(*set, 127 * 4 + 3).x), Bits(4096.0f));
}

TEST_F(LayerGeometry, AMiddleTileOverAnEmptyBackgroundTileTakesItsOwnTextureSecond)
{
    int colours[4] = {};
    LandTileGrid background;
    background.Size(1024, 512, 512);
    background.GetTile(1).texture = reinterpret_cast<HMetalTexture*>(&colours[0]);
    LandTileGrid middle;
    middle.Size(1024, 512, 512);
    middle.GetTile(0).texture = reinterpret_cast<HMetalTexture*>(&colours[1]);
    middle.GetTile(1).texture = reinterpret_cast<HMetalTexture*>(&colours[2]);
    LandLayerGeometry geometry;
    geometry.Build(middle, 2, 1.0f, &background);
    const XLandscapeCellTextures* cells = geometry.GetGeometrySet()->m_cellData.GetData();
    EXPECT_EQ(cells[0].colour, &colours[1]);
    EXPECT_EQ(cells[0].backTile, &colours[1]) << "the background tile has no texture";
    EXPECT_EQ(cells[1].colour, &colours[2]);
    EXPECT_EQ(cells[1].backTile, &colours[0]);

    LandLayerGeometry front;
    front.Build(middle, 3, 1.0f, &background);
    EXPECT_EQ(front.GetGeometrySet()->m_cellData.GetData()[1].backTile, nullptr) << "only the middle layer";
    middle.GetTile(0).texture = nullptr;
    middle.GetTile(1).texture = nullptr;
    background.GetTile(1).texture = nullptr;
}

TEST_F(LayerGeometry, ALayerItCannotNameIsReportedAndStillFilled)
{
    DiagnosticLog log;
    LandTileGrid grid;
    grid.Size(512, 512, 512);
    LandLayerGeometry geometry;
    geometry.Build(grid, 5, 1.0f);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"WS_GeoSet::Create --> Cannot Identify Baked Layer Layer"});
    ASSERT_NE(geometry.GetGeometrySet(), nullptr);
    EXPECT_EQ(geometry.GetGeometrySet()->m_numCells, 1u);
    geometry.Reset();
    EXPECT_FALSE(geometry.IsBuilt());
    EXPECT_EQ(geometry.GetGeometrySet(), nullptr);
}
} // namespace

namespace
{
TEST_F(LayerGeometry, EachLayersCallbackSetsUpTheBakersLayer)
{
    WS_System* world = WS_System::GetInstance();
    if (world->GetBaker() == nullptr)
    {
        ASSERT_TRUE(world->Initialise(3, "data:", 0));
    }
    const WS_GeometryCallback callbacks[3] = {WS_CreateLayerBG, WS_CreateLayerMID, WS_CreateLayerFG};
    for (int32_t layer = 1; layer <= 3; ++layer)
    {
        WS_GeoSet& geoSet = world->GetBakedLayer(layer)->GetLayerGeometry().GetGeoSet();
        geoSet.Reset();
        EXPECT_EQ(callbacks[layer - 1](nullptr), S_OK);
        EXPECT_TRUE(geoSet.IsCreated()) << layer;
        EXPECT_NE(geoSet.GetGeometrySet(), nullptr) << layer;
        for (int32_t other = layer + 1; other <= 3; ++other)
            EXPECT_FALSE(world->GetBakedLayer(other)->GetLayerGeometry().GetGeoSet().IsCreated()) << other;
        geoSet.Reset();
    }
}
} // namespace
