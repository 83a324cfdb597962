// 4 x 4 matrix operations over the XMatrix4f layout, in the engine's conventions: row-major,
// vectors are rows multiplied from the left (p' = (x, y, z, 1) x M), translation in row 3,
// a x b applies a first. Post- functions apply their transform after the matrix, Pre- before.
// Rotations take the deterministic single-precision sine and cosine (XMathFunctions.h). A
// destination must not be one of the sources; functions with a single matrix argument work in
// place.
#pragma once

#include "XMath/XMatrixTypes.h"
#include "XMath/XVector.h"

class XMatrix4 : public XMatrix4f
{
public:
    // Row i.
    float* operator[](int row) { return m[row]; }
    const float* operator[](int row) const { return m[row]; }
    // A new matrix, this x b.
    XMatrix4 operator*(const XMatrix4f& b) const;

    static void SetIdentity(XMatrix4f& matrix);
    static XMatrix4f Identity();
    // destination = a x b.
    static void Multiply(XMatrix4f& destination, const XMatrix4f& a, const XMatrix4f& b);
    // destination = a x b, a extended to 4 x 4 with the column (0, 0, 0, 1).
    static void Multiply43(XMatrix4f& destination, const XMatrix43f& a, const XMatrix4f& b);

    // Inverse of an affine matrix (column 3 within 0.001 of (0, 0, 0, 1)). False when the
    // matrix is not affine (the destination is left as it was) or its linear part is singular
    // (the destination then holds non-finite values).
    static bool InvertAffine(XMatrix4f& destination, const XMatrix4f& source);
    // General inverse: the adjugate with every element divided by the determinant. False when
    // |det| < 1e-9: the destination then holds the undivided adjugate, which callers that ignore
    // the answer have always received.
    static bool Invert(XMatrix4f& destination, const XMatrix4f& source);

    // matrix = matrix x Rz(angle) / matrix = Rz(angle) x matrix.
    static void PostRotateZ(XMatrix4f& matrix, float angle);
    static void PreRotateZ(XMatrix4f& matrix, float angle);
    // matrix = matrix x S(sx, sy, sz) / matrix = matrix x T(tx, ty, tz).
    static void PostScale(XMatrix4f& matrix, float sx, float sy, float sz);
    static void PostTranslate(XMatrix4f& matrix, float tx, float ty, float tz);

    static void MakeTranslation(XMatrix4f& matrix, float x, float y, float z);
    static void MakeScale(XMatrix4f& matrix, float x, float y, float z);
    // Rotation by angle about the axis (x, y, z), which the caller normalises.
    static void MakeRotation(XMatrix4f& matrix, float x, float y, float z, float angle);
    static void MakeRotation(XMatrix4f& matrix, const XVector3f& axis, float angle);

    // The lengths of rows 0, 1 and 2 (their first three elements).
    static void GetScale(const XMatrix4f& matrix, XVector3f& out);
    // True when no element differs by more than the tolerance (a difference equal to it counts
    // as equal). Equal elements always match, infinities included, so a matrix holding one
    // equals itself; a NaN element never matches, not even itself.
    static bool IsEqual(const XMatrix4f& a, const XMatrix4f& b, float tolerance);
};

static_assert(sizeof(XMatrix4) == sizeof(XMatrix4f));
