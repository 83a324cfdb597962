// The process-wide batch of transparent effects as the particle handler fills it: one shared
// vertex buffer, and per particle set one entry (its vertices, index count, constant buffer,
// pipeline and texture) that the render manager draws after the task's bins and empties at the
// end of the frame. Made, all zero, by whichever user comes first; it lives for the process.
#pragma once

#include <cstdint>

#include "XMath/XMatrixTypes.h"

class HMetalBuffer;
class HMetalRenderPipelineState;
class HMetalDepthStencilState;
class HMetalTexture;

struct XParticleBatchEntry
{
    uint32_t vertexOffset = 0;
    uint8_t* vertexData = nullptr;
    uint32_t indexCount = 0;
    HMetalRenderPipelineState* pipeline = nullptr;
    // The slot's 64-byte constant buffer, made the first time the slot is used and kept.
    HMetalBuffer* constants = nullptr;
    HMetalTexture* texture = nullptr;
};

struct XParticleBatch
{
    static constexpr uint32_t kEntrySlots = 512;
    static constexpr uint32_t kMaxEntries = 511;

    uint32_t firstUndrawn = 0;
    uint32_t count = 0;
    XParticleBatchEntry entries[kEntrySlots];
    uint32_t vertexBytesUsed = 0;
    HMetalBuffer* vertexBuffer = nullptr;
    HMetalRenderPipelineState* alphaPipeline = nullptr;
    HMetalRenderPipelineState* additivePipeline = nullptr;
    HMetalDepthStencilState* depthStencil = nullptr;
};

// The process's batch, made on first use.
XParticleBatch* XParticleBatchInstance();

// Adds the entry of a set of that many particles: while fewer than 511 entries are in use and
// the vertex bytes used plus 160 per particle stay below the vertex buffer's length. The entry
// takes the bytes used as its offset, the slot's constant buffer receives the transform, and
// its pipeline is the additive one or the alpha one. The entry, or null when it does not fit.
XParticleBatchEntry* XParticleBatchAdd(XParticleBatch* batch, uint32_t particles, const XMatrix4f& transform,
                                       bool additive, HMetalTexture* texture);
