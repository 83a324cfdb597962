/*
 * Adds the blend mode and the blend colour to the texture map as fields 14 and 15, and defines the
 * subtype that names the modes.
 */
#include "XS/textures/XOglTextureMap.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XOglTextureMap = {
    0xBB248D9C, 0x0051, 0x4E53, {0xB0, 0xC1, 0x60, 0x35, 0x5A, 0x2D, 0x21, 0x5F}};

namespace
{
// The null entry closes the list and has to stay last.
const char* const kOglBlendItems[] = {"kOglBlendReplace", "kOglBlendModulate", "kOglBlendDecal",
                                      "kOglBlendBlend",   "kOglBlendAdd",      nullptr};

HRESULT RegisterOglTextureMapFields(HuxClass* record)
{
    using C = XOglTextureMap;
    // Only the address of g_SubType_OglBlend is taken here, so its definition can come further
    // down. Blend defaults to modulate, the second name in the list.
    static const XFieldEntry kFields[] = {
        XSFEnumDescriptor::Field(
            "Blend", &C::m_blend, 14,
            {.subType = &g_SubType_OglBlend, .defaultValue = XFieldDefault(uint32_t(kOglBlendModulate))}),
        XSFColor4fDescriptor::Field("BlendColor", &C::m_blendColor, 15).Default(C::kDefaultBlendColor),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XOglTextureMap, XTextureMap, 0, RegisterOglTextureMapFields)

const XSubTypeRecord g_SubType_OglBlend = {"OglBlend", 0, kOglBlendItems};
