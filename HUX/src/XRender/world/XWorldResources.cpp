/*
 * Bridges the renderer to the layers above through two atomic function pointers, and to the game
 * sets through two release hooks. Texture look-ups end in one step that goes from map to image to
 * Metal texture, with null passed along at each stage. The release side hands a set's Metal
 * objects to the device and clears the slots that held them.
 */
#include "XRender/world/XWorldResources.h"

#include <atomic>

#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRes.h"
#include "XS/core/XSClassKind.h"
#include "XS/gamegeometry/XLandscapeGeomSet.h"
#include "XS/gamegeometry/XSGeomRuntimeBuffer.h"
#include "XS/gamegeometry/XWaterGeomSet.h"
#include "XS/images/XImage.h"
#include "XS/textures/XTextureMap.h"

namespace
{
// Installed at start-up, read by the render thread.
std::atomic<XWorldTextureResourceLookup> s_textureLookup{nullptr};
std::atomic<XWorldSceneScriptLookup> s_sceneScriptLookup{nullptr};

// Takes the slot by reference so that it can be nulled: the draw code tests the slot to decide
// whether to make a buffer, and a stale pointer there would be drawn from.
void Release(void*& object)
{
    HMetalDevice::GetInstance()->ReleaseTexture(static_cast<HMetalRes*>(object));
    object = nullptr;
}

// The set's run-time buffers went: so do the buffers made from them (a later draw makes them
// again). The girder set's vertex buffer is the render context's to free, with the set.
void ReleaseSetBuffers(XGeometry* set)
{
    // Without a device nothing can be handed back, and the slots are left as they are.
    if (!HMetalDevice::GetInstance()->IsInitialised())
        return;
    if (XLandscapeGeomSet* land = XSCast<XLandscapeGeomSet>(set))
    {
        Release(land->m_renderCache.vertexBuffer);
        Release(land->m_indexBuffer);
        Release(land->m_drawUniforms.buffer);
    }
    else if (XWaterGeomSet* water = XSCast<XWaterGeomSet>(set))
    {
        Release(water->m_renderCache.vertexBuffer);
        Release(water->m_indexBuffer);
        Release(water->m_drawUniforms.buffer);
    }
}

void ReleaseDeviceObject(void* object)
{
    HMetalDevice::GetInstance()->ReleaseTexture(static_cast<HMetalRes*>(object));
}
} // namespace

void XWorldSetTextureResourceLookup(XWorldTextureResourceLookup lookup)
{
    // Pairs with the acquire load in the getter, so whatever the installer wrote before this is
    // visible to a thread that sees the pointer.
    s_textureLookup.store(lookup, std::memory_order_release);
}

XWorldTextureResourceLookup XWorldGetTextureResourceLookup()
{
    return s_textureLookup.load(std::memory_order_acquire);
}

void XWorldSetSceneScriptLookup(XWorldSceneScriptLookup lookup)
{
    s_sceneScriptLookup.store(lookup, std::memory_order_release);
}

XWorldSceneScriptLookup XWorldGetSceneScriptLookup()
{
    return s_sceneScriptLookup.load(std::memory_order_acquire);
}

SceneScript* XWorldFindSceneScript()
{
    // Loaded once into a local: the lookup may be taken out between the test and the call.
    const XWorldSceneScriptLookup lookup = XWorldGetSceneScriptLookup();
    return lookup != nullptr ? lookup() : nullptr;
}

HMetalTexture* XWorldTextureOfMap(XTextureMap* map)
{
    XImage* image = map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
    return image != nullptr ? static_cast<HMetalTexture*>(image->m_texture) : nullptr;
}

HMetalTexture* XWorldFindResourceTexture(const char* name)
{
    const XWorldTextureResourceLookup lookup = XWorldGetTextureResourceLookup();
    XTextureMap* map = lookup != nullptr ? lookup(name) : nullptr;
    if (map == nullptr)
        return nullptr;
    HMetalTexture* texture = XWorldTextureOfMap(map);
    // The image keeps its texture; the map was only lent for the look-up.
    map->Release();
    return texture;
}

HMetalTexture* XWorldFindRenderTexture(IXMetalRenderContext* context, const char* name)
{
    // Unlike the resource look-up, the map found here is not released.
    return context != nullptr ? XWorldTextureOfMap(context->FindRenderTexture(name)) : nullptr;
}

void XWorldInstallReleaseHooks()
{
    XSSetRuntimeBuffersFreedHook(&ReleaseSetBuffers);
    XSSetDeviceTextureReleaseHook(&ReleaseDeviceObject);
}
