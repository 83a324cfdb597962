/*
 * Adds the two cone angles and the fall-off to the fields of XSpotLight, under ids 17 to 19.
 */
#include "XS/lights/XD3dSpotLight.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XD3dSpotLight = {
    0xEDB3D1D6, 0x2054, 0x4413, {0x9A, 0x7F, 0x7B, 0x8B, 0xF3, 0xFC, 0x5E, 0x64}};

namespace
{
HRESULT RegisterD3dSpotLightFields(HuxClass* record)
{
    using C = XD3dSpotLight;
    // The defaults 1 and 90 repeat the member initialisers in the header and must change together
    // with them. Inner is given no default here, and its member starts at 0.
    static const XFieldEntry kFields[] = {
        XSFFloat32Descriptor::Field("Inner", &C::m_inner, 17),
        XSFFloat32Descriptor::Field("Falloff", &C::m_falloff, 18, {.defaultValue = XFieldDefault(1.0f)}),
        XSFFloat32Descriptor::Field("Outer", &C::m_outer, 19, {.defaultValue = XFieldDefault(90.0f)}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XD3dSpotLight, XSpotLight, 0, RegisterD3dSpotLightFields)
