/*
 * Registers the 4f normal encoding below XNormalSet, with its elements in one bulk array field.
 */
#include "XS/normalsets/XNormal4fSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XNormal4fSet = {
    0x4D28C3EE, 0x60A8, 0x4761, {0x9B, 0x0E, 0xD1, 0xC9, 0xC6, 0x45, 0x12, 0x24}};

namespace
{
HRESULT RegisterXNormal4fSetFields(HuxClass* record)
{
    // Name, index and bulk flag agree with the sibling normal encodings, so only the descriptor
    // sets this one apart.
    static const XFieldEntry kFields[] = {
        XMFNormal4fDescriptor::Field("Normal", &XNormal4fSet::m_normal, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XNormal4fSet, XNormalSet, 0, RegisterXNormal4fSetFields)

XNormal4fSet::XNormal4fSet()
{
    // Sets up the new set's array before any elements are assigned.
    XSUseBulkEmpty(m_normal);
}
