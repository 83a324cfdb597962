// XTangentSet: the base of every tangent encoding of vertex data. It adds no fields; it exists so
// that a geometry set's "TangentSet" reference can require this component kind, whatever the
// encoding its kinds choose.
#pragma once

#include "XS/vertexsets/XVertexDataSet.h"

extern const CLSID CLSID_XTangentSet;

class XTangentSet : public XVertexDataSet
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTangentSet() = default;
    ~XTangentSet() override = default;
};
