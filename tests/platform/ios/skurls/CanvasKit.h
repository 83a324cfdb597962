// What the program's tests that read the main canvas share: a screen camera showing a square of
// world units about the middle, the canvas's pixel under a world point of that square, and how
// many pixels of a box of it something was drawn into.
#pragma once

#include <algorithm>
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
inline const HMetalTexture* Canvas()
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    IXMetalRenderContext* context = renderer->GetRenderContext();
    XTextureMap* map = context != nullptr ? context->FindRenderTexture(kSurface) : nullptr;
    const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    const auto* texture = image != nullptr ? static_cast<const HMetalTexture*>(image->m_texture) : nullptr;
    return texture != nullptr && texture->GetMTLTexture() ? texture : nullptr;
}

inline std::vector<uint8_t> Pixel(float x, float y, float extent)
{
    const HMetalTexture* texture = Canvas();
    if (texture == nullptr)
        return {};
    const float width = static_cast<float>(texture->GetMTLTexture()->width());
    const float height = static_cast<float>(texture->GetMTLTexture()->height());
    const HMetalRegion at = {static_cast<uint32_t>((x / extent + 1.0f) * 0.5f * width),
                             static_cast<uint32_t>((1.0f - y / extent) * 0.5f * height), 1, 1};
    std::vector<uint8_t> rgba(4, 0);
    texture->GetBytes(rgba.data(), 4, at, 0);
    return rgba;
}

// The pixels of the box from (x0, y0) to (x1, y1) of a screen camera of that extent that are not
// the background colour: where something was drawn. 0 when the canvas cannot be read.
inline uint32_t CountDrawn(float x0, float y0, float x1, float y1, float extent, const std::vector<uint8_t>& background)
{
    const HMetalTexture* texture = Canvas();
    if (texture == nullptr || background.size() != 4)
        return 0;
    const float width = static_cast<float>(texture->GetMTLTexture()->width());
    const float height = static_cast<float>(texture->GetMTLTexture()->height());
    auto column = [&](float x) { return uint32_t(std::clamp((x / extent + 1.0f) * 0.5f, 0.0f, 1.0f) * (width - 1.0f)); };
    auto row = [&](float y) { return uint32_t(std::clamp((1.0f - y / extent) * 0.5f, 0.0f, 1.0f) * (height - 1.0f)); };
    const uint32_t left = column(std::min(x0, x1)), right = column(std::max(x0, x1));
    const uint32_t top = row(std::max(y0, y1)), bottom = row(std::min(y0, y1));
    const HMetalRegion at = {left, top, right - left + 1, bottom - top + 1};
    std::vector<uint8_t> rgba(size_t(at.width) * at.height * 4, 0);
    texture->GetBytes(rgba.data(), size_t(at.width) * 4, at, 0);
    uint32_t drawn = 0;
    for (size_t i = 0; i + 4 <= rgba.size(); i += 4)
        drawn += std::equal(background.begin(), background.end(), rgba.begin() + std::ptrdiff_t(i)) ? 0u : 1u;
    return drawn;
}
} // namespace CanvasKit
