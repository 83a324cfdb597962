/*
 * Reserves room in a shared vertex buffer for one particle set at a time and fills in the entry
 * that describes it. The vertices themselves are left to the caller, who writes them at
 * entry.vertexData. The vertex buffer and the two pipelines have to be put into the batch by its
 * user, as nothing here creates them.
 */
#include "XRender/world/particles/XParticleBatch.h"

#include <cstring>
#include <memory>

#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/world/particles/XParticleVertices.h"

namespace
{
// A 4 by 4 matrix of floats: 16 times 4 bytes.
constexpr uint32_t kConstantBytes = 64;
} // namespace

XParticleBatch* XParticleBatchInstance()
{
    // Render thread only; never freed, like the device objects it holds.
    static XParticleBatch* batch = new XParticleBatch();
    return batch;
}

XParticleBatchEntry* XParticleBatchAdd(XParticleBatch* batch, uint32_t particles, const XMatrix4f& transform,
                                       bool additive, HMetalTexture* texture)
{
    // Worked out in 64 bits, since 30,000,000 particles would already need 4,800,000,000 bytes and
    // wrap a 32-bit count.
    const uint64_t bytes = uint64_t(kParticleVertexBytes) * particles;
    const uint64_t length = batch->vertexBuffer != nullptr ? batch->vertexBuffer->GetLength() : 0;
    // Without a vertex buffer the length is 0 and the test refuses any set. An exact fit is
    // refused too: in an empty buffer of 1,600 bytes, 9 particles (1,440 bytes) fit and 10 do not.
    if (batch->count >= XParticleBatch::kMaxEntries || uint64_t(batch->vertexBytesUsed) + bytes >= length)
        return nullptr;
    XParticleBatchEntry& entry = batch->entries[batch->count++];
    auto* contents = static_cast<uint8_t*>(batch->vertexBuffer->GetContents());
    entry.vertexOffset = batch->vertexBytesUsed;
    // Stays null when the buffer has no CPU address, so the caller must test it before writing.
    entry.vertexData = contents != nullptr ? contents + batch->vertexBytesUsed : nullptr;
    entry.indexCount = 6 * particles;
    batch->vertexBytesUsed += uint32_t(bytes);
    if (entry.constants == nullptr)
        entry.constants = HMetalDevice::GetInstance()->CreateBuffer(nullptr, kConstantBytes, 0);
    if (void* constants = entry.constants != nullptr ? entry.constants->GetContents() : nullptr)
        std::memcpy(constants, &transform, kConstantBytes);
    entry.pipeline = additive ? batch->additivePipeline : batch->alphaPipeline;
    entry.texture = texture;
    return &entry;
}
