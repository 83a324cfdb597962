// XSlProxyTexture: a shading-language map whose texture is the render buffer named
// "SlBufferName".
#pragma once

#include "XS/textures/XSlTextureMap.h"

extern const CLSID CLSID_XSlProxyTexture;

class XSlProxyTexture : public XSlTextureMap
{
public:
    static XContainerClass* GetStaticClass();

    XString m_slBufferName;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSlProxyTexture() = default;
    ~XSlProxyTexture() override = default;
};
