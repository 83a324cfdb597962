/*
 * Gives the bone class its own fields, numbered 5 to 7 after the inherited ones, and makes a new
 * bone start with both matrices at identity.
 */
#include "XS/skinning/XBone.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/nodes/XDataMatrix4f.h"

const CLSID CLSID_XBone = {0x0D0FFE87, 0x0BED, 0x47A4, {0xA5, 0xEF, 0x72, 0xE1, 0xF7, 0x49, 0x69, 0x54}};

namespace
{
HRESULT RegisterBoneFields(HuxClass* record)
{
    // Both matrix defaults repeat the constructor's identity value, so change the two places
    // together.
    static const XFieldEntry kFields[] = {
        XSFMatrix4fDescriptor::Field("PoseMatrix", &XBone::m_poseMatrix, 5).Default(kXSIdentityMatrix4f),
        XSFMatrix4fDescriptor::Field("Transform", &XBone::m_transform, 6).Default(kXSIdentityMatrix4f),
        XSFBoolDescriptor::Field("Affine", &XBone::m_affine, 7),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XBone, XInteriorNode, 0, RegisterBoneFields)

XBone::XBone() : m_poseMatrix(kXSIdentityMatrix4f), m_transform(kXSIdentityMatrix4f) {}
