// The selection pass's surfaces on the GPU: made again at the pick buffer's size when the editor
// view changes, and read back into the pick buffer once the silhouettes are drawn.
#include <algorithm>

#include "WorldSystem/Driver/WS_SilhouetteRenderer.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/passes/XMetalRenderPasses.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/textures/XTextureMap.h"

namespace
{
// The context's render texture of exactly that name (its fallback texture does not count).
XImage* OwnImage(IXMetalRenderContext* context, const char* name)
{
    XTextureMap* map = context != nullptr ? context->FindRenderTexture(name) : nullptr;
    XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    return image != nullptr && image->m_name == name ? image : nullptr;
}

int16_t SurfaceSize(uint32_t size)
{
    return static_cast<int16_t>(std::min<uint32_t>(size, 32767u));
}
} // namespace

const SceneCanvas* WS_SilhouetteRenderer::PassCanvas() const
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    SceneScript* script = renderer != nullptr ? renderer->GetSceneScript() : nullptr;
    const ScenePass* pass = script != nullptr ? script->FindPass(kPassName) : nullptr;
    return pass != nullptr ? script->GetCanvasAt(pass->GetCanvasIndex()) : nullptr;
}

void WS_SilhouetteRenderer::FitSurfaces(ScenePass* pass)
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    IXMetalRenderContext* context = renderer != nullptr ? renderer->GetRenderContext() : nullptr;
    const SceneCanvas* canvas = PassCanvas();
    if (context == nullptr || canvas == nullptr)
        return;
    SceneScript* script = renderer->GetSceneScript();
    SceneSurface* surfaces[2] = {script->GetSurfaceAt(canvas->ColourSurface),
                                 script->GetSurfaceAt(canvas->DepthSurface)};
    const int16_t width = SurfaceSize(m_Width);
    const int16_t height = SurfaceSize(m_Height);
    bool stale = false;
    for (SceneSurface* surface : surfaces)
    {
        if (surface == nullptr)
            continue;
        // A display resize sets the records of relative surfaces without making the textures again.
        const XImage* image = OwnImage(context, surface->Name);
        stale =
            stale || surface->Width != width || surface->Height != height ||
            (image != nullptr && (image->m_width != uint32_t(width) || image->m_height != uint32_t(height)));
        surface->Width = width;
        surface->Height = height;
    }
    if (!stale)
        return;
    HMetalDevice* device = HMetalDevice::GetInstance();
    // Earlier frames' command buffers may still draw into the old surfaces.
    device->WaitUntilQueueIdle(kReadBackTimeoutMs);
    for (SceneSurface* surface : surfaces)
    {
        XImage* image = surface != nullptr ? OwnImage(context, surface->Name) : nullptr;
        if (image == nullptr)
            continue;
        device->ReleaseTexture(static_cast<HMetalTexture*>(image->m_texture));
        image->m_texture = nullptr;
        context->RemoveRenderTexture(surface->Name);
    }
    context->RemoveRenderTarget(canvas->Name);
    // The pass's Metal render pass keeps the attachments it was laid out with.
    XReleaseMetalPass(pass);
    pass->SetCanvas(pass->GetCanvasIndex());
    renderer->CreatePassCanvas(pass);
}

bool WS_SilhouetteRenderer::ReadBack()
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    const SceneCanvas* canvas = PassCanvas();
    const SceneSurface* surface =
        canvas != nullptr ? renderer->GetSceneScript()->GetSurfaceAt(canvas->ColourSurface) : nullptr;
    const XImage* image =
        surface != nullptr ? OwnImage(renderer->GetRenderContext(), surface->Name) : nullptr;
    const auto* texture = image != nullptr ? static_cast<const HMetalTexture*>(image->m_texture) : nullptr;
    if (texture == nullptr || image->m_width != m_Width || image->m_height != m_Height || m_Width == 0 ||
        m_Height == 0)
        return false;
    // The silhouettes were handed to the GPU last frame.
    if (!HMetalDevice::GetInstance()->WaitUntilQueueIdle(kReadBackTimeoutMs))
        return false;
    const size_t row = static_cast<size_t>(m_Width) * 4u;
    std::vector<uint8_t> picture(row * m_Height);
    if (texture->GetBytes(picture.data(), row, HMetalRegion{0, 0, m_Width, m_Height}, 0) != 0)
        return false;
    // The surface's rows run from the top; the pick buffer's from the bottom.
    m_Buffer.resize(picture.size());
    for (uint32_t r = 0; r < m_Height; ++r)
        std::copy_n(&picture[(m_Height - 1u - r) * row], row, &m_Buffer[r * row]);
    return true;
}
