/*
 * Registers the flat coordinate array as field 2, the last number that a field count of 3 allows,
 * and sets up that array when a set is made.
 */
#include "XS/skinning/XNgcSkinCoordSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XNgcSkinCoordSet = {
    0xF0983CF9, 0x8559, 0x4579, {0x8A, 0xEB, 0xAB, 0xA3, 0x06, 0x5E, 0x9F, 0xA6}};

namespace
{
HRESULT RegisterNgcSkinCoordSetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFFloat32Descriptor::Field("Coord", &XNgcSkinCoordSet::m_coord, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XNgcSkinCoordSet, XCoordSet, 0, RegisterNgcSkinCoordSetFields)

XNgcSkinCoordSet::XNgcSkinCoordSet()
{
    // The field carries the bulk flag, so its empty array is set up for bulk use too.
    XSUseBulkEmpty(m_coord);
}
