/*
 * Builds damage triangles by rotating local corners, moving them to the frame's position and
 * rounding x and y to whole units.
 */
#include "XRender/world/damage/XDamageGeometry.h"

#include <cmath>

#include "XMath/XMathFunctions.h"
#include "XRender/world/XWorldDrawStates.h"
#include "XS/gamegeometry/XDamageGeomSet.h"

float XDamageRound(float v)
{
    // For example, 2.4 gives 2 and 2.5 gives 3.
    return std::trunc(v + 0.50001f);
}

XDamagePoint XDamagePlace(const XDamageFrame& frame, float cosine, float sine, float a, float b, float z)
{
    return {XDamageRound(frame.x + a * cosine - b * sine), XDamageRound(frame.y + a * sine + b * cosine), z};
}

void XDamageOccluderCorners(const XDamageFrame& occluder, XDamagePoint corners[6])
{
    const int32_t w = XWorldWhole(occluder.width);
    // A width of 41.7 gives w = 41 and q = 10: a trapezoid from -41 to 41 at -h and -10 to 10 at
    // h, cut into two triangles.
    const int32_t q = w >> 2;
    const float W = float(w), Q = float(q), h = occluder.height;
    const float frameCorners[6][2] = {{W, -h}, {-W, -h}, {-Q, h}, {Q, h}, {W, -h}, {-Q, h}};
    float sine = 0.0f, cosine = 1.0f;
    XMath::SinCos(&sine, &cosine, occluder.angle);
    for (int i = 0; i < 6; ++i)
        corners[i] = XDamagePlace(occluder, cosine, sine, frameCorners[i][0], frameCorners[i][1], occluder.z);
}

// Scales the template before rotating it, so the stretch follows the shape's own axes; z is 0
// whatever the header holds.
void XDamageShapeTriangle(const XDamageFrame& header, const XDamagePoint templ[3], XDamagePoint triangle[3])
{
    float sine = 0.0f, cosine = 1.0f;
    XMath::SinCos(&sine, &cosine, header.angle);
    for (int i = 0; i < 3; ++i)
        triangle[i] =
            XDamagePlace(header, cosine, sine, templ[i].x * header.width, templ[i].y * header.height, 0.0f);
}
