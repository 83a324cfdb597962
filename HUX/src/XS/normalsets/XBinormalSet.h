// XBinormalSet: the base of every binormal encoding of vertex data. It adds no fields; it exists so
// that a geometry set's "BinormalSet" reference can require this component kind, whatever the
// encoding its kinds choose.
#pragma once

#include "XS/vertexsets/XVertexDataSet.h"

extern const CLSID CLSID_XBinormalSet;

class XBinormalSet : public XVertexDataSet
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XBinormalSet() = default;
    ~XBinormalSet() override = default;
};
