/*
 * Registers fog as a render-state attribute, with the names of its modes and its field table, and
 * supplies its comparison; it uses the attribute class macro where the shaders use the container
 * one.
 */
#include "XS/environment/XFog.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSAttributeClassRecord.h"

const CLSID CLSID_XFog = {0x279DB758, 0x4C1A, 0x4601, {0x9F, 0xC7, 0xC0, 0xF9, 0xA4, 0x4B, 0x7B, 0x0F}};

// Each name stands at the index of its FogMode value, so kFogModeLinear = 3 is the fourth string;
// a new mode goes before the closing nullptr.
const char* const g_FogMode_Items[] = {"kFogModeNone", "kFogModeExp", "kFogModeExp2", "kFogModeLinear",
                                       nullptr};
const XSubTypeRecord g_SubType_FogMode = {"FogMode", 0, g_FogMode_Items};

namespace
{
HRESULT RegisterFogFields(HuxClass* record)
{
    using C = XFog;
    // Mode, End and Density start at non-zero values, so they declare defaults that match the
    // member initialisers. The other fields start at false or zero in the class.
    static const XFieldEntry kFields[] = {
        XSFBoolDescriptor::Field("Enable", &C::m_enable, 0),
        XSFEnumDescriptor::Field(
            "Mode", &C::m_mode, 1,
            {.subType = &g_SubType_FogMode, .defaultValue = XFieldDefault(uint32_t(kFogModeLinear))}),
        XSFColor4fDescriptor::Field("Color", &C::m_color, 2),
        XSFFloat32Descriptor::Field("Start", &C::m_start, 3),
        XSFFloat32Descriptor::Field("End", &C::m_end, 4, {.defaultValue = XFieldDefault(float(1.0f))}),
        XSFFloat32Descriptor::Field("Density", &C::m_density, 5,
                                    {.defaultValue = XFieldDefault(float(1.0f))}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XFog, XAttribute, 0, RegisterFogFields)

bool XFog::Equals(XContainer* other)
{
    return EqualsWithEnable<XFog>(other);
}
