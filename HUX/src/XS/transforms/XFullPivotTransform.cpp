/*
 * Registers the two pivot translations that extend XPivotTransform.
 */
#include "XS/transforms/XFullPivotTransform.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XFullPivotTransform = {
    0x3E8C60AC, 0xF742, 0x4CFF, {0xA8, 0x9D, 0xDD, 0x14, 0x3C, 0x76, 0x47, 0x7C}};

namespace
{
HRESULT RegisterFullPivotTransformFields(HuxClass* record)
{
    using F = XFullPivotTransform;
    // Numbers 8 and 9 follow the base's pivots at 6 and 7. The setters are passed along because
    // they go through SetComponent, which marks the core changed; a bare store to the member would
    // not.
    static const XFieldEntry kFields[] = {
        XSFCoord3fDescriptor::Field("RotatePivotTrans", &F::m_rotatePivotTrans, 8, &F::GetRotatePivotTrans,
                                    &F::SetRotatePivotTrans),
        XSFCoord3fDescriptor::Field("ScalePivotTrans", &F::m_scalePivotTrans, 9, &F::GetScalePivotTrans,
                                    &F::SetScalePivotTrans),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XFullPivotTransform, XPivotTransform, 0, RegisterFullPivotTransformFields)
