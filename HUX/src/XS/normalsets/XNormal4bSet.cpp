/*
 * Registers the 4b normal encoding below XNormalSet, with its elements in one bulk array field.
 */
#include "XS/normalsets/XNormal4bSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XNormal4bSet = {
    0x7F368278, 0xBF3C, 0x4819, {0xAD, 0x69, 0xDB, 0x1B, 0xC3, 0xF6, 0x5A, 0x7D}};

namespace
{
HRESULT RegisterXNormal4bSetFields(HuxClass* record)
{
    // Descriptor and member belong together: another element layout needs another descriptor, as
    // the sibling encodings show.
    static const XFieldEntry kFields[] = {
        XMFNormal4bDescriptor::Field("Normal", &XNormal4bSet::m_normal, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XNormal4bSet, XNormalSet, 0, RegisterXNormal4bSetFields)

XNormal4bSet::XNormal4bSet()
{
    // Sets up the array during construction, while it is empty.
    XSUseBulkEmpty(m_normal);
}
