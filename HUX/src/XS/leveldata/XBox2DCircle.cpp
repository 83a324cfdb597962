/*
 * Describes the fields of a collision circle to the container system. The macro at the end ties
 * the class to its base XInteriorNode and to the registration function, which hands a static table
 * of names, members, ids and attributes to RegisterFields and returns its result.
 */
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
    // The table is built on the first call and the Get() calls run then, so the attribute objects
    // above must already be constructed. The ids start at 5, not at 0 as in the classes of this
    // folder that derive directly from XContainer.
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("GroupId", &C::m_groupId, 5, {.attributes = kGroupIdAttributes.Get()}),
        XSFStringDescriptor::Field("MaterialName", &C::m_materialName, 6,
                                   {.attributes = kMaterialNameAttributes.Get()}),
        XSFCoord2fDescriptor::Field("CircleCenter", &C::m_circleCenter, 7,
                                    {.attributes = kCircleCenterAttributes.Get()}),
        XSFFloat32Descriptor::Field("Radius", &C::m_radius, 8, {.attributes = kRadiusAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XBox2DCircle, XInteriorNode, 0, RegisterBox2DCircleFields)
