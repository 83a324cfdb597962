/*
 * Registers a shading-language map that adds one reference, the light its shadow map belongs to.
 */
#include "XS/textures/XSlShadowMap.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSTextureSubTypes.h"

const CLSID CLSID_XSlShadowMap = {
    0x0C41C60C, 0x3F21, 0x4531, {0xB3, 0x6D, 0x71, 0x14, 0x6C, 0xD5, 0x51, 0x67}};

namespace
{
HRESULT RegisterSlShadowMapFields(HuxClass* record)
{
    using C = XSlShadowMap;
    // The member is a plain IXSerializable pointer, so its C++ type does not restrict it to
    // lights; the subtype record names the expected kind.
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("ShadowMappedLight", &C::m_shadowMappedLight, 19,
                                {.subType = &g_SubType_XOglShadowSpotLight}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSlShadowMap, XSlTextureMap, 0, RegisterSlShadowMapFields)
