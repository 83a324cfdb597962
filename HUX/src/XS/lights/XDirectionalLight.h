// XDirectionalLight: a light from infinitely far along its node's transform. Its direction came
// from a field of its own before version 2; archives of that age still carry it, read and dropped.
#pragma once

#include "XS/lights/XLight.h"

extern const CLSID CLSID_XDirectionalLight;

class XDirectionalLight : public XLight
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XDirectionalLight() = default;
    ~XDirectionalLight() override = default;
};
