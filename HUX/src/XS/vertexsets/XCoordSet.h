// XCoordSet: the base of every coordinate encoding of vertex data. It adds no fields; it exists so
// that a geometry set's "CoordSet" reference can require this component kind, whatever the
// encoding its kinds choose.
#pragma once

#include "XS/vertexsets/XVertexDataSet.h"

extern const CLSID CLSID_XCoordSet;

class XCoordSet : public XVertexDataSet
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XCoordSet() = default;
    ~XCoordSet() override = default;
};
