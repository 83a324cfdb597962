// A world baked on the Vulkan device through the bundle's scene script: texture nodes of one
// colour each (a middle-tier one, an indestructible one, a background one, a foreground one) and
// a building of a background and a middle part, drawn by the bake pass job by job, read back,
// and turned into land info, the collision plane and the three tile layers; then the layers
// drawn on the main canvas.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../Random/RandomLevelKit.h"
#include "../WorldDeviceKit.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Bake/WS_SceneBakePass.h"
#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Landscape/LandLayerNames.h"
#include "WorldSystem/Nodes/WS_SGNodeBase.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "WorldSystem/Utility/WS_Utility.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XS/core/XSClassKind.h"
#include "XMath/XMatrix4.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/context/IXMetalRenderContext.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XGroup.h"
#include "XS/textures/XTextureMap.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"

using namespace RandomKit;

namespace
{
using WorldDeviceKit::kDrawnSize;
using WorldDeviceKit::kTextures;
const uint8_t kColours[kTextures][4] = {
    {200, 60, 40, 255}, {40, 200, 60, 255}, {60, 40, 200, 255}, {128, 128, 128, 255}};

using WorldDeviceKit::TextureNode;

// By the land texture scale. A parameterised suite runs after the plain ones, so the theme it
// starts is not deleted under the level tests by the tests that make the resource tables again;
// when one of those has deleted the kit's textures in this process the test is skipped (ctest
// runs it in a process of its own).
class BakeOnTheDevice : public WorldDeviceKit::WorldOnTheDevice, public ::testing::WithParamInterface<float>
{
protected:
    void SetUp() override
    {
        WorldOnTheDevice::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        StartBaking(GetParam(), kColours);
    }

    void TearDown() override
    {
        StopBaking();
        WorldOnTheDevice::TearDown();
    }

    // The loaded world's nodes placed, then frames until the bake pass is ready.
    void UpdateWorldAndReadyThePass()
    {
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        WS_Utility::ForEachRoot(&WS_System::GetInstance()->GetWorldSceneGraph(), [&](WS_SGNodeBase* root) {
            root->__ED_Update(kWSDirty_All, true, identity, 0.0f);
        });
        for (int frame = 0; frame < 5 && !baker->IsBakePassReady(); ++frame)
            BakeFrame();
        ASSERT_TRUE(baker->IsBakePassReady());
    }

    // The land pixel at the middle of the square the node draws.
    static void Centre(const WS_SGNodeBase* node, uint32_t* x, uint32_t* y)
    {
        const XMatrix4f& m = node->GetGlobalMatrix();
        const float u = node->GetBounds().left + kDrawnSize / 2.0f;
        const float v = node->GetBounds().top - kDrawnSize / 2.0f;
        *x = uint32_t(u * m.m[0][0] + v * m.m[1][0] + m.m[3][0] + 4096.0f);
        *y = uint32_t(u * m.m[0][1] + v * m.m[1][1] + m.m[3][1] + 2048.0f);
    }

};

TEST_P(BakeOnTheDevice, TheWorldBakesIntoLandInfoCollisionAndTiles)
{
    NodeSpec indestructible = TextureNode(2, 2, 2, 1024.0f, 512.0f);
    indestructible.member = "\"m_bIndestructible\": true";
    ASSERT_TRUE(LoadTemplate(SceneDocument({
        TextureNode(1, 1, 2, -2048.0f, -1024.0f), // middle tier
        indestructible,                       // middle tier, indestructible
        TextureNode(3, 3, 1, 2048.0f, -512.0f),   // background
        TextureNode(4, 4, 3, -1024.0f, 1024.0f),  // foreground
        NodeSpec(2010, 5, 0, Full(kBuildingKind, kTwoPartBuilding), -2048.0f, 1024.0f),
    })));
    WS_SceneGraph& world = WS_System::GetInstance()->GetWorldSceneGraph();
    ASSERT_NO_FATAL_FAILURE(UpdateWorldAndReadyThePass());
    std::vector<float> steps;
    std::vector<bool> landInfoDone;
    std::vector<bool> completions;
    ASSERT_TRUE(baker->StartBaking(
        nullptr,
        [&](float p, bool, bool l) {
            if (p != 0.0f)
            {
                steps.push_back(p);
                landInfoDone.push_back(l);
            }
        },
        [&](bool s) { completions.push_back(s); }));
    for (int frame = 0; frame < 40 && baker->HasQueuedJobs(); ++frame)
        BakeFrame();
    EXPECT_FALSE(baker->HasQueuedJobs());
    ASSERT_EQ(steps.size(), 9u);
    for (uint32_t k = 1; k <= 9; ++k)
        EXPECT_EQ(steps[k - 1], float(k) / 9.0f);
    EXPECT_FALSE(landInfoDone[0]);
    EXPECT_TRUE(landInfoDone[1]);
    EXPECT_EQ(completions, std::vector<bool>{true});

    // Nodes by their index in the world graph; a building's parts (part != 0) by their index in
    // its local graph. The building (index 1) marks its parts' land info with its index (bits 3
    // to 5): its background part is not solid and is drawn both in the background tiles and,
    // behind its middle part, in the middle tiles; its middle part is solid land.
    struct Case
    {
        uint16_t node;
        uint16_t part;
        uint8_t info;
        bool solid;
        int32_t layer;
        uint16_t colour; // texture 1..4
    };
    const Case cases[] = {{1, 0, 0x80, true, 2, 1},  {2, 0, 0xC0, true, 2, 2}, {3, 0, 0x00, false, 1, 3},
                          {4, 0, 0x01, false, 3, 4}, {5, 1, 0x08, false, 1, 3}, {5, 1, 0x08, false, 2, 3},
                          {5, 2, 0x88, true, 2, 1}};
    WS_CollisionManager* collision = WS_System::GetInstance()->GetCollisionManager();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "node " << c.node << " part " << c.part << " layer " << c.layer);
        const WS_SGNodeBase* node = world.GetNode(c.node);
        if (c.part != 0)
        {
            auto* building = dynamic_cast<WS_SGNodePrefabBuilding*>(world.GetNode(c.node));
            ASSERT_NE(building, nullptr);
            node = building->GetLocalSceneGraph()->GetNode(c.part);
        }
        ASSERT_NE(node, nullptr);
        uint32_t x = 0, y = 0;
        Centre(node, &x, &y);
        EXPECT_EQ(baker->GetLandInfo().Get(x, y), c.info);
        EXPECT_EQ(collision->IsPointSolid(int32_t(x) - 4096, int32_t(y) - 2048), c.solid);
        const LandTileGrid& grid = baker->GetTileSet(c.layer)->GetGrid();
        const uint32_t u = uint32_t(float(x) * GetParam()), v = uint32_t(float(y) * GetParam());
        const LandTile* tile = grid.GetTileAt(u / 512, v / 512);
        ASSERT_NE(tile, nullptr);
        EXPECT_NE(tile->opaqueCount, 0u);
        ASSERT_NE(tile->texture, nullptr);
        uint8_t texel[4] = {};
        ASSERT_EQ(tile->texture->GetBytes(texel, 4, HMetalRegion{u % 512, v % 512, 1, 1}, 0), 0);
        const uint8_t* colour = kColours[c.colour - 1];
        EXPECT_EQ(std::vector<uint8_t>(texel, texel + 3), std::vector<uint8_t>(colour, colour + 3));
        // Fully covered, the land info above the coverage level.
        EXPECT_EQ(texel[3], c.info | (c.layer == 3 ? 1 : 0) | 7);
    }
    EXPECT_EQ(collision->GetSolidPixelCount(), 3u * kDrawnSize * kDrawnSize);
}

namespace
{
// Where a layer's test camera puts the centre of its node on the 64 x 64 main canvas (column,
// row from the top): 512 land units across, so the node's square is 16 pixels wide.
struct LayerView
{
    int32_t layer;
    uint16_t node;
    uint32_t column, row;
    uint8_t expected[4];
};
// The baked texels are fully covered (level 7 in their alpha's low bits, under the land info).
// The background shader darkens its tiles to 0.6; the middle and front draw theirs as they are
// (above the water, nothing damaged, the middle tile over no background tile).
const LayerView kViews[] = {{1, 3, 16, 16, {36, 24, 120, 255}},
                            {2, 1, 48, 16, {200, 60, 40, 255}},
                            {3, 4, 16, 48, {128, 128, 128, 255}}};
constexpr float kViewUnits = 512.0f;
constexpr float kUnitsPerPixel = kViewUnits / 64.0f;
} // namespace

// The layers' creation callbacks hang their shapes in the landscape passes before the bake; the
// bake frees and refills the same sets, and a frame of the main canvas then shows each layer's
// baked tile where its camera looks.
TEST_P(BakeOnTheDevice, TheBakedLayersDrawTheirTilesOnTheMainCanvas)
{
    ASSERT_TRUE(LoadTemplate(SceneDocument({
        TextureNode(1, 1, 2, -2048.0f, -1024.0f),
        TextureNode(3, 3, 1, 2048.0f, -512.0f),
        TextureNode(4, 4, 3, -1024.0f, 1024.0f),
    })));
    WS_SceneGraph& world = WS_System::GetInstance()->GetWorldSceneGraph();
    ASSERT_NO_FATAL_FAILURE(UpdateWorldAndReadyThePass());

    XLandscapeGeomSet* sets[3] = {};
    for (const LandLayerNames& names : kLandLayerNames)
    {
        SceneLayer* layer = script->FindLayer(names.pass);
        ASSERT_NE(layer, nullptr) << names.pass;
        WS_GeoSet& geoSet = baker->GetTileSet(names.layer)->GetGrid().GetLayerGeometry().GetGeoSet();
        geoSet.SetUpLayer(static_cast<IXSerializable*>(layer->GetGroup()), names.shape, names.shader,
                          names.vertexProgram, names.fragmentProgram, true, true);
        sets[names.layer - 1] = geoSet.GetGeometrySet();
    }
    ASSERT_TRUE(baker->StartBaking(nullptr, nullptr, nullptr));
    for (int frame = 0; frame < 40 && baker->HasQueuedJobs(); ++frame)
        BakeFrame();
    ASSERT_FALSE(baker->HasQueuedJobs());

    std::vector<HuxPtr<XCamera>> cameras;
    for (const LayerView& view : kViews)
    {
        WS_GeoSet& geoSet = baker->GetTileSet(view.layer)->GetGrid().GetLayerGeometry().GetGeoSet();
        ASSERT_EQ(geoSet.GetGeometrySet(), sets[view.layer - 1]) << "the callback's set, refilled";
        ASSERT_GT(geoSet.GetGeometrySet()->m_numLinearIndex, 0u) << view.layer;
        geoSet.SetWaterLevel(-100000.0f);
        uint32_t x = 0, y = 0;
        Centre(world.GetNode(view.node), &x, &y);
        const float left = float(x) - 4096.0f - float(view.column) * kUnitsPerPixel;
        const float top = float(y) - 2048.0f + float(view.row) * kUnitsPerPixel;
        HuxPtr<IXCamera> made;
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, made.ReceiveVoid());
        HuxPtr<XCamera> camera(static_cast<XCamera*>(made.Get()));
        camera->SetProjection({left, left + kViewUnits, top - kViewUnits, top, -10.0f, 10.0f, 1, 0});
        camera->SetViewMatrix({{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}});
        manager->SetLayerCamera(kLandLayerNames[view.layer - 1].pass, camera);
        cameras.push_back(camera);
    }
    for (int frame = 0; frame < 2; ++frame)
        BakeFrame();

    IXMetalRenderContext* context = manager->GetRenderContext();
    XTextureMap* map = context != nullptr ? context->FindRenderTexture("DRS_MainColour") : nullptr;
    const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    const auto* canvas = image != nullptr ? static_cast<const HMetalTexture*>(image->m_texture) : nullptr;
    ASSERT_NE(canvas, nullptr);
    for (const LayerView& view : kViews)
    {
        uint8_t pixel[4] = {};
        ASSERT_EQ(canvas->GetBytes(pixel, 4, HMetalRegion{view.column, view.row, 1, 1}, 0), 0);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(pixel[c], view.expected[c], 2) << "layer " << view.layer << " channel " << c;
    }
    // Where no layer's camera sees its node the land is uncovered: nothing is drawn there.
    uint8_t empty[4] = {};
    ASSERT_EQ(canvas->GetBytes(empty, 4, HMetalRegion{48, 48, 1, 1}, 0), 0);
    EXPECT_EQ(std::vector<uint8_t>(empty, empty + 3), std::vector<uint8_t>(3, 0));
    for (const LandLayerNames& names : kLandLayerNames)
    {
        manager->SetLayerCamera(names.pass, nullptr);
        baker->GetTileSet(names.layer)->GetGrid().GetLayerGeometry().Reset();
    }
}

INSTANTIATE_TEST_SUITE_P(GameScale, BakeOnTheDevice, ::testing::Values(0.5f));
} // namespace
