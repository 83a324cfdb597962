/*
 * Builds, combines and inverts 4 x 4 float matrices for row vectors: v' = v x M, so the left
 * factor of a product acts first and the translation sits in row 3. The Post functions multiply
 * the matrix from the right in place and so change the translation too; PreRotateZ works from the
 * left and leaves it. Multiply, Multiply43 and both inversions write the destination while still
 * reading the sources, so these must be different objects.
 */
#include "XMath/XMatrix4.h"

#include <cmath>

#include "XMath/XMathFunctions.h"

XMatrix4 XMatrix4::operator*(const XMatrix4f& b) const
{
    // A separate product lets either operand be overwritten by the result, as in m = m * m, which
    // Multiply itself could not do in place.
    XMatrix4 product;
    Multiply(product, *this, b);
    return product;
}

void XMatrix4::SetIdentity(XMatrix4f& matrix)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            matrix.m[r][c] = r == c ? 1.0f : 0.0f;
}

XMatrix4f XMatrix4::Identity()
{
    XMatrix4f matrix;
    SetIdentity(matrix);
    return matrix;
}

void XMatrix4::Multiply(XMatrix4f& destination, const XMatrix4f& a, const XMatrix4f& b)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            destination.m[r][c] =
                a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c] + a.m[r][3] * b.m[3][c];
}

// Takes a as a 4 x 4 matrix whose missing fourth column is 0, 0, 0, 1, and saves the products with
// it.
void XMatrix4::Multiply43(XMatrix4f& destination, const XMatrix43f& a, const XMatrix4f& b)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            destination.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c];
    // The implied 1 in row 3 adds b's own last row whole.
    for (int c = 0; c < 4; ++c)
        destination.m[3][c] =
            a.m[3][0] * b.m[0][c] + a.m[3][1] * b.m[1][c] + a.m[3][2] * b.m[2][c] + b.m[3][c];
}

// Inverts the 3 x 3 part by cofactors, then the translation. False can mean two things: a last
// column off by more than 0.001 leaves the destination untouched, while a singular matrix has
// already overwritten it.
bool XMatrix4::InvertAffine(XMatrix4f& destination, const XMatrix4f& source)
{
    const auto& m = source.m;
    if (std::fabs(m[3][3] - 1.0f) > 0.001f || std::fabs(m[0][3]) > 0.001f || std::fabs(m[1][3]) > 0.001f ||
        std::fabs(m[2][3]) > 0.001f)
        return false;

    const float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                      m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                      m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    const float q = 1.0f / det;

    auto& d = destination.m;
    d[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * q;
    d[0][1] = -(m[0][1] * m[2][2] - m[0][2] * m[2][1]) * q;
    d[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * q;
    d[1][0] = -(m[1][0] * m[2][2] - m[1][2] * m[2][0]) * q;
    d[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * q;
    d[1][2] = -(m[0][0] * m[1][2] - m[0][2] * m[1][0]) * q;
    d[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * q;
    d[2][1] = -(m[0][0] * m[2][1] - m[0][1] * m[2][0]) * q;
    d[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * q;
    d[0][3] = 0.0f;
    d[1][3] = 0.0f;
    d[2][3] = 0.0f;
    d[3][3] = 1.0f;
    // The new translation is -t times the inverted 3 x 3 part, so those nine elements must be
    // finished first. A scale of 2 with translation 6 gives 0.5 and -(6 x 0.5) = -3.
    for (int c = 0; c < 3; ++c)
        d[3][c] = -(m[3][0] * d[0][c] + m[3][1] * d[1][c] + m[3][2] * d[2][c]);
    // A singular linear part leaves 1/det infinite (or NaN) and the result with it.
    return std::isfinite(q);
}

// Works for a projection too, as no column is assumed. On false the destination holds the
// undivided adjugate, not its old content.
bool XMatrix4::Invert(XMatrix4f& destination, const XMatrix4f& source)
{
    const auto& a = source.m;
    // The 2 x 2 minors of rows 0-1 (s) and rows 2-3 (c); every cofactor is built from them.
    const float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
    const float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
    const float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
    const float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
    const float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
    const float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
    const float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
    const float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
    const float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
    const float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
    const float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
    const float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];

    // The adjugate: the transposed matrix of cofactors.
    auto& d = destination.m;
    d[0][0] = a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3;
    d[0][1] = -a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3;
    d[0][2] = a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3;
    d[0][3] = -a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3;
    d[1][0] = -a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1;
    d[1][1] = a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1;
    d[1][2] = -a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1;
    d[1][3] = a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1;
    d[2][0] = a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0;
    d[2][1] = -a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0;
    d[2][2] = a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0;
    d[2][3] = -a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0;
    d[3][0] = -a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0;
    d[3][1] = a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0;
    d[3][2] = -a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0;
    d[3][3] = a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0;

    // Cofactor expansion along row 0, the cofactors being column 0 of the adjugate.
    const float det = a[0][0] * d[0][0] + a[0][1] * d[1][0] + a[0][2] * d[2][0] + a[0][3] * d[3][0];
    // Written as a negated >= so that a NaN determinant is refused as well. The limit is absolute:
    // a uniform scale of 0.0005 has determinant 1.25e-10 and returns false.
    if (!(std::fabs(det) >= 1e-9f))
        return false;
    // Divided, not multiplied by 1 / det: the reciprocal's own rounding would show in the last bit.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            d[r][c] /= det;
    return true;
}

void XMatrix4::PostRotateZ(XMatrix4f& matrix, float angle)
{
    float s;
    float c;
    XMath::SinCos(&s, &c, angle);
    for (int r = 0; r < 4; ++r)
    {
        // Both old values are needed for both new ones, so they are copied before the first write.
        // A quarter turn takes (1, 0) to (0, 1).
        const float x = matrix.m[r][0];
        const float y = matrix.m[r][1];
        matrix.m[r][0] = x * c - y * s;
        matrix.m[r][1] = x * s + y * c;
    }
}

void XMatrix4::PreRotateZ(XMatrix4f& matrix, float angle)
{
    float s;
    float c;
    XMath::SinCos(&s, &c, angle);
    for (int col = 0; col < 4; ++col)
    {
        const float r0 = matrix.m[0][col];
        const float r1 = matrix.m[1][col];
        matrix.m[0][col] = c * r0 + s * r1;
        matrix.m[1][col] = c * r1 - s * r0;
    }
}

void XMatrix4::PostScale(XMatrix4f& matrix, float sx, float sy, float sz)
{
    for (int r = 0; r < 4; ++r)
    {
        // Row 3 is scaled as well: a translation of 5 with sx = 2 becomes 10.
        matrix.m[r][0] *= sx;
        matrix.m[r][1] *= sy;
        matrix.m[r][2] *= sz;
    }
}

void XMatrix4::PostTranslate(XMatrix4f& matrix, float tx, float ty, float tz)
{
    // (M x T)(r, c) = M(r, c) + M(r, 3) t(c): each row's w carries the translation in.
    for (int r = 0; r < 4; ++r)
    {
        // In an affine matrix w is 0 in rows 0 to 2 and 1 in row 3, so only the translation row
        // moves.
        const float w = matrix.m[r][3];
        matrix.m[r][0] += tx * w;
        matrix.m[r][1] += ty * w;
        matrix.m[r][2] += tz * w;
    }
}

void XMatrix4::MakeTranslation(XMatrix4f& matrix, float x, float y, float z)
{
    SetIdentity(matrix);
    matrix.m[3][0] = x;
    matrix.m[3][1] = y;
    matrix.m[3][2] = z;
}

void XMatrix4::MakeScale(XMatrix4f& matrix, float x, float y, float z)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            matrix.m[r][c] = 0.0f;
    matrix.m[0][0] = x;
    matrix.m[1][1] = y;
    matrix.m[2][2] = z;
    matrix.m[3][3] = 1.0f;
}

// The axis must be of unit length; it is not normalised here. For (0, 0, 1) the terms reduce to c,
// s, -s, c in the upper left and c + (1 - c) = 1 at m[2][2], the turn PostRotateZ applies.
void XMatrix4::MakeRotation(XMatrix4f& matrix, float x, float y, float z, float angle)
{
    float s;
    float c;
    XMath::SinCos(&s, &c, angle);
    const float k = 1.0f - c;
    auto& m = matrix.m;
    m[0][0] = c + k * x * x;
    m[0][1] = k * x * y + s * z;
    m[0][2] = k * x * z - s * y;
    m[0][3] = 0.0f;
    m[1][0] = k * x * y - s * z;
    m[1][1] = c + k * y * y;
    m[1][2] = k * y * z + s * x;
    m[1][3] = 0.0f;
    m[2][0] = k * x * z + s * y;
    m[2][1] = k * y * z - s * x;
    m[2][2] = c + k * z * z;
    m[2][3] = 0.0f;
    m[3][0] = 0.0f;
    m[3][1] = 0.0f;
    m[3][2] = 0.0f;
    m[3][3] = 1.0f;
}

void XMatrix4::MakeRotation(XMatrix4f& matrix, const XVector3f& axis, float angle)
{
    MakeRotation(matrix, axis.x, axis.y, axis.z, angle);
}

// Row lengths give the scale when it was applied before the rotation. Signs are lost: a scale of
// -2 reads back as 2.
void XMatrix4::GetScale(const XMatrix4f& matrix, XVector3f& out)
{
    float lengths[3];
    for (int r = 0; r < 3; ++r)
    {
        const float* row = matrix.m[r];
        lengths[r] = XMath::Sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
    }
    out = {lengths[0], lengths[1], lengths[2]};
}

bool XMatrix4::IsEqual(const XMatrix4f& a, const XMatrix4f& b, float tolerance)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            const float x = a.m[r][c];
            const float y = b.m[r][c];
            // Equal elements match before any subtraction: infinity minus itself is NaN.
            if (x == y)
                continue;
            // Also refuses NaN, so a matrix holding one is not equal even to itself. A difference
            // of exactly the tolerance still matches.
            if (!(std::fabs(x - y) <= tolerance))
                return false;
        }
    return true;
}
