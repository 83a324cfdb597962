// XGeoSet: one primitive batch whose vertex components lie in separate vertex-data sets,
// vertex i being entry i of each set; any set may be missing. Bits 1 and 2 of "Flags" hold the
// render bin the transparency action chooses. The class of a set tells its primitive kind;
// it holds a reference on each vertex-data set.
#pragma once

#include "XBase/HuxPtr.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XGeoSet;

class XGeoSet : public XGeometry
{
public:
    static constexpr uint8_t kFieldCount = XGeometry::kFieldCount + 9;
    // The bits of "Flags" that hold the render bin.
    static constexpr uint32_t kRenderBinShift = 1;
    static constexpr uint32_t kRenderBinMask = 3;

    static XContainerClass* GetStaticClass();

    // (Flags >> 1) & 3; every other bit is ignored.
    uint32_t GetRenderBin() override;

    uint32_t m_flags = 0;
    uint32_t m_primitiveCount = 0;
    HuxPtr<IXSerializable> m_coordSet;
    HuxPtr<IXSerializable> m_normalSet;
    HuxPtr<IXSerializable> m_binormalSet;
    HuxPtr<IXSerializable> m_tangentSet;
    HuxPtr<IXSerializable> m_colorSet;
    HuxPtr<IXSerializable> m_texCoordSet;
    HuxPtr<IXSerializable> m_weightSet;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XGeoSet() = default;
    // The seven vertex-data sets in field order.
    ~XGeoSet() override;
};
