/*
 * Registers a texture-coordinate set made of other sets; deriving from XTexCoordSet lets it stand
 * wherever a single set can.
 */
#include "XS/vertexsets/XMultiTexCoordSet.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSSubTypes.h"

const CLSID CLSID_XMultiTexCoordSet = {
    0x98B18C27, 0xE7B9, 0x42B0, {0xB6, 0x81, 0x25, 0xC6, 0xE0, 0xA7, 0x04, 0xAC}};

namespace
{
HRESULT RegisterMultiTexCoordSetFields(HuxClass* record)
{
    // The subtype names the base XTexCoordSet, so elements may use different encodings. This field
    // is not flagged as bulk.
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("TexCoordSets", &XMultiTexCoordSet::m_texCoordSets, 2,
                                {.subType = &g_SubType_XTexCoordSet}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XMultiTexCoordSet, XTexCoordSet, 0, RegisterMultiTexCoordSetFields)
