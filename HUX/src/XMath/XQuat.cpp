/*
 * Turns a pure rotation matrix into a unit quaternion, dividing only by a component of at least
 * one half.
 */
#include "XMath/XQuat.h"

#include "XMath/XMathFunctions.h"

void XQuat::FromMatrix(XQuat& out, const XMatrix4f& matrix)
{
    const auto& m = matrix.m;
    const float trace = m[0][0] + m[1][1] + m[2][2];
    if (trace > 0.0f)
    {
        // Here r is 2w, above 1; identity gives r = 2, w = 1.
        const float r = XMath::Sqrt(trace + 1.0f);
        const float h = 0.5f / r;
        out = {(m[1][2] - m[2][1]) * h, (m[2][0] - m[0][2]) * h, (m[0][1] - m[1][0]) * h, r / 2.0f};
        return;
    }
    // Work from the largest diagonal element, where the square root is best conditioned.
    static constexpr int kNext[3] = {1, 2, 0};
    int i = m[1][1] > m[0][0] ? 1 : 0;
    if (m[2][2] > m[i][i])
        i = 2;
    // Cyclic order keeps w's sign right; a half turn about z gives i = 2, r = 2.
    const int j = kNext[i];
    const int k = kNext[j];
    const float r = XMath::Sqrt(m[i][i] - (m[j][j] + m[k][k]) + 1.0f);
    const float h = 0.5f / r;
    float q[3];
    q[i] = r / 2.0f;
    q[j] = (m[i][j] + m[j][i]) * h;
    q[k] = (m[i][k] + m[k][i]) * h;
    out = {q[0], q[1], q[2], (m[j][k] - m[k][j]) * h};
}
