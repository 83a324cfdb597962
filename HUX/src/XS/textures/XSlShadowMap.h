// XSlShadowMap: a shading-language map whose texture is the shadow map rendered for
// "ShadowMappedLight".
#pragma once

#include "XBase/HuxPtr.h"
#include "XS/textures/XSlTextureMap.h"

extern const CLSID CLSID_XSlShadowMap;

class XSlShadowMap : public XSlTextureMap
{
public:
    static XContainerClass* GetStaticClass();

    HuxPtr<IXSerializable> m_shadowMappedLight;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSlShadowMap() = default;
    ~XSlShadowMap() override = default;
};
