/*
 * Registers the rotation and scale pivots that extend XTransform.
 */
#include "XS/transforms/XPivotTransform.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XPivotTransform = {
    0x2E8C61CC, 0xE742, 0x4CFF, {0xA8, 0x9D, 0xDD, 0x04, 0x3C, 0x76, 0x43, 0x7C}};

namespace
{
HRESULT RegisterPivotTransformFields(HuxClass* record)
{
    using P = XPivotTransform;
    // The pivots take 6 and 7, and XFullPivotTransform continues at 8. Both entries pass setters,
    // since those mark the core changed and a direct member write does not.
    static const XFieldEntry kFields[] = {
        XSFCoord3fDescriptor::Field("RotatePivot", &P::m_rotatePivot, 6, &P::GetRotatePivot,
                                    &P::SetRotatePivot),
        XSFCoord3fDescriptor::Field("ScalePivot", &P::m_scalePivot, 7, &P::GetScalePivot, &P::SetScalePivot),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPivotTransform, XTransform, 0, RegisterPivotTransformFields)
