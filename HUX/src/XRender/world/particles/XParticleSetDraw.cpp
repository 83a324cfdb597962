/*
 * Reserves an entry in the effects batch for a particle set and writes the set's vertices straight
 * into the memory the entry points to. The record is given the batch's vertex buffer first, even
 * when nothing is added, so that preparing leaves it filled in.
 */
#include "XRender/world/particles/XParticleSetDraw.h"

#include "XRender/effects/TransPfxBatch.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/world/XWorldDrawContext.h"
#include "XRender/world/XWorldResources.h"
#include "XRender/world/particles/XParticleVertices.h"
#include "XS/progeometry/XPsParticleSet.h"

// The vertices are written through a cast to XPsParticleVertex, so both types must have the same
// size or the quads would drift apart in the buffer.
static_assert(sizeof(XPsParticleVertex) == sizeof(TransPfxVertex), "particle quads are written as the batch reads them");
static_assert(kParticleVertexBytes == TransPfxBatch::kBytesPerParticle, "a particle takes the batch's four vertices");

namespace
{
const XMatrix4f kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
} // namespace

HRESULT XMetalDrawParticleSet(const XWorldDrawContext& context, XPsParticleSet* set)
{
    if (context.record == nullptr)
        return E_FAIL;
    // A batch named by the context goes before the process-wide one.
    TransPfxBatch* batch = context.effectsBatch != nullptr ? context.effectsBatch : TransPfxBatch::GetInstance();
    XWorldDrawRecord& record = *context.record;
    // The record counts as drawable with the batch's buffer.
    if (record.vertexBuffer != nullptr)
        *record.vertexBuffer = batch->GetVertexBuffer();
    // Preparing adds nothing: the same record is drawn once more when the bins are drawn.
    if (set == nullptr || context.preparing || set->GetParticleCount() == 0)
        return S_OK;
    // A record without a transform leaves the particles where their own positions put them.
    const XMatrix4f& transform = record.transform != nullptr ? *record.transform : kIdentity;
    const uint32_t blend = set->m_blendMode == kParticleBlendModeAdditive ? TransPfxBatch::kBlendAdditive : 0;
    TransPfxEntry* entry =
        batch->AddEntry(set->GetParticleCount(), blend, transform, XWorldTextureOfMap(record.firstTexture));
    // Either the batch had no room or its memory cannot be written; neither counts as an error.
    if (entry == nullptr || entry->vertexData == nullptr)
        return S_OK;
    XParticleWriteVertices(*set, static_cast<XPsParticleVertex*>(entry->vertexData));
    return S_OK;
}
