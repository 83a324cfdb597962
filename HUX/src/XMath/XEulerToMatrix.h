// Rotation matrices from Euler angles, for the transform cores, particles and resource
// instances. The sines and cosines are the 16-bit fast ones (XMath::FastSinCos), so every
// machine builds the same bits and an angle and its neighbour 1/65,536 of a turn away give the
// same matrix.
#pragma once

#include <cstdint>

#include "XMath/XMatrixTypes.h"
#include "XMath/XVector.h"

namespace XMath
{
// The rotation orders: the axes in the order their rotations apply to a point (row vectors,
// so XYZ is Rx x Ry x Rz).
enum EulerOrder : uint32_t
{
    kEulerOrderXYZ = 0,
    kEulerOrderYZX = 1,
    kEulerOrderZXY = 2,
    kEulerOrderXZY = 3,
    kEulerOrderYXZ = 4,
    kEulerOrderZYX = 5
};

// out = the product of the single-axis rotations by angles.x, .y and .z (radians) in the order
// named, in the row-vector convention: Rx = ((1, 0, 0), (0, cx, sx), (0, -sx, cx)),
// Ry = ((cy, 0, -sy), (0, 1, 0), (sy, 0, cy)), Rz = ((cz, sz, 0), (-sz, cz, 0), (0, 0, 1)).
// Any other order leaves out as it was.
void EulerToMatrix(const XVector3f& angles, uint32_t order, XMatrix3f& out);
} // namespace XMath
