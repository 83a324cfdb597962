// What the program's tests that read the main canvas share: a screen camera showing a square of
// world units about the middle, and the canvas's pixel under a world point of that square.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/metal/HMetalTexture.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/textures/XTextureMap.h"
#include "metal/MTLTexture.h"

namespace CanvasKit
{
constexpr const char* kSurface = "DRS_MainColour";

// Extent world units each way from the middle, in screen mode: depth from [0, 100] to [0, 1], so
// things at z 0 and at depth 20 both lie inside the clip volume (an orthographic box looks down
// -z and puts them behind its near plane, leaving the canvas as it was).
inline HuxPtr<XCamera> ScreenCamera(float extent)
{
    HuxPtr<IXCamera> camera;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCamera, &IID_IXCamera, camera.ReceiveVoid());
    HuxPtr<XCamera> screen(static_cast<XCamera*>(camera.Get()));
    const float e = extent;
    screen->SetProjection({-e, e, -e, e, 0.0f, 100.0f, 0, 1});
    screen->SetViewMatrix({{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}});
    return screen;
}

// The main canvas's RGBA under (x, y) of a screen camera of that extent; empty when the canvas
// cannot be read.
inline std::vector<uint8_t> Pixel(float x, float y, float extent)
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    IXMetalRenderContext* context = renderer->GetRenderContext();
    XTextureMap* map = context != nullptr ? context->FindRenderTexture(kSurface) : nullptr;
    const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    const auto* texture = image != nullptr ? static_cast<const HMetalTexture*>(image->m_texture) : nullptr;
    if (texture == nullptr || !texture->GetMTLTexture())
        return {};
    const float width = static_cast<float>(texture->GetMTLTexture()->width());
    const float height = static_cast<float>(texture->GetMTLTexture()->height());
    const HMetalRegion at = {static_cast<uint32_t>((x / extent + 1.0f) * 0.5f * width),
                             static_cast<uint32_t>((1.0f - y / extent) * 0.5f * height), 1, 1};
    std::vector<uint8_t> rgba(4, 0);
    texture->GetBytes(rgba.data(), 4, at, 0);
    return rgba;
}
} // namespace CanvasKit
