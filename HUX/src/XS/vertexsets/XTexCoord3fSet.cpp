/*
 * Registers XTexCoord3fSet, a texture-coordinate set with one bulk array of three-float elements.
 */
#include "XS/vertexsets/XTexCoord3fSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XTexCoord3fSet = {
    0xE9672490, 0x9F02, 0x4AD9, {0x98, 0x3B, 0xE3, 0xEE, 0x70, 0x0C, 0xD7, 0xB0}};

namespace
{
HRESULT RegisterXTexCoord3fSetFields(HuxClass* record)
{
    // XCoord3fSet uses the same descriptor for positions: it settles the element type, while the
    // base class tells which component of a vertex the array holds.
    static const XFieldEntry kFields[] = {
        XMFCoord3fDescriptor::Field("TexCoord", &XTexCoord3fSet::m_texCoord, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTexCoord3fSet, XTexCoordSet, 0, RegisterXTexCoord3fSetFields)

XTexCoord3fSet::XTexCoord3fSet()
{
    XSUseBulkEmpty(m_texCoord);
}
