// XDRLightSet: the deferred renderer's light geometry: the lights of a frame drawn as one set. It keeps
// the slots of its shader parameters (runtime only); the game's renderer fills and draws it.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XDRLightSet;

class XDRLightSet : public XGeometry
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_shaderParamHandles;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XDRLightSet() = default;
    ~XDRLightSet() override = default;
};
