/*
 * Multiplies a row vector by a matrix, without a perspective divide.
 */
#include "XMath/XVector4.h"

void XVector4::Transform(XVector4f& out, const XVector4f& v, const XMatrix4f& m)
{
    const float in[4] = {v.x, v.y, v.z, v.w};
    float result[4];
    // With w = 0, row 3 adds nothing.
    for (int c = 0; c < 4; ++c)
        result[c] = in[0] * m.m[0][c] + in[1] * m.m[1][c] + in[2] * m.m[2][c] + in[3] * m.m[3][c];
    out = {result[0], result[1], result[2], result[3]};
}
