// Programmable-pipeline bodies written by older class versions, read by today's classes through
// binary archives: dropped fields (a program's single source text, a light's stored handles, a
// proxy's handle, a font's ASCII map) are read and discarded and the fields after them line up;
// fields added since keep their initial values.
#include <gtest/gtest.h>

#include <initializer_list>

#include "XS/progeometry/XPsMultiTexFont.h"
#include "XS/programs/XPsProg.h"
#include "XS/shaderinstances/XPsProxyTexture.h"
#include "XS/textures/XTextureStage.h"
#include "XS/uniforms/XUniformLightData.h"
#include "HUX/src/XS/XSOlderArchive.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// The ASSERT needs a void function and leaves just this helper: the calling test runs on, and its
// later count checks then fail.
void SetUint16s(HuxArrayRef<HuxArray>& field, std::initializer_list<uint16_t> values)
{
    auto* to = static_cast<uint16_t*>(
        HuxArray::Resize(field.GetField(), uint32_t(values.size()), sizeof(uint16_t), 0));
    ASSERT_NE(to, nullptr);
    for (uint16_t value : values)
        *to++ = value;
}

// The dropped text must vanish without being carried over into m_shaderProgs, and both surviving
// fields hold values other than their initial ones, so a misaligned read would show.
TEST(XSPsVersionedBodies, AProgramOfVersionFiveDropsItsSingleSource)
{
    HuxPtr<XPsProg> old = Make<XPsProg>();
    old->m_srcFileName = "water.cg";
    old->m_infoFlags = 6;
    // The builder is a temporary that lives to the end of this statement; old keeps the root alive
    // while Read writes and reads the archive.
    HuxPtr<XPsProg> program = OlderArchive(old)
                                  .At(XPsProg::GetStaticClass(), 5)
                                  .DroppedText("ShaderProg", "void main() {}")
                                  .Read<XPsProg>();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->m_shaderProgs.GetCount(), 0u);
    EXPECT_STREQ(program->m_srcFileName, "water.cg");
    EXPECT_EQ(program->m_infoFlags, 6u);
}

// The source object holds 6, so reading 0 shows that the body left the field out, not that a zero
// was stored.
TEST(XSPsVersionedBodies, AProgramOfVersionThreeHasNoInfoFlags)
{
    HuxPtr<XPsProg> old = Make<XPsProg>();
    old->m_srcFileName = "sky.cg";
    old->m_infoFlags = 6; // not stored by version 3
    HuxPtr<XPsProg> program =
        OlderArchive(old).At(XPsProg::GetStaticClass(), 3).DroppedText("ShaderProg", "text").Read<XPsProg>();
    ASSERT_NE(program, nullptr);
    EXPECT_STREQ(program->m_srcFileName, "sky.cg");
    EXPECT_EQ(program->m_infoFlags, 0u);
}

// The two names differ on purpose: if "Moon" were stored after all, or the strings slipped by one,
// m_name or m_lightName would come back wrong.
TEST(XSPsVersionedBodies, LightDataOfVersionOneDropsItsStoredHandles)
{
    HuxPtr<XUniformLightData> old = Make<XUniformLightData>();
    old->m_lightIndex = 3;
    old->m_lightName = "Moon"; // not stored by version 1
    old->m_name = "Sun";
    HuxPtr<XUniformLightData> light = OlderArchive(old)
                                          .At(XUniformLightData::GetStaticClass(), 1)
                                          .Dropped<uint32_t>("LightDataHandles", {7, 8, 9})
                                          .Read<XUniformLightData>();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->m_lightIndex, 3u);
    EXPECT_EQ(light->m_lightDataHandles.GetCount(), 0u);
    EXPECT_STREQ(light->m_lightName, "");
    EXPECT_STREQ(light->m_name, "Sun");
}

// The handle is a single field, so its list has exactly one value. The sampling settings point at
// a real stage before writing; a null afterwards can only mean that the reference was not stored.
TEST(XSPsVersionedBodies, AProxyOfVersionOneDropsItsHandleAndHasNoSamplingSettings)
{
    HuxPtr<XPsProxyTexture> old = Make<XPsProxyTexture>();
    old->m_renderCanvasBufferName = "Colour";
    old->m_psParameterName = "diffuseMap";
    old->m_samplingSettings =
        static_cast<IXSerializable*>(Make<XTextureStage>().Get()); // not stored by version 1
    HuxPtr<XPsProxyTexture> proxy = OlderArchive(old)
                                        .At(XPsProxyTexture::GetStaticClass(), 1)
                                        .Dropped<uint32_t>("ApiHandle", {44})
                                        .Read<XPsProxyTexture>();
    ASSERT_NE(proxy, nullptr);
    EXPECT_STREQ(proxy->m_renderCanvasBufferName, "Colour");
    EXPECT_STREQ(proxy->m_psParameterName, "diffuseMap");
    EXPECT_EQ(proxy->m_samplingSettings.Get(), nullptr);
}

// The arrays have different lengths (four ASCII entries, two characters, one kerning value), so a
// count taken from the wrong array would not pass. The ascent lies between arrays and the name is
// checked last, which shows that reading stayed in step to the end.
TEST(XSPsVersionedBodies, APagedFontOfVersionOneDropsItsAsciiMap)
{
    HuxPtr<XPsMultiTexFont> old = Make<XPsMultiTexFont>();
    SetUint16s(old->m_characterMap, {65, 66});
    old->m_ascent = 12.5f;
    SetUint16s(old->m_kerning, {5});
    old->m_name = "Body";
    HuxPtr<XPsMultiTexFont> font = OlderArchive(old)
                                       .At(XPsMultiTexFont::GetStaticClass(), 1)
                                       .Dropped<uint16_t>("AsciiMap", {1, 2, 3, 4})
                                       .Read<XPsMultiTexFont>();
    ASSERT_NE(font, nullptr);
    // This must stop the test on a wrong count, because the next line reads element 1.
    ASSERT_EQ(font->m_characterMap.GetCount(), 2u);
    EXPECT_EQ(font->m_characterMap.GetElementsAs<uint16_t>()[1], 66);
    EXPECT_EQ(font->m_ascent, 12.5f);
    ASSERT_EQ(font->m_kerning.GetCount(), 1u);
    EXPECT_STREQ(font->GetName(), "Body");
}
} // namespace
