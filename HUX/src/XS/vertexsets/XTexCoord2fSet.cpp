/*
 * Registers XTexCoord2fSet, a texture-coordinate set with one bulk array of two-float elements.
 */
#include "XS/vertexsets/XTexCoord2fSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

// The extern declaration in the included header gives this const external linkage; without it the
// definition would be visible in this source file only.
const CLSID CLSID_XTexCoord2fSet = {
    0x00F8A32F, 0x30D6, 0x4C86, {0xB0, 0x65, 0xD3, 0xC9, 0x86, 0xCF, 0x4C, 0xF0}};

namespace
{
HRESULT RegisterXTexCoord2fSetFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFCoord2fDescriptor::Field("TexCoord", &XTexCoord2fSet::m_texCoord, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTexCoord2fSet, XTexCoordSet, 0, RegisterXTexCoord2fSetFields)

XTexCoord2fSet::XTexCoord2fSet()
{
    XSUseBulkEmpty(m_texCoord);
}
