// The editor's pick on the Vulkan device in run mode 1: the world system's editor render step
// draws the silhouettes into the bundle script's "EditorMouseSelection" pass, the render manager
// draws the frame, the next step reads the selection surface back and decodes the pixel under
// the point. Group markers of a white icon, drawn one world unit a pixel (the pass's camera),
// with render ids 1, 2 and 65,537 and a prefab holding one; then a display change to a smaller
// editor view.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "HUX/src/XRender/metal/MetalDeviceTestKit.h"
#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "WorldSystem/Driver/WS_SilhouetteRenderer.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XMath/XMatrix4.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/textures/XTextureMap.h"

namespace
{
constexpr uint16_t kGroup = 2011;
constexpr uint16_t kPrefab = 2008;

class SilhouettesOnTheDevice : public MetalDeviceTest::VulkanDeviceTest
{
protected:
    void SetUp() override
    {
        VulkanDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        XID_TypeIDSystem::Shutdown();
        ASSERT_NE(XID_TypeIDSystem::GetInstance(), nullptr);
        HuxRegisterClasses();
        manager =
            static_cast<XMetalRenderManager*>(static_cast<IXTypedObject*>(XMetalRenderManager::Create()));
        DisplayModeRecord mode;
        mode.Width = 64;
        mode.Height = 64;
        manager->SetPendingDisplayMode(mode);
        ASSERT_EQ(manager->Initialise(nullptr, nullptr, nullptr), S_OK);
        script = NodeTest::BundleSceneScript(64, 64);
        manager->SetSceneScript(script.Get());

        // The editor's first start-up makes the silhouette renderer.
        WS_System* world = WS_System::GetInstance();
        world->SetDefaults();
        ASSERT_TRUE(world->Initialise(1, "data:", 0));
        world->GetWorldSceneGraph().Initialise();
        NodeTest::FreshRenderIds();
        world->SetEditorRenderModeBitmask(0xFFFFFFFFu);
        silhouette = world->GetSilhouetteRenderer();
        ASSERT_NE(silhouette, nullptr);

        HuxPtr<IXCamera> made;
        ASSERT_TRUE(SUCCEEDED(
            Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, made.ReceiveVoid())));
        camera = static_cast<XCamera*>(made.Get());
        script->FindPass(WS_SilhouetteRenderer::kPassName)->SetCamera(camera.Get());
        script->FindLayer("EditorMouseSelection:WE_SelectionLayer")->SetCamera(camera.Get());
        ShowEditor(64, 32);

        // A white icon: the silhouette keeps the colour it is drawn in.
        TextureDesc desc;
        desc.pixelFormat = 29;
        desc.width = desc.height = 4;
        white = HMetalDevice::GetInstance()->CreateTexture(nullptr, desc);
        ASSERT_NE(white, nullptr);
        const std::vector<uint8_t> texels(64, 255);
        white->ReplaceBytes({0, 0, 4, 4}, 0, texels.data(), 16);
        textures.emplace();
        // Markers take the icon's size: 4 x 2 units, so a marker at y = 0 shows only in row 0.
        textures->byIndex[1001] = {white, 4, 2, {0.0f, 0.0f, 1.0f, 1.0f}, 0};
    }

    void TearDown() override
    {
        if (manager)
        {
            HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
            textures.reset();
            WS_System* world = WS_System::GetInstance();
            world->GetWorldSceneGraph().Reset();
            NodeTest::FreshRenderIds();
            // The renderer lets go of the script's pass before the script goes.
            world->SetDefaults();
            HMetalDevice::GetInstance()->ReleaseTexture(white);
            manager->SetSceneScript(nullptr);
            manager->Shutdown();
            manager.Reset();
            script.Reset();
            camera.Reset();
            XID_TypeIDSystem::Shutdown();
        }
        VulkanDeviceTest::TearDown();
    }

    // The editor view (and the selection camera over it, one world unit a pixel, y up), then
    // the display change.
    void ShowEditor(uint32_t width, uint32_t height)
    {
        SceneViewport view;
        view.width = static_cast<float>(width);
        view.height = static_cast<float>(height);
        script->FindPass(WS_SilhouetteRenderer::kEditorPassName)->SetViewport(view);
        const XCameraProjection projection = {0.0f, view.width, 0.0f, view.height, -1.0f, 1.0f, 1, 0};
        camera->SetProjection(projection);
        WS_System::GetInstance()->RefreshRenderTargets();
    }

    // A group marker of the graph centred on (x, y), 4 x 2 units (its icon's size), its render
    // id taken and its icon found as the editor's draws take them.
    WS_SGNodeBase* Marker(WS_SceneGraph& graph, uint32_t tier, float x, float y)
    {
        WS_SGNodeBase* node = graph.CreateNode(kGroup, 0, nullptr, true, true);
        EXPECT_NE(node, nullptr);
        if (node == nullptr)
            return nullptr;
        node->SetTier(tier);
        Place(node, x, y);
        node->Render();
        node->Render();
        return node;
    }
    static void Place(WS_SGNodeBase* node, float x, float y)
    {
        node->SetTranslation(x, y);
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        node->__ED_Update(kWSDirty_All, true, identity, 0.0f);
    }

    // One editor frame as the program runs it, the GPU finished after it.
    void Frame()
    {
        bool rendered = false;
        ASSERT_TRUE(WS_System::GetInstance()->Render(&rendered));
        HMetalDevice::GetInstance()->WaitUntilQueueIdle(HMetalDevice::kReadBackWaitMs);
    }

    // The two frames of a pick; how many times the callback ran and what it answered last.
    int Pick(float x, float y, WS_SGNodeBase** answer)
    {
        int calls = 0;
        silhouette->RenderPass(x, y,
                               [&](WS_SGNodeBase* node)
                               {
                                   ++calls;
                                   *answer = node;
                               });
        Frame();
        EXPECT_TRUE(silhouette->IsPassEnabled());
        Frame();
        return calls;
    }

    struct Case
    {
        float x, y;
        WS_SGNodeBase* node;
    };
    void ExpectPicks(const std::vector<Case>& cases)
    {
        for (const Case& c : cases)
        {
            WS_SGNodeBase* answer = reinterpret_cast<WS_SGNodeBase*>(1);
            EXPECT_EQ(Pick(c.x, c.y, &answer), 1) << c.x << ", " << c.y;
            EXPECT_EQ(answer, c.node) << c.x << ", " << c.y;
        }
    }

    // The size of the selection surface's texture as the render context holds it.
    void SurfaceSize(uint32_t* width, uint32_t* height) const
    {
        XTextureMap* map = manager->GetRenderContext()->FindRenderTexture("DRS_Selection");
        const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
        ASSERT_NE(image, nullptr);
        ASSERT_EQ(image->m_name, "DRS_Selection");
        ASSERT_NE(image->m_texture, nullptr);
        *width = image->m_width;
        *height = image->m_height;
    }

    HuxPtr<XMetalRenderManager> manager;
    HuxPtr<SceneScript> script;
    HuxPtr<XCamera> camera;
    HMetalTexture* white = nullptr;
    std::optional<NodeTest::FakeTextures> textures;
    WS_SilhouetteRenderer* silhouette = nullptr;
};

TEST_F(SilhouettesOnTheDevice, EachPickAnswersTheNodeDrawnThereAndFollowsADisplayChange)
{
    WS_SceneGraph& world = WS_System::GetInstance()->GetWorldSceneGraph();
    // Markers one pixel high on the pass, in the bottom and the top rows.
    WS_SGNodeBase* a = Marker(world, 1, 4.0f, 0.0f);
    WS_SGNodeBase* b = Marker(world, 3, 12.0f, 32.0f);
    ASSERT_EQ(a->GetRenderID(), 1u);
    ASSERT_EQ(b->GetRenderID(), 2u);
    XUID& ids = WS_System::GetInstance()->GetMouseSelectionUID();
    for (uint32_t id = 3; id <= 65536; ++id)
        ids.ReserveID(id);
    // Its low 16 bits are a's.
    WS_SGNodeBase* far = Marker(world, 2, 22.0f, 12.0f);
    ASSERT_EQ(far->GetRenderID(), 65537u);
    auto* prefab = dynamic_cast<WS_SGNodePrefab*>(world.CreateNode(kPrefab, 0, nullptr, true, true));
    ASSERT_NE(prefab, nullptr);
    ASSERT_TRUE(prefab->GetLocalSceneGraph()->Initialise());
    WS_SGNodeBase* inner = Marker(*prefab->GetLocalSceneGraph(), 2, 32.0f, 12.0f);
    ASSERT_NE(inner->GetRenderID(), 0u);

    uint32_t width = 0, height = 0;
    SurfaceSize(&width, &height);
    EXPECT_EQ(width, 64u);
    EXPECT_EQ(height, 32u);
    ExpectPicks({{3.5f, 0.0f, a},
                 {11.0f, 31.9f, b},
                 {21.5f, 11.5f, far},
                 {31.0f, 12.0f, prefab},
                 {50.0f, 20.0f, nullptr},
                 {3.5f, 1.0f, nullptr}});

    // Outside the pass nothing is called, and the pass is left off.
    for (const Case c : {Case{-0.5f, 0.0f, nullptr}, Case{64.0f, 0.0f, nullptr}, Case{0.0f, 32.0f, nullptr},
                         Case{0.0f, -1.0f, nullptr}})
    {
        WS_SGNodeBase* answer = nullptr;
        EXPECT_EQ(Pick(c.x, c.y, &answer), 0) << c.x << ", " << c.y;
    }

    // A display change: the surface and the buffer take the new editor view's size.
    ShowEditor(40, 20);
    EXPECT_EQ(silhouette->GetWidth(), 40u);
    EXPECT_EQ(silhouette->GetHeight(), 20u);
    EXPECT_EQ(silhouette->GetPickBuffer().size(), 40u * 20u * 4u);
    EXPECT_TRUE(silhouette->IsPickPending());
    SurfaceSize(&width, &height);
    EXPECT_EQ(width, 40u);
    EXPECT_EQ(height, 20u);
    Place(b, 12.0f, 20.0f);
    ExpectPicks({{11.0f, 19.5f, b}, {21.5f, 11.5f, far}, {3.0f, 0.5f, a}});
    WS_SGNodeBase* answer = nullptr;
    EXPECT_EQ(Pick(11.0f, 31.0f, &answer), 0) << "outside the smaller view";
}
TEST_F(SilhouettesOnTheDevice, ACallbackThatAsksForAnotherPickHasItAnsweredNext)
{
    WS_SceneGraph& world = WS_System::GetInstance()->GetWorldSceneGraph();
    WS_SGNodeBase* a = Marker(world, 1, 4.0f, 0.0f);
    WS_SGNodeBase* b = Marker(world, 3, 12.0f, 32.0f);
    std::vector<WS_SGNodeBase*> answers;
    // The editor's callback starts the next pick from inside the answer, and still uses what it
    // holds afterwards.
    const std::string held(64, 'x');
    silhouette->RenderPass(3.5f, 0.0f,
                           [this, &answers, held](WS_SGNodeBase* node)
                           {
                               answers.push_back(node);
                               silhouette->RenderPass(11.0f, 31.5f,
                                                      [&answers](WS_SGNodeBase* next) { answers.push_back(next); });
                               EXPECT_EQ(held.size(), 64u);
                           });
    Frame();
    Frame();
    EXPECT_TRUE(silhouette->IsPassEnabled()) << "the second pick's silhouettes are drawn";
    Frame();
    EXPECT_EQ(answers, (std::vector<WS_SGNodeBase*>{a, b}));
    Frame();
    EXPECT_EQ(answers.size(), 2u) << "each callback is called once";
}

TEST_F(SilhouettesOnTheDevice, ACallbackThatResetsTheRendererLeavesThePassOffAndPicksAgain)
{
    WS_SceneGraph& world = WS_System::GetInstance()->GetWorldSceneGraph();
    WS_SGNodeBase* a = Marker(world, 1, 4.0f, 0.0f);
    int calls = 0;
    // What a world reset does to the renderer (WS_System::SetDefaults), from inside the answer.
    silhouette->RenderPass(3.5f, 0.0f,
                           [this, &calls](WS_SGNodeBase*)
                           {
                               ++calls;
                               silhouette->Reset();
                           });
    Frame();
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(script->FindPass(WS_SilhouetteRenderer::kPassName)->IsEnabled());
    ExpectPicks({{3.5f, 0.0f, a}});
}

TEST_F(SilhouettesOnTheDevice, AHalfTransparentEdgeOverAnotherNodePicksNeither)
{
    // Icons whose left half is half transparent: where one marker's soft half lies over
    // another's solid half the two colours blend, and the blend of ids 1 and 3 reads as id 2.
    TextureDesc desc;
    desc.pixelFormat = 29;
    desc.width = desc.height = 4;
    HMetalTexture* soft = HMetalDevice::GetInstance()->CreateTexture(nullptr, desc);
    ASSERT_NE(soft, nullptr);
    std::vector<uint8_t> texels(64, 255);
    for (uint32_t row = 0; row < 4; ++row)
        for (uint32_t column = 0; column < 2; ++column)
            texels[(row * 4 + column) * 4 + 3] = 128;
    soft->ReplaceBytes({0, 0, 4, 4}, 0, texels.data(), 16);
    textures->byIndex[1001].handle = soft;

    WS_SceneGraph& world = WS_System::GetInstance()->GetWorldSceneGraph();
    WS_SGNodeBase* under = Marker(world, 2, 10.0f, 10.0f);
    WS_SGNodeBase* between = Marker(world, 2, 40.0f, 20.0f);
    WS_SGNodeBase* over = Marker(world, 2, 12.0f, 10.0f);
    ASSERT_EQ(under->GetRenderID(), 1u);
    ASSERT_EQ(between->GetRenderID(), 2u);
    ASSERT_EQ(over->GetRenderID(), 3u);
    ExpectPicks({{10.5f, 10.0f, nullptr}, {13.0f, 10.0f, over}, {41.0f, 20.0f, between}});

    HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
    textures->byIndex[1001].handle = white;
    HMetalDevice::GetInstance()->ReleaseTexture(soft);
}
TEST_F(SilhouettesOnTheDevice, AnEmptyEditorViewAnswersNoPickAndTheNextDisplayChangeRestoresThem)
{
    WS_SceneGraph& world = WS_System::GetInstance()->GetWorldSceneGraph();
    WS_SGNodeBase* a = Marker(world, 1, 4.0f, 0.0f);
    // Before the editor's view is laid out it has no size.
    ShowEditor(0, 0);
    EXPECT_TRUE(silhouette->GetPickBuffer().empty());
    WS_SGNodeBase* answer = nullptr;
    EXPECT_EQ(Pick(0.0f, 0.0f, &answer), 0);
    ShowEditor(64, 32);
    ExpectPicks({{3.5f, 0.0f, a}});
}
} // namespace
