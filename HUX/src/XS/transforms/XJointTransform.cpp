/*
 * Registers the two extra rotations of a skeleton joint on top of the XTransform fields.
 */
#include "XS/transforms/XJointTransform.h"

#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XJointTransform = {
    0x2752EA87, 0xBAD4, 0x48EC, {0xAF, 0x92, 0x86, 0x47, 0x0A, 0x92, 0xB1, 0x86}};

namespace
{
HRESULT RegisterJointTransformFields(HuxClass* record)
{
    using J = XJointTransform;
    // XPivotTransform also uses 6 and 7, which is no clash since both derive straight from
    // XTransform. The setters are passed so that a write can mark the core changed.
    static const XFieldEntry kFields[] = {
        XSFVector3fDescriptor::Field("RotateAxis", &J::m_rotateAxis, 6, &J::GetRotateAxis, &J::SetRotateAxis),
        XSFVector3fDescriptor::Field("JointOrientation", &J::m_jointOrientation, 7, &J::GetJointOrientation,
                                     &J::SetJointOrientation),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XJointTransform, XTransform, 0, RegisterJointTransformFields)
