// XLineStripSet: a geometry set drawn as connected line strips that take the vertices in
// order; "StripLength" holds the length of each strip, strip by strip.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/geometry/XGeoSet.h"

extern const CLSID CLSID_XLineStripSet;

class XLineStripSet : public XGeoSet
{
public:
    static constexpr uint8_t kFieldCount = XGeoSet::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_stripLength; // Uint16, one length per strip

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XLineStripSet() = default;
    ~XLineStripSet() override = default;
};
