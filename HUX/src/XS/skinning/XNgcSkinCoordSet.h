// XNgcSkinCoordSet: the coordinates of a skinned mesh as one flat bulk array of floats, the
// components of every vertex laid end to end. Geometry sets share it through counted
// references; the skinning code gives the floats their grouping.
#pragma once

#include "XCtr/HuxArrayRef.h"
#include "XS/vertexsets/XCoordSet.h"

extern const CLSID CLSID_XNgcSkinCoordSet;

class XNgcSkinCoordSet : public XCoordSet
{
public:
    static constexpr uint8_t kFieldCount = 3;

    static XContainerClass* GetStaticClass();

    HuxArrayRef<HuxArray> m_coord; // Float32

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XNgcSkinCoordSet();
    ~XNgcSkinCoordSet() override = default;
};
