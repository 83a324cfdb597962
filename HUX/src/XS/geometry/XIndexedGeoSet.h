// XIndexedGeoSet: a geometry set whose primitives pick their vertices through an index set
// (any XIndexArray kind) instead of taking them in order. The indexed triangle, quad, line,
// strip and fan kinds derive from it; it holds a reference on its index set, which other sets
// may share.
#pragma once

#include "XS/geometry/XGeoSet.h"

extern const CLSID CLSID_XIndexedGeoSet;

class XIndexedGeoSet : public XGeoSet
{
public:
    static constexpr uint8_t kFieldCount = XGeoSet::kFieldCount + 1;

    static XContainerClass* GetStaticClass();

    HuxPtr<IXSerializable> m_indexSet;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XIndexedGeoSet() = default;
    ~XIndexedGeoSet() override = default;
};
