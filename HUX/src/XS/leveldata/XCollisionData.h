// XCollisionData: a level's collision: spheres as parallel centre and radius arrays, and the
// collision meshes it holds one reference on each.
#pragma once

#include <cstdint>

#include "XCtr/HuxArrayRef.h"
#include "XCtr/XContainer.h"
#include "XMath/XCoord.h"

extern const CLSID CLSID_XCollisionData;

class XCollisionData : public XContainer
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_sphereCentres;
    HuxArrayRef<HuxArray> m_sphereRadii;
    HuxArrayRef<HuxContainerArray> m_geom;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XCollisionData() = default;
    ~XCollisionData() override = default;
};
