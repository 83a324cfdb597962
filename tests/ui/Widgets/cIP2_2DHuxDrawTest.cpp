// The model item as the player sees it: models loaded through their UI resources by the item,
// rendered by the render manager's frame on the Vulkan device into the capture atlas, and each
// item's image drawn as a quad on an interface pass whose pixels are read back. Two items of
// one frame share the atlas's model layer; each shows its own model at its own place.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HUX/src/XRender/draw/DrawTestKit.h"
#include "HUX/src/XRender/frame/FrameTestKit.h"
#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "XBase/Huxmo.h"
#include "XMath/XMatrix4.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/primitives/XPrimitiveSystem.h"
#include "XS/attributes/XCullFace.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/textures/XTextureMap.h"
#include "XS/transforms/XTransform.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"
#include "ui/Widgets/ButtonTestKit.h"
#include "ui/Widgets/cIP2_2DHux.h"

namespace
{
// The atlas first, then the interface's pass onto the 64 x 64 target the test reads.
const char* const kScript = R"(
Define Surface 'S_Atlas' Format 'ARGB8' Width 256 Height 256
Define Canvas 'C_Atlas' Colour 'S_Atlas' Depth None
Define Surface 'S_Colour' Format 'ARGB8' Width 64 Height 64
Define Canvas 'C_Main' Colour 'S_Colour' Depth None
Define Pass 'Pass_PrimScratch' Using Canvas 'C_Atlas' Clear Colour(0,0,0,0)
{
    'Layer_PrimScratch'
    'Layer_PrimScratch3D'
}
Define Pass 'UIPass' Using Canvas 'C_Main' Clear Colour(0,0,64,255)
{
    'UI'
}
)";

constexpr uint8_t kRed[4] = {230, 30, 30, 255};
constexpr uint8_t kGreen[4] = {30, 200, 60, 255};

// A two-unit square about the origin in one colour, facing either way, with the attach point
// "Side" 1.5 units to its right.
HuxPtr<XGroup> Square(const uint8_t rgba[4])
{
    HuxPtr<XPsShaderInstance> shader =
        DrawTest::ShaderInstance("Root|CoreShaders|Trans_Emis", "Root.CoreShaders.Trans_Emis");
    DrawTest::AddTexture(shader, "Emissive1", DrawTest::TextureMap(DrawTest::SolidImage(4, 4, rgba)));
    DrawTest::AddUniform(shader, DrawTest::Vector4("TintcolourColor", 1.0f, 1.0f, 1.0f, 1.0f));
    DrawTest::AddUniform(shader, DrawTest::Vector4("OpacitycolourColor", 1.0f, 1.0f, 1.0f, 1.0f));
    HuxPtr<XCullFace> cull = DrawTest::Make<XCullFace>();
    cull->SetCullMode(0);
    shader->AddShaderAttribute(cull.Get());
    HuxPtr<XGroup> root = DrawTest::Make<XGroup>();
    root->AddChild(DrawTest::Ref(DrawTest::Shape(shader, DrawTest::Quad(-1.0f, -1.0f, 1.0f, 1.0f, 0.0f))));
    HuxPtr<XTransform> place = DrawTest::Make<XTransform>();
    place->SetTranslate({1.5f, 0.0f, 0.0f});
    HuxPtr<XGroup> side = DrawTest::Make<XGroup>();
    side->m_name = "Side";
    side->m_core = DrawTest::Ref(place.Get());
    root->AddChild(DrawTest::Ref(side.Get()));
    return root;
}

// Whether the pixel is near the colour (each channel within 40).
bool Near(const std::vector<uint8_t>& pixel, const uint8_t rgba[4])
{
    for (int c = 0; c < 3; ++c)
        if (pixel[c] + 40 < rgba[c] || pixel[c] > rgba[c] + 40)
            return false;
    return true;
}

class HuxDrawn : public MetalDeviceTest::VulkanDeviceTest
{
protected:
    void SetUp() override
    {
        VulkanDeviceTest::SetUp();
        if (IsSkipped())
            return;
        rig = std::make_unique<FrameTest::FrameRig>(kScript);
        graphical = XGraphicalResourceManager::GetInstance();
        ASSERT_EQ(graphical->Initialise(nullptr, nullptr), S_OK);
        graphical->SetSceneScript(rig->Script());
        XPrimitiveSystem* primitives = rig->Manager()->GetPrimitiveSystem();
        ASSERT_NE(primitives, nullptr);
        ASSERT_EQ(primitives->SetUpCapture(), 1u);
        cIP2_2DP::SetPrimitiveSystem(primitives);

        // The interface's layer shows 64 units square, y up, on the 64 pixels.
        screen = FrameTest::FrameRig::ScreenCamera(0.0f);
        screen->SetProjection({-32.0f, 32.0f, -32.0f, 32.0f, 0.0f, 1.0f, 0, 1});
        ASSERT_EQ(rig->Manager()->SetLayerCamera("UIPass:UI", screen.Get()), S_OK);

        MeshTest::MeshSpec red, green;
        red.name = "Red";
        red.graph = Square(kRed);
        green.name = "Green";
        green.graph = Square(kGreen);
        const std::string bytes = MeshTest::BundleOfMeshes({red, green});
        ASSERT_EQ(graphical->LoadBundle(MeshTest::kBundle, bytes.data(), static_cast<uint32_t>(bytes.size())), S_OK);

        scene.Initialise(0);
        const SceneLayer* ui = rig->Script()->FindLayer("UIPass:UI");
        ASSERT_NE(ui, nullptr);
        scene.SetDrawPassBase(ui->GetIndex());
    }
    void TearDown() override
    {
        if (rig)
        {
            scene.Clear();
            for (cRM_Resource* resource : resources)
                cRM_System::PeekInstance()->DeleteResource(resource->GetID()->GetFull());
            graphical->ShutdownQueuedInstances();
            graphical->UnloadBundle(MeshTest::kBundle);
            graphical->SetSceneScript(nullptr);
            Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
            cIP2_2DP::SetPrimitiveSystem(nullptr);
            screen.Reset();
            rig.reset();
        }
        VulkanDeviceTest::TearDown();
    }

    // A model item of the mesh's UI resource, w units square centred at (x, y), its camera ten
    // units out on the axis.
    cIP2_2DHux* ModelItem(const char* mesh, float x, float y, float w)
    {
        cRM_Resource* resource = cRM_System::PeekInstance()->CreateResource(cRM_System::kType_Scene, -1);
        EXPECT_NE(resource, nullptr);
        if (resource == nullptr)
            return nullptr;
        resource->SetPath((std::string("models/") + mesh).c_str());
        resources.push_back(resource);
        auto* item = static_cast<cIP2_2DHux*>(scene.CreateItem(cIP2_2DHux::kType, ++lastId, 0));
        EXPECT_NE(item, nullptr);
        if (item == nullptr)
            return nullptr;
        item->m_bAutoZ = false;
        item->m_CameraPositionZ = 10.0f;
        item->SetResID(resource->GetID()->GetFull());
        item->SetRectXYWH(0.0f, 0.0f, w, w);
        XMatrix4f at;
        XMatrix4::MakeTranslation(at, x, y, 0.0f);
        item->Update(0u, true, at, cIP2_ColourQuad{}, true, 0.0, 1.0f);
        return item;
    }
    // The items drawn and the frame rendered, twice (the second draws the images kept); the
    // target's pixels.
    std::vector<uint8_t> Frames(const std::vector<cIP2_2DHux*>& items)
    {
        for (int frame = 0; frame < 2; ++frame)
        {
            for (cIP2_2DHux* item : items)
                item->Render();
            EXPECT_EQ(rig->Manager()->RenderFrame(-1, -1, 1.0f / 60), S_OK);
        }
        return rig->SurfacePixels("S_Colour");
    }

    ButtonTestKit::World w;
    std::unique_ptr<FrameTest::FrameRig> rig;
    XGraphicalResourceManager* graphical = nullptr;
    HuxPtr<XCamera> screen;
    cIP2_2DScene scene;
    std::vector<cRM_Resource*> resources;
    // Item ids from 2: the scene keeps the first.
    uint16_t lastId = 1;
};
} // namespace

TEST_F(HuxDrawn, EachModelItemShowsItsOwnModelAtItsPlace)
{
    cIP2_2DHux* left = ModelItem("Red", -16.0f, 0.0f, 24.0f);
    cIP2_2DHux* right = ModelItem("Green", 16.0f, 0.0f, 24.0f);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    const std::vector<uint8_t> pixels = Frames({left, right});
    ASSERT_NE(left->GetMesh(), nullptr);
    ASSERT_NE(right->GetMesh(), nullptr);
    ASSERT_NE(left->GetModelHandle(), nullptr);
    ASSERT_NE(right->GetModelHandle(), nullptr);

    // Pixel rows run down from the top: the items' centres are on row 32.
    struct Probe
    {
        uint32_t x, y;
        const uint8_t* shows;
        const uint8_t* never;
        const char* what;
    } const kProbes[] = {
        {16, 32, kRed, kGreen, "the left item's middle"},
        {48, 32, kGreen, kRed, "the right item's middle"},
    };
    for (const Probe& probe : kProbes)
    {
        const std::vector<uint8_t> pixel = FrameTest::At(pixels, probe.x, probe.y);
        EXPECT_TRUE(Near(pixel, probe.shows))
            << probe.what << ": " << int(pixel[0]) << "," << int(pixel[1]) << "," << int(pixel[2]);
        EXPECT_FALSE(Near(pixel, probe.never)) << probe.what << " shows the other model";
    }
    // Outside both items the pass's own clear colour stays.
    for (const auto& [x, y] : {std::pair<uint32_t, uint32_t>{2, 2}, {32, 60}, {62, 32}})
    {
        const std::vector<uint8_t> pixel = FrameTest::At(pixels, x, y);
        EXPECT_EQ(pixel, (std::vector<uint8_t>{0, 0, 64, 255})) << x << "," << y;
    }
}

// A model hung on a node of another's mesh is drawn as part of that model's image, beside it
// where the node is; it has no image of its own.
TEST_F(HuxDrawn, AModelHungOnAnothersNodeShowsInThatModelsImage)
{
    cIP2_2DHux* parent = ModelItem("Red", -16.0f, 0.0f, 24.0f);
    cIP2_2DHux* hung = ModelItem("Green", 16.0f, 0.0f, 24.0f);
    ASSERT_NE(parent, nullptr);
    ASSERT_NE(hung, nullptr);
    hung->m_ParentHUXID = parent->GetFullID();
    hung->m_ParentNodeName = "Side";
    const std::vector<uint8_t> pixels = Frames({parent, hung});
    ASSERT_TRUE(hung->IsAttached());
    EXPECT_EQ(hung->GetModelHandle(), nullptr);

    // The view reaches 1.82 units each side of the parent's middle over its item's 12: the hung
    // square's part past the parent's edge lies 7 to 12 units right of the parent's middle.
    const std::vector<uint8_t> beside = FrameTest::At(pixels, 26, 32);
    EXPECT_TRUE(Near(beside, kGreen)) << int(beside[0]) << "," << int(beside[1]) << "," << int(beside[2]);
    EXPECT_TRUE(Near(FrameTest::At(pixels, 16, 32), kRed));
    EXPECT_EQ(FrameTest::At(pixels, 48, 32), (std::vector<uint8_t>{0, 0, 64, 255})) << "no image of its own";
}

namespace
{
// RGBA of the whole 256 x 256 atlas.
std::vector<uint8_t> AtlasPixels()
{
    constexpr uint32_t kAtlas = 256;
    HMetalDevice::GetInstance()->WaitUntilQueueIdle(HMetalDevice::kReadBackWaitMs);
    std::vector<uint8_t> rgba(kAtlas * kAtlas * 4, 0);
    XTextureMap* map = XMetalRenderManager::GetInstance()->GetRenderContext()->FindRenderTexture("S_Atlas");
    const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    const auto* texture = image != nullptr ? static_cast<const HMetalTexture*>(image->m_texture) : nullptr;
    EXPECT_NE(texture, nullptr);
    if (texture != nullptr)
        texture->GetBytes(rgba.data(), kAtlas * 4, {0, 0, kAtlas, kAtlas}, 0);
    return rgba;
}

// Pixels of the atlas near the colour.
size_t AtlasPixelsNear(const std::vector<uint8_t>& atlas, const uint8_t rgba[4])
{
    size_t count = 0;
    for (size_t at = 0; at + 4 <= atlas.size(); at += 4)
        if (Near(std::vector<uint8_t>(atlas.begin() + at, atlas.begin() + at + 4), rgba))
            ++count;
    return count;
}
} // namespace

// Two items of one model each show it; freeing one leaves the other's model drawn, and the
// freed item's place empty.
TEST_F(HuxDrawn, TwoItemsOfOneModelEachShowItAndOneFreedLeavesTheOther)
{
    cIP2_2DHux* left = ModelItem("Red", -16.0f, 0.0f, 24.0f);
    cIP2_2DHux* right = ModelItem("Red", 16.0f, 0.0f, 24.0f);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    std::vector<uint8_t> pixels = Frames({left, right});
    ASSERT_NE(left->GetMesh(), nullptr);
    ASSERT_NE(left->GetMesh(), right->GetMesh());
    EXPECT_TRUE(Near(FrameTest::At(pixels, 16, 32), kRed));
    EXPECT_TRUE(Near(FrameTest::At(pixels, 48, 32), kRed));

    ASSERT_TRUE(scene.DeleteItem(left->GetFullID()));
    right->SetFlag(cIP2_2DP::kDirty_Redraw);
    pixels = Frames({right});
    EXPECT_EQ(FrameTest::At(pixels, 16, 32), (std::vector<uint8_t>{0, 0, 64, 255})) << "the freed item's place";
    const std::vector<uint8_t> kept = FrameTest::At(pixels, 48, 32);
    EXPECT_TRUE(Near(kept, kRed)) << int(kept[0]) << "," << int(kept[1]) << "," << int(kept[2]);
}

// A model loaded by an item that is not drawn stays out of the atlas: the frame's own pass over
// the layer the models hang in draws none of them, and the drawn item's image holds only its own.
TEST_F(HuxDrawn, ALoadedModelThatIsNotDrawnStaysOutOfTheAtlas)
{
    cIP2_2DHux* drawn = ModelItem("Red", -16.0f, 0.0f, 24.0f);
    cIP2_2DHux* loaded = ModelItem("Green", 16.0f, 0.0f, 24.0f);
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->LoadModel(), nullptr);
    const std::vector<uint8_t> pixels = Frames({drawn});
    const std::vector<uint8_t> atlas = AtlasPixels();
    EXPECT_GT(AtlasPixelsNear(atlas, kRed), 0u);
    EXPECT_EQ(AtlasPixelsNear(atlas, kGreen), 0u);
    EXPECT_TRUE(Near(FrameTest::At(pixels, 16, 32), kRed));
    EXPECT_EQ(FrameTest::At(pixels, 48, 32), (std::vector<uint8_t>{0, 0, 64, 255}));
}

// An item whose model cannot be had (no such resource, a bundle that is not there) draws nothing
// and takes nothing from a good item drawn in the same frame; the scene emptied and made again
// shows the model again.
TEST_F(HuxDrawn, ItemsWithoutTheirModelDrawNothingAndAFreshSceneShowsTheModelAgain)
{
    cIP2_2DHux* good = ModelItem("Green", 16.0f, 0.0f, 24.0f);
    cIP2_2DHux* absent = ModelItem("NoSuchModel", -16.0f, 16.0f, 24.0f);
    ASSERT_NE(good, nullptr);
    ASSERT_NE(absent, nullptr);
    auto* unknown = static_cast<cIP2_2DHux*>(scene.CreateItem(cIP2_2DHux::kType, ++lastId, 0));
    ASSERT_NE(unknown, nullptr);
    unknown->SetResID((uint32_t{cRM_System::kType_Scene} << 16) | 0x7FF0u);
    unknown->SetRectXYWH(0.0f, 0.0f, 24.0f, 24.0f);
    XMatrix4f at;
    XMatrix4::MakeTranslation(at, -16.0f, -16.0f, 0.0f);
    unknown->Update(0u, true, at, cIP2_ColourQuad{}, true, 0.0, 1.0f);

    std::vector<uint8_t> pixels = Frames({absent, unknown, good});
    EXPECT_EQ(absent->GetMesh(), nullptr);
    EXPECT_EQ(unknown->GetMesh(), nullptr);
    EXPECT_TRUE(Near(FrameTest::At(pixels, 48, 32), kGreen));
    for (const auto& [x, y] : {std::pair<uint32_t, uint32_t>{16, 16}, {16, 48}})
        EXPECT_EQ(FrameTest::At(pixels, x, y), (std::vector<uint8_t>{0, 0, 64, 255})) << x << "," << y;

    scene.Clear();
    scene.Initialise(0);
    scene.SetDrawPassBase(rig->Script()->FindLayer("UIPass:UI")->GetIndex());
    lastId = 1;
    pixels = Frames({});
    EXPECT_EQ(FrameTest::At(pixels, 48, 32), (std::vector<uint8_t>{0, 0, 64, 255})) << "the scene emptied";
    cIP2_2DHux* again = ModelItem("Green", 16.0f, 0.0f, 24.0f);
    ASSERT_NE(again, nullptr);
    pixels = Frames({again});
    EXPECT_TRUE(Near(FrameTest::At(pixels, 48, 32), kGreen));
}
