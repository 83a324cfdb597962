#include "Skurls/AI/AIShotLaunchMath.h"

#include <cmath>

#include "XMath/XMathFunctions.h"

namespace
{
constexpr float kPi = 3.14159265358979f;
constexpr float kTiny = 1e-9f;

bool IsNearZero(float value)
{
    return !(value > kTiny || value < -kTiny);
}
} // namespace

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
        const float f = left / length;
        p.at = {points[i].x + dx * f, points[i].y + dy * f};
        p.angle = angles[i] + (angles[i + 1] - angles[i]) * f;
        return p;
    }
    p.at = points[count - 1];
    p.angle = angles[count - 1];
    return p;
}
