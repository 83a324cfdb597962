// XLineSet: a geometry set drawn as separate lines, two vertices each, taken in order. It
// adds no fields: its class alone tells the primitive kind.
#pragma once

#include "XS/geometry/XGeoSet.h"

extern const CLSID CLSID_XLineSet;

class XLineSet : public XGeoSet
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XLineSet() = default;
    ~XLineSet() override = default;
};
