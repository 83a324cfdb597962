// XPointLight: a light at its node's position with a range and constant, linear and quadratic
// attenuation. The position was a field of its own before version 2 (read and dropped). Spot
// lights derive from it.
#pragma once

#include "XS/lights/XLight.h"

extern const CLSID CLSID_XPointLight;

class XPointLight : public XLight
{
public:
    static constexpr uint8_t kFieldCount = XLight::kFieldCount + 5;

    static XContainerClass* GetStaticClass();

    float m_range = 0.0f;
    float m_constantAttenuation = 1.0f;
    float m_linearAttenuation = 0.0f;
    float m_quadraticAttenuation = 0.0f;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPointLight() = default;
    ~XPointLight() override = default;
};
