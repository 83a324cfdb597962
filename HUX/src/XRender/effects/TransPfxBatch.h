// TransPfxBatch: the one process-wide batch of transparent particle effects. While a task's bins
// are drawn, the particle handler adds one entry per particle set and writes its quads into the
// batch's single shared vertex buffer; right after the bins the render manager draws every entry
// added since its last draw, sorted by pipeline and texture so that neighbouring draws share
// state, on the same encoder; the frame empties the batch at its end. Made on first use by
// whichever user comes first; used on the render thread only.
#pragma once

#include <cstdint>

#include "XMath/XMatrixTypes.h"
#include "XRender/metal/HMetalKeys.h"

class HMetalBuffer;
class HMetalDepthStencilState;
class HMetalRenderEncoder;
class HMetalRenderPipelineState;
class HMetalTexture;

// One vertex of an effect quad, as both batch pipelines read it from buffer 0.
struct TransPfxVertex
{
    float position[4]; // x, y, z, 1
    float uv[2];
    float colour[4]; // r, g, b, a
};
static_assert(sizeof(TransPfxVertex) == 40, "the effect pipelines read 40-byte vertices");

// One particle set's draw.
struct TransPfxEntry
{
    // Byte offset of the set's vertices in the shared vertex buffer.
    uint32_t vertexOffset = 0;
    // Where the adder writes them: the buffer's contents plus the offset (null without contents).
    void* vertexData = nullptr;
    uint32_t indexCount = 0;
    HMetalRenderPipelineState* pipeline = nullptr;
    // The slot's 64-byte transform, made the first time the slot is used and kept with it.
    HMetalBuffer* constants = nullptr;
    HMetalTexture* texture = nullptr;
};

class TransPfxBatch
{
public:
    static constexpr uint32_t kEntrySlots = 512;
    // The last slot is never used.
    static constexpr uint32_t kMaxEntries = kEntrySlots - 1;
    static constexpr uint32_t kVertexBufferBytes = 8000000;
    static constexpr uint32_t kVerticesPerParticle = 4;
    static constexpr uint32_t kBytesPerParticle = kVerticesPerParticle * sizeof(TransPfxVertex);
    static constexpr uint32_t kIndicesPerParticle = 6;
    static constexpr uint32_t kConstantBytes = sizeof(XMatrix4f);
    // Quads of the shared 32-bit quad index buffer: as many as the vertex buffer can hold.
    static constexpr uint32_t kQuadCount32 = 50000;
    // How far apart two textures sort, in pipeline ids.
    static constexpr int64_t kTextureSortWeight = 15443;
    // An effect's blend setting that adds its colour rather than blending it over.
    static constexpr uint32_t kBlendAdditive = 1;
    static constexpr const char* kVertexFunction = "Trans_PFX_vs";
    static constexpr const char* kFragmentFunction = "Trans_PFX_fs";

    // Sets turned away since the process began, by reason, and their particles.
    struct Refusals
    {
        uint64_t entriesFull = 0;
        uint64_t vertexRoom = 0;
        uint64_t noConstants = 0;
        uint64_t particles = 0;
    };

    // The batch, all empty on first call; never destroyed.
    static TransPfxBatch* GetInstance();

    // Render-manager start-up: the 8,000,000-byte vertex buffer when there is none, the alpha
    // and additive pipelines and the depth-stencil state. E_FAIL when the device could not make
    // one of them (what was made is kept); 0 otherwise.
    int32_t CreateResources();

    // The particle handler's add: the next entry, taking 160 bytes a particle of the vertex buffer
    // from the bytes used so far and six indices a particle, its slot's constant buffer holding
    // the transform, the additive pipeline for blend setting 1 and the alpha one otherwise. Null,
    // nothing changed, for no particles; null and counted for a set that does not fit: 511
    // entries used, the bytes used plus the set's not below the buffer's length, or a slot whose
    // constant buffer cannot be made. The caller then writes the set's vertices at vertexData.
    TransPfxEntry* AddEntry(uint32_t particleCount, uint32_t blendMode, const XMatrix4f& transform,
                            HMetalTexture* texture);

    // Draws the entries added since the last call on the encoder, in the order of SortKey: the
    // batch's depth-stencil state, no culling, and per entry its pipeline and texture only where
    // they change. The states bound are left recorded in the encoder's state, so that the next
    // draw on the encoder sees what it must change. Entries added before a call without a Metal
    // encoder are not drawn later. Answers 0.
    int32_t DrawTransparentEffects(HMetalRenderEncoder* encoder);

    // End of frame: no entries, no bytes used; the next set starts at offset 0 and index 0.
    void Reset();

    // The draw order: pipeline id + 15,443 x texture id, ascending (the wrappers' ids; -1 for
    // none); entries of equal keys keep the order they were added in.
    static int64_t SortKey(const TransPfxEntry& entry);

    // The shared 32-bit quad index buffer (50,000 quads, quad q giving 4q + 2, 4q + 1, 4q,
    // 4q + 3, 4q + 2, 4q), kept on the Metal device and made on first call; null when the
    // device is not initialised.
    static HMetalBuffer* GetQuadIndexBuffer32();

    // The descriptions the batch's states are made from.
    static PipelineKey MakePipelineKey(bool additive);
    static DepthStencilKey MakeDepthStencilKey();

    uint32_t GetCount() const { return m_count; }
    uint32_t GetFirstUndrawn() const { return m_firstUndrawn; }
    uint32_t GetVertexBytesUsed() const { return m_vertexBytesUsed; }
    // Slot index below kEntrySlots.
    const TransPfxEntry& GetEntry(uint32_t index) const { return m_entries[index]; }
    HMetalBuffer* GetVertexBuffer() const { return m_pVertexBuffer; }
    HMetalRenderPipelineState* GetAlphaPipeline() const { return m_pAlphaPipeline; }
    HMetalRenderPipelineState* GetAdditivePipeline() const { return m_pAdditivePipeline; }
    HMetalDepthStencilState* GetDepthStencilState() const { return m_pDepthStencil; }
    const Refusals& GetRefusals() const { return m_refusals; }

private:
    TransPfxBatch() = default;

    // A device shut down (or started again) since the resources were made has freed them.
    void ForgetStaleResources();
    // Wrappers of the device's current generation are held from now on.
    void NoteResourcesMade();
    void Refuse(uint64_t* reason, uint32_t particleCount);
    // Records the state as the encoder's own and sets it.
    void BindPipeline(HMetalRenderEncoder* encoder, HMetalRenderPipelineState* pipeline);
    void BindDepthStencil(HMetalRenderEncoder* encoder);
    // Sorts the undrawn slots into m_order; answers how many there are.
    uint32_t SortUndrawn();

    uint32_t m_firstUndrawn = 0;
    uint32_t m_count = 0;
    TransPfxEntry m_entries[kEntrySlots];
    uint32_t m_vertexBytesUsed = 0;
    HMetalBuffer* m_pVertexBuffer = nullptr;
    HMetalRenderPipelineState* m_pAlphaPipeline = nullptr;
    HMetalRenderPipelineState* m_pAdditivePipeline = nullptr;
    HMetalDepthStencilState* m_pDepthStencil = nullptr;

    PipelineKey m_alphaKey;
    PipelineKey m_additiveKey;
    // The device generation the wrappers above belong to.
    uint32_t m_deviceGeneration = 0;
    bool m_hasResources = false;
    Refusals m_refusals;
    // The draw order of the undrawn slots, kept here so a draw allocates nothing.
    uint16_t m_order[kEntrySlots] = {};
};
