// XPrimitive: one immediate primitive (a quad, line, glyph, silhouette, vertex polygon or model
// preview) as the HUD, UI, font and debug drawing fill it. The primitive system hands records out
// of a layer's preallocated storage each frame; the caller writes the fields it needs and leaves
// the record, which stays valid until its layer is next flushed or cleared. Textures are borrowed.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/IXUnknown.h"
#include "XMath/XMatrixTypes.h"

class HMetalTexture;
struct XPrimitiveAtlasNode;

// Primitive kinds (the type field).
constexpr uint32_t kPrimitive_None = 0;
constexpr uint32_t kPrimitive_Quad = 2;
constexpr uint32_t kPrimitive_Line = 3;
constexpr uint32_t kPrimitive_Silhouette = 4;
constexpr uint32_t kPrimitive_WorldSilhouette = 5;
constexpr uint32_t kPrimitive_Glyph = 6;
constexpr uint32_t kPrimitive_Model = 7;
constexpr uint32_t kPrimitive_Bake = 8;
constexpr uint32_t kPrimitive_Movie = 9;
constexpr uint32_t kPrimitive_Polygon = 10;

// Flag bits (the flags field). Bits not named here only keep records out of each other's batches.
constexpr uint32_t kPrimitiveFlag_MaxAlpha = 0x2;
constexpr uint32_t kPrimitiveFlag_Matrix = 0x4;
constexpr uint32_t kPrimitiveFlag_CornerColours = 0x8;
constexpr uint32_t kPrimitiveFlag_CaptureClear = 0x10;
constexpr uint32_t kPrimitiveFlag_Composite = 0x20;
constexpr uint32_t kPrimitiveFlag_Standard = 0x40;
constexpr uint32_t kPrimitiveFlag_BakePass1 = 0x80;
constexpr uint32_t kPrimitiveFlag_BakePass2 = 0x100;
constexpr uint32_t kPrimitiveFlag_Scissor = 0x200;
constexpr uint32_t kPrimitiveFlag_BakeAdd = 0x400;
constexpr uint32_t kPrimitiveFlag_CompositeBlended = 0x800;
constexpr uint32_t kPrimitiveFlag_CompositeSolid = 0x1000;
constexpr uint32_t kPrimitiveFlag_CompositeMasked = 0x2000;
constexpr uint32_t kPrimitiveFlag_Indirect = 0x4000;
constexpr uint32_t kPrimitiveFlag_BakeSubtract = 0x8000;
constexpr uint32_t kPrimitiveFlag_Depth = 0x20000;
constexpr uint32_t kPrimitiveFlag_BlendSolid = 0x40000;
constexpr uint32_t kPrimitiveFlag_Occluder = 0x80000;

// The draw vertex: position (w always 1), colour, texture coordinate; 40 bytes, the layout the
// primitive shaders read. Polygon records supply their vertex lists in the same layout.
struct XPrimitiveVertex
{
    float x, y, z, w;
    float r, g, b, a;
    float u, v;
};
static_assert(sizeof(XPrimitiveVertex) == 40, "the shaders read 40-byte vertices");

struct XPrimitiveColour
{
    float r, g, b, a;
};

// The corner colours, in this order.
constexpr uint32_t kPrimitiveCorner_TopLeft = 0;
constexpr uint32_t kPrimitiveCorner_TopRight = 1;
constexpr uint32_t kPrimitiveCorner_BottomRight = 2;
constexpr uint32_t kPrimitiveCorner_BottomLeft = 3;

// Every member's initial value is the default NewPrimitive writes; the scissor rectangle is
// the one a layer's fresh storage starts with and NewPrimitive leaves alone. The members the
// sort and the batching compare come first and share one cache line, those the vertex builders
// read follow, so that a flush over thousands of records touches as few lines as it can.
struct alignas(64) XPrimitive
{
    static constexpr XPrimitiveColour kMagenta = {1.0f, 0.0f, 1.0f, 1.0f};

    // Compared by the sort and the batching.
    uint32_t type = kPrimitive_None;   // 0 is never drawn
    int32_t key = 0;                   // lower keys draw first
    float depth = 0.0f;                // z with kPrimitiveFlag_Depth; always a sort key
    uint32_t sequence = 0;             // creation order in the frame
    HMetalTexture* texture0 = nullptr; // the texture drawn
    uint32_t flags = kPrimitiveFlag_Depth;
    uint32_t batchSize = 0; // the flush's: records in the batch this one heads
    float width = 1.0f;     // the rectangle spans x to x + width (Line: the line width)
    float shaderValue = 0.0f;
    float param0 = 1.0f, param1 = 0.0f; // Line: start x, y; Model: camera position
    uint8_t useFx = 0;

    // Read by the vertex builders.
    float x = 0.0f, y = 0.0f; // top-left corner; y grows upward
    float height = 1.0f;      // the rectangle spans y - height to y
    float rotation = 0.0f;    // radians, about the top-left corner
    float pivotX = 0.0f, pivotY = 0.0f;
    float uLeft = 0.0f, vTop = 0.0f;            // texture rectangle at the top-left corner
    float uRight = 1.0f, vBottom = 1.0f;        // ... and at the bottom-right corner
    XPrimitiveAtlasNode* captureNode = nullptr; // set by EndCapture until drawn into the atlas
    XPrimitiveColour colours[4] = {kMagenta, kMagenta, kMagenta, kMagenta};
    XMatrix4f matrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

    HuxPtr<IXUnknown> object;        // Model: the mesh instance (one reference)
    const float* uvSource = nullptr; // with kPrimitiveFlag_Indirect: four floats read at flush time
    int32_t textureWidth = -1, textureHeight = -1;
    float scale = 1.0f;
    float param2 = 0.0f; // Line: start z; Model: camera position z
    float lineEnd[3] = {0.0f, 0.0f, 0.0f};
    HMetalTexture* texture1 = nullptr;     // WorldSilhouette's second texture
    HMetalTexture* texture2 = nullptr;     // carried into the batch only
    HMetalTexture** textureRef0 = nullptr; // with kPrimitiveFlag_Indirect: read at flush time
    HMetalTexture** textureRef1 = nullptr;
    HMetalTexture** textureRef2 = nullptr;
    float effect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float fxScalar0 = 0.0f, fxScalar1 = 0.0f;
    float fxColourA[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float fxColourB[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float scissorX = 0.0f, scissorY = 0.0f, scissorWidth = 1.0f, scissorHeight = 1.0f;
    const XPrimitiveVertex* vertices = nullptr; // Polygon: quads of 4 vertices; x, y, u, v read
    uint32_t vertexCount = 0;
};
