// The few rules the remaining declared-data classes carry: the multi-page sprite set's
// gradient flag, shader-library names (none for a node holding no shader) and folders of both
// node families, the fog's defaults and equality, and the particle effect's world-space fields,
// which archives never hold.
#include <gtest/gtest.h>

#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/environment/XFog.h"
#include "XS/images/XImage.h"
#include "XS/sprites/XMultiPageSpriteSet.h"
#include "XS/exportdata/XPfxEffectBase.h"
#include "XS/sprites/XPlaneAlignedSpriteSet.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderlibrary/XPsShaderLibraryRedirect.h"
#include "XS/shaderlibrary/XPsShaderLibraryShader.h"
#include "XS/shaderlibrary/XShaderLibraryFolder.h"
#include "XS/shaderlibrary/XShaderLibraryShader.h"
#include "XS/shaders/XSlShaderInstance.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace
{
using namespace XSTest;

// A new set starts with the flag at 1, so the test clears it before each setter; otherwise the
// checks would pass without the setter doing anything.
TEST(XSSceneData, EveryGradientSetterRaisesTheGradientFlag)
{
    HuxPtr<XMultiPageSpriteSet> set = Make<XMultiPageSpriteSet>();
    EXPECT_EQ(set->m_spritesChanged, 1u);
    set->m_spritesChanged = 0;
    // The same value it already holds still marks the gradient, also through the descriptor.
    auto* top =
        static_cast<XSFColor4ubDescriptor*>(FindField(XMultiPageSpriteSet::GetStaticClass(), "TopColor"));
    top->SetValue(set, XColor4ub{0, 0, 0, 0});
    EXPECT_EQ(set->m_spritesChanged, 1u);
    set->m_spritesChanged = 0;
    // The second route is a direct setter call, which must both raise the flag and keep the value.
    set->SetFirstGradientCharacter(32);
    EXPECT_EQ(set->m_spritesChanged, 1u);
    EXPECT_EQ(set->GetFirstGradientCharacter(), 32u);
}

// The two sprite classes differ: the plane-aligned set loses its axis, stride and hints in an
// archive, while the multi-page set stores its hints. Each source value is non-zero, so a field
// that comes back as 0 was left out.
TEST(XSSceneData, SpriteSetsKeepRuntimeFieldsOutOfArchives)
{
    HuxPtr<XPlaneAlignedSpriteSet> set = Make<XPlaneAlignedSpriteSet>();
    set->m_planeXAxis = {1.0f, 0.0f, 0.0f};
    set->m_currentVBStride = 24;
    set->m_renderHints = 3;
    HuxPtr<XPlaneAlignedSpriteSet> read = RoundTrip<XPlaneAlignedSpriteSet>(set);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(read->m_planeXAxis.x, 0.0f);
    EXPECT_EQ(read->m_currentVBStride, 0u);
    EXPECT_EQ(read->m_renderHints, 0u);

    // The same value 3 under the same member name, but in this class it must survive.
    HuxPtr<XMultiPageSpriteSet> multi = Make<XMultiPageSpriteSet>();
    multi->m_renderHints = 3;
    HuxPtr<XMultiPageSpriteSet> readMulti = RoundTrip<XMultiPageSpriteSet>(multi);
    ASSERT_NE(readMulti.Get(), nullptr);
    EXPECT_EQ(readMulti->m_renderHints, 3u);
}

// Matches the exact class, so an object of a derived class gives null, as does a null reference.
// The comparison has to come before the cast, which checks nothing itself. The result is not a
// counted reference and is valid only while its owner lives.
template <class T> T* As(IXSerializable* object)
{
    return object != nullptr && object->GetClass() == T::GetStaticClass()
               ? static_cast<T*>(XContainer::FromSerializable(object))
               : nullptr;
}

// Builds a folder of four nodes: a shader node from each family, a redirect and an inner folder.
// It checks their names before writing, then reads the folder back and checks class, order and
// sharing.
TEST(XSSceneData, AShaderLibraryFolderOfBothFamiliesReadsBackInOrder)
{
    HuxPtr<XPsShaderInstance> ps = Make<XPsShaderInstance>();
    ps->m_name = "Skin";
    HuxPtr<XSlShaderInstance> sl = Make<XSlShaderInstance>();
    sl->m_name = "Water";

    HuxPtr<XPsShaderLibraryShader> psNode = Make<XPsShaderLibraryShader>();
    psNode->m_shaderInstance = static_cast<IXSerializable*>(ps.Get());
    HuxPtr<XShaderLibraryShader> slNode = Make<XShaderLibraryShader>();
    slNode->m_shaderInstance = static_cast<IXSerializable*>(sl.Get());
    HuxPtr<XPsShaderLibraryRedirect> redirect = Make<XPsShaderLibraryRedirect>();
    redirect->m_name = "SkinAlias";
    // Uses the same instance as psNode, which sets up the sharing check at the end.
    redirect->m_redirectToPsShader = static_cast<IXSerializable*>(ps.Get());
    HuxPtr<XShaderLibraryFolder> inner = Make<XShaderLibraryFolder>();
    inner->m_name = "Inner";
    HuxPtr<XShaderLibraryFolder> folder = Make<XShaderLibraryFolder>();
    folder->m_name = "Root";
    folder->m_version = 2.5f;
    // For folders and redirects the name lives in m_name alone: GetName() stays empty although
    // "Root" and "SkinAlias" are set.
    EXPECT_STREQ(static_cast<const char*>(folder->GetName()), "");
    EXPECT_STREQ(static_cast<const char*>(redirect->GetName()), "");
    EXPECT_STREQ(static_cast<const char*>(psNode->GetShaderName()), "Skin");
    // A node without an instance must answer with an empty name instead of following the null
    // reference.
    EXPECT_STREQ(static_cast<const char*>(Make<XShaderLibraryShader>()->GetShaderName()), "");

    const uint32_t offset = XFieldOffsetOf(&XShaderLibraryFolder::m_nodes);
    // The casts give the four node types one common pointer type for the list. The order here
    // fixes the indices 0 to 3 used after reading.
    for (XContainer* node : {static_cast<XContainer*>(psNode.Get()), static_cast<XContainer*>(slNode.Get()),
                             static_cast<XContainer*>(redirect.Get()), static_cast<XContainer*>(inner.Get())})
        ASSERT_EQ(XContainer::AppendToArrayField(folder, offset, static_cast<IXSerializable*>(node)), S_OK);

    HuxPtr<XShaderLibraryFolder> read = RoundTrip<XShaderLibraryFolder>(folder);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_STREQ(static_cast<const char*>(read->m_name), "Root");
    EXPECT_EQ(read->m_version, 2.5f);
    // Guards the four index reads below.
    ASSERT_EQ(read->m_nodes.GetCount(), 4u);
    IXSerializable* const* nodes = read->m_nodes.GetElementsAs<IXSerializable*>();
    auto* readPs = As<XPsShaderLibraryShader>(nodes[0]);
    auto* readSl = As<XShaderLibraryShader>(nodes[1]);
    auto* readRedirect = As<XPsShaderLibraryRedirect>(nodes[2]);
    auto* readInner = As<XShaderLibraryFolder>(nodes[3]);
    // A null here means that the node at that index came back as another class, so the order
    // changed or a type was lost.
    ASSERT_TRUE(readPs && readSl && readRedirect && readInner);
    EXPECT_STREQ(static_cast<const char*>(readPs->GetShaderName()), "Skin");
    EXPECT_STREQ(static_cast<const char*>(readSl->GetShaderName()), "Water");
    EXPECT_STREQ(static_cast<const char*>(readRedirect->m_name), "SkinAlias");
    // The redirect and the shader node share one instance, stored once.
    EXPECT_EQ(readRedirect->m_redirectToPsShader.Get(), readPs->m_shaderInstance.Get());
    EXPECT_STREQ(static_cast<const char*>(readInner->m_name), "Inner");
}

// Archives do not check a reference's class: a library file may hold any container where a
// shader node's instance belongs.
template <class Node> void ExpectNoNameForAnImage()
{
    // Puts an image where a shader instance is expected and sends the node through an archive. The
    // image has a name of its own, so GetShaderName() would return "NotAShader" if it took the
    // name without checking the class.
    HuxPtr<Node> node = Make<Node>();
    HuxPtr<XImage> image = Make<XImage>();
    image->m_name = "NotAShader";
    node->m_shaderInstance = static_cast<IXSerializable*>(image.Get());
    HuxPtr<Node> read = RoundTrip<Node>(node);
    ASSERT_NE(read.Get(), nullptr);
    // The image must still be there after reading; otherwise the empty name below would merely
    // repeat the case of a node with no instance.
    ASSERT_NE(read->m_shaderInstance.Get(), nullptr);
    EXPECT_EQ(read->m_shaderInstance->GetClass(), XImage::GetStaticClass());
    EXPECT_STREQ(static_cast<const char*>(read->GetShaderName()), "");
}

TEST(XSSceneData, AShaderNodeHoldingAnImageHasNoShaderName)
{
    // A failed ASSERT leaves the helper only, so the second family is still tested.
    ExpectNoNameForAnImage<XShaderLibraryShader>();
    ExpectNoNameForAnImage<XPsShaderLibraryShader>();
}

TEST(XSSceneData, ANewFogIsADisabledLinearTransparentBlackFog)
{
    HuxPtr<XFog> fog = Make<XFog>();
    EXPECT_FALSE(fog->m_enable);
    EXPECT_EQ(fog->m_mode, uint32_t(kFogModeLinear));
    EXPECT_EQ(fog->m_start, 0.0f);
    EXPECT_EQ(fog->m_end, 1.0f);
    EXPECT_EQ(fog->m_density, 1.0f);
    EXPECT_EQ(fog->m_color.a, 0.0f);
    // The fog must report a slot other than 0.
    EXPECT_NE(fog->GetStateSlot(), 0u);
    // No setter of the fog raises the changed flag.
    XSClearChanged(fog);
    // Goes through the field descriptor, the way a generic caller would set the value. The flag
    // was cleared just before, so a raised flag could come only from this call.
    static_cast<XSFFloat32Descriptor*>(FindField(XFog::GetStaticClass(), "Density"))->SetValue(fog, 2.0f);
    EXPECT_EQ(fog->m_density, 2.0f);
    EXPECT_FALSE(XSIsChanged(fog));
}

// Equality starts as a comparison of values: density 3 against 1 makes the fogs differ. Once both
// carry the default mark and both are disabled, the same densities no longer matter. Enabling one
// of them ends that exception.
TEST(XSSceneData, TwoFogsAreEqualUntilOneChangesUnlessBothAreDisabledDefaults)
{
    HuxPtr<XFog> a = Make<XFog>();
    HuxPtr<XFog> b = Make<XFog>();
    EXPECT_TRUE(a->Equals(b));
    b->m_density = 3.0f;
    EXPECT_FALSE(a->Equals(b));
    // Both fogs get the mark before the next comparison, which covers the case where both are
    // defaults.
    a->SetDefaultMark(true);
    b->SetDefaultMark(true);
    EXPECT_TRUE(a->Equals(b));
    b->m_enable = true;
    EXPECT_FALSE(a->Equals(b));
}

// A new effect starts with w = 1 in its world rotation, and AsEffect() returns the object itself.
TEST(XSSceneData, AnEffectStoresOnlyItsLocalPlacement)
{
    HuxPtr<XPfxEffectBase> effect = Make<XPfxEffectBase>();
    EXPECT_EQ(effect->m_effectWsRotation.w, 1.0f);
    EXPECT_EQ(effect->AsEffect(), effect.Get());
    EXPECT_EQ(effect->GetOwner(), nullptr);
    effect->m_effectPosition = {1.0f, 2.0f, 3.0f};
    effect->m_effectRotation = {0.5f, 0.0f, 0.0f};
    // The world values differ from the initial ones in each component checked later, so a stored
    // copy would be noticed.
    effect->m_effectWsPosition = {9.0f, 9.0f, 9.0f};
    effect->m_effectWsRotation = {0.0f, 1.0f, 0.0f, 0.0f};
    HuxPtr<XPfxEffectBase> read = RoundTrip<XPfxEffectBase>(effect);
    ASSERT_NE(read.Get(), nullptr);
    EXPECT_EQ(read->m_effectPosition.z, 3.0f);
    EXPECT_EQ(read->m_effectRotation.x, 0.5f);
    // Reading gives the initial world values back and does not derive them from the local
    // placement: x is 0 although the local position has x = 1, and w is 1 although 0 was set.
    EXPECT_EQ(read->m_effectWsPosition.x, 0.0f);
    EXPECT_EQ(read->m_effectWsRotation.w, 1.0f);
    EXPECT_EQ(read->m_effectWsRotation.y, 0.0f);
}
} // namespace
