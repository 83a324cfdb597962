// The vertices the damage set draws its damage shapes with, worked out on the CPU: each
// occluder as a trapezoid of two triangles (its far edge a quarter as wide as its near one),
// and each damage shape's triangle from the template's, both placed by a frame (position and
// angle) and snapped to whole units.
#pragma once

#include <cstdint>

struct XDamageFrame;

struct XDamagePoint
{
    float x = 0, y = 0, z = 0;
};

// Rounds as the damage is drawn: v + 0.50001, truncated toward zero.
float XDamageRound(float v);
// The point (a, b) of the frame's own axes placed by its position and angle, then rounded.
XDamagePoint XDamagePlace(const XDamageFrame& frame, float cosine, float sine, float a, float b, float z);
// The six corners of an occluder: W its width truncated to a whole number, Q = W >> 2, h its
// height; (W, -h), (-W, -h), (-Q, h), (Q, h), (W, -h), (-Q, h), placed and rounded, at its z.
void XDamageOccluderCorners(const XDamageFrame& occluder, XDamagePoint corners[6]);
// The damage shape's triangle: each template point (u, v) scaled to the header's width and
// height, placed by the header and rounded, at z 0.
void XDamageShapeTriangle(const XDamageFrame& header, const XDamagePoint templ[3], XDamagePoint triangle[3]);
