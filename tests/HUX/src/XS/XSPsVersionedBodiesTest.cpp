// Programmable-pipeline bodies written by older class versions, read by today's classes through
// binary archives: dropped fields (a program's single source text, a light's stored handles, a
// proxy's handle, a font's ASCII map) are read and discarded and the fields after them line up;
// fields added since keep their initial values.
#include <gtest/gtest.h>

#include <initializer_list>

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/programs/XPsProg.h"
#include "XS/shaderinstances/XPsProxyTexture.h"
#include "XS/shaders/XShader.h"
#include "XS/uniforms/XUniform.h"
#include "XS/uniforms/XUniformLightData.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// Stand-ins carry the real class's name and id with an older version; they are never
// registered, so reading what they wrote makes the real class.
constexpr HuxClassDescriptor Describe(const char* name, uint16_t size, const CLSID* id, uint8_t version)
{
    return {name, 0, size, id, nullptr, 0, 0, version, nullptr};
}

void SetUint16s(HuxArrayRef<HuxArray>& field, std::initializer_list<uint16_t> values)
{
    auto* to = static_cast<uint16_t*>(
        HuxArray::Resize(field.GetField(), uint32_t(values.size()), sizeof(uint16_t), 0));
    ASSERT_NE(to, nullptr);
    for (uint16_t value : values)
        *to++ = value;
}

void SetUint32s(HuxArrayRef<HuxArray>& field, std::initializer_list<uint32_t> values)
{
    auto* to = static_cast<uint32_t*>(
        HuxArray::Resize(field.GetField(), uint32_t(values.size()), sizeof(uint32_t), 0));
    ASSERT_NE(to, nullptr);
    for (uint32_t value : values)
        *to++ = value;
}

// XPsProg at version 5 (one source text, InfoFlags) or 3 (neither ApiHandle nor InfoFlags).
template <int Version> class LegacyProg : public XContainer
{
public:
    static XContainerClass* GetStaticClass();
    XString m_shaderProg;
    XString m_srcFileName;
    uint32_t m_infoFlags = 0;
};

template <int Version> HRESULT RegisterProg(HuxClass* record)
{
    using P = LegacyProg<Version>;
    static const XFieldRecord kShaderProg = XSFStringDescriptor::Field("ShaderProg", &P::m_shaderProg, 0);
    static const XFieldRecord kSrcFileName = XSFStringDescriptor::Field("SrcFileName", &P::m_srcFileName, 4);
    static const XFieldRecord kInfoFlags = XSFUint32Descriptor::Field("InfoFlags", &P::m_infoFlags, 5);
    XSFStringDescriptor::Add(record, &kShaderProg);
    XSFStringDescriptor::Add(record, &kSrcFileName);
    if (Version >= 5)
        XSFUint32Descriptor::Add(record, &kInfoFlags);
    return XContainerClass::CompleteRegistration(record);
}

// XUniformLightData at version 1: the stored handle list, the index, no name yet.
class LegacyLightDataV1 : public XUniform
{
public:
    static XContainerClass* GetStaticClass();
    HuxArrayRef<HuxArray> m_handles; // Uint32
    uint32_t m_lightIndex = 0;
};

HRESULT RegisterLightDataV1(HuxClass* record)
{
    using L = LegacyLightDataV1;
    static const XFieldRecord kHandles = XMFUint32Descriptor::Field("LightDataHandles", &L::m_handles, 3);
    static const XFieldRecord kLightIndex = XSFUint32Descriptor::Field("LightIndex", &L::m_lightIndex, 6);
    XMFUint32Descriptor::Add(record, &kHandles);
    XSFUint32Descriptor::Add(record, &kLightIndex);
    return XContainerClass::CompleteRegistration(record);
}

// XPsProxyTexture at version 1: the buffer name and the stored handle.
class LegacyProxyV1 : public XPsTextureReference
{
public:
    static XContainerClass* GetStaticClass();
    XString m_bufferName;
    uint32_t m_apiHandle = 0;
};

HRESULT RegisterProxyV1(HuxClass* record)
{
    using P = LegacyProxyV1;
    static const XFieldRecord kBufferName =
        XSFStringDescriptor::Field("RenderCanvasBufferName", &P::m_bufferName, 3);
    static const XFieldRecord kApiHandle = XSFUint32Descriptor::Field("ApiHandle", &P::m_apiHandle, 4);
    XSFStringDescriptor::Add(record, &kBufferName);
    XSFUint32Descriptor::Add(record, &kApiHandle);
    return XContainerClass::CompleteRegistration(record);
}

// XPsMultiTexFont at version 1: with the ASCII map.
class LegacyPsFontV1 : public XShader
{
public:
    static XContainerClass* GetStaticClass();
    HuxArrayRef<HuxContainerArray> m_fontPages;
    HuxArrayRef<HuxArray> m_asciiMap;     // Uint16
    HuxArrayRef<HuxArray> m_characterMap; // Uint16
    XVector2f m_designScale = {0.0f, 0.0f};
    float m_ascent = 0.0f;
    float m_descent = 0.0f;
    HuxArrayRef<HuxArray> m_kerning; // Uint16
};

HRESULT RegisterPsFontV1(HuxClass* record)
{
    using F = LegacyPsFontV1;
    static const XFieldRecord kFontPages = XMFCtrDescriptor::Field("FontPages", &F::m_fontPages, 3);
    static const XFieldRecord kAsciiMap = XMFUint16Descriptor::Field("AsciiMap", &F::m_asciiMap, 4);
    static const XFieldRecord kCharacterMap =
        XMFUint16Descriptor::Field("CharacterMap", &F::m_characterMap, 5);
    static const XFieldRecord kDesignScale =
        XSFVector2fDescriptor::Field("DesignScale", &F::m_designScale, 6);
    static const XFieldRecord kAscent = XSFFloat32Descriptor::Field("Ascent", &F::m_ascent, 7);
    static const XFieldRecord kDescent = XSFFloat32Descriptor::Field("Descent", &F::m_descent, 8);
    static const XFieldRecord kKerning = XMFUint16Descriptor::Field("Kerning", &F::m_kerning, 9);
    XMFCtrDescriptor::Add(record, &kFontPages);
    XMFUint16Descriptor::Add(record, &kAsciiMap);
    XMFUint16Descriptor::Add(record, &kCharacterMap);
    XSFVector2fDescriptor::Add(record, &kDesignScale);
    XSFFloat32Descriptor::Add(record, &kAscent);
    XSFFloat32Descriptor::Add(record, &kDescent);
    XMFUint16Descriptor::Add(record, &kKerning);
    return XContainerClass::CompleteRegistration(record);
}

constexpr HuxClassDescriptor kProgV5 = Describe("XPsProg", sizeof(LegacyProg<5>), &CLSID_XPsProg, 5);
constexpr HuxClassDescriptor kProgV3 = Describe("XPsProg", sizeof(LegacyProg<3>), &CLSID_XPsProg, 3);
constexpr HuxClassDescriptor kLightDataV1 =
    Describe("XUniformLightData", sizeof(LegacyLightDataV1), &CLSID_XUniformLightData, 1);
constexpr HuxClassDescriptor kProxyV1 =
    Describe("XPsProxyTexture", sizeof(LegacyProxyV1), &CLSID_XPsProxyTexture, 1);
constexpr HuxClassDescriptor kPsFontV1 =
    Describe("XPsMultiTexFont", sizeof(LegacyPsFontV1), &CLSID_XPsMultiTexFont, 1);

XContainerClass g_progV5(&kProgV5, XContainer::GetStaticClass(), &XContainerFactory<LegacyProg<5>>,
                         &RegisterProg<5>);
XContainerClass g_progV3(&kProgV3, XContainer::GetStaticClass(), &XContainerFactory<LegacyProg<3>>,
                         &RegisterProg<3>);
XContainerClass g_lightDataV1(&kLightDataV1, XUniform::GetStaticClass(),
                              &XContainerFactory<LegacyLightDataV1>, &RegisterLightDataV1);
XContainerClass g_proxyV1(&kProxyV1, XPsTextureReference::GetStaticClass(), &XContainerFactory<LegacyProxyV1>,
                          &RegisterProxyV1);
XContainerClass g_psFontV1(&kPsFontV1, XShader::GetStaticClass(), &XContainerFactory<LegacyPsFontV1>,
                           &RegisterPsFontV1);

template <> XContainerClass* LegacyProg<5>::GetStaticClass()
{
    return &g_progV5;
}
template <> XContainerClass* LegacyProg<3>::GetStaticClass()
{
    return &g_progV3;
}
XContainerClass* LegacyLightDataV1::GetStaticClass()
{
    return &g_lightDataV1;
}
XContainerClass* LegacyProxyV1::GetStaticClass()
{
    return &g_proxyV1;
}
XContainerClass* LegacyPsFontV1::GetStaticClass()
{
    return &g_psFontV1;
}

TEST(XSPsVersionedBodies, AProgramOfVersionFiveDropsItsSingleSource)
{
    HuxPtr<LegacyProg<5>> old = Make<LegacyProg<5>>();
    old->m_shaderProg = "void main() {}";
    old->m_srcFileName = "water.cg";
    old->m_infoFlags = 6;
    HuxPtr<XPsProg> program = RoundTrip<XPsProg>(old);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->m_shaderProgs.GetCount(), 0u);
    EXPECT_STREQ(program->m_srcFileName, "water.cg");
    EXPECT_EQ(program->m_infoFlags, 6u);
}

TEST(XSPsVersionedBodies, AProgramOfVersionThreeHasNoInfoFlags)
{
    HuxPtr<LegacyProg<3>> old = Make<LegacyProg<3>>();
    old->m_shaderProg = "text";
    old->m_srcFileName = "sky.cg";
    HuxPtr<XPsProg> program = RoundTrip<XPsProg>(old);
    ASSERT_NE(program, nullptr);
    EXPECT_STREQ(program->m_srcFileName, "sky.cg");
    EXPECT_EQ(program->m_infoFlags, 0u);
}

TEST(XSPsVersionedBodies, LightDataOfVersionOneDropsItsStoredHandles)
{
    HuxPtr<LegacyLightDataV1> old = Make<LegacyLightDataV1>();
    SetUint32s(old->m_handles, {7, 8, 9});
    old->m_lightIndex = 3;
    old->m_name = "Sun";
    HuxPtr<XUniformLightData> light = RoundTrip<XUniformLightData>(old);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->m_lightIndex, 3u);
    EXPECT_EQ(light->m_lightDataHandles.GetCount(), 0u);
    EXPECT_STREQ(light->m_lightName, "");
    EXPECT_STREQ(light->m_name, "Sun");
}

TEST(XSPsVersionedBodies, AProxyOfVersionOneDropsItsHandleAndHasNoSamplingSettings)
{
    HuxPtr<LegacyProxyV1> old = Make<LegacyProxyV1>();
    old->m_bufferName = "Colour";
    old->m_apiHandle = 44;
    old->m_psParameterName = "diffuseMap";
    HuxPtr<XPsProxyTexture> proxy = RoundTrip<XPsProxyTexture>(old);
    ASSERT_NE(proxy, nullptr);
    EXPECT_STREQ(proxy->m_renderCanvasBufferName, "Colour");
    EXPECT_STREQ(proxy->m_psParameterName, "diffuseMap");
    EXPECT_EQ(proxy->m_samplingSettings.Get(), nullptr);
}

TEST(XSPsVersionedBodies, APagedFontOfVersionOneDropsItsAsciiMap)
{
    HuxPtr<LegacyPsFontV1> old = Make<LegacyPsFontV1>();
    SetUint16s(old->m_asciiMap, {1, 2, 3, 4});
    SetUint16s(old->m_characterMap, {65, 66});
    old->m_ascent = 12.5f;
    SetUint16s(old->m_kerning, {5});
    old->m_name = "Body";
    HuxPtr<XPsMultiTexFont> font = RoundTrip<XPsMultiTexFont>(old);
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->m_characterMap.GetCount(), 2u);
    EXPECT_EQ(font->m_characterMap.GetElementsAs<uint16_t>()[1], 66);
    EXPECT_EQ(font->m_ascent, 12.5f);
    ASSERT_EQ(font->m_kerning.GetCount(), 1u);
    EXPECT_STREQ(font->GetName(), "Body");
}
} // namespace
