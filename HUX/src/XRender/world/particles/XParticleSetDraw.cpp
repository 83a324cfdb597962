#include "XRender/world/particles/XParticleSetDraw.h"

#include "XRender/metal/HMetalBuffer.h"
#include "XRender/world/XWorldDrawContext.h"
#include "XRender/world/XWorldResources.h"
#include "XRender/world/particles/XParticleBatch.h"
#include "XRender/world/particles/XParticleVertices.h"
#include "XS/progeometry/XPsParticleSet.h"

namespace
{
const XMatrix4f kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
} // namespace

HRESULT XMetalDrawParticleSet(const XWorldDrawContext& context, XPsParticleSet* set)
{
    if (context.record == nullptr)
        return E_FAIL;
    XParticleBatch* batch = context.effectsBatch != nullptr ? context.effectsBatch : XParticleBatchInstance();
    XWorldDrawRecord& record = *context.record;
    // The record counts as drawable with the batch's buffer.
    if (record.vertexBuffer != nullptr)
        *record.vertexBuffer = batch->vertexBuffer;
    // Preparing adds nothing: the same record is drawn once more when the bins are drawn.
    if (set == nullptr || context.preparing || set->GetParticleCount() == 0)
        return S_OK;
    const XMatrix4f& transform = record.transform != nullptr ? *record.transform : kIdentity;
    XParticleBatchEntry* entry = XParticleBatchAdd(batch, set->GetParticleCount(), transform,
                                                   set->m_blendMode == kParticleBlendModeAdditive,
                                                   XWorldTextureOfMap(record.firstTexture));
    if (entry == nullptr || entry->vertexData == nullptr)
        return S_OK;
    XParticleWriteVertices(*set, reinterpret_cast<XPsParticleVertex*>(entry->vertexData));
    return S_OK;
}
