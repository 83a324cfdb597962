// AIShotLaunchMath: the shot tester's aiming sums, free of any world: the launch speed that
// carries a payload fired at an angle onto a target under gravity and wind, the angle a gun or
// a dropped payload is aimed at, and the snap that keeps a gun's aim where it already is when
// the change would be within the level's error. A result that is not a number rejects the shot.
#pragma once

#include <cstdint>

#include "XMath/XVector.h"

namespace AIShotLaunchMath
{
// A gadget's flight constants: gravity and its scale (down), the wind's pull along x, the
// range of launch speeds, and the payload's air drag (its velocity's factor each step; 1 none).
struct Ballistics
{
    float gravity = 0.0f;
    float gravityScale = 1.0f;
    float wind = 0.0f;
    float minSpeed = 0.0f;
    float maxSpeed = 0.0f;
    float drag = 1.0f;
};

// The longest flight a dragged solve looks for, in steps: the payload pump ends a test there.
constexpr uint32_t kMaxFlightSteps = 1200;

struct Solution
{
    XVector2f velocity{0.0f, 0.0f};
    float speed = 0.0f;
    float power = 0.0f;
    bool hasPowerRange = false;
};

// The unit direction of an aim angle (degrees above the horizontal) for the facing (0 left).
XVector2f Direction(float aimDegrees, int32_t facing);
// The velocity along the aim from launch that lands on target (world coordinates, y up), its
// speed and power. False when no such flight exists, it leaves more than 90 degrees from the
// node's angle, its speed is outside the range (or, with no range, more than 2 % off the one
// speed), or any step is not a finite number. fixedSpeed: the full speed, no solve. With air
// drag below 1 the flight is summed step by step as the physics moves a payload, since a
// drag-free arc falls far short of a distant target.
bool Solve(const Ballistics& b, const XVector2f& launch, const XVector2f& target, float aimDegrees,
           float nodeDegrees, int32_t facing, bool fixedSpeed, Solution* out);
// The angle from straight down (0) through level (90) to straight up (180) that points from
// launch at target; false when they are the same point.
bool AimDrop(const XVector2f& launch, const XVector2f& target, float* aimDegrees);
// A point of a path of nodes and the aim offset there (degrees).
struct PathPoint
{
    XVector2f at{0.0f, 0.0f};
    float angle = 0.0f;
};
// The point the distance along the path of count nodes (in order, with their angles): each
// segment is taken in turn and crossed by its share, past the end the last node holds. A
// segment of no length is passed over, and a distance that is not a positive number is the
// first node. count 0: the origin.
PathPoint AlongPath(const XVector2f* points, const float* angles, uint32_t count, float distance);

// The current aim kept when the new one is within maxError, scaled by distance over the
// accurate range (held to 0.1 .. 1); otherwise the new aim.
float SnapGunAim(float aim, float current, float maxError, float accurateRange, float distance);
} // namespace AIShotLaunchMath
