/*
 * Registers XCoord3fSet as a container class under XCoordSet with one bulk field of three-float
 * elements, and starts the array of each new set as a bulk one.
 */
#include "XS/vertexsets/XCoord3fSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XCoord3fSet = {
    0x896D8D3E, 0xE9DE, 0x42B1, {0xAC, 0xD0, 0x33, 0xB0, 0x24, 0x9B, 0x28, 0x38}};

namespace
{
HRESULT RegisterXCoord3fSetFields(HuxClass* record)
{
    // Index 2 follows the two handles that XVertexDataSet registers at 0 and 1.
    static const XFieldEntry kFields[] = {
        XMFCoord3fDescriptor::Field("Coord", &XCoord3fSet::m_coord, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XCoord3fSet, XCoordSet, 0, RegisterXCoord3fSetFields)

XCoord3fSet::XCoord3fSet()
{
    XSUseBulkEmpty(m_coord);
}
