// XSLCubeTexture: a shading-language cube map made of six face maps.
#pragma once

#include "XBase/HuxPtr.h"
#include "XS/textures/XSlTextureMap.h"

extern const CLSID CLSID_XSLCubeTexture;

// The class declares no kFieldCount, so that name still gives the inherited 19 and not 25.
class XSLCubeTexture : public XSlTextureMap
{
public:
    static XContainerClass* GetStaticClass();

    HuxPtr<IXSerializable> m_right;
    HuxPtr<IXSerializable> m_left;
    HuxPtr<IXSerializable> m_top;
    HuxPtr<IXSerializable> m_bottom;
    HuxPtr<IXSerializable> m_front;
    HuxPtr<IXSerializable> m_back;

protected:
    // The constructor is protected, so the factory template needs friendship to create an
    // instance.
    template <class T> friend IXUnknown* XContainerFactory();
    XSLCubeTexture() = default;
    ~XSLCubeTexture() override = default;
};
