// The post-processor over the start-up's render manager and the bundle's scene script: the
// activation sets the layers' cameras once and again only after a display change (never every
// frame), the scene script's depth clears reach the depth context, and the deferred renderer
// switches the manager's lighting mode.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/Render/DeferredRenderer.h"
#include "Skurls/Render/PostProcessor.h"
#include "Skurls/Render/SceneScriptMan.h"
#include "XBase/HuxStartup.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSNew.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XGroup.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/uniforms/XUniform.h"
#include "XS/uniforms/XUniformInstance.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/IXResourceInstance.h"
#include "host/NSBundle.h"

namespace
{
class PostProcessorPassesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The activation makes its cameras by class id, as the program does once its classes are
        // registered at start-up.
        HuxRegisterClasses();
        host::NSBundle::mainBundle().SetBundlePath(HUX_BUNDLE_SOURCE_DIR);
        PostProcessor::DestroyInstance();
        DeferredRenderer::DestroyInstance();
    }
    void TearDown() override
    {
        PostProcessor::DestroyInstance();
        DeferredRenderer::DestroyInstance();
        host::NSBundle::mainBundle().SetBundlePath("");
    }
};

TEST_F(PostProcessorPassesTest, ActivationRunsOnceAndAgainOnlyAfterADisplayChange)
{
    GameShell shell;
    ASSERT_EQ(shell.CreateApplication(), S_OK);
    XMetalRenderManager* manager = XMetalRenderManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    SceneScript* script = manager->GetSceneScript();
    ASSERT_NE(script, nullptr);
    PostProcessor* post = PostProcessor::GetInstance();
    post->Initialise();
    for (int i = 0; i < 5; ++i)
        post->Update(float(i) / 60.0f);
    EXPECT_EQ(post->GetActivationCount(), 1u);
    EXPECT_FALSE(post->IsActiveDirty());
    EXPECT_FALSE(post->AreLayersDirty());
    SceneLayer* gui = script->FindLayer("PostProcessA:PPL_GUI_NEW");
    ASSERT_NE(gui, nullptr);
    XCamera* guiCamera = gui->GetCamera();
    EXPECT_NE(guiCamera, nullptr);

    post->OnDisplayChanged(640, 360, 0);
    post->Update(6.0f / 60.0f);
    post->Update(7.0f / 60.0f);
    EXPECT_EQ(post->GetActivationCount(), 2u);
    EXPECT_NE(gui->GetCamera(), nullptr);
}

// The start-up bundle (the combine and effect resources) in the graphical resource manager, as
// the game flow loads it; gone, with the post-processor that instanced from it, at scope end.
struct StartupBundle
{
    static constexpr const char* kName = "bootBundles:/Startup.bdl";
    StartupBundle()
    {
        std::ifstream file(std::string(HUX_BUNDLE_SOURCE_DIR) + "/DataIOS/Bundles/Startup.bdl", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        loaded = !bytes.empty() && resources->LoadBundle(kName, bytes.data(), uint32_t(bytes.size())) == S_OK;
    }
    ~StartupBundle()
    {
        PostProcessor::DestroyInstance();
        resources->UnloadBundle(kName);
    }
    XGraphicalResourceManager* resources = XGraphicalResourceManager::GetInstance();
    bool loaded = false;
};

// The background nodes placed under the combine resource draw only while the backdrop pass is
// on: hidden while no level backdrop is loaded, shown the frame after the world switches the
// pass on, hidden again the frame after it goes off. The combine pass itself keeps drawing.
TEST_F(PostProcessorPassesTest, TheCombinesBackgroundNodesFollowTheBackdropPass)
{
    GameShell shell;
    ASSERT_EQ(shell.CreateApplication(), S_OK);
    XMetalRenderManager* manager = XMetalRenderManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    ScenePass* backdrop = manager->GetSceneScript()->FindPass("DRP_TransBG");
    ASSERT_NE(backdrop, nullptr);
    const StartupBundle bundle;
    ASSERT_TRUE(bundle.loaded);
    PostProcessor* post = PostProcessor::GetInstance();
    post->Initialise();
    post->Update(0.0f);
    IXResourceInstance* combine = post->GetCombineResource();
    ASSERT_NE(combine, nullptr);
    HuxPtr<IXResourceInstance> nodes[2];
    for (HuxPtr<IXResourceInstance>& node : nodes)
    {
        ASSERT_EQ(QueryGraphicalResource(PostProcessor::kEffectsResource, node.Receive(),
                                         "PostProcessA:CombineLayers", 0),
                  S_OK);
        ASSERT_EQ(combine->AddChild(node.Get(), nullptr), S_OK);
        ASSERT_NE(node->GetVisibility(), 0u) << "placed shown";
    }
    const struct
    {
        uint8_t enabled;
        bool shown;
    } frames[] = {{0, false}, {1, true}, {1, true}, {0, false}, {1, true}};
    float time = 0.0f;
    for (const auto& frame : frames)
    {
        backdrop->SetEnabled(frame.enabled);
        post->Update(time += 1.0f / 60.0f);
        for (const HuxPtr<IXResourceInstance>& node : nodes)
            EXPECT_EQ(node->GetVisibility() != 0, frame.shown) << "backdrop pass " << int(frame.enabled);
        EXPECT_NE(combine->GetVisibility(), 0u) << "the combination itself always draws";
    }
    backdrop->SetEnabled(0);
    for (HuxPtr<IXResourceInstance>& node : nodes)
        combine->RemoveChild(node.Get());
}

TEST_F(PostProcessorPassesTest, TheScriptsDepthClearsReachTheDepthContext)
{
    GameShell shell;
    ASSERT_EQ(shell.CreateApplication(), S_OK);
    XMetalRenderManager* manager = XMetalRenderManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    SceneLayer* layer = manager->GetSceneScript()->FindLayer("UIPass:PPL_NEWGUI_1");
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->GetFunctionCallCount(), 1u);
    SceneFunctionBinding* binding = layer->GetFunctionCallBinding(0);
    ASSERT_NE(binding->Function, nullptr);
    const uint32_t clears = manager->GetDepthClearCount();
    uint32_t state = 0;
    EXPECT_EQ(binding->Function(binding, layer->GetFunctionCallArgument(0), &state), S_OK);
    EXPECT_EQ(state & 0x2u, 0x2u);
    EXPECT_EQ(manager->GetDepthClearCount(), clears + 1);
    EXPECT_EQ(manager->GetDepthClearMode(), 2u);
}

TEST_F(PostProcessorPassesTest, PendingLayerItemsAreAddedOnceTheScriptIsIn)
{
    GameShell shell;
    ASSERT_EQ(shell.CreateApplication(), S_OK);
    XMetalRenderManager* manager = XMetalRenderManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    SceneLayer* layer = manager->GetSceneScript()->FindLayer("PostProcessA:PPL_Debug");
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->GetGroup(), nullptr);
    const uint32_t before = layer->GetGroup()->GetChildCount();
    HuxPtr<XGroup> a = XSMakeByRecord<XGroup>(), b = XSMakeByRecord<XGroup>();
    SceneScriptMan::AddPendingLayerItems(layer->GetIndex(), {HuxPtr<IXSerializable>(a.Get()),
                                                             HuxPtr<IXSerializable>(b.Get())});
    // A layer the script lacks drops its items.
    SceneScriptMan::AddPendingLayerItems(100000u, {HuxPtr<IXSerializable>(a.Get())});
    EXPECT_EQ(SceneScriptMan::ApplyPendingLayerItems(manager), 2u);
    EXPECT_EQ(layer->GetGroup()->GetChildCount(), before + 2);
    EXPECT_EQ(SceneScriptMan::GetPendingCount(), 0u);
    // Applied once only.
    EXPECT_EQ(SceneScriptMan::ApplyPendingLayerItems(manager), 0u);
}

TEST_F(PostProcessorPassesTest, TheDeferredModeReachesTheManagersControllerOnce)
{
    GameShell shell;
    ASSERT_EQ(shell.CreateApplication(), S_OK);
    XMetalRenderManager* manager = XMetalRenderManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    XDeferredModeController* controller = manager->GetDeferredController();
    const uint32_t changes = controller->GetChangeCount();
    const uint32_t expected = changes + (controller->GetMode() ? 0u : 1u);
    DeferredRenderer* deferred = DeferredRenderer::GetInstance();
    deferred->SetDeferredMode(true);
    EXPECT_EQ(controller->GetChangeCount(), changes) << "not before Initialise";
    deferred->Initialise();
    deferred->SetDeferredMode(true);
    EXPECT_TRUE(controller->GetMode());
    EXPECT_FALSE(controller->IsForwardOn());
    EXPECT_EQ(controller->GetChangeCount(), expected);
    deferred->SetDeferredMode(true);
    EXPECT_EQ(controller->GetChangeCount(), expected);
}
} // namespace

// The draw writes a shader's uniform only through the uniform instance that binds it (a bare
// uniform in the list is never given its place in the layout, and the effect pass then drew with
// every intensity 0): each of the effect pass's four uniforms is bound so, under its own name.
TEST_F(PostProcessorPassesTest, TheEffectPassBindsEachUniformThroughAUniformInstance)
{
    GameShell shell;
    ASSERT_EQ(shell.CreateApplication(), S_OK);
    PostProcessor* post = PostProcessor::GetInstance();
    post->Initialise();
    // The callback of the effect resource, as its instance's creation calls it.
    ASSERT_EQ(PostProcessor::CreateEffectsGeometry(nullptr), S_OK);
    FullScreenPass& pass = post->GetEffectsPass();
    ASSERT_TRUE(pass.IsBuilt());
    const auto& uniforms = pass.shader->m_uniforms;
    std::vector<std::string> names;
    for (uint32_t i = 0; i < uniforms.GetCount(); ++i)
    {
        auto* bound = XSCast<XUniformInstance>(XContainer::FromSerializable(uniforms.GetElementsAs<IXSerializable*>()[i]));
        ASSERT_NE(bound, nullptr) << "uniform " << i << " is not bound through an instance";
        ASSERT_NE(bound->GetContents(), nullptr);
        names.emplace_back(static_cast<const char*>(bound->GetContents()->m_name));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"fEffectMode", "fSepiaColour", "fTintColour", "fVignetteAlpha"}));
}
