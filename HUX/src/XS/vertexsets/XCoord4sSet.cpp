/*
 * Registers XCoord4sSet, whose one field of its own is a bulk array of four-short elements; the
 * packed variant derives from it.
 */
#include "XS/vertexsets/XCoord4sSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XCoord4sSet = {
    0x239614D3, 0xB6C3, 0x4265, {0xBA, 0x18, 0xD7, 0x2D, 0x68, 0x4D, 0x78, 0x59}};

namespace
{
HRESULT RegisterXCoord4sSetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFCoord4sDescriptor::Field("Coord", &XCoord4sSet::m_coord, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XCoord4sSet, XCoordSet, 0, RegisterXCoord4sSetFields)

XCoord4sSet::XCoord4sSet()
{
    // A derived set gets its bulk Coord from here and needs no such call itself.
    XSUseBulkEmpty(m_coord);
}
