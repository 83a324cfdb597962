/*
 * Registers the 3s normal encoding, which also serves as the base of XNormal3sSet_1uScale.
 */
#include "XS/normalsets/XNormal3sSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XNormal3sSet = {
    0xEC8CEC6B, 0xC37D, 0x4B5E, {0xA2, 0xC1, 0xAB, 0x78, 0x9F, 0xDF, 0x99, 0x8D}};

namespace
{
HRESULT RegisterXNormal3sSetFields(HuxClass* record)
{
    // The derived XNormal3sSet_1uScale inherits this field and places its own at index 3, so
    // adding a field here would collide with that number.
    static const XFieldEntry kFields[] = {
        XMFNormal3sDescriptor::Field("Normal", &XNormal3sSet::m_normal, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XNormal3sSet, XNormalSet, 0, RegisterXNormal3sSetFields)

XNormal3sSet::XNormal3sSet()
{
    // Derived sets get this too, since their constructors run this one first.
    XSUseBulkEmpty(m_normal);
}
