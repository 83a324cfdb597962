/*
 * Breaks each shape into single lines for the renderer, with every point at the same depth; a ring
 * joins each new point to the one before.
 */
#include "Skurls/Payload/Objects/ObjectDebugLines.h"

#include "XMath/XMathFunctions.h"
#include "XRender/XMetalRenderManager.h"

namespace ObjectDebugLines
{
void Line(const XVector2f& from, const XVector2f& to, const float* colour)
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    if (renderer == nullptr)
        return;
    const float a[3] = {from.x, from.y, kDepth};
    const float b[3] = {to.x, to.y, kDepth};
    renderer->DrawDebugLine(kPass, a, b, colour, 1.0f);
}

void Ring(const XVector2f& centre, float radius, const float* colour)
{
    XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
    // Written as a negated comparison so that a NaN radius is refused as well.
    if (renderer == nullptr || !(radius > 0.0f))
        return;
    constexpr float kTurn = 6.28318530718f;
    float from[3] = {centre.x + radius, centre.y, kDepth};
    // Counting up to and including kRingSegments makes the last point a full turn, which closes
    // the ring; 32 segments step 11.25 degrees each.
    for (int32_t i = 1; i <= kRingSegments; ++i)
    {
        const float angle = kTurn * float(i) / float(kRingSegments);
        const float to[3] = {centre.x + radius * XMath::Cos(angle), centre.y + radius * XMath::Sin(angle), kDepth};
        renderer->DrawDebugLine(kPass, from, to, colour, 1.0f);
        from[0] = to[0];
        from[1] = to[1];
    }
}
} // namespace ObjectDebugLines
