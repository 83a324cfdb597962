/*
 * Registers the float binormal encoding with four components, whose elements sit in one bulk array
 * field.
 */
#include "XS/normalsets/XBinormal4fSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XBinormal4fSet = {
    0x9AD46626, 0x2410, 0x4005, {0x9F, 0x4B, 0xE9, 0xB3, 0xEC, 0x5B, 0xFA, 0x56}};

namespace
{
HRESULT RegisterXBinormal4fSetFields(HuxClass* record)
{
    // Index 2 is the last one counted by the class's kFieldCount of 3; a further field would take
    // 3 and raise that count.
    static const XFieldEntry kFields[] = {
        XMFNormal4fDescriptor::Field("Normal", &XBinormal4fSet::m_normal, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XBinormal4fSet, XBinormalSet, 0, RegisterXBinormal4fSetFields)

XBinormal4fSet::XBinormal4fSet()
{
    // Sets up the still empty array as part of construction.
    XSUseBulkEmpty(m_normal);
}
