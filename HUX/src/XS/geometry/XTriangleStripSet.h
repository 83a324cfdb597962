// XTriangleStripSet: a geometry set drawn as triangle strips that take the vertices in order,
// one after the other; "StripLength" holds the length of each strip, strip by strip.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/geometry/XGeoSet.h"

extern const CLSID CLSID_XTriangleStripSet;

class XTriangleStripSet : public XGeoSet
{
public:
    static constexpr uint8_t kFieldCount = XGeoSet::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_stripLength; // Uint16, one length per strip

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTriangleStripSet() = default;
    ~XTriangleStripSet() override = default;
};
