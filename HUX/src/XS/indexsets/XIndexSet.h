// XIndexSet: the 16-bit index list an indexed geometry set draws its vertices by, in the bulk
// array "Index". The renderer turns it into a device index buffer (two bytes per index) and
// keeps that in the inherited cache; programmable geometry uses it too. Geometry sets share it.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/indexsets/XIndexArray.h"

extern const CLSID CLSID_XIndexSet;

class XIndexSet : public XIndexArray
{
public:
    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_index; // uint16_t

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XIndexSet();
    ~XIndexSet() override = default;
};
