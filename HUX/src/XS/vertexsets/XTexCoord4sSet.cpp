/*
 * Registers XTexCoord4sSet, a texture-coordinate set with one bulk array of four-short elements.
 */
#include "XS/vertexsets/XTexCoord4sSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSBulkArray.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XTexCoord4sSet = {
    0x29A5FE20, 0x0354, 0x4C13, {0xB4, 0x90, 0x3F, 0x6C, 0x07, 0x2A, 0x9C, 0xAD}};

namespace
{
HRESULT RegisterXTexCoord4sSetFields(HuxClass* record)
{
    // Index 2 is free to use here because XTexCoordSet registers no fields, so only the handles of
    // XVertexDataSet, at 0 and 1, come before it.
    static const XFieldEntry kFields[] = {
        XMFCoord4sDescriptor::Field("TexCoord", &XTexCoord4sSet::m_texCoord, 2, {.flags = kXSField_Bulk}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XTexCoord4sSet, XTexCoordSet, 0, RegisterXTexCoord4sSetFields)

XTexCoord4sSet::XTexCoord4sSet()
{
    XSUseBulkEmpty(m_texCoord);
}
