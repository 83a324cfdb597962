// XSlGeoSet: shading-language geometry: a list of vertex-data sets, one index set and the
// named attributes the program reads, drawn as indexed triangles or strips. It holds
// references on its sets and attributes; "Flags" and "PrimitiveCount" are stored unchanged.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XSlGeoSet;

// How the index set is to be walked.
enum SlGeoSetEnum : uint32_t
{
    kSlGeoType_IndexedTriagles = 0,
    kSlGeoType_IndexedTriangleStrip = 1
};
extern const char* const g_SlGeoSetEnum_Items[];
extern const XSubTypeRecord g_SubType_SlGeoSetEnum;

class XSlGeoSet : public XGeometry
{
public:
    static constexpr uint8_t kFieldCount = XGeometry::kFieldCount + 7;

    static XContainerClass* GetStaticClass();

    uint32_t m_flags = 0;
    uint32_t m_primitiveCount = 0;
    HuxArrayRef<HuxContainerArray> m_vertexData; // XVertexDataSet
    HuxPtr<IXSerializable> m_indexSet;           // an XIndexArray
    HuxArrayRef<HuxContainerArray> m_attributes; // XNamedAttribute
    HuxArrayRef<HuxArray> m_stripLength;         // Uint16
    uint32_t m_type = kSlGeoType_IndexedTriagles;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XSlGeoSet() = default;
    // The index set, then the strip lengths, the attributes and the vertex data.
    ~XSlGeoSet() override;
};
