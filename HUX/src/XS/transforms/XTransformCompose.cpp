#include "XS/transforms/XTransformCompose.h"

#include <mutex>

#include "XMath/XEulerToMatrix.h"
#include "XMath/XFastMath.h"
#include "XMath/XMathFunctions.h"
#include "XMath/XMatrix3.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/transforms/XFullPivotTransform.h"
#include "XS/transforms/XJointTransform.h"

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kRadianPerIndex = (2.0 * kPi) / 65536.0;
constexpr uint16_t kIndexOfZero = 0x8000;

// 0 - x rather than -x: no negative zeros reach the matrices.
inline float Negate(float x)
{
    return 0.0f - x;
}

// first x second x third: first is applied to a point first.
void Product(XMatrix3f& out, const XMatrix3f& first, const XMatrix3f& second, const XMatrix3f& third)
{
    XMatrix3f firstTwo;
    XMatrix3::Multiply(firstTwo, first, second);
    XMatrix3::Multiply(out, firstTwo, third);
}

// v x m for a row vector v.
XVector3f RowTimes(const XVector3f& v, const XMatrix3f& m)
{
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
            v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

XVector3f Add(const XVector3f& a, const XVector3f& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

XVector3f Subtract(const XVector3f& a, const XVector3f& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

XVector3f Of(const XCoord3f& c)
{
    return {c.x, c.y, c.z};
}

// (1 - scale) o pivot: where scaling about the pivot moves the origin.
XVector3f ScalePivotShift(const XVector3f& scale, const XCoord3f& pivot)
{
    return {(1.0f - scale.x) * pivot.x, (1.0f - scale.y) * pivot.y, (1.0f - scale.z) * pivot.z};
}

// Rows 0-2: row i of the rotation times scale component i, so a point is scaled, then rotated.
void SetScaledRotation(XMatrix43f& out, const XMatrix3f& rotation, const XVector3f& scale)
{
    const float factor[3] = {scale.x, scale.y, scale.z};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            out.m[row][column] = rotation.m[row][column] * factor[row];
}

void SetTranslation(XMatrix43f& out, const XVector3f& translation)
{
    out.m[3][0] = translation.x;
    out.m[3][1] = translation.y;
    out.m[3][2] = translation.z;
}
} // namespace

uint16_t XAngleIndex(float angle)
{
    // The fast sine and cosine's quantiser, so both agree on every angle's step.
    return XMath::AngleIndex(angle);
}

void XAngleIndexSinCos(uint16_t index, float* sine, float* cosine)
{
    // Steps from angle 0 (index 32768), split into a quarter turn and what is left of it, so the
    // sine only ever sees [0, pi/2) and quarter turns come out exact.
    const uint32_t steps = (uint32_t(index) + kIndexOfZero) & 0xFFFFu;
    const double rest = static_cast<double>(steps & 0x3FFFu) * kRadianPerIndex;
    double restSine = 0.0;
    double restCosine = 0.0;
    XMath::SinCos(&restSine, &restCosine, rest);
    const float s = static_cast<float>(restSine);
    const float c = static_cast<float>(restCosine);
    switch (steps >> 14)
    {
    case 0:
        *sine = s;
        *cosine = c;
        break;
    case 1:
        *sine = c;
        *cosine = Negate(s);
        break;
    case 2:
        *sine = Negate(s);
        *cosine = Negate(c);
        break;
    default:
        *sine = Negate(c);
        *cosine = s;
        break;
    }
}

void XEulerRotation(XMatrix3f& out, const XVector3f& angles, uint32_t order)
{
    XMath::EulerToMatrix(angles, order <= kRotateOrderZYX ? order : kRotateOrderXYZ, out);
}

void XComposeTransformMatrix(const XTransform& transform, XMatrix43f& out)
{
    XMatrix3f rotation;
    XEulerRotation(rotation, transform.GetRotate(), transform.GetRotateOrder());
    SetScaledRotation(out, rotation, transform.GetScale());
    SetTranslation(out, transform.GetTranslate());
}

void XComposePivotTransformMatrix(const XPivotTransform& transform, XMatrix43f& out)
{
    XMatrix3f rotation;
    XEulerRotation(rotation, transform.GetRotate(), transform.GetRotateOrder());
    SetScaledRotation(out, rotation, transform.GetScale());
    const XVector3f rotatePivot = Of(transform.m_rotatePivot);
    const XVector3f shift =
        Subtract(ScalePivotShift(transform.GetScale(), transform.m_scalePivot), rotatePivot);
    // Summed left to right as ((1 - S) o Sp - Rp) x R + Rp + T reads.
    SetTranslation(out, Add(Add(RowTimes(shift, rotation), rotatePivot), transform.GetTranslate()));
}

void XComposeFullPivotTransformMatrix(const XFullPivotTransform& transform, XMatrix43f& out)
{
    XMatrix3f rotation;
    XEulerRotation(rotation, transform.GetRotate(), transform.GetRotateOrder());
    SetScaledRotation(out, rotation, transform.GetScale());
    const XVector3f rotatePivot = Of(transform.m_rotatePivot);
    const XVector3f shift = Subtract(
        Add(ScalePivotShift(transform.GetScale(), transform.m_scalePivot), Of(transform.m_scalePivotTrans)),
        rotatePivot);
    const XVector3f turned = Add(RowTimes(shift, rotation), rotatePivot);
    SetTranslation(out, Add(Add(turned, Of(transform.m_rotatePivotTrans)), transform.GetTranslate()));
}

void XComposeJointTransformMatrix(const XJointTransform& transform, XMatrix43f& out)
{
    XMatrix3f axis;
    XMatrix3f rotation;
    XMatrix3f orientation;
    XEulerRotation(axis, transform.m_rotateAxis, kRotateOrderXYZ);
    XEulerRotation(rotation, transform.GetRotate(), transform.GetRotateOrder());
    XEulerRotation(orientation, transform.m_jointOrientation, kRotateOrderXYZ);
    XMatrix3f joint;
    Product(joint, axis, rotation, orientation);
    SetScaledRotation(out, joint, transform.GetScale());
    SetTranslation(out, transform.GetTranslate());
}

namespace
{
// Transforms share a few locks, picked by address: walks on different transforms seldom meet.
std::mutex& UpdateLock(const XTransform* transform)
{
    constexpr uintptr_t kLocks = 32;
    static std::mutex locks[kLocks];
    return locks[(reinterpret_cast<uintptr_t>(transform) >> 6) % kLocks];
}
} // namespace

bool XUpdateTransformMatrix(XTransform* transform)
{
    // A walk that finds the flag clear reads a matrix the walk which cleared it had finished
    // writing (the clear is a release, this read an acquire, or the lock orders them).
    if (transform == nullptr || (transform->GetFlagsAcquire() & kXSChangedFlag) == 0)
        return false;
    std::lock_guard<std::mutex> guard(UpdateLock(transform));
    if (!XSIsChanged(transform))
        return false;
    HuxClass* record = transform->GetClass();
    XMatrix43f matrix;
    if (XSIsKindOf(record, XFullPivotTransform::GetStaticClass()))
        XComposeFullPivotTransformMatrix(*static_cast<XFullPivotTransform*>(transform), matrix);
    else if (XSIsKindOf(record, XPivotTransform::GetStaticClass()))
        XComposePivotTransformMatrix(*static_cast<XPivotTransform*>(transform), matrix);
    else if (XSIsKindOf(record, XJointTransform::GetStaticClass()))
        XComposeJointTransformMatrix(*static_cast<XJointTransform*>(transform), matrix);
    else
        XComposeTransformMatrix(*transform, matrix);
    transform->SetMatrix(matrix);
    transform->ClearFlagsRelease(kXSChangedFlag);
    return true;
}
