#include "XS/attributes/XMaterial.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSAttributeClassRecord.h"

const CLSID CLSID_XMaterial = {0x38CC48EC, 0x6CAF, 0x41FD, {0xB7, 0x4E, 0xED, 0x5C, 0x9E, 0x61, 0x0B, 0xAE}};

namespace
{
HRESULT RegisterMaterialFields(HuxClass* record)
{
    using A = XMaterial;
    static const XFieldRecord kDiffuse =
        XSFColor4fDescriptor::Field("Diffuse", &A::m_diffuse, 0, &A::GetDiffuse, &A::SetDiffuse);
    static const XFieldRecord kAmbient =
        XSFColor4fDescriptor::Field("Ambient", &A::m_ambient, 1, &A::GetAmbient, &A::SetAmbient);
    static const XFieldRecord kSpecular =
        XSFColor4fDescriptor::Field("Specular", &A::m_specular, 2, &A::GetSpecular, &A::SetSpecular);
    static const XFieldRecord kEmissive =
        XSFColor4fDescriptor::Field("Emissive", &A::m_emissive, 3, &A::GetEmissive, &A::SetEmissive);
    static const XFieldRecord kDiffuseSource =
        XSFEnumDescriptor::Field("DiffuseSource", &A::m_diffuseSource, 4, &A::GetDiffuseSource,
                                 &A::SetDiffuseSource, {.subType = &g_SubType_MaterialColorSource});
    static const XFieldRecord kAmbientSource =
        XSFEnumDescriptor::Field("AmbientSource", &A::m_ambientSource, 5, &A::GetAmbientSource,
                                 &A::SetAmbientSource, {.subType = &g_SubType_MaterialColorSource});
    static const XFieldRecord kSpecularSource =
        XSFEnumDescriptor::Field("SpecularSource", &A::m_specularSource, 6, &A::GetSpecularSource,
                                 &A::SetSpecularSource, {.subType = &g_SubType_MaterialColorSource});
    static const XFieldRecord kEmissiveSource =
        XSFEnumDescriptor::Field("EmissiveSource", &A::m_emissiveSource, 7, &A::GetEmissiveSource,
                                 &A::SetEmissiveSource, {.subType = &g_SubType_MaterialColorSource});
    static const XFieldRecord kPower =
        XSFFloat32Descriptor::Field("Power", &A::m_power, 8, &A::GetPower, &A::SetPower);

    if (XSFColor4fDescriptor* field = XSFColor4fDescriptor::Add(record, &kDiffuse))
        field->SetDefault(A::kDefaultDiffuse);
    if (XSFColor4fDescriptor* field = XSFColor4fDescriptor::Add(record, &kAmbient))
        field->SetDefault(A::kDefaultAmbient);
    if (XSFColor4fDescriptor* field = XSFColor4fDescriptor::Add(record, &kSpecular))
        field->SetDefault(A::kNoColor);
    if (XSFColor4fDescriptor* field = XSFColor4fDescriptor::Add(record, &kEmissive))
        field->SetDefault(A::kNoColor);
    XSFEnumDescriptor::Add(record, &kDiffuseSource);
    XSFEnumDescriptor::Add(record, &kAmbientSource);
    XSFEnumDescriptor::Add(record, &kSpecularSource);
    XSFEnumDescriptor::Add(record, &kEmissiveSource);
    XSFFloat32Descriptor::Add(record, &kPower);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XMaterial, XAttribute, 0, RegisterMaterialFields)
