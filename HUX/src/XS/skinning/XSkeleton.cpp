/*
 * Registers the five parallel joint arrays as fields 4 to 8, after those inherited from the node.
 */
#include "XS/skinning/XSkeleton.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XSkeleton = {0x19663B3F, 0x0E63, 0x452C, {0x8C, 0x44, 0x23, 0x6A, 0x54, 0x1E, 0x9C, 0x70}};

namespace
{
using S = XSkeleton;

HRESULT RegisterSkeletonFields(HuxClass* record)
{
    // Parent entries are one byte, so only joints 0 to 255 can be named as a parent. The arrays
    // are separate fields, so a change in joint count has to be made in all five.
    static const XFieldEntry kFields[] = {
        XMFMatrix4fDescriptor::Field("JointTransforms", &S::m_jointTransforms, 4),
        XMFUint8Descriptor::Field("ParentTransforms", &S::m_parentTransforms, 5),
        XMFStringDescriptor::Field("JointNames", &S::m_jointNames, 6),
        XMFMatrix4fDescriptor::Field("PoseMatrices", &S::m_poseMatrices, 7),
        XMFMatrix4fDescriptor::Field("Transforms", &S::m_transforms, 8),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSkeleton, XNode, 0, RegisterSkeletonFields)
