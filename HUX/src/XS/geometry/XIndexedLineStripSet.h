// XIndexedLineStripSet: connected line strips whose vertices come through the index set;
// "StripLength" holds the length of each strip, strip by strip.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/geometry/XIndexedGeoSet.h"

extern const CLSID CLSID_XIndexedLineStripSet;

class XIndexedLineStripSet : public XIndexedGeoSet
{
public:
    static constexpr uint8_t kFieldCount = XIndexedGeoSet::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_stripLength; // Uint16, one length per strip

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XIndexedLineStripSet() = default;
    ~XIndexedLineStripSet() override = default;
};
