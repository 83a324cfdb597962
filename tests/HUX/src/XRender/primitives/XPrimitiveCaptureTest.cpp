// The capture atlas on the shipped scratch pass: set-up and its cameras, the clear on the first
// frame only, what fails set-up, capturing into an area and drawing it, freeing and erasing,
// three-dimensional captures and model batches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/XRender/scenescript/SceneScriptTestKit.h"
#include "PrimitiveTestKit.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"

namespace
{
using namespace PrimitiveTest;
using namespace SceneScriptTest;

// An ordinary layer that the tests ask for by number. While a capture is open, primitives
// requested for it land in a scratch layer instead, so its pending count shows whether the
// redirection is on.
constexpr uint32_t kHudLayer = 5;

// Carries a name and an interface table and draws nothing. The texture test needs it because the
// scratch texture is not looked up until the pass has a render target.
class FakeRenderTarget final : public HuxObject<IXRenderTarget, HUX::OnHeap>
{
public:
    const char* GetName() override { return "PrimScratchCanvas"; }
    HUX_BEGIN_INTERFACE_TABLE(FakeRenderTarget)
    HUX_INTERFACE_ENTRY(IXRenderTarget)
    HUX_END_INTERFACE_TABLE()
};

// The scratch pass alone, with an atlas of the given size.
std::string ScratchScript(int width, int height)
{
    // Colour and depth surfaces get the same size. The pass and its two layers bear the names that
    // set-up looks for, so renaming one here makes SetUpCapture fail for every test that uses this
    // text.
    return "Define Surface 'Atlas' Format 'ARGB8' Width " + std::to_string(width) + " Height " +
           std::to_string(height) + "\nDefine Surface 'AtlasDepth' Format 'DEPTH24' Width " +
           std::to_string(width) + " Height " + std::to_string(height) +
           "\n"
           "Define Canvas 'AtlasCanvas' Colour 'Atlas' Depth 'AtlasDepth'\n"
           "Define Pass 'Pass_PrimScratch' Using Canvas 'AtlasCanvas' Clear Colour(0,0,0,0)\n"
           "{\n    'Layer_PrimScratch'\n    'Layer_PrimScratch3D'\n}\n";
}

// Joins a fresh render manager to a recording primitive system and installs no script. Derived
// tests choose the script themselves, which lets them check set-up with none, with a bad one and
// with a good one.
class RenderManagerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registration comes before CreateInstance, which is asked for the manager by class id.
        HuxRegisterClasses();
        IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XMetalRenderManager);
        ASSERT_NE(made, nullptr);
        // Both casts are unchecked at run time. They hold only while the class id yields an
        // XMetalRenderManager that is reached through IXTypedObject.
        manager = static_cast<XMetalRenderManager*>(static_cast<IXTypedObject*>(made));
        manager->SetPrimitiveSystem(&system);
        system.Initialise(XPrimitiveSystem::kDefaultLayerCount, 64, 0);
    }
    void TearDown() override
    {
        system.Shutdown();
        // Members are destroyed in reverse order of declaration, so the system would go before the
        // manager that was given its address in SetUp. Dropping the reference here gives up the
        // manager while the system still exists.
        manager.Reset();
    }
    // Parses the text into the render manager's script.
    void UseScript(const std::string& text)
    {
        // Starts as a failure, so a parse that leaves the result untouched does not pass for a
        // success.
        HRESULT hr = E_FAIL;
        RenderLogCapture log;
        HuxPtr<SceneScript> script = ParseScript(text, &hr);
        // A fatal assertion returns from this helper only. The calling test goes on with whatever
        // script was installed before.
        ASSERT_EQ(hr, S_OK) << log.Errors();
        manager->SetSceneScript(script);
    }

    HuxPtr<XMetalRenderManager> manager;
    RecordingPrimitiveSystem system;
};

// Runs the capture on the shipped script and keeps the scratch layer indices and the atlas root as
// they were after set-up. Tests that install another script must ask the system again, since these
// fields still describe the first one.
class PrimitiveCapture : public RenderManagerFixture
{
protected:
    void SetUp() override
    {
        RenderManagerFixture::SetUp();
        // The sizes and coordinates expected below, such as 1024 and the half size 512, depend on
        // the atlas defined in this shipped file.
        UseScript(ReadFile(BundleFile("CommonData/Scripts/SceneScript_Metal.xss")));
        // Set-up needs the script to be installed, and the layer indices and the root are read
        // after it because they come from the pass it finds.
        ASSERT_EQ(system.SetUpCapture(), 1u);
        layer2D = system.GetScratchLayer2D();
        layer3D = system.GetScratchLayer3D();
        root = system.GetCapture().GetRoot();
    }
    // Asks the manager on each call, so after UseScript it gives the new script and not the one
    // from SetUp.
    SceneScript* Script() { return manager->GetSceneScript(); }
    // A quad in the HUD layer, which a capture sends to a scratch layer.
    XPrimitive* Quad(float x, float y, float width, float height)
    {
        // The y given is the top edge and the height runs downwards: Quad(-20, 10, 40, 20) covers
        // x from -20 to 20 and y from -10 to 10. The last argument is the key, 0, by which tests
        // tell content from erasing quads.
        XPrimitive* p = system.AddQuad(kHudLayer, nullptr, kPrimitiveFlag_Depth, x, y, 0, width, height, 0);
        return p;
    }
    // Counts the records waiting in a layer, erasing quads included, so a test can see a queued
    // erase without flushing.
    uint64_t Pending(uint32_t layer) { return system.GetLayer(layer)->count; }

    uint32_t layer2D = XPrimitiveSystem::kNone;
    uint32_t layer3D = XPrimitiveSystem::kNone;
    XPrimitiveAtlasNode* root = nullptr;
};

TEST_F(PrimitiveCapture, SetUpFindsThePassSizesTheAtlasAndMarksTheScratchLayers)
{
    const XPrimitiveCapture& capture = system.GetCapture();
    EXPECT_TRUE(capture.IsSetUp());
    EXPECT_EQ(capture.GetAtlasWidth(), 1024.0f);
    EXPECT_EQ(capture.GetAtlasHeight(), 1024.0f);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->width, 1024.0f);
    // An atlas with nothing in it is one undivided node. Later tests use the same check to show
    // that freed or refused areas leave no split behind.
    EXPECT_TRUE(root->IsLeaf());
    EXPECT_EQ(capture.GetPass(), Script()->FindPass("Pass_PrimScratch"));
    const SceneLayer* flat = Script()->FindLayer("Pass_PrimScratch:Layer_PrimScratch");
    const SceneLayer* deep = Script()->FindLayer("Pass_PrimScratch:Layer_PrimScratch3D");
    ASSERT_NE(flat, nullptr);
    ASSERT_NE(deep, nullptr);
    // The primitive system numbers its layers as the script does, so the script's layer index can
    // be passed straight to GetLayer.
    EXPECT_EQ(layer2D, flat->GetIndex());
    EXPECT_EQ(layer3D, deep->GetIndex());
    EXPECT_TRUE(system.GetLayer(layer2D)->isCaptureLayer);
    EXPECT_TRUE(system.GetLayer(layer3D)->isCaptureLayer);
    EXPECT_FALSE(system.GetLayer(kHudLayer)->isCaptureLayer);
    // A second set-up changes nothing.
    EXPECT_EQ(system.SetUpCapture(), 1u);
    // Handles are nodes of this tree, so a repeated set-up that built a new root would cut off the
    // handles already given out.
    EXPECT_EQ(system.GetCapture().GetRoot(), root);
}

TEST_F(PrimitiveCapture, BothScratchLayersGetACameraLookingDownZ)
{
    const XPrimitiveCapture& capture = system.GetCapture();
    XCamera* flat = capture.GetCamera2D();
    XCamera* deep = capture.GetCamera3D();
    ASSERT_NE(flat, nullptr);
    ASSERT_NE(deep, nullptr);
    // The script's layer and the capture must hold the same camera object. Otherwise changes made
    // through the capture's camera would not reach the layer that is drawn.
    EXPECT_EQ(Script()->FindLayer("Pass_PrimScratch:Layer_PrimScratch")->GetCamera(), flat);
    EXPECT_EQ(Script()->FindLayer("Pass_PrimScratch:Layer_PrimScratch3D")->GetCamera(), deep);

    for (XCamera* camera : {flat, deep})
    {
        EXPECT_EQ(camera->GetViewSpaceTranslation(), 0);
        EXPECT_EQ(camera->GetPosition()->z, 0.0f);
        EXPECT_EQ(camera->GetTarget()->x, 0.0f);
        EXPECT_EQ(camera->GetTarget()->z, 1.0f);
    }
}

TEST(PrimitiveCaptureCameras, TheProjectionsMirrorTheFlatLayerAndNarrowTheDeepOne)
{
    // The extents are half the atlas size, 1024 / 2 and 512 / 2. Bottom is the positive one and
    // Top the negative one, which turns the picture over vertically. The deep projection keeps the
    // usual signs.
    const XCameraProjection p = XPrimitiveCapture::GetFlatProjection(1024, 512);
    EXPECT_EQ(p.Left, -512.0f);
    EXPECT_EQ(p.Right, 512.0f);
    EXPECT_EQ(p.Bottom, 256.0f);
    EXPECT_EQ(p.Top, -256.0f);
    EXPECT_EQ(p.Near, -1.0f);
    EXPECT_EQ(p.Far, 1.0f);
    // The flat projection is marked by Screen, not by Orthographic, which stays 0 in both
    // projections.
    EXPECT_EQ(p.Orthographic, 0);
    EXPECT_EQ(p.Screen, 1);

    // Half the field of view in radians: 10.435 degrees gives about 0.18213. The angle itself
    // serves as the extent at near plane 1, not its tangent, which would be about 0.1842 and fail
    // the checks below.
    const float a = 20.87f * 0.5f * 3.1415927f / 180.0f;
    EXPECT_NEAR(a, 0.1821251f, 1e-7);
    const XCameraProjection q =
        XPrimitiveCapture::GetDeepProjection(XPrimitiveCapture::kDefaultFieldOfView, 1024, 512);
    EXPECT_SAME_FLOAT(q.Left, -a);
    EXPECT_SAME_FLOAT(q.Right, a);
    // The vertical extent is the horizontal one scaled by height over width, here half of it,
    // about 0.0911.
    EXPECT_SAME_FLOAT(q.Bottom, -a * 512.0f / 1024.0f);
    EXPECT_SAME_FLOAT(q.Top, a * 512.0f / 1024.0f);
    EXPECT_EQ(q.Near, 1.0f);
    EXPECT_EQ(q.Far, 10000.0f);
    EXPECT_EQ(q.Orthographic, 0);
    EXPECT_EQ(q.Screen, 0);
}

TEST_F(PrimitiveCapture, TheAtlasIsClearedOnTheFirstFrameOnly)
{
    ScenePass* pass = system.GetCapture().GetPass();
    // The script asks for a clear to zero alpha, so the atlas starts out transparent.
    EXPECT_EQ(pass->GetClearColourFlag(), 1);
    EXPECT_EQ(pass->GetClearColour()->a, 0.0f);
    system.BeginFrame(1, 0.016f);
    EXPECT_EQ(pass->GetClearColourFlag(), 1);
    system.BeginFrame(2, 0.016f);
    // Areas captured earlier must survive from frame to frame, so the clear is switched off once
    // the first frame has had it.
    EXPECT_EQ(pass->GetClearColourFlag(), 0);
    // Raising the flag by hand shows that later frames lower it again, not just the second one.
    pass->SetClearColourFlag(1);
    system.BeginFrame(3, 0.016f);
    EXPECT_EQ(pass->GetClearColourFlag(), 0);
}

TEST_F(PrimitiveCapture, CapturedPrimitivesGoToTheFlatScratchLayerAndGetOneArea)
{
    // The second argument picks the kind of capture: 0 measures the flat scratch layer, 1 the deep
    // one.
    EXPECT_EQ(system.BeginCapture(nullptr, 0), 1u);
    EXPECT_EQ(Pending(layer2D), 0u) << "no old handle, so nothing to erase";
    EXPECT_TRUE(system.GetCapture().IsCapturing());
    // The two quads cover x from -20 to 10 and from 0 to 20, and y from -10 to 10 and from -5 to
    // 5. Their union is 40 by 20 around the origin, which is the size and centre that the handle
    // must report.
    Quad(-20, 10, 30, 20);
    Quad(0, 5, 20, 10)->rotation = 0;
    EXPECT_EQ(Pending(kHudLayer), 0u);
    EXPECT_EQ(Pending(layer2D), 2u);
    // This is a position in the scratch layer, 0 because the layer was empty when the capture
    // began. It goes back to kNone when the capture closes.
    EXPECT_EQ(system.GetFirstCaptured(), 0u);

    XPrimitiveAtlasNode* handle = system.EndCapture();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->x, 0.0f);
    EXPECT_EQ(handle->y, 0.0f);
    EXPECT_EQ(handle->width, 40.0f);
    EXPECT_EQ(handle->height, 20.0f);
    EXPECT_EQ(handle->centreX, 0.0f);
    EXPECT_EQ(handle->centreY, 0.0f);
    EXPECT_EQ(handle->contentWidth, 40.0f);
    EXPECT_EQ(handle->contentHeight, 20.0f);
    const XPrimitiveLayer& scratch = *system.GetLayer(layer2D);
    // Every record of the capture points at the shared area. The flush needs this link to know
    // where in the atlas to move it.
    EXPECT_EQ(scratch.order[0]->captureNode, handle);
    EXPECT_EQ(scratch.order[1]->captureNode, handle);
    EXPECT_FALSE(system.GetCapture().IsCapturing());
    EXPECT_EQ(system.GetFirstCaptured(), XPrimitiveSystem::kNone);
    EXPECT_EQ(system.GetCapture().GetRequest()[2], 1.0f);

    // Out of a capture the HUD layer is the HUD layer again.
    Quad(0, 0, 1, 1);
    EXPECT_EQ(Pending(kHudLayer), 1u);
}

TEST_F(PrimitiveCapture, TheScratchFlushMovesCapturedQuadsIntoTheirAreaAndSkipsStrayOnes)
{
    system.BeginCapture(nullptr, 0);
    Quad(-20, 10, 40, 20);
    XPrimitiveAtlasNode* first = system.EndCapture();
    system.BeginCapture(nullptr, 0);
    Quad(100, 100, 10, 10);
    XPrimitiveAtlasNode* second = system.EndCapture();
    ASSERT_NE(second, nullptr);
    // The first area is 40 wide, so the second one is placed directly to its right.
    EXPECT_EQ(second->x, 40.0f);
    // Drawn in the scratch layer outside a capture: no area, so not drawn.
    system.NewPrimitive(layer2D, 0)->type = kPrimitive_Quad;

    system.FlushLayer(layer2D, {}, nullptr);
    ASSERT_EQ(system.flushed.size(), 1u);
    const FlushedBatch& batch = system.flushed[0];
    // Six indices make a quad, so 12 are the two captured ones and the stray third record added
    // nothing.
    ASSERT_EQ(batch.indexCount, 12u);
    // Point (x, y) of the layer lands at atlas column 512 - x and row 512 - y.
    const float kExpected[8][2] = {
        {472, 492}, {472, 512}, {512, 512}, {512, 492},  // (-20..20, -10..10) into (0, 0, 40, 20)
        {462, 502}, {462, 512}, {472, 512}, {472, 502}}; // (100..110, 90..100) into (40, 0, 10, 10)
    // The second area spans columns 40 to 50 and rows 0 to 10, so x runs from 512 - 50 = 462 to
    // 512 - 40 = 472 and y from 512 - 10 = 502 to 512. The place where the quad was first drawn,
    // around (100, 100), no longer matters.
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(batch.vertices[i].x, kExpected[i][0]) << "vertex " << i;
        EXPECT_EQ(batch.vertices[i].y, kExpected[i][1]) << "vertex " << i;
    }
    EXPECT_NE(first, nullptr);
}

TEST_F(PrimitiveCapture, CapturedQuadsAreMovedOnceAndDroppedFromLaterFlushes)
{
    system.BeginCapture(nullptr, 0);
    XPrimitive* p = Quad(0, 0, 8, 8);
    ASSERT_NE(system.EndCapture(), nullptr);
    system.FlushLayer(layer2D, {}, nullptr);
    // Moving the quad cuts its link to the area. As with the stray record in the test above, a
    // scratch record without an area is not drawn, so flushing the same record again cannot move
    // it twice.
    EXPECT_EQ(p->captureNode, nullptr);
    EXPECT_EQ(system.flushed.at(0).indexCount, 6u);
}

TEST_F(PrimitiveCapture, FreeingAHandleQueuesTheQuadThatErasesItsArea)
{
    system.BeginCapture(nullptr, 0);
    Quad(0, 0, 30, 10);
    // A second identical quad leaves the union at 30 by 10, so the next capture starts at column
    // 30.
    Quad(0, 0, 30, 10);
    XPrimitiveAtlasNode* other = system.EndCapture();
    system.BeginCapture(nullptr, 0);
    Quad(0, 0, 20, 10);
    XPrimitiveAtlasNode* handle = system.EndCapture();
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(handle->x, 30.0f);
    // Drops the captured records so that the erasing quad is the only thing left to count. The
    // areas themselves stay, as they belong to the atlas and not to the layers.
    system.ClearLayers();

    // A null handle is accepted and queues nothing, so the result of a failed capture can be
    // passed on without a check.
    EXPECT_EQ(system.FreeHandle(nullptr), 0u);
    EXPECT_EQ(Pending(layer2D), 0u);
    EXPECT_EQ(system.FreeHandle(handle), 1u);
    ASSERT_EQ(Pending(layer2D), 1u);
    const XPrimitive& clear = *system.GetLayer(layer2D)->order[0];
    EXPECT_EQ(clear.type, kPrimitive_Quad);
    EXPECT_EQ(clear.texture0, nullptr);
    // The layer is mirrored against the atlas, so columns 30 to 50 have their left edge at 512 -
    // 50 = 462. The top edge is row 0, which is y 512.
    EXPECT_EQ(clear.x, 512.0f - 30.0f - 20.0f);
    EXPECT_EQ(clear.y, 512.0f);
    EXPECT_EQ(clear.width, 20.0f);
    EXPECT_EQ(clear.height, 10.0f);
    // A key and a flag of their own keep erasing quads in a batch apart from the content. The
    // recapture test relies on that batch being drawn first.
    EXPECT_EQ(clear.key, XPrimitiveSystem::kCaptureClearKey);
    EXPECT_EQ(clear.flags, kPrimitiveFlag_CaptureClear);
    for (const XPrimitiveColour& corner : clear.colours)
    {
        // Zero colour and zero alpha without a texture return the area to what the first frame's
        // clear left.
        EXPECT_EQ(corner.r, 0.0f);
        EXPECT_EQ(corner.a, 0.0f);
    }
    // The area is free at once.
    system.BeginCapture(nullptr, 0);
    Quad(50, 50, 20, 10);
    XPrimitiveAtlasNode* again = system.EndCapture();
    ASSERT_NE(again, nullptr);
    // A capture of the same size fits the gap at column 30 exactly, and the neighbour at column 0
    // is left alone.
    EXPECT_EQ(again->x, 30.0f);
    EXPECT_EQ(other->occupied, 1);
}

TEST_F(PrimitiveCapture, RecapturingErasesTheOldAreaBeforeTheNewContentIsDrawn)
{
    system.BeginCapture(nullptr, 0);
    Quad(0, 0, 16, 16);
    XPrimitiveAtlasNode* handle = system.EndCapture();
    // Flushing the first content and emptying the record leaves just the erase and the new content
    // for the checks below.
    system.FlushLayer(layer2D, {}, nullptr);
    system.flushed.clear();

    // The new content is created after the clear and gets the same area back.
    const float oldX = handle->x;
    // Both coordinates are copied first because BeginCapture gives up the old area, after which
    // the old handle must not be read.
    const float oldY = handle->y;
    system.BeginCapture(handle, 0);
    Quad(0, 0, 16, 16);
    XPrimitiveAtlasNode* again = system.EndCapture();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->x, oldX);
    EXPECT_EQ(again->y, oldY);
    system.FlushLayer(layer2D, {}, nullptr);
    ASSERT_EQ(system.flushed.size(), 2u);
    // The order matters because both quads cover the same area: an erase drawn second would wipe
    // out the new content.
    EXPECT_EQ(system.flushed[0].key, XPrimitiveSystem::kCaptureClearKey);
    EXPECT_EQ(system.flushed[0].flags, kPrimitiveFlag_CaptureClear);
    EXPECT_EQ(system.flushed[1].key, 0);
    // Both cover the same texels.
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(system.flushed[0].vertices[i].x, system.flushed[1].vertices[i].x) << "vertex " << i;
        EXPECT_EQ(system.flushed[0].vertices[i].y, system.flushed[1].vertices[i].y) << "vertex " << i;
    }
}

// The keys of the batches a flush drew quads for, in drawing order.
std::vector<int32_t> DrawnKeys(const std::vector<FlushedBatch>& batches)
{
    std::vector<int32_t> keys;
    for (const FlushedBatch& batch : batches)
    {
        // Batches without indices draw nothing, so the tests do not depend on whether a flush
        // records them for dropped content.
        if (batch.indexCount != 0)
            keys.push_back(batch.key);
    }
    return keys;
}

TEST_F(PrimitiveCapture, AHandleFreedBeforeItsContentIsFlushedTakesTheContentAlong)
{
    // Its owner lets the handle go in the frame it was captured: the area merges away with its
    // free neighbours, and the content waiting in the scratch layer must not be drawn into it.
    system.BeginCapture(nullptr, 0);
    Quad(0, 0, 100, 50);
    XPrimitiveAtlasNode* handle = system.EndCapture();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(system.FreeHandle(handle), 1u);
    // With its only area gone the atlas is a single free node again, so another capture could be
    // given the same place before the flush.
    EXPECT_TRUE(root->IsLeaf());
    system.FlushLayer(layer2D, {}, nullptr);
    EXPECT_EQ(DrawnKeys(system.flushed), std::vector<int32_t>{XPrimitiveSystem::kCaptureClearKey});

    // Captured again in the same frame: the erasing quad, then the new content only.
    system.flushed.clear();
    system.BeginCapture(nullptr, 0);
    Quad(0, 0, 16, 16);
    XPrimitiveAtlasNode* first = system.EndCapture();
    // Passing the handle back in frees its area while its 16 by 16 content is still waiting, the
    // same situation as FreeHandle before a flush.
    system.BeginCapture(first, 0);
    Quad(0, 0, 32, 8);
    ASSERT_NE(system.EndCapture(), nullptr);
    system.FlushLayer(layer2D, {}, nullptr);
    ASSERT_EQ(DrawnKeys(system.flushed), (std::vector<int32_t>{XPrimitiveSystem::kCaptureClearKey, 0}));
    const FlushedBatch& content = system.flushed.back();
    ASSERT_EQ(content.indexCount, 6u) << "one quad: the first content is not drawn";
    // Vertices 1 and 2 are the top-left and top-right corners, so their distance is the width. 32
    // proves that the surviving quad is the new one and not the 16 wide first one.
    EXPECT_EQ(content.vertices[2].x - content.vertices[1].x, 32.0f);
}

TEST_F(PrimitiveCapture, DrawingAHandleMakesACentredQuadWithTheUSwapped)
{
    system.BeginCapture(nullptr, 0);
    Quad(0, 0, 100, 50);
    Quad(0, 0, 40, 20);
    XPrimitiveAtlasNode* handle = system.EndCapture();
    system.BeginCapture(nullptr, 0);
    Quad(0, 0, 40, 20);
    // The first handle is overwritten but not freed, so its 100 columns stay taken and the second
    // area starts at column 100.
    handle = system.EndCapture();
    ASSERT_NE(handle, nullptr);
    ASSERT_EQ(handle->x, 100.0f);

    // No render target yet: no texture.
    XPrimitive* p = system.DrawCaptured(kHudLayer, 12, handle, 300, 200);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->texture0, nullptr);
    EXPECT_EQ(p->type, kPrimitive_Quad);
    // The given point is the centre: 300 - 40 / 2 = 280 for the left edge and 200 + 20 / 2 = 210
    // for the top edge.
    EXPECT_EQ(p->x, 280.0f);
    EXPECT_EQ(p->y, 210.0f);
    EXPECT_EQ(p->width, 40.0f);
    EXPECT_EQ(p->height, 20.0f);
    EXPECT_EQ(p->key, 12);
    EXPECT_EQ(p->flags, kPrimitiveFlag_Composite);
    EXPECT_EQ(p->colours[3].g, 1.0f);
    // Captured content lies mirrored in the atlas, with its left edge at the area's right end, so
    // U runs backwards to turn it round again. The half texel inset, 100 + 40 - 0.5 = 139.5 down
    // to 100.5, keeps sampling off the neighbouring areas.
    EXPECT_SAME_FLOAT(p->uLeft, 139.5f / 1024.0f);
    EXPECT_SAME_FLOAT(p->vTop, 1.0f - 0.5f / 1024.0f);
    EXPECT_SAME_FLOAT(p->uRight, 100.5f / 1024.0f);
    EXPECT_SAME_FLOAT(p->vBottom, 1.0f - 19.5f / 1024.0f);

    // The rectangle for the item's own primitives is not swapped.
    const XPrimitiveUVRect uv = XPrimitiveAtlasNode::GetUVRect(handle);
    EXPECT_SAME_FLOAT(uv.uLeft, p->uRight);
    EXPECT_SAME_FLOAT(uv.uRight, p->uLeft);
    EXPECT_SAME_FLOAT(uv.vTop, p->vTop);

    // A null handle draws nothing and returns null, so callers must check the result before
    // changing the primitive.
    EXPECT_EQ(system.DrawCaptured(kHudLayer, 0, nullptr, 0, 0), nullptr);
}

TEST_F(PrimitiveCapture, TheScratchTextureIsThePassTargetsColourTexture)
{
    ScenePass* pass = system.GetCapture().GetPass();
    // An invented address that the test compares but does not dereference.
    auto* texture = reinterpret_cast<HMetalTexture*>(0x4000);
    pass->GetRenderTargetDesc()->ColourTextures[0] = texture;
    EXPECT_EQ(system.GetCapture().GetScratchTexture(), nullptr) << "no render target yet";
    HuxPtr<FakeRenderTarget> target(new FakeRenderTarget);
    // A texture in the description is not enough. The lookup succeeds only after the pass has a
    // target too.
    pass->SetRenderTarget(target);
    EXPECT_EQ(system.GetCapture().GetScratchTexture(), texture);
    pass->GetRenderTargetDesc()->ColourTextures[0] = nullptr;
    EXPECT_EQ(system.GetCapture().GetScratchTexture(), texture) << "kept once found";

    system.BeginCapture(nullptr, 0);
    Quad(0, 0, 4, 4);
    EXPECT_EQ(system.DrawCaptured(kHudLayer, 0, system.EndCapture(), 0, 0)->texture0, texture);
    // The pass belongs to the script and outlives this test body, so the fake target is taken off
    // it again.
    pass->SetRenderTarget(nullptr);
}

TEST_F(PrimitiveCapture, CapturesThatCannotBePlacedCloseWithoutAHandle)
{
    struct Case
    {
        const char* what;
        float width, height;
    } const kCases[] = {
        {"no width", 0, 10},
        {"no height", 10, 0},
        {"larger than the atlas", 2000, 10},
    };
    // Each round must close its capture even though it gets no area, or records drawn afterwards
    // would still be redirected and the next round would start inside the old capture.
    for (const Case& c : kCases)
    {
        system.BeginCapture(nullptr, 0);
        Quad(0, 0, c.width, c.height);
        Quad(0, 0, c.width, c.height);
        EXPECT_EQ(system.EndCapture(), nullptr) << c.what;
        EXPECT_FALSE(system.GetCapture().IsCapturing()) << c.what;
        EXPECT_EQ(system.GetFirstCaptured(), XPrimitiveSystem::kNone) << c.what;
        EXPECT_EQ(system.GetCapture().GetRequest()[2], 1.0f) << c.what;
    }
    system.BeginCapture(nullptr, 0);
    EXPECT_EQ(system.EndCapture(), nullptr) << "nothing captured";
    // None of the refused captures may split the atlas, or space would be lost with no handle to
    // free it by.
    EXPECT_TRUE(root->IsLeaf());
}

TEST_F(PrimitiveCapture, ThreeDimensionalCapturesMeasureTheDeepLayer)
{
    system.BeginCapture(nullptr, 1);
    XPrimitive* flat = system.NewPrimitive(kHudLayer, 0);
    // In a deep capture each record goes to the scratch layer that its own second argument names,
    // 1 for deep and 0 for flat.
    XPrimitive* deep = system.NewPrimitive(kHudLayer, 1);
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(Pending(layer2D), 1u);
    EXPECT_EQ(Pending(layer3D), 1u);
    deep->type = kPrimitive_Model;
    // The model covers x from -32 to 32 and y from -16 to 16, so the area comes out 64 wide.
    deep->x = -32;
    deep->y = 16;
    deep->width = 64;
    deep->height = 32;
    XPrimitiveAtlasNode* handle = system.EndCapture();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->width, 64.0f);
    EXPECT_EQ(deep->captureNode, handle);
    // The flat record is redirected but not measured, and it gets no area.
    EXPECT_EQ(flat->captureNode, nullptr);
}

TEST_F(PrimitiveCapture, AModelBatchTakesTheMeshTheAreaAndTheCameraPosition)
{
    HuxPtr<CountedObject> mesh(new CountedObject);
    system.BeginCapture(nullptr, 1);
    XPrimitive* model = system.NewPrimitive(kHudLayer, 1);
    model->type = kPrimitive_Model;
    model->object = mesh.Get();
    model->width = 48;
    model->height = 24;
    // These three values are the camera position for the model. They are read back below from the
    // batch's uniform block, starting at byte 64.
    model->param0 = 1.5f;
    model->param1 = -2;
    model->param2 = 300;
    XPrimitiveAtlasNode* handle = system.EndCapture();
    ASSERT_NE(handle, nullptr);

    system.FlushLayer(layer3D, {}, nullptr);
    const XPrimitiveBatch& batch = system.GetLayer(layer3D)->batches[0];
    EXPECT_EQ(batch.object.Get(), mesh.Get());
    EXPECT_EQ(model->object.Get(), nullptr);
    // One reference is the test's own and the other the batch's. A third would mean that the
    // record had kept its share.
    EXPECT_EQ(References(mesh), 2u) << "taken over, not shared";
    EXPECT_EQ(model->x, handle->x);
    EXPECT_EQ(model->width, 48.0f);
    // The scissor has the size of the area, so a model that reaches past its rectangle does not
    // draw over neighbouring areas.
    EXPECT_EQ(batch.scissorWidth, 48.0f);
    EXPECT_EQ(batch.scissorHeight, 24.0f);
    EXPECT_EQ(model->captureNode, nullptr);
    const auto block = system.UniformsOf(batch);
    float camera[3];
    std::memcpy(camera, block.data() + 64, sizeof(camera));
    EXPECT_EQ(camera[0], 1.5f);
    EXPECT_EQ(camera[1], -2.0f);
    EXPECT_EQ(camera[2], 300.0f);
}

// Starts without a script or a set-up, so each test can see what SetUpCapture itself returns.
class PrimitiveCaptureSetUp : public RenderManagerFixture
{
};

TEST_F(PrimitiveCaptureSetUp, AtlasesOfMoreThan255TexelsEachWaySetUp)
{
    struct Case
    {
        int width, height;
        uint32_t result;
    } const kCases[] = {{256, 256, 1}, {255, 1024, 0}, {1024, 255, 0}, {2048, 512, 1}};
    // 256 is the smallest size accepted, and 255 is refused in either direction even when the
    // other is 1024. The last case shows that the atlas need not be square.
    for (const Case& c : kCases)
    {
        // Initialising again keeps one case's layers and atlas from standing in for the next
        // one's, which matters for the refused sizes that must report kNone.
        system.Initialise(XPrimitiveSystem::kDefaultLayerCount, 64, 0);
        UseScript(ScratchScript(c.width, c.height));
        RenderLogCapture log;
        EXPECT_EQ(system.SetUpCapture(), c.result) << c.width << " x " << c.height;
        EXPECT_EQ(system.GetCapture().IsSetUp(), c.result == 1);
        EXPECT_EQ(system.GetScratchLayer2D() != XPrimitiveSystem::kNone, c.result == 1);
        if (c.result == 1)
        {
            EXPECT_EQ(system.GetCapture().GetAtlasWidth(), static_cast<float>(c.width));
            EXPECT_EQ(system.GetCapture().GetAtlasHeight(), static_cast<float>(c.height));
        }
        else
        {
            EXPECT_NE(log.Errors().find("too small"), std::string::npos) << log.Errors();
        }
    }
}

TEST_F(PrimitiveCaptureSetUp, WithoutTheScratchPassCapturesCollectNothing)
{
    RenderLogCapture log;
    EXPECT_EQ(system.SetUpCapture(), 0u) << "no scene script";
    UseScript("Define Surface 'Atlas' Format 'ARGB8' Width 512 Height 512\n"
              "Define Surface 'AtlasDepth' Format 'DEPTH24' Width 512 Height 512\n"
              "Define Canvas 'AtlasCanvas' Colour 'Atlas' Depth 'AtlasDepth'\n"
              "Define Pass 'Other' Using Canvas 'AtlasCanvas' { 'Layer_PrimScratch' }\n");
    EXPECT_EQ(system.SetUpCapture(), 0u);
    EXPECT_EQ(system.GetCapture().SetUp(&system, "", "a", "b"), 0u);
    EXPECT_EQ(system.GetScratchLayer2D(), XPrimitiveSystem::kNone);
    EXPECT_EQ(system.GetScratchLayer3D(), XPrimitiveSystem::kNone);

    system.BeginCapture(nullptr, 0);
    // Without an atlas a primitive drawn during a capture is refused, not sent to the HUD layer,
    // where it would show up on screen. Code that draws inside a capture must therefore expect
    // null.
    EXPECT_EQ(system.AddQuad(kHudLayer, nullptr, 0, 0, 0, 0, 10, 10, 0), nullptr);
    EXPECT_EQ(system.GetLayer(kHudLayer)->count, 0u);
    EXPECT_EQ(system.EndCapture(), nullptr);
    // Closing the capture restores normal drawing even though nothing could be captured.
    EXPECT_NE(system.AddQuad(kHudLayer, nullptr, 0, 0, 0, 0, 10, 10, 0), nullptr);
}
} // namespace

TEST_F(PrimitiveCapture, AReplacedScriptTakesTheAtlasWithItAndTheNewScriptsPassServesIt)
{
    // The atlas is a pass of the script it was set up on: once another script is installed
    // (and the old one freed), the next frame must not reach the old pass, and the capture
    // is set up again on the new script's pass.
    system.BeginFrame(1, 0.0f);
    // Two frames bring the old pass past its clear, so the raised flag after the swap can only
    // come from a new count.
    system.BeginFrame(2, 0.0f);
    // Parsing the same file again makes new pass and layer objects, so a pointer kept from the old
    // script would differ although the names are equal.
    UseScript(ReadFile(BundleFile("CommonData/Scripts/SceneScript_Metal.xss")));
    system.BeginFrame(3, 0.0f);
    const XPrimitiveCapture& capture = system.GetCapture();
    ASSERT_TRUE(capture.IsSetUp());
    EXPECT_EQ(capture.GetPass(), Script()->FindPass("Pass_PrimScratch"));
    // The new pass clears once, on the first frame after the set-up.
    EXPECT_EQ(capture.GetPass()->GetClearColourFlag(), 1u);
    system.BeginFrame(4, 0.0f);
    EXPECT_EQ(capture.GetPass()->GetClearColourFlag(), 0u);

    // A script without the scratch pass: no atlas, and no scratch layer stays marked.
    UseScript("Define Pass 'Only' Using Canvas None\n{\n    'Layer'\n}\n");
    system.BeginFrame(5, 0.0f);
    EXPECT_FALSE(system.GetCapture().IsSetUp());
    EXPECT_FALSE(system.GetLayer(layer2D)->isCaptureLayer);
    EXPECT_FALSE(system.GetLayer(layer3D)->isCaptureLayer);
    // BeginCapture reports 1 even with no atlas. Only the null from EndCapture tells the caller
    // that nothing was captured.
    EXPECT_EQ(system.BeginCapture(nullptr, 0), 1u);
    EXPECT_EQ(system.EndCapture(), nullptr);
}

TEST_F(PrimitiveCapture, AScriptSwapMovesTheCaptureAtOnceAndDropsWhatTheOldAtlasWasStillToTake)
{
    // Content captured for the old atlas and not yet drawn into it.
    system.BeginFrame(1, 0.0f);
    ASSERT_EQ(system.BeginCapture(nullptr, 0), 1u);
    Quad(-20, 10, 30, 20);
    ASSERT_NE(system.EndCapture(), nullptr);
    ASSERT_EQ(Pending(layer2D), 1u);

    // The new script puts screen layers where the old scratch layers were, and its own scratch
    // pass after them.
    std::string text = "Define Pass 'Screen' Using Canvas None\n{\n";
    // One layer for each index up to the higher old scratch index, that index included, so both
    // old places now belong to the screen pass.
    for (uint32_t i = 0; i <= std::max(layer2D, layer3D); ++i)
        text += "    'L" + std::to_string(i) + "'\n";
    text += "}\n" + ScratchScript(512, 512);
    UseScript(text);

    // Between the swap and the next frame a capture already uses the new script's atlas.
    const XPrimitiveCapture& capture = system.GetCapture();
    ASSERT_TRUE(capture.IsSetUp());
    EXPECT_EQ(capture.GetScript(), Script());
    EXPECT_EQ(capture.GetPass(), Script()->FindPass("Pass_PrimScratch"));
    // The old atlas was 1024 wide, so 512 shows that the size was read again from the new pass.
    EXPECT_EQ(capture.GetAtlasWidth(), 512.0f);
    EXPECT_NE(system.GetScratchLayer2D(), layer2D);
    // What the old atlas was still to take is not drawn on the screen layer now at its place.
    EXPECT_FALSE(system.GetLayer(layer2D)->isCaptureLayer);
    // The waiting quad was meant for the old atlas. Left in place, it would appear on the screen
    // layer that now has this index.
    EXPECT_EQ(Pending(layer2D), 0u);
    EXPECT_EQ(Pending(layer3D), 0u);

    ASSERT_EQ(system.BeginCapture(nullptr, 0), 1u);
    Quad(0, 0, 10, 10);
    EXPECT_EQ(Pending(system.GetScratchLayer2D()), 1u) << "into the new scratch layer";
    EXPECT_NE(system.EndCapture(), nullptr);
}
