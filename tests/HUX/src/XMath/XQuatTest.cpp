/*
 * Converts rotation matrices to quaternions and compares them with the half-angle form: the axis
 * times sin(angle / 2), with cos(angle / 2) as w.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MatrixTestUtil.h"
#include "XMath/XFastMath.h"
#include "XMath/XQuat.h"

// The sign counts, although q and -q describe the same rotation. At 2.5, 3 and pi the diagonal sum
// 1 + 2 cos(angle) is negative and w is small.
TEST(XQuat, FromMatrixOfARotationIsTheHalfAngleForm)
{
    const float third = 1.0f / 3;
    struct Case
    {
        XVector3f axis;
        float angle;
    } cases[] = {
        {{0, 0, 1}, 0.3f},
        {{0, 0, 1}, 2.0f},
        {{0, 0, 1}, XMath::kPi},
        {{1, 0, 0}, 1.0f},
        {{0, 1, 0}, 2.5f},
        {{1, 0, 0}, 3.0f},
        {{third, 2 * third, 2 * third}, 2.5f},
        {{0, 0, 1}, 0.0f},
        {{third, -2 * third, 2 * third}, 0.8f},
    };
    for (const Case& c : cases)
    {
        XMatrix4 m;
        XMatrix4::MakeRotation(m, c.axis, c.angle);
        XQuat q;
        XQuat::FromMatrix(q, m);
        const float s = std::sin(c.angle / 2);
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(q.x, c.axis.x * s, 1e-5f);
        EXPECT_NEAR(q.y, c.axis.y * s, 1e-5f);
        EXPECT_NEAR(q.z, c.axis.z * s, 1e-5f);
        EXPECT_NEAR(q.w, std::cos(c.angle / 2), 1e-5f);
    }
}

TEST(XQuat, FromMatrixReadsOnlyTheRotationPart)
{
    XMatrix4 m;
    XMatrix4::MakeRotation(m, 0, 0, 1, 1.0f);
    // Translation, last column and corner are spoilt on purpose; the result must still be one
    // radian about z.
    m.m[3][0] = 50;
    m.m[3][1] = -7;
    m.m[0][3] = 3;
    m.m[3][3] = 9;
    XQuat q;
    XQuat::FromMatrix(q, m);
    EXPECT_NEAR(q.z, std::sin(0.5f), 1e-6f);
    EXPECT_NEAR(q.w, std::cos(0.5f), 1e-6f);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
}
