// XUniformTextureSize: the width and height of a texture as a 2-vector uniform. The texture
// map is found at draw time by the render-canvas buffer name and kept in the runtime
// "TextureMap"; setting the name marks the uniform changed so the next draw looks it up again.
#pragma once

#include "XBase/HuxPtr.h"
#include "XS/uniforms/XUniformVector2f.h"

extern const CLSID CLSID_XUniformTextureSize;

class XTextureMap;

class XUniformTextureSize : public XUniformVector2f
{
public:
    static constexpr uint8_t kFieldCount = XUniformVector2f::kFieldCount + 2;

    // Finds the texture map of a render-canvas buffer by name; null when there is none.
    typedef XTextureMap* (*CanvasLookup)(void* context, const char* bufferName);

    static XContainerClass* GetStaticClass();

    // The draw-time step: when no texture map is held or the uniform changed, a non-empty
    // buffer name is looked up and the map found kept (the changed flag cleared); then Value
    // becomes the map's image width and height, and the uniform is marked changed. E_FAIL for
    // this draw when the name is not known (the previous map and the changed flag kept), and
    // without a texture map or an image.
    HRESULT Resolve(CanvasLookup lookup, void* context);

    const XString& GetRenderCanvasBufferName() const { return m_renderCanvasBufferName; }
    // Stores the name and marks the uniform changed.
    void SetRenderCanvasBufferName(const XString& value);

    XString m_renderCanvasBufferName;
    HuxPtr<IXSerializable> m_textureMap; // runtime: found at draw time

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XUniformTextureSize() = default;
    // The texture map and the name go before the uniform part.
    ~XUniformTextureSize() override;
};
