// XOglSpotLight: a spot light whose cone is a cut-off angle with an exponent fall-off. The
// shadow-casting spot light derives from it.
#pragma once

#include "XS/lights/XSpotLight.h"

extern const CLSID CLSID_XOglSpotLight;

class XOglSpotLight : public XSpotLight
{
public:
    static constexpr uint8_t kFieldCount = XSpotLight::kFieldCount + 2;

    static XContainerClass* GetStaticClass();

    float m_cutoff = 90.0f;
    float m_exponent = 1.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XOglSpotLight() = default;
    ~XOglSpotLight() override = default;
};
