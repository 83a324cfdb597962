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
    static const XFieldRecord kSurfaceTexture = XSFCtrDescriptor::Field(
        "SurfaceTexture", &C::m_surfaceTexture, 3, {.subType = &g_SubType_XTextureMap});
    static const XFieldRecord kRefractionTexture = XSFCtrDescriptor::Field(
        "RefractionTexture", &C::m_refractionTexture, 4, {.subType = &g_SubType_XTextureMap});
    static const XFieldRecord kReflectionTexture = XSFCtrDescriptor::Field(
        "ReflectionTexture", &C::m_reflectionTexture, 5, {.subType = &g_SubType_XTextureMap});
    static const XFieldRecord kOffsetTexture =
        XSFCtrDescriptor::Field("OffsetTexture", &C::m_offsetTexture, 6, {.subType = &g_SubType_XTextureMap});
    static const XFieldRecord kSpecularTexture = XSFCtrDescriptor::Field(
        "SpecularTexture", &C::m_specularTexture, 7, {.subType = &g_SubType_XTextureMap});
    static const XFieldRecord kAttributes =
        XMFCtrDescriptor::Field("Attributes", &C::m_attributes, 8, {.subType = &g_SubType_XAttribute});
    static const XFieldRecord kWaveOffset = XSFFloat32Descriptor::Field("WaveOffset", &C::m_waveOffset, 9);
    static const XFieldRecord kRotation1 = XSFFloat32Descriptor::Field("Rotation1", &C::m_rotation1, 10);
    static const XFieldRecord kRotation2 = XSFFloat32Descriptor::Field("Rotation2", &C::m_rotation2, 11);
    static const XFieldRecord kSurfaceOffsetU =
        XSFFloat32Descriptor::Field("SurfaceOffsetU", &C::m_surfaceOffsetU, 12);
    static const XFieldRecord kSurfaceOffsetV =
        XSFFloat32Descriptor::Field("SurfaceOffsetV", &C::m_surfaceOffsetV, 13);
    XSFCtrDescriptor::Add(record, &kSurfaceTexture);
    XSFCtrDescriptor::Add(record, &kRefractionTexture);
    XSFCtrDescriptor::Add(record, &kReflectionTexture);
    XSFCtrDescriptor::Add(record, &kOffsetTexture);
    XSFCtrDescriptor::Add(record, &kSpecularTexture);
    XMFCtrDescriptor::Add(record, &kAttributes);
    XSFFloat32Descriptor::Add(record, &kWaveOffset);
    XSFFloat32Descriptor::Add(record, &kRotation1);
    XSFFloat32Descriptor::Add(record, &kRotation2);
    XSFFloat32Descriptor::Add(record, &kSurfaceOffsetU);
    XSFFloat32Descriptor::Add(record, &kSurfaceOffsetV);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XWaterShader, XShader, 0, RegisterWaterShaderFields)
