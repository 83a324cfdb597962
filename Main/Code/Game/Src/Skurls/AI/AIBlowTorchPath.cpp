/*
 * Answers three separate geometry questions for a blow-torch shot, keeping no state between calls.
 * The two path tests move point by point, asking the landscape, the influence channel and the
 * water level at each step, and their step counts are capped. The third rounds an angle to
 * multiples of a speed.
 */
#include "Skurls/AI/AIBlowTorchPath.h"

#include <cmath>

#include "Skurls/AI/AIShotGenKit.h"
#include "Skurls/Landscape/LandscapeMan.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"

namespace
{
// Influence channel 9: how deep in the dark side of the land a cell lies (0..100).
constexpr uint32_t kDarksideChannel = 9;
constexpr uint32_t kEntrySteps = 4;
constexpr float kDiagonal = 0.70710677f;
constexpr float kMaxSnapChange = 5.0f;

bool InsideWorld(const XVector2f& p)
{
    const WS_Rect bounds = LandscapeMan::GetWorldBounds();
    return p.x >= bounds.left && p.x <= bounds.right && p.y <= bounds.top && p.y >= bounds.bottom;
}

XVector2f Plus(const XVector2f& a, const XVector2f& b)
{
    return {a.x + b.x, a.y + b.y};
}
} // namespace

XVector2f AIBlowTorchPath::WalkToDarkside(const XVector2f& from, const XVector2f& direction, float step)
{
    XVector2f at = from;
    // Written as a negated condition so that a NaN step is refused as well.
    if (!(std::isfinite(step) && step > 0.0f && std::isfinite(direction.x) && std::isfinite(direction.y)))
        return at;
    const float water = BaseTurnStats::GetWaterLevel(false);
    uint8_t depth = AIShotGen::Channel(at, kDarksideChannel);
    for (uint32_t i = 0; i < kMaxSteps; ++i)
    {
        const XVector2f next{at.x + direction.x * step, at.y + direction.y * step};
        // Outside the grid the channel reads 0 and never thins: the world's edge ends the walk.
        if (!InsideWorld(next) || !(next.y > water))
            break;
        const uint8_t there = AIShotGen::Channel(next, kDarksideChannel);
        // Equal depth goes on, and the mark rises with the walk: depths of 20, 35, 35, 30 stop at
        // the second 35.
        if (there < depth)
            break;
        at = next;
        depth = there;
    }
    return at;
}

bool AIBlowTorchPath::IsTunnelThroughLand(const XVector2f& from, const XVector2f& to, float halfWidth)
{
    const LandscapeMan* land = LandscapeMan::Get();
    if (land == nullptr || !(std::isfinite(halfWidth) && halfWidth > 0.0f))
        return false;
    // Counts whole widths along x only, so a tunnel covering less than one width sideways is
    // refused, a vertical one included.
    const float steps = std::fabs(to.x - from.x) / (2.0f * halfWidth);
    if (!(std::isfinite(steps) && steps >= 1.0f && steps <= float(kMaxSteps)))
        return false;
    // Rounding down stretches the step so that the last one lands on the end point: 95 across at a
    // half-width of 5 gives 9 steps of about 10.6.
    const uint32_t n = uint32_t(steps);
    const XVector2f step{(to.x - from.x) / float(n), (to.y - from.y) / float(n)};
    // The probes beside the path: the step turned by 45 degrees either way, twice as far
    // along times the diagonal's cosine.
    const float reach = 2.0f * kDiagonal;
    // For a step of (10, 0) the probes lie at about (10, 10) and (10, -10) from the point.
    const XVector2f up{(step.x - step.y) * kDiagonal * reach, (step.x + step.y) * kDiagonal * reach};
    const XVector2f down{(step.x + step.y) * kDiagonal * reach, (step.y - step.x) * kDiagonal * reach};
    const float water = BaseTurnStats::GetWaterLevel(false);
    uint32_t open = 0;
    bool entered = false;
    for (uint32_t i = 1; i <= n; ++i)
    {
        const XVector2f p{from.x + step.x * float(i), from.y + step.y * float(i)};
        if (!entered && !land->IsPointInLand(p))
        {
            // Up to three open steps are let through; the fourth must be in land.
            if (i >= kEntrySteps)
                return false;
            ++open;
            continue;
        }
        entered = true;
        if (!InsideWorld(p) || !(p.y > water) || !land->IsPointInLand(p))
            return false;
        if (!land->IsPointInLand(Plus(p, up)) || !land->IsPointInLand(Plus(p, down)))
            return false;
    }
    // Three open steps need at least seven in all. A path that never met land fails here too,
    // since all its steps are open.
    return 2 * open < n;
}

bool AIBlowTorchPath::SnapAim(float speed, float* degrees)
{
    // A speed of at least 1 keeps the whole-number click below from being zero, which would divide
    // by zero.
    if (!(std::isfinite(speed) && speed >= 1.0f) || !std::isfinite(*degrees))
        return true;
    const int32_t click = int32_t(speed);
    const float snapped = speed * float(int32_t(*degrees + speed * 0.5f) / click);
    // At a speed of 12, an aim of 30 rounds to 36, a move of 6, and is refused with the aim
    // unchanged; 33 also goes to 36 and is accepted.
    if (std::fabs(snapped - *degrees) > kMaxSnapChange)
        return false;
    *degrees = snapped;
    return true;
}
