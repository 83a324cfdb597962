// Row-vector arithmetic over the XVector4f layout: a vector multiplies a 4 x 4 matrix from the
// left, so a point is (x, y, z, 1) and a direction (x, y, z, 0).
#pragma once

#include "XMath/XMatrixTypes.h"
#include "XMath/XVector.h"

class XVector4 : public XVector4f
{
public:
    // out = v x m; out must not be v.
    static void Transform(XVector4f& out, const XVector4f& v, const XMatrix4f& m);
};
