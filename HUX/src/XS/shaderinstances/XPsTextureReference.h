// XPsTextureReference: binds a texture parameter of a programmable shader, named as in the
// shader source, to a texture map. Shader instances and texture-reference sets hold them; the
// renderer finds the binding slot by the parameter name and binds GetApiTexture to it.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/XContainer.h"

extern const CLSID CLSID_XPsTextureReference;

class XTextureMap;

class XPsTextureReference : public XContainer
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    // The renderer's texture of the image the texture map refers to; null without a texture
    // map, an image, or a texture.
    virtual void* GetApiTexture();

    // The texture map, or null.
    XTextureMap* GetTextureMap() const;
    void SetTextureMap(XTextureMap* map);

    XString m_psParameterName;
    HuxPtr<IXSerializable> m_textureMap;
    bool m_dataModified = true;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsTextureReference() = default;
    // The texture map and the parameter name go before the container part.
    ~XPsTextureReference() override;
};
