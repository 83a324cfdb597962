/*
 * Defines the class record of a tangent set of four 32-bit floats per element; a new object's
 * array goes through XSUseBulkEmpty before anything can fill it.
 */
#include "XS/normalsets/XTangent4fSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XTangent4fSet = {
    0xD0DABC40, 0xFA50, 0x4B3C, {0x9E, 0x90, 0xF9, 0xC3, 0x24, 0xC9, 0x2C, 0x44}};

namespace
{
HRESULT RegisterXTangent4fSetFields(HuxClass* record)
{
    // Index 2 is the last of the kFieldCount = 3 slots.
    static const XFieldEntry kFields[] = {
        XMFNormal4fDescriptor::Field("Normal", &XTangent4fSet::m_normal, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTangent4fSet, XTangentSet, 0, RegisterXTangent4fSetFields)

XTangent4fSet::XTangent4fSet()
{
    XSUseBulkEmpty(m_normal);
}
