// XPS2SkinnedTriStripSet: a triangle-strip set of a skinned mesh with bone indices and the
// length of each strip. It draws and sorts as any geometry set; the skinning code that fills
// the arrays gives them their grouping.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/geometry/XGeoSet.h"

extern const CLSID CLSID_XPS2SkinnedTriStripSet;

class XPS2SkinnedTriStripSet : public XGeoSet
{
public:
    static constexpr uint8_t kFieldCount = XGeoSet::kFieldCount + 2;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_boneIndices; // Uint16
    HuxArrayRef<HuxArray> m_stripLength; // Uint16

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPS2SkinnedTriStripSet() = default;
    // Strip lengths, then bone indices, then the geometry-set part.
    ~XPS2SkinnedTriStripSet() override = default;
};
