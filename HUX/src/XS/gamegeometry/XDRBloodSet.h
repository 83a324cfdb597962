// XDRBloodSet: the deferred renderer's blood decals: their colours, the light direction and a
// run-time array of decal data that the game's effects fill each frame. The array is no field
// and never archived; it goes at the last release.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XMath/XColor.h"
#include "XMath/XVector.h"
#include "XS/gamegeometry/XSGeomRuntimeBuffer.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XDRBloodSet;

class XDRBloodSet : public XGeometry
{
public:
    static XContainerClass* GetStaticClass();

    // At the last reference the run-time buffers go first, then the object.
    void OnLastRelease() override;
    // Frees the run-time buffers (and zeroes the counts that describe them).
    void FreeRuntimeBuffers();

    XSRuntimeBuffer<uint8_t> m_bloodData;

    HuxArrayRef<HuxArray> m_shaderParamHandles;
    XColor4f m_intenseColour = {};
    XColor4f m_weakColour = {};
    XColor4f m_specularColour = {};
    XVector4f m_directionalLightDir = {};

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XDRBloodSet() = default;
    ~XDRBloodSet() override = default;
};
