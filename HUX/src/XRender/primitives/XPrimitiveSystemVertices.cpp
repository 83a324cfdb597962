// The vertex builders of the base system: the shared quad writer, polygons and model batches.
#include <cstring>
#include <utility>

#include "XRender/primitives/XPrimitiveSystem.h"

namespace
{
// Records ahead of the one being built whose cache lines are fetched early.
constexpr uint64_t kPrefetchDistance = 6;

XPrimitiveVertex MakeVertex(float x, float y, float z, const XPrimitiveColour& colour, float u, float v)
{
    return {x, y, z, 1.0f, colour.r, colour.g, colour.b, colour.a, u, v};
}

float VertexDepth(const XPrimitive& p)
{
    // Without the depth flag the record's depth is ignored and the vertex lies at z = 0.
    return (p.flags & kPrimitiveFlag_Depth) != 0 ? p.depth : 0.0f;
}
} // namespace

// Tells both vertex builders whether to write a record and how far to shift it. The shift is
// zeroed first, so callers can add it in ordinary layers too. In a scratch layer, a record whose
// node FreeHandle or FollowSceneScript cleared gets false and is left out.
bool XPrimitiveSystem::GetCaptureMove(const XPrimitiveLayer& layer, const XPrimitive& p, float* dx,
                                      float* dy) const
{
    *dx = 0.0f;
    *dy = 0.0f;
    if (!layer.isCaptureLayer)
        return true;
    if (p.captureNode != nullptr)
    {
        XPrimitiveGeometry::GetCaptureOffset(*p.captureNode, m_capture.GetAtlasWidth(),
                                             m_capture.GetAtlasHeight(), dx, dy);
        return true;
    }
    // Only the erasing quads of freed areas are drawn without an area of their own.
    return (p.flags & kPrimitiveFlag_CaptureClear) != 0;
}

// Writes four vertices per accepted record, packed without gaps, and returns how many quads that
// made. Five records with one rejected give 16 vertices, 24 more indices and a result of 4.
// indexCount is added to, not set, so it must hold the right start value on entry. lastQuad gets
// the snapped corners of the last quad written and stays untouched if there was none.
uint32_t XPrimitiveSystem::WriteQuadVertices(XPrimitiveLayer& layer, XPrimitiveBatch& batch, uint64_t first,
                                             uint64_t count, XPrimitiveQuad* lastQuad)
{
    batch.ReserveVertices(static_cast<uint32_t>(count * 4));
    XPrimitiveVertex* out = batch.vertexData.get();
    uint32_t written = 0;
    for (uint64_t i = first; i < first + count; ++i)
    {
        // Sorted records lie anywhere in the layer: ask for the lines of one a few steps ahead.
        if (i + kPrefetchDistance < first + count)
        {
            // The condition keeps the lookahead inside the run: with first 0 and count 10, the
            // last record fetched early is 9, at i = 3.
            const char* ahead = reinterpret_cast<const char*>(layer.order[i + kPrefetchDistance]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            __builtin_prefetch(ahead + 128);
        }
        XPrimitive& p = *layer.order[i];
        float dx = 0.0f;
        float dy = 0.0f;
        if (!GetCaptureMove(layer, p, &dx, &dy))
            continue;
        XPrimitiveQuad quad;
        XPrimitiveGeometry::GetCorners(p, &quad);
        XPrimitiveGeometry::ApplyPivot(p, &quad);
        for (int c = 0; c < 4; ++c)
        {
            // Snapping comes after the pivot and the capture move. Done earlier, a fractional move
            // would push the corners off their snapped positions again.
            quad.x[c] = XPrimitiveGeometry::Snap(quad.x[c] + dx);
            quad.y[c] = XPrimitiveGeometry::Snap(quad.y[c] + dy);
        }
        // The link serves one build only: the node may be freed or merged later, and a second
        // build of this record in a scratch layer then skips it.
        p.captureNode = nullptr;
        const float z = VertexDepth(p);
        // Corners go out as bottom left, top left, top right, bottom right, the order the shared
        // quad index buffer has to match. Positions and colours are indexed by two different
        // enums, which must not be swapped.
        out[0] = MakeVertex(quad.x[kQuadCorner_BottomLeft], quad.y[kQuadCorner_BottomLeft], z,
                            p.colours[kPrimitiveCorner_BottomLeft], p.uLeft, p.vBottom);
        out[1] = MakeVertex(quad.x[kQuadCorner_TopLeft], quad.y[kQuadCorner_TopLeft], z,
                            p.colours[kPrimitiveCorner_TopLeft], p.uLeft, p.vTop);
        out[2] = MakeVertex(quad.x[kQuadCorner_TopRight], quad.y[kQuadCorner_TopRight], z,
                            p.colours[kPrimitiveCorner_TopRight], p.uRight, p.vTop);
        out[3] = MakeVertex(quad.x[kQuadCorner_BottomRight], quad.y[kQuadCorner_BottomRight], z,
                            p.colours[kPrimitiveCorner_BottomRight], p.uRight, p.vBottom);
        out += 4;
        batch.indexCount += 6;
        ++written;
        if (lastQuad != nullptr)
            *lastQuad = quad;
    }
    return written;
}

// Treats each record's vertices as groups of four and drops a remainder: 10 vertices give 8, that
// is two quads. The first loop reserves room for all records that have vertices, and the second
// may write fewer when GetCaptureMove rejects one.
void XPrimitiveSystem::BuildPolygonVertices(XPrimitiveLayer& layer, XPrimitiveBatch& batch, uint64_t first,
                                            uint64_t count)
{
    uint64_t total = 0;
    for (uint64_t i = first; i < first + count; ++i)
        total += layer.order[i]->vertices != nullptr ? layer.order[i]->vertexCount / 4 * 4 : 0;
    batch.ReserveVertices(static_cast<uint32_t>(total));
    XPrimitiveVertex* out = batch.vertexData.get();
    uint32_t quads = 0;
    for (uint64_t i = first; i < first + count; ++i)
    {
        XPrimitive& p = *layer.order[i];
        float dx = 0.0f;
        float dy = 0.0f;
        if (p.vertices == nullptr || !GetCaptureMove(layer, p, &dx, &dy))
            continue;
        // Placement: through the matrix, or (no caller does this) rotated about the first vertex.
        XPrimitiveQuad frame;
        XPrimitiveGeometry::GetCorners(p, &frame);
        const bool matrix = (p.flags & kPrimitiveFlag_Matrix) != 0;
        // The pivot is turned with the frame, its y part subtracted: with axes (1, 0) and (0, 1),
        // a pivot of (3, 2) moves the polygon by (3, -2).
        const float pivotX = p.pivotX * frame.axis0[0] - p.pivotY * frame.axis1[0];
        const float pivotY = p.pivotX * frame.axis0[1] - p.pivotY * frame.axis1[1];
        const float z = VertexDepth(p);
        // One colour serves the whole polygon; the colours and z of the source vertices are not
        // used.
        const XPrimitiveColour& colour = p.colours[kPrimitiveCorner_BottomLeft];
        const uint32_t used = p.vertexCount / 4 * 4;
        for (uint32_t v = 0; v < used; ++v)
        {
            const XPrimitiveVertex& in = p.vertices[v];
            float x = 0.0f;
            float y = 0.0f;
            if (matrix)
            {
                x = in.x * p.matrix.m[0][0] + in.y * p.matrix.m[1][0] + p.matrix.m[3][0];
                y = in.x * p.matrix.m[0][1] + in.y * p.matrix.m[1][1] + p.matrix.m[3][1];
            }
            else
            {
                const float ox = in.x - p.vertices[0].x;
                const float oy = in.y - p.vertices[0].y;
                x = p.vertices[0].x + ox * frame.axis0[0] + oy * frame.axis1[0];
                y = p.vertices[0].y + ox * frame.axis0[1] + oy * frame.axis1[1];
            }
            x = XPrimitiveGeometry::Snap(x + pivotX + dx);
            y = XPrimitiveGeometry::Snap(y + pivotY + dy);
            *out++ = MakeVertex(x, y, z, colour, in.u, in.v);
        }
        quads += used / 4;
        p.captureNode = nullptr;
    }
    // Replaces the record count with the quads really written, so that upload size and index count
    // agree in DrawQuads.
    batch.primitiveCount = quads;
    batch.indexCount = quads * 6;
}

// Takes only the record at first, so a model batch stands for one model. The model reference moves
// from the record into the batch, and the node's atlas area becomes the batch's scissor, from
// which DrawModelBatch derives viewport and camera shape.
void XPrimitiveSystem::PrepareModelBatch(XPrimitiveLayer& layer, XPrimitiveBatch& batch, uint64_t first,
                                         uint64_t)
{
    XPrimitive& p = *layer.order[first];
    // With its area freed the model has nowhere to go, so the batch gets neither object nor
    // scissor from it.
    if (p.captureNode == nullptr)
        return;
    batch.object = std::move(p.object);
    const XPrimitiveAtlasNode& node = *p.captureNode;
    p.x = node.x;
    p.y = node.y;
    p.width = node.width;
    p.height = node.height;
    batch.scissorX = node.x;
    batch.scissorY = node.y;
    batch.scissorWidth = node.width;
    batch.scissorHeight = node.height;
    const float camera[3] = {p.param0, p.param1, p.param2};
    if (uint8_t* block = GetUniformBlock(batch))
        std::memcpy(block + 64, camera, sizeof(camera));
    p.captureNode = nullptr;
}
