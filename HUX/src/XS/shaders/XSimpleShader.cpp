/*
 * Registers the simple shader with the container class system, adding its texture stages at index
 * 3 and its attributes at 4, after XShader's fields.
 */
#include "XS/shaders/XSimpleShader.h"

#include "XCtr/XMFDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSShaderSubTypes.h"

const CLSID CLSID_XSimpleShader = {
    0x21BE2651, 0x4990, 0x41C0, {0xA5, 0x28, 0xE1, 0x56, 0x2E, 0x8F, 0x1F, 0xD0}};

namespace
{
HRESULT RegisterSimpleShaderFields(HuxClass* record)
{
    // XTexFont derives from this class and starts its own fields at 5, so these indices and its
    // own must move together.
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("TextureStages", &XSimpleShader::m_textureStages, 3,
                                {.subType = &g_SubType_XTextureStage}),
        XMFCtrDescriptor::Field("Attributes", &XSimpleShader::m_attributes, 4,
                                {.subType = &g_SubType_XAttribute}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSimpleShader, XShader, 0, RegisterSimpleShaderFields)
