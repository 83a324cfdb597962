/*
 * Defines the class record of a tangent set of three 16-bit integers per element; a new object's
 * array goes through XSUseBulkEmpty before anything can fill it.
 */
#include "XS/normalsets/XTangent3sSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XTangent3sSet = {
    0x818C8770, 0xB91D, 0x48E2, {0x8F, 0x3C, 0x15, 0x7F, 0x62, 0xCD, 0x2D, 0x65}};

namespace
{
HRESULT RegisterXTangent3sSetFields(HuxClass* record)
{
    // Index 2 is the last of the kFieldCount = 3 slots.
    static const XFieldEntry kFields[] = {
        XMFNormal3sDescriptor::Field("Normal", &XTangent3sSet::m_normal, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTangent3sSet, XTangentSet, 0, RegisterXTangent3sSetFields)

XTangent3sSet::XTangent3sSet()
{
    XSUseBulkEmpty(m_normal);
}
