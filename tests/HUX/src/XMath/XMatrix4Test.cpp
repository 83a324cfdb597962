/*
 * Checks the 4 x 4 matrix operations against results worked by hand and against one another. Small
 * helpers return matrices by value, so that a test can list its cases as a table and run one loop
 * over it. The expected matrices follow the row vector convention: a vector multiplies from the
 * left, translation sits in the bottom row, and a * b applies a first. Comparisons use a tolerance
 * of zero where the arithmetic is exact and a small one where a sine, a cosine or a quotient
 * rounds. The inversion tests also fix what the destination holds when the function returns false.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "MatrixTestUtil.h"
#include "XMath/XFastMath.h"
#include "XMath/XMatrix4.h"
#include "XMath/XVector4.h"

namespace
{
const float kHalfPi = XMath::kPi / 2;

// The offset goes in the bottom row, so a row vector picks it up in proportion to its w: all of it
// when w is 1, none when w is 0.
XMatrix4 Translation(float x, float y, float z)
{
    XMatrix4 m;
    XMatrix4::MakeTranslation(m, x, y, z);
    return m;
}
XMatrix4 Scale(float x, float y, float z)
{
    XMatrix4 m;
    XMatrix4::MakeScale(m, x, y, z);
    return m;
}
// A positive angle about z turns x towards y: a quarter turn starts with the rows (0, 1, 0) and
// (-1, 0, 0), give or take rounding.
XMatrix4 Rotation(float x, float y, float z, float angle)
{
    XMatrix4 m;
    XMatrix4::MakeRotation(m, x, y, z, angle);
    return m;
}
XMatrix4 Identity()
{
    XMatrix4 m;
    XMatrix4::SetIdentity(m);
    return m;
}
// Sixteen different small integers: a swapped row or column shows at once, and products stay
// exact. Each row is the one above plus 4 in every column, so the rank is two and the matrix has
// no inverse.
const XMatrix4 kCounting = Rows4({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
} // namespace

// Element [r][c] is the sum over k of a[r][k] * b[k][c]. For the counting matrix squared, [0][0]
// is 1*1 + 2*5 + 3*9 + 4*13 = 90 and [3][3] is 13*4 + 14*8 + 15*12 + 16*16 = 600.
TEST(XMatrix4, MultiplyAppliesTheLeftMatrixFirst)
{
    // Integer products are exact; only the rotation carries cos(pi/2) != 0 in float.
    struct Case
    {
        const char* what;
        XMatrix4 a;
        XMatrix4 b;
        XMatrix4 product;
        float tolerance;
    } cases[] = {
        {"translate then scale: the translation is scaled", Translation(1, 2, 3), Scale(2, 2, 2),
         Rows4({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 2, 4, 6, 1}), 0.0f},
        {"scale then translate", Scale(2, 2, 2), Translation(1, 2, 3),
         Rows4({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1}), 0.0f},
        {"sums over k", kCounting, kCounting,
         Rows4({90, 100, 110, 120, 202, 228, 254, 280, 314, 356, 398, 440, 426, 484, 542, 600}), 0.0f},
        {"identity on the right", kCounting, Identity(), kCounting, 0.0f},
        {"identity on the left", Identity(), kCounting, kCounting, 0.0f},
        {"quarter turn then translate", Rotation(0, 0, 1, kHalfPi), Translation(5, 0, 0),
         Rows4({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1}), 1e-6f},
    };
    for (const Case& c : cases)
    {
        XMatrix4 d;
        XMatrix4::Multiply(d, c.a, c.b);
        EXPECT_TRUE(MatrixNear(d, c.product, c.tolerance)) << c.what;
        // The operator has to give the same product, with its operands in the same order as the
        // static function's.
        EXPECT_TRUE(MatrixNear(c.a * c.b, c.product, c.tolerance)) << c.what;
    }
}

// The last case pins the order of a chained product: (1, 0, 0) is first turned to (0, 1, 0) and
// then moved to (5, 1, 0). Translating first would give (6, 0, 0) and turn that to (0, 6, 0).
TEST(XMatrix4, RowVectorsTransformFromTheLeft)
{
    struct Case
    {
        XVector4f v;
        XMatrix4 m;
        XVector4f out;
    } cases[] = {
        {{1, 0, 0, 1}, Rotation(0, 0, 1, kHalfPi), {0, 1, 0, 1}},
        {{0, 1, 0, 0}, Rotation(1, 0, 0, kHalfPi), {0, 0, 1, 0}},
        {{0, 0, 1, 0}, Rotation(0, 1, 0, kHalfPi), {1, 0, 0, 0}},
        // Points move with the translation, directions do not.
        {{1, 2, 3, 1}, Translation(10, 20, 30), {11, 22, 33, 1}},
        {{1, 2, 3, 0}, Translation(10, 20, 30), {1, 2, 3, 0}},
        {{1, 0, 0, 1}, Rotation(0, 0, 1, kHalfPi) * Translation(5, 0, 0), {5, 1, 0, 1}},
    };
    for (const Case& c : cases)
    {
        XVector4f out;
        XVector4::Transform(out, c.v, c.m);
        EXPECT_NEAR(out.x, c.out.x, 1e-6f);
        EXPECT_NEAR(out.y, c.out.y, 1e-6f);
        EXPECT_NEAR(out.z, c.out.z, 1e-6f);
        EXPECT_NEAR(out.w, c.out.w, 1e-6f);
    }
}

// The swaps matrix is its own inverse. In the projective case the lower right block {1, 1; -1, 0}
// has determinant 1*0 - 1*(-1) = 1, so its inverse is {0, -1; 1, 1}; this needs a full inversion,
// since the last column is not (0, 0, 0, 1).
TEST(XMatrix4, InvertGivesTheHandWorkedInverses)
{
    struct Case
    {
        const char* what;
        XMatrix4 m;
        XMatrix4 inverse;
    } cases[] = {
        {"translation", Translation(1, 2, 3), Translation(-1, -2, -3)},
        {"scale", Scale(2, 4, 8), Scale(0.5f, 0.25f, 0.125f)},
        {"shears", Rows4({1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1}),
         Rows4({1, -1, 0, 0, 0, 1, 0, 0, 0, 0, 1, -1, 0, 0, 0, 1})},
        {"swaps", Rows4({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0.5f, 0}),
         Rows4({0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0.5f, 0})},
        {"projective", Rows4({2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1, 1, 0, 0, -1, 0}),
         Rows4({0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0, -1, 0, 0, 1, 1})},
    };
    for (const Case& c : cases)
    {
        XMatrix4 d;
        EXPECT_TRUE(XMatrix4::Invert(d, c.m)) << c.what;
        // Powers of two and integers: every quotient is exact.
        EXPECT_TRUE(MatrixNear(d, c.inverse, 0.0f)) << c.what;
    }
}

// Each element of the adjugate is divided by the determinant: 3 / 15 rounds to 0.2f, where
// 3 x (1 / 15) would give 0.20000002.
TEST(XMatrix4, InvertDividesEveryElementByTheDeterminant)
{
    // Scale(5, 3, 1) has determinant 15 and the adjugate diagonal 3, 5, 15, 15, which divides to
    // 0.2, 1/3, 1 and 1. The comparison is by bits because the two ways of dividing differ in the
    // last place.
    XMatrix4 d;
    ASSERT_TRUE(XMatrix4::Invert(d, Scale(5, 3, 1)));
    EXPECT_EQ(std::bit_cast<uint32_t>(d.m[0][0]), 0x3E4CCCCDu); // 0.2f
    EXPECT_TRUE(MatrixBits(d, Rows4({0.2f, 0, 0, 0, 0, 1.0f / 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})));
    // The determinant is 210 here and the quotients are 70/210, 30/210 and 21/210. Both terms are
    // exact integers, so one rounded division gives the float nearest to 1/3, 1/7 and 0.1.
    ASSERT_TRUE(XMatrix4::Invert(d, Scale(3, 7, 10)));
    EXPECT_TRUE(MatrixBits(d, Rows4({1.0f / 3, 0, 0, 0, 0, 1.0f / 7, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 1})));
}

TEST(XMatrix4, InvertTimesTheSourceIsTheIdentity)
{
    // The axis has unit length: 0.2304 + 0.36 + 0.4096 = 1. The factors are all affine, so the
    // last column stays (0, 0, 0, 1) and both inversion functions accept the product.
    const XMatrix4 m = Rotation(0.48f, 0.6f, 0.64f, 1.1f) * Scale(2, 3, 0.5f) * Translation(4, -5, 6);
    XMatrix4 general;
    XMatrix4 affine;
    ASSERT_TRUE(XMatrix4::Invert(general, m));
    ASSERT_TRUE(XMatrix4::InvertAffine(affine, m));
    EXPECT_TRUE(MatrixNear(m * general, Identity(), 1e-5f));
    EXPECT_TRUE(MatrixNear(general * m, Identity(), 1e-5f));
    EXPECT_TRUE(MatrixNear(affine, general, 1e-5f));
}

// The rank three matrix is diag(1, 2, 3, 0): the one cofactor without a zero factor is at [3][3],
// 1*2*3 = 6. At rank two every 3 x 3 minor vanishes, so the adjugate is all zeros.
TEST(XMatrix4, InvertOfASingularMatrixLeavesTheAdjugateAndSaysSo)
{
    struct Case
    {
        const char* what;
        XMatrix4 m;
        XMatrix4 adjugate;
    } cases[] = {
        {"zero", Rows4({}), Rows4({})},
        {"rank three", Scale(1, 2, 3) * Rows4({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}),
         Rows4({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6})},
        {"rank two", kCounting, Rows4({})},
    };
    for (const Case& c : cases)
    {
        // None of the expected adjugates is the identity, so a destination left unwritten would
        // fail the comparison.
        XMatrix4 d = Identity();
        EXPECT_FALSE(XMatrix4::Invert(d, c.m)) << c.what;
        EXPECT_TRUE(MatrixNear(d, c.adjugate, 0.0f)) << c.what;
    }
}

// The cases bracket the tolerance on the last column: a deviation of 0.0009 from (0, 0, 0, 1) is
// accepted and one of 0.002 is refused, in either direction.
TEST(XMatrix4, InvertAffineRefusesMatricesOutsideItsTolerance)
{
    struct Case
    {
        int row;
        int column;
        float value;
        bool inverts;
    } cases[] = {
        {3, 3, 1.002f, false}, {3, 3, 1.0009f, true},  {3, 3, 0.998f, false},
        {0, 3, 0.002f, false}, {1, 3, -0.002f, false}, {2, 3, 0.0009f, true},
    };
    for (const Case& c : cases)
    {
        XMatrix4 m = Translation(1, 2, 3);
        m.m[c.row][c.column] = c.value;
        XMatrix4 d = kCounting;
        EXPECT_EQ(XMatrix4::InvertAffine(d, m), c.inverts) << c.row << c.column << " " << c.value;
        // An accepted deviation is ignored, not inverted: with 1.0009 at [3][3] a full inversion
        // would give about -0.9991 for the first offset, well outside 1e-6.
        if (c.inverts)
            EXPECT_TRUE(MatrixNear(d, Translation(-1, -2, -3), 1e-6f));
        else
            EXPECT_TRUE(MatrixNear(d, kCounting, 0.0f)) << "destination must be left as it was";
    }
}

// Unlike a refusal for the last column, this failure does write the destination, and at least one
// of the two elements tested is infinite or NaN. A caller must look at the return value before
// using the result.
TEST(XMatrix4, InvertAffineOfASingularLinearPartSaysSo)
{
    XMatrix4 d;
    EXPECT_FALSE(XMatrix4::InvertAffine(d, Scale(0, 1, 1)));
    EXPECT_FALSE(std::isfinite(d.m[0][0]) && std::isfinite(d.m[1][1]));
}

// The post forms stand for x * T and the pre form for T * x. The counting matrix does not commute
// with these factors, so mixing up the sides would show.
TEST(XMatrix4, InPlaceTransformsMatchTheirProducts)
{
    const XMatrix4 m = kCounting;
    struct Case
    {
        const char* what;
        void (*apply)(XMatrix4f&);
        XMatrix4 expected;
    } cases[] = {
        {"post rotate", [](XMatrix4f& x) { XMatrix4::PostRotateZ(x, 0.7f); }, m * Rotation(0, 0, 1, 0.7f)},
        {"pre rotate", [](XMatrix4f& x) { XMatrix4::PreRotateZ(x, 0.7f); }, Rotation(0, 0, 1, 0.7f) * m},
        {"post scale", [](XMatrix4f& x) { XMatrix4::PostScale(x, 2, -3, 0.5f); }, m * Scale(2, -3, 0.5f)},
        {"post translate", [](XMatrix4f& x) { XMatrix4::PostTranslate(x, 1, -2, 3); },
         m * Translation(1, -2, 3)},
    };
    // The in-place forms do the products' arithmetic minus the terms that are exactly zero, so
    // they agree to the bit.
    for (const Case& c : cases)
    {
        XMatrix4 x = m;
        c.apply(x);
        EXPECT_TRUE(MatrixNear(x, c.expected, 0.0f)) << c.what;
    }
    // The loop above compares two library functions, which could share a wrong direction of turn.
    // Starting from the identity leaves the rotation itself, checked here against literal rows.
    XMatrix4 p = Identity();
    XMatrix4::PostRotateZ(p, kHalfPi);
    EXPECT_TRUE(MatrixNear(p, Rows4({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}), 1e-6f));
}

TEST(XMatrix4, MakeRotationAboutAnAxisGivesTheTableEntries)
{
    // About the normalised axis (1, 2, 2) / 3 by a third of a turn, worked by hand.
    const float t = 2.0943951f;
    // These are the cosine and sine of t, and k is 1 - c. Element [0][0], for example, is -0.5 +
    // 1.5 / 9 = -0.3333.
    const float c = -0.5f;
    const float s = 0.8660254f;
    const float k = 1.5f;
    const float x = 1.0f / 3, y = 2.0f / 3, z = 2.0f / 3;
    XMatrix4 m;
    XMatrix4::MakeRotation(m, XVector3f{x, y, z}, t);
    const XMatrix4 expected =
        Rows4({c + k * x * x, k * x * y + s * z, k * x * z - s * y, 0, k * x * y - s * z, c + k * y * y,
               k * y * z + s * x, 0, k * x * z + s * y, k * y * z - s * x, c + k * z * z, 0, 0, 0, 0, 1});
    EXPECT_TRUE(MatrixNear(m, expected, 1e-6f));
    // The axis itself is left where it is.
    XVector4f out;
    XVector4::Transform(out, XVector4f{x, y, z, 0}, m);
    EXPECT_NEAR(out.x, x, 1e-6f);
    EXPECT_NEAR(out.y, y, 1e-6f);
    EXPECT_NEAR(out.z, z, 1e-6f);
}

// The left factor has three columns and stands for a matrix whose fourth column is (0, 0, 0, 1).
// The tolerance is zero because terms multiplied by 0 or 1 add no rounding of their own.
TEST(XMatrix4, Multiply43ExtendsTheAffineFactor)
{
    XMatrix43f a = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {1, 2, 3}}};
    const XMatrix4 b = Scale(2, 2, 2) * Rotation(1, 0, 0, 0.3f) * Translation(7, 8, 9);
    const XMatrix4 extended = Rows4({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
    XMatrix4 d;
    XMatrix4::Multiply43(d, a, b);
    EXPECT_TRUE(MatrixNear(d, extended * b, 0.0f));
}

// Scaling comes first, so each row of the rotation is multiplied by one factor and keeps it as its
// length. With the rotation first, the factors would mix within the rows. The translation is in
// row 3 and plays no part.
TEST(XMatrix4, GetScaleReadsTheRowLengths)
{
    XVector3f scale;
    XMatrix4::GetScale(Scale(2, 3, 4) * Rotation(0.6f, 0, 0.8f, 1.2f) * Translation(5, 5, 5), scale);
    EXPECT_NEAR(scale.x, 2.0f, 1e-5f);
    EXPECT_NEAR(scale.y, 3.0f, 1e-5f);
    EXPECT_NEAR(scale.z, 4.0f, 1e-5f);
}

// The changed element holds 6 in the counting matrix. 6.5 is exactly 0.5 away and so still equal
// at a tolerance of 0.5, while the next float above 6 already differs at zero.
TEST(XMatrix4, IsEqualCountsTheToleranceAsEqual)
{
    struct Case
    {
        float changed;
        float tolerance;
        bool equal;
    } cases[] = {
        {6.0f, 0.0f, true},        {6.5f, 0.5f, true},    {6.5f, 0.25f, false},
        {6.0000005f, 0.0f, false}, {NAN, 1000.0f, false},
    };
    for (const Case& c : cases)
    {
        XMatrix4 b = kCounting;
        b.m[1][1] = c.changed;
        EXPECT_EQ(XMatrix4::IsEqual(kCounting, b, c.tolerance), c.equal) << c.changed << " " << c.tolerance;
    }
}

// Equal elements match whatever they hold, infinities included, so a matrix equals itself;
// NaN matches nothing, not even itself.
TEST(XMatrix4, IsEqualOfInfinitiesAndNaN)
{
    // Infinity minus infinity is NaN, so equal elements must be recognised without relying on
    // their difference. A test that merely looked for a difference above the tolerance would let
    // NaN through, as comparisons with NaN are false.
    struct Case
    {
        float a;
        float b;
        float tolerance;
        bool equal;
    } cases[] = {
        {INFINITY, INFINITY, 0.0f, true},
        {-INFINITY, -INFINITY, 0.5f, true},
        {INFINITY, -INFINITY, 1000.0f, false},
        {INFINITY, 6.0f, 1000.0f, false},
        {INFINITY, 6.0f, INFINITY, true}, // a difference of infinity is not above it
        {NAN, NAN, 0.0f, false},
        {NAN, NAN, INFINITY, false},
        {NAN, 6.0f, INFINITY, false},
        {0.0f, -0.0f, 0.0f, true},
    };
    for (const Case& c : cases)
    {
        XMatrix4 a = kCounting;
        XMatrix4 b = kCounting;
        a.m[2][3] = c.a;
        b.m[2][3] = c.b;
        EXPECT_EQ(XMatrix4::IsEqual(a, b, c.tolerance), c.equal) << c.a << " " << c.b << " " << c.tolerance;
        EXPECT_EQ(XMatrix4::IsEqual(b, a, c.tolerance), c.equal) << c.b << " " << c.a << " " << c.tolerance;
    }
    // Here both arguments are the same object, with an infinity in it and a tolerance of zero.
    XMatrix4 infinite = kCounting;
    infinite.m[0][0] = INFINITY;
    EXPECT_TRUE(XMatrix4::IsEqual(infinite, infinite, 0.0f));
}
