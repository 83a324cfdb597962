// Texture stages, maps and placements: initial values, the placement matrix and its changed
// flag, and stage bodies written by older class versions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

#include "XCtr/XSFStructDescriptors.h"
#include "XS/images/XImage.h"
#include "XS/textures/XMultiTextureStage.h"
#include "XS/lights/XOglShadowSpotLight.h"
#include "XS/textures/XSLCubeTexture.h"
#include "XS/textures/XSlShadowMap.h"
#include "XS/textures/XTexturePlacement2D.h"
#include "XS/textures/XTexturePlacement2DParameters.h"
#include "HUX/src/XS/XSOlderArchive.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// Each test makes its objects with Make and then reads them directly, changes them through setters
// or field records, or sends them through an archive with RoundTrip or OlderArchive and inspects
// the copy. A placement works in two steps: setting a component raises the kChanged bit in its
// flags, and UpdateMatrix computes the matrix and lowers the bit again. The matrix therefore means
// nothing for new components until UpdateMatrix has run. The archive tests plant values that a new
// object would not have, so that a field left unread cannot pass for one that was stored. The
// tests share no mutable state.
constexpr uint32_t kChanged = 0x02000000u;

// (u, v) as the row vector (u, v, 0, 1) times the matrix.
XVector2f Map(const XMatrix4f& m, float u, float v)
{
    // Row 2 is never read because the third component is 0, so element [2][2] cannot affect a
    // mapped point. Row 3 is added whole as the translation: (0, 0) maps to just (m[3][0],
    // m[3][1]).
    return {u * m.m[0][0] + v * m.m[1][0] + m.m[3][0], u * m.m[0][1] + v * m.m[1][1] + m.m[3][1]};
}

TEST(XSTextureStages, InitialValues)
{
    HuxPtr<XSlTextureMap> map = Make<XSlTextureMap>();
    EXPECT_EQ(map->m_maxAnisotropy, 1.0f);
    EXPECT_EQ(map->m_addressModeS, uint32_t(kAddressModeRepeat));
    EXPECT_EQ(map->m_addressModeT, uint32_t(kAddressModeRepeat));
    EXPECT_EQ(map->m_magFilter, uint32_t(kFilterModeLinear));
    EXPECT_EQ(map->m_minFilter, uint32_t(kFilterModeLinear));
    // The mip filter alone starts at None, while the other two filters start at Linear.
    EXPECT_EQ(map->m_mipFilter, uint32_t(kFilterModeNone));
    EXPECT_EQ(map->m_blend, uint32_t(kOglBlendModulate));
    EXPECT_EQ(map->m_blendColor.a, 1.0f);
    EXPECT_EQ(map->m_blendColor.r, 0.0f);
    EXPECT_FALSE(map->m_dataModified);
    EXPECT_EQ(map->m_texture.Get(), nullptr);
}

TEST(XSTextureStages, AMapAndItsImageTravelThroughAnArchive)
{
    HuxPtr<XSlShadowMap> map = Make<XSlShadowMap>();
    map->m_slName = "ShadowTex";
    // The handles are non-zero so that the zeros read back show that they were not stored.
    map->m_slApiHandle = 5; // runtime only
    map->m_apiHandle = 6;   // runtime only
    // Differs from the Linear that a new map starts with, so the copy can only have it from the
    // archive.
    map->m_minFilter = kFilterModeAnisotropic;
    // The temporary pointer from Make ends with this statement, so from here on the image lives
    // through the map's own reference.
    map->m_texture = static_cast<IXSerializable*>(Make<XImage>().Get());
    map->m_shadowMappedLight = static_cast<IXSerializable*>(Make<XOglShadowSpotLight>().Get());
    HuxPtr<XSlShadowMap> copy = RoundTrip<XSlShadowMap>(map);
    // An ASSERT leaves the test at once, which keeps the lines below from dereferencing a null
    // copy.
    ASSERT_NE(copy.Get(), nullptr);
    EXPECT_STREQ(static_cast<const char*>(copy->m_slName), "ShadowTex");
    EXPECT_EQ(copy->m_slApiHandle, 0u);
    EXPECT_EQ(copy->m_apiHandle, 0u);
    EXPECT_EQ(copy->m_minFilter, uint32_t(kFilterModeAnisotropic));
    ASSERT_NE(copy->m_texture.Get(), nullptr);
    // Comparing classes shows that the archive restored the concrete type behind the interface
    // pointer, not merely some object.
    EXPECT_EQ(copy->m_texture->GetClass(), XImage::GetStaticClass());
    ASSERT_NE(copy->m_shadowMappedLight.Get(), nullptr);
    EXPECT_EQ(copy->m_shadowMappedLight->GetClass(), XOglShadowSpotLight::GetStaticClass());
}

TEST(XSTexturePlacement, TheFirstUpdateGivesTheIdentityButForElementTen)
{
    HuxPtr<XTexturePlacement2D> placement = Make<XTexturePlacement2D>();
    // A byte comparison works here because a new matrix holds the identity's exact bits. After an
    // update it would fail on the negative zero, although the numbers are equal.
    EXPECT_EQ(std::memcmp(&placement->m_matrix, &kXSIdentityMatrix4f, sizeof(XMatrix4f)), 0);
    // No setter has run, so S_OK shows that a placement is made with its changed flag raised.
    EXPECT_EQ(placement->UpdateMatrix(), S_OK);
    XMatrix4f expected = kXSIdentityMatrix4f;
    expected.m[2][2] = 0.0f;
    // Compared as numbers: element 4 is -sin(0) x 1, a negative zero.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(placement->m_matrix.m[r][c], expected.m[r][c]) << r << "," << c;
    // UpdateMatrix lowers the flag itself; the caller has nothing to clear.
    EXPECT_EQ(placement->GetFlags() & kChanged, 0u);

    // Nothing set since: nothing computed, nothing changed.
    placement->m_matrix.m[2][2] = 7.0f;
    // The 7 is a marker: a recomputation would have put 0 back into element [2][2], so its
    // survival proves that the matrix was left alone.
    EXPECT_EQ(placement->UpdateMatrix(), S_FALSE);
    EXPECT_EQ(placement->m_matrix.m[2][2], 7.0f);
}

TEST(XSTexturePlacement, AQuarterTurnAboutTheCentre)
{
    HuxPtr<XTexturePlacement2D> placement = Make<XTexturePlacement2D>();
    // Positive angles take (x, y) about the centre to (-y, x). The origin lies at (-0.5, -0.5)
    // from the centre, turns to (0.5, -0.5) and so ends at (1, 0).
    placement->SetRotateUV(std::numbers::pi_v<float> / 2);
    ASSERT_EQ(placement->UpdateMatrix(), S_OK);
    const XVector2f origin = Map(placement->m_matrix, 0.0f, 0.0f);
    // The float nearest pi/2 is not exact, so its cosine is a tiny non-zero number and the results
    // need a tolerance.
    EXPECT_NEAR(origin.x, 1.0f, 1e-6f);
    EXPECT_NEAR(origin.y, 0.0f, 1e-6f);
    const XVector2f corner = Map(placement->m_matrix, 1.0f, 1.0f);
    EXPECT_NEAR(corner.x, 0.0f, 1e-6f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-6f);
    // The centre stays put.
    const XVector2f centre = Map(placement->m_matrix, 0.5f, 0.5f);
    EXPECT_NEAR(centre.x, 0.5f, 1e-6f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-6f);
}

TEST(XSTexturePlacement, OffsetAndRepeatWithoutRotation)
{
    HuxPtr<XTexturePlacement2D> placement = Make<XTexturePlacement2D>();
    // The offset reaches row 3 unscaled: with a repeat of 2, the u translation stays 0.25 and does
    // not become 0.5. Every value here is exact in float, which allows plain equality below.
    placement->SetOffset({0.25f, -0.5f});
    placement->SetRepeatUV({2.0f, 3.0f});
    ASSERT_EQ(placement->UpdateMatrix(), S_OK);
    const XMatrix4f& m = placement->m_matrix;
    EXPECT_EQ(m.m[0][0], 2.0f);
    EXPECT_EQ(m.m[1][1], 3.0f);
    EXPECT_EQ(m.m[3][0], 0.25f);
    EXPECT_EQ(m.m[3][1], -0.5f);
    EXPECT_EQ(m.m[3][3], 1.0f);
}

TEST(XSTexturePlacement, SettersRaiseTheFlagButTheMatrixSetterDoesNot)
{
    HuxPtr<XTexturePlacement2D> placement = Make<XTexturePlacement2D>();
    // A new placement is already changed. Without this update the flag would still be up and the
    // check after the matrix setter would fail.
    ASSERT_EQ(placement->UpdateMatrix(), S_OK);
    // The cast to the typed record is unchecked, so the name must belong to a matrix field. A null
    // result stays null through the cast, and the assertion below still catches a missing field.
    auto* matrix =
        static_cast<XSFMatrix4fDescriptor*>(FindField(XTexturePlacement2D::GetStaticClass(), "Matrix"));
    ASSERT_NE(matrix, nullptr);
    // With the flag down, the next UpdateMatrix would return S_FALSE and keep a matrix stored this
    // way.
    matrix->SetValue(placement, kXSIdentityMatrix4f);
    EXPECT_EQ(placement->GetFlags() & kChanged, 0u);

    // The same offset again still raises it.
    auto* offset =
        static_cast<XSFVector2fDescriptor*>(FindField(XTexturePlacement2D::GetStaticClass(), "Offset"));
    ASSERT_NE(offset, nullptr);
    // The setter does not compare old and new values; storing is enough to mark the placement
    // changed.
    offset->SetValue(placement, XTexturePlacement2D::kNoOffset);
    EXPECT_NE(placement->GetFlags() & kChanged, 0u);

    HuxPtr<XTexturePlacement2DParameters> parameters = Make<XTexturePlacement2DParameters>();
    // The flag is cleared by hand here, with the other flag bits kept, so that only the setter
    // below can raise it.
    parameters->SetFlags(parameters->GetFlags() & ~kChanged);
    auto* rotate = FindField(XTexturePlacement2DParameters::GetStaticClass(), "RotateUV");
    ASSERT_NE(rotate, nullptr);
    const float quarter = 0.25f;
    // The mask 1 selects the first component, the only one that a single float has.
    ASSERT_EQ(rotate->SetFromFloats(parameters, 1, &quarter), S_OK);
    EXPECT_EQ(parameters->m_rotateUV, 0.25f);
    EXPECT_NE(parameters->GetFlags() & kChanged, 0u);
    // A neighbouring field keeps its initial value, so the setter wrote only its own.
    EXPECT_EQ(parameters->m_repeatUV.y, 1.0f);
}

TEST(XSTextureStages, AStageOfVersionOneDropsItsOldFieldsAndHasNoGenerator)
{
    HuxPtr<XTextureStage> old = Make<XTextureStage>();
    old->m_maxAnisotropy = 4.0f;
    old->m_texCoordIndex = 2;
    old->m_addressModeS = kAddressModeClamp;
    old->m_addressModeT = kAddressModeMirror;
    old->m_magFilter = kFilterModeNearest;
    old->m_minFilter = kFilterModeNearest;
    old->m_mipFilter = kFilterModeLinear;
    old->m_textureGen =
        static_cast<IXSerializable*>(Make<XTexturePlacement2D>().Get()); // not stored by version 1
    // Sixteen floats are one 4x4 matrix; by rows, element 12 is row 3, column 0. The reader has to
    // step over all of them for the later fields to come out right.
    std::vector<float> matrix(16, 0.0f);
    matrix[12] = 9.0f;

    // At picks the class whose part is written as version 1, and each Dropped adds a field that
    // this version stored and the class no longer has. Read then loads the result with the current
    // class.
    HuxPtr<XTextureStage> stage = OlderArchive(old)
                                      .At(XTextureStage::GetStaticClass(), 1)
                                      .Dropped<uint32_t>("FourCC", {0x31545844})
                                      .Dropped<uint8_t>("Enable", {1})
                                      .Dropped<uint8_t>("MaxMipMapLevel", {5})
                                      .Dropped<float>("Matrix", matrix)
                                      .Read<XTextureStage>();
    ASSERT_NE(stage.Get(), nullptr);
    EXPECT_EQ(stage->m_maxAnisotropy, 4.0f);
    EXPECT_EQ(stage->m_texCoordIndex, 2);
    EXPECT_EQ(stage->m_addressModeS, uint32_t(kAddressModeClamp));
    EXPECT_EQ(stage->m_addressModeT, uint32_t(kAddressModeMirror));
    EXPECT_EQ(stage->m_magFilter, uint32_t(kFilterModeNearest));
    EXPECT_EQ(stage->m_mipFilter, uint32_t(kFilterModeLinear));
    // The source did hold a generator, so null here means that version 1 had no place for it.
    EXPECT_EQ(stage->m_textureGen.Get(), nullptr);
}

TEST(XSTextureStages, AStageOfVersionTwoDropsOnlyTheEnableFlag)
{
    HuxPtr<XTextureStage> old = Make<XTextureStage>();
    old->m_texCoordIndex = 1;
    old->m_minFilter = kFilterModeAnisotropic;
    old->m_textureGen = static_cast<IXSerializable*>(Make<XTexturePlacement2D>().Get());

    // Unlike version 1, this version needs only one extra field, and the generator set above is
    // part of what it stores.
    HuxPtr<XTextureStage> stage = OlderArchive(old)
                                      .At(XTextureStage::GetStaticClass(), 2)
                                      .Dropped<uint8_t>("Enable", {1})
                                      .Read<XTextureStage>();
    ASSERT_NE(stage.Get(), nullptr);
    EXPECT_EQ(stage->m_texCoordIndex, 1);
    EXPECT_EQ(stage->m_minFilter, uint32_t(kFilterModeAnisotropic));
    ASSERT_NE(stage->m_textureGen.Get(), nullptr);
    EXPECT_EQ(stage->m_textureGen->GetClass(), XTexturePlacement2D::GetStaticClass());
}

TEST(XSTextureStages, AShadingLanguageMapOfVersionOneIsUnmodified)
{
    HuxPtr<XSlTextureMap> old = Make<XSlTextureMap>();
    old->m_slName = "Diffuse";
    old->m_blend = kOglBlendAdd;
    old->m_texCoordIndex = 3;
    // Set to true so that the false read back is the initial value and not a stored one.
    old->m_dataModified = true; // not stored by version 1
    // Only the part of XSlTextureMap is taken back to version 1; the texture coordinate index must
    // still arrive as 3.
    HuxPtr<XSlTextureMap> map =
        OlderArchive(old).At(XSlTextureMap::GetStaticClass(), 1).Read<XSlTextureMap>();
    ASSERT_NE(map.Get(), nullptr);
    EXPECT_STREQ(static_cast<const char*>(map->m_slName), "Diffuse");
    EXPECT_EQ(map->m_blend, uint32_t(kOglBlendAdd));
    EXPECT_EQ(map->m_texCoordIndex, 3);
    EXPECT_FALSE(map->m_dataModified);
}

TEST(XSTextureStages, CubeFacesAndStageListsHoldTheirMaps)
{
    HuxPtr<XSLCubeTexture> cube = Make<XSLCubeTexture>();
    // Only one face is filled. The copy must have this face and still lack the left one, which
    // shows that the faces are not mixed up.
    cube->m_top = static_cast<IXSerializable*>(Make<XSlTextureMap>().Get());
    HuxPtr<XMultiTextureStage> stages = Make<XMultiTextureStage>();
    // The array is addressed by its field offset, and the cube goes in through its interface
    // pointer, as it also comes out below.
    ASSERT_EQ(XContainer::AppendToArrayField(stages, XFieldOffsetOf(&XMultiTextureStage::m_textureStages),
                                             static_cast<IXSerializable*>(cube.Get())),
              S_OK);
    HuxPtr<XMultiTextureStage> copy = RoundTrip<XMultiTextureStage>(stages);
    ASSERT_NE(copy.Get(), nullptr);
    // Guards the access to element 0 below.
    ASSERT_EQ(copy->m_textureStages.GetCount(), 1u);
    // The stored interface pointer must first become a container pointer again. The downcast after
    // it is unchecked, so the class is asserted before a face is read.
    auto* readCube = static_cast<XSLCubeTexture*>(
        XContainer::FromSerializable(copy->m_textureStages.GetElementsAs<IXSerializable*>()[0]));
    ASSERT_EQ(readCube->GetClass(), XSLCubeTexture::GetStaticClass());
    EXPECT_NE(readCube->m_top.Get(), nullptr);
    EXPECT_EQ(readCube->m_left.Get(), nullptr);
}
} // namespace
