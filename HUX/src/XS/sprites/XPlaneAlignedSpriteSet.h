// XPlaneAlignedSpriteSet: a sprite set whose sprites lie in a plane; the renderer sets the two
// plane axes (runtime only, zero until then).
#pragma once

#include <cstdint>

#include "XMath/XVector.h"
#include "XS/sprites/XSpriteSet.h"

extern const CLSID CLSID_XPlaneAlignedSpriteSet;

class XPlaneAlignedSpriteSet : public XSpriteSet
{
public:
    static XContainerClass* GetStaticClass();

    XVector3f m_planeXAxis = {};
    XVector3f m_planeYAxis = {};

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPlaneAlignedSpriteSet() = default;
    ~XPlaneAlignedSpriteSet() override = default;
};
