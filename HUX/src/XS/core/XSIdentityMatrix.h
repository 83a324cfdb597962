// The 4 x 4 identity, the one constant for the initial value and descriptor default of every
// 4 x 4 matrix field (matrix entries, data matrices, uniforms, lights, water, texture matrices)
// and for the shapes' draw records.
#pragma once

#include "XMath/XMatrixTypes.h"

inline constexpr XMatrix4f kXSIdentityMatrix4f = {
    {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};
