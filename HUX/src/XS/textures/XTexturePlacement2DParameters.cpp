/*
 * Registers the same three placement values as XTexturePlacement2D, but on a parameter chunk. The
 * setters store a value and then raise the changed flag; no matrix is kept or computed here, and
 * nothing in this class clears the flag.
 */
#include "XS/textures/XTexturePlacement2DParameters.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XTexturePlacement2DParameters = {
    0x97B5C6D6, 0xF1EB, 0x44D4, {0xB6, 0xC0, 0x67, 0xA8, 0x2A, 0xCD, 0x6A, 0xCB}};

namespace
{
HRESULT RegisterTexturePlacement2DParametersFields(HuxClass* record)
{
    using C = XTexturePlacement2DParameters;
    // Numbers run from 0 to 2, one lower than in XTexturePlacement2D, where the inherited "Matrix"
    // takes 0.
    static const XFieldEntry kFields[] = {
        XSFVector2fDescriptor::Field("Offset", &C::m_offset, 0, &C::GetOffset, &C::SetOffset)
            .Default(C::kNoOffset),
        XSFVector2fDescriptor::Field("RepeatUV", &C::m_repeatUV, 1, &C::GetRepeatUV, &C::SetRepeatUV)
            .Default(C::kNoRepeat),
        XSFFloat32Descriptor::Field("RotateUV", &C::m_rotateUV, 2, &C::GetRotateUV, &C::SetRotateUV),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTexturePlacement2DParameters, XParameterChunk, 0,
                          RegisterTexturePlacement2DParametersFields)

void XTexturePlacement2DParameters::SetOffset(const XVector2f& value)
{
    // The store does not compare old and new, so setting an equal value raises the flag as well. A
    // direct write to the member bypasses the flag.
    m_offset = value;
    XSMarkChanged(this);
}

void XTexturePlacement2DParameters::SetRepeatUV(const XVector2f& value)
{
    m_repeatUV = value;
    XSMarkChanged(this);
}

void XTexturePlacement2DParameters::SetRotateUV(float value)
{
    m_rotateUV = value;
    XSMarkChanged(this);
}
