/*
 * Registers the water shader's five texture references, its attribute array and its five floats in
 * one field table, which the class macro ties to the class through the registration function.
 */
#include "XS/environment/XWaterShader.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSShaderSubTypes.h"
#include "XS/core/XSSubTypes.h"

const CLSID CLSID_XWaterShader = {
    0xF240411A, 0x6486, 0x4470, {0xB6, 0x78, 0x4A, 0x28, 0x8B, 0x1A, 0xE6, 0x57}};

namespace
{
HRESULT RegisterWaterShaderFields(HuxClass* record)
{
    using C = XWaterShader;
    // The numbers run from 3 to 13 in the order of the class members. Attributes is the one array,
    // so it alone has the multi-value descriptor and the attribute subtype. The floats declare no
    // default and start at 0 in the class. A new field needs a number not yet used here and a
    // member in the class, since each entry takes a pointer to its member.
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("SurfaceTexture", &C::m_surfaceTexture, 3,
                                {.subType = &g_SubType_XTextureMap}),
        XSFCtrDescriptor::Field("RefractionTexture", &C::m_refractionTexture, 4,
                                {.subType = &g_SubType_XTextureMap}),
        XSFCtrDescriptor::Field("ReflectionTexture", &C::m_reflectionTexture, 5,
                                {.subType = &g_SubType_XTextureMap}),
        XSFCtrDescriptor::Field("OffsetTexture", &C::m_offsetTexture, 6, {.subType = &g_SubType_XTextureMap}),
        XSFCtrDescriptor::Field("SpecularTexture", &C::m_specularTexture, 7,
                                {.subType = &g_SubType_XTextureMap}),
        XMFCtrDescriptor::Field("Attributes", &C::m_attributes, 8, {.subType = &g_SubType_XAttribute}),
        XSFFloat32Descriptor::Field("WaveOffset", &C::m_waveOffset, 9),
        XSFFloat32Descriptor::Field("Rotation1", &C::m_rotation1, 10),
        XSFFloat32Descriptor::Field("Rotation2", &C::m_rotation2, 11),
        XSFFloat32Descriptor::Field("SurfaceOffsetU", &C::m_surfaceOffsetU, 12),
        XSFFloat32Descriptor::Field("SurfaceOffsetV", &C::m_surfaceOffsetV, 13),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XWaterShader, XShader, 0, RegisterWaterShaderFields)
