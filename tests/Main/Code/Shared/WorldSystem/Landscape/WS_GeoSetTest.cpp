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
#include "WorldSystem/Bake/LandTileSet.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"
#include "XS/nodes/XGroup.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformWorldViewProjectionMatrix.h"

namespace
{
// Five floats without padding make 20 bytes, the same stride VertexOf steps by. A change to the
// vertex layout has to change both.
struct Vertex
{
    float x, y, z, u, v;
};

Vertex VertexOf(const XLandscapeGeomSet& set, uint32_t index)
{
    Vertex vertex{};
    // The bytes are copied out rather than read through a cast pointer, so the buffer needs no
    // float alignment. The index is not checked against the vertex count; callers keep it in
    // range.
    std::memcpy(&vertex, set.m_vertexData.GetData() + size_t(index) * 20, sizeof(vertex));
    return vertex;
}

// Positions and depths are compared by their bits, with no tolerance: a result one rounding step
// away fails, and so does -0.0 where 0.0 is expected.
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
    // Tiles of 512 texels give 8 columns by 4 rows, so 32 cells with 4 vertices and 7 indices
    // each: 128 and 224.
    grid.Size(4096, 2048, 512);
    // The higher tile is filled first and the two counts differ, so the checks below show that the
    // list follows tile order and that a single opaque texel is enough for a tile to be drawn.
    grid.GetTile(9).opaqueCount = 12;
    grid.GetTile(3).opaqueCount = 1;
    LandLayerGeometry geometry;
    // At half a texel per land unit a 512-texel tile spans 1024 land units, so 8 columns reach
    // from -4096 to 4096.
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
    // Each tile takes seven indices: two triangles that share the edge from corner 0 to corner 2,
    // then corner 0 once more. The next tile repeats the pattern with 4 added.
    EXPECT_EQ(indices, (std::vector<uint16_t>{2, 1, 0, 3, 2, 0, 0, 6, 5, 4, 7, 6, 4, 4}));
}

TEST_F(LayerGeometry, TheFullResolutionFileGridCoversTheSameWorld)
{
    LandTileGrid grid;
    // Twice the texels in each direction gives 16 columns by 8 rows. At one texel per land unit a
    // tile spans 512 units, so the world's edges stay where the half-scale grid puts them.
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
    // Tile 16 is the first of row 1. The lowering is measured in texels, so the same 1.5 is 1.5
    // land units here and 3 in the half-scale grid: 512 - 2048 - 1.5 = -1537.5.
    EXPECT_EQ(Bits(VertexOf(*set, 16 * 4 + 1).y), Bits(-1537.5f));
    EXPECT_EQ(Bits(VertexOf(*set, 16 * 4).y), Bits(-1025.5f));
    EXPECT_EQ(Bits(VertexOf(*set, 127 * 4 + 3).x), Bits(4096.0f));
}

TEST_F(LayerGeometry, AMiddleTileOverAnEmptyBackgroundTileTakesItsOwnTextureSecond)
{
    // The addresses of these ints serve as texture pointers. The checks only compare them, and no
    // texture is read through them.
    int colours[4] = {};
    LandTileGrid background;
    // Each grid has two tiles side by side. Background tile 0 is left without a texture, so the
    // two middle tiles cover both cases.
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
    // The same tiles and background built as layer 3 leave the second texture null, so passing a
    // background is not enough by itself.
    front.Build(middle, 3, 1.0f, &background);
    EXPECT_EQ(front.GetGeometrySet()->m_cellData.GetData()[1].backTile, nullptr) << "only the middle layer";
    // The tiles let go of the addresses before the grids are destroyed, because there is no
    // texture behind them to release.
    middle.GetTile(0).texture = nullptr;
    middle.GetTile(1).texture = nullptr;
    background.GetTile(1).texture = nullptr;
}

TEST_F(LayerGeometry, ALayerItCannotNameIsReportedAndStillFilled)
{
    // The log is set up before the build so that it is there when the message is sent.
    DiagnosticLog log;
    LandTileGrid grid;
    grid.Size(512, 512, 512);
    LandLayerGeometry geometry;
    geometry.Build(grid, 5, 1.0f);
    // The whole list is compared, so the report must come exactly once and with nothing beside it.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"WS_GeoSet::Create --> Cannot Identify Baked Layer Layer"});
    ASSERT_NE(geometry.GetGeometrySet(), nullptr);
    EXPECT_EQ(geometry.GetGeometrySet()->m_numCells, 1u);
    geometry.Reset();
    // The set here was made by Build itself, and a reset drops it. A set made by SetUpLayer
    // outlives a reset of its tiles, as the last test of this fixture shows.
    EXPECT_FALSE(geometry.IsBuilt());
    EXPECT_EQ(geometry.GetGeometrySet(), nullptr);
}
} // namespace

namespace
{
TEST_F(LayerGeometry, EachLayersCallbackSetsUpTheBakersLayer)
{
    WS_System* world = WS_System::GetInstance();
    // The world system is one shared instance that an earlier test may already have initialised,
    // so it is started only while it has no baker.
    if (world->GetBaker() == nullptr)
    {
        ASSERT_TRUE(world->Initialise(3, "data:", 0));
    }
    const WS_GeometryCallback callbacks[3] = {WS_CreateLayerBG, WS_CreateLayerMID, WS_CreateLayerFG};
    for (int32_t layer = 1; layer <= 3; ++layer)
    {
        WS_GeoSet& geoSet = world->GetBakedLayer(layer)->GetLayerGeometry().GetGeoSet();
        // The layer belongs to the shared world, so whatever an earlier test set up goes first;
        // otherwise IsCreated could be true before the callback ran.
        geoSet.Reset();
        // Without a node to hang the shape under, the callback still succeeds and still makes the
        // geometry set.
        EXPECT_EQ(callbacks[layer - 1](nullptr), S_OK);
        EXPECT_TRUE(geoSet.IsCreated()) << layer;
        EXPECT_NE(geoSet.GetGeometrySet(), nullptr) << layer;
        // Only the higher layers need a look, since the lower ones had their turn and were reset.
        // A callback wired to the wrong layer would show up here or in the checks just above.
        for (int32_t other = layer + 1; other <= 3; ++other)
            EXPECT_FALSE(world->GetBakedLayer(other)->GetLayerGeometry().GetGeoSet().IsCreated()) << other;
        // Leaves the shared layer empty for the tests that follow.
        geoSet.Reset();
    }
}
} // namespace

namespace
{
// Walks the shader's attributes and gives the first one that casts to the wanted class, or null
// when none does. A second attribute of the same class would go unnoticed.
template <class T> T* AttributeOf(const XPsShaderInstance& shader)
{
    for (uint32_t i = 0; i < shader.m_shaderAttributes.GetCount(); ++i)
        if (T* found = XSCast<T>(shader.m_shaderAttributes.GetElementsAs<IXSerializable*>()[i]))
            return found;
    return nullptr;
}

// One row per layer. The number picks the baked layer, and the four names go into SetUpLayer and
// are expected back on the shape, the shader instance and its two programs.
struct LayerCase
{
    WS_GeometryCallback callback;
    int32_t layer;
    const char* shape;
    const char* shader;
    const char* vertexProgram;
    const char* fragmentProgram;
};

// The callback's shape hangs under the node it is given: its shader instance names both programs
// (vertex first), draws blended-transparent, without culling, depth always passing with the test
// on, one over zero; the matrix uniform and the damaged-land binding are named as the landscape
// programs read them; its geometry is the layer's set, open land.
TEST_F(LayerGeometry, EachLayersCallbackHangsItsShapeUnderTheNodeItIsGiven)
{
    WS_System* world = WS_System::GetInstance();
    if (world->GetBaker() == nullptr)
    {
        ASSERT_TRUE(world->Initialise(3, "data:", 0));
    }
    const LayerCase cases[] = {
        {WS_CreateLayerBG, 1, "WSLandscapeBGShape", "WSLandscapeBG", "Root.System.WSLandscapeBGV.Vert",
         "Root.System.WSLandscapeBGF.Frag"},
        {WS_CreateLayerMID, 2, "WSLandscapeMIDShape", "WSLandscape", "Root.System.WSLandscapeV.Vert",
         "Root.System.WSLandscapeF.Frag"},
        {WS_CreateLayerFG, 3, "WSLandscapeFGShape", "WSLandscapeFG", "Root.System.WSLandscapeFGV.Vert",
         "Root.System.WSLandscapeFGF.Frag"},
    };
    for (const LayerCase& c : cases)
    {
        WS_GeoSet& geoSet = world->GetBakedLayer(c.layer)->GetLayerGeometry().GetGeoSet();
        geoSet.Reset();
        // A fresh, empty group for each layer, so the child count below can only come from this
        // set-up.
        HuxPtr<XGroup> parent = XSMakeByRecord<XGroup>();
        ASSERT_TRUE(parent);
        // Both flags are on here, which gives the enabled depth test and the transparency kind 1
        // checked below. The test after this one turns both off.
        geoSet.SetUpLayer(static_cast<IXSerializable*>(parent.Get()), c.shape, c.shader, c.vertexProgram,
                          c.fragmentProgram, true, true);
        ASSERT_TRUE(geoSet.IsCreated()) << c.layer;
        XPsShape* shape = geoSet.GetShape();
        ASSERT_NE(shape, nullptr) << c.layer;
        ASSERT_EQ(parent->GetChildCount(), 1u) << c.layer;
        // Both sides are compared as the common base pointer, so this checks that it is the same
        // object and not an equal one.
        EXPECT_EQ(parent->GetChild(0), static_cast<IXSerializable*>(shape)) << c.layer;
        EXPECT_STREQ(static_cast<const char*>(shape->m_name), c.shape);
        // The shape refers to the very set the layer fills, so a later build shows up in the shape
        // without hanging it again.
        EXPECT_EQ(shape->m_geometry.Get(), static_cast<IXSerializable*>(geoSet.GetGeometrySet())) << c.layer;
        EXPECT_EQ(geoSet.GetGeometrySet()->m_standardSoilEnabled, 1u) << "open land outside fort mode";

        XPsShaderInstance* shader = XSCast<XPsShaderInstance>(shape->m_shader.Get());
        ASSERT_NE(shader, nullptr) << c.layer;
        EXPECT_EQ(shader, geoSet.GetShaderInstance());
        EXPECT_STREQ(static_cast<const char*>(shader->m_name), c.shader);
        EXPECT_EQ(shader->GetTransparencyKind(), 1u);
        EXPECT_FALSE(shader->m_isDeferredShader);
        XPsShaderPrototype* prototype = shader->GetPrototypeObject();
        ASSERT_NE(prototype, nullptr);
        // The count is asserted before programs 0 and 1 are fetched by index.
        ASSERT_EQ(prototype->GetProgramCount(), 2u);
        auto* vertex = XSCast<XPsProgReference>(static_cast<IXSerializable*>(prototype->GetProgram(0)));
        auto* fragment = XSCast<XPsProgReference>(static_cast<IXSerializable*>(prototype->GetProgram(1)));
        ASSERT_NE(vertex, nullptr);
        ASSERT_NE(fragment, nullptr);
        EXPECT_STREQ(static_cast<const char*>(vertex->m_name), c.vertexProgram);
        EXPECT_EQ(vertex->m_type, uint32_t(kPsProgType_Vert));
        EXPECT_STREQ(static_cast<const char*>(fragment->m_name), c.fragmentProgram);
        EXPECT_EQ(fragment->m_type, uint32_t(kPsProgType_Frag));

        const XCullFace* cull = AttributeOf<XCullFace>(*shader);
        const XDepthTest* depth = AttributeOf<XDepthTest>(*shader);
        const XBlendModeGL* blend = AttributeOf<XBlendModeGL>(*shader);
        ASSERT_TRUE(cull != nullptr && depth != nullptr && blend != nullptr) << c.layer;
        EXPECT_EQ(cull->m_cullMode, 0u);
        EXPECT_EQ(depth->m_compareFunction, 7u);
        EXPECT_TRUE(depth->m_enable);
        // Source times one plus destination times zero leaves the source colour alone: the shader
        // counts as transparent, yet the blend itself replaces what lies beneath.
        EXPECT_EQ(blend->m_sourceFactor, 1u);
        EXPECT_EQ(blend->m_destFactor, 0u);

        ASSERT_EQ(shader->GetUniformCount(), 1u);
        ASSERT_NE(shader->GetUniform(0)->GetContents(), nullptr);
        EXPECT_NE(XSCast<XUniformWorldViewProjectionMatrix>(
                      static_cast<IXSerializable*>(shader->GetUniform(0)->GetContents())),
                  nullptr);
        EXPECT_STREQ(static_cast<const char*>(shader->GetUniform(0)->GetContents()->m_name), "ModelViewProj");
        ASSERT_EQ(shader->GetTextureCount(), 1u);
        EXPECT_STREQ(static_cast<const char*>(shader->GetTexture(0)->m_psParameterName), "sDamagedLand");
        geoSet.Reset();
        // Resetting the layer's set also lets go of its shape, while a reset of the tiles alone
        // keeps it.
        EXPECT_EQ(geoSet.GetShape(), nullptr);
    }
}

// With the depth test and the shader flag off the shader stays opaque and its test off; a node
// that holds no children is left alone.
TEST_F(LayerGeometry, TheFlagsOffGiveAnOpaqueShaderWithoutADepthTest)
{
    // A set of its own, outside the shared world, so there is nothing to put back afterwards.
    WS_GeoSet geoSet;
    // A shader prototype is a serializable object that holds programs but no children, so it can
    // be passed as the node without being one.
    HuxPtr<XPsShaderPrototype> notANode = XSMakeByRecord<XPsShaderPrototype>();
    geoSet.SetUpLayer(static_cast<IXSerializable*>(notANode.Get()), "S", "S", "V", "F", false, false);
    ASSERT_NE(geoSet.GetShaderInstance(), nullptr);
    EXPECT_EQ(geoSet.GetShaderInstance()->GetTransparencyKind(), 0u);
    // The attribute is attached even with the test off; only its enable flag is false. That is why
    // the lookup can be used here without a null check.
    EXPECT_FALSE(AttributeOf<XDepthTest>(*geoSet.GetShaderInstance())->m_enable);
    // Nothing was added to the object that was passed in.
    EXPECT_EQ(notANode->GetProgramCount(), 0u);
}

// A new bake or load lets the layer's tiles go: the set the callback made keeps its place in the
// shape and is filled again; only its buffers went in between.
TEST_F(LayerGeometry, TheCallbacksSetSurvivesATileReset)
{
    LandTileSet tiles;
    WS_GeoSet& geoSet = tiles.GetGrid().GetLayerGeometry().GetGeoSet();
    HuxPtr<XGroup> parent = XSMakeByRecord<XGroup>();
    // The shape and its set are made before the grid has any tiles. The later builds have to fill
    // this set instead of making another, or the shape would go on drawing the old one.
    geoSet.SetUpLayer(static_cast<IXSerializable*>(parent.Get()), "S", "WSLandscape", "V", "F", true, true);
    XLandscapeGeomSet* made = geoSet.GetGeometrySet();
    ASSERT_NE(made, nullptr);
    // A width of 1024 in tiles of 512 gives two cells, and only tile 1 gets opaque texels, hence
    // one entry in the drawn list.
    tiles.SizeGrid(2, 1024, 512, 512);
    tiles.GetGrid().GetTile(1).opaqueCount = 3;
    tiles.BuildGeometry(nullptr);
    EXPECT_EQ(made->m_numCells, 2u);
    EXPECT_EQ(made->m_numLinearIndex, 1u);

    tiles.Reset();
    EXPECT_EQ(geoSet.GetGeometrySet(), made) << "the set stays";
    EXPECT_TRUE(geoSet.IsCreated());
    EXPECT_EQ(geoSet.GetShape()->m_geometry.Get(), static_cast<IXSerializable*>(made));
    EXPECT_EQ(made->m_numCells, 0u);
    EXPECT_EQ(made->m_vertexData.GetCount(), 0u) << "its buffers went";
    EXPECT_EQ(made->m_cellData.GetCount(), 0u) << "no cell keeps a released tile texture";
    // Created and built are separate states: after a tile reset the set still exists and hangs in
    // the shape, but holds no geometry until the next build.
    EXPECT_FALSE(tiles.GetGrid().GetLayerGeometry().IsBuilt());

    // A different width on the second round gives four cells, so a stale buffer from the first
    // build could not pass.
    tiles.SizeGrid(2, 2048, 512, 512);
    tiles.BuildGeometry(nullptr);
    EXPECT_EQ(geoSet.GetGeometrySet(), made);
    EXPECT_EQ(made->m_numCells, 4u);
    EXPECT_EQ(parent->GetChildCount(), 1u) << "the shape is not hung twice";
}
} // namespace
