#include "WorldSystem/Utility/WS_ShapeTests.h"

#include <cmath>

#include "XMath/XMathFunctions.h"

namespace
{
// A box turned about its centre: its two unit axes and half extents along them.
struct TurnedBox
{
    double cx, cy;
    double ux, uy; // the box's own x axis
    double vx, vy; // its y axis
    double halfWidth, halfHeight;
};

TurnedBox Turn(const XRect_T<float>& box, double s, double c)
{
    return {box.left,
            box.top,
            c,
            s,
            -s,
            c,
            0.5 * std::fabs(static_cast<double>(box.GetWidth())),
            0.5 * std::fabs(static_cast<double>(box.GetHeight()))};
}

// The half length of the box's shadow on the unit axis (x, y).
double Reach(const TurnedBox& box, double x, double y)
{
    return box.halfWidth * std::fabs(box.ux * x + box.uy * y) +
           box.halfHeight * std::fabs(box.vx * x + box.vy * y);
}

// The boxes' shadows on the axis are apart (touching shadows are not). A box with no number in
// it (NaN from infinities met in a transform) is apart from everything, as in the box test.
bool SeparatedAlong(const TurnedBox& a, const TurnedBox& b, double x, double y)
{
    const double distance = std::fabs((b.cx - a.cx) * x + (b.cy - a.cy) * y);
    return !(distance <= Reach(a, x, y) + Reach(b, x, y));
}
} // namespace

bool RotatedRectanglesOverlap(const XRect_T<float>& a, float angleA, const XRect_T<float>& b, float angleB)
{
    double sinA;
    double cosA;
    double sinB;
    double cosB;
    XMath::SinCos(&sinA, &cosA, static_cast<double>(angleA));
    XMath::SinCos(&sinB, &cosB, static_cast<double>(angleB));
    return RotatedRectanglesOverlap(a, sinA, cosA, b, sinB, cosB);
}

bool RotatedRectanglesOverlap(const XRect_T<float>& a, double sinA, double cosA, const XRect_T<float>& b, double sinB,
                              double cosB)
{
    // Two convex shapes are apart exactly when some edge normal separates them; a rectangle's
    // normals are its two axes.
    const TurnedBox first = Turn(a, sinA, cosA);
    const TurnedBox second = Turn(b, sinB, cosB);
    return !SeparatedAlong(first, second, first.ux, first.uy) &&
           !SeparatedAlong(first, second, first.vx, first.vy) &&
           !SeparatedAlong(first, second, second.ux, second.uy) &&
           !SeparatedAlong(first, second, second.vx, second.vy);
}
