// XPsMultiGeoSet: several programmable geometry sets drawn as one geometry, each with a
// runtime visibility: set i is visited only while Visibilities holds a non-zero byte at i (a
// set without a visibility entry is not visited). The walking actions ask it which sets to visit.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XPsMultiGeoSet;

class XPsGeoSet;

class XPsMultiGeoSet : public XGeometry
{
public:
    static constexpr uint8_t kFieldCount = XGeometry::kFieldCount + 2;

    static XContainerClass* GetStaticClass();

    uint32_t GetGeoSetCount() const { return m_geosets.GetCount(); }
    // The set at index, or null (also for an element of another class).
    XPsGeoSet* GetGeoSet(uint32_t index) const;
    // Whether the set at index is visited.
    bool IsGeoSetVisible(uint32_t index) const;

    HuxArrayRef<HuxContainerArray> m_geosets;
    HuxArrayRef<HuxArray> m_visibilities; // Boolean; runtime

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsMultiGeoSet() = default;
    ~XPsMultiGeoSet() override = default;
};
