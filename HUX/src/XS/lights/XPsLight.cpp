#include "XS/lights/XPsLight.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/lights/LightNameHash.h"

const CLSID CLSID_XPsLight = {0x8457058F, 0x3B12, 0x46AA, {0xB0, 0x19, 0x47, 0x57, 0x59, 0x36, 0xCC, 0x19}};

namespace
{
const XSFieldAttributes kSchema2("Schema", "2");
const XSFieldAttributes kSchema3("Schema", "3");

HRESULT RegisterPsLightFields(HuxClass* record)
{
    using C = XPsLight;
    static const XFieldRecord kEnable =
        XSFBoolDescriptor::Field("Enable", &C::m_enable, 4, {.defaultValue = XFieldDefault(true)});
    static const XFieldRecord kCapturedTransform = XSFMatrix4fDescriptor::Field(
        "CapturedTransform", &C::m_capturedTransform, 5, {.flags = kXSField_Runtime});
    static const XFieldRecord kInScope =
        XSFBoolDescriptor::Field("InScope", &C::m_inScope, 6, {.flags = kXSField_Runtime});
    static const XFieldRecord kColour = XSFColor3fDescriptor::Field("Colour", &C::m_colour, 7);
    static const XFieldRecord kIntensity =
        XSFFloat32Descriptor::Field("Intensity", &C::m_intensity, 8, {.defaultValue = XFieldDefault(1.0f)});
    static const XFieldRecord kisDirectional = XSFBoolDescriptor::Field(
        "isDirectional", &C::m_isDirectional, 9, {.defaultValue = XFieldDefault(true)});
    static const XFieldRecord kConstantAttenuation = XSFFloat32Descriptor::Field(
        "ConstantAttenuation", &C::m_constantAttenuation, 10, {.defaultValue = XFieldDefault(1.0f)});
    static const XFieldRecord kLinearAttenuation =
        XSFFloat32Descriptor::Field("LinearAttenuation", &C::m_linearAttenuation, 11);
    static const XFieldRecord kQuadraticAttenuation =
        XSFFloat32Descriptor::Field("QuadraticAttenuation", &C::m_quadraticAttenuation, 12);
    static const XFieldRecord kCutoff =
        XSFFloat32Descriptor::Field("Cutoff", &C::m_cutoff, 13, {.defaultValue = XFieldDefault(-1.0f)});
    static const XFieldRecord kExponent =
        XSFFloat32Descriptor::Field("Exponent", &C::m_exponent, 14, {.defaultValue = XFieldDefault(1.0f)});
    static const XFieldRecord kLightNameHash = XSFUint32Descriptor::Field(
        "LightNameHash", &C::m_lightNameHash, 15, {.flags = kXSField_Runtime, .attributes = kSchema2.Get()});
    static const XFieldRecord kRadius = XSFFloat32Descriptor::Field(
        "Radius", &C::m_radius, 16, {.attributes = kSchema3.Get(), .defaultValue = XFieldDefault(-1.0f)});
    static const XFieldRecord kisBiDirectional = XSFBoolDescriptor::Field(
        "isBiDirectional", &C::m_isBiDirectional, 17, {.attributes = kSchema3.Get()});
    static const XFieldRecord kBackColour =
        XSFColor3fDescriptor::Field("BackColour", &C::m_backColour, 18, {.attributes = kSchema3.Get()});
    static const XFieldRecord khasAmbient =
        XSFBoolDescriptor::Field("hasAmbient", &C::m_hasAmbient, 19, {.attributes = kSchema3.Get()});
    static const XFieldRecord kAmbientColour =
        XSFColor3fDescriptor::Field("AmbientColour", &C::m_ambientColour, 20, {.attributes = kSchema3.Get()});

    XSFBoolDescriptor::Add(record, &kEnable);
    if (XSFMatrix4fDescriptor* field = XSFMatrix4fDescriptor::Add(record, &kCapturedTransform))
        field->SetDefault(kXSIdentityMatrix4f);
    XSFBoolDescriptor::Add(record, &kInScope);
    if (XSFColor3fDescriptor* field = XSFColor3fDescriptor::Add(record, &kColour))
        field->SetDefault(C::kWhite);
    XSFFloat32Descriptor::Add(record, &kIntensity);
    XSFBoolDescriptor::Add(record, &kisDirectional);
    XSFFloat32Descriptor::Add(record, &kConstantAttenuation);
    XSFFloat32Descriptor::Add(record, &kLinearAttenuation);
    XSFFloat32Descriptor::Add(record, &kQuadraticAttenuation);
    XSFFloat32Descriptor::Add(record, &kCutoff);
    XSFFloat32Descriptor::Add(record, &kExponent);
    XSFUint32Descriptor::Add(record, &kLightNameHash);
    XSFFloat32Descriptor::Add(record, &kRadius);
    XSFBoolDescriptor::Add(record, &kisBiDirectional);
    if (XSFColor3fDescriptor* field = XSFColor3fDescriptor::Add(record, &kBackColour))
        field->SetDefault(C::kWhite);
    XSFBoolDescriptor::Add(record, &khasAmbient);
    if (XSFColor3fDescriptor* field = XSFColor3fDescriptor::Add(record, &kAmbientColour))
        field->SetDefault(C::kBlack);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XPsLight, XNode, 3, RegisterPsLightFields)

XPsLight::XPsLight()
{
    // A new light's name is empty, so this is 0; whoever names it later applies the same rule.
    UpdateLightNameHash();
}

void XPsLight::UpdateLightNameHash()
{
    m_lightNameHash = LightNameHash(static_cast<const char*>(m_name));
}
