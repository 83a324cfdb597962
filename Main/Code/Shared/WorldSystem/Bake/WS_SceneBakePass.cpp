/*
 * Drives one named pass of the renderer's scene script for the world bake and copies its surface
 * back to memory. Every use looks the script up again through the render manager, and Bind fits
 * whichever pass it finds with the one camera kept here. Advance steps from switching the pass on
 * to seeing its surface exist. After that Draw sets the clearing for a job, and ReadBack waits for
 * the GPU before copying the texels out.
 */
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

// Follows the chain from render manager to context, named surface, image and device texture, and
// gives null as soon as one link is absent. Advance takes a non-null answer as the sign that the
// surface has been made.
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

int32_t WS_SceneBakePass::GetLayer() const
{
    SceneScript* script = Script();
    if (script == nullptr || script->FindPass(kPassName) == nullptr)
        return -1;
    return script->GetLayerIndex(kLayerName);
}

ScenePass* WS_SceneBakePass::Bind()
{
    SceneScript* script = Script();
    ScenePass* pass = script != nullptr ? script->FindPass(kPassName) : nullptr;
    const int32_t layer = GetLayer();
    if (pass == nullptr || layer < 0)
        return nullptr;
    // The camera is made once and outlives the scripts. If making it fails, the pass is still
    // returned, and the next Bind tries again.
    if (!m_pCamera)
    {
        HuxPtr<IXCamera> made;
        if (SUCCEEDED(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, made.ReceiveVoid())) &&
            made)
        {
            m_pCamera = static_cast<XCamera*>(made.Get());
            // The whole world, one texel a land pixel, y up.
            const XCameraProjection projection = {-4096.0f, 4096.0f, -2048.0f, 2048.0f, -1.0f, 1.0f, 0, 1};
            m_pCamera->SetProjection(projection);
        }
    }
    // Only the pass's camera is compared, so pass and layer must be given theirs together; a layer
    // changed alone would not be noticed here.
    if (m_pCamera && pass->GetCamera() != m_pCamera.Get())
    {
        pass->SetCamera(m_pCamera.Get());
        if (SceneLayer* drawn = script->GetLayer(uint32_t(layer)))
            drawn->SetCamera(m_pCamera.Get());
    }
    return pass;
}

int32_t WS_SceneBakePass::Advance(int32_t state)
{
    // States 0 and 1 act alike. Without a pass the state comes back unchanged, so the caller can
    // simply call again later.
    if (state == 0 || state == 1)
    {
        if (Bind() == nullptr)
            return state;
        Switch(true);
        return 2;
    }
    // The surface is looked for no earlier than the call after the one that switched the pass on,
    // so reaching 3 from 0 takes at least two calls. State 3 falls through unchanged.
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
    // The flag above is set even when no pass is found, so IsOn tells what was last asked for, not
    // what the pass is doing.
    if (ScenePass* pass = Bind())
        pass->SetEnabled(on ? 1 : 0);
}

void WS_SceneBakePass::Draw(const BakeJob& job, uint32_t frameWait)
{
    ScenePass* pass = Bind();
    if (pass == nullptr)
        return;
    if (job.type == BakeJob::kClear && frameWait == 0)
    {
        const SceneColour clear = {0.0f, 0.0f, 0.0f, 0.0f};
        pass->SetClearColour(&clear);
        pass->SetClearColourFlag(1);
    }
    else
    {
        // The flag stays on the pass between draws, so it has to be taken off again, or later jobs
        // and later frames of a clear job would wipe what is already on the surface.
        pass->SetClearColourFlag(0);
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
    // Rows are packed at 4 bytes a texel, so image must hold width * height * 4 bytes: 8192 x 4096
    // needs 134217728. A result of 0 from the copy means success.
    return texture->GetBytes(image, size_t(width) * 4, HMetalRegion{0, 0, width, height}, 0) == 0;
}
