/*
 * Registers the fields that the fixed-function lights share and binds each to an XLight member.
 * The class definition at the end ties the registration function to base XNode and version 2, and
 * the function returns the result of RegisterFields unchanged. m_runtimeValue has no entry, so the
 * field system does not know it.
 */
#include "XS/lights/XLight.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"

const CLSID CLSID_XLight = {0xF067D53F, 0xC570, 0x4ED5, {0xBA, 0x90, 0x70, 0xE3, 0xD9, 0xA5, 0x2D, 0x6D}};

namespace
{
const XSFieldAttributes kSchema2("Schema", "2");

HRESULT RegisterLightFields(HuxClass* record)
{
    using C = XLight;
    // Indices 4 to 10 are taken here and derived lights count on from them: 4 + 7 fields makes 11
    // the first index of XPointLight. The defaults repeat the member initialisers in the header,
    // so change both together.
    static const XFieldEntry kFields[] = {
        XSFBoolDescriptor::Field("Enable", &C::m_enable, 4, {.defaultValue = XFieldDefault(true)}),
        XSFBoolDescriptor::Field("Scoped", &C::m_scoped, 5),
        XSFColor3fDescriptor::Field("AmbientColor", &C::m_ambientColor, 6).Default(C::kBlack),
        XSFColor3fDescriptor::Field("DiffuseColor", &C::m_diffuseColor, 7).Default(C::kWhite),
        XSFColor3fDescriptor::Field("SpecularColor", &C::m_specularColor, 8).Default(C::kBlack),
        XSFMatrix4fDescriptor::Field("CapturedTransform", &C::m_capturedTransform, 9,
                                     {.flags = kXSField_Runtime})
            .Default(kXSIdentityMatrix4f),
        XSFFloat32Descriptor::Field("Intensity", &C::m_intensity, 10,
                                    {.attributes = kSchema2.Get(), .defaultValue = XFieldDefault(1.0f)}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XLight, XNode, 2, RegisterLightFields)
