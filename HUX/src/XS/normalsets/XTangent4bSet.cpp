/*
 * Defines the class record of a tangent set of four 8-bit integers per element; a new object's
 * array goes through XSUseBulkEmpty before anything can fill it.
 */
#include "XS/normalsets/XTangent4bSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XTangent4bSet = {
    0x55165D9B, 0xC5EA, 0x48E5, {0x8D, 0x6C, 0xCF, 0xF6, 0x49, 0x17, 0x8E, 0x51}};

namespace
{
HRESULT RegisterXTangent4bSetFields(HuxClass* record)
{
    // Index 2 is the last of the kFieldCount = 3 slots.
    static const XFieldEntry kFields[] = {
        XMFNormal4bDescriptor::Field("Normal", &XTangent4bSet::m_normal, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTangent4bSet, XTangentSet, 0, RegisterXTangent4bSetFields)

XTangent4bSet::XTangent4bSet()
{
    XSUseBulkEmpty(m_normal);
}
