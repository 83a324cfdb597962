#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "XMath/XFastMath.h"
#include "XMath/XMatrix3.h"
#include "XMath/XMatrix43.h"

namespace
{
XMatrix3 Rows3(std::initializer_list<float> values)
{
    XMatrix3 m = {};
    int i = 0;
    for (float v : values)
    {
        m.m[i / 3][i % 3] = v;
        ++i;
    }
    return m;
}
} // namespace

TEST(XMatrix3, MultiplyAppliesTheLeftMatrixFirst)
{
    const XMatrix3 a = Rows3({1, 2, 3, 4, 5, 6, 7, 8, 9});
    const XMatrix3 b = Rows3({0, 1, 0, -1, 0, 0, 0, 0, 2});
    XMatrix3 d;
    XMatrix3::Multiply(d, a, b);
    const XMatrix3 expected = Rows3({-2, 1, 6, -5, 4, 12, -8, 7, 18});
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(d[r][c], expected[r][c]) << r << c;
    XMatrix3 i;
    XMatrix3::SetIdentity(i);
    XMatrix3::Multiply(d, i, a);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(d[r][c], a[r][c]);
}

TEST(XMatrix3, RotateZTurnsEveryRowIncludingThePlaneTranslation)
{
    XMatrix3 m = Rows3({1, 0, 0, 0, 1, 0, 5, 0, 1});
    XMatrix3::RotateZ(m, XMath::kPi / 2);
    const XMatrix3 expected = Rows3({0, 1, 0, -1, 0, 0, 0, 5, 1});
    // At a quarter turn the fast sine and cosine are exactly 1 and -0, so the turn is exact.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(m[r][c], expected[r][c]) << r << c;
    // At other angles they are good to about 1e-3.
    XMatrix3 n = Rows3({1, 0, 0, 0, 1, 0, 5, 0, 1});
    XMatrix3::RotateZ(n, 0.5f);
    EXPECT_NEAR(n[2][0], 5 * std::cos(0.5f), 5 * 1.5e-3f);
    EXPECT_NEAR(n[2][1], 5 * std::sin(0.5f), 5 * 1.5e-3f);
    EXPECT_EQ(n[2][2], 1.0f);
}

TEST(XMatrix3, GetAxisAngleOfRotations)
{
    const float h = std::sqrt(0.5f);
    const float c1 = std::cos(1.0f);
    const float s1 = std::sin(1.0f);
    // Every axis below comes out exact; so does every angle but the one radian, which goes
    // through the arc cosine of its rounded cosine.
    struct Case
    {
        const char* what;
        XMatrix3 m;
        float angle;
        XVector3f axis;
        float angleTolerance = 0.0f;
    } cases[] = {
        {"identity", Rows3({1, 0, 0, 0, 1, 0, 0, 0, 1}), 0.0f, {1, 0, 0}},
        {"quarter turn about z", Rows3({0, 1, 0, -1, 0, 0, 0, 0, 1}), XMath::kPi / 2, {0, 0, 1}},
        {"quarter turn back about z", Rows3({0, -1, 0, 1, 0, 0, 0, 0, 1}), XMath::kPi / 2, {0, 0, -1}},
        {"one radian about x", Rows3({1, 0, 0, 0, c1, s1, 0, -s1, c1}), 1.0f, {1, 0, 0}, 1.2e-7f},
        {"half turn about y", Rows3({-1, 0, 0, 0, 1, 0, 0, 0, -1}), XMath::kPi, {0, 1, 0}},
        {"half turn about x", Rows3({1, 0, 0, 0, -1, 0, 0, 0, -1}), XMath::kPi, {1, 0, 0}},
        {"half turn about z", Rows3({-1, 0, 0, 0, -1, 0, 0, 0, 1}), XMath::kPi, {0, 0, 1}},
        {"half turn about (1, 1, 0)", Rows3({0, 1, 0, 1, 0, 0, 0, 0, -1}), XMath::kPi, {h, h, 0}},
        {"half turn about (1, -1, 0)", Rows3({0, -1, 0, -1, 0, 0, 0, 0, -1}), XMath::kPi, {h, -h, 0}},
        // Rounding puts the diagonal a hair below -1: the axis must still come out finite.
        {"half turn about y, rounded", Rows3({-1.0000001f, 0, 0, 0, 1, 0, 0, 0, -1}), XMath::kPi, {0, 1, 0}},
    };
    for (const Case& c : cases)
    {
        XVector3f axis;
        float angle;
        XMatrix3::GetAxisAngle(c.m, axis, angle);
        EXPECT_NEAR(angle, c.angle, c.angleTolerance) << c.what;
        EXPECT_EQ(axis.x, c.axis.x) << c.what;
        EXPECT_EQ(axis.y, c.axis.y) << c.what;
        EXPECT_EQ(axis.z, c.axis.z) << c.what;
    }
}

// Half turns about the body diagonals, M = 2 n n^T - I: the diagonal gives every component as
// sqrt((-1/3 + 1) / 2), and the signs are searched. (1, -1, -1) is the third candidate;
// (1, 1, -1) is none of the three, so the fall-back gives it.
TEST(XMatrix3, GetAxisAngleOfHalfTurnsSearchesTheSigns)
{
    const float t = 1.0f / 3;
    const float u = 2.0f / 3;
    const uint32_t s = 0x3F13CD3Au; // sqrt(0.33333333f) = 0.57735026f
    struct Case
    {
        const char* what;
        XMatrix3 m;
        uint32_t axis[3];
    } cases[] = {
        {"about (1, 1, 1): the first candidate", Rows3({-t, u, u, u, -t, u, u, u, -t}), {s, s, s}},
        {"about (1, -1, 1): the second", Rows3({-t, -u, u, -u, -t, -u, u, -u, -t}), {s, s | 0x80000000u, s}},
        {"about (1, -1, -1): the third",
         Rows3({-t, -u, -u, -u, -t, u, -u, u, -t}),
         {s, s | 0x80000000u, s | 0x80000000u}},
        {"about (1, 1, -1): the fall-back",
         Rows3({-t, u, -u, u, -t, -u, -u, -u, -t}),
         {s, s, s | 0x80000000u}},
    };
    for (const Case& c : cases)
    {
        XVector3f axis;
        float angle;
        XMatrix3::GetAxisAngle(c.m, axis, angle);
        EXPECT_EQ(std::bit_cast<uint32_t>(angle), std::bit_cast<uint32_t>(XMath::kPi)) << c.what;
        EXPECT_EQ(std::bit_cast<uint32_t>(axis.x), c.axis[0]) << c.what;
        EXPECT_EQ(std::bit_cast<uint32_t>(axis.y), c.axis[1]) << c.what;
        EXPECT_EQ(std::bit_cast<uint32_t>(axis.z), c.axis[2]) << c.what;
    }
}

TEST(XMatrix43, MultiplyComposesLinearPartsAndCarriesTheTranslation)
{
    const XMatrix43f a = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3}}};
    const XMatrix43f b = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {10, 0, 0}}};
    XMatrix43 d;
    XMatrix43::Multiply(d, a, b);
    const XMatrix43f expected = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {8, 1, 3}}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(d[r][c], expected.m[r][c]) << r << c;
}
