// The lights: the name hash the programmable renderer binds lights by, initial values and
// run-time state, and bodies written by older class versions read by today's classes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "XS/lights/LightNameHash.h"
#include "XS/lights/XD3dSpotLight.h"
#include "XS/nodes/XDataMatrix4f.h"
#include "XS/lights/XDirectionalLight.h"
#include "XS/nodes/XGroup.h"
#include "XS/lights/XLightScope.h"
#include "XS/lights/XOglShadowSpotLight.h"
#include "XS/lights/XPointLight.h"
#include "XS/lights/XPsLight.h"
#include "XS/lights/XSpotLight.h"
#include "XS/textures/XTextureStage.h"
#include "HUX/src/XS/XSOlderArchive.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

bool IsIdentity(const XMatrix4f& m)
{
    return std::memcmp(&m, &kXSIdentityMatrix4f, sizeof(m)) == 0;
}

TEST(XSLightNameHash, FiveThreeEightOneTimesThirtyThreeXorEachByte)
{
    EXPECT_EQ(LightNameHash("A"), 177636u);
    EXPECT_EQ(LightNameHash(""), 0u);
    EXPECT_EQ(LightNameHash(nullptr), 0u);
    EXPECT_EQ(LightNameHash("AB"), (177636u * 33) ^ 66u);
    // Bytes above 127 count as unsigned, and the product wraps in 32 bits.
    uint32_t h = 5381;
    for (unsigned char b : std::string("Sun\xE9Light_Key_Number_Seven"))
        h = (h * 33) ^ b;
    EXPECT_EQ(LightNameHash("Sun\xE9Light_Key_Number_Seven"), h);
}

TEST(XSLights, APsLightKeepsItsHashOfTheNameCurrentOnRequest)
{
    HuxPtr<XPsLight> light = Make<XPsLight>();
    EXPECT_EQ(light->m_lightNameHash, 0u);
    light->m_name = "A";
    light->UpdateLightNameHash();
    EXPECT_EQ(light->m_lightNameHash, 177636u);
    EXPECT_STREQ(static_cast<const char*>(light->GetName()), "A");
}

TEST(XSLights, InitialValues)
{
    HuxPtr<XOglShadowSpotLight> shadow = Make<XOglShadowSpotLight>();
    EXPECT_TRUE(shadow->m_enable);
    EXPECT_EQ(shadow->m_diffuseColor.g, 1.0f);
    EXPECT_EQ(shadow->m_intensity, 1.0f);
    EXPECT_EQ(shadow->m_constantAttenuation, 1.0f);
    EXPECT_EQ(shadow->m_cutoff, 90.0f);
    EXPECT_EQ(shadow->m_shadowAngle, 20);
    EXPECT_EQ(shadow->m_farClip, 10000.0f);
    EXPECT_EQ(shadow->m_offsetUnits, 2.0f);
    EXPECT_TRUE(shadow->m_drawShadows);
    EXPECT_EQ(shadow->m_runtimeValue, 0xFFFFFFFFu);
    EXPECT_TRUE(IsIdentity(shadow->m_shadowCameraProjection));
    EXPECT_TRUE(IsIdentity(shadow->m_capturedTransform));

    HuxPtr<XD3dSpotLight> d3d = Make<XD3dSpotLight>();
    EXPECT_EQ(d3d->m_falloff, 1.0f);
    EXPECT_EQ(d3d->m_outer, 90.0f);

    HuxPtr<XPsLight> ps = Make<XPsLight>();
    EXPECT_EQ(ps->m_cutoff, -1.0f);
    EXPECT_EQ(ps->m_radius, -1.0f);
    EXPECT_TRUE(ps->m_isDirectional);
    EXPECT_EQ(ps->m_backColour.b, 1.0f);
    EXPECT_EQ(ps->m_ambientColour.r, 0.0f);
}

TEST(XSLights, RuntimeFieldsReadBackAsTheyWereMade)
{
    HuxPtr<XPsLight> light = Make<XPsLight>();
    light->m_name = "Key";
    light->m_inScope = true;
    light->m_lightNameHash = 99;
    light->m_capturedTransform.m[3][0] = 5.0f;
    light->m_intensity = 3.0f;
    HuxPtr<XPsLight> copy = RoundTrip<XPsLight>(light);
    ASSERT_NE(copy.Get(), nullptr);
    EXPECT_EQ(copy->m_intensity, 3.0f);
    EXPECT_FALSE(copy->m_inScope);
    EXPECT_EQ(copy->m_lightNameHash, 0u);
    EXPECT_TRUE(IsIdentity(copy->m_capturedTransform));

    HuxPtr<XOglShadowSpotLight> shadow = Make<XOglShadowSpotLight>();
    shadow->m_bufferApiHandle = 12;
    shadow->m_shaderTransform.m[0][0] = 2.0f;
    shadow->m_shadowWidth = 512;
    HuxPtr<XOglShadowSpotLight> read = RoundTrip<XOglShadowSpotLight>(shadow);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(read->m_shadowWidth, 512);
    EXPECT_EQ(read->m_bufferApiHandle, 0u);
    EXPECT_TRUE(IsIdentity(read->m_shaderTransform));
}

TEST(XSLights, ALightOfVersionOneHasFullIntensity)
{
    HuxPtr<XLight> old = Make<XLight>();
    old->m_scoped = true;
    old->m_specularColor = {0.5f, 0.25f, 0.125f};
    old->m_intensity = 0.5f; // not stored by version 1
    old->m_name = "lamp";
    HuxPtr<XLight> light = OlderArchive(old).At(XLight::GetStaticClass(), 1).Read<XLight>();
    ASSERT_NE(light.Get(), nullptr);
    EXPECT_TRUE(light->m_scoped);
    EXPECT_EQ(light->m_specularColor.b, 0.125f);
    EXPECT_EQ(light->m_intensity, 1.0f);
    EXPECT_STREQ(static_cast<const char*>(light->m_name), "lamp");
}

TEST(XSLights, ASpotLightOfVersionOneDropsItsPositionAndDirection)
{
    HuxPtr<XSpotLight> old = Make<XSpotLight>();
    old->m_enable = false;
    old->m_range = 40.0f;
    old->m_quadraticAttenuation = 0.5f;
    old->m_intensity = 0.5f; // not stored by version 1
    old->m_name = "spot";

    // The whole chain is of version 1.
    HuxPtr<XSpotLight> spot = OlderArchive(old)
                                  .At(XLight::GetStaticClass(), 1)
                                  .At(XPointLight::GetStaticClass(), 1)
                                  .At(XSpotLight::GetStaticClass(), 1)
                                  .Dropped<float>("Position", {1.0f, 2.0f, 3.0f})
                                  .Dropped<float>("Direction", {0.0f, -1.0f, 0.0f})
                                  .Read<XSpotLight>();
    ASSERT_NE(spot.Get(), nullptr);
    EXPECT_FALSE(spot->m_enable);
    EXPECT_EQ(spot->m_range, 40.0f);
    EXPECT_EQ(spot->m_quadraticAttenuation, 0.5f);
    EXPECT_EQ(spot->m_intensity, 1.0f);
    EXPECT_STREQ(static_cast<const char*>(spot->m_name), "spot");
}

TEST(XSLights, AShadowSpotLightOfVersionOneHasNoOffsetsAndDropsDirty)
{
    HuxPtr<XOglShadowSpotLight> old = Make<XOglShadowSpotLight>();
    old->m_shadowTextureStage = static_cast<IXSerializable*>(Make<XTextureStage>().Get());
    old->m_shadowWidth = 256;
    old->m_shadowAngle = 45;
    old->m_farClip = 500.0f;
    old->m_offsetFactor = 9.0f; // none of these stored by version 1
    old->m_offsetUnits = 9.0f;
    old->m_drawShadows = false;
    ASSERT_EQ(XContainer::AppendToArrayField(old, XFieldOffsetOf(&XOglShadowSpotLight::m_contributors),
                                             static_cast<IXSerializable*>(Make<XGroup>().Get())),
              S_OK);
    old->m_shadowProjectionMatrix = static_cast<IXSerializable*>(Make<XDataMatrix4f>().Get());
    old->m_cutoff = 30.0f;

    HuxPtr<XOglShadowSpotLight> light = OlderArchive(old)
                                            .At(XOglShadowSpotLight::GetStaticClass(), 1)
                                            .Dropped<uint32_t>("m_BufferApiHandle", {0xABCD})
                                            .Dropped<uint8_t>("Dirty", {1})
                                            .Read<XOglShadowSpotLight>();
    ASSERT_NE(light.Get(), nullptr);
    ASSERT_NE(light->m_shadowTextureStage.Get(), nullptr);
    EXPECT_EQ(light->m_shadowTextureStage->GetClass(), XTextureStage::GetStaticClass());
    EXPECT_EQ(light->m_bufferApiHandle, 0u);
    EXPECT_EQ(light->m_shadowWidth, 256);
    EXPECT_EQ(light->m_shadowAngle, 45);
    EXPECT_EQ(light->m_farClip, 500.0f);
    EXPECT_EQ(light->m_offsetFactor, 2.0f);
    EXPECT_EQ(light->m_offsetUnits, 2.0f);
    EXPECT_TRUE(light->m_drawShadows);
    ASSERT_NE(light->m_shadowProjectionMatrix.Get(), nullptr);
    EXPECT_EQ(light->m_shadowProjectionMatrix->GetClass(), XDataMatrix4f::GetStaticClass());
    EXPECT_EQ(light->m_contributors.GetCount(), 0u);
    EXPECT_EQ(light->m_cutoff, 30.0f);
}

TEST(XSLights, AShadowSpotLightOfVersionTwoDropsTheOldHandle)
{
    HuxPtr<XOglShadowSpotLight> old = Make<XOglShadowSpotLight>();
    old->m_shadowHeight = 128;
    old->m_offsetFactor = 4.0f;
    old->m_offsetUnits = 8.0f;
    old->m_drawShadows = false;

    HuxPtr<XOglShadowSpotLight> light = OlderArchive(old)
                                            .At(XOglShadowSpotLight::GetStaticClass(), 2)
                                            .Dropped<uint32_t>("m_BufferApiHandle", {0xABCD})
                                            .Read<XOglShadowSpotLight>();
    ASSERT_NE(light.Get(), nullptr);
    EXPECT_EQ(light->m_shadowHeight, 128);
    EXPECT_EQ(light->m_offsetFactor, 4.0f);
    EXPECT_EQ(light->m_offsetUnits, 8.0f);
    EXPECT_FALSE(light->m_drawShadows);
    EXPECT_EQ(light->m_bufferApiHandle, 0u);
}

TEST(XSLights, OnlyVersionFourCarriesContributors)
{
    HuxPtr<XOglShadowSpotLight> light = Make<XOglShadowSpotLight>();
    HuxPtr<XGroup> caster = Make<XGroup>();
    ASSERT_EQ(XContainer::AppendToArrayField(light, XFieldOffsetOf(&XOglShadowSpotLight::m_contributors),
                                             static_cast<IXSerializable*>(caster.Get())),
              S_OK);
    HuxPtr<XOglShadowSpotLight> copy = RoundTrip<XOglShadowSpotLight>(light);
    ASSERT_NE(copy.Get(), nullptr);
    ASSERT_EQ(copy->m_contributors.GetCount(), 1u);
    EXPECT_EQ(copy->m_contributors.GetElementsAs<IXSerializable*>()[0]->GetClass(), XGroup::GetStaticClass());
}

TEST(XSLights, APsLightOfVersionTwoGetsTheDefaultsOfVersionThree)
{
    HuxPtr<XPsLight> old = Make<XPsLight>();
    old->m_colour = {0.5f, 0.5f, 0.0f};
    old->m_isDirectional = false;
    old->m_cutoff = 25.0f;
    old->m_exponent = 3.0f;
    old->m_radius = 7.0f; // none of these stored by version 2
    old->m_isBiDirectional = true;
    old->m_backColour = {0.0f, 0.0f, 0.0f};
    old->m_hasAmbient = true;
    old->m_ambientColour = {1.0f, 1.0f, 1.0f};

    HuxPtr<XPsLight> light = OlderArchive(old).At(XPsLight::GetStaticClass(), 2).Read<XPsLight>();
    ASSERT_NE(light.Get(), nullptr);
    EXPECT_EQ(light->m_colour.r, 0.5f);
    EXPECT_FALSE(light->m_isDirectional);
    EXPECT_EQ(light->m_cutoff, 25.0f);
    EXPECT_EQ(light->m_exponent, 3.0f);
    EXPECT_EQ(light->m_radius, -1.0f);
    EXPECT_FALSE(light->m_isBiDirectional);
    EXPECT_EQ(light->m_backColour.r, 1.0f);
    EXPECT_EQ(light->m_backColour.g, 1.0f);
    EXPECT_EQ(light->m_backColour.b, 1.0f);
    EXPECT_FALSE(light->m_hasAmbient);
    EXPECT_EQ(light->m_ambientColour.g, 0.0f);
}

TEST(XSLights, ALightScopeNamesItsLightsAndItsGroup)
{
    HuxPtr<XLightScope> scope = Make<XLightScope>();
    HuxPtr<XDirectionalLight> sun = Make<XDirectionalLight>();
    HuxPtr<XGroup> group = Make<XGroup>();
    ASSERT_EQ(XContainer::AppendToArrayField(scope, XFieldOffsetOf(&XLightScope::m_lights),
                                             static_cast<IXSerializable*>(sun.Get())),
              S_OK);
    scope->m_groupNode = static_cast<IXSerializable*>(group.Get());
    HuxPtr<XLightScope> copy = RoundTrip<XLightScope>(scope);
    ASSERT_NE(copy.Get(), nullptr);
    ASSERT_EQ(copy->m_lights.GetCount(), 1u);
    EXPECT_EQ(copy->m_lights.GetElementsAs<IXSerializable*>()[0]->GetClass(),
              XDirectionalLight::GetStaticClass());
    ASSERT_NE(copy->m_groupNode.Get(), nullptr);
    EXPECT_STREQ(static_cast<const char*>(copy->GetName()), "");
}
} // namespace
