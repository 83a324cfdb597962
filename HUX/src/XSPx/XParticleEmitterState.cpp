/*
 * Recounts the live slots from the positions' w and compares the result with the stored
 * bookkeeping, changing nothing.
 */
#include "XSPx/XParticleEmitterState.h"

#include "XSPx/XParticleGeometry.h"

bool XParticleEmitterState::Validate(const XParticleGeometry* geometry) const
{
    if (highIndex < -1 || geometry == nullptr)
        return false;
    const uint32_t slots = static_cast<uint32_t>(highIndex + 1);
    if (geometry->GetCount(XParticleGeometry::kPositions) != slots || life.size() < slots)
        return false;
    const XVector4f* positions = geometry->GetPositions();
    int32_t live = 0;
    for (uint32_t i = 0; i < slots; ++i)
    {
        if (positions[i].w > 0.0f)
            ++live;
    }
    if (live != liveCount)
        return false;
    if (highIndex >= 0 && positions[highIndex].w <= 0.0f)
        return false;
    // A hint equal to highIndex fails, since that slot must be live. With highIndex 4, a hint of 2
    // passes only while positions[2].w is 0 or less.
    if (freeHint != -1 && (freeHint < 0 || freeHint >= highIndex || positions[freeHint].w > 0.0f))
        return false;
    return true;
}
