/*
 * Registers the colours, colour sources and specular exponent of XMaterial as nine fields.
 * Equality is the base class's, which goes through the registered fields, so a member added to the
 * class without an entry here would not be compared.
 */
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
    // Indices 0 to 3 are the colours, 4 to 7 their sources in the same order, so a colour's source
    // is at its index plus 4: Specular is 2, SpecularSource 6. A colour is compared even when its
    // source is a vertex colour. Specular and Emissive default to kNoColor, whose alpha is 0,
    // while Diffuse and Ambient have alpha 1.
    static const XFieldEntry kFields[] = {
        XSFColor4fDescriptor::Field("Diffuse", &A::m_diffuse, 0, &A::GetDiffuse, &A::SetDiffuse)
            .Default(A::kDefaultDiffuse),
        XSFColor4fDescriptor::Field("Ambient", &A::m_ambient, 1, &A::GetAmbient, &A::SetAmbient)
            .Default(A::kDefaultAmbient),
        XSFColor4fDescriptor::Field("Specular", &A::m_specular, 2, &A::GetSpecular, &A::SetSpecular)
            .Default(A::kNoColor),
        XSFColor4fDescriptor::Field("Emissive", &A::m_emissive, 3, &A::GetEmissive, &A::SetEmissive)
            .Default(A::kNoColor),
        XSFEnumDescriptor::Field("DiffuseSource", &A::m_diffuseSource, 4, &A::GetDiffuseSource,
                                 &A::SetDiffuseSource, {.subType = &g_SubType_MaterialColorSource}),
        XSFEnumDescriptor::Field("AmbientSource", &A::m_ambientSource, 5, &A::GetAmbientSource,
                                 &A::SetAmbientSource, {.subType = &g_SubType_MaterialColorSource}),
        XSFEnumDescriptor::Field("SpecularSource", &A::m_specularSource, 6, &A::GetSpecularSource,
                                 &A::SetSpecularSource, {.subType = &g_SubType_MaterialColorSource}),
        XSFEnumDescriptor::Field("EmissiveSource", &A::m_emissiveSource, 7, &A::GetEmissiveSource,
                                 &A::SetEmissiveSource, {.subType = &g_SubType_MaterialColorSource}),
        XSFFloat32Descriptor::Field("Power", &A::m_power, 8, &A::GetPower, &A::SetPower),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_ATTRIBUTE_CLASS(XMaterial, XAttribute, 0, RegisterMaterialFields)
