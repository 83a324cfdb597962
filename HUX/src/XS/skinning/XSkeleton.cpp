#include "XS/skinning/XSkeleton.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XSkeleton = {0x19663B3F, 0x0E63, 0x452C, {0x8C, 0x44, 0x23, 0x6A, 0x54, 0x1E, 0x9C, 0x70}};

namespace
{
using S = XSkeleton;

HRESULT RegisterSkeletonFields(HuxClass* record)
{
    static const XFieldRecord kJointTransforms =
        XMFMatrix4fDescriptor::Field("JointTransforms", &S::m_jointTransforms, 4);
    static const XFieldRecord kParentTransforms =
        XMFUint8Descriptor::Field("ParentTransforms", &S::m_parentTransforms, 5);
    static const XFieldRecord kJointNames = XMFStringDescriptor::Field("JointNames", &S::m_jointNames, 6);
    static const XFieldRecord kPoseMatrices =
        XMFMatrix4fDescriptor::Field("PoseMatrices", &S::m_poseMatrices, 7);
    static const XFieldRecord kTransforms = XMFMatrix4fDescriptor::Field("Transforms", &S::m_transforms, 8);
    XMFMatrix4fDescriptor::Add(record, &kJointTransforms);
    XMFUint8Descriptor::Add(record, &kParentTransforms);
    XMFStringDescriptor::Add(record, &kJointNames);
    XMFMatrix4fDescriptor::Add(record, &kPoseMatrices);
    XMFMatrix4fDescriptor::Add(record, &kTransforms);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSkeleton, XNode, 0, RegisterSkeletonFields)
