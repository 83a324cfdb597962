// Euler rotations: the fast 16-bit sine and cosine rather than the library's, the written XYZ
// rows, each order as its product, angles in one quantisation step giving one matrix, and an
// unknown order leaving the output alone.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "XMath/XEulerToMatrix.h"
#include "XMath/XFastMath.h"
#include "XMath/XMathFunctions.h"
#include "XMath/XMatrix3.h"

namespace
{
using namespace XMath;

// The sine sits above the diagonal, the layout for row vectors. Writing 0.0f - s gives +0 for a
// zero sine where -s would give -0, a difference that SameBits would report.
XMatrix3f Rx(float a)
{
    float s, c;
    FastSinCos(&s, &c, a);
    return {{{1, 0, 0}, {0, c, s}, {0, 0.0f - s, c}}};
}
XMatrix3f Ry(float a)
{
    float s, c;
    FastSinCos(&s, &c, a);
    return {{{c, 0, 0.0f - s}, {0, 1, 0}, {s, 0, c}}};
}
XMatrix3f Rz(float a)
{
    float s, c;
    FastSinCos(&s, &c, a);
    return {{{c, s, 0}, {0.0f - s, c, 0}, {0, 0, 1}}};
}

// Multiplies strictly from the left, (a b) c. Float rounding depends on the grouping, so a (b c)
// could differ in the last bits and fail the bitwise comparison.
XMatrix3f Times(const XMatrix3f& a, const XMatrix3f& b, const XMatrix3f& c)
{
    XMatrix3f ab;
    XMatrix3f abc;
    XMatrix3::Multiply(ab, a, b);
    XMatrix3::Multiply(abc, ab, c);
    return abc;
}

// Compares bytes, not values: +0 and -0 count as different, and there is no tolerance for
// rounding.
bool SameBits(const XMatrix3f& a, const XMatrix3f& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Three different non-zero angles, one negative and one past a quarter turn, so swapped axes, a
// lost sign or a wrong order change the matrix.
const XVector3f kAngles = {0.3f, -1.1f, 2.5f};

// With x and y at zero their factors are exact identities, so the first row is the cosine and sine
// of z with no rounding added, and the bits can be compared.
TEST(XEulerToMatrix, ASingleAxisTakesTheFastSineNotTheLibrarys)
{
    XMatrix3f m;
    EulerToMatrix({0.0f, 0.0f, 0.3f}, kEulerOrderXYZ, m);
    float s, c;
    FastSinCos(&s, &c, 0.3f);
    EXPECT_EQ(std::bit_cast<uint32_t>(m.m[0][1]), std::bit_cast<uint32_t>(s));
    EXPECT_EQ(std::bit_cast<uint32_t>(m.m[0][0]), std::bit_cast<uint32_t>(c));
    EXPECT_NE(m.m[0][1], XMath::Sin(0.3f)) << "the 16-bit approximation differs from the accurate sine";
}

TEST(XEulerToMatrix, EachOrderIsTheProductItNames)
{
    // Each angle stays with its own axis whatever the order; only the sequence of the factors
    // changes between cases.
    const XMatrix3f x = Rx(kAngles.x), y = Ry(kAngles.y), z = Rz(kAngles.z);
    const struct
    {
        uint32_t order;
        XMatrix3f expected;
    } cases[] = {
        {kEulerOrderXYZ, Times(x, y, z)}, {kEulerOrderYZX, Times(y, z, x)}, {kEulerOrderZXY, Times(z, x, y)},
        {kEulerOrderXZY, Times(x, z, y)}, {kEulerOrderYXZ, Times(y, x, z)}, {kEulerOrderZYX, Times(z, y, x)},
    };
    for (const auto& c : cases)
    {
        XMatrix3f m;
        EulerToMatrix(kAngles, c.order, m);
        EXPECT_TRUE(SameBits(m, c.expected)) << "order " << c.order;
        // Orthonormal as far as the approximation's s^2 + c^2 allows.
        XMatrix3f mt;
        // A rotation times its transpose is the identity, which checks the result without relying
        // on the expected products.
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                mt.m[r][k] = m.m[k][r];
        XMatrix3f product;
        XMatrix3::Multiply(product, m, mt);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(product.m[r][k], r == k ? 1.0f : 0.0f, 5e-3f) << "order " << c.order;
    }
}

// Checks the formula multiplied out by hand, apart from XMatrix3::Multiply. The terms are grouped
// differently from the code's, hence a tolerance instead of equal bits.
TEST(XEulerToMatrix, XyzHasTheWrittenRows)
{
    float sx, cx, sy, cy, sz, cz;
    FastSinCos(&sx, &cx, kAngles.x);
    FastSinCos(&sy, &cy, kAngles.y);
    FastSinCos(&sz, &cz, kAngles.z);
    const float rows[3][3] = {{cz * cy, cy * sz, -sy},
                              {cz * sy * sx - sz * cx, sz * sy * sx + cz * cx, cy * sx},
                              {cz * sy * cx + sz * sx, sz * sy * cx - cz * sx, cy * cx}};
    XMatrix3f m;
    EulerToMatrix(kAngles, kEulerOrderXYZ, m);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m.m[r][c], rows[r][c], 1e-6f) << r << "," << c;
}

TEST(XEulerToMatrix, AnglesInOneStepGiveOneMatrix)
{
    // 0.3 and 0.30005 lie in the same 1/65,536 of a turn.
    ASSERT_EQ(AngleIndex(0.3f), AngleIndex(0.30005f));
    // At 10430.378 steps per radian the angles scale to about 3129.1 and 3129.6; both truncate to
    // 3129, which is index 35897 once half a turn is added.
    XMatrix3f a;
    XMatrix3f b;
    EulerToMatrix({0.3f, 0.3f, 0.3f}, kEulerOrderZYX, a);
    EulerToMatrix({0.30005f, 0.30005f, 0.30005f}, kEulerOrderZYX, b);
    EXPECT_TRUE(SameBits(a, b));
}

TEST(XEulerToMatrix, AnUnknownOrderLeavesTheOutputUntouched)
{
    for (uint32_t order : {6u, 7u, 0xFFFFFFFFu})
    {
        XMatrix3f m;
        // A recognisable fill makes a write to any element visible, and the byte comparison does
        // not care what floats the pattern forms.
        std::memset(&m, 0x5A, sizeof m);
        const XMatrix3f before = m;
        EulerToMatrix(kAngles, order, m);
        EXPECT_TRUE(SameBits(m, before)) << order;
    }
}
} // namespace
