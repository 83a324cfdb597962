/*
 * Builds one rotation matrix per axis and multiplies the three in the requested order. The order
 * changes only the product, not the single-axis matrices.
 */
#include "XMath/XEulerToMatrix.h"

#include "XMath/XFastMath.h"
#include "XMath/XMatrix3.h"

namespace XMath
{
namespace
{
// 0 - x rather than -x: a zero sine gives +0, so no negative zeros reach the matrices.
inline float Negate(float x)
{
    return 0.0f - x;
}

void RotationX(XMatrix3f& out, float angle)
{
    float s;
    float c;
    // An angle that is not finite gives NaN for both, which lands in the matrix.
    FastSinCos(&s, &c, angle);
    // Points are row vectors, so a quarter turn takes (0, 1, 0) to the second row, about (0, 0,
    // 1).
    out = {{{1.0f, 0.0f, 0.0f}, {0.0f, c, s}, {0.0f, Negate(s), c}}};
}

void RotationY(XMatrix3f& out, float angle)
{
    float s;
    float c;
    FastSinCos(&s, &c, angle);
    out = {{{c, 0.0f, Negate(s)}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}}};
}

void RotationZ(XMatrix3f& out, float angle)
{
    float s;
    float c;
    FastSinCos(&s, &c, angle);
    out = {{{c, s, 0.0f}, {Negate(s), c, 0.0f}, {0.0f, 0.0f, 1.0f}}};
}

// first x second x third: first applies to a point first.
void Product(XMatrix3f& out, const XMatrix3f& first, const XMatrix3f& second, const XMatrix3f& third)
{
    XMatrix3f firstTwo;
    XMatrix3::Multiply(firstTwo, first, second);
    XMatrix3::Multiply(out, firstTwo, third);
}
} // namespace

void EulerToMatrix(const XVector3f& angles, uint32_t order, XMatrix3f& out)
{
    // Rejecting unknown orders here leaves ZYX as the only value that can reach the default case.
    if (order > kEulerOrderZYX)
        return;
    XMatrix3f x;
    XMatrix3f y;
    XMatrix3f z;
    RotationX(x, angles.x);
    RotationY(y, angles.y);
    RotationZ(z, angles.z);
    // Order matters: with quarter turns about x and y and none about z, XYZ takes (0, 1, 0) to
    // about (1, 0, 0), but YXZ takes it to about (0, 0, 1).
    switch (order)
    {
    case kEulerOrderXYZ:
        Product(out, x, y, z);
        break;
    case kEulerOrderYZX:
        Product(out, y, z, x);
        break;
    case kEulerOrderZXY:
        Product(out, z, x, y);
        break;
    case kEulerOrderXZY:
        Product(out, x, z, y);
        break;
    case kEulerOrderYXZ:
        Product(out, y, x, z);
        break;
    default:
        Product(out, z, y, x);
        break;
    }
}
} // namespace XMath
