// XIndexedTriangleFanSet: triangle fans whose vertices come through the index set;
// "FanLength" holds the length of each fan, fan by fan.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/geometry/XIndexedGeoSet.h"

extern const CLSID CLSID_XIndexedTriangleFanSet;

class XIndexedTriangleFanSet : public XIndexedGeoSet
{
public:
    static constexpr uint8_t kFieldCount = XIndexedGeoSet::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_fanLength; // Uint16, one length per fan

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XIndexedTriangleFanSet() = default;
    ~XIndexedTriangleFanSet() override = default;
};
