// XParticleSet: a geometry of loose particles, one entry per particle in each of its parallel
// arrays (position and size, alpha, colour, animation frame, rotation). The particle code that
// fills it gives the values their meaning; the renderer draws nothing for it.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XParticleSet;

class XParticleSet : public XGeometry
{
public:
    static constexpr uint8_t kFieldCount = XGeometry::kFieldCount + 5;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_positionSize; // Coord4f
    HuxArrayRef<HuxArray> m_alpha;        // Float32
    HuxArrayRef<HuxArray> m_color;        // Color4f
    HuxArrayRef<HuxArray> m_frame;        // Float32
    HuxArrayRef<HuxArray> m_rotation;     // Float32

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XParticleSet() = default;
    ~XParticleSet() override = default;
};
