// The rotation quaternion value type, (x, y, z, w): vector part first, scalar last, so a turn
// by t about the unit axis n is (n sin(t/2), cos(t/2)). Stored in container fields like the
// other maths values; FromMatrix recovers one from the rotation part of a 4 x 4 matrix.
#pragma once

#include "XMath/XMatrixTypes.h"

struct XQuat
{
    float x, y, z, w;

    // The quaternion of the upper-left 3 x 3 rotation part of m (row-vector convention).
    static void FromMatrix(XQuat& out, const XMatrix4f& m);
};

static_assert(sizeof(XQuat) == 16);
