// The world's overlap tests of rectangles, shared by the node overlap test, the texture nodes
// and the trigger nodes. A centred box is held in an XRect_T as {cx, cy, cx + width,
// cy - height}: its first two values are its centre, and width and height come back as the
// differences (so a node's final position with its bounds' size is such a box).
#pragma once

#include <cmath>

#include "XMath/XRect.h"

// |A.cx - B.cx| < (A.width + B.width) / 2 and the same for y: boxes that only touch do not
// overlap. Rotations play no part.
// Inline: the trigger nodes run it for every condition and world message.
inline bool BoxesOverlap(const XRect_T<float>& a, const XRect_T<float>& b)
{
    return std::fabs(a.left - b.left) < (a.GetWidth() + b.GetWidth()) / 2.0f &&
           std::fabs(a.top - b.top) < (a.GetHeight() + b.GetHeight()) / 2.0f;
}

// Whether the two boxes, a turned by angleA and b by angleB (radians, counter-clockwise with y
// up, about their centres), share a point; boundary contact counts.
bool RotatedRectanglesOverlap(const XRect_T<float>& a, float angleA, const XRect_T<float>& b, float angleB);
// The same with each turn given as the sine and cosine of its angle (callers that test one turn
// many times work them out once).
bool RotatedRectanglesOverlap(const XRect_T<float>& a, double sinA, double cosA, const XRect_T<float>& b, double sinB,
                              double cosB);
