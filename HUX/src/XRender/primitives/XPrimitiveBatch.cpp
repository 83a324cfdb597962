/*
 * Prepares a batch for reuse: state is reset and copied from a head record, while vertex storage
 * stays and grows on demand.
 */
#include "XRender/primitives/XPrimitiveBatch.h"

void XPrimitiveBatch::Reset()
{
    object.Reset();
    type = kPrimitive_None;
    texture0 = texture1 = texture2 = nullptr;
    primitiveCount = 0;
    indexCount = 0;
    width = 1.0f;
    rotation = 0.0f;
    flags = 0;
    useFx = 0;
    capturing = 0;
    scissorX = 0.0f;
    scissorY = 0.0f;
    scissorWidth = 1.0f;
    scissorHeight = 1.0f;
}

// The object stays empty and indexCount 0 here; without the scissor flag the unit rectangle from
// Reset remains.
void XPrimitiveBatch::StartFrom(const XPrimitive& head)
{
    Reset();
    type = head.type;
    texture0 = head.texture0;
    texture1 = head.texture1;
    texture2 = head.texture2;
    primitiveCount = head.batchSize;
    width = head.width;
    rotation = head.rotation;
    flags = head.flags;
    useFx = head.useFx;
    capturing = head.captureNode != nullptr ? 1 : 0;
    if ((head.flags & kPrimitiveFlag_Scissor) != 0)
    {
        scissorX = head.scissorX;
        scissorY = head.scissorY;
        scissorWidth = head.scissorWidth;
        scissorHeight = head.scissorHeight;
    }
}

void XPrimitiveBatch::ReserveVertices(uint32_t count)
{
    if (vertexCapacity >= count)
        return;
    // Grows to exactly count. The new vertices are uninitialised, so they must be written before
    // they are read, and pointers into the old array become invalid.
    vertexData = std::make_unique_for_overwrite<XPrimitiveVertex[]>(count);
    vertexCapacity = count;
}
