/*
 * Registers the 16-bit integer binormal encoding, whose elements sit in one bulk array field.
 */
#include "XS/normalsets/XBinormal3sSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XBinormal3sSet = {
    0xDF23A938, 0x7504, 0x459D, {0x83, 0x5E, 0x96, 0xC0, 0x81, 0xD0, 0x5F, 0x36}};

namespace
{
HRESULT RegisterXBinormal3sSetFields(HuxClass* record)
{
    // The descriptor has to match the element type noted at the member, XNormal3s, because
    // HuxArrayRef<HuxArray> itself does not name one.
    static const XFieldEntry kFields[] = {
        XMFNormal3sDescriptor::Field("Normal", &XBinormal3sSet::m_normal, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XBinormal3sSet, XBinormalSet, 0, RegisterXBinormal3sSetFields)

XBinormal3sSet::XBinormal3sSet()
{
    // Sets up the array of a new set before it has elements.
    XSUseBulkEmpty(m_normal);
}
