/*
 * Registers the shadow-casting spot light's fields on top of those of XOglSpotLight and releases
 * its three references in a set order. The table mixes stored settings, run-time values that the
 * renderer fills and obsolete entries that have no member behind them. Version 4 in the class
 * definition matches the newest schema mark in the table, the one on Contributors.
 */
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
// Obsolete carries the version from which a field is gone, Schema the version that introduced it.
// A field added later needs a mark of its own and a higher class version below.
const XSFieldAttributes kObsolete2("Obsolete", "2");
const XSFieldAttributes kObsolete3("Obsolete", "3");
const XSFieldAttributes kSchema2("Schema", "2");
const XSFieldAttributes kSchema3("Schema", "3");
const XSFieldAttributes kSchema4("Schema", "4");

HRESULT RegisterOglShadowSpotLightFields(HuxClass* record)
{
    using C = XOglShadowSpotLight;
    // Indices run from 19 to 35, following Cutoff and Exponent at 17 and 18 in the base. The
    // obsolete entries hold 20 and 22, so the fields after them keep their numbers. The handle
    // shows a rename: "m_BufferApiHandle" ends at version 3 and "BufferApiHandle" starts there
    // under a new index, so a handle in a version 2 archive is read and dropped. The uint16_t cast
    // on 20 gives the default the same type as its member, where a bare 20 would be an int.
    static const XFieldEntry kFields[] = {
        XSFCtrDescriptor::Field("ShadowTextureStage", &C::m_shadowTextureStage, 19,
                                {.subType = &g_SubType_XTextureStage}),
        XSObsoleteField<XSFUint32Descriptor>("m_BufferApiHandle", 20, kObsolete3),
        XSFUint32Descriptor::Field("BufferApiHandle", &C::m_bufferApiHandle, 21,
                                   {.flags = kXSField_Runtime, .attributes = kSchema3.Get()}),
        XSObsoleteField<XSFBoolDescriptor>("Dirty", 22, kObsolete2),
        XSFUint16Descriptor::Field("ShadowWidth", &C::m_shadowWidth, 23),
        XSFUint16Descriptor::Field("ShadowHeight", &C::m_shadowHeight, 24),
        XSFUint16Descriptor::Field("ShadowAngle", &C::m_shadowAngle, 25,
                                   {.defaultValue = XFieldDefault(uint16_t(20))}),
        XSFFloat32Descriptor::Field("NearClip", &C::m_nearClip, 26, {.defaultValue = XFieldDefault(1.0f)}),
        XSFFloat32Descriptor::Field("FarClip", &C::m_farClip, 27, {.defaultValue = XFieldDefault(10000.0f)}),
        XSFFloat32Descriptor::Field("OffsetFactor", &C::m_offsetFactor, 28,
                                    {.attributes = kSchema2.Get(), .defaultValue = XFieldDefault(2.0f)}),
        XSFFloat32Descriptor::Field("OffsetUnits", &C::m_offsetUnits, 29,
                                    {.attributes = kSchema2.Get(), .defaultValue = XFieldDefault(2.0f)}),
        XSFBoolDescriptor::Field("DrawShadows", &C::m_drawShadows, 30,
                                 {.attributes = kSchema2.Get(), .defaultValue = XFieldDefault(true)}),
        XSFCtrDescriptor::Field("ShadowProjectionMatrix", &C::m_shadowProjectionMatrix, 31,
                                {.subType = &g_SubType_XDataMatrix4f}),
        XMFCtrDescriptor::Field("Contributors", &C::m_contributors, 32,
                                {.subType = &g_SubType_XNode, .attributes = kSchema4.Get()}),
        XSFMatrix4fDescriptor::Field("ShaderTransform", &C::m_shaderTransform, 33,
                                     {.flags = kXSField_Runtime})
            .Default(kXSIdentityMatrix4f),
        XSFMatrix4fDescriptor::Field("ShadowCameraTransform", &C::m_shadowCameraTransform, 34,
                                     {.flags = kXSField_Runtime})
            .Default(kXSIdentityMatrix4f),
        XSFMatrix4fDescriptor::Field("ShadowCameraProjection", &C::m_shadowCameraProjection, 35,
                                     {.flags = kXSField_Runtime})
            .Default(kXSIdentityMatrix4f),
    };
    return XContainerClass::RegisterFields(record, kFields);
}
} // namespace

XS_DEFINE_CONTAINER_CLASS(XOglShadowSpotLight, XOglSpotLight, 4, RegisterOglShadowSpotLightFields)

XOglShadowSpotLight::~XOglShadowSpotLight()
{
    // Without these lines the members would go in reverse declaration order, contributors first
    // and texture stage last. Releasing them here turns that round, and the base class parts are
    // destroyed only afterwards.
    m_shadowTextureStage.Reset();
    m_shadowProjectionMatrix.Reset();
    m_contributors = HuxArrayRef<HuxContainerArray>();
}
