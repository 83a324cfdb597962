/*
 * Keeps the renderer's registries as plain lists searched from the front by name, with a default
 * texture and a fallback proxy to answer failed look-ups. Textures come first: a render target is
 * built by looking up its textures by name and storing the maps found in a canvas. Replacing or
 * removing a registry entry later does not touch the canvases already built from it. The bodies
 * are templates kept in this source file, so the instantiation at the end is what makes them
 * available for a back end.
 */
#include "XRender/context/XContextImpl.h"

#include <cstring>

#include "XRender/context/MetalContextImpl.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/images/XImage.h"
#include "XS/textures/XTextureStage.h"
#include "XS/core/XSNew.h"

namespace
{
constexpr const char* kFallbackProxyName = "FallbackProxy";

bool Given(const char* name)
{
    return name != nullptr && name[0] != '\0';
}

bool SameText(const XString& text, const char* name)
{
    // strcmp must not be given null, so a null name is compared as the empty string.
    return std::strcmp(text, name != nullptr ? name : "") == 0;
}

// The name of a render texture: its image's.
const XImage* ImageOf(const XTextureMap* map)
{
    return map != nullptr ? XSCast<XImage>(map->m_texture.Get()) : nullptr;
}

// The image formats a depth buffer is kept in.
bool IsDepthFormat(uint32_t format)
{
    return format >= 32 && format <= 36;
}
} // namespace

// Position of the first map whose image has the name, or -1. Maps without an image are passed
// over. The index holds only until the list next changes, so callers use it at once.
template <class Impl> int32_t XContextImpl<Impl>::IndexOfTexture(const char* name) const
{
    for (uint32_t i = 0; i < m_renderTextures.GetCount(); ++i)
    {
        const XImage* image = ImageOf(m_renderTextures[i].Get());
        if (image != nullptr && SameText(image->m_name, name))
            return static_cast<int32_t>(i);
    }
    return -1;
}

template <class Impl>
HRESULT XContextImpl<Impl>::CreateRenderTexture(const char* name, uint32_t width, uint32_t height,
                                                uint32_t format)
{
    if (IndexOfTexture(name) >= 0)
        return E_FAIL;
    // Both objects are made before anything is registered, so a failure here leaves the list as it
    // was.
    HuxPtr<XTextureMap> map = XSMakeByRecord<XTextureMap>();
    HuxPtr<XImage> image = XSMakeByRecord<XImage>();
    if (!map || !image)
        return E_OUTOFMEMORY;
    // A render target is drawn at the size it was made.
    image->m_keepFullSize = true;
    // The name goes on the image, not the map, because IndexOfTexture looks for it there.
    image->m_name = name;
    image->m_format = format;
    image->m_width = static_cast<uint16_t>(width);
    image->m_height = static_cast<uint16_t>(height);
    map->m_texture = static_cast<IXSerializable*>(image.Get());
    map->m_addressModeS = kAddressModeClamp;
    map->m_addressModeT = kAddressModeClamp;
    const uint32_t filter = IsDepthFormat(format) ? kFilterModeNearest : kFilterModeLinear;
    map->m_magFilter = filter;
    map->m_minFilter = filter;
    map->m_mipFilter = kFilterModeNone;
    map->m_maxAnisotropy = 1.0f;
    return m_renderTextures.Append(map.Get());
}

template <class Impl> HRESULT XContextImpl<Impl>::AddRenderTexture(XTextureMap* map)
{
    const XImage* image = ImageOf(map);
    if (image == nullptr)
        return E_INVALIDARG;
    const int32_t index = IndexOfTexture(image->m_name);
    if (index >= 0)
    {
        // Replaced in place, so the name keeps a single entry and its position in the list.
        m_renderTextures[static_cast<uint32_t>(index)] = map;
        return S_OK;
    }
    return m_renderTextures.Append(map);
}

template <class Impl>
HRESULT XContextImpl<Impl>::CreateRenderTarget(const char* name, const char* colour, uint8_t resolveColour,
                                               const char* depth, uint8_t resolveDepth, const char* normal,
                                               const char* emissive)
{
    XTextureMap* maps[4] = {};
    const char* names[4] = {colour, depth, normal, emissive};
    for (int i = 0; i < 4; ++i)
    {
        if (!Given(names[i]))
            continue;
        // An unknown name yields the default texture when one is set, so this fails only when
        // there is no default either.
        maps[i] = FindRenderTexture(names[i]);
        if (maps[i] == nullptr)
            return E_FAIL;
    }
    HuxPtr<XRenderCanvas> canvas = XSMakeByRecord<XRenderCanvas>();
    if (!canvas)
        return E_OUTOFMEMORY;
    canvas->m_name = name;
    canvas->m_colorBuffer = maps[0];
    canvas->m_depthBuffer = maps[1];
    canvas->m_normalBuffer = maps[2];
    canvas->m_emissiveBuffer = maps[3];
    canvas->m_resolveColour = resolveColour != 0;
    canvas->m_resolveDepth = resolveDepth != 0;
    // Both are needed: colour, depth and normal without emissive gives an ordinary canvas.
    canvas->m_isDefferedCanvas = maps[2] != nullptr && maps[3] != nullptr;
    // Names are not checked for duplicates here. A second canvas of the same name stays hidden
    // behind the first until that one is removed.
    return m_renderTargets.Append(canvas.Get());
}

template <class Impl> XRenderCanvas* XContextImpl<Impl>::FindRenderTarget(const char* name)
{
    for (const HuxPtr<XRenderCanvas>& target : m_renderTargets)
    {
        if (SameText(target->m_name, name))
            return target.Get();
    }
    return nullptr;
}

// Takes out the first match only, and answers S_OK even when there is none. The current target is
// held separately and is not changed.
template <class Impl> HRESULT XContextImpl<Impl>::RemoveRenderTarget(const char* name)
{
    for (uint32_t i = 0; i < m_renderTargets.GetCount(); ++i)
    {
        if (SameText(m_renderTargets[i]->m_name, name))
        {
            m_renderTargets.Erase(i, i + 1);
            break;
        }
    }
    return S_OK;
}

template <class Impl> XTextureMap* XContextImpl<Impl>::FindRenderTexture(const char* name)
{
    const int32_t index = IndexOfTexture(name);
    return index >= 0 ? m_renderTextures[static_cast<uint32_t>(index)].Get() : m_defaultTexture.Get();
}

// Searches by index rather than through FindRenderTexture, whose default-texture answer would hide
// that the name is unknown.
template <class Impl> HRESULT XContextImpl<Impl>::RemoveRenderTexture(const char* name)
{
    const int32_t index = IndexOfTexture(name);
    if (index >= 0)
        m_renderTextures.Erase(static_cast<uint32_t>(index), static_cast<uint32_t>(index) + 1);
    return S_OK;
}

template <class Impl> HRESULT XContextImpl<Impl>::SetDefaultTexture(XTextureMap* map)
{
    m_defaultTexture = map;
    return S_OK;
}

template <class Impl> HRESULT XContextImpl<Impl>::ClearDefaultTexture()
{
    m_defaultTexture.Reset();
    return S_OK;
}

// Uniform proxies and the fallback proxy are left alone; ReleaseRegistries drops those as well.
template <class Impl> HRESULT XContextImpl<Impl>::ReleaseRenderResources()
{
    m_currentTarget.Reset();
    m_renderTargets.Clear();
    m_renderTextures.Clear();
    m_defaultTexture.Reset();
    return S_OK;
}

template <class Impl> HRESULT XContextImpl<Impl>::AddUniformProxy(XUniformProxy* proxy)
{
    // The null test must come first, as the second test reads through the pointer.
    if (proxy == nullptr || !proxy->m_uniform)
        return E_INVALIDARG;
    for (HuxPtr<XUniformProxy>& entry : m_uniformProxies)
    {
        if (SameText(entry->m_proxyName, proxy->m_proxyName))
        {
            entry = proxy;
            return S_OK;
        }
    }
    return m_uniformProxies.Append(proxy);
}

template <class Impl> XUniformProxy* XContextImpl<Impl>::FindUniformProxy(const char* name)
{
    for (const HuxPtr<XUniformProxy>& entry : m_uniformProxies)
    {
        if (SameText(entry->m_proxyName, name))
            return entry.Get();
    }
    // Null until SetFallbackUniform has made the fallback, and again after it is cleared.
    return m_fallbackProxy.Get();
}

// The fallback goes too, so every look-up then answers null until a proxy or a fallback uniform is
// set again.
template <class Impl> HRESULT XContextImpl<Impl>::ClearUniformProxies()
{
    m_uniformProxies.Clear();
    m_fallbackProxy.Reset();
    return S_OK;
}

// The proxy is made once and kept; later calls only swap its uniform, so a pointer got earlier
// from FindUniformProxy still refers to the current fallback. A null uniform empties the proxy but
// does not remove it. It is never entered in m_uniformProxies, so AddUniformProxy cannot replace
// it.
template <class Impl> HRESULT XContextImpl<Impl>::SetFallbackUniform(XUniform* uniform)
{
    if (!m_fallbackProxy)
    {
        m_fallbackProxy = XSMakeByRecord<XUniformProxy>();
        if (!m_fallbackProxy)
            return E_OUTOFMEMORY;
        m_fallbackProxy->m_name = kFallbackProxyName;
        m_fallbackProxy->SetProxyName(XString(kFallbackProxyName));
        XSMarkChanged(m_fallbackProxy.Get());
    }
    m_fallbackProxy->m_uniform = uniform != nullptr ? static_cast<IXSerializable*>(uniform) : nullptr;
    return S_OK;
}

template <class Impl> HRESULT XContextImpl<Impl>::ClearFallbackProxy()
{
    m_fallbackProxy.Reset();
    return S_OK;
}

template <class Impl> void XContextImpl<Impl>::ReleaseRegistries()
{
    m_fallbackProxy.Reset();
    m_defaultTexture.Reset();
    m_uniformProxies.Clear();
    m_currentTarget.Reset();
    m_renderTextures.Clear();
    m_renderTargets.Clear();
}

// Must stay below the member definitions, since only those already seen are instantiated. Another
// back end needs its own line here.
template class XContextImpl<MetalContextImpl>;
