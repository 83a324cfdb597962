// XNormalSet: the base of every normal encoding of vertex data. It adds no fields; it exists so
// that a geometry set's "NormalSet" reference can require this component kind, whatever the
// encoding its kinds choose.
#pragma once

#include "XS/vertexsets/XVertexDataSet.h"

extern const CLSID CLSID_XNormalSet;

class XNormalSet : public XVertexDataSet
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XNormalSet() = default;
    ~XNormalSet() override = default;
};
