/*
 * Registers XCoord3sSet, whose one field of its own is a bulk array of three-short elements;
 * classes that add a scale derive from it.
 */
#include "XS/vertexsets/XCoord3sSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XCoord3sSet = {
    0xFA0A3268, 0x9312, 0x4824, {0xB0, 0xF9, 0x91, 0xC5, 0x20, 0x1B, 0xEA, 0x73}};

namespace
{
HRESULT RegisterXCoord3sSetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFCoord3sDescriptor::Field("Coord", &XCoord3sSet::m_coord, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XCoord3sSet, XCoordSet, 0, RegisterXCoord3sSetFields)

XCoord3sSet::XCoord3sSet()
{
    // Runs for the derived classes too, so their inherited Coord starts the same way.
    XSUseBulkEmpty(m_coord);
}
