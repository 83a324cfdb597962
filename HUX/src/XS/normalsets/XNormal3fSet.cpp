/*
 * Registers the 3f normal encoding below XNormalSet, with its elements in one bulk array field.
 */
#include "XS/normalsets/XNormal3fSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XNormal3fSet = {
    0x5A319FAB, 0x2807, 0x42CF, {0xB8, 0xF5, 0xE4, 0x5C, 0xFD, 0x49, 0xDF, 0xE1}};

namespace
{
HRESULT RegisterXNormal3fSetFields(HuxClass* record)
{
    // Built once, on the first call, and kept for the life of the program, so the entries outlast
    // the call that registers them.
    static const XFieldEntry kFields[] = {
        XMFNormal3fDescriptor::Field("Normal", &XNormal3fSet::m_normal, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XNormal3fSet, XNormalSet, 0, RegisterXNormal3fSetFields)

XNormal3fSet::XNormal3fSet()
{
    // Sets up the array before a new set can receive elements.
    XSUseBulkEmpty(m_normal);
}
