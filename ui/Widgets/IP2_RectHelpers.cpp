/*
 * Works out rectangle corners from an item's matrix and tests points against them. Row 3 of the
 * matrix is the translation and rows 0 and 1 are the item's x and y axes, with y up.
 */
#include "ui/Widgets/IP2_RectHelpers.h"

#include "XMath/XMatrix4.h"

IP2_RectCorners GetRectCorners(const XMatrix4f& matrix, const cIP2_Rect& rect)
{
    const float hw = rect.w / 2.0f;
    const float hh = rect.h / 2.0f;
    // Under an identity matrix a 100 x 40 rectangle gives top left (-50, 20) and bottom right (50,
    // -20).
    const float local[4][2] = {{-hw, hh}, {hw, hh}, {-hw, -hh}, {hw, -hh}};
    IP2_RectCorners out{};
    for (int k = 0; k < 4; ++k)
        for (int c = 0; c < 4; ++c)
            out.c[k][c] = matrix.m[3][c] + local[k][0] * matrix.m[0][c] + local[k][1] * matrix.m[1][c];
    return out;
}

IP2_RectCorners GetSquareCorners(const XMatrix4f& matrix, const cIP2_Rect& rect, float margin)
{
    XVector3f scale;
    XMatrix4::GetScale(matrix, scale);
    // The margin is added after scaling and shared by both sides: width 100 at scale 2 with margin
    // 10 gives 210, so 105 each way.
    const float hw = (rect.w * scale.x + margin) * 0.5f;
    const float hh = (rect.h * scale.y + margin) * 0.5f;
    const float cx = matrix.m[3][0], cy = matrix.m[3][1], z = matrix.m[3][2];
    return IP2_RectCorners{{{cx - hw, cy + hh, z, 1.0f},
                            {cx + hw, cy + hh, z, 1.0f},
                            {cx - hw, cy - hh, z, 1.0f},
                            {cx + hw, cy - hh, z, 1.0f}}};
}

bool IsPointInRect(const XMatrix4f& matrix, const cIP2_Rect& rect, float x, float y)
{
    const IP2_RectCorners r = GetRectCorners(matrix, rect);
    const float* tl = r.c[0];
    const float* tr = r.c[1];
    const float* br = r.c[3];
    const float point[3] = {x, y, 0.0f};
    auto dot = [](const float* a0, const float* a1, const float* b0, const float* b1) {
        float sum = 0.0f;
        for (int c = 0; c < 3; ++c)
            sum += (a1[c] - a0[c]) * (b1[c] - b0[c]);
        return sum;
    };
    // Each dot product of a side with itself is its squared length, the upper limit for the
    // point's projection on that side. For 100 x 40 at the origin, point (-20, 10) gives 3000 of
    // 10000 along and 400 of 1600 across, so it is inside.
    const float width = dot(tl, tr, tl, tr);
    const float height = dot(tr, br, tr, br);
    // A side of no length (an item of no size, or scaled to nothing) would measure every point
    // at 0 along it and so take presses across the whole screen: it holds no point.
    if (!(width > 0.0f) || !(height > 0.0f))
        return false;
    const float along = dot(tl, tr, tl, point);
    const float across = dot(tr, br, tr, point);
    return along >= 0.0f && along <= width && across >= 0.0f && across <= height;
}
