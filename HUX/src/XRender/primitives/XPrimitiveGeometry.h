// The geometry of a primitive record: its four corners from position and rotation or from its
// matrix, the pivot offset, the move that puts captured content into its atlas area, and the
// pixel snap. The vertex builders and the capture's bounding box both use it.
#pragma once

#include <cmath>

#include "XRender/primitives/XPrimitive.h"

struct XPrimitiveAtlasNode;

// Corner order of a quad.
constexpr int kQuadCorner_TopLeft = 0;
constexpr int kQuadCorner_TopRight = 1;
constexpr int kQuadCorner_BottomLeft = 2;
constexpr int kQuadCorner_BottomRight = 3;

struct XPrimitiveQuad
{
    float x[4];
    float y[4];
    // The quad's x and y axes: matrix rows 0 and 1, or (cos, sin) and (-sin, cos).
    float axis0[2];
    float axis1[2];
};

namespace XPrimitiveGeometry
{
// The corners of the record's rectangle, before pivot, capture move and snap.
void GetCorners(const XPrimitive& primitive, XPrimitiveQuad* quad);
// Moves every corner by pivotX along axis 0 and -pivotY along axis 1.
void ApplyPivot(const XPrimitive& primitive, XPrimitiveQuad* quad);
// The move that puts a point of content captured into node at its place in a W x H atlas.
void GetCaptureOffset(const XPrimitiveAtlasNode& node, float atlasWidth, float atlasHeight, float* dx,
                      float* dy);
// Truncation toward zero to a whole number: -3.7 snaps to -3.
inline float Snap(float value)
{
    return std::trunc(value);
}
} // namespace XPrimitiveGeometry
