// XPrimitiveBatch: the primitives of one draw call, built by a layer's flush from the head
// record of a run of compatible primitives. The layer allocates its batches with its storage
// and reuses them every frame; vertex data and both GPU buffers are kept and only grow. The
// Metal side makes and frees the buffers; everything else here is plain CPU data.
#pragma once

#include <cstdint>
#include <memory>

#include "XBase/HuxPtr.h"
#include "XBase/IXUnknown.h"
#include "XRender/primitives/XPrimitive.h"

class HMetalBuffer;

struct XPrimitiveBatch
{
    // The uniform block's size in bytes.
    static constexpr uint32_t kUniformBlockSize = 176;

    HuxPtr<IXUnknown> object; // Model: the mesh instance taken over from the primitive
    uint32_t type = kPrimitive_None;
    HMetalTexture* texture0 = nullptr;
    HMetalTexture* texture1 = nullptr;
    HMetalTexture* texture2 = nullptr;
    // Laid out as the GPU reads it: a flush uploads it without copying it again.
    std::unique_ptr<XPrimitiveVertex[]> vertexData;
    uint32_t vertexCapacity = 0;
    HMetalBuffer* uniformBuffer = nullptr;
    HMetalBuffer* vertexBuffer = nullptr;
    uint32_t primitiveCount = 0; // Polygon: quads
    uint32_t indexCount = 0;     // 6 per quad
    float width = 1.0f;
    float rotation = 0.0f;
    uint32_t flags = 0;
    uint8_t useFx = 0;
    uint8_t capturing = 0;
    float scissorX = 0.0f, scissorY = 0.0f, scissorWidth = 1.0f, scissorHeight = 1.0f;

    // Back to a reset batch (no object, no textures, no primitives, width 1, unit scissor);
    // the vertex data and the buffers are kept for reuse.
    void Reset();
    // Reset, then take what the draw needs from the batch's head record; primitiveCount is
    // the head's batchSize.
    void StartFrom(const XPrimitive& head);
    // Makes room for at least count vertices; the old contents are not kept.
    void ReserveVertices(uint32_t count);
};
