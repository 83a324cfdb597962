// XIndexedQuadSet: separate quadrilaterals whose four vertices each come through the index
// set. It adds no fields: its class alone tells the primitive kind.
#pragma once

#include "XS/geometry/XIndexedGeoSet.h"

extern const CLSID CLSID_XIndexedQuadSet;

class XIndexedQuadSet : public XIndexedGeoSet
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XIndexedQuadSet() = default;
    ~XIndexedQuadSet() override = default;
};
