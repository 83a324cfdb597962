#include "HUX/src/XS/lights/XSLightLegacyWriters.h"

#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/lights/XLight.h"
#include "XS/lights/XOglShadowSpotLight.h"
#include "XS/lights/XPointLight.h"
#include "XS/lights/XPsLight.h"
#include "XS/lights/XSpotLight.h"
#include "XS/textures/XSlTextureMap.h"
#include "XS/textures/XTextureStage.h"

namespace XSTest
{
namespace
{
HRESULT RegisterLightV1(HuxClass* record)
{
    using L = LegacyLightV1;
    static const XFieldRecord kEnable = XSFBoolDescriptor::Field("Enable", &L::m_enable, 4);
    static const XFieldRecord kScoped = XSFBoolDescriptor::Field("Scoped", &L::m_scoped, 5);
    static const XFieldRecord kAmbient = XSFColor3fDescriptor::Field("AmbientColor", &L::m_ambientColor, 6);
    static const XFieldRecord kDiffuse = XSFColor3fDescriptor::Field("DiffuseColor", &L::m_diffuseColor, 7);
    static const XFieldRecord kSpecular =
        XSFColor3fDescriptor::Field("SpecularColor", &L::m_specularColor, 8);
    XSFBoolDescriptor::Add(record, &kEnable);
    XSFBoolDescriptor::Add(record, &kScoped);
    XSFColor3fDescriptor::Add(record, &kAmbient);
    XSFColor3fDescriptor::Add(record, &kDiffuse);
    XSFColor3fDescriptor::Add(record, &kSpecular);
    return XContainerClass::CompleteRegistration(record);
}

HRESULT RegisterPointLightV1(HuxClass* record)
{
    using L = LegacyPointLightV1;
    static const XFieldRecord kPosition = XSFCoord3fDescriptor::Field("Position", &L::m_position, 11);
    static const XFieldRecord kRange = XSFFloat32Descriptor::Field("Range", &L::m_range, 12);
    static const XFieldRecord kConstant =
        XSFFloat32Descriptor::Field("ConstantAttenuation", &L::m_constantAttenuation, 13);
    static const XFieldRecord kLinear =
        XSFFloat32Descriptor::Field("LinearAttenuation", &L::m_linearAttenuation, 14);
    static const XFieldRecord kQuadratic =
        XSFFloat32Descriptor::Field("QuadraticAttenuation", &L::m_quadraticAttenuation, 15);
    XSFCoord3fDescriptor::Add(record, &kPosition);
    XSFFloat32Descriptor::Add(record, &kRange);
    XSFFloat32Descriptor::Add(record, &kConstant);
    XSFFloat32Descriptor::Add(record, &kLinear);
    XSFFloat32Descriptor::Add(record, &kQuadratic);
    return XContainerClass::CompleteRegistration(record);
}

HRESULT RegisterSpotLightV1(HuxClass* record)
{
    static const XFieldRecord kDirection =
        XSFVector3fDescriptor::Field("Direction", &LegacySpotLightV1::m_direction, 16);
    XSFVector3fDescriptor::Add(record, &kDirection);
    return XContainerClass::CompleteRegistration(record);
}

template <int Version> HRESULT RegisterShadowSpotLight(HuxClass* record)
{
    using L = LegacyShadowSpotLight<Version>;
    static const XFieldRecord kStage =
        XSFCtrDescriptor::Field("ShadowTextureStage", &L::m_shadowTextureStage, 19);
    static const XFieldRecord kOldHandle =
        XSFUint32Descriptor::Field("m_BufferApiHandle", &L::m_oldBufferHandle, 20);
    static const XFieldRecord kDirty = XSFBoolDescriptor::Field("Dirty", &L::m_dirty, 22);
    static const XFieldRecord kWidth = XSFUint16Descriptor::Field("ShadowWidth", &L::m_shadowWidth, 23);
    static const XFieldRecord kHeight = XSFUint16Descriptor::Field("ShadowHeight", &L::m_shadowHeight, 24);
    static const XFieldRecord kAngle = XSFUint16Descriptor::Field("ShadowAngle", &L::m_shadowAngle, 25);
    static const XFieldRecord kNear = XSFFloat32Descriptor::Field("NearClip", &L::m_nearClip, 26);
    static const XFieldRecord kFar = XSFFloat32Descriptor::Field("FarClip", &L::m_farClip, 27);
    static const XFieldRecord kFactor = XSFFloat32Descriptor::Field("OffsetFactor", &L::m_offsetFactor, 28);
    static const XFieldRecord kUnits = XSFFloat32Descriptor::Field("OffsetUnits", &L::m_offsetUnits, 29);
    static const XFieldRecord kDraw = XSFBoolDescriptor::Field("DrawShadows", &L::m_drawShadows, 30);
    static const XFieldRecord kProjection =
        XSFCtrDescriptor::Field("ShadowProjectionMatrix", &L::m_shadowProjectionMatrix, 31);
    XSFCtrDescriptor::Add(record, &kStage);
    XSFUint32Descriptor::Add(record, &kOldHandle);
    if (Version < 2)
        XSFBoolDescriptor::Add(record, &kDirty);
    XSFUint16Descriptor::Add(record, &kWidth);
    XSFUint16Descriptor::Add(record, &kHeight);
    XSFUint16Descriptor::Add(record, &kAngle);
    XSFFloat32Descriptor::Add(record, &kNear);
    XSFFloat32Descriptor::Add(record, &kFar);
    if (Version >= 2)
    {
        XSFFloat32Descriptor::Add(record, &kFactor);
        XSFFloat32Descriptor::Add(record, &kUnits);
        XSFBoolDescriptor::Add(record, &kDraw);
    }
    XSFCtrDescriptor::Add(record, &kProjection);
    return XContainerClass::CompleteRegistration(record);
}

HRESULT RegisterPsLightV2(HuxClass* record)
{
    using L = LegacyPsLightV2;
    static const XFieldRecord kEnable = XSFBoolDescriptor::Field("Enable", &L::m_enable, 4);
    static const XFieldRecord kColour = XSFColor3fDescriptor::Field("Colour", &L::m_colour, 7);
    static const XFieldRecord kIntensity = XSFFloat32Descriptor::Field("Intensity", &L::m_intensity, 8);
    static const XFieldRecord kDirectional =
        XSFBoolDescriptor::Field("isDirectional", &L::m_isDirectional, 9);
    static const XFieldRecord kConstant =
        XSFFloat32Descriptor::Field("ConstantAttenuation", &L::m_constantAttenuation, 10);
    static const XFieldRecord kLinear =
        XSFFloat32Descriptor::Field("LinearAttenuation", &L::m_linearAttenuation, 11);
    static const XFieldRecord kQuadratic =
        XSFFloat32Descriptor::Field("QuadraticAttenuation", &L::m_quadraticAttenuation, 12);
    static const XFieldRecord kCutoff = XSFFloat32Descriptor::Field("Cutoff", &L::m_cutoff, 13);
    static const XFieldRecord kExponent = XSFFloat32Descriptor::Field("Exponent", &L::m_exponent, 14);
    XSFBoolDescriptor::Add(record, &kEnable);
    XSFColor3fDescriptor::Add(record, &kColour);
    XSFFloat32Descriptor::Add(record, &kIntensity);
    XSFBoolDescriptor::Add(record, &kDirectional);
    XSFFloat32Descriptor::Add(record, &kConstant);
    XSFFloat32Descriptor::Add(record, &kLinear);
    XSFFloat32Descriptor::Add(record, &kQuadratic);
    XSFFloat32Descriptor::Add(record, &kCutoff);
    XSFFloat32Descriptor::Add(record, &kExponent);
    return XContainerClass::CompleteRegistration(record);
}

template <int Version> HRESULT RegisterTextureStage(HuxClass* record)
{
    using S = LegacyTextureStage<Version>;
    static const XFieldRecord kAnisotropy =
        XSFFloat32Descriptor::Field("MaxAnisotropy", &S::m_maxAnisotropy, 1);
    static const XFieldRecord kFourCC = XSFUint32Descriptor::Field("FourCC", &S::m_fourCC, 2);
    static const XFieldRecord kEnable = XSFBoolDescriptor::Field("Enable", &S::m_enable, 3);
    static const XFieldRecord kTexCoord = XSFUint8Descriptor::Field("TexCoordIndex", &S::m_texCoordIndex, 4);
    static const XFieldRecord kMaxMip = XSFUint8Descriptor::Field("MaxMipMapLevel", &S::m_maxMipMapLevel, 5);
    static const XFieldRecord kAddressS =
        XSFEnumDescriptor::Field("AddressModeS", &S::m_addressModeS, 6, {.subType = &g_SubType_AddressMode});
    static const XFieldRecord kAddressT =
        XSFEnumDescriptor::Field("AddressModeT", &S::m_addressModeT, 7, {.subType = &g_SubType_AddressMode});
    static const XFieldRecord kMag =
        XSFEnumDescriptor::Field("MagFilter", &S::m_magFilter, 8, {.subType = &g_SubType_FilterMode});
    static const XFieldRecord kMin =
        XSFEnumDescriptor::Field("MinFilter", &S::m_minFilter, 9, {.subType = &g_SubType_FilterMode});
    static const XFieldRecord kMip =
        XSFEnumDescriptor::Field("MipFilter", &S::m_mipFilter, 10, {.subType = &g_SubType_FilterMode});
    static const XFieldRecord kMatrix = XSFMatrix4fDescriptor::Field("Matrix", &S::m_matrix, 11);
    static const XFieldRecord kGen = XSFCtrDescriptor::Field("TextureGen", &S::m_textureGen, 12);
    XSFFloat32Descriptor::Add(record, &kAnisotropy);
    if (Version < 2)
        XSFUint32Descriptor::Add(record, &kFourCC);
    XSFBoolDescriptor::Add(record, &kEnable);
    XSFUint8Descriptor::Add(record, &kTexCoord);
    if (Version < 2)
        XSFUint8Descriptor::Add(record, &kMaxMip);
    XSFEnumDescriptor::Add(record, &kAddressS);
    XSFEnumDescriptor::Add(record, &kAddressT);
    XSFEnumDescriptor::Add(record, &kMag);
    XSFEnumDescriptor::Add(record, &kMin);
    XSFEnumDescriptor::Add(record, &kMip);
    if (Version < 2)
        XSFMatrix4fDescriptor::Add(record, &kMatrix);
    else
        XSFCtrDescriptor::Add(record, &kGen);
    return XContainerClass::CompleteRegistration(record);
}

HRESULT RegisterSlTextureMapV1(HuxClass* record)
{
    static const XFieldRecord kName =
        XSFStringDescriptor::Field("SlName", &LegacySlTextureMapV1::m_slName, 16);
    XSFStringDescriptor::Add(record, &kName);
    return XContainerClass::CompleteRegistration(record);
}

template <class T> constexpr HuxClassDescriptor Describe(const char* name, const CLSID* id, uint8_t version)
{
    return {name, 0, sizeof(T), id, nullptr, 0, 0, version, nullptr};
}

constexpr HuxClassDescriptor kLightV1 = Describe<LegacyLightV1>("XLight", &CLSID_XLight, 1);
constexpr HuxClassDescriptor kPointLightV1 =
    Describe<LegacyPointLightV1>("XPointLight", &CLSID_XPointLight, 1);
constexpr HuxClassDescriptor kSpotLightV1 = Describe<LegacySpotLightV1>("XSpotLight", &CLSID_XSpotLight, 1);
constexpr HuxClassDescriptor kShadowV1 =
    Describe<LegacyShadowSpotLight<1>>("XOglShadowSpotLight", &CLSID_XOglShadowSpotLight, 1);
constexpr HuxClassDescriptor kShadowV2 =
    Describe<LegacyShadowSpotLight<2>>("XOglShadowSpotLight", &CLSID_XOglShadowSpotLight, 2);
constexpr HuxClassDescriptor kPsLightV2 = Describe<LegacyPsLightV2>("XPsLight", &CLSID_XPsLight, 2);
constexpr HuxClassDescriptor kStageV1 =
    Describe<LegacyTextureStage<1>>("XTextureStage", &CLSID_XTextureStage, 1);
constexpr HuxClassDescriptor kStageV2 =
    Describe<LegacyTextureStage<2>>("XTextureStage", &CLSID_XTextureStage, 2);
constexpr HuxClassDescriptor kSlMapV1 =
    Describe<LegacySlTextureMapV1>("XSlTextureMap", &CLSID_XSlTextureMap, 1);

XContainerClass g_lightV1(&kLightV1, XNode::GetStaticClass(), &XContainerFactory<LegacyLightV1>,
                          &RegisterLightV1);
XContainerClass g_pointLightV1(&kPointLightV1, &g_lightV1, &XContainerFactory<LegacyPointLightV1>,
                               &RegisterPointLightV1);
XContainerClass g_spotLightV1(&kSpotLightV1, &g_pointLightV1, &XContainerFactory<LegacySpotLightV1>,
                              &RegisterSpotLightV1);
XContainerClass g_shadowV1(&kShadowV1, XOglSpotLight::GetStaticClass(),
                           &XContainerFactory<LegacyShadowSpotLight<1>>, &RegisterShadowSpotLight<1>);
XContainerClass g_shadowV2(&kShadowV2, XOglSpotLight::GetStaticClass(),
                           &XContainerFactory<LegacyShadowSpotLight<2>>, &RegisterShadowSpotLight<2>);
XContainerClass g_psLightV2(&kPsLightV2, XNode::GetStaticClass(), &XContainerFactory<LegacyPsLightV2>,
                            &RegisterPsLightV2);
XContainerClass g_stageV1(&kStageV1, XContainer::GetStaticClass(), &XContainerFactory<LegacyTextureStage<1>>,
                          &RegisterTextureStage<1>);
XContainerClass g_stageV2(&kStageV2, XContainer::GetStaticClass(), &XContainerFactory<LegacyTextureStage<2>>,
                          &RegisterTextureStage<2>);
XContainerClass g_slMapV1(&kSlMapV1, XOglTextureMap::GetStaticClass(),
                          &XContainerFactory<LegacySlTextureMapV1>, &RegisterSlTextureMapV1);
} // namespace

XContainerClass* LegacyLightV1::GetStaticClass()
{
    return &g_lightV1;
}
XContainerClass* LegacyPointLightV1::GetStaticClass()
{
    return &g_pointLightV1;
}
XContainerClass* LegacySpotLightV1::GetStaticClass()
{
    return &g_spotLightV1;
}
template <> XContainerClass* LegacyShadowSpotLight<1>::GetStaticClass()
{
    return &g_shadowV1;
}
template <> XContainerClass* LegacyShadowSpotLight<2>::GetStaticClass()
{
    return &g_shadowV2;
}
XContainerClass* LegacyPsLightV2::GetStaticClass()
{
    return &g_psLightV2;
}
template <> XContainerClass* LegacyTextureStage<1>::GetStaticClass()
{
    return &g_stageV1;
}
template <> XContainerClass* LegacyTextureStage<2>::GetStaticClass()
{
    return &g_stageV2;
}
XContainerClass* LegacySlTextureMapV1::GetStaticClass()
{
    return &g_slMapV1;
}
} // namespace XSTest
