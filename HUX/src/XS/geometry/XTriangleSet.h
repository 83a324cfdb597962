// XTriangleSet: a geometry set drawn as separate triangles, three vertices each, taken in
// order. It adds no fields: its class alone tells the primitive kind.
#pragma once

#include "XS/geometry/XGeoSet.h"

extern const CLSID CLSID_XTriangleSet;

class XTriangleSet : public XGeoSet
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTriangleSet() = default;
    ~XTriangleSet() override = default;
};
