/*
 * Registers the shader instance with the container class system: seven fields at indices 3 to 9,
 * after XShader's 0 to 2. All the references are held through general container types, so each
 * entry's sub-type records which class the field is meant for.
 */
#include "XS/shaders/XSlShaderInstance.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSGeometrySubTypes.h"
#include "XS/core/XSShaderSubTypes.h"
#include "XS/core/XSSubTypes.h"

const CLSID CLSID_XSlShaderInstance = {
    0xA1339E3F, 0xB1F2, 0x4439, {0xBB, 0x3C, 0xBC, 0x88, 0xAD, 0x31, 0x7E, 0x88}};

namespace
{
using I = XSlShaderInstance;

const XSFieldAttributes kLibraryNameAttributes("Schema", "2");

HRESULT RegisterSlShaderInstanceFields(HuxClass* record)
{
    // "ShaderAttributes" and "Attributes" are easy to mix up, since both members have the same
    // type: the first lists XAttribute render states, the second XNamedAttribute parameter values.
    // Likewise "TextureStages" lists XSlTextureMap here, not the XTextureStage that XSimpleShader
    // uses under the same field name. "FallbackShader" takes the base XShader, so it can be a
    // fixed-function shader.
    static const XFieldEntry kFields[] = {
        XMFCtrDescriptor::Field("ShaderAttributes", &I::m_shaderAttributes, 3,
                                {.subType = &g_SubType_XAttribute}),
        XSFCtrDescriptor::Field("SlShader", &I::m_slShader, 4, {.subType = &g_SubType_XSlShader}),
        XMFCtrDescriptor::Field("TextureStages", &I::m_textureStages, 5,
                                {.subType = &g_SubType_XSlTextureMap}),
        XMFCtrDescriptor::Field("Attributes", &I::m_attributes, 6, {.subType = &g_SubType_XNamedAttribute}),
        XSFCtrDescriptor::Field("ShadowPassShader", &I::m_shadowPassShader, 7,
                                {.subType = &g_SubType_XSlShaderInstance}),
        XSFCtrDescriptor::Field("FallbackShader", &I::m_fallbackShader, 8, {.subType = &g_SubType_XShader}),
        XSFStringDescriptor::Field("LibraryName", &I::m_libraryName, 9,
                                   {.attributes = kLibraryNameAttributes.Get()}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSlShaderInstance, XShader, 2, RegisterSlShaderInstanceFields)
