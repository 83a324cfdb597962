// The Metal buffers and vertex layout of programmable geometry: a geometry set's vertex streams
// interleaved into one vertex buffer with the descriptor of where each attribute lies, and an
// index set's indices in an index buffer. Each buffer is made on first use, made again only when
// it has become too small, and registered with the render context under its node so that it is
// freed with the node. Used by the Metal draw actions' geometry handlers.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

class IXMetalRenderContext;
class XIndexArray;
class XIndexSet;
class XPsGeoSet;
class XPsShape;
struct PipelineKey;
struct XGeometryRenderCache;

// Where the streams of a set go in the interleaved buffer.
struct XMetalVertexLayout
{
    uint32_t stride = 0;
    // What the buffer must hold: every vertex of the longest stream.
    uint32_t size = 0;
};

// The bytes of one stream's vertex: its components' size (2 for the 16-bit types, 4 for the
// 32-bit ones, 1 for the rest) times its dimensions.
uint32_t XMetalStreamVertexBytes(int32_t glFormat, int32_t dimensions);
// What the stream takes of an interleaved vertex: a byte stream narrower than 4 bytes takes 4.
uint32_t XMetalStreamInterleavedBytes(int32_t glFormat, int32_t dimensions);
// The engine vertex format of a stream.
uint32_t XMetalVertexFormat(int32_t glFormat, int32_t dimensions);

// Places the streams (each one's offset and the stride, stored on the streams and the set) and
// sizes the buffer: each stream's last vertex must fit, at (vertices - 1) x stride + offset.
// False for a layout past 32 bits.
bool XMetalLayOutVertices(XPsGeoSet* set, XMetalVertexLayout* layout);
// Copies each stream's whole vertices to their places; padding is not written.
void XMetalInterleaveVertices(const XPsGeoSet& set, const XMetalVertexLayout& layout, uint8_t* buffer);
// When the set has no vertex buffer or has changed: lays it out and fills its buffer, made or
// made larger as needed, and registers it. Answers whether the set has a current buffer.
bool XMetalBuildVertexBuffer(XPsGeoSet* set, IXMetalRenderContext* context);

// Once per shape: the vertex-attribute index of each stream of its geometry set by the stream's
// parameter name in the library's attribute table (-1 for a name it lacks).
void XMetalResolveGeometryHandles(XPsShape* shape, const char* library);
// Once per set: the descriptor of its attributes at the shape's handles and of its one buffer
// layout.
void XMetalBuildVertexDescriptor(XPsGeoSet* set, const XPsShape& shape);
// Copies a descriptor into a pipeline description; true when that changed it.
bool XMetalCopyVertexDescriptor(const XGeometryRenderCache& descriptor, PipelineKey* key);

// The index buffer: made with the indices on first use; when changed, a dynamic set's indices go
// into its buffer (made larger when they no longer fit), while any other set only loses its
// changed mark. Nothing while the Metal device is not initialised.
void XMetalBuildIndexBuffer(XIndexSet* set, IXMetalRenderContext* context);
// Whether the first count indices of the set's buffer all name one of the vertices (with
// restart, the all-ones index starts a new strip instead). Indices come from files: one past
// the vertices would send the GPU past the vertex buffer. Worked out once per fill and count.
bool XMetalIndicesWithin(XIndexArray* set, uint32_t count, bool restart, uint64_t vertexCount);
