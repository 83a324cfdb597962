/*
 * Registers XCoord4fSet with two arrays of four-float elements, one bulk and one that exists at
 * run time only.
 */
#include "XS/vertexsets/XCoord4fSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XCoord4fSet = {
    0x4F48566F, 0x2A7D, 0x4F04, {0xB1, 0x89, 0x48, 0x53, 0xF4, 0x2E, 0x2C, 0xC3}};

namespace
{
HRESULT RegisterCoord4fSetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFCoord4fDescriptor::Field("Coord", &XCoord4fSet::m_coord, 2, {.flags = kXSField_Bulk}),
        XMFCoord4fDescriptor::Field("Skinned", &XCoord4fSet::m_skinned, 3, {.flags = kXSField_Runtime}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XCoord4fSet, XCoordSet, 0, RegisterCoord4fSetFields)

XCoord4fSet::XCoord4fSet()
{
    // Skinned is left out because it is registered without the bulk flag; it stays as its own
    // default constructor makes it.
    XSUseBulkEmpty(m_coord);
}
