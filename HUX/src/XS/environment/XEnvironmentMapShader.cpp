/*
 * Registers the two textures, the attribute array and the blend type of the environment-map shader
 * as fields numbered 3 to 6.
 */
#include "XS/environment/XEnvironmentMapShader.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSShaderSubTypes.h"
#include "XS/core/XSSubTypes.h"
#include "XS/textures/XOglTextureMap.h"

const CLSID CLSID_XEnvironmentMapShader = {
    0xA8D20124, 0x65FB, 0x4EC2, {0xAF, 0xCC, 0x2C, 0x96, 0xBE, 0xD7, 0x83, 0xBD}};

namespace
{
HRESULT RegisterEnvironmentMapShaderFields(HuxClass* record)
{
    using C = XEnvironmentMapShader;
    // BlendType shares its subtype with the cube texture map's Blend but starts at kOglBlendAdd,
    // not kOglBlendModulate. The default repeats the initialiser of m_blendType; if only one of
    // them changed, the declared default and a newly built object would disagree.
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("BaseTexture", &C::m_baseTexture, 3, {.subType = &g_SubType_XTextureMap}),
        XSFCtrDescriptor::Field("ReflectionTexture", &C::m_reflectionTexture, 4,
                                {.subType = &g_SubType_XTextureMap}),
        XMFCtrDescriptor::Field("Attributes", &C::m_attributes, 5, {.subType = &g_SubType_XAttribute}),
        XSFEnumDescriptor::Field(
            "BlendType", &C::m_blendType, 6,
            {.subType = &g_SubType_OglBlend, .defaultValue = XFieldDefault(uint32_t(kOglBlendAdd))}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XEnvironmentMapShader, XShader, 0, RegisterEnvironmentMapShaderFields)
