// Composition of the transform cores' matrices from their components. When a core's changed
// flag is set it is cleared and "Matrix" rebuilt (the default traversal's transform handlers
// and XUpdateTransformMatrix), so a Matrix written directly stays in force until a component
// setter runs. The rotations are XMath::EulerToMatrix's, on the fast 16-bit sine and cosine;
// every step is plain float arithmetic.
#pragma once

#include <cstdint>

#include "XMath/XMatrixTypes.h"
#include "XMath/XVector.h"

class XTransform;
class XPivotTransform;
class XFullPivotTransform;
class XJointTransform;

// The angle's quantisation index: (angle + pi) x 65536 / 2 pi in float, truncated toward zero,
// its low 16 bits (pi and -pi both give 0); the same index the fast sine and cosine take. An
// angle whose scaled value is not finite gives 32768, the index of angle 0.
uint16_t XAngleIndex(float angle);
// Sine and cosine of the index's angle, index x 2 pi / 65536 - pi, from the accurate
// deterministic functions; exact at quarter turns. The compositions below use the fast ones.
void XAngleIndexSinCos(uint16_t index, float* sine, float* cosine);

// The rotation of the Euler angles applied in the order named (a RotateOrder value): for
// kRotateOrderXYZ, Rx(angles.x) x Ry(angles.y) x Rz(angles.z) in the row-vector convention
// (XMath::EulerToMatrix). An order outside the table counts as kRotateOrderXYZ, so a core read
// with a bad order still gets a rotation.
void XEulerRotation(XMatrix3f& out, const XVector3f& angles, uint32_t order);

// Each writes the transform's composed matrix to out; a point p maps to p x out.
// Plain and view-aligned transforms: rows 0-2 = rows of R times Scale, row 3 = Translate.
void XComposeTransformMatrix(const XTransform& transform, XMatrix43f& out);
// Row 3 = ((1 - Scale) o ScalePivot - RotatePivot) x R + RotatePivot + Translate.
void XComposePivotTransformMatrix(const XPivotTransform& transform, XMatrix43f& out);
// Row 3 = ((1 - Scale) o ScalePivot + ScalePivotTrans - RotatePivot) x R + RotatePivot
//         + RotatePivotTrans + Translate.
void XComposeFullPivotTransformMatrix(const XFullPivotTransform& transform, XMatrix43f& out);
// Rows 0-2 = A x R x J with row i times Scale i (A, J from RotateAxis and JointOrientation in
// x-then-y-then-z order), row 3 = Translate.
void XComposeJointTransformMatrix(const XJointTransform& transform, XMatrix43f& out);

// The update step of every transform kind: when the changed flag is set, rebuilds "Matrix" with
// the composition of the object's class and then clears the flag. Answers whether it rebuilt.
// Two walks of one graph on two threads (a layer drawn by two passes) may reach one transform
// at once: the update is claimed under a lock kept per transform address, so one of them
// rebuilds it and the other reads the finished matrix, never the previous one.
bool XUpdateTransformMatrix(XTransform* transform);
