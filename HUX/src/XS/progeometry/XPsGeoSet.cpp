/*
 * Packs the separate vertex streams of a mesh into one interleaved buffer and registers the mesh's
 * fields. ComputeInterleavedLayout gives each stream its offset and the common stride;
 * InterleaveVertices runs it first, then copies by those stored values. A successful copy sets
 * m_vertexBufferBuilt and clears the changed flag, the two states NeedsVertexRebuild reads.
 * Computing the layout alone touches neither, so it does not count as a build.
 */
#include "XS/progeometry/XPsGeoSet.h"

#include <algorithm>
#include <cstring>

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSProgSubTypes.h"
#include "XS/core/XSSubTypes.h"
#include "XS/progeometry/XPsVertexDataSet.h"

const CLSID CLSID_XPsGeoSet = {0xD3E4A072, 0x9E5D, 0x4F01, {0xA8, 0xAB, 0x9A, 0x34, 0x29, 0x7E, 0x12, 0x2A}};

// Names stand in the order of the PsGeoSetEnum values 0 to 2, and the null ends the list.
const char* const g_PsGeoSetEnum_Items[] = {"kPsGeoType_IndexedTriangles", "kPsGeoType_IndexedTriangleStrip",
                                            "kPsGeoType_Quads", nullptr};
const XSubTypeRecord g_SubType_PsGeoSetEnum = {"PsGeoSetEnum", 0, g_PsGeoSetEnum_Items};

namespace
{
using G = XPsGeoSet;

const XSFieldAttributes kNumInstancesAttributes("Schema", "2");

HRESULT RegisterPsGeoSetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("PrimitiveCount", &G::m_primitiveCount, 2),
        XMFCtrDescriptor::Field("VertexData", &G::m_vertexData, 3, {.subType = &g_SubType_XPsVertexDataSet}),
        XSFCtrDescriptor::Field("IndexSet", &G::m_indexSet, 4, {.subType = &g_SubType_XIndexArray}),
        XSFEnumDescriptor::Field("Type", &G::m_type, 5, {.subType = &g_SubType_PsGeoSetEnum}),
        XSFUint32Descriptor::Field("NumInstances", &G::m_numInstances, 6,
                                   {.attributes = kNumInstancesAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsGeoSet, XGeometry, 3, RegisterPsGeoSetFields)

XPsGeoSet::~XPsGeoSet()
{
    m_indexSet.Reset();
}

XPsVertexDataSet* XPsGeoSet::GetStream(uint32_t index) const
{
    if (index >= m_vertexData.GetCount())
        return nullptr;
    return XSCast<XPsVertexDataSet>(m_vertexData.GetElementsAs<IXSerializable*>()[index]);
}

bool XPsGeoSet::NeedsVertexRebuild() const
{
    return !m_vertexBufferBuilt || XSIsChanged(this);
}

HRESULT XPsGeoSet::ComputeInterleavedLayout(XPsInterleavedLayout* layout)
{
    uint64_t stride = 0;
    bool counted = false;
    uint32_t vertexCount = 0;
    for (uint32_t i = 0, n = GetStreamCount(); i < n; ++i)
    {
        XPsVertexDataSet* stream = GetStream(i);
        if (stream == nullptr)
            continue;
        // The offset is the sum before this stream is added. A 12-byte stream of 100 elements and
        // an 8-byte one of 80 get offsets 0 and 12, stride 20, 80 vertices and 1600 bytes. A sum
        // past 32 bits is capped here and rejected below.
        stream->m_interleavedOffset = static_cast<uint32_t>(std::min<uint64_t>(stride, UINT32_MAX));
        stride += stream->GetInterleavedSize();
        // Streams of unequal length share the vertices they all have.
        const uint32_t elements = stream->GetDataElementCount();
        // An empty stream keeps its room in the stride but has no say in the vertex count.
        if (elements > 0)
        {
            vertexCount = counted ? std::min(vertexCount, elements) : elements;
            counted = true;
        }
    }
    const uint64_t bytes = stride * vertexCount;
    // The stride is tested on its own because only a 32-bit stride keeps the 64-bit product from
    // wrapping. Offsets are already written on this exit; strides and the set's sizes are
    // unchanged.
    if (stride > UINT32_MAX || bytes > UINT32_MAX)
        return E_INVALIDARG;
    for (uint32_t i = 0, n = GetStreamCount(); i < n; ++i)
        if (XPsVertexDataSet* stream = GetStream(i))
            stream->m_interleavedStride = static_cast<uint32_t>(stride);
    m_vertexStride = static_cast<uint32_t>(stride);
    m_vertexBufferSize = static_cast<uint32_t>(bytes);
    if (layout != nullptr)
        *layout = {vertexCount, m_vertexStride, m_vertexBufferSize};
    return S_OK;
}

HRESULT XPsGeoSet::InterleaveVertices(uint8_t* buffer, uint32_t bufferSize, XPsInterleavedLayout* layout)
{
    XPsInterleavedLayout placed;
    const HRESULT hr = ComputeInterleavedLayout(&placed);
    if (FAILED(hr))
        return hr;
    // Filled before the buffer is checked, so a caller refused for a small buffer still learns the
    // size it needs.
    if (layout != nullptr)
        *layout = placed;
    // Reached with no streams or only empty ones; a null buffer is accepted here.
    if (placed.byteSize == 0)
    {
        // Nothing to copy; the (empty) buffer is still the current one.
        m_vertexBufferBuilt = true;
        XSClearChanged(this);
        return S_OK;
    }
    if (buffer == nullptr || bufferSize < placed.byteSize)
        return E_INVALIDARG;

    std::memset(buffer, 0, placed.byteSize);
    for (uint32_t i = 0, n = GetStreamCount(); i < n; ++i)
    {
        const XPsVertexDataSet* stream = GetStream(i);
        if (stream == nullptr || stream->GetDataElementCount() == 0)
            continue;
        const uint32_t size = stream->GetElementSize();
        const uint8_t* from = stream->m_data.GetElementsAs<uint8_t>();
        uint8_t* to = buffer + stream->m_interleavedOffset;
        // The source advances by element size and the target by the full stride, so each stream
        // fills only its own slot of every vertex.
        for (uint32_t v = 0; v < placed.vertexCount; ++v, from += size, to += placed.stride)
            std::memcpy(to, from, size);
    }
    m_vertexBufferBuilt = true;
    XSClearChanged(this);
    return S_OK;
}
