/*
 * Registers a cube map class whose six faces are separate references, held beside the single
 * texture it inherits from XTextureMap. The macro at the end ties the class to its base and to the
 * function that hands over the field table.
 */
#include "XS/textures/XSLCubeTexture.h"

#include "XCtr/XSFReferenceDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSShaderSubTypes.h"

const CLSID CLSID_XSLCubeTexture = {
    0x225E9173, 0x0299, 0x427B, {0xB3, 0x58, 0xC8, 0x52, 0x71, 0x0C, 0x58, 0xC0}};

namespace
{
HRESULT RegisterSLCubeTextureFields(HuxClass* record)
{
    using C = XSLCubeTexture;
    // The literal numbers go on from XSlTextureMap::kFieldCount, 13 + 1 + 2 + 3 = 19, so a field
    // added to a base means renumbering here.
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("Right", &C::m_right, 19, {.subType = &g_SubType_XSlTextureMap}),
        XSFCtrDescriptor::Field("Left", &C::m_left, 20, {.subType = &g_SubType_XSlTextureMap}),
        XSFCtrDescriptor::Field("Top", &C::m_top, 21, {.subType = &g_SubType_XSlTextureMap}),
        XSFCtrDescriptor::Field("Bottom", &C::m_bottom, 22, {.subType = &g_SubType_XSlTextureMap}),
        XSFCtrDescriptor::Field("Front", &C::m_front, 23, {.subType = &g_SubType_XSlTextureMap}),
        XSFCtrDescriptor::Field("Back", &C::m_back, 24, {.subType = &g_SubType_XSlTextureMap}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XSLCubeTexture, XSlTextureMap, 0, RegisterSLCubeTextureFields)
