/*
 * Registers the blend mode and the six face images of a cube texture stage through one field
 * table, which the class macro reaches by way of the registration function.
 */
#include "XS/environment/XCubeTextureMap.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSTextureSubTypes.h"
#include "XS/textures/XOglTextureMap.h"

const CLSID CLSID_XCubeTextureMap = {
    0xDAB2F571, 0x6D05, 0x4186, {0xBA, 0x9E, 0xD7, 0x45, 0x61, 0xD7, 0xCD, 0x7F}};

namespace
{
HRESULT RegisterCubeTextureMapFields(HuxClass* record)
{
    using C = XCubeTextureMap;
    // Blend starts at kOglBlendModulate, a value set both here and in the member's initialiser, so
    // change the two together. The faces take 14 to 19 and carry the image subtype, not the
    // texture-map subtype that the shaders use for their textures.
    static const XFieldEntry kFields[] = {
        XSFEnumDescriptor::Field(
            "Blend", &C::m_blend, 13,
            {.subType = &g_SubType_OglBlend, .defaultValue = XFieldDefault(uint32_t(kOglBlendModulate))}),
        XSFCtrDescriptor::Field("Right", &C::m_right, 14, {.subType = &g_SubType_XImage}),
        XSFCtrDescriptor::Field("Left", &C::m_left, 15, {.subType = &g_SubType_XImage}),
        XSFCtrDescriptor::Field("Top", &C::m_top, 16, {.subType = &g_SubType_XImage}),
        XSFCtrDescriptor::Field("Bottom", &C::m_bottom, 17, {.subType = &g_SubType_XImage}),
        XSFCtrDescriptor::Field("Front", &C::m_front, 18, {.subType = &g_SubType_XImage}),
        XSFCtrDescriptor::Field("Back", &C::m_back, 19, {.subType = &g_SubType_XImage}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XCubeTextureMap, XTextureStage, 0, RegisterCubeTextureMapFields)
