// Composition of the transform cores' matrices from their components. XUpdateTransformMatrix
// is what the scene actions' update handlers are to call for every transform kind they visit:
// when the core's changed flag is set it is cleared and "Matrix" rebuilt, so a Matrix written
// directly stays in force until a component setter runs. Angles are quantised to 1/65,536 of a turn
// before their sine and cosine are taken; every step is plain float arithmetic.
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
// Sine and cosine of the index's angle, index x 2 pi / 65536 - pi, from the deterministic
// functions; exact at quarter turns.
void XAngleIndexSinCos(uint16_t index, float* sine, float* cosine);

// The rotation of the Euler angles applied in the order named (a RotateOrder value): for
// kRotateOrderXYZ, Rx(angles.x) x Ry(angles.y) x Rz(angles.z) in the row-vector convention. An
// order outside the table counts as kRotateOrderXYZ.
void XEulerRotation(XMatrix3f& out, const XVector3f& angles, uint32_t order);

// Each writes the transform's composed matrix to out; a point p maps to p x out.
// Plain and view-aligned transforms: rows 0-2 = rows of R times Scale, row 3 = Translate.
void XComposeTransformMatrix(const XTransform& transform, XMatrix43f& out);
// Row 3 = Translate + RotatePivot + ((1 - Scale) o ScalePivot - RotatePivot) x R.
void XComposePivotTransformMatrix(const XPivotTransform& transform, XMatrix43f& out);
// Row 3 = Translate + RotatePivotTrans + RotatePivot
//         + ((1 - Scale) o ScalePivot + ScalePivotTrans - RotatePivot) x R.
void XComposeFullPivotTransformMatrix(const XFullPivotTransform& transform, XMatrix43f& out);
// Rows 0-2 = A x R x J with row i times Scale i (A, J from RotateAxis and JointOrientation in
// x-then-y-then-z order), row 3 = Translate.
void XComposeJointTransformMatrix(const XJointTransform& transform, XMatrix43f& out);

// The update step of every transform kind: when the changed flag is set, clears it and rebuilds
// "Matrix" with the composition of the object's class. Answers whether it rebuilt.
bool XUpdateTransformMatrix(XTransform* transform);
