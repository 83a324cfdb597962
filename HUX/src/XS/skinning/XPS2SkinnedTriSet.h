// XPS2SkinnedTriSet: a triangle set of a skinned mesh that carries bone indices for its
// triangles ("BoneIndices"). It draws and sorts as any geometry set; the skinning code that
// fills the indices gives them their grouping.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/geometry/XGeoSet.h"

extern const CLSID CLSID_XPS2SkinnedTriSet;

class XPS2SkinnedTriSet : public XGeoSet
{
public:
    static constexpr uint8_t kFieldCount = XGeoSet::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_boneIndices; // Uint16

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPS2SkinnedTriSet() = default;
    ~XPS2SkinnedTriSet() override = default;
};
