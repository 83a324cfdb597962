#include "XMath/XMatrix3.h"

#include "XMath/XFastMath.h"
#include "XMath/XMathFunctions.h"

void XMatrix3::SetIdentity(XMatrix3f& matrix)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            matrix.m[r][c] = r == c ? 1.0f : 0.0f;
}

void XMatrix3::Multiply(XMatrix3f& destination, const XMatrix3f& a, const XMatrix3f& b)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            destination.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c];
}

void XMatrix3::RotateZ(XMatrix3f& matrix, float angle)
{
    float s;
    float c;
    XMath::FastSinCos(&s, &c, angle);
    for (int r = 0; r < 3; ++r)
    {
        const float x = matrix.m[r][0];
        const float y = matrix.m[r][1];
        matrix.m[r][0] = x * c - y * s;
        matrix.m[r][1] = x * s + y * c;
    }
}

namespace
{
// |m x a^T - a|^2: how far a is from being the axis the matrix leaves fixed.
float AxisResidual(const XMatrix3f& m, float a0, float a1, float a2)
{
    float sum = 0.0f;
    const float a[3] = {a0, a1, a2};
    for (int r = 0; r < 3; ++r)
    {
        const float d = m.m[r][0] * a[0] + m.m[r][1] * a[1] + m.m[r][2] * a[2] - a[r];
        sum += d * d;
    }
    return sum;
}

// sqrt((d + 1) / 2) with rounding below -1 on the diagonal read as 0, not NaN.
float HalfTurnComponent(float diagonal)
{
    const float v = (diagonal + 1.0f) * 0.5f;
    return v > 0.0f ? XMath::Sqrt(v) : 0.0f;
}
} // namespace

void XMatrix3::GetAxisAngle(const XMatrix3f& matrix, XVector3f& outAxis, float& outAngle)
{
    const auto& m = matrix.m;
    const float u = (m[0][0] + m[1][1] + m[2][2] - 1.0f) * 0.5f;
    float t;
    if (!(u > -1.0f)) // also NaN
        t = XMath::kPi;
    else if (u >= 1.0f)
        t = 0.0f;
    else
        t = XMath::Acos(u);
    outAngle = t;

    XVector3f a = {m[1][2] - m[2][1], m[2][0] - m[0][2], m[0][1] - m[1][0]};
    outAxis = a;
    const float length = XMath::Sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    if (length > 1e-6f)
    {
        outAxis = {a.x / length, a.y / length, a.z / length};
        return;
    }
    if (t > 1.0f)
    {
        // A half turn: the matrix is symmetric, so the axis comes from the diagonal and only
        // its signs are left to find.
        const float a0 = HalfTurnComponent(m[0][0]);
        const float a1 = HalfTurnComponent(m[1][1]);
        const float a2 = HalfTurnComponent(m[2][2]);
        const XVector3f candidates[3] = {{a0, a1, a2}, {a0, -a1, a2}, {a0, -a1, -a2}};
        for (const XVector3f& c : candidates)
        {
            if (AxisResidual(matrix, c.x, c.y, c.z) < 1e-6f)
            {
                outAxis = c;
                return;
            }
        }
        outAxis = {a0, a1, -a2};
        return;
    }
    outAxis = {1.0f, 0.0f, 0.0f};
}
