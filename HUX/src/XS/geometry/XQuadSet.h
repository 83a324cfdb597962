// XQuadSet: a geometry set drawn as separate quadrilaterals, four vertices each, taken in
// order. It adds no fields: its class alone tells the primitive kind.
#pragma once

#include "XS/geometry/XGeoSet.h"

extern const CLSID CLSID_XQuadSet;

class XQuadSet : public XGeoSet
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XQuadSet() = default;
    ~XQuadSet() override = default;
};
