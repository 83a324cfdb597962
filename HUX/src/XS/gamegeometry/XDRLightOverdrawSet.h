// XDRLightOverdrawSet: the deferred renderer's light-overdraw geometry, drawn to show how often
// lights cover each pixel. It keeps the slots of its shader parameters (runtime only); the
// game's renderer fills and draws it.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XDRLightOverdrawSet;

class XDRLightOverdrawSet : public XGeometry
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_shaderParamHandles;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XDRLightOverdrawSet() = default;
    ~XDRLightOverdrawSet() override = default;
};
