/*
 * Runs a layer's CPU steps without drawing and keeps a record of each batch, so tests can inspect
 * vertices and counts after the layer has been emptied. A flush resolves, sorts and groups the
 * primitives, then builds one batch for each group head.
 */
#include "PrimitiveTestKit.h"

namespace PrimitiveTest
{
uint32_t RecordingPrimitiveSystem::FlushLayer(uint32_t index, const XMatrix4f&, HMetalRenderEncoder*)
{
    XPrimitiveLayer* layer = GetLayer(index);
    if (layer == nullptr)
        return 0;
    ResolveIndirectPrimitives(layer->order.get(), layer->count);
    SortPrimitives(layer->order.get(), layer->count);
    GroupPrimitiveBatches(layer->order.get(), layer->count);
    uint64_t next = 0;
    for (uint64_t i = 0; i < layer->count; ++i)
    {
        const XPrimitive& head = *layer->order[i];
        // Only the first primitive of a group carries its size. With sizes 3, 0, 0, 2, 0 batches
        // start at 0 and 3, and next stays dense.
        if (head.batchSize == 0)
            continue;
        XPrimitiveBatch& batch = layer->batches[next++];
        batch.StartFrom(head);
        FlushedBatch record{head.type, head.key, head.flags, 0, 0, {}, &head};
        switch (head.type)
        {
        case kPrimitive_Line:
            BuildLineVertices(*layer, batch, i, head.batchSize);
            break;
        case kPrimitive_Model:
            PrepareModelBatch(*layer, batch, i, head.batchSize);
            break;
        case kPrimitive_Polygon:
            BuildPolygonVertices(*layer, batch, i, head.batchSize);
            break;
        default:
            BuildQuadVertices(*layer, batch, i, head.batchSize);
            break;
        }
        record.primitiveCount = batch.primitiveCount;
        record.indexCount = batch.indexCount;
        // Six indices draw one quad of four vertices: 12 indices give 8 vertices.
        const uint32_t vertexCount = batch.indexCount / 6 * 4;
        if (batch.vertexData)
            record.vertices.assign(batch.vertexData.get(), batch.vertexData.get() + vertexCount);
        flushed.push_back(record);
    }
    layer->batchCount = next;
    layer->count = 0;
    layer->batchCount = 0;
    return 1;
}

std::array<uint8_t, XPrimitiveBatch::kUniformBlockSize>
RecordingPrimitiveSystem::UniformsOf(const XPrimitiveBatch& batch) const
{
    auto found = m_blocks.find(&batch);
    if (found == m_blocks.end())
        return {};
    return found->second;
}

uint32_t References(IXUnknown* object)
{
    // Release returns the count left after undoing the AddRef, so the object's count is read
    // without changing it.
    object->AddRef();
    return object->Release();
}
} // namespace PrimitiveTest
