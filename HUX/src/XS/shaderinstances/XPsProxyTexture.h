// XPsProxyTexture: a texture reference whose texture map is found at draw time among the
// render canvases, by buffer name; the map found is kept in the inherited "TextureMap" until
// the name is set again. Optional sampling settings override the map's addressing and filters.
#pragma once

#include "XBase/HuxPtr.h"
#include "XS/shaderinstances/XPsTextureReference.h"

extern const CLSID CLSID_XPsProxyTexture;

class XTextureStage;

class XPsProxyTexture : public XPsTextureReference
{
public:
    static constexpr uint8_t kFieldCount = XPsTextureReference::kFieldCount + 4;

    // Finds the texture map of a render-canvas buffer by name in the current render context;
    // null when there is none.
    typedef XTextureMap* (*CanvasLookup)(void* context, const char* bufferName);

    static XContainerClass* GetStaticClass();

    // When no texture map is held or the proxy changed: looks the buffer up, keeps the map
    // found and clears the changed flag; then copies the sampling settings, when set, into the
    // map. E_FAIL, nothing changed, when the buffer is not found.
    HRESULT Resolve(CanvasLookup lookup, void* context);

    const XString& GetRenderCanvasBufferName() const { return m_renderCanvasBufferName; }
    // Stores the name and marks the proxy changed, so the next draw looks it up again.
    void SetRenderCanvasBufferName(const XString& value);

    XString m_renderCanvasBufferName;
    HuxPtr<IXSerializable> m_samplingSettings; // XTextureStage

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsProxyTexture() = default;
    // The sampling settings and the name go before the texture-reference part.
    ~XPsProxyTexture() override;
};
