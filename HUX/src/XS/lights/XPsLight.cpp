/*
 * Registers the fields of the single light class for programmable shaders and keeps its name hash.
 * XPsLight derives from XNode directly, so it shares no fields with XLight and numbers its own
 * from 4, even where names such as Enable and Intensity are the same. The constructor computes the
 * hash once; after that it changes only when UpdateLightNameHash is called or the public member is
 * written.
 */
#include "XS/lights/XPsLight.h"

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/lights/LightNameHash.h"

const CLSID CLSID_XPsLight = {0x8457058F, 0x3B12, 0x46AA, {0xB0, 0x19, 0x47, 0x57, 0x59, 0x36, 0xCC, 0x19}};

namespace
{
// Version 2 brought the name hash; version 3 brought the radius, the back side and the ambient
// term.
const XSFieldAttributes kSchema2("Schema", "2");
const XSFieldAttributes kSchema3("Schema", "3");

HRESULT RegisterPsLightFields(HuxClass* record)
{
    using C = XPsLight;
    // Defaults match the member initialisers, and entries without one belong to members that start
    // at zero or false. Cutoff defaults to -1 here but to 90 in XOglSpotLight, so the values of
    // the two classes are not interchangeable. The captured transform, scope flag and name hash
    // are marked run-time because they are worked out while the program runs.
    static const XFieldEntry kFields[] = {
        XSFBoolDescriptor::Field("Enable", &C::m_enable, 4, {.defaultValue = XFieldDefault(true)}),
        XSFMatrix4fDescriptor::Field("CapturedTransform", &C::m_capturedTransform, 5,
                                     {.flags = kXSField_Runtime})
            .Default(kXSIdentityMatrix4f),
        XSFBoolDescriptor::Field("InScope", &C::m_inScope, 6, {.flags = kXSField_Runtime}),
        XSFColor3fDescriptor::Field("Colour", &C::m_colour, 7).Default(C::kWhite),
        XSFFloat32Descriptor::Field("Intensity", &C::m_intensity, 8, {.defaultValue = XFieldDefault(1.0f)}),
        XSFBoolDescriptor::Field("isDirectional", &C::m_isDirectional, 9,
                                 {.defaultValue = XFieldDefault(true)}),
        XSFFloat32Descriptor::Field("ConstantAttenuation", &C::m_constantAttenuation, 10,
                                    {.defaultValue = XFieldDefault(1.0f)}),
        XSFFloat32Descriptor::Field("LinearAttenuation", &C::m_linearAttenuation, 11),
        XSFFloat32Descriptor::Field("QuadraticAttenuation", &C::m_quadraticAttenuation, 12),
        XSFFloat32Descriptor::Field("Cutoff", &C::m_cutoff, 13, {.defaultValue = XFieldDefault(-1.0f)}),
        XSFFloat32Descriptor::Field("Exponent", &C::m_exponent, 14, {.defaultValue = XFieldDefault(1.0f)}),
        XSFUint32Descriptor::Field("LightNameHash", &C::m_lightNameHash, 15,
                                   {.flags = kXSField_Runtime, .attributes = kSchema2.Get()}),
        XSFFloat32Descriptor::Field("Radius", &C::m_radius, 16,
                                    {.attributes = kSchema3.Get(), .defaultValue = XFieldDefault(-1.0f)}),
        XSFBoolDescriptor::Field("isBiDirectional", &C::m_isBiDirectional, 17,
                                 {.attributes = kSchema3.Get()}),
        XSFColor3fDescriptor::Field("BackColour", &C::m_backColour, 18, {.attributes = kSchema3.Get()})
            .Default(C::kWhite),
        XSFBoolDescriptor::Field("hasAmbient", &C::m_hasAmbient, 19, {.attributes = kSchema3.Get()}),
        XSFColor3fDescriptor::Field("AmbientColour", &C::m_ambientColour, 20, {.attributes = kSchema3.Get()})
            .Default(C::kBlack),
    };
    return XContainerClass::RegisterFields(record, kFields);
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
    // The hash depends on nothing but the current text of m_name, so repeated calls are harmless.
    // Renaming a light does not reach this line by itself: until the method is called again, the
    // hash still belongs to the old name.
    m_lightNameHash = LightNameHash(static_cast<const char*>(m_name));
}
