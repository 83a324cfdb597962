/*
 * Gathers sets of textured particle quads and draws them together, ordered by pipeline and
 * texture. AddEntry reserves a slot and a stretch of one shared vertex buffer, and the caller
 * writes its vertices through the returned entry. DrawTransparentEffects draws the slots from
 * m_firstUndrawn up to m_count and then moves m_firstUndrawn, so several passes can each draw just
 * their own sets before Reset hands slots and bytes out again. Adding, drawing and resetting first
 * drop whatever belongs to an earlier run of the device.
 */
#include "XRender/effects/TransPfxBatch.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "XRender/draw/XMetalShapeDraw.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDepthStencilState.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalRenderEncoder.h"
#include "XRender/metal/HMetalRenderPipelineState.h"
#include "XRender/metal/HMetalTexture.h"
#include "metal/MTLRenderCommandEncoder.h"

// Made on the first call and never deleted, so no destructor runs at exit, when the device may
// already be gone.
TransPfxBatch* TransPfxBatch::GetInstance()
{
    static TransPfxBatch* const s_pBatch = new TransPfxBatch();
    return s_pBatch;
}

// Forgets pointers without releasing them. Resources stamped with generation 3 are dropped once
// the device is at 4, and also while it is not initialised.
void TransPfxBatch::ForgetStaleResources()
{
    HMetalDevice* device = HMetalDevice::GetInstance();
    if (!m_hasResources || (device->IsInitialised() && device->GetGeneration() == m_deviceGeneration))
        return;
    // The device freed every wrapper when it shut down; nothing here may reach them again.
    for (TransPfxEntry& entry : m_entries)
        entry = TransPfxEntry();
    m_pVertexBuffer = nullptr;
    m_pAlphaPipeline = m_pAdditivePipeline = nullptr;
    m_pDepthStencil = nullptr;
    // Sets still waiting go too, as their offsets refer to the dropped vertex buffer.
    m_firstUndrawn = m_count = m_vertexBytesUsed = 0;
    m_hasResources = false;
}

// Whatever creates a resource for the batch must call this, or ForgetStaleResources would not know
// which run it belongs to.
void TransPfxBatch::NoteResourcesMade()
{
    m_hasResources = true;
    m_deviceGeneration = HMetalDevice::GetInstance()->GetGeneration();
}

void TransPfxBatch::Refuse(uint64_t* reason, uint32_t particleCount)
{
    ++*reason;
    m_refusals.particles += particleCount;
}

// Answers null for an empty or refused set. The counters move only after the last check, so a
// refusal leaves the batch as it was. The entry is the batch's own slot and is filled anew after
// Reset.
TransPfxEntry* TransPfxBatch::AddEntry(uint32_t particleCount, uint32_t blendMode, const XMatrix4f& transform,
                                       HMetalTexture* texture)
{
    ForgetStaleResources();
    if (particleCount == 0)
        return nullptr;
    if (m_count >= kMaxEntries)
    {
        Refuse(&m_refusals.entriesFull, particleCount);
        return nullptr;
    }
    // The sum stays below the length, so a set never reaches past the last of the 50,000 quads
    // the index buffer holds.
    const uint64_t bytes = uint64_t(particleCount) * kBytesPerParticle;
    // Without a vertex buffer the length is 0, so the test below refuses the set and the later use
    // of the buffer never meets null.
    const uint64_t length = m_pVertexBuffer != nullptr ? m_pVertexBuffer->GetLength() : 0;
    if (particleCount > kQuadCount32 || m_vertexBytesUsed + bytes >= length)
    {
        Refuse(&m_refusals.vertexRoom, particleCount);
        return nullptr;
    }
    TransPfxEntry& entry = m_entries[m_count];
    // A slot keeps its constant buffer across Reset, so it is created once per device run.
    if (entry.constants == nullptr)
    {
        entry.constants = HMetalDevice::GetInstance()->CreateBuffer(nullptr, kConstantBytes, 0);
        NoteResourcesMade();
    }
    void* constants = entry.constants != nullptr ? entry.constants->GetContents() : nullptr;
    if (constants == nullptr)
    {
        // Drawn without its transform the set would land anywhere.
        Refuse(&m_refusals.noConstants, particleCount);
        return nullptr;
    }
    std::memcpy(constants, &transform, kConstantBytes);

    auto* contents = static_cast<uint8_t*>(m_pVertexBuffer->GetContents());
    // The draw binds the vertex buffer at this offset, which lets every set use the same quad
    // indices from 0.
    entry.vertexOffset = m_vertexBytesUsed;
    entry.vertexData = contents != nullptr ? contents + m_vertexBytesUsed : nullptr;
    entry.indexCount = kIndicesPerParticle * particleCount;
    // Any mode other than additive gets the alpha pipeline.
    entry.pipeline = blendMode == kBlendAdditive ? m_pAdditivePipeline : m_pAlphaPipeline;
    entry.texture = texture;
    m_vertexBytesUsed += static_cast<uint32_t>(bytes);
    ++m_count;
    assert(m_count <= kMaxEntries && m_vertexBytesUsed < length);
    return &entry;
}

// Depth plays no part in the order. The texture outweighs the pipeline as long as pipeline ids
// differ by less than the weight; a missing one counts as -1.
int64_t TransPfxBatch::SortKey(const TransPfxEntry& entry)
{
    const int64_t pipeline = entry.pipeline != nullptr ? entry.pipeline->GetId() : -1;
    const int64_t texture = entry.texture != nullptr ? entry.texture->GetId() : -1;
    return pipeline + kTextureSortWeight * texture;
}

// Sorts slot numbers and leaves the entries in place: with m_firstUndrawn 3 and m_count 5, m_order
// starts as 3, 4. Slot numbers must fit in 16 bits.
uint32_t TransPfxBatch::SortUndrawn()
{
    const uint32_t count = m_count - m_firstUndrawn;
    for (uint32_t i = 0; i < count; ++i)
        m_order[i] = static_cast<uint16_t>(m_firstUndrawn + i);
    // Ties go by slot, so equal entries are drawn in the order they came, the same every run.
    std::sort(m_order, m_order + count,
              [this](uint16_t a, uint16_t b)
              {
                  const int64_t keyA = SortKey(m_entries[a]);
                  const int64_t keyB = SortKey(m_entries[b]);
                  return keyA != keyB ? keyA < keyB : a < b;
              });
    return count;
}

// Updates the encoder's bookkeeping along with the Metal state, so that the encoder does not take
// the bins' state for the bound one.
void TransPfxBatch::BindDepthStencil(HMetalRenderEncoder* encoder)
{
    HMetalRenderEncoderImpl& state = encoder->GetState();
    if (m_pDepthStencil != nullptr && m_pDepthStencil->GetMTLDepthStencilState())
        state.encoder->setDepthStencilState(m_pDepthStencil->GetMTLDepthStencilState());
    state.depthStencilKey = MakeDepthStencilKey();
    state.depthStencilState = m_pDepthStencil;
    // Without a state of its own the encoder makes one from the key before the draw.
    state.depthStencilChanged = m_pDepthStencil != nullptr ? 0 : 1;
}

// The pipeline must be non-null and have its Metal state; the draw loop checks both first.
void TransPfxBatch::BindPipeline(HMetalRenderEncoder* encoder, HMetalRenderPipelineState* pipeline)
{
    HMetalRenderEncoderImpl& state = encoder->GetState();
    state.encoder->setRenderPipelineState(pipeline->GetMTLRenderPipelineState());
    // A later draw whose description differs from the batch's binds its own again.
    state.pipelineKey = pipeline == m_pAdditivePipeline ? m_additiveKey : m_alphaKey;
    state.pipelineState = pipeline;
    state.pipelineChanged = 0;
    state.pipelineFailed = 0;
}

int32_t TransPfxBatch::DrawTransparentEffects(HMetalRenderEncoder* encoder)
{
    ForgetStaleResources();
    if (m_count == 0 || m_count == m_firstUndrawn)
        return 0;
    const bool canDraw = encoder != nullptr && encoder->GetImpl() != nullptr && encoder->GetMTLEncoder();
    HMetalBuffer* indices = canDraw ? GetQuadIndexBuffer32() : nullptr;
    if (!canDraw || indices == nullptr || m_pVertexBuffer == nullptr)
    {
        // These sets belong to this task's pass: they must not turn up in the next one.
        m_firstUndrawn = m_count;
        return 0;
    }
    const uint32_t count = SortUndrawn();
    const std::shared_ptr<host::MTLRenderCommandEncoder>& metal = encoder->GetMTLEncoder();
    BindDepthStencil(encoder);
    metal->setCullMode(host::MTLCullModeNone);

    // Texture and pipeline are tracked apart, because a Metal texture binding survives a change of
    // pipeline.
    const HMetalRenderPipelineState* previousPipeline = nullptr;
    const HMetalTexture* previousTexture = nullptr;
    bool textureBound = false;
    for (uint32_t i = 0; i < count; ++i)
    {
        const TransPfxEntry& entry = m_entries[m_order[i]];
        // A pipeline the device could not build draws nothing.
        if (entry.pipeline == nullptr || !entry.pipeline->GetMTLRenderPipelineState())
            continue;
        if (entry.pipeline != previousPipeline)
        {
            BindPipeline(encoder, entry.pipeline);
            previousPipeline = entry.pipeline;
        }
        // The first set binds even no texture, so it never samples what the bins left bound.
        if (!textureBound || entry.texture != previousTexture)
        {
            if (entry.texture != nullptr)
                XMetalBindFragmentTexture(encoder, entry.texture, 0);
            else
                metal->setFragmentTexture(nullptr, 0);
            previousTexture = entry.texture;
            textureBound = true;
        }
        metal->setVertexBuffer(m_pVertexBuffer->GetMTLBuffer(), entry.vertexOffset, 0);
        // Never null here: AddEntry refuses a set whose constants it could not create.
        metal->setVertexBuffer(entry.constants->GetMTLBuffer(), 0, 1);
        encoder->ApplyStates();
        metal->drawIndexedPrimitives(host::MTLPrimitiveTypeTriangle, entry.indexCount, host::MTLIndexTypeUInt32,
                                     indices->GetMTLBuffer(), 0);
    }
    // The vertex bytes stay taken, since the GPU reads them only when the encoded commands run.
    m_firstUndrawn = m_count;
    return 0;
}

// Sets not yet drawn are discarded; buffers and pipelines of the current device run are kept.
void TransPfxBatch::Reset()
{
    ForgetStaleResources();
    m_firstUndrawn = 0;
    m_count = 0;
    m_vertexBytesUsed = 0;
}
