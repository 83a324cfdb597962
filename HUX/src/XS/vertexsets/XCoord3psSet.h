// XCoord3psSet: packed short coordinates, three 16-bit integers per vertex in the inherited "Coord",
// with the "Origin" and "Scale" that the code writing such sets packs them with. Geometry sets
// share it by reference; no reader of this engine decodes the shorts yet.
#pragma once

#include "XMath/XCoord.h"
#include "XMath/XVector.h"
#include "XS/vertexsets/XCoord3sSet.h"

extern const CLSID CLSID_XCoord3psSet;

class XCoord3psSet : public XCoord3sSet
{
public:
    static XContainerClass* GetStaticClass();

    XCoord3f m_origin = {0.0f, 0.0f, 0.0f};
    XVector3f m_scale = {0.0f, 0.0f, 0.0f};

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XCoord3psSet() = default;
    ~XCoord3psSet() override = default;
};
