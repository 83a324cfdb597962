// XPsGeoSet: the vertex streams and index list of one mesh of the programmable pipeline, drawn
// by a programmable shape. The renderer interleaves the streams, in array order, into one
// vertex buffer whenever the set is new or changed; the layout rule and the copy live here so
// that every stream contributes the same number of vertices.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XCtr/XFieldRecord.h"
#include "XS/geometry/XGeometry.h"

extern const CLSID CLSID_XPsGeoSet;

enum PsGeoSetEnum : uint32_t
{
    kPsGeoType_IndexedTriangles = 0,
    kPsGeoType_IndexedTriangleStrip = 1,
    kPsGeoType_Quads = 2
};
extern const char* const g_PsGeoSetEnum_Items[];
extern const XSubTypeRecord g_SubType_PsGeoSetEnum;

class XPsVertexDataSet;

// Where the interleaved vertices go: vertexCount vertices of stride bytes, byteSize in all.
struct XPsInterleavedLayout
{
    uint32_t vertexCount = 0;
    uint32_t stride = 0;
    uint32_t byteSize = 0;
};

class XPsGeoSet : public XGeometry
{
public:
    static constexpr uint8_t kFieldCount = XGeometry::kFieldCount + 5;

    static XContainerClass* GetStaticClass();

    uint32_t GetStreamCount() const { return m_vertexData.GetCount(); }
    // The stream at index, or null (also for an element of another class).
    XPsVertexDataSet* GetStream(uint32_t index) const;

    // Whether the interleaved buffer must be built: never built, or the set changed since.
    bool NeedsVertexRebuild() const;
    // Places the streams in array order: each stream's offset is the sum of the interleaved
    // sizes before it and the stride the sum of all (stored on the streams and the set). The
    // vertex count is the smallest element count among streams holding at least one element,
    // so no stream is read past its data. Fails (E_INVALIDARG) when the buffer would exceed
    // 4 GB.
    HRESULT ComputeInterleavedLayout(XPsInterleavedLayout* layout);
    // Lays the streams out, then writes the vertices into buffer: a stream shorter than one
    // element leaves its bytes zero, as does the padding of narrow 8-bit streams. Marks the
    // buffer built and clears the changed flag. E_INVALIDARG, nothing written, when buffer is
    // null or smaller than a non-empty layout's byteSize.
    HRESULT InterleaveVertices(uint8_t* buffer, uint32_t bufferSize, XPsInterleavedLayout* layout);

    uint32_t m_primitiveCount = 0;
    HuxArrayRef<HuxContainerArray> m_vertexData;
    HuxPtr<IXSerializable> m_indexSet;
    uint32_t m_type = kPsGeoType_IndexedTriangles;
    uint32_t m_numInstances = 0;

    // Runtime: whether the interleaved buffer was built, its stride and its size.
    bool m_vertexBufferBuilt = false;
    uint32_t m_vertexStride = 0;
    uint32_t m_vertexBufferSize = 0;

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPsGeoSet() = default;
    // The index set, then the vertex data.
    ~XPsGeoSet() override;
};
