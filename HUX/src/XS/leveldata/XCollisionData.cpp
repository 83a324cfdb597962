/*
 * Registers two parallel arrays for the spheres and one array of mesh containers. Entry i of the
 * centres belongs with entry i of the radii, so both need the same length.
 */
#include "XS/leveldata/XCollisionData.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSSceneDataSubTypes.h"

const CLSID CLSID_XCollisionData = {
    0xA5B702B6, 0x4871, 0x4065, {0x82, 0x52, 0x01, 0x11, 0x79, 0x16, 0xFC, 0x0C}};

namespace
{
HRESULT RegisterCollisionDataFields(HuxClass* record)
{
    using C = XCollisionData;
    // Geom names its subtype because the member type, HuxContainerArray, does not say which class
    // the elements have.
    static const XFieldEntry kFields[] = {
        XMFCoord3fDescriptor::Field("SphereCentres", &C::m_sphereCentres, 0),
        XMFFloat32Descriptor::Field("SphereRadii", &C::m_sphereRadii, 1),
        XMFCtrDescriptor::Field("Geom", &C::m_geom, 2, {.subType = &g_SubType_XCollisionGeometry}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XCollisionData, XContainer, 0, RegisterCollisionDataFields)
