// XIndexedLineSet: separate lines whose two vertices each come through the index set. It
// adds no fields: its class alone tells the primitive kind.
#pragma once

#include "XS/geometry/XIndexedGeoSet.h"

extern const CLSID CLSID_XIndexedLineSet;

class XIndexedLineSet : public XIndexedGeoSet
{
public:
    static XContainerClass* GetStaticClass();

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XIndexedLineSet() = default;
    ~XIndexedLineSet() override = default;
};
