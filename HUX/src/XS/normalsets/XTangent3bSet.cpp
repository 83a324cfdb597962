/*
 * Registers the 8-bit integer tangent encoding below XTangentSet, with its elements in one bulk
 * array field.
 */
#include "XS/normalsets/XTangent3bSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XTangent3bSet = {
    0x84173DE6, 0xBAEC, 0x473A, {0x86, 0xB3, 0xB6, 0x44, 0xA2, 0xB4, 0x2C, 0xF0}};

namespace
{
HRESULT RegisterXTangent3bSetFields(HuxClass* record)
{
    // Tangents use the normal descriptor and the field name "Normal" as well, so a lookup by field
    // name alone does not tell them from normals.
    static const XFieldEntry kFields[] = {
        XMFNormal3bDescriptor::Field("Normal", &XTangent3bSet::m_normal, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTangent3bSet, XTangentSet, 0, RegisterXTangent3bSetFields)

XTangent3bSet::XTangent3bSet()
{
    // Sets up the array before the new set has elements.
    XSUseBulkEmpty(m_normal);
}
