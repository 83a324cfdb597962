/*
 * Registers XIndexSet8 on top of XIndexArray with its list of 8-bit indices, and prepares that
 * list in the constructor.
 */
#include "XS/indexsets/XIndexSet8.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XIndexSet8 = {0x2AFBF81A, 0xE13E, 0x4920, {0x8F, 0xA6, 0xB8, 0x13, 0xE6, 0x88, 0x35, 0xA3}};

namespace
{
HRESULT RegisterIndexSet8Fields(HuxClass* record)
{
    // Same field name and index as in XIndexSet but one-byte elements, so check the class before
    // reading m_index.
    static const XFieldEntry kFields[] = {
        XMFUint8Descriptor::Field("Index", &XIndexSet8::m_index, 1, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XIndexSet8, XIndexArray, 0, RegisterIndexSet8Fields)

XIndexSet8::XIndexSet8()
{
    XSUseBulkEmpty(m_index);
}
