// 4 x 3 affine matrix operations over the XMatrix43f layout: rows 0-2 the linear part R, row 3
// the translation t, standing for the 4 x 4 matrix with fourth column (0, 0, 0, 1). Row-vector
// convention; a x b applies a first. A destination must not be one of the sources.
#pragma once

#include "XMath/XMatrixTypes.h"

class XMatrix43 : public XMatrix43f
{
public:
    float* operator[](int row) { return m[row]; }
    const float* operator[](int row) const { return m[row]; }

    // destination = a x b: R = Ra x Rb, t = ta x Rb + tb.
    static void Multiply(XMatrix43f& destination, const XMatrix43f& a, const XMatrix43f& b);
};
