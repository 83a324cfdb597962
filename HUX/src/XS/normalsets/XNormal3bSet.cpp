/*
 * Registers the 3b normal encoding below XNormalSet, with its elements in one bulk array field.
 */
#include "XS/normalsets/XNormal3bSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XNormal3bSet = {
    0x2FD59F6D, 0xC8BD, 0x42BE, {0x9B, 0xE3, 0xB6, 0x7F, 0xB1, 0xD5, 0x32, 0x10}};

namespace
{
HRESULT RegisterXNormal3bSetFields(HuxClass* record)
{
    // XNormalSet registers no fields, so the numbering continues from the classes above it.
    static const XFieldEntry kFields[] = {
        XMFNormal3bDescriptor::Field("Normal", &XNormal3bSet::m_normal, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XNormal3bSet, XNormalSet, 0, RegisterXNormal3bSetFields)

XNormal3bSet::XNormal3bSet()
{
    // Each new set starts with its array passed through here, before it has elements.
    XSUseBulkEmpty(m_normal);
}
