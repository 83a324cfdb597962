/*
 * Registers the range and attenuation fields of XPointLight, together with an entry for the old
 * position so that archives from before version 2 can still be read.
 */
#include "XS/lights/XPointLight.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XPointLight = {
    0x6A673B1F, 0x2756, 0x418C, {0xB3, 0x28, 0xD3, 0xBC, 0x77, 0x13, 0xF3, 0x2F}};

namespace
{
const XSFieldAttributes kObsolete2("Obsolete", "2");

HRESULT RegisterPointLightFields(HuxClass* record)
{
    using C = XPointLight;
    // Position has no member but still counts: kFieldCount adds 5 for four members, and XSpotLight
    // therefore starts at 11 + 5 = 16. Removing the entry would break that numbering.
    static const XFieldEntry kFields[] = {
        XSObsoleteField<XSFCoord3fDescriptor>("Position", 11, kObsolete2),
        XSFFloat32Descriptor::Field("Range", &C::m_range, 12),
        XSFFloat32Descriptor::Field("ConstantAttenuation", &C::m_constantAttenuation, 13,
                                    {.defaultValue = XFieldDefault(1.0f)}),
        XSFFloat32Descriptor::Field("LinearAttenuation", &C::m_linearAttenuation, 14),
        XSFFloat32Descriptor::Field("QuadraticAttenuation", &C::m_quadraticAttenuation, 15),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPointLight, XLight, 2, RegisterPointLightFields)
