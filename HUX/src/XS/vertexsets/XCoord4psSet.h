// XCoord4psSet: packed short coordinates, four 16-bit integers per vertex in the inherited "Coord",
// with the "Origin" and "Scale" that the code writing such sets packs them with. Geometry sets
// share it by reference; no reader of this engine decodes the shorts yet.
#pragma once

#include "XMath/XCoord.h"
#include "XMath/XVector.h"
#include "XS/vertexsets/XCoord4sSet.h"

extern const CLSID CLSID_XCoord4psSet;

class XCoord4psSet : public XCoord4sSet
{
public:
    static XContainerClass* GetStaticClass();

    XCoord4f m_origin = {0.0f, 0.0f, 0.0f, 0.0f};
    XVector4f m_scale = {0.0f, 0.0f, 0.0f, 0.0f};

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XCoord4psSet() = default;
    ~XCoord4psSet() override = default;
};
