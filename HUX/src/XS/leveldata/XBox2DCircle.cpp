#include "XS/leveldata/XBox2DCircle.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XBox2DCircle = {
    0x3086DFF6, 0x8E10, 0x48D5, {0x82, 0x5D, 0xA7, 0x5C, 0xEA, 0x8C, 0x83, 0xFB}};

namespace
{
const XSFieldAttributes kGroupIdAttributes("Group id, assigned in Maya.");
const XSFieldAttributes
    kMaterialNameAttributes("Name of the material, determined from the Maya assigned shader name.");
const XSFieldAttributes kCircleCenterAttributes("Circle center.");
const XSFieldAttributes kRadiusAttributes("Radius of circle.");

HRESULT RegisterBox2DCircleFields(HuxClass* record)
{
    using C = XBox2DCircle;
    static const XFieldRecord kGroupId =
        XSFUint32Descriptor::Field("GroupId", &C::m_groupId, 5, {.attributes = kGroupIdAttributes.Get()});
    static const XFieldRecord kMaterialName = XSFStringDescriptor::Field(
        "MaterialName", &C::m_materialName, 6, {.attributes = kMaterialNameAttributes.Get()});
    static const XFieldRecord kCircleCenter = XSFCoord2fDescriptor::Field(
        "CircleCenter", &C::m_circleCenter, 7, {.attributes = kCircleCenterAttributes.Get()});
    static const XFieldRecord kRadius =
        XSFFloat32Descriptor::Field("Radius", &C::m_radius, 8, {.attributes = kRadiusAttributes.Get()});
    XSFUint32Descriptor::Add(record, &kGroupId);
    XSFStringDescriptor::Add(record, &kMaterialName);
    XSFCoord2fDescriptor::Add(record, &kCircleCenter);
    XSFFloat32Descriptor::Add(record, &kRadius);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XBox2DCircle, XInteriorNode, 0, RegisterBox2DCircleFields)
