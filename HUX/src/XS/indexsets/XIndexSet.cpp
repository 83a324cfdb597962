/*
 * Registers XIndexSet on top of XIndexArray with its list of 16-bit indices, and prepares that
 * list in the constructor.
 */
#include "XS/indexsets/XIndexSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XIndexSet = {0x3980830B, 0x1963, 0x43FA, {0xB7, 0x53, 0x11, 0x6C, 0x5D, 0xA7, 0x4C, 0x16}};

namespace
{
HRESULT RegisterIndexSetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFUint16Descriptor::Field("Index", &XIndexSet::m_index, 1, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XIndexSet, XIndexArray, 0, RegisterIndexSetFields)

XIndexSet::XIndexSet()
{
    // Matches the kXSField_Bulk flag of "Index", so the list is a bulk array even while empty.
    XSUseBulkEmpty(m_index);
}
