/*
 * Prepares what an indexed set needs before its draw call: a uniform range seeded from the shape,
 * then vertex and index buffers uploaded, checked and bound. The checked index count is kept by
 * the caller between frames, so the scan of the indices runs only after an upload.
 */
#include "XRender/world/XWorldSetDrawSteps.h"

#include <algorithm>

#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/world/XWorldDrawContext.h"
#include "XRender/world/XWorldDrawUniforms.h"
#include "XS/core/XSChangedFlag.h"
#include "metal/MTLRenderCommandEncoder.h"

namespace
{
// One flag for all sets, so only the first bad index found is logged.
bool s_reportedIndices = false;
} // namespace

bool XWorldTakeSetUniforms(const XWorldDrawContext& context, XSDrawUniformRanges* ranges,
                           XWorldSetUniforms* uniforms)
{
    XWorldDrawRecord& record = *context.record;
    const char* library = XWorldLibraryOf(record);
    // A shape that shares the set may come without its buffer yet.
    const HMetalBuffer* shapeBuffer = XWorldShapeUniformBuffer(record.shape, library, context.renderContext);
    const int32_t layout = HMetalDevice::GetInstance()->GetUniformLayoutSize(library);
    // A negative layout size becomes 0, which makes Take answer null; capacity therefore means
    // something only when this returns true.
    uniforms->block = XWorldDrawUniforms::Take(ranges, shapeBuffer, uint32_t(std::max(layout, 0)),
                                               &uniforms->buffer, &uniforms->offset);
    uniforms->capacity = uint32_t(layout);
    return uniforms->block != nullptr;
}

bool XWorldPrepareIndexedSet(const XWorldDrawContext& context, XContainer* set, void** vertexSlot,
                             const XWorldBufferRequest& vertices, void** indexSlot,
                             const XWorldBufferRequest& indices, XWorldIndexPattern pattern,
                             uint32_t* drawableIndices, XWorldIndexedBuffers* buffers)
{
    // Read once before both uploads and cleared after them, so that a changed set renews its
    // vertices and its indices alike.
    const bool refresh = XSIsChanged(set);
    uint32_t vertexCount = 0;
    bool verticesMade = false;
    bool indicesMade = false;
    // Vertices go first because their count is the limit the indices are checked against. New
    // vertices alone also call for a new check, since there may now be fewer of them.
    buffers->vertices = XWorldSetBuffer(vertexSlot, vertices, refresh, &vertexCount, &verticesMade);
    buffers->indices = XWorldSetBuffer(indexSlot, indices, refresh, &buffers->indexCount, &indicesMade);
    XSClearChanged(set);
    // Checked once a fill, not every frame: the buffers hold what they were made with.
    if (verticesMade || indicesMade)
    {
        const void* uploaded = buffers->indices != nullptr ? buffers->indices->GetContents() : nullptr;
        *drawableIndices =
            XWorldDrawableIndices(uploaded, buffers->indexCount, indices.elementBytes, pattern, vertexCount);
        if (*drawableIndices < buffers->indexCount)
            XWorldReportOnce(&s_reportedIndices, "World sets: an index names a vertex the set lacks; the draws "
                                                 "stop before it");
    }
    // Applies the kept result on frames without an upload too: 14 indices held with 7 drawable
    // stay at 7.
    buffers->indexCount = std::min(buffers->indexCount, *drawableIndices);
    if (context.record->vertexBuffer != nullptr)
        *context.record->vertexBuffer = buffers->vertices;
    // While preparing, the buffers have been made and lent to the record, but nothing is encoded.
    // A vertex count above zero also means the vertex buffer exists, which the binding below
    // relies on.
    if (context.preparing || context.encoder == nullptr || vertexCount == 0 || buffers->indexCount == 0)
        return false;
    if (const auto& metal = context.encoder->GetMTLEncoder())
        metal->setVertexBuffer(buffers->vertices->GetMTLBuffer(), 0, 0);
    return true;
}
