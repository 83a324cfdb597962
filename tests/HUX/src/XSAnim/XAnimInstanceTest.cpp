// The animation instance on scene graphs made by class id: binding by path and by flags, the
// blend rules (weighted sum, normalised, maximum), the 16 active slots, one descriptor call per
// (target, field), the last-frame pose, and instances of one library evaluated on 1 and on 6
// pool workers giving the same bits.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "HUX/src/XSAnim/AnimScene.h"
#include "HUX/src/XSAnim/AnimTestSupport.h"
#include "XS/geometry/XGeoSet.h"
#include "XS/leveldata/XSceneryEffectData.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/skinning/XBone.h"
#include "XS/textures/XTexturePlacement2D.h"
#include "XS/vertexsets/XConstColorSet.h"
#include "XSAnim/XAnimInstance.h"
#include "XT/XTTask.h"
#include "XT/XTThreadPoolLocal.h"

namespace
{
using namespace AnimTest;

// Builds small scene graphs and clip libraries in memory, binds an animation instance to them and
// compares what it writes into node fields with values worked out by hand. Most tests keep one
// order: library, MakeInstance, BindByName or BindToObject, clip weights and timing, Evaluate,
// then a read of the target through plain pointers that the scene or root keeps alive. The pool
// tests at the end give each instance its own graph, task and output vector and share the library
// alone, so equal bits on one and six workers show that evaluation does not depend on the thread
// count.
HuxPtr<IXAnimInstance> MakeInstance(IXAnimClipLibrary* library)
{
    StartOnce();
    HuxPtr<IXAnimInstance> instance;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XAnimInstance, &IID_IXAnimInstance, instance.ReceiveVoid());
    EXPECT_TRUE(instance);
    // A null library is accepted here as well: the binding-failure test passes nullptr, expects
    // S_OK from this call and sees E_FAIL only later, from BindByName, Evaluate and
    // ApplyLastFrame.
    EXPECT_EQ(instance->SetClipLibrary(library), S_OK);
    return instance;
}

// Component numbers run row by row through the 4 x 4 matrix, so i must lie in 0 .. 15. Component 5
// is m[5 / 4][5 % 4] = m[1][1], and component 1 is m[0][1].
float Component(const XBone* bone, int i)
{
    return bone->m_transform.m[i / 4][i % 4];
}

// One row for two clips that animate the same component. Each clip has a single key, so its curve
// has one value at any time and the expected result depends only on the flags, the weights and the
// two values.
struct BlendCase
{
    const char* what;
    uint16_t flags;
    float weightA;
    float weightB;
    float valueA;
    float valueB;
    float expected;
};

TEST(XAnimInstance, ClipsBlendAsWeightedSumNormalisedMeanOrMaximum)
{
    // The sum is 0.25 x 2 + 0.75 x 6 = 5, and with both weights at 0.25 it is 2; the normalised
    // binding divides that 2 by the summed weights 0.5 and gives 4. The maximum compares the curve
    // values without their weights, so 6 stays 6 at weight 0.75. It also starts from 0, which is
    // why a lone -3 gives 0. A clip at weight 0 takes no part: the 6 of clip B is absent from the
    // last row.
    const BlendCase cases[] = {
        {"weighted sum", 0, 0.25f, 0.75f, 2.0f, 6.0f, 5.0f},
        {"weighted sum, weights below 1", 0, 0.25f, 0.25f, 2.0f, 6.0f, 2.0f},
        {"normalised mean", kAnimBinding_Normalise, 0.25f, 0.25f, 2.0f, 6.0f, 4.0f},
        {"normalised, one clip", kAnimBinding_Normalise, 0.5f, 0.0f, 2.0f, 6.0f, 2.0f},
        {"maximum", kAnimBinding_MaxBlend, 0.25f, 0.75f, 2.0f, 6.0f, 6.0f},
        {"maximum, first larger", kAnimBinding_MaxBlend, 0.25f, 0.75f, 7.0f, 6.0f, 7.0f},
        {"maximum of one negative clip", kAnimBinding_MaxBlend, 1.0f, 0.0f, -3.0f, 6.0f, 0.0f},
    };
    for (const BlendCase& c : cases)
    {
        // A new scene for each row, so a value left by the row before cannot pass for the result
        // of this one.
        Scene scene = MakeScene();
        HuxPtr<IXAnimClipLibrary> library =
            BuildLibrary({Binding("Arm", kBoneTransform, 5, c.flags)},
                         {{"A", 1.0f, {{0, {Key(0, c.valueA)}}}}, {"B", 1.0f, {{0, {Key(0, c.valueB)}}}}});
        HuxPtr<IXAnimInstance> instance = MakeInstance(library);
        ASSERT_EQ(instance->BindByName(scene.root), S_OK) << c.what;
        instance->SetClipWeight(0, c.weightA);
        instance->SetClipWeight(1, c.weightB);
        ASSERT_EQ(instance->Evaluate(), S_OK);
        EXPECT_EQ(Component(scene.arm, 5), c.expected) << c.what;
    }
}

// The first clip visited (the first slot holding a weight, not the lowest clip index) sets
// what later clips add to: its record without MustContribute sets the value to 0 and still adds
// its weight, so a normalised binding gives the other clip's share of the summed weights.
TEST(XAnimInstance, TheFirstVisitedClipSetsTheValueEvenWhereItDoesNotContribute)
{
    // Built in memory and never culled, so a record may be there without contributing.
    HuxPtr<IXAnimClipLibrary> library = MakeLibrary();
    // The binding count is set before the clips are added: AddClip hands back a channel list in
    // which element 0 already exists, and the loop below fills it in place without resizing.
    library->SetBindingCount(1);
    *library->GetBinding(0) = Binding("Arm", kBoneTransform, 5, kAnimBinding_Normalise);
    const struct
    {
        const char* name;
        uint16_t bits;
        float value;
    } clips[] = {{"Animated", kAnimChannel_MustContribute, 6.0f}, {"Silent", 0, 2.0f}};
    for (const auto& clip : clips)
    {
        XAnimClipRecord record;
        record.Name = clip.name;
        record.Duration = 1.0f;
        XAnimChannelList* channels = nullptr;
        // Must stop the test on failure, because channels would still be null when the next lines
        // go through it.
        ASSERT_EQ(library->AddClip(record, &channels), S_OK);
        (*channels)[0].Bits = clip.bits;
        (*channels)[0].BindingIndex = 0;
        (*channels)[0].Keys = {Key(0, clip.value)};
    }
    const struct
    {
        const char* what;
        uint32_t firstWeighted; // takes slot 0
        float expected;
    } cases[] = {
        {"the silent clip in slot 0", 1, 3.0f},   // (0 + 6 x 0.5) / (0.5 + 0.5)
        {"the animated clip in slot 0", 0, 6.0f}, // (6 x 0.5) / 0.5; the silent one adds nothing
    };
    for (const auto& c : cases)
    {
        Scene scene = MakeScene();
        HuxPtr<IXAnimInstance> instance = MakeInstance(library);
        ASSERT_EQ(instance->BindByName(scene.root), S_OK);
        // The order of these two calls is what the cases vary. The clip whose weight leaves 0
        // first takes slot 0 and is visited first, so the same weights give 3 or 6 depending on
        // which clip comes first.
        instance->SetClipWeight(c.firstWeighted, 0.5f);
        instance->SetClipWeight(1 - c.firstWeighted, 0.5f);
        ASSERT_EQ(instance->Evaluate(), S_OK);
        EXPECT_EQ(Component(scene.arm, 5), c.expected) << c.what;
    }
}

TEST(XAnimInstance, BindingsNoWeightedClipAnimatesAreNotWritten)
{
    Scene scene = MakeScene();
    // A marker neither clip can produce. Only clip B animates component 1 and B stays at weight 0,
    // so a write of 0 or of B's 9 would replace the 42.
    scene.arm->m_transform.m[0][1] = 42.0f;
    HuxPtr<IXAnimClipLibrary> library =
        BuildLibrary({Binding("Arm", kBoneTransform, 0), Binding("Arm", kBoneTransform, 1)},
                     {{"A", 1.0f, {{0, {Key(0, 3.0f)}}}}, {"B", 1.0f, {{1, {Key(0, 9.0f)}}}}});
    HuxPtr<IXAnimInstance> instance = MakeInstance(library);
    ASSERT_EQ(instance->BindByName(scene.root), S_OK);
    instance->SetClipWeight(0, 1.0f);
    ASSERT_EQ(instance->Evaluate(), S_OK);
    EXPECT_EQ(Component(scene.arm, 0), 3.0f);
    EXPECT_EQ(Component(scene.arm, 1), 42.0f);
}

TEST(XAnimInstance, ClipTimeIsTheInstanceTimeMappedByTheClipTiming)
{
    Scene scene = MakeScene();
    // Values 0 to 10 along a line over one second.
    HuxPtr<IXAnimClipLibrary> library =
        BuildLibrary({Binding("Arm", kBoneTransform, 0)},
                     {{"A", 1.0f, {{0, {Key(0, 0, 1, 10, 1, 10), Key(1, 10, 1, 10, 1, 10)}}}}});
    HuxPtr<IXAnimInstance> instance = MakeInstance(library);
    ASSERT_EQ(instance->BindByName(scene.root), S_OK);
    instance->SetClipWeight(0, 1.0f);
    // The offset comes before the scale in the arguments. Swapped, the local time would be 3 x -1
    // + 0.5 = -2.5, which lies before the first key instead of halfway along the line.
    instance->SetClipTiming(0, -1.0f, 0.5f); // local = 3 x 0.5 - 1 = 0.5
    instance->SetTime(3.0f);
    ASSERT_EQ(instance->Evaluate(), S_OK);
    EXPECT_EQ(Component(scene.arm, 0), 5.0f);
    EXPECT_EQ(instance->GetTime(), 3.0f);
}

TEST(XAnimInstance, SixteenSlotsHoldTheContributingClips)
{
    Scene scene = MakeScene();
    std::vector<ClipDef> clips;
    static const char* const names[] = {"C00", "C01", "C02", "C03", "C04", "C05", "C06", "C07", "C08",
                                        "C09", "C10", "C11", "C12", "C13", "C14", "C15", "C16"};
    for (const char* name : names)
        clips.push_back({name, 1.0f, {{0, {Key(0, 1.0f)}}}});
    HuxPtr<IXAnimClipLibrary> library = BuildLibrary({Binding("Arm", kBoneTransform, 0)}, clips);
    HuxPtr<IXAnimInstance> instance = MakeInstance(library);
    ASSERT_EQ(instance->BindByName(scene.root), S_OK);
    // Every clip holds the single value 1 on the same component, so the blended sum equals the
    // total weight of the clips that have a slot.
    const auto sum = [&]
    {
        instance->Evaluate();
        return Component(scene.arm, 0);
    };
    for (uint32_t clip = 0; clip < 17; ++clip)
        instance->SetClipWeight(clip, 1.0f);
    EXPECT_EQ(sum(), 16.0f); // the 17th keeps its weight without a slot
    EXPECT_EQ(instance->GetClipState(16)->Weight, 1.0f);
    instance->SetClipWeight(0, 0.0f);
    EXPECT_EQ(sum(), 15.0f); // a slot is free, but the 17th's weight did not change from 0
    // Going down to 0 and up again gives the 17th clip the change from 0 that claims a slot;
    // setting 1 over its stored 1 would change nothing.
    instance->SetClipWeight(16, 0.0f);
    instance->SetClipWeight(16, 1.0f);
    EXPECT_EQ(sum(), 16.0f);
    instance->SetClipWeight(3, 0.5f); // a weight change keeps the slot
    EXPECT_EQ(sum(), 15.5f);
    // The library has 17 clips, so 16 is the last valid index. One past it is refused by the
    // setter, while the getter answers with null.
    EXPECT_EQ(instance->SetClipWeight(17, 1.0f), E_INVALIDARG);
    EXPECT_EQ(instance->GetClipState(17), nullptr);
}

TEST(XAnimInstance, PathsFindTheirNodesBelowTheNamedNode)
{
    Scene scene = MakeScene();
    // A bar separates the steps of a path, and each step is looked for below the node found by the
    // one before. "Hand" alone fits two nodes, which is why the longer paths are needed to tell
    // them apart. The clip list is empty because binding needs only the binding records.
    HuxPtr<IXAnimClipLibrary> library =
        BuildLibrary({Binding("Arm", kBoneTransform), Binding("Arm|Hand", kBoneTransform),
                      Binding("Hand", kBoneTransform), Binding("Other|Hand", kBoneTransform)},
                     {});
    HuxPtr<IXAnimInstance> instance = MakeInstance(library);
    ASSERT_EQ(instance->BindByName(scene.root), S_OK);
    EXPECT_EQ(instance->GetBoundTarget(0), static_cast<XContainer*>(scene.arm));
    EXPECT_EQ(instance->GetBoundTarget(1), static_cast<XContainer*>(scene.armHand));
    EXPECT_EQ(instance->GetBoundTarget(2), static_cast<XContainer*>(scene.armHand)); // the first found
    EXPECT_EQ(instance->GetBoundTarget(3), static_cast<XContainer*>(scene.otherHand));
    EXPECT_EQ(instance->GetBoundTarget(4), nullptr);
    EXPECT_EQ(instance->GetBoundRoot(), static_cast<XContainer*>(scene.root.Get()));
}

TEST(XAnimInstance, NodesSharedByManyParentsOrInACycleAreSearchedOnce)
{
    // 40 levels, each group holding the next one twice: 2^40 paths down to the bone.
    HuxPtr<XGroup> root = Make<XGroup>("Root");
    XGroup* level = root;
    for (int i = 0; i < 40; ++i)
    {
        HuxPtr<XGroup> next = Make<XGroup>("Level");
        level->AddChild(next.Get());
        level->AddChild(next.Get());
        // A plain pointer is enough: next gives up its reference at the end of this pass, and the
        // group lives on through its parent's child list.
        level = next;
    }
    HuxPtr<XBone> bone = Make<XBone>("Deep");
    level->AddChild(bone.Get());
    HuxPtr<IXAnimClipLibrary> found = BuildLibrary({Binding("Deep", kBoneTransform)}, {});
    HuxPtr<IXAnimInstance> instance = MakeInstance(found);
    ASSERT_EQ(instance->BindByName(root), S_OK);
    EXPECT_EQ(instance->GetBoundTarget(0), static_cast<XContainer*>(bone.Get()));
    // A name that exists nowhere is the harder case. "Deep" can be reached by the first path
    // straight down, but a failed search has to exhaust the graph, and without remembering visited
    // nodes that would mean 2^40 descents.
    HuxPtr<IXAnimClipLibrary> missing = BuildLibrary({Binding("Nowhere", kBoneTransform)}, {});
    HuxPtr<IXAnimInstance> lost = MakeInstance(missing);
    EXPECT_EQ(lost->BindByName(root), E_FAIL);

    // A damaged graph whose child refers back to its parent.
    HuxPtr<XGroup> a = Make<XGroup>("A");
    HuxPtr<XGroup> b = Make<XGroup>("B");
    a->AddChild(b.Get());
    b->AddChild(a.Get());
    // Reuses the instance whose name cannot be found, so the search has to come to an end by
    // itself in a graph that loops from A to B and back.
    EXPECT_EQ(lost->BindByName(a), E_FAIL);
    b->m_children = HuxArrayRef<HuxContainerArray>(); // break the cycle so both can go
}

TEST(XAnimInstance, TheBindingFlagsChooseTheObjectOfTheNode)
{
    Scene scene = MakeScene();
    // In the order Finalise keeps: by field, then component.
    HuxPtr<IXAnimClipLibrary> library =
        BuildLibrary({Binding("Body", kColorColor, 0, kAnimBinding_ColorSet),
                      Binding("Body", kColorColor, 3, kAnimBinding_ColorSet | kAnimBinding_TextureGen),
                      Binding("Body", kGeoPrimitiveCount, 0, kAnimBinding_Geometry),
                      Binding("Body", kGeoPrimitiveCount, 0, kAnimBinding_Geometry | kAnimBinding_Node),
                      Binding("Body", kTextureRotateUV, 0, kAnimBinding_TextureGen),
                      Binding("Body", 4, 0, kAnimBinding_Node | kAnimBinding_ColorSet),
                      Binding("Body", 4, 0, kAnimBinding_Node | kAnimBinding_TextureGen)},
                     {{"A",
                       1.0f,
                       {{0, {Key(0, 0.25f)}},
                        {1, {Key(0, 0.5f)}},
                        {2, {Key(0, 7.2f)}},
                        {4, {Key(0, 1.5f)}},
                        {5, {Key(0, 11.0f)}}}}});
    HuxPtr<IXAnimInstance> instance = MakeInstance(library);
    ASSERT_EQ(instance->BindByName(scene.root), S_OK);
    // Where a binding carries two flags, one of them decides. The pairs here show Geometry winning
    // over Node, Node over both ColorSet and TextureGen, and ColorSet over TextureGen.
    XContainer* const expected[] = {scene.colors,  scene.colors, scene.geometry, scene.geometry,
                                    scene.texture, scene.body,   scene.body};
    for (uint32_t b = 0; b < 7; ++b)
    {
        EXPECT_EQ(instance->GetBoundTarget(b), expected[b]) << b;
        // Bound by name: marked animated, no longer a shared state.
        EXPECT_EQ(expected[b]->GetFlags() & 0x09000000u, 0x08000000u) << b;
    }
    // The clip has curves for bindings 0, 1, 2, 4 and 5. Bindings 3 and 6 name the same fields as
    // 2 and 5 and serve the target check alone, so they add no second write to those fields.
    instance->SetClipWeight(0, 1.0f);
    ASSERT_EQ(instance->Evaluate(), S_OK);
    EXPECT_EQ(scene.geometry->m_primitiveCount, 7u); // an integer field rounds
    EXPECT_EQ(scene.colors->m_color.r, 0.25f);
    EXPECT_EQ(scene.colors->m_color.a, 0.5f);
    EXPECT_EQ(scene.colors->m_color.g, 1.0f); // the others keep their value
    EXPECT_EQ(scene.texture->m_rotateUV, 1.5f);
    EXPECT_EQ(scene.body->m_flags, 11u);
}

TEST(XAnimInstance, BindingFailsOnAMissingNodeOrAFieldItCannotWrite)
{
    const struct
    {
        const char* what;
        XAnimBindingRecord binding;
    } cases[] = {
        {"no such node", Binding("Leg", kBoneTransform)},
        {"no such node below the first", Binding("Arm|Leg", kBoneTransform)},
        {"a field past the last", Binding("Arm", 40)},
        {"an array field", Binding("Arm|Hand", kNodeChildren)},
        {"a node without a shader", Binding("Arm|Hand", kTextureRotateUV, 0, kAnimBinding_TextureGen)},
    };
    for (const auto& c : cases)
    {
        Scene scene = MakeScene();
        // The valid binding stands before the failing one, so that something is already bound when
        // BindByName gives up.
        HuxPtr<IXAnimClipLibrary> library = BuildLibrary({Binding("Arm", kBoneTransform), c.binding}, {});
        HuxPtr<IXAnimInstance> instance = MakeInstance(library);
        EXPECT_EQ(instance->BindByName(scene.root), E_FAIL) << c.what;
        // What was bound before the failure stays bound.
        EXPECT_EQ(instance->GetBoundTarget(0), static_cast<XContainer*>(scene.arm)) << c.what;
        // The root is recorded only for a complete bind. After a failure it is null although some
        // targets are set, so a target that is not null does not prove that the whole bind
        // succeeded.
        EXPECT_EQ(instance->GetBoundRoot(), nullptr) << c.what;
    }
    HuxPtr<IXAnimInstance> unlibraried = MakeInstance(nullptr);
    Scene scene = MakeScene();
    EXPECT_EQ(unlibraried->BindByName(scene.root), E_FAIL);
    EXPECT_EQ(unlibraried->Evaluate(), E_FAIL);
    // Without a library even clip 0 gives E_FAIL; E_INVALIDARG is the answer for an index past the
    // clips of a library that is set.
    EXPECT_EQ(unlibraried->ApplyLastFrame(0), E_FAIL);
}

TEST(XAnimInstance, BindingToAnObjectIgnoresTheBlendFlagsAndRefusesFieldsWithoutStorage)
{
    HuxPtr<XSceneryEffectData> effect = Make<XSceneryEffectData>();
    HuxPtr<IXAnimClipLibrary> library = BuildLibrary(
        {Binding("", 3, 0, kAnimBinding_Normalise),
         Binding("", 3, 1, kAnimBinding_MaxBlend | kAnimBinding_TextureGen)},
        {{"A", 1.0f, {{0, {Key(0, 2.0f)}}, {1, {Key(0, -2.0f)}}}}, {"B", 1.0f, {{0, {Key(0, 6.0f)}}}}});
    HuxPtr<IXAnimInstance> instance = MakeInstance(library);
    ASSERT_EQ(instance->BindToObject(effect), S_OK);
    EXPECT_EQ(instance->GetBoundTarget(0), static_cast<XContainer*>(effect.Get()));
    EXPECT_EQ(instance->GetBoundTarget(1), static_cast<XContainer*>(effect.Get()));
    EXPECT_EQ(effect->GetFlags() & 0x08000000u, 0u); // not marked
    instance->SetClipWeight(0, 0.25f);
    instance->SetClipWeight(1, 0.25f);
    ASSERT_EQ(instance->Evaluate(), S_OK);
    // 0.25 x 2 + 0.25 x 6 = 2, where a normalised binding would divide by 0.5 and give 4. For y,
    // 0.25 x -2 = -0.5, where the maximum rule would give 0.
    EXPECT_EQ(effect->m_position.x, 2.0f);  // the sum, not the mean
    EXPECT_EQ(effect->m_position.y, -0.5f); // a weighted value, not the largest

    // "EmitterNames" is an array; "RotationSpeed" is obsolete and has no storage to write.
    for (uint8_t field : {uint8_t{1}, uint8_t{5}})
    {
        HuxPtr<IXAnimClipLibrary> bad = BuildLibrary({Binding("", field)}, {});
        HuxPtr<IXAnimInstance> refused = MakeInstance(bad);
        // The cast makes the message show a number; a uint8_t would be streamed as a character.
        EXPECT_EQ(refused->BindToObject(effect), E_FAIL) << int(field);
    }
    EXPECT_EQ(instance->BindToObject(nullptr), E_FAIL);
}

TEST(XAnimInstance, ComponentsOfOneFieldAreWrittenInOneCall)
{
    HuxPtr<AnimProbe> probe = Make<AnimProbe>("Probe");
    HuxPtr<XGroup> root = Make<XGroup>("Root");
    root->AddChild(probe.Get());
    // Components 0, 1 and 2 of the probe animated, component 3 not, one past 31, then the level.
    HuxPtr<IXAnimClipLibrary> library = BuildLibrary(
        {Binding("Probe", kProbeField, 0), Binding("Probe", kProbeField, 1), Binding("Probe", kProbeField, 2),
         Binding("Probe", kProbeField, 3), Binding("Probe", kProbeField, 40), Binding("Probe", kLevelField)},
        {{"A",
          1.0f,
          {{0, {Key(0, 1.0f)}},
           {1, {Key(0, 2.0f)}},
           {2, {Key(0, 3.0f)}},
           {4, {Key(0, 5.0f)}},
           {5, {Key(0, 9.0f)}}}}});
    HuxPtr<IXAnimInstance> instance = MakeInstance(library);
    ASSERT_EQ(instance->BindByName(root), S_OK);
    // Component 3 has a binding but no curve. The value handed to the probe is filled from the
    // field's present contents first, so this -1 has to come back in w while its mask bit stays
    // clear.
    probe->m_probe.w = -1.0f;
    instance->SetClipWeight(0, 1.0f);
    ASSERT_EQ(instance->Evaluate(), S_OK);
    ASSERT_EQ(probe->writes.size(), 1u);
    // Bits 0, 1 and 2 stand for the three animated components: 1 + 2 + 4 = 7. Component 40 has a
    // curve too, but it has no bit in a 32-bit mask, and it causes neither an extra bit nor a
    // second call.
    EXPECT_EQ(probe->writes[0].mask, 0x7u);
    EXPECT_EQ(probe->writes[0].value.x, 1.0f);
    EXPECT_EQ(probe->writes[0].value.y, 2.0f);
    EXPECT_EQ(probe->writes[0].value.z, 3.0f);
    EXPECT_EQ(probe->writes[0].value.w, -1.0f); // unmasked: kept
    EXPECT_EQ(probe->m_level, 9.0f);
    // Nothing has changed since the first evaluation, and the field is written again all the same:
    // equal results are not skipped.
    ASSERT_EQ(instance->Evaluate(), S_OK);
    EXPECT_EQ(probe->writes.size(), 2u);
}

TEST(XAnimInstance, ApplyLastFramePinsTheLastKeysOfOneClip)
{
    Scene scene = MakeScene();
    HuxPtr<IXAnimClipLibrary> library = BuildLibrary(
        {Binding("Arm", kBoneTransform, 0), Binding("Arm", kBoneTransform, 1)},
        {{"A", 2.0f, {{0, {Key(0, 1.0f), Key(2.0f, 8.0f)}}}}, {"B", 1.0f, {{1, {Key(0, 6.0f)}}}}});
    HuxPtr<IXAnimInstance> instance = MakeInstance(library);
    ASSERT_EQ(instance->BindByName(scene.root), S_OK);
    instance->SetClipWeight(0, 0.5f);
    instance->SetClipWeight(1, 1.0f);
    ASSERT_EQ(instance->ApplyLastFrame(0), S_OK);
    EXPECT_EQ(Component(scene.arm, 0), 8.0f); // full weight, whatever the clip's weight
    // Differs from Evaluate, which leaves a binding alone when no weighted clip animates it. Here
    // clip B's binding is written with 0 although B has weight 1, and the next Evaluate brings its
    // 6 back.
    EXPECT_EQ(Component(scene.arm, 1), 0.0f); // another clip's binding gets 0 this once
    EXPECT_EQ(instance->GetClipState(0)->Weight, 0.5f);
    ASSERT_EQ(instance->Evaluate(), S_OK);
    EXPECT_EQ(Component(scene.arm, 1), 6.0f);
    EXPECT_EQ(instance->ApplyLastFrame(2), E_INVALIDARG);
}

// ---- instances of one library on pool workers ----

// Weighted curves off the thirds (a root solve per call) and Hermite ones on three clips.
HuxPtr<IXAnimClipLibrary> SharedLibrary()
{
    std::vector<XAnimBindingRecord> bindings;
    for (uint8_t i = 0; i < 12; ++i)
        bindings.push_back(Binding("Arm", kBoneTransform, i));
    std::vector<ClipDef> clips;
    for (const char* name : {"A", "B", "C"})
    {
        ClipDef clip = {name, 4.0f, {}};
        for (uint16_t b = 0; b < 12; ++b)
        {
            // Gives each clip and component its own curve: component 3 of clip B has f = 3 + 1 = 4
            // and so the key values 4, -4 and 2.
            const float f = static_cast<float>(b) + static_cast<float>(name[0] - 'A');
            const uint16_t bits = static_cast<uint16_t>(kAnimChannel_MustContribute |
                                                        (b % 2 == 0 ? kAnimChannel_IsWeighted : 0) |
                                                        (kInfinityOscillate << kAnimChannel_PostShift));
            // The first segment runs from 0 to 1.5 with its time control points at 0.4 / 3 = 0.133
            // and 1.5 - 2 / 3 = 0.833. The thirds would be 0.5 and 1, so time is not linear here
            // and the weighted curves need their root solved.
            clip.curves.push_back(
                {b,
                 {Key(0, f, 1, 2, 0.4f, 3), Key(1.5f, -f, 2, 1, 1.3f, -2), Key(4, f * 0.5f, 0.7f, 1, 1, 1)},
                 bits});
        }
        clips.push_back(clip);
    }
    return BuildLibrary(bindings, clips);
}

// All that one task writes to, apart from its output vector. The arm pointer holds no reference
// and is valid as long as root keeps the bone as its child.
struct Copy
{
    HuxPtr<XGroup> root;
    XBone* arm;
    HuxPtr<IXAnimInstance> instance;
};

// Borrows the copy and the output vector, so both must stay in place and alive until the pool has
// finished. No lock is needed, since no two tasks are given the same copy or vector.
class EvaluateFrames final : public XTTask
{
public:
    EvaluateFrames(Copy* copy, int index, std::vector<float>* out) : m_copy(copy), m_index(index), m_out(out)
    {
    }
    int Run() override
    {
        for (int frame = 0; frame < 120; ++frame)
        {
            // The small shift per instance makes the workers ask the shared curves for different
            // times at once. Times reach 119 / 60 + 0.013 x 23 = 2.28, and clip 1 maps that to
            // 2.28 x 1.5 + 0.25 = 3.67, so evaluation crosses the key at 1.5 into the second
            // segment.
            m_copy->instance->SetTime(static_cast<float>(frame) / 60.0f +
                                      0.013f * static_cast<float>(m_index));
            m_copy->instance->Evaluate();
            for (int c = 0; c < 12; ++c)
                m_out->push_back(Component(m_copy->arm, c));
        }
        return 0;
    }

private:
    Copy* m_copy;
    int m_index;
    std::vector<float>* m_out;
};

// Every value every instance wrote, per instance, evaluated on a pool of the given size.
std::vector<std::vector<float>> RunOnWorkers(IXAnimClipLibrary* library, uint32_t workers)
{
    constexpr int kInstances = 24;
    // Sized once and never grown, because the tasks keep pointers to the elements; a reallocation
    // would leave them dangling. The vector of results below follows the same rule.
    std::vector<Copy> copies(kInstances);
    for (int i = 0; i < kInstances; ++i)
    {
        copies[i].root = Make<XGroup>("Root");
        HuxPtr<XBone> arm = Make<XBone>("Arm");
        copies[i].root->AddChild(arm.Get());
        copies[i].arm = arm;
        copies[i].instance = MakeInstance(library);
        EXPECT_EQ(copies[i].instance->BindByName(copies[i].root), S_OK);
        // Every instance gets its weights in the same order. Slots are taken in that order, and
        // float sums can round differently when their terms are added in another one.
        copies[i].instance->SetClipWeight(0, 0.5f);
        copies[i].instance->SetClipWeight(1, 0.3f);
        copies[i].instance->SetClipWeight(2, 0.2f);
        copies[i].instance->SetClipTiming(1, 0.25f, 1.5f);
    }
    std::vector<std::vector<float>> values(kInstances);
    std::vector<std::unique_ptr<EvaluateFrames>> tasks;
    // Declared after the copies, results and tasks, so it is destroyed before the objects its
    // workers use.
    XTThreadPoolLocal pool;
    pool.SetName("AnimTest");
    EXPECT_EQ(pool.Start(workers, -1, 0), 0);
    for (int i = 0; i < kInstances; ++i)
    {
        tasks.push_back(std::make_unique<EvaluateFrames>(&copies[i], i, &values[i]));
        EXPECT_EQ(pool.AddTask(tasks.back().get()), S_OK);
    }
    EXPECT_EQ(pool.Kick(), S_OK);
    // The results may be read or returned only after this call, since until then the workers are
    // still appending to them.
    pool.Wait();
    return values;
}

TEST(XAnimInstance, InstancesOfOneLibraryGiveTheSameBitsOnOneAndOnSixWorkers)
{
    HuxPtr<IXAnimClipLibrary> library = SharedLibrary();
    const std::vector<std::vector<float>> one = RunOnWorkers(library, 1);
    const std::vector<std::vector<float>> six = RunOnWorkers(library, 6);
    ASSERT_EQ(one.size(), six.size());
    for (size_t i = 0; i < one.size(); ++i)
    {
        // 120 frames of 12 components make 1440 values per instance. Checking the length first
        // keeps the index below in range for both runs and stops two empty runs from passing as
        // equal.
        ASSERT_EQ(one[i].size(), 120u * 12u);
        ASSERT_EQ(one[i].size(), six[i].size());
        // Stops at the first difference, as there are 24 x 1440 = 34560 values to compare.
        // Comparing bits is stricter than comparing floats: it tells -0 from 0.
        for (size_t k = 0; k < one[i].size(); ++k)
            ASSERT_EQ(std::bit_cast<uint32_t>(one[i][k]), std::bit_cast<uint32_t>(six[i][k]))
                << i << " " << k;
    }
    // Nothing was written into the shared library.
    for (uint32_t clip = 0; clip < 3; ++clip)
    {
        // Whether a weighted segment has linear time is worked out during evaluation and belongs
        // in the evaluator. Stored in these shared records, it would be written by several workers
        // at once.
        for (const XAnimChannelRecord& channel : *library->GetChannels(clip))
            EXPECT_EQ(channel.Bits & kAnimChannel_IsLinear, 0);
    }
}
} // namespace
