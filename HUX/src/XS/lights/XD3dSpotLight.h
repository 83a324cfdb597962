// XD3dSpotLight: a spot light whose cone is given by inner and outer angles with a fall-off
// between them.
#pragma once

#include "XS/lights/XSpotLight.h"

extern const CLSID CLSID_XD3dSpotLight;

class XD3dSpotLight : public XSpotLight
{
public:
    static XContainerClass* GetStaticClass();

    float m_inner = 0.0f;
    float m_falloff = 1.0f;
    float m_outer = 90.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XD3dSpotLight() = default;
    ~XD3dSpotLight() override = default;
};
