// XTexCoordSet: the base of every texture-coordinate encoding of vertex data. It adds no fields; it exists so
// that a geometry set's "TexCoordSet" reference can require this component kind, whatever the
// encoding its kinds choose.
#pragma once

#include "XS/vertexsets/XVertexDataSet.h"

extern const CLSID CLSID_XTexCoordSet;

class XTexCoordSet : public XVertexDataSet
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTexCoordSet() = default;
    ~XTexCoordSet() override = default;
};
