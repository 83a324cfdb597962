// XContextImpl: the part of a render context that any back end shares: the render textures (by
// their image's name), the render targets (by name, first wins), the current target, the
// uniform proxies (by proxy name) and the default texture and fallback proxy that failed
// look-ups answer. Every entry holds one reference. The back end's context derives from it.
#pragma once

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/XPtrArray.h"
#include "XS/nodes/XRenderCanvas.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniformProxy.h"

template <class Impl> class XContextImpl : public HuxObject<typename Impl::Interface, HUX::OnHeap>
{
public:
    HRESULT CreateRenderTexture(const char* name, uint32_t width, uint32_t height, uint32_t format) override;
    HRESULT AddRenderTexture(XTextureMap* map) override;
    HRESULT CreateRenderTarget(const char* name, const char* colour, uint8_t resolveColour, const char* depth,
                               uint8_t resolveDepth, const char* normal, const char* emissive) override;
    XRenderCanvas* FindRenderTarget(const char* name) override;
    HRESULT RemoveRenderTarget(const char* name) override;
    XTextureMap* FindRenderTexture(const char* name) override;
    HRESULT RemoveRenderTexture(const char* name) override;
    HRESULT SetDefaultTexture(XTextureMap* map) override;
    HRESULT ClearDefaultTexture() override;
    XRenderCanvas* GetRenderTarget() override { return m_currentTarget.Get(); }
    HRESULT ReleaseRenderResources() override;
    HRESULT AddUniformProxy(XUniformProxy* proxy) override;
    XUniformProxy* FindUniformProxy(const char* name) override;
    HRESULT ClearUniformProxies() override;
    HRESULT SetFallbackUniform(XUniform* uniform) override;
    HRESULT ClearFallbackProxy() override;

    uint32_t GetRenderTextureCount() const { return m_renderTextures.GetCount(); }
    uint32_t GetRenderTargetCount() const { return m_renderTargets.GetCount(); }
    XRenderCanvas* GetRenderTargetAt(uint32_t index) const { return m_renderTargets[index].Get(); }
    uint32_t GetUniformProxyCount() const { return m_uniformProxies.GetCount(); }

protected:
    XContextImpl() = default;
    ~XContextImpl() override = default;
    // In the order destruction lets them go: fallback proxy, default texture, proxies, current
    // target, render textures, render targets.
    void ReleaseRegistries();

    // The render texture of that image name, or -1.
    int32_t IndexOfTexture(const char* name) const;

    XPtrArray<XRenderCanvas> m_renderTargets;
    XPtrArray<XTextureMap> m_renderTextures;
    HuxPtr<XRenderCanvas> m_currentTarget;
    XPtrArray<XUniformProxy> m_uniformProxies;
    HuxPtr<XTextureMap> m_defaultTexture;
    HuxPtr<XUniformProxy> m_fallbackProxy;
};
