// XMultiTexCoordSet: several texture-coordinate sets under one reference, for geometry drawn
// with more than one texture stage. It holds a counted reference on each set (elements may be
// null); geometry sets reference it as their texture-coordinate set.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/vertexsets/XTexCoordSet.h"

extern const CLSID CLSID_XMultiTexCoordSet;

class XMultiTexCoordSet : public XTexCoordSet
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxContainerArray> m_texCoordSets;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XMultiTexCoordSet() = default;
    ~XMultiTexCoordSet() override = default;
};
