// Mesh instances as the game takes them from the pool: the root group and the copy of the mesh
// graph (which objects are the instance's own and which stay shared, by mesh option), the tint,
// the selector groups, the light scope, node transforms and texture swaps, and the way back to
// the pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/XSAnim/paperclip/PaperClipFixture.h"
#include "HUX/src/Xrm/XrmTestSupport.h"
#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/geometry/XTriangleSet.h"
#include "XS/lights/XLightScope.h"
#include "XS/lights/XPointLight.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/skinning/XSkin.h"
#include "XS/textures/XTextureMap.h"
#include "XS/transforms/XTransform.h"
#include "XS/transforms/XViewPlaneAlignTransform.h"
#include "XS/vertexsets/XConstColorSet.h"
#include "XSAnim/XAnimInfo.h"
#include "XSAnim/XExpandedAnimInfo.h"
#include "XSAnim/paperclip/XPaperClipInstance.h"

namespace
{
using MeshTest::Find;
using MeshTest::MeshSpec;

// Checks on single mesh instances. A test loads a descriptor, takes one or more instances with
// Make and compares the instance's graph copy with the descriptor's own graph by object address,
// so equal pointers mean shared and different pointers mean copied.
class MeshInstances : public MeshTest::MeshResources
{
protected:
    // Loads a one-mesh bundle whose spec keeps its defaults apart from the option bits and the
    // animated colour. The result is a plain pointer, not a counted one, so a test must not
    // release it.
    XMeshDescriptor* LoadOne(uint16_t flags, bool animatedColour = false)
    {
        MeshSpec spec;
        spec.flags = flags;
        spec.animatedColour = animatedColour;
        return Load({spec});
    }
    // The descriptor's own node graph, which serves as the baseline in the copy checks.
    static XContainer* Source(XMeshDescriptor* mesh)
    {
        return XContainer::FromSerializable(mesh->GetGraphRootNode());
    }
};

// Finds the shape by name and casts it unchecked, so the graph must hold an XPsShape called
// "Skin". The helpers for geometry, colour set, shader, texture map and uniform all start here,
// and a missing node would crash them rather than fail a check.
XPsShape* SkinOf(XContainer* graph)
{
    return static_cast<XPsShape*>(Find(graph, "Skin"));
}
XContainer* Geometry(XContainer* graph)
{
    return XContainer::FromSerializable(SkinOf(graph)->m_geometry);
}
// Reaches the colour set through the geometry, so a graph that shares its geometry necessarily
// shares the colour set too. That is why a case that copies the colour set must copy the geometry
// as well.
XContainer* ColourSet(XContainer* graph)
{
    return XContainer::FromSerializable(static_cast<XGeoSet*>(Geometry(graph))->m_colorSet);
}
XContainer* Shader(XContainer* graph)
{
    return XContainer::FromSerializable(SkinOf(graph)->m_shader);
}
// Looks at texture slot 0 of the shader. As with the colour set, a texture map of the instance's
// own can be reached only through a shader instance of its own.
XContainer* TextureMap(XContainer* graph)
{
    auto* shader = static_cast<XPsShaderInstance*>(Shader(graph));
    return XContainer::FromSerializable(shader->GetTexture(0)->m_textureMap);
}
// Takes the first uniform as a sample for the rest, so the shape needs at least one.
XContainer* Uniform(XContainer* graph)
{
    return XContainer::FromSerializable(SkinOf(graph)->m_uniforms.GetElementsAs<IXSerializable*>()[0]);
}
// The transform object that a named group holds as its core, as opposed to the group itself. A
// copied group could still point at a shared transform, so the tests compare both.
XContainer* CoreOf(XContainer* graph, const char* group)
{
    return XContainer::FromSerializable(static_cast<XGroup*>(Find(graph, group))->m_core);
}

// Which parts of the graph an instance gets its own copy of.
struct CopyCase
{
    // Becomes the suffix of the test's name, so it has to be unique within the suite and hold only
    // letters and digits.
    const char* name;
    // The option bits as LoadOne puts them in the mesh spec.
    uint16_t flags;
    bool animatedColour;
    bool geometry;   // the triangle set (on the way to a copied colour set, or tinted)
    bool colourSet;  // the constant colour set
    bool shader;     // the shader instance (on the way to a copied texture map)
    bool textureMap; // the texture map
};

class MeshInstanceCopies : public MeshInstances, public ::testing::WithParamInterface<CopyCase>
{
};

TEST_P(MeshInstanceCopies, TheCopyHoldsItsOwnObjectsWhereTheMeshOptionsAskAndSharesTheRest)
{
    // The instance is made after the mesh is loaded and both graphs are then walked side by side.
    // No flag or counter tells whether a part was copied; the object addresses alone decide.
    const CopyCase& c = GetParam();
    XMeshDescriptor* mesh = LoadOne(c.flags, c.animatedColour);
    HuxPtr<XMeshInstance> instance = Make();
    XContainer* source = Source(mesh);
    XContainer* copy = instance->GetGraphCopy();
    ASSERT_NE(copy, nullptr);
    // Transforms, uniforms and skins are always the instance's own, and so is the way to them.
    EXPECT_NE(copy, source);
    EXPECT_STREQ(copy->GetName(), "Body");
    EXPECT_NE(Find(copy, "Hand"), Find(source, "Hand"));
    EXPECT_NE(CoreOf(copy, "Body"), CoreOf(source, "Body"));
    EXPECT_NE(CoreOf(copy, "Hand"), CoreOf(source, "Hand"));
    // The shape is copied in every case, but that says nothing about what it points to: its
    // geometry and shader may still be the source's, which the last four checks settle.
    EXPECT_NE(SkinOf(copy), SkinOf(source));
    EXPECT_NE(Uniform(copy), Uniform(source));
    EXPECT_NE(Find(copy, "Skeleton"), Find(source, "Skeleton"));
    // What nothing asks for stays shared.
    EXPECT_EQ(Find(copy, "Choice"), Find(source, "Choice"));
    EXPECT_EQ(Find(copy, "$Manual"), Find(source, "$Manual"));
    EXPECT_EQ(Find(copy, "Arm"), Find(source, "Arm"));
    // Each of these four lines compares two truth values, so it tests both directions. With
    // AnimatedColour, geometry and colour set must differ from the source, while shader and
    // texture map must be the very same objects; an extra copy fails just as a missing one does.
    EXPECT_EQ(Geometry(copy) != Geometry(source), c.geometry);
    EXPECT_EQ(ColourSet(copy) != ColourSet(source), c.colourSet);
    EXPECT_EQ(Shader(copy) != Shader(source), c.shader);
    EXPECT_EQ(TextureMap(copy) != TextureMap(source), c.textureMap);
}

// The columns after the flags are animatedColour, geometry, colourSet, shader and textureMap. The
// Tintable row, for example, has animatedColour false and still expects its own geometry and
// colour set, and a shared shader and texture map.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshInstanceCopies,
    ::testing::Values(CopyCase{"Plain", 0, false, false, false, false, false},
                      CopyCase{"AnimatedColour", 0, true, true, true, false, false},
                      // Tinted geometry takes the instance's tint colour set in place of its own.
                      CopyCase{"Tintable", XMeshDescriptor::kFlagTintable, false, true, true, false, false},
                      CopyCase{"OwnTextureMaps", XMeshDescriptor::kFlagOwnTextureMaps, false, false, false,
                               true, true}),
    [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });

// The instance's flags from the mesh options and the animation options it is made with.
struct FlagsCase
{
    const char* name;
    // Goes into the spec as the descriptor's option bits, which sit at other positions in the
    // instance's flag word.
    uint16_t options;
    bool alpha;         // XAnimInfo's HasAnimatedAlpha
    bool colour;        // and HasAnimatedColor
    // Signed so that -1 can mean no expanded info at all, which differs from an expanded word of
    // 0.
    int32_t expanded;   // the expanded options' word, -1 for none
    uint16_t meshFlags; // after Initialise
};

class MeshInstanceFlags : public MeshInstances, public ::testing::WithParamInterface<FlagsCase>
{
};

TEST_P(MeshInstanceFlags, OptionAndAnimationBitsComeFromTheDescriptor)
{
    const FlagsCase& c = GetParam();
    MeshSpec spec;
    spec.flags = c.options;
    spec.animatedColour = c.colour;
    // The descriptor is built by hand here instead of through LoadOne, because its animation info
    // has to be edited before the bundle is written. Changes made to this object after BundleOf
    // would not reach the bytes that get loaded.
    HuxPtr<XMeshDescriptor> made = MeshTest::MakeDescriptor(spec);
    made->GetAnimInfo()->m_hasAnimatedAlpha = c.alpha;
    // The expanded info must exist before its flag word can be set, hence the Ensure call first.
    // With -1 the step is skipped and the plain alpha and colour options count.
    if (c.expanded >= 0)
    {
        made->EnsureExpandedAnimInfo(1);
        made->GetExpandedAnimInfo()->m_flags = static_cast<uint32_t>(c.expanded);
    }
    const std::string bytes = XrmTest::BundleOf({made.Get()});
    ASSERT_EQ(manager->LoadBundle(MeshTest::kBundle, bytes.data(), static_cast<uint32_t>(bytes.size())),
              S_OK);
    HuxPtr<XMeshInstance> instance = Make();
    EXPECT_EQ(instance->GetMeshFlags(), c.meshFlags);
}

// Worked values: options 0x1B are bits 0, 1, 3 and 4, so the result is 0x005 plus 0x008, 0x010 and
// 0x020, which is 0x03D. In ExpandedAlpha the plain colour option is set, but the expanded word
// 0x2 stands in its place, so the result is 0x005 plus 0x040 and bit 7 stays clear.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeshInstanceFlags,
    ::testing::Values(
        // Initialised (bit 0) and automatic update (bit 2); bit 1 waits for a clip.
        FlagsCase{"Plain", 0, false, false, -1, 0x005},
        // Options bits 0, 1, 3 give bits 3, 4, 5; the view-plane option (bit 4) gives none.
        FlagsCase{"EveryOption", 0x1B, false, false, -1, 0x03D},
        FlagsCase{"PlainAlphaAndColour", 0, true, true, -1, 0x0C5},
        FlagsCase{"PlainAlpha", 0, true, false, -1, 0x045},
        // The expanded word's bits 1, 0, 2 give bits 6, 7, 8, and the plain options go.
        FlagsCase{"ExpandedAlpha", 0, false, true, 0x2, 0x045},
        FlagsCase{"ExpandedColour", 0, true, false, 0x1, 0x085},
        FlagsCase{"ExpandedTextureGeneration", 0, false, false, 0x4, 0x105},
        FlagsCase{"ExpandedEverything", 0, false, false, 0x7, 0x1C5}),
    [](const ::testing::TestParamInfo<FlagsCase>& info) { return std::string(info.param.name); });

TEST_F(MeshInstances, TheRootGroupHoldsTheCopyInItsLayers)
{
    XMeshDescriptor* mesh = LoadOne(0);
    // The layer argument is a comma-separated list. The same root group becomes a child of both
    // layers, as the two layer checks below show, and not one group per layer.
    HuxPtr<XMeshInstance> instance = Make("Walker", "World,Front");
    XGroup* root = instance->GetRootGroup();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->GetName(), "Instance-M-Walker");
    EXPECT_EQ(XContainer::FromSerializable(root->m_core)->GetClass(), XTransform::GetStaticClass());
    // With no light scope and no paper clips, the graph copy is the root group's one child. Both
    // of those options change this layout.
    ASSERT_EQ(root->GetChildCount(), 1u);
    EXPECT_EQ(XContainer::FromSerializable(root->GetChild(0)), instance->GetGraphCopy());
    EXPECT_EQ(manager->GetLayerRootGroup("World")->GetChild(0), static_cast<IXSerializable*>(root));
    EXPECT_EQ(manager->GetLayerRootGroup("Front")->GetChild(0), static_cast<IXSerializable*>(root));
    EXPECT_EQ(instance->GetResourceType(), 1u);
    EXPECT_STREQ(instance->GetTypeName(), "XMeshInstance");
    EXPECT_EQ(instance->GetSectionId(), 7u);
    EXPECT_EQ(instance->GetMeshFlags(), XMeshInstance::kInitialised | XMeshInstance::kAutoUpdate);
    EXPECT_NE(instance->GetVisibility(), 0u);
    EXPECT_EQ(mesh->GetInstanceCount(), 1u);

    // Hidden and shown through the root group's bit 26.
    instance->SetVisibility(false);
    EXPECT_NE(root->GetFlags() & 0x04000000u, 0u);
    instance->SetVisibility(true);
    EXPECT_EQ(root->GetFlags() & 0x04000000u, 0u);
}

TEST_F(MeshInstances, AViewPlaneAlignedMeshFacesTheViewWithItsRootTransform)
{
    LoadOne(XMeshDescriptor::kFlagViewPlaneAligned);
    HuxPtr<XMeshInstance> instance = Make();
    // Just the class of the root transform tells the two kinds of mesh apart here; a plain mesh
    // has an XTransform in this place.
    EXPECT_EQ(XContainer::FromSerializable(instance->GetRootGroup()->m_core)->GetClass(),
              XViewPlaneAlignTransform::GetStaticClass());
}

TEST_F(MeshInstances, ATintableMeshColoursEveryGeometrySetWithItsOwnConstantColour)
{
    LoadOne(XMeshDescriptor::kFlagTintable);
    HuxPtr<XMeshInstance> instance = Make();
    // A second instance of the same mesh shows that the tint belongs to the instance and not to
    // the descriptor.
    HuxPtr<XMeshInstance> other = Make();
    XConstColorSet* tint = instance->GetTintColourSet();
    ASSERT_NE(tint, nullptr);
    EXPECT_NE(tint, other->GetTintColourSet());
    auto* geometry = static_cast<XGeoSet*>(Geometry(instance->GetGraphCopy()));
    // The geometry set points straight at the tint colour set, so a later SetTintColour reaches
    // the geometry by writing one colour, with no walk over the graph.
    EXPECT_EQ(geometry->m_colorSet.Get(), static_cast<IXSerializable*>(tint));
    EXPECT_EQ(geometry->GetFlags() & 0x01000000u, 0u);
    EXPECT_NE(instance->GetMeshFlags() & XMeshInstance::kTintable, 0u);
    const float red[4] = {1.0f, 0.0f, 0.0f, 0.5f};
    ASSERT_EQ(instance->SetTintColour(red), S_OK);
    EXPECT_EQ(tint->m_color.r, 1.0f);
    EXPECT_EQ(tint->m_color.a, 0.5f);
    // The first instance's alpha went to 0.5 while this one keeps 1.0. It would read 0.5 if the
    // two shared a colour set.
    EXPECT_EQ(other->GetTintColourSet()->m_color.a, 1.0f);
}

TEST_F(MeshInstances, AnUntintableMeshRefusesATint)
{
    LoadOne(0);
    HuxPtr<XMeshInstance> instance = Make();
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(instance->GetTintColourSet(), nullptr);
    // Without the tintable option there is no colour set to write to, so the call reports failure
    // instead of quietly doing nothing.
    EXPECT_EQ(instance->SetTintColour(red), E_FAIL);
}

TEST_F(MeshInstances, SelectorGroupsAreCollectedUnlessTheirNameBeginsWithADollar)
{
    LoadOne(0);
    HuxPtr<XMeshInstance> instance = Make();
    // The graph also holds "$Manual", which the dollar sign keeps out, so just "Choice" is
    // counted. The collected group is the object the copy refers to, and with these options that
    // object is shared with the source.
    ASSERT_EQ(instance->GetSelectorGroupCount(), 1u);
    EXPECT_EQ(instance->GetSelectorGroup(0), Find(instance->GetGraphCopy(), "Choice"));
}

TEST_F(MeshInstances, ALightScopeSitsBetweenTheRootGroupAndTheCopy)
{
    LoadOne(XMeshDescriptor::kFlagLightScope);
    HuxPtr<XMeshInstance> instance = Make();
    // The second instance is there to lend its light scope at the end of the test.
    HuxPtr<XMeshInstance> other = Make();
    XGroup* scopeGroup = instance->GetLightScopeGroup();
    ASSERT_NE(scopeGroup, nullptr);
    ASSERT_EQ(instance->GetRootGroup()->GetChildCount(), 1u);
    EXPECT_EQ(instance->GetRootGroup()->GetChild(0), static_cast<IXSerializable*>(scopeGroup));
    ASSERT_EQ(scopeGroup->GetChildCount(), 1u);
    EXPECT_EQ(XContainer::FromSerializable(scopeGroup->GetChild(0)), instance->GetGraphCopy());
    auto* scope = XSCast<XLightScope>(scopeGroup->m_core.Get());
    ASSERT_NE(scope, nullptr);

    HuxPtr<XPointLight> light;
    light.Attach(XSNew<XPointLight>());
    // A light has to be in the scope first, or the count of 0 after ClearLightScope would prove
    // nothing. It is appended to the scope's array by the field's offset.
    XContainer::AppendToArrayField(scope, XFieldOffsetOf(&XLightScope::m_lights),
                                   static_cast<IXSerializable*>(light.Get()));
    ASSERT_EQ(instance->ClearLightScope(), S_OK);
    EXPECT_EQ(scope->m_lights.GetCount(), 0u);

    ASSERT_EQ(instance->ShareLightScope(other), S_OK);
    // Sharing makes both groups point at one scope object. The core is read again from the group
    // because the scope pointer taken earlier may no longer be the one this instance uses.
    EXPECT_EQ(scopeGroup->m_core.Get(), other->GetLightScopeGroup()->m_core.Get());
}

TEST_F(MeshInstances, OnlyAMeshWithALightScopeSharesOne)
{
    LoadOne(0);
    HuxPtr<XMeshInstance> instance = Make();
    HuxPtr<XMeshInstance> other = Make();
    EXPECT_EQ(instance->GetLightScopeGroup(), nullptr);
    EXPECT_EQ(instance->ShareLightScope(other), E_FAIL);
    // Clearing succeeds when there is no scope, since there are no lights to remove, whereas
    // sharing fails because there is nothing to share into.
    EXPECT_EQ(instance->ClearLightScope(), S_OK);
}

TEST_F(MeshInstances, ANodeTransformIsTheNodesPlaceUnderTheRoot)
{
    LoadOne(0);
    HuxPtr<XMeshInstance> instance = Make();
    instance->SetPosition({10.0f, 0.0f, 0.0f}, 0);
    XMatrix43f m;
    ASSERT_EQ(instance->GetNodeTransform("Hand", &m), S_OK);
    // Body's (0, 1, 0), then Hand's (2, 0, 0), then the instance's own place.
    EXPECT_EQ(m.m[3][0], 12.0f);
    EXPECT_EQ(m.m[3][1], 1.0f);
    EXPECT_EQ(m.m[3][2], 0.0f);
    // The proxy that marked the place is gone again.
    EXPECT_EQ(static_cast<XGroup*>(Find(instance->GetGraphCopy(), "Hand"))->GetChildCount(), 0u);
    // The path names a child "Foot" below "Body" that the graph lacks, so the lookup fails as a
    // whole and does not fall back to "Body".
    EXPECT_EQ(instance->GetNodeTransform("Body|Foot", &m), E_FAIL);
}

TEST_F(MeshInstances, ATextureSwapGivesTheShaderANewFirstReferenceAndItsShapesLookSlotsUpAgain)
{
    // The option gives the instance a shader and texture map of its own, as the copy cases show.
    // With option bits 0 the shader found here would be the descriptor's, shared by its other
    // instances.
    LoadOne(XMeshDescriptor::kFlagOwnTextureMaps);
    HuxPtr<XMeshInstance> instance = Make();
    XContainer* copy = instance->GetGraphCopy();
    auto* shader = static_cast<XPsShaderInstance*>(Shader(copy));
    XPsTextureReference* old = shader->GetTexture(0);
    // Both change marks are cleared and the handle flag is set by hand, so that what is found
    // after the swap can only come from SetTexture.
    XSClearChanged(shader);
    XSClearChanged(old);
    SkinOf(copy)->m_textureParameterHandlesValid = true;
    HuxPtr<XTextureMap> map;
    map.Attach(XSNew<XTextureMap>());

    // An empty name, a null map and a name that no texture carries are each refused. These calls
    // come before the successful swap.
    EXPECT_EQ(instance->SetTexture("", map), E_FAIL);
    EXPECT_EQ(instance->SetTexture("Paint", nullptr), E_FAIL);
    EXPECT_EQ(instance->SetTexture("Varnish", map), E_FAIL);
    // Keeps the old reference alive once the shader lets go of it. Otherwise its change mark could
    // not be read afterwards, and a new reference might even land at the same address and upset
    // the comparison.
    HuxPtr<XPsTextureReference> held(old);
    ASSERT_EQ(instance->SetTexture("Paint", map), S_OK);
    XPsTextureReference* replaced = shader->GetTexture(0);
    ASSERT_NE(replaced, old);
    // The swap is asked for by the name "Paint", but the shader parameter is called "Diffuse"; the
    // new reference has to carry that parameter name for the shader to find its slot.
    EXPECT_STREQ(replaced->m_psParameterName, "Diffuse");
    EXPECT_EQ(replaced->m_textureMap.Get(), static_cast<IXSerializable*>(map.Get()));
    EXPECT_TRUE(XSIsChanged(shader));
    EXPECT_TRUE(XSIsChanged(old));
    EXPECT_FALSE(SkinOf(copy)->m_textureParameterHandlesValid);
}

TEST_F(MeshInstances, TheLastReleaseGivesTheRecordBackAndWritingTheTransformTurnsTheCacheOff)
{
    XMeshDescriptor* mesh = LoadOne(XMeshDescriptor::kFlagTintable);
    // The count is static and covers all mesh instances, so the test compares against its value
    // from before instead of assuming 0.
    const uint32_t initialised = XMeshInstance::GetInitialisedCount();
    HuxPtr<XMeshInstance> instance = Make();
    EXPECT_EQ(XMeshInstance::GetInitialisedCount(), initialised + 1);
    XTransform* transform = instance->GetTransformForWrite();
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(instance->IsTransformCached(), 0u);
    // Handing the transform out does not mark it changed; it does turn the cache off, as the line
    // above checks.
    EXPECT_FALSE(XSIsChanged(transform));

    // A plain pointer to the record, which can still be read after the last release because
    // records belong to the pool and are reused, not freed.
    XMeshInstance* record = instance;
    // Dropping the last reference puts the record in the manager's queue. ShutdownQueuedInstances
    // then does the rest, so the checks on the cleared descriptor, tint, root group and layer come
    // after that call.
    instance.Reset();
    EXPECT_EQ(manager->GetQueuedInstanceCount(), 1u);
    manager->ShutdownQueuedInstances();
    EXPECT_EQ(mesh->GetInstanceCount(), 0u);
    EXPECT_EQ(XMeshInstance::GetInitialisedCount(), initialised);
    EXPECT_EQ(record->GetDescriptor(), nullptr);
    EXPECT_EQ(record->GetTintColourSet(), nullptr);
    EXPECT_EQ(record->GetRootGroup(), nullptr);
    EXPECT_EQ(manager->GetLayerRootGroup("World")->GetChildCount(), 0u);
}

TEST_F(MeshInstances, APaperClipMeshPlaysItsLibraryOnAShapeOfItsOwn)
{
    MeshSpec spec;
    spec.paper = PaperTest::MakeLibrary();
    Load({spec});
    HuxPtr<XMeshInstance> instance = Make();
    ASSERT_TRUE(instance->UsesPaperClips());
    ASSERT_TRUE(instance->IsAnimationReady());
    auto* player = static_cast<XPaperClipInstance*>(instance->GetPaperClipInstance());
    // The paper shape comes first under the root group, the copy of the node graph after it.
    ASSERT_EQ(instance->GetRootGroup()->GetChildCount(), 2u);
    EXPECT_EQ(instance->GetRootGroup()->GetChild(0), static_cast<IXSerializable*>(player->GetShape()));
    ASSERT_NE(instance->GetGraphCopy(), nullptr);
    EXPECT_EQ(static_cast<IXSerializable*>(instance->GetGraphCopy()), instance->GetRootGroup()->GetChild(1));
    EXPECT_EQ(instance->GetAnimCount(), 2u);
    EXPECT_STREQ(instance->GetAnimName(1), "Still");
    // The library has two clips, at indices 0 and 1. Index 2 is one past the end and gives a null
    // name, as a length past the end gives 0.
    EXPECT_EQ(instance->GetAnimName(2), nullptr);
    // Duration is in time and length is in frames: the first clip has four frames, each lasting
    // kFrameTime.
    EXPECT_EQ(instance->GetClipDuration(0), PaperTest::kFrameTime * 4.0f);
    EXPECT_EQ(instance->GetClipLength(0), 4.0f);
    EXPECT_EQ(instance->GetClipLength(5), 0.0f);
    EXPECT_EQ(instance->GetClipWeight(0), 0.0f);

    int32_t id = 5;
    ASSERT_EQ(instance->PlayAnimByName("Wave", &id, 0, 0, 1.0f, 0.0f, 0.0f), S_OK);
    // Starting a clip registers the instance, and that is what lets the manager's Update calls
    // below reach it.
    EXPECT_NE(instance->GetMeshFlags() & XMeshInstance::kRegistered, 0u);
    manager->Update(0.25f);
    // A step of zero leaves the clock at 0.25.
    manager->Update(0.0f);
    EXPECT_EQ(instance->GetAnimClock(), 0.25f);
    EXPECT_EQ(player->GetCurrentFrame(), 2u);
    EXPECT_EQ(instance->StopAnim(id), S_OK);
    // Starts as 1 so that the 0 below must have been written by IsPlaying.
    uint8_t playing = 1;
    player->IsPlaying(&playing);
    EXPECT_EQ(playing, 0);
}

TEST_F(MeshInstances, APaperClipLibraryThatIsNotCompleteOrIsDamagedLeavesTheCurveClips)
{
    MeshSpec partial;
    partial.paper = PaperTest::MakeLibrary();
    // This library has its nodes but has not reached the complete state, which is enough to turn
    // it down.
    partial.paper->m_status = kPaperLib_NodesComplete;
    MeshSpec damaged;
    // Both specs go into one bundle, so the second needs a name other than the default "Walker".
    damaged.name = "Broken";
    damaged.paper = PaperTest::MakeLibrary();
    // A frame length of zero stands for the damaged library; its status is left as MakeLibrary set
    // it.
    damaged.paper->m_frameTimeLength = 0.0f;
    Load({partial, damaged});
    for (const char* name : {"Walker", "Broken"})
    {
        HuxPtr<XMeshInstance> instance = Make(name);
        EXPECT_FALSE(instance->UsesPaperClips()) << name;
        EXPECT_EQ(instance->GetPaperClipInstance(), nullptr) << name;
        EXPECT_NE(instance->GetGraphCopy(), nullptr) << name;
    }
}
} // namespace
