/*
 * Registers the surface constants as single values and the mesh as two arrays, under ids that
 * start at 4 in this class derived from XNode.
 */
#include "XS/leveldata/XCollisionGeometry.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XCollisionGeometry = {
    0xF61BF2D7, 0xF882, 0x4CDF, {0x88, 0x93, 0x3A, 0xA8, 0x4A, 0xE1, 0x60, 0x22}};

namespace
{
HRESULT RegisterCollisionGeometryFields(HuxClass* record)
{
    using C = XCollisionGeometry;
    // Both arrays have the same member type, so the descriptor is what tells 16-bit indices from
    // 32-bit floats. An index can reach 65535 at most.
    static const XFieldEntry kFields[] = {
        XSFFloat32Descriptor::Field("Restitution", &C::m_restitution, 4),
        XSFFloat32Descriptor::Field("Friction", &C::m_friction, 5),
        XSFFloat32Descriptor::Field("Mass", &C::m_mass, 6),
        XMFUint16Descriptor::Field("Indices", &C::m_indices, 7),
        XMFFloat32Descriptor::Field("Vertices", &C::m_vertices, 8),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XCollisionGeometry, XNode, 0, RegisterCollisionGeometryFields)
