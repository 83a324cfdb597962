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
    static const XFieldRecord kEnable =
        XSFBoolDescriptor::Field("Enable", &C::m_enable, 4, {.defaultValue = XFieldDefault(true)});
    static const XFieldRecord kScoped = XSFBoolDescriptor::Field("Scoped", &C::m_scoped, 5);
    static const XFieldRecord kAmbientColor =
        XSFColor3fDescriptor::Field("AmbientColor", &C::m_ambientColor, 6);
    static const XFieldRecord kDiffuseColor =
        XSFColor3fDescriptor::Field("DiffuseColor", &C::m_diffuseColor, 7);
    static const XFieldRecord kSpecularColor =
        XSFColor3fDescriptor::Field("SpecularColor", &C::m_specularColor, 8);
    static const XFieldRecord kCapturedTransform = XSFMatrix4fDescriptor::Field(
        "CapturedTransform", &C::m_capturedTransform, 9, {.flags = kXSField_Runtime});
    static const XFieldRecord kIntensity =
        XSFFloat32Descriptor::Field("Intensity", &C::m_intensity, 10,
                                    {.attributes = kSchema2.Get(), .defaultValue = XFieldDefault(1.0f)});

    XSFBoolDescriptor::Add(record, &kEnable);
    XSFBoolDescriptor::Add(record, &kScoped);
    if (XSFColor3fDescriptor* field = XSFColor3fDescriptor::Add(record, &kAmbientColor))
        field->SetDefault(C::kBlack);
    if (XSFColor3fDescriptor* field = XSFColor3fDescriptor::Add(record, &kDiffuseColor))
        field->SetDefault(C::kWhite);
    if (XSFColor3fDescriptor* field = XSFColor3fDescriptor::Add(record, &kSpecularColor))
        field->SetDefault(C::kBlack);
    if (XSFMatrix4fDescriptor* field = XSFMatrix4fDescriptor::Add(record, &kCapturedTransform))
        field->SetDefault(kXSIdentityMatrix4f);
    XSFFloat32Descriptor::Add(record, &kIntensity);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XLight, XNode, 2, RegisterLightFields)
