/*
 * Registers XTexCoord2sSet, a texture-coordinate set with one bulk array of two-short elements.
 */
#include "XS/vertexsets/XTexCoord2sSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XTexCoord2sSet = {
    0xADAC2024, 0x9D14, 0x4C46, {0xB4, 0xE8, 0x93, 0xE0, 0xB4, 0xA1, 0x52, 0x29}};

namespace
{
HRESULT RegisterXTexCoord2sSetFields(HuxClass* record)
{
    // The bulk flag and the constructor's XSUseBulkEmpty call go together: the flag describes the
    // field, the call prepares the array of each new set.
    static const XFieldEntry kFields[] = {
        XMFCoord2sDescriptor::Field("TexCoord", &XTexCoord2sSet::m_texCoord, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTexCoord2sSet, XTexCoordSet, 0, RegisterXTexCoord2sSetFields)

XTexCoord2sSet::XTexCoord2sSet()
{
    XSUseBulkEmpty(m_texCoord);
}
