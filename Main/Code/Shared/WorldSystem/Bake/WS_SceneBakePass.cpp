#include "WorldSystem/Bake/WS_SceneBakePass.h"

#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/context/IXRenderContext.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/textures/XTextureMap.h"

namespace
{
SceneScript* Script()
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    return renderer != nullptr ? renderer->GetSceneScript() : nullptr;
}

const HMetalTexture* BakeTexture()
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    IXMetalRenderContext* context = renderer != nullptr ? renderer->GetRenderContext() : nullptr;
    XTextureMap* map = context != nullptr ? context->FindRenderTexture(WS_SceneBakePass::kSurfaceName) : nullptr;
    const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    return image != nullptr ? static_cast<const HMetalTexture*>(image->m_texture) : nullptr;
}
} // namespace

WS_SceneBakePass::WS_SceneBakePass() = default;

WS_SceneBakePass::~WS_SceneBakePass() = default;

int32_t WS_SceneBakePass::Advance(int32_t state)
{
    if (state == 0 || state == 1)
    {
        SceneScript* script = Script();
        m_pPass = script != nullptr ? script->FindPass(kPassName) : nullptr;
        m_layer = script != nullptr ? script->GetLayerIndex(kLayerName) : -1;
        if (m_pPass == nullptr || m_layer < 0)
            return state;
        if (!m_pCamera)
        {
            HuxPtr<IXCamera> made;
            if (SUCCEEDED(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, made.ReceiveVoid())) &&
                made)
                m_pCamera = static_cast<XCamera*>(made.Get());
        }
        if (m_pCamera)
        {
            // The whole world, one texel a land pixel, y up.
            const XCameraProjection projection = {-4096.0f, 4096.0f, -2048.0f, 2048.0f, -1.0f, 1.0f, 0, 1};
            m_pCamera->SetProjection(projection);
            m_pPass->SetCamera(m_pCamera.Get());
            if (SceneLayer* layer = script->GetLayer(uint32_t(m_layer)))
                layer->SetCamera(m_pCamera.Get());
        }
        Switch(true);
        return 2;
    }
    if (state == 2 && BakeTexture() != nullptr)
    {
        Switch(false);
        return 3;
    }
    return state;
}

void WS_SceneBakePass::Switch(bool on)
{
    // The pass switches itself off once it has drawn; the bake keeps whether a job is running.
    m_on = on;
    if (m_pPass != nullptr)
        m_pPass->SetEnabled(on ? 1 : 0);
}

void WS_SceneBakePass::Draw(const BakeJob& job, uint32_t frameWait)
{
    if (m_pPass == nullptr)
        return;
    if (job.type == BakeJob::kClear && frameWait == 0)
    {
        const SceneColour clear = {0.0f, 0.0f, 0.0f, 0.0f};
        m_pPass->SetClearColour(&clear);
        m_pPass->SetClearColourFlag(1);
    }
    else
    {
        m_pPass->SetClearColourFlag(0);
    }
}

bool WS_SceneBakePass::ReadBack(uint8_t* image, uint32_t width, uint32_t height)
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    // A GPU that never finishes fails the job rather than the frame loop.
    if (!device->WaitUntilQueueIdle(kReadBackTimeoutMs))
        return false;
    const HMetalTexture* texture = BakeTexture();
    if (texture == nullptr)
        return false;
    return texture->GetBytes(image, size_t(width) * 4, HMetalRegion{0, 0, width, height}, 0) == 0;
}
