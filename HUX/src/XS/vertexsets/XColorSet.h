// XColorSet: the base of every colour encoding of vertex data. It adds no fields; it exists so
// that a geometry set's "ColorSet" reference can require this component kind, whatever the
// encoding its kinds choose.
#pragma once

#include "XS/vertexsets/XVertexDataSet.h"

extern const CLSID CLSID_XColorSet;

class XColorSet : public XVertexDataSet
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XColorSet() = default;
    ~XColorSet() override = default;
};
