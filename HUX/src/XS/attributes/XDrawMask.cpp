/*
 * Registers the mask of XDrawMask as one plain uint32 field, with no sub-type and no stated
 * default; the member starts at 0, so no bit is set.
 */
#include "XS/attributes/XDrawMask.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSAttributeClassRecord.h"

const CLSID CLSID_XDrawMask = {0xCACB6632, 0xBBE6, 0x480D, {0xB3, 0x29, 0xDF, 0xAE, 0x52, 0x1D, 0x0A, 0x57}};

namespace
{
HRESULT RegisterDrawMaskFields(HuxClass* record)
{
    using A = XDrawMask;
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("Mask", &A::m_mask, 0, &A::GetMask, &A::SetMask),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XDrawMask, XAttribute, 0, RegisterDrawMaskFields)
