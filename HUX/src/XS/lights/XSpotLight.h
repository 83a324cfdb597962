// XSpotLight: a point light shining along its node's transform; its two kinds describe the cone
// by cut-off and exponent or by inner, fall-off and outer angles. The direction was a field of its
// own before version 2 (read and dropped).
#pragma once

#include "XS/lights/XPointLight.h"

extern const CLSID CLSID_XSpotLight;

class XSpotLight : public XPointLight
{
public:
    static constexpr uint8_t kFieldCount = XPointLight::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSpotLight() = default;
    ~XSpotLight() override = default;
};
