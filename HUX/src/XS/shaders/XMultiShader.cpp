/*
 * Registers the multi-shader with the container class system under its class id, adding one field,
 * "Shaders", at index 3, directly after the three fields (0 to 2) that XShader registers.
 */
#include "XS/shaders/XMultiShader.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSShaderSubTypes.h"

const CLSID CLSID_XMultiShader = {
    0x29081EF5, 0x4287, 0x43BA, {0x8F, 0x57, 0x87, 0x56, 0xFC, 0x2C, 0xF6, 0xF4}};

namespace
{
HRESULT RegisterMultiShaderFields(HuxClass* record)
{
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("Shaders", &XMultiShader::m_shaders, 3,
                                {.subType = &g_SubType_XSimpleShader}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XMultiShader, XShader, 0, RegisterMultiShaderFields)
