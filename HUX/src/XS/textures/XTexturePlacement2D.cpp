/*
 * Registers the offset, repeat and rotation of a texture placement and turns them into the
 * inherited matrix on demand. A setter stores its value and marks the object changed; UpdateMatrix
 * does the trigonometry later, once for any number of changes made before it runs.
 */
#include "XS/textures/XTexturePlacement2D.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XMath/XMathFunctions.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XTexturePlacement2D = {
    0xDFBF2335, 0xCCE5, 0x465D, {0x8D, 0x60, 0x87, 0xA0, 0x6C, 0xB2, 0x45, 0x75}};

namespace
{
HRESULT RegisterTexturePlacement2DFields(HuxClass* record)
{
    using C = XTexturePlacement2D;
    // The entries pass the setters as well as the members, because a direct write to a member
    // leaves the flag alone and the matrix stale.
    static const XFieldEntry kFields[] = {
        XSFVector2fDescriptor::Field("Offset", &C::m_offset, 1, &C::GetOffset, &C::SetOffset)
            .Default(C::kNoOffset),
        XSFVector2fDescriptor::Field("RepeatUV", &C::m_repeatUV, 2, &C::GetRepeatUV, &C::SetRepeatUV)
            .Default(C::kNoRepeat),
        XSFFloat32Descriptor::Field("RotateUV", &C::m_rotateUV, 3, &C::GetRotateUV, &C::SetRotateUV),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTexturePlacement2D, XTextureMatrix, 0, RegisterTexturePlacement2DFields)

void XTexturePlacement2D::SetOffset(const XVector2f& value)
{
    m_offset = value;
    XSMarkChanged(this);
}

void XTexturePlacement2D::SetRepeatUV(const XVector2f& value)
{
    m_repeatUV = value;
    XSMarkChanged(this);
}

void XTexturePlacement2D::SetRotateUV(float value)
{
    m_rotateUV = value;
    XSMarkChanged(this);
}

HRESULT XTexturePlacement2D::UpdateMatrix()
{
    if (!XSIsChanged(this))
        return S_FALSE;
    float s;
    float c;
    XMath::SinCos(&s, &c, m_rotateUV);
    // With no offset, repeat 1 and c = 0, s = 1, du and dv are -0.5 and the last row starts (1,
    // 0), so the point (0.5, 0.5) maps to itself.
    const float du = m_offset.x - 0.5f;
    const float dv = m_offset.y - 0.5f;
    // Row vectors (u, v, 0, 1): the repeat scales the turned axes, while the offset turns about
    // the centre (0.5, 0.5) with the unscaled rows: (u - 0.5)(c, s) + (v - 0.5)(-s, c) + 0.5.
    // Element 10 is 0 as well.
    XMatrix4f& m = m_matrix;
    // The rebuild overwrites the inherited member in place, so a matrix stored there directly is
    // lost.
    m = {};
    m.m[0][0] = c * m_repeatUV.x;
    m.m[0][1] = s * m_repeatUV.x;
    m.m[1][0] = -s * m_repeatUV.y;
    m.m[1][1] = c * m_repeatUV.y;
    m.m[3][0] = du * c + dv * -s + 0.5f;
    m.m[3][1] = du * s + dv * c + 0.5f;
    m.m[3][3] = 1.0f;
    XSClearChanged(this);
    return S_OK;
}
