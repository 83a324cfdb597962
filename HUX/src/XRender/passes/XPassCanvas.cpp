/*
 * Gives a scene pass its render target by looking the canvas up by name in the render context, and
 * building it from the script's surfaces when it is absent. The surface textures come first,
 * because the render target refers to them by name. The create calls return just a result code, so
 * each is followed by another lookup by name. Passes whose canvases share a name end up on one
 * canvas, each through its own wrapper object.
 */
#include "XRender/passes/XPassCanvas.h"

#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalKeys.h"
#include "XRender/metal/HMetalTexture.h"
#include "XRender/passes/XPassRenderTarget.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/nodes/XRenderCanvas.h"
#include "XS/textures/XTextureMap.h"

namespace
{
struct FormatEntry
{
    uint32_t imageFormat;
    uint32_t pixelFormat;
};
// Each image format occurs once, so the order of the rows does not matter, while several may share
// a pixel format: 32 to 35 all give 103. A format with no row, such as 29, gives
// kDefaultPixelFormat.
constexpr FormatEntry kFormats[] = {
    {6, 1},  {28, 49}, {30, 54}, {31, 28}, {32, 103}, {33, 103}, {34, 103}, {35, 103}, {36, 105},
    {39, 2}, {40, 12}, {41, 69}, {42, 70}, {43, 67},  {44, 71},  {45, 63},  {46, 65},
};
constexpr uint32_t kDefaultPixelFormat = 29;

// Image flags of a colour surface.
constexpr uint16_t kImageFlag_Linear = 0x400;
constexpr uint16_t kImageFlag_CpuAllocated = 0x800;
// Texture usages: shader read and render target, render target only.
constexpr uint32_t kUsage_Colour = 5;
constexpr uint32_t kUsage_Depth = 4;

enum class SurfaceKind
{
    Colour,
    Depth,
    Deferred // the normal and emissive surfaces of a deferred canvas: sampling only
};

const char* NameOf(const SceneSurface* surface)
{
    return surface != nullptr ? static_cast<const char*>(surface->Name) : nullptr;
}

// The context's render texture of that exact name; its fallback texture does not count.
XTextureMap* FindOwnTexture(IXMetalRenderContext* context, const char* name)
{
    XTextureMap* map = context->FindRenderTexture(name);
    const XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    return image != nullptr && image->m_name == name ? map : nullptr;
}

// Called on a texture just created; it writes a sampler setting just where the surface departs
// from what the map is taken to start with. A colour surface whose MinFilter is kFilterLinear
// leaves m_minFilter alone and any other value sets nearest; for a depth surface anything but
// kFilterNearest sets linear. Deferred surfaces follow the colour rule.
void SetUpTexture(XTextureMap* map, const SceneSurface& surface, SurfaceKind kind)
{
    if (surface.Clamp == 0)
    {
        map->m_addressModeS = kAddressModeRepeat;
        map->m_addressModeT = kAddressModeRepeat;
    }
    // A depth surface samples nearest unless it asks otherwise; colour ones the other way.
    const uint32_t keep =
        kind == SurfaceKind::Depth ? SceneSurface::kFilterNearest : SceneSurface::kFilterLinear;
    const uint32_t set = kind == SurfaceKind::Depth ? kFilterModeLinear : kFilterModeNearest;
    if (surface.MinFilter != keep)
        map->m_minFilter = set;
    if (surface.MagFilter != keep)
        map->m_magFilter = set;
    // Deferred surfaces stop here, so this function sets no image flags and makes no Metal texture
    // for them.
    if (kind == SurfaceKind::Deferred)
        return;
    XImage* image = XSCast<XImage>(map->m_texture.Get());
    if (image == nullptr)
        return;
    if (kind == SurfaceKind::Colour)
    {
        if (surface.ColourSpace == 0)
            image->m_flags = static_cast<uint16_t>(image->m_flags | kImageFlag_Linear);
        if (surface.CPUAlloc == 1)
            image->m_flags = static_cast<uint16_t>(image->m_flags | kImageFlag_CpuAllocated);
    }
    // An image that already has its Metal texture keeps it; creating another would overwrite the
    // pointer.
    if (image->m_texture != nullptr)
        return;
    TextureDesc desc;
    desc.textureType = 2;
    desc.pixelFormat = XPassPixelFormatOf(image->m_format);
    desc.storageMode = 0;
    desc.usage = kind == SurfaceKind::Colour ? kUsage_Colour : kUsage_Depth;
    desc.width = image->m_width;
    desc.height = image->m_height;
    desc.reserved = HMetalDevice::HashName(image->m_name);
    desc.mipmapped = 0;
    image->m_texture = HMetalDevice::GetInstance()->CreateTexture(nullptr, desc);
}

// Makes the surface's render texture when the context has none; one that exists is left as
// it is (another canvas shares the surface).
HRESULT MakeSurfaceTexture(IXMetalRenderContext* context, const SceneSurface* surface, SurfaceKind kind)
{
    // A missing surface counts as success: the canvas is then made without it, NameOf passing a
    // null name in its place.
    if (surface == nullptr || FindOwnTexture(context, surface->Name) != nullptr)
        return S_OK;
    // Negative sizes become 0 before the cast; -1 would otherwise turn into 4294967295.
    const HRESULT hr = context->CreateRenderTexture(
        surface->Name, static_cast<uint32_t>(surface->Width > 0 ? surface->Width : 0),
        static_cast<uint32_t>(surface->Height > 0 ? surface->Height : 0), surface->Format);
    if (FAILED(hr))
        return hr;
    if (XTextureMap* map = FindOwnTexture(context, surface->Name))
        SetUpTexture(map, *surface, kind);
    return S_OK;
}
} // namespace

uint32_t XPassPixelFormatOf(uint32_t imageFormat)
{
    for (const FormatEntry& entry : kFormats)
    {
        if (entry.imageFormat == imageFormat)
            return entry.pixelFormat;
    }
    return kDefaultPixelFormat;
}

HRESULT XCreatePassCanvas(IXMetalRenderContext* context, const SceneScript& script, ScenePass* pass,
                          XRenderCanvas** made)
{
    if (made != nullptr)
        *made = nullptr;
    const SceneCanvas* canvas = pass != nullptr ? script.GetCanvasAt(pass->GetCanvasIndex()) : nullptr;
    if (context == nullptr || canvas == nullptr)
        return E_INVALIDARG;
    XRenderCanvas* target = context->FindRenderTarget(canvas->Name);
    if (target == nullptr)
    {
        const SceneSurface* colour = script.GetSurfaceAt(canvas->ColourSurface);
        const SceneSurface* depth = script.GetSurfaceAt(canvas->DepthSurface);
        const SceneSurface* normal =
            canvas->Deferred != 0 ? script.GetSurfaceAt(canvas->NormalSurface) : nullptr;
        const SceneSurface* emissive =
            canvas->Deferred != 0 ? script.GetSurfaceAt(canvas->EmissiveSurface) : nullptr;
        // The first failure skips the remaining steps and is returned. Textures made up to then
        // are not undone here, so a later call can find them by name and go on from there.
        HRESULT hr = MakeSurfaceTexture(context, colour, SurfaceKind::Colour);
        if (SUCCEEDED(hr))
            hr = MakeSurfaceTexture(context, depth, SurfaceKind::Depth);
        if (SUCCEEDED(hr))
            hr = MakeSurfaceTexture(context, normal, SurfaceKind::Deferred);
        if (SUCCEEDED(hr))
            hr = MakeSurfaceTexture(context, emissive, SurfaceKind::Deferred);
        if (SUCCEEDED(hr))
            hr = context->CreateRenderTarget(canvas->Name, NameOf(colour), canvas->ResolveColour,
                                             NameOf(depth), canvas->ResolveDepth, NameOf(normal),
                                             NameOf(emissive));
        if (FAILED(hr))
            return hr;
        target = context->FindRenderTarget(canvas->Name);
        if (target == nullptr)
            return E_FAIL;
    }
    // The temporary smart pointer gives up its reference when this statement ends, so the wrapper
    // lives on by the reference the pass holds.
    pass->SetRenderTarget(XPassRenderTarget::Make(target).Get());
    if (made != nullptr)
        *made = target;
    return S_OK;
}
