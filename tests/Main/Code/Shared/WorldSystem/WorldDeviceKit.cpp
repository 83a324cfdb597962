/*
 * Runs the render manager on the bundle's scene script at 64 by 64 and lends the level kit's
 * textures real device textures for the length of a test. StartRenderer records in kept what it
 * replaces, and StopRenderer puts it back from there, so the two belong in pairs. StartBaking and
 * StopBaking wrap that pair with the land texture scale and the baker's pass, and BakeFrame
 * advances the bake and renders one frame.
 */
#include "WorldDeviceKit.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Random/RandomLevelKit.h"
#include "WorldSystem/Bake/WS_Baker.h"
#include "WorldSystem/Bake/WS_SceneBakePass.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Resources/WSRM_Manager.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Texture.h"
#include "XBase/HuxStartup.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"

namespace WorldDeviceKit
{
namespace
{
// The game's command that switches a one-frame pass off once it has drawn.
HRESULT DisableActivePass(SceneFunctionBinding*, const XString&, uint32_t*)
{
    // With no current pass there is nothing to switch off, and the command still reports success.
    if (ScenePass* pass = XMetalRenderManager::GetInstance()->GetCurrentPass())
        pass->SetEnabled(0);
    return S_OK;
}

HRESULT NoEffect(SceneFunctionBinding*, const XString&, uint32_t*)
{
    return S_OK;
}
} // namespace

// Resource indices start at 1 here, so the loop asks for 1 to 4; a missing manager counts as
// missing textures.
bool WorldOnTheDevice::HasKitTextures()
{
    WSRM_Manager* textures = WSRM_System::GetInstance()->GetManager(RandomKit::kTextureKind);
    for (uint32_t i = 0; i < kTextures; ++i)
        if (textures == nullptr || textures->GetAt(i + 1) == nullptr)
            return false;
    return true;
}

// A failed ASSERT leaves only this function, so callers must check HasFatalFailure before going
// on. StopRenderer can still clean up a start that broke off after the manager was made.
void WorldOnTheDevice::StartRenderer(const uint8_t (*colours)[4])
{
    ASSERT_TRUE(RandomKit::EnsureTestTheme());
    ASSERT_TRUE(HasKitTextures());
    HuxRegisterClasses();
    manager = static_cast<XMetalRenderManager*>(static_cast<IXTypedObject*>(XMetalRenderManager::Create()));
    DisplayModeRecord mode;
    mode.Width = 64;
    mode.Height = 64;
    manager->SetPendingDisplayMode(mode);
    ASSERT_EQ(manager->Initialise(nullptr, nullptr, nullptr), S_OK);
    std::ifstream file(std::string(WS_TEST_BUNDLE_DIR) + "/CommonData/Scripts/SceneScript_Metal.xss");
    std::stringstream text;
    text << file.rdbuf();
    script = new SceneScript(64, 64);
    // The commands are registered before Parse, so their names are already known when the script
    // text is read.
    ASSERT_TRUE(SUCCEEDED(script->RegisterFunction(&DisableActivePass, "DisableActivePass")));
    for (const char* name : {"ClearZ", "EnableAlphaWrite", "DisableAlphaWrite"})
        ASSERT_TRUE(SUCCEEDED(script->RegisterFunction(&NoEffect, name)));
    ASSERT_TRUE(SUCCEEDED(script->Parse(text.str().c_str())));
    manager->SetSceneScript(script.Get());

    // The kit's textures stand in for the GPU; here each is a real texture of its colour.
    WSRM_Manager* textures = WSRM_System::GetInstance()->GetManager(RandomKit::kTextureKind);
    for (uint32_t i = 0; i < kTextures; ++i)
    {
        auto* resource = static_cast<WSRM_Texture*>(textures->GetAt(i + 1));
        ASSERT_NE(resource, nullptr);
        TextureDesc desc;
        desc.pixelFormat = 29; // RGBA8
        desc.width = desc.height = 4;
        HMetalTexture* texture = HMetalDevice::GetInstance()->CreateTexture(nullptr, desc);
        ASSERT_NE(texture, nullptr);
        std::vector<uint8_t> texels;
        for (int t = 0; t < 16; ++t)
            texels.insert(texels.end(), colours[i], colours[i] + 4);
        // The last argument is the row pitch: 4 texels of 4 bytes make 16, and the 16 texels fill
        // 64 bytes.
        texture->ReplaceBytes({0, 0, 4, 4}, 0, texels.data(), 16);
        // The old handle and size must be read before the two setters below overwrite them. If a
        // later texture fails, only the entries recorded so far are restored.
        kept[i] = {resource, resource->GetAPIHandle(), resource->GetWidth(), resource->GetHeight(), texture};
        resource->SetAPIHandle(texture);
        resource->SetSize(kDrawnSize, kDrawnSize);
    }
}

void WorldOnTheDevice::StopRenderer()
{
    if (!manager)
        return;
    // The GPU may still be reading the textures released below, so its work has to finish first.
    HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
    for (Kept& k : kept)
        if (k.resource != nullptr)
        {
            // The old handle goes back before the release, so the resource does not keep pointing
            // at a released texture.
            k.resource->SetAPIHandle(k.handle);
            k.resource->SetSize(k.width, k.height);
            HMetalDevice::GetInstance()->ReleaseTexture(k.texture);
            k = Kept{};
        }
    manager->SetSceneScript(nullptr);
    manager->Shutdown();
    manager.Reset();
    script.Reset();
}
void WorldOnTheDevice::StartBaking(float scale, const uint8_t (*colours)[4])
{
    ASSERT_TRUE(RandomKit::EnsureTestTheme());
    HuxRegisterClasses();
    m_scale = WS_System::GetLandTextureScale();
    WS_System::SetLandTextureScale(scale);
    WS_System::GetInstance()->GetWorldSceneGraph().Clear();
    StartRenderer(colours);
    // A fatal failure inside StartRenderer returns only to here; without this check the baker
    // would be set up on a half-started renderer.
    if (::testing::Test::HasFatalFailure())
        return;
    baker = WS_System::GetInstance()->GetBaker();
    ASSERT_NE(baker, nullptr);
    baker->SetBakePass(std::make_unique<WS_SceneBakePass>());
}

void WorldOnTheDevice::StopBaking()
{
    if (!IsRendererStarted())
        return;
    HMetalDevice::GetInstance()->WaitUntilGpuIdle(HMetalDevice::kReadBackWaitMs);
    if (baker != nullptr)
    {
        baker->ClearJobs();
        baker->SetBakePass(nullptr);
    }
    StopRenderer();
    WS_System::SetLandTextureScale(m_scale);
    RandomKit::EndLevelTest();
}

void WorldOnTheDevice::BakeFrame()
{
    // A call either advances the pass set-up or processes jobs, not both, so a test needs at least
    // one extra frame before its first job when the pass is not ready.
    if (!baker->IsBakePassReady())
        baker->UpdateBakePassState();
    else
        baker->ProcessBakeJobs();
    ASSERT_EQ(manager->RenderFrame(-1, -1, 1.0f / 60), S_OK);
    HMetalDevice::GetInstance()->WaitUntilQueueIdle(HMetalDevice::kReadBackWaitMs);
}

RandomKit::NodeSpec TextureNode(uint16_t index, uint16_t texture, int tier, float x, float y)
{
    RandomKit::NodeSpec node(2005, index, 0, RandomKit::Full(RandomKit::kTextureKind, texture), x, y);
    node.tier = tier;
    return node;
}
} // namespace WorldDeviceKit
