#include "XS/lights/XOglShadowSpotLight.h"

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/core/XSClassRecord.h"
#include "XS/core/XSFieldAttributes.h"
#include "XS/core/XSShaderSubTypes.h"
#include "XS/core/XSSubTypes.h"
#include "XS/core/XSTextureSubTypes.h"

const CLSID CLSID_XOglShadowSpotLight = {
    0x0E84687C, 0x5FF4, 0x496C, {0x9D, 0xDA, 0x5C, 0x33, 0xDF, 0x07, 0x05, 0x9B}};

namespace
{
const XSFieldAttributes kObsolete2("Obsolete", "2");
const XSFieldAttributes kObsolete3("Obsolete", "3");
const XSFieldAttributes kSchema2("Schema", "2");
const XSFieldAttributes kSchema3("Schema", "3");
const XSFieldAttributes kSchema4("Schema", "4");

HRESULT RegisterOglShadowSpotLightFields(HuxClass* record)
{
    using C = XOglShadowSpotLight;
    static const XFieldRecord kShadowTextureStage = XSFCtrDescriptor::Field(
        "ShadowTextureStage", &C::m_shadowTextureStage, 19, {.subType = &g_SubType_XTextureStage});
    static const XFieldRecord kDroppedBufferApiHandle =
        XSObsoleteField("m_BufferApiHandle", 20, XSFUint32Descriptor::Type(), kObsolete3);
    static const XFieldRecord kBufferApiHandle =
        XSFUint32Descriptor::Field("BufferApiHandle", &C::m_bufferApiHandle, 21,
                                   {.flags = kXSField_Runtime, .attributes = kSchema3.Get()});
    static const XFieldRecord kDroppedDirty =
        XSObsoleteField("Dirty", 22, XSFBoolDescriptor::Type(), kObsolete2);
    static const XFieldRecord kShadowWidth = XSFUint16Descriptor::Field("ShadowWidth", &C::m_shadowWidth, 23);
    static const XFieldRecord kShadowHeight =
        XSFUint16Descriptor::Field("ShadowHeight", &C::m_shadowHeight, 24);
    static const XFieldRecord kShadowAngle = XSFUint16Descriptor::Field(
        "ShadowAngle", &C::m_shadowAngle, 25, {.defaultValue = XFieldDefault(uint16_t(20))});
    static const XFieldRecord kNearClip =
        XSFFloat32Descriptor::Field("NearClip", &C::m_nearClip, 26, {.defaultValue = XFieldDefault(1.0f)});
    static const XFieldRecord kFarClip =
        XSFFloat32Descriptor::Field("FarClip", &C::m_farClip, 27, {.defaultValue = XFieldDefault(10000.0f)});
    static const XFieldRecord kOffsetFactor =
        XSFFloat32Descriptor::Field("OffsetFactor", &C::m_offsetFactor, 28,
                                    {.attributes = kSchema2.Get(), .defaultValue = XFieldDefault(2.0f)});
    static const XFieldRecord kOffsetUnits =
        XSFFloat32Descriptor::Field("OffsetUnits", &C::m_offsetUnits, 29,
                                    {.attributes = kSchema2.Get(), .defaultValue = XFieldDefault(2.0f)});
    static const XFieldRecord kDrawShadows =
        XSFBoolDescriptor::Field("DrawShadows", &C::m_drawShadows, 30,
                                 {.attributes = kSchema2.Get(), .defaultValue = XFieldDefault(true)});
    static const XFieldRecord kShadowProjectionMatrix = XSFCtrDescriptor::Field(
        "ShadowProjectionMatrix", &C::m_shadowProjectionMatrix, 31, {.subType = &g_SubType_XDataMatrix4f});
    static const XFieldRecord kContributors = XMFCtrDescriptor::Field(
        "Contributors", &C::m_contributors, 32, {.subType = &g_SubType_XNode, .attributes = kSchema4.Get()});
    static const XFieldRecord kShaderTransform = XSFMatrix4fDescriptor::Field(
        "ShaderTransform", &C::m_shaderTransform, 33, {.flags = kXSField_Runtime});
    static const XFieldRecord kShadowCameraTransform = XSFMatrix4fDescriptor::Field(
        "ShadowCameraTransform", &C::m_shadowCameraTransform, 34, {.flags = kXSField_Runtime});
    static const XFieldRecord kShadowCameraProjection = XSFMatrix4fDescriptor::Field(
        "ShadowCameraProjection", &C::m_shadowCameraProjection, 35, {.flags = kXSField_Runtime});

    XSFCtrDescriptor::Add(record, &kShadowTextureStage);
    XSFUint32Descriptor::Add(record, &kDroppedBufferApiHandle);
    XSFUint32Descriptor::Add(record, &kBufferApiHandle);
    XSFBoolDescriptor::Add(record, &kDroppedDirty);
    XSFUint16Descriptor::Add(record, &kShadowWidth);
    XSFUint16Descriptor::Add(record, &kShadowHeight);
    XSFUint16Descriptor::Add(record, &kShadowAngle);
    XSFFloat32Descriptor::Add(record, &kNearClip);
    XSFFloat32Descriptor::Add(record, &kFarClip);
    XSFFloat32Descriptor::Add(record, &kOffsetFactor);
    XSFFloat32Descriptor::Add(record, &kOffsetUnits);
    XSFBoolDescriptor::Add(record, &kDrawShadows);
    XSFCtrDescriptor::Add(record, &kShadowProjectionMatrix);
    XMFCtrDescriptor::Add(record, &kContributors);
    if (XSFMatrix4fDescriptor* field = XSFMatrix4fDescriptor::Add(record, &kShaderTransform))
        field->SetDefault(kXSIdentityMatrix4f);
    if (XSFMatrix4fDescriptor* field = XSFMatrix4fDescriptor::Add(record, &kShadowCameraTransform))
        field->SetDefault(kXSIdentityMatrix4f);
    if (XSFMatrix4fDescriptor* field = XSFMatrix4fDescriptor::Add(record, &kShadowCameraProjection))
        field->SetDefault(kXSIdentityMatrix4f);
    return XContainerClass::CompleteRegistration(record);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XOglShadowSpotLight, XOglSpotLight, 4, RegisterOglShadowSpotLightFields)

XOglShadowSpotLight::~XOglShadowSpotLight()
{
    m_shadowTextureStage.Reset();
    m_shadowProjectionMatrix.Reset();
    m_contributors = HuxArrayRef<HuxContainerArray>();
}
