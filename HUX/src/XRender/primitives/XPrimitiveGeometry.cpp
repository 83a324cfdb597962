/*
 * Turns a primitive record into the four corners of its quad, with y growing upwards and (x, y) as
 * the top-left corner. GetCorners has to run before ApplyPivot because it also writes the axes the
 * pivot is measured along. GetCaptureOffset is independent of both and yields one translation for
 * a whole atlas area.
 */
#include "XRender/primitives/XPrimitiveGeometry.h"

#include "XMath/XMathFunctions.h"
#include "XRender/primitives/XPrimitiveAtlasNode.h"

namespace XPrimitiveGeometry
{
void GetCorners(const XPrimitive& p, XPrimitiveQuad* quad)
{
    const float px[4] = {p.x, p.x + p.width, p.x, p.x + p.width};
    const float py[4] = {p.y, p.y, p.y - p.height, p.y - p.height};
    // The matrix replaces the rotation, and the position passes through it as well as the size.
    if ((p.flags & kPrimitiveFlag_Matrix) != 0)
    {
        const XMatrix4f& m = p.matrix;
        for (int i = 0; i < 4; ++i)
        {
            quad->x[i] = px[i] * m.m[0][0] + py[i] * m.m[1][0] + m.m[3][0];
            quad->y[i] = px[i] * m.m[0][1] + py[i] * m.m[1][1] + m.m[3][1];
        }
        // These axes keep any scale in the matrix, so the pivot is scaled with the quad.
        quad->axis0[0] = m.m[0][0];
        quad->axis0[1] = m.m[0][1];
        quad->axis1[0] = m.m[1][0];
        quad->axis1[1] = m.m[1][1];
        return;
    }
    // Most records are not rotated: skip the trigonometry, cos 0 = 1 and sin 0 = 0 exactly.
    float s = 0.0f;
    float c = 1.0f;
    if (p.rotation != 0.0f)
        XMath::SinCos(&s, &c, p.rotation);
    quad->axis0[0] = c;
    quad->axis0[1] = s;
    quad->axis1[0] = -s;
    quad->axis1[1] = c;
    const float wx = p.width * c;
    const float wy = p.width * s;
    // This vector points up the quad, so the bottom corners subtract it. At 90 degrees, a 10 x 4
    // quad at the origin has its top-right at (0, 10) and its bottom-left at (4, 0).
    const float hx = p.height * -s;
    const float hy = p.height * c;
    quad->x[kQuadCorner_TopLeft] = p.x;
    quad->y[kQuadCorner_TopLeft] = p.y;
    quad->x[kQuadCorner_TopRight] = p.x + wx;
    quad->y[kQuadCorner_TopRight] = p.y + wy;
    quad->x[kQuadCorner_BottomLeft] = p.x - hx;
    quad->y[kQuadCorner_BottomLeft] = p.y - hy;
    quad->x[kQuadCorner_BottomRight] = p.x + wx - hx;
    quad->y[kQuadCorner_BottomRight] = p.y + wy - hy;
}

void ApplyPivot(const XPrimitive& p, XPrimitiveQuad* quad)
{
    if (p.pivotX == 0.0f && p.pivotY == 0.0f)
        return;
    // Unrotated, a pivot of (5, 3) moves the quad by (5, -3).
    const float dx = p.pivotX * quad->axis0[0] - p.pivotY * quad->axis1[0];
    const float dy = p.pivotX * quad->axis0[1] - p.pivotY * quad->axis1[1];
    for (int i = 0; i < 4; ++i)
    {
        quad->x[i] += dx;
        quad->y[i] += dy;
    }
}

// The node's x is subtracted because the flat camera mirrors x. With atlas width 1024, node x 100
// and content 50 wide centred on 0, dx is 387: content edges -25 and 25 move to 362 and 412, which
// are atlas columns 150 and 100.
void GetCaptureOffset(const XPrimitiveAtlasNode& node, float atlasWidth, float atlasHeight, float* dx,
                      float* dy)
{
    *dx = atlasWidth / 2.0f - node.x - node.centreX - node.contentWidth / 2.0f;
    *dy = atlasHeight / 2.0f - node.y - node.centreY - node.contentHeight / 2.0f;
}
} // namespace XPrimitiveGeometry
