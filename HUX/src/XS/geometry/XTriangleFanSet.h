// XTriangleFanSet: a geometry set drawn as triangle fans that take the vertices in order, one
// after the other; "FanLength" holds the length of each fan, fan by fan.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/geometry/XGeoSet.h"

extern const CLSID CLSID_XTriangleFanSet;

class XTriangleFanSet : public XGeoSet
{
public:
    static constexpr uint8_t kFieldCount = XGeoSet::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_fanLength; // Uint16, one length per fan

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XTriangleFanSet() = default;
    ~XTriangleFanSet() override = default;
};
