/*
 * Registers the cut-off angle and exponent that XOglSpotLight adds to XSpotLight. Neither field
 * carries a version mark, and the class version is 0.
 */
#include "XS/lights/XOglSpotLight.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"

const CLSID CLSID_XOglSpotLight = {
    0xBF5EDC40, 0x8751, 0x4AC2, {0x96, 0x0A, 0x66, 0x6D, 0x97, 0x58, 0xE5, 0xFD}};

namespace
{
HRESULT RegisterOglSpotLightFields(HuxClass* record)
{
    using C = XOglSpotLight;
    // Indices follow the base's obsolete Direction at 16; the shadow spot light continues at 19.
    static const XFieldEntry kFields[] = {
        XSFFloat32Descriptor::Field("Cutoff", &C::m_cutoff, 17, {.defaultValue = XFieldDefault(90.0f)}),
        XSFFloat32Descriptor::Field("Exponent", &C::m_exponent, 18, {.defaultValue = XFieldDefault(1.0f)}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XOglSpotLight, XSpotLight, 0, RegisterOglSpotLightFields)
