/*
 * Works out launch speeds and aim angles from plain numbers, keeping nothing between calls. Solve
 * turns the aim into a unit vector with Direction, gets a speed along it in one of three ways
 * (full speed, SolveDragged's step sum, or a closed formula), then puts the result through shared
 * angle and speed checks before writing it out. AimDrop, SnapGunAim and AlongPath stand apart from
 * that path. Many tests are negated, as in !(x > 0), because NaN fails the inner comparison and so
 * lands on the rejecting side; turning them round would let it through.
 */
#include "Skurls/AI/AIShotLaunchMath.h"

#include <cmath>

#include "XMath/XMathFunctions.h"

namespace
{
constexpr float kPi = 3.14159265358979f;
constexpr float kTiny = 1e-9f;

// NaN counts as near zero, since both comparisons fail for it, so a bad divisor is turned away
// before it is used.
bool IsNearZero(float value)
{
    return !(value > kTiny || value < -kTiny);
}

// The launch velocity along dir that reaches (dx, dy) when every step adds the pull (wind along
// x, gravity down), then scales the velocity by the drag, then moves by it. After n steps the
// payload has moved v0 * S1(n) + pull * S2(n), with S1(n) the sum of drag^1..drag^n and S2(n)
// the sum of S1(1)..S1(n); eliminating the speed leaves S2(n) alone, found step by step and
// taken between two steps by its share.
bool SolveDragged(const AIShotLaunchMath::Ballistics& b, float dx, float dy, const XVector2f& dir,
                  XVector2f* velocity)
{
    const float g = b.gravity * b.gravityScale;
    // Crossing the displacement with dir cancels the launch speed: dx * dir.y - dy * dir.x = S2 *
    // (wind * dir.y + g * dir.x). A divisor near zero means the pull runs along the aim and cannot
    // bend the flight.
    const float divisor = b.wind * dir.y + g * dir.x;
    if (IsNearZero(divisor))
        return false;
    const float wanted = (dx * dir.y - dy * dir.x) / divisor;
    if (!(wanted > 0.0f) || !std::isfinite(wanted))
        return false;
    float power = 1.0f, s1 = 0.0f, s2 = 0.0f;
    for (uint32_t step = 1; step <= AIShotLaunchMath::kMaxFlightSteps; ++step)
    {
        power *= b.drag;
        const float next1 = s1 + power;
        const float next2 = s2 + next1;
        if (next2 >= wanted)
        {
            // With drag 0.5, step 1 leaves s1 = 0.5 and s2 = 0.5; step 2 gives next1 = 0.75 and
            // next2 = 1.25. For wanted = 1 the share is 0.5 / 0.75 = 0.667 and the reach 0.5 +
            // 0.667 * 0.25 = 0.667.
            const float share = (wanted - s2) / next1;
            const float reach = s1 + share * power;
            // The larger component of dir becomes the divisor, as the other can be zero on a level
            // or vertical aim.
            const bool alongX = (dir.x < 0.0f ? -dir.x : dir.x) >= (dir.y < 0.0f ? -dir.y : dir.y);
            const float speed = alongX ? (dx - b.wind * wanted) / (dir.x * reach) : (dy + g * wanted) / (dir.y * reach);
            if (!(speed > 0.0f) || !std::isfinite(speed))
                return false;
            *velocity = {dir.x * speed, dir.y * speed};
            return true;
        }
        s1 = next1;
        s2 = next2;
    }
    return false;
}
} // namespace

// Theta is measured from the vertical, so sine gives x: 0 degrees yields (1, 0) and 90 yields (0,
// 1). A facing other than 0 counts as right.
XVector2f AIShotLaunchMath::Direction(float aimDegrees, int32_t facing)
{
    const float theta = (90.0f - aimDegrees) * kPi / 180.0f;
    XVector2f d{XMath::Sin(theta), XMath::Cos(theta)};
    if (facing == 0)
        d.x = -d.x;
    return d;
}

bool AIShotLaunchMath::Solve(const Ballistics& b, const XVector2f& launch, const XVector2f& target, float aimDegrees,
                             float nodeDegrees, int32_t facing, bool fixedSpeed, Solution* out)
{
    const XVector2f dir = Direction(aimDegrees, facing);
    Solution s;
    if (fixedSpeed)
    {
        s.speed = b.maxSpeed;
        s.velocity = {dir.x * s.speed, dir.y * s.speed};
    }
    else if (b.drag < 1.0f && b.drag > 0.0f)
    {
        if (!SolveDragged(b, target.x - launch.x, target.y - launch.y, dir, &s.velocity))
            return false;
        s.speed = XMath::Sqrt(s.velocity.x * s.velocity.x + s.velocity.y * s.velocity.y);
    }
    else
    {
        const float dx = target.x - launch.x;
        const float dy = target.y - launch.y;
        const float g = b.gravity * b.gravityScale;
        float t2 = 0.0f;
        const bool vertical = IsNearZero(dir.x);
        if (vertical)
        {
            // Straight up or down only the wind carries the payload sideways; in calm air no
            // flight reaches a target off the line.
            if (IsNearZero(b.wind))
                return false;
            t2 = 2.0f * dx / b.wind;
        }
        else
        {
            const float cot = dir.y / dir.x;
            const float divisor = -g - b.wind * cot;
            if (IsNearZero(divisor))
                return false;
            // Comes from putting vy = vx * cot into both motion equations. With g = 10, no wind, a
            // 45 degree aim and dx = 100, dy = 0: cot = 1, t2 = 2 * -100 / -10 = 20, and vx and vy
            // both come to about 22.4.
            t2 = 2.0f * (dy - dx * cot) / divisor;
        }
        // NaN fails this test too.
        if (!(t2 > 0.0f) || !std::isfinite(t2))
            return false;
        const float t = XMath::Sqrt(t2);
        const float vx = vertical ? 0.0f : (dx - 0.5f * b.wind * t2) / t;
        const float vy = (dy + 0.5f * g * t2) / t;
        if (!std::isfinite(vx) || !std::isfinite(vy))
            return false;
        if (vx * dir.x < 0.0f)
            return false;
        s.velocity = {vx, vy};
        s.speed = XMath::Sqrt(vx * vx + vy * vy);
    }
    if (!std::isfinite(s.speed))
        return false;
    const float off = aimDegrees - nodeDegrees;
    if (!(off <= 90.0f && off >= -90.0f))
        return false;
    const float range = b.maxSpeed - b.minSpeed;
    s.hasPowerRange = range > kTiny;
    if (s.hasPowerRange)
    {
        if (!(s.speed >= b.minSpeed && s.speed <= b.maxSpeed))
            return false;
        // Speeds from 100 to 500 turn a speed of 300 into power 0.5.
        s.power = (s.speed - b.minSpeed) / range;
    }
    else
    {
        const float miss = s.speed - b.maxSpeed;
        if (!((miss < 0.0f ? -miss : miss) <= b.maxSpeed / 50.0f))
            return false;
        s.power = 1.0f;
    }
    if (out != nullptr)
        *out = s;
    return true;
}

// The sign tells the side: a target 10 right and 10 below gives -90 + 45 = -45, the same to the
// left gives 45. On false, aimDegrees is left untouched.
bool AIShotLaunchMath::AimDrop(const XVector2f& launch, const XVector2f& target, float* aimDegrees)
{
    const float dx = launch.x - target.x;
    const float dy = launch.y - target.y;
    if (dx == 0.0f && dy == 0.0f)
        return false;
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return false;
    float aim = 0.0f;
    if ((dx < 0.0f ? -dx : dx) < 1.0f)
        aim = dy > 0.0f ? 0.0f : 180.0f;
    else
        aim = (dx > 0.0f ? 90.0f : -90.0f) - XMath::Atan(dy / dx) * 180.0f / kPi;
    *aimDegrees = aim;
    return true;
}

// With maxError 10, accurateRange 500 and distance 250 the window is 5 degrees, so a change of 4
// keeps the current aim. A range of zero or less uses the full maxError.
float AIShotLaunchMath::SnapGunAim(float aim, float current, float maxError, float accurateRange, float distance)
{
    float reach = accurateRange > 0.0f ? distance / accurateRange : 1.0f;
    reach = reach < 1.0f ? reach : 1.0f;
    reach = reach > 0.1f ? reach : 0.1f;
    const float change = aim - current;
    return (change < 0.0f ? -change : change) < maxError * reach ? current : aim;
}

AIShotLaunchMath::PathPoint AIShotLaunchMath::AlongPath(const XVector2f* points, const float* angles, uint32_t count,
                                                        float distance)
{
    PathPoint p;
    if (points == nullptr || angles == nullptr || count == 0)
        return p;
    float left = distance > 0.0f ? distance : 0.0f;
    for (uint32_t i = 0; i + 1 < count; ++i)
    {
        const float dx = points[i + 1].x - points[i].x;
        const float dy = points[i + 1].y - points[i].y;
        const float length = XMath::Sqrt(dx * dx + dy * dy);
        if (!(length > kTiny) || left > length)
        {
            // Past this segment (or it has no length to divide): on to the next node.
            if (length > kTiny)
                left -= length;
            continue;
        }
        // For segments of 10 and 20 and a distance of 15, the first takes 10 off and the second is
        // crossed by 5 / 20 = 0.25. Position and angle use the same share.
        const float f = left / length;
        p.at = {points[i].x + dx * f, points[i].y + dy * f};
        p.angle = angles[i] + (angles[i + 1] - angles[i]) * f;
        return p;
    }
    p.at = points[count - 1];
    p.angle = angles[count - 1];
    return p;
}
