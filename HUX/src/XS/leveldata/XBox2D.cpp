/*
 * Registers XBox2D as an XInteriorNode with three fields of its own at indices 5 to 7.
 */
#include "XS/leveldata/XBox2D.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XBox2D = {0x1D67A043, 0x0FE5, 0x48A7, {0xB5, 0x4A, 0x4A, 0x06, 0xEE, 0x79, 0xE7, 0xBD}};

namespace
{
HRESULT RegisterBox2DFields(HuxClass* record)
{
    using C = XBox2D;
    // "Vertices" takes an array of two-float coordinates, while "GroupId" and "MaterialName" each
    // hold a single value.
    static const XFieldEntry kFields[] = {
        XSFUint32Descriptor::Field("GroupId", &C::m_groupId, 5),
        XSFStringDescriptor::Field("MaterialName", &C::m_materialName, 6),
        XMFCoord2fDescriptor::Field("Vertices", &C::m_vertices, 7),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XBox2D, XInteriorNode, 0, RegisterBox2DFields)
