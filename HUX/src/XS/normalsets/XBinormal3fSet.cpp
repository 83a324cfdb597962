/*
 * Registers the float binormal encoding with three components, whose elements sit in one bulk
 * array field.
 */
#include "XS/normalsets/XBinormal3fSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XBinormal3fSet = {
    0x1E2949F2, 0xA501, 0x470C, {0xA4, 0x4A, 0x75, 0x7E, 0xE2, 0x17, 0xF5, 0x77}};

namespace
{
HRESULT RegisterXBinormal3fSetFields(HuxClass* record)
{
    // XBinormalSet adds no fields, so index 2 follows on from the classes above it and makes up
    // the kFieldCount of 3.
    static const XFieldEntry kFields[] = {
        XMFNormal3fDescriptor::Field("Normal", &XBinormal3fSet::m_normal, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XBinormal3fSet, XBinormalSet, 0, RegisterXBinormal3fSetFields)

XBinormal3fSet::XBinormal3fSet()
{
    // Done in the constructor so that the array is set up before elements can be assigned.
    XSUseBulkEmpty(m_normal);
}
