// The 4 x 4 identity, the initial value and descriptor default of the matrix fields of lights,
// light-derived shadow data and texture matrices.
#pragma once

#include "XMath/XMatrixTypes.h"

inline constexpr XMatrix4f kXSIdentityMatrix4f = {
    {{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}}};
