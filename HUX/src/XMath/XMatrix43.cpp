/*
 * Composes two affine transforms, writing each element straight into the destination.
 */
#include "XMath/XMatrix43.h"

void XMatrix43::Multiply(XMatrix43f& destination, const XMatrix43f& a, const XMatrix43f& b)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            destination.m[r][c] = a.m[r][0] * b.m[0][c] + a.m[r][1] * b.m[1][c] + a.m[r][2] * b.m[2][c];
    // a's implicit fourth column is 1 here, which adds b's translation.
    for (int c = 0; c < 3; ++c)
        destination.m[3][c] =
            a.m[3][0] * b.m[0][c] + a.m[3][1] * b.m[1][c] + a.m[3][2] * b.m[2][c] + b.m[3][c];
}
