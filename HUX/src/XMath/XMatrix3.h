// 3 x 3 matrix operations over the XMatrix3f layout, in the engine's row-vector convention:
// v' = v x M, a product a x b applies a first. Used for plane rotations (the third row then
// plays the translation of a 2-D affine transform) and to read back an axis and angle.
// A destination must not be one of the sources.
#pragma once

#include "XMath/XMatrixTypes.h"
#include "XMath/XVector.h"

class XMatrix3 : public XMatrix3f
{
public:
    float* operator[](int row) { return m[row]; }
    const float* operator[](int row) const { return m[row]; }

    static void SetIdentity(XMatrix3f& matrix);
    // destination = a x b.
    static void Multiply(XMatrix3f& destination, const XMatrix3f& a, const XMatrix3f& b);
    // matrix = matrix x Rz(angle), with the quantised fast sine and cosine.
    static void RotateZ(XMatrix3f& matrix, float angle);
    // The unit axis and the angle (0 to pi) of a rotation matrix; (1, 0, 0) and 0 for none.
    // Plane callers take angle x axis.z as the signed turn about z.
    static void GetAxisAngle(const XMatrix3f& matrix, XVector3f& outAxis, float& outAngle);
};
