/*
 * Turns a geometry set's separate vertex streams into one interleaved Metal buffer, and an index
 * set's 16-bit indices into another. The layout pass stores offsets and strides on the streams and
 * the set, and the copy, the descriptor and the pipeline key all build on those numbers, so the
 * vertex buffer has to be built before the descriptor. Attribute handles come from the shape and
 * must be resolved before the descriptor too. The changed mark on each set decides whether its
 * buffer is refilled. The index check reads back the filled buffer and keeps its result in the
 * set's cache until the next fill.
 */
#include "XRender/draw/XMetalVertexData.h"

#include <algorithm>
#include <cstring>

#include "XRender/context/IXMetalRenderContext.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalKeys.h"
#include "XRender/resources/IXMetalApiResourceManager.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/geometry/XGeometry.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "metal/MTLVertexDescriptor.h"

namespace
{
// The engine codes of the single-component formats sit two below Metal's (the device's table
// maps them); the others are Metal's own.
constexpr uint32_t kEngineUChar = host::MTLVertexFormatUChar - 2;
// The shift covers only the one-component 8-bit and 16-bit formats; the 32-bit rows below use
// Metal's values unshifted even for one component.
constexpr uint32_t kEngineChar = host::MTLVertexFormatChar - 2;
constexpr uint32_t kEngineUShort = host::MTLVertexFormatUShort - 2;
constexpr uint32_t kEngineShort = host::MTLVertexFormatShort - 2;

// The one-, two-, three- and four-component formats of a component type.
struct FormatRow
{
    // The GL component type a stream carries in m_format; it is the key the rows are searched by.
    int32_t glFormat;
    uint32_t formats[4];
};
// A row is indexed by dimensions - 1, so three floats read formats[2], which is Float3. The order
// within a row therefore matters, while the order of the rows does not.
constexpr FormatRow kFormats[] = {
    {kGLByte,
     {kEngineChar, host::MTLVertexFormatChar2, host::MTLVertexFormatChar3, host::MTLVertexFormatChar4}},
    {kGLUnsignedByte,
     {kEngineUChar, host::MTLVertexFormatUChar2, host::MTLVertexFormatUChar3, host::MTLVertexFormatUChar4}},
    {kGLShort,
     {kEngineShort, host::MTLVertexFormatShort2, host::MTLVertexFormatShort3, host::MTLVertexFormatShort4}},
    {kGLUnsignedShort,
     {kEngineUShort, host::MTLVertexFormatUShort2, host::MTLVertexFormatUShort3,
      host::MTLVertexFormatUShort4}},
    {kGLInt,
     {host::MTLVertexFormatInt, host::MTLVertexFormatInt2, host::MTLVertexFormatInt3,
      host::MTLVertexFormatInt4}},
    {kGLUnsignedInt,
     {host::MTLVertexFormatUInt, host::MTLVertexFormatUInt2, host::MTLVertexFormatUInt3,
      host::MTLVertexFormatUInt4}},
    {kGLFloat,
     {host::MTLVertexFormatFloat, host::MTLVertexFormatFloat2, host::MTLVertexFormatFloat3,
      host::MTLVertexFormatFloat4}},
};

// The two byte types and any type not listed here count as one byte, which agrees with the
// one-byte format XMetalVertexFormat falls back to for a type without a row.
uint32_t ComponentBytes(int32_t glFormat)
{
    switch (glFormat)
    {
    case kGLShort:
    case kGLUnsignedShort:
        return 2;
    case kGLInt:
    case kGLUnsignedInt:
    case kGLFloat:
        return 4;
    default:
        return 1;
    }
}

// The element count of m_data is used as a byte count, so callers divide it by the bytes of a
// vertex to get the number of vertices.
uint32_t StreamDataBytes(const XPsVertexDataSet& stream)
{
    return stream.m_data.GetCount();
}

// Without a context or an object there is nothing to tie to the node, so the call is skipped and
// callers need not test for either.
void Register(IXMetalRenderContext* context, uint32_t kind, XContainer* node, HMetalRes* object)
{
    if (context != nullptr && object != nullptr)
        context->RegisterApiResource(kind, node, object);
}
} // namespace

// Zero or negative dimensions give 0, which callers must test before dividing by the result. Three
// shorts give 2 x 3 = 6.
uint32_t XMetalStreamVertexBytes(int32_t glFormat, int32_t dimensions)
{
    return dimensions > 0 ? ComponentBytes(glFormat) * static_cast<uint32_t>(dimensions) : 0;
}

uint32_t XMetalStreamInterleavedBytes(int32_t glFormat, int32_t dimensions)
{
    const uint32_t bytes = XMetalStreamVertexBytes(glFormat, dimensions);
    // Byte attributes start on 4-byte boundaries.
    const bool byteType = glFormat == kGLByte || glFormat == kGLUnsignedByte;
    // Three unsigned bytes take 4 and four take 4, but an empty stream stays at 0 so that it adds
    // nothing to the stride. Wider types are not padded: three shorts keep their 6 bytes.
    return byteType && bytes != 0 && bytes < 4 ? 4 : bytes;
}

// The first row with the stream's type decides. Two to four components pick their own format, and
// other counts fall back to the one-component format, except for floats.
uint32_t XMetalVertexFormat(int32_t glFormat, int32_t dimensions)
{
    for (const FormatRow& row : kFormats)
    {
        if (row.glFormat != glFormat)
            continue;
        if (dimensions >= 2 && dimensions <= 4)
            return row.formats[dimensions - 1];
        // Beyond four components only a float stream says what it holds: it is read as words.
        if (glFormat == kGLFloat)
            return dimensions == 1 ? row.formats[0] : uint32_t(host::MTLVertexFormatUInt);
        return row.formats[0];
    }
    return kEngineChar;
}

// Works in two passes, because a stream's end depends on the stride of all streams together. For
// float3, ubyte3 and float2 the offsets are 0, 12 and 16 and the stride is 12 + 4 + 8 = 24; with
// 10 vertices in each, the last stream ends at 9 x 24 + 16 + 8 = 240, which is the size.
bool XMetalLayOutVertices(XPsGeoSet* set, XMetalVertexLayout* layout)
{
    uint64_t stride = 0;
    for (uint32_t i = 0, n = set->GetStreamCount(); i < n; ++i)
        if (XPsVertexDataSet* stream = set->GetStream(i))
        {
            // The sum is kept in 64 bits and only the stored field is clamped, so a layout that is
            // too large is noticed below instead of wrapping to a small offset.
            stream->m_interleavedOffset = static_cast<uint32_t>(std::min<uint64_t>(stride, UINT32_MAX));
            stride += XMetalStreamInterleavedBytes(stream->m_format, stream->m_dimensions);
        }
    // Every stream writes all of its vertices, so the buffer reaches the end of the last vertex
    // of the stream that reaches furthest (streams of one length give vertices x stride).
    uint64_t size = 0;
    for (uint32_t i = 0, n = set->GetStreamCount(); i < n; ++i)
    {
        XPsVertexDataSet* stream = set->GetStream(i);
        if (stream == nullptr)
            continue;
        stream->m_interleavedStride = static_cast<uint32_t>(std::min<uint64_t>(stride, UINT32_MAX));
        const uint32_t bytes = XMetalStreamVertexBytes(stream->m_format, stream->m_dimensions);
        // The division drops a trailing part of a vertex, just as the copy does, so size and copy
        // agree on the number of vertices.
        const uint64_t vertices = bytes != 0 ? StreamDataBytes(*stream) / bytes : 0;
        if (vertices != 0)
            size = std::max(size, (vertices - 1) * stride + stream->m_interleavedOffset +
                                      XMetalStreamInterleavedBytes(stream->m_format, stream->m_dimensions));
    }
    // On failure the layout and the set's own fields keep their earlier values, but the streams'
    // offsets and strides have already been overwritten.
    if (stride > UINT32_MAX || size > UINT32_MAX)
        return false;
    layout->stride = static_cast<uint32_t>(stride);
    layout->size = static_cast<uint32_t>(size);
    set->m_vertexStride = layout->stride;
    set->m_vertexBufferSize = layout->size;
    return true;
}

// The layout must come from the latest XMetalLayOutVertices on this set, since the offsets are
// read from the streams and only the stride from the layout. The buffer must hold at least
// layout.size bytes.
void XMetalInterleaveVertices(const XPsGeoSet& set, const XMetalVertexLayout& layout, uint8_t* buffer)
{
    for (uint32_t i = 0, n = set.GetStreamCount(); i < n; ++i)
    {
        const XPsVertexDataSet* stream = set.GetStream(i);
        if (stream == nullptr)
            continue;
        const uint32_t bytes = XMetalStreamVertexBytes(stream->m_format, stream->m_dimensions);
        if (bytes == 0 || StreamDataBytes(*stream) < bytes)
            continue;
        const uint8_t* from = stream->m_data.GetElementsAs<uint8_t>();
        uint8_t* to = buffer + stream->m_interleavedOffset;
        // The source advances by the packed vertex and the target by the stride. With ubyte3 in a
        // stride of 24, 3 bytes are read on and 24 written on, and the fourth byte of the slot
        // keeps what it had.
        for (uint32_t v = 0, vertices = StreamDataBytes(*stream) / bytes; v < vertices;
             ++v, from += bytes, to += layout.stride)
            std::memcpy(to, from, bytes);
    }
}

// A buffer that is already long enough is refilled in place, so its length never shrinks when the
// set does.
bool XMetalBuildVertexBuffer(XPsGeoSet* set, IXMetalRenderContext* context)
{
    auto* buffer = static_cast<HMetalBuffer*>(set->m_renderCache.vertexBuffer);
    if (buffer != nullptr && !XSIsChanged(set))
        return true;
    XMetalVertexLayout layout;
    // When the new layout is refused, an older buffer still counts as usable. The changed mark
    // stays set, so the next call tries the layout again.
    if (!XMetalLayOutVertices(set, &layout))
        return buffer != nullptr;
    HMetalDevice* device = HMetalDevice::GetInstance();
    if (buffer == nullptr)
        buffer = device->CreateBuffer(nullptr, layout.size, 0);
    else if (buffer->GetLength() < layout.size)
        buffer = device->CreateBuffer(buffer, layout.size, 0);
    auto* contents = buffer != nullptr ? static_cast<uint8_t*>(buffer->GetContents()) : nullptr;
    if (contents == nullptr)
        return false;
    XMetalInterleaveVertices(*set, layout, contents);
    // The cache entry and the cleared mark come only after the copy, so a call that got no memory
    // to write to leaves the set marked as before.
    set->m_renderCache.vertexBuffer = buffer;
    set->m_vertexBufferBuilt = true;
    XSClearChanged(set);
    Register(context, kMetalApiResource_GeoSet, set, buffer);
    return true;
}

void XMetalResolveGeometryHandles(XPsShape* shape, const char* library)
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    // The attribute table answers only once the device is up; until then nothing is kept, so the
    // handles are not fixed at -1.
    if (shape->m_geometryParameterHandlesValid || !device->IsInitialised())
        return;
    // A lambda without captures can be passed as a plain function pointer, so the device and the
    // library name travel through the context pointer. The struct lives on this stack frame and is
    // valid only during the call below.
    struct Lookup
    {
        HMetalDevice* device;
        const char* library;
    } lookup{device, library};
    shape->ResolveGeometrySlots(
        [](void* context, const char* name) -> int32_t
        {
            const auto* l = static_cast<const Lookup*>(context);
            return l->device->GetVertexAttributeIndex(true, l->library, name);
        },
        &lookup);
}

// Reads the offsets and the stride that XMetalLayOutVertices stored and the handles that
// XMetalResolveGeometryHandles stored, so both must have run. A zero format in record 0 stands for
// attributes not yet described.
void XMetalBuildVertexDescriptor(XPsGeoSet* set, const XPsShape& shape)
{
    XGeometryRenderCache& block = set->m_renderCache;
    if (block.attributes[0].format == 0)
    {
        const uint32_t* handles = shape.m_geometryParameterHandles.GetElementsAs<uint32_t>();
        // Handles and streams are paired by position, so the shorter of the two lists bounds the
        // loop.
        const uint32_t count = std::min(shape.m_geometryParameterHandles.GetCount(), set->GetStreamCount());
        uint32_t used = 0;
        for (uint32_t i = 0; i < count; ++i)
        {
            const XPsVertexDataSet* stream = set->GetStream(i);
            // A handle of -1 reads as 4294967295 when unsigned, so the one range test below drops
            // both unknown names and indices past the table.
            const uint32_t k = handles[i];
            if (stream == nullptr || k >= XGeometryRenderCache::kMaxAttributes)
                continue;
            block.attributes[k] = {static_cast<int32_t>(k), stream->m_interleavedOffset, 0,
                                   XMetalVertexFormat(stream->m_format, stream->m_dimensions)};
            used = std::max(used, k + 1);
        }
        // Attributes sit at their own index, so the count reaches the highest one used: a
        // texture coordinate at 4 beside a position at 0 is described too.
        block.attributeCount = used;
    }
    if (block.layouts[0].state == -1)
    {
        // The one layout: buffer 0, per vertex (the state keeps the step function).
        block.layouts[0] = {0, host::MTLVertexStepFunctionPerVertex, set->m_vertexStride, 1};
    }
}

// Fields are compared one by one before they are written, so the answer is true only if at least
// one value in the key really differs.
bool XMetalCopyVertexDescriptor(const XGeometryRenderCache& descriptor, PipelineKey* key)
{
    bool changed = false;
    auto take = [&changed](auto& field, auto value)
    {
        if (field != value)
        {
            field = value;
            changed = true;
        }
    };
    take(key->attributeCount, std::min<uint32_t>(descriptor.attributeCount, PipelineKey::kMaxAttributes));
    // All records are visited, not just the first attributeCount, so attributes left in the key by
    // an earlier geometry are reset. After a set with attributes 0 and 4, one with only 0 turns
    // record 4 back to index -1 and format 0.
    for (uint32_t i = 0; i < PipelineKey::kMaxAttributes; ++i)
    {
        const XGeometryVertexAttribute& from = descriptor.attributes[i];
        HMetalVertexAttributeKey& to = key->attributes[i];
        // A record not in use is described as none.
        const bool used = from.format != 0;
        take(to.attributeIndex, used ? from.attributeIndex : -1);
        take(to.offset, used ? from.offset : 0u);
        take(to.bufferIndex, used ? static_cast<int32_t>(from.bufferIndex) : 0);
        take(to.format, from.format);
    }
    // Without a layout only the count goes to 0; the key's layout record keeps its old values.
    const bool laidOut = descriptor.layouts[0].state != -1;
    take(key->layoutCount, laidOut ? 1u : 0u);
    if (laidOut)
    {
        const XGeometryBufferLayout& from = descriptor.layouts[0];
        HMetalVertexLayoutKey& to = key->layouts[0];
        take(to.bufferIndex, static_cast<int32_t>(from.bufferIndex));
        take(to.stride, from.stride);
        take(to.stepRate, from.stepRate);
        take(to.stepFunction, static_cast<uint32_t>(from.state));
    }
    return changed;
}

void XMetalBuildIndexBuffer(XIndexSet* set, IXMetalRenderContext* context)
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    XIndexArray::BufferCache& cache = set->m_bufferCache;
    const uint32_t count = set->m_index.GetCount();
    const uint16_t* indices = set->m_index.GetElementsAs<uint16_t>();
    const uint32_t bytes = count * uint32_t(sizeof(uint16_t));
    if (!cache.made)
    {
        // Leaving before cache.made is set means the next call tries again once the device is up.
        if (!device->IsInitialised())
            return;
        HMetalBuffer* buffer = device->CreateBufferWithBytes(nullptr, indices, bytes);
        Register(context, kMetalApiResource_IndexSet, set, buffer);
        cache.indexCount = count;
        cache.deviceBuffer = buffer;
        cache.made = true;
        // A count of 0 makes XMetalIndicesWithin scan the new contents the next time it is asked
        // about any indices.
        cache.checkedCount = 0;
        XSClearChanged(set);
        return;
    }
    if (!XSIsChanged(set))
        return;
    if (cache.refresh)
    {
        auto* buffer = static_cast<HMetalBuffer*>(cache.deviceBuffer);
        if (buffer == nullptr || buffer->GetLength() < bytes)
        {
            if (device->IsInitialised())
            {
                HMetalBuffer* made = device->CreateBufferWithBytes(buffer, indices, bytes);
                // Growing may answer another object, which has to be registered under the set; the
                // same object already is.
                if (made != buffer)
                    Register(context, kMetalApiResource_IndexSet, set, made);
                cache.deviceBuffer = made;
            }
        }
        else if (bytes != 0)
            std::memcpy(buffer->GetContents(), indices, bytes);
        cache.indexCount = count;
        cache.checkedCount = 0;
    }
    XSClearChanged(set);
}

// The scan records the highest ordinary index and whether 0xFFFF occurs. Vertex count and restart
// are not part of what is kept, so they may differ between calls without a new scan.
bool XMetalIndicesWithin(XIndexArray* set, uint32_t count, bool restart, uint64_t vertexCount)
{
    XIndexArray::BufferCache& cache = set->m_bufferCache;
    const auto* buffer = static_cast<const HMetalBuffer*>(cache.deviceBuffer);
    const auto* indices = buffer != nullptr ? static_cast<const uint16_t*>(buffer->GetContents()) : nullptr;
    // The product is taken in 64 bits, so a huge count cannot wrap and pass the length test.
    if (indices == nullptr || uint64_t(count) * sizeof(uint16_t) > buffer->GetLength())
        return false;
    if (cache.checkedCount != count)
    {
        uint32_t highest = 0;
        bool allOnes = false;
        for (uint32_t i = 0; i < count; ++i)
        {
            if (indices[i] == 0xFFFF)
                allOnes = true;
            else
                highest = std::max<uint32_t>(highest, indices[i]);
        }
        cache.highestIndex = highest;
        cache.hasAllOnes = allOnes;
        cache.checkedCount = count;
    }
    // No indices are fine even with no vertices, where the comparison below would fail as 0 < 0.
    if (count == 0)
        return true;
    // For 0, 1, 2, 0xFFFF, 2, 3 and 4 vertices the highest index is 3, so the set passes with
    // restart. Without it 0xFFFF is an ordinary index and needs at least 65536 vertices, so the
    // set fails.
    return cache.highestIndex < vertexCount && (restart || !cache.hasAllOnes || vertexCount > 0xFFFF);
}
