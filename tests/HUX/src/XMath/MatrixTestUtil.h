// Small builders and comparisons for the matrix tests: matrices written row by row as in the
// hand-worked cases, element-wise closeness with the failing element named, and bit equality
// where the rounding is pinned.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>

#include "XMath/XMatrix4.h"

inline XMatrix4 Rows4(std::initializer_list<float> values)
{
    XMatrix4 m = {};
    int i = 0;
    for (float v : values)
    {
        m.m[i / 4][i % 4] = v;
        ++i;
    }
    return m;
}

inline ::testing::AssertionResult MatrixNear(const XMatrix4f& actual, const XMatrix4f& expected,
                                             float tolerance)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (!(std::fabs(actual.m[r][c] - expected.m[r][c]) <= tolerance))
                return ::testing::AssertionFailure() << "element (" << r << ", " << c << ") is "
                                                     << actual.m[r][c] << ", expected " << expected.m[r][c];
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult MatrixBits(const XMatrix4f& actual, const XMatrix4f& expected)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (std::bit_cast<uint32_t>(actual.m[r][c]) != std::bit_cast<uint32_t>(expected.m[r][c]))
                return ::testing::AssertionFailure()
                       << "element (" << r << ", " << c << ") has bits " << std::hex
                       << std::bit_cast<uint32_t>(actual.m[r][c]) << ", expected "
                       << std::bit_cast<uint32_t>(expected.m[r][c]);
    return ::testing::AssertionSuccess();
}
