/*
 * Registers the 3f tangent encoding below XTangentSet, with its elements in one bulk array field.
 */
#include "XS/normalsets/XTangent3fSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XTangent3fSet = {
    0xBF24F90E, 0x7699, 0x4DA1, {0x98, 0xDB, 0x22, 0x91, 0x11, 0x13, 0x97, 0xEB}};

namespace
{
HRESULT RegisterXTangent3fSetFields(HuxClass* record)
{
    // The tangents share XMFNormal3fDescriptor with the 3f normals and binormals, so the three
    // encodings describe their elements alike.
    static const XFieldEntry kFields[] = {
        XMFNormal3fDescriptor::Field("Normal", &XTangent3fSet::m_normal, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTangent3fSet, XTangentSet, 0, RegisterXTangent3fSetFields)

XTangent3fSet::XTangent3fSet()
{
    // Sets up the still empty array when a set is constructed.
    XSUseBulkEmpty(m_normal);
}
