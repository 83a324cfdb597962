// The cull-sort handlers that write into the scene or hold shapes back: skins and bones once
// per update stamp, lights into the frame's light list, particle effects placed in the world
// and their programmable shapes filed by key after the walk, emitters, the pass filter, and the
// pooled matrix entries kept on their classes' indexes.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "XCtr/XContainerClass.h"
#include "XMath/XMatrix4.h"
#include "XS/exportdata/XPfxEffectBase.h"
#include "XS/exportdata/XPfxEmitterBase.h"
#include "XS/lights/XPsLight.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsSkinShape.h"
#include "XS/skinning/XBone.h"
#include "XS/skinning/XSkin.h"
#include "HUX/src/XS/XSPsTestSupport.h"
#include "HUX/src/XS/actions/cullsort/XSCullSortTestSupport.h"

namespace
{
using namespace XSTest;
using Lines = std::vector<std::string>;

uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// A particle effect whose activity and update the test decides, as the particle system's
// effects do; made like its base class's instances, with the base class's record.
class TestEffect final : public XPfxEffectBase
{
public:
    static HuxPtr<TestEffect> Create()
    {
        HuxClass::Initialise(XPfxEffectBase::GetStaticClass());
        return HuxPtr<TestEffect>(new TestEffect());
    }
    void UpdateEffect(float time) override { updatedAt = time; }
    uint32_t IsEffectActive() override { return active; }

    uint32_t active = 1;
    float updatedAt = -1.0f;

private:
    TestEffect() { AttachToClass(XPfxEffectBase::GetStaticClass()); }
};

HuxPtr<XSkin> SkinOf(XContainer* skeleton, std::initializer_list<XContainer*> children)
{
    HuxPtr<XSkin> skin = Make<XSkin>();
    skin->m_skeleton = skeleton != nullptr ? Ref(skeleton) : nullptr;
    AddChildren(skin, children);
    return skin;
}

class CullSortSkins : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XMatrix4::MakeTranslation(bone->m_poseMatrix, 1, 0, 0);
        AddChildren(skeleton, {Probe("skeleton"), bone});
        Append(skinned.Get(), &XPsSkinShape::m_bones, bone);
        skinned->m_name = "skinned";
        ASSERT_EQ(action->SetBinCount(2), S_OK);
    }

    uint32_t SkeletonVisits(XContainer* root, uint32_t stamp)
    {
        EXPECT_EQ(action->ResetBins(), S_OK);
        EXPECT_EQ(action->SetUpdateStamp(stamp), S_OK);
        const std::vector<std::string> log = Walk(action, root);
        return static_cast<uint32_t>(std::count(log.begin(), log.end(), "skeleton"));
    }

    HuxPtr<IXCullSortAction> action = NewCullSort();
    HuxPtr<XBone> bone = Make<XBone>();
    HuxPtr<XGroup> skeleton = Group(nullptr, {});
    HuxPtr<XPsSkinShape> skinned = Make<XPsSkinShape>();
};

TEST_F(CullSortSkins, SharedSkeletonIsDispatchedOncePerStamp)
{
    HuxPtr<XGroup> root = Group(
        Translate(0, 5, 0), {SkinOf(skeleton, {skinned}), SkinOf(skeleton, {PsShape("other", Shader(0))})});
    EXPECT_EQ(SkeletonVisits(root, 7), 1u);
    // The bone is placed under the skin's matrix.
    EXPECT_EQ(bone->m_transform.m[3][0], 1.0f);
    EXPECT_EQ(bone->m_transform.m[3][1], 5.0f);
    EXPECT_EQ(SkeletonVisits(root, 7), 0u);
    EXPECT_EQ(SkeletonVisits(root, 8), 1u);
    EXPECT_EQ(DumpBin(AsCullSort(action), 0), (Lines{"skinned m=0 s=0", "other m=0 s=0"}));
}

TEST_F(CullSortSkins, HiddenSkinsAndUngatedGroupsSkipTheirUpdate)
{
    HuxPtr<XSkin> hidden = SkinOf(skeleton, {skinned});
    hidden->m_visible = 0;
    EXPECT_EQ(SkeletonVisits(Group(nullptr, {hidden}), 1), 0u);
    EXPECT_EQ(AsCullSort(action)->GetBinShapeCount(0), 0u);
    hidden->m_visible = 0x80; // negative as a signed byte
    EXPECT_EQ(SkeletonVisits(Group(nullptr, {hidden}), 2), 0u);

    HuxPtr<XSkin> skin = SkinOf(skeleton, {PsShape("shown", Shader(0))});
    HuxPtr<XGroup> ungated = Group(nullptr, {skin});
    ungated->SetFlags(ungated->GetFlags() | XCullSortActionBase::kNoSkinUpdateFlag);
    EXPECT_EQ(SkeletonVisits(Group(nullptr, {ungated}), 3), 0u);
    EXPECT_EQ(skin->m_lastFrameProcessed, XSkin::kNoFrameProcessed);
    EXPECT_EQ(DumpBin(AsCullSort(action), 0), (Lines{"shown m=0 s=0"}));
    // The gate comes back after the group.
    EXPECT_EQ(SkeletonVisits(Group(nullptr, {ungated, SkinOf(skeleton, {})}), 4), 1u);
}

TEST_F(CullSortSkins, SkinnedShapeCopiesItsBonesOncePerStampIntoTheSameBlock)
{
    HuxPtr<XGroup> root = Group(Translate(0, 0, 3), {SkinOf(skeleton, {skinned})});
    SkeletonVisits(root, 1);
    ASSERT_EQ(skinned->m_boneTransforms.GetCount(), XPsSkinShape::kBytesPerBone);
    float rows[12];
    std::memcpy(rows, skinned->m_boneTransforms->GetElements(), sizeof(rows));
    EXPECT_EQ(rows[9], 1.0f);  // x of the translation row
    EXPECT_EQ(rows[11], 3.0f); // z of the translation row
    EXPECT_EQ(skinned->m_lastFrameProcessed, 1u);
    const HuxArray* block = skinned->m_boneTransforms.Get();
    for (uint32_t stamp = 2; stamp < 6; ++stamp)
        SkeletonVisits(root, stamp);
    EXPECT_EQ(skinned->m_boneTransforms.Get(), block);
    EXPECT_EQ(skinned->m_lastFrameProcessed, 5u);
}

TEST(XSCullSortLights, EnabledLightsAreRecordedWithTheirMatrix)
{
    HuxPtr<XPsLight> sun = Make<XPsLight>(), off = Make<XPsLight>(), unnamed = Make<XPsLight>();
    sun->m_name = "Sun";
    off->m_name = "Sun";
    off->m_enable = false;
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->Apply(Group(Translate(1, 2, 3), {sun, off, unnamed})), S_OK);
    // h = 5381, then h = h x 33 xor byte for "Sun".
    EXPECT_EQ(sun->m_lightNameHash, 0x0B880D4Du);
    EXPECT_EQ(off->m_lightNameHash, 0x0B880D4Du);
    EXPECT_EQ(unnamed->m_lightNameHash, 0u);
    EXPECT_EQ(sun->m_capturedTransform.m[3][2], 3.0f);
    EXPECT_EQ(off->m_capturedTransform.m[3][2], 0.0f);
    XLightRecordList* lights = action->GetLights();
    ASSERT_EQ(lights->GetCount(), 2u);
    EXPECT_EQ((*lights)[0].light, sun.Get());
    EXPECT_EQ((*lights)[1].light, unnamed.Get());
    EXPECT_EQ((*lights)[1].world.m[3][1], 2.0f);
    EXPECT_EQ((*lights)[1].viewCacheValid, 0u);
    ASSERT_EQ(action->ResetBins(), S_OK);
    EXPECT_EQ(lights->GetCount(), 0u);
}

TEST(XSCullSortParticles, EffectShapesAreFiledByKeyAfterTheWalk)
{
    HuxPtr<XPsShaderInstance> first = Shader(1), second = Shader(0);
    HuxPtr<TestEffect> effect = TestEffect::Create();
    HuxPtr<XShape> plain = Make<XShape>();
    plain->m_name = "plain";
    AddChildren(effect, {PsShape("A1", first), PsShape("B", second), plain, PsShape("A2", first)});
    HuxPtr<XLightScope> scope = Make<XLightScope>();
    HuxPtr<XGroup> root =
        Group(nullptr, {Group(scope, {Group(Translate(0, 0, 9), {effect})}), PsShape("after", Shader(0))});
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->SetBinCount(2), S_OK);
    ASSERT_EQ(action->SetTime(2.5f), S_OK);
    ASSERT_EQ(action->Apply(root), S_OK);
    EXPECT_EQ(effect->updatedAt, 2.5f);
    // Held back until the walk is done, then in the render-bin-0 target's bin, grouped by key,
    // at the root matrix (the entry of the last shape at the root) and the default scope,
    // whatever their own render-bin values.
    EXPECT_EQ(DumpBin(AsCullSort(action), 0),
              (Lines{"plain m=0 s=1", "after m=1 s=0", "A1 m=1 s=0", "A2 m=1 s=0", "B m=1 s=0"}));
    EXPECT_EQ(AsCullSort(action)->GetMatrix(1)->m_matrix.m[3][2], 0.0f);
    EXPECT_EQ(AsCullSort(action)->GetDroppedParticleCount(), 0u);

    effect->active = 0;
    ASSERT_EQ(action->ResetBins(), S_OK);
    ASSERT_EQ(action->Apply(root), S_OK);
    EXPECT_EQ(DumpBin(AsCullSort(action), 0), (Lines{"after m=0 s=0"}));
}

TEST(XSCullSortParticles, BatchHoldsAThousandShapesAndCountsTheRest)
{
    HuxPtr<TestEffect> effect = TestEffect::Create();
    HuxPtr<XPsShaderInstance> shader = Shader(0);
    for (int i = 0; i < 1005; ++i)
        AddChildren(effect, {PsShape("p", shader)});
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->Apply(effect), S_OK);
    EXPECT_EQ(AsCullSort(action)->GetBinShapeCount(0), XCullSortAction::kParticleBatch);
    EXPECT_EQ(AsCullSort(action)->GetDroppedParticleCount(), 5u);
}

TEST(XSCullSortParticles, EffectIsPlacedInTheWorld)
{
    HuxPtr<TestEffect> effect = TestEffect::Create();
    effect->m_effectPosition = {1, 0, 0};
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->Apply(Group(Translate(1, 2, 3), {effect})), S_OK);
    EXPECT_EQ(Bits(effect->m_effectWsPosition.x), Bits(2.0f));
    EXPECT_EQ(Bits(effect->m_effectWsPosition.y), Bits(2.0f));
    EXPECT_EQ(Bits(effect->m_effectWsPosition.z), Bits(3.0f));
    EXPECT_EQ(Bits(effect->m_effectWsRotation.w), Bits(1.0f));
    EXPECT_EQ(Bits(effect->m_effectWsRotation.y), Bits(0.0f));

    // A mirrored frame (z turned over) is read through the mirror matrix: almost no rotation.
    HuxPtr<XMatrix> mirror = Make<XMatrix>();
    mirror->m_matrix.m[2][2] = -1.0f;
    effect->m_effectPosition = {0, 0, 0};
    ASSERT_EQ(action->Apply(Group(mirror, {effect})), S_OK);
    EXPECT_EQ(Bits(effect->m_effectWsRotation.x), Bits(0.0f));
    EXPECT_EQ(Bits(effect->m_effectWsRotation.y), Bits(8.742278e-08f * 0.5f));
    EXPECT_EQ(Bits(effect->m_effectWsRotation.w), Bits(1.0f));

    // A quarter turn about z carries the translation row with it.
    effect->m_effectRotation = {0, 0, 1.5707963f};
    ASSERT_EQ(action->Apply(Group(Translate(1, 2, 3), {effect})), S_OK);
    EXPECT_NEAR(effect->m_effectWsPosition.x, -2.0f, 1e-6f);
    EXPECT_NEAR(effect->m_effectWsPosition.y, 1.0f, 1e-6f);
    EXPECT_EQ(effect->m_effectWsPosition.z, 3.0f);

    // With its placement byte clear an effect is passed over.
    effect->m_placementChanged = 0;
    effect->m_effectWsPosition = {7, 7, 7};
    ASSERT_EQ(action->Apply(Group(Translate(1, 2, 3), {effect})), S_OK);
    EXPECT_EQ(effect->m_effectWsPosition.x, 7.0f);
}

TEST(XSCullSortParticles, EmitterIsFiledThenItsChildrenWalked)
{
    HuxPtr<XPfxEmitterBase> emitter = Make<XPfxEmitterBase>();
    emitter->m_name = "emitter";
    emitter->m_enabled = false; // not consulted
    Append(emitter.Get(), &XPfxEmitterBase::m_children, PsShape("child", Shader(1)));
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->SetBinCount(3), S_OK);
    ASSERT_EQ(action->SetRenderBinTarget(0, 2), S_OK);
    ASSERT_EQ(action->Apply(Group(nullptr, {emitter})), S_OK);
    EXPECT_EQ(DumpBin(AsCullSort(action), 2), (Lines{"emitter m=0 s=0"}));
    EXPECT_EQ(DumpBin(AsCullSort(action), 1), (Lines{"child m=0 s=0"}));
}

void SetPassFilter(XActionBase* action, XSceneFunc* node)
{
    XCullSortActionBase::Of(action)->SetPassFilter(
        static_cast<uint32_t>(reinterpret_cast<uintptr_t>(node->m_params)));
}

TEST(XSCullSortPasses, PassFilterSkipsShapesOfOtherPasses)
{
    HuxPtr<XSceneFunc> filter = Make<XSceneFunc>();
    filter->m_function = reinterpret_cast<void*>(&SetPassFilter);
    filter->m_params = reinterpret_cast<void*>(uintptr_t{0x41414141});
    HuxPtr<XPsShape> any = PsShape("any", Shader(0)), mine = PsShape("mine", Shader(0));
    HuxPtr<XPsShape> other = PsShape("other", Shader(0));
    mine->m_passTag = 0x41414141;
    other->m_passTag = 0x42424242;
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->Apply(Group(nullptr, {other, filter, any, mine, other})), S_OK);
    EXPECT_EQ(DumpBin(AsCullSort(action), 0), (Lines{"other m=0 s=0", "any m=0 s=0", "mine m=0 s=0"}));
    EXPECT_EQ(action->GetPassFilter(), 0x41414141u);
    // Every walk starts without a filter.
    ASSERT_EQ(action->SetPassFilter(0x42424242), S_OK);
    ASSERT_EQ(action->Apply(Group(nullptr, {mine})), S_OK);
    EXPECT_EQ(action->GetPassFilter(), 0u);
}

TEST(XSCullSortEntries, PooledEntriesFollowTheirClassesIndexes)
{
    HuxClass* worldClass = XMatrixEntry::GetStaticClass();
    const uint32_t liveBefore = worldClass->GetLiveCount();
    HuxPtr<IXCullSortAction> action = NewCullSort();
    // Pooled entries never join their class's live list.
    EXPECT_EQ(worldClass->GetLiveCount(), liveBefore);
    ASSERT_EQ(action->SetBinCount(2), S_OK);
    ASSERT_EQ(action->Apply(Group(
                  nullptr, {PsShape("0", Shader(0)), Group(Translate(1, 0, 0), {PsShape("1", Shader(0))})})),
              S_OK);
    XCullSortAction* cull = AsCullSort(action);
    ASSERT_EQ(cull->GetMatrixCount(), 2u);
    XMatrixEntry* entries[2] = {cull->GetMatrix(0), cull->GetMatrix(1)};
    EXPECT_EQ(entries[0]->GetClass(), worldClass);
    const uint16_t index = static_cast<uint16_t>(worldClass->GetClassIndex());
    EXPECT_EQ(entries[0]->GetClassIndex(), index);
    // As a re-indexing leaves them: still on the index the class had.
    for (XMatrixEntry* entry : entries)
        entry->SetClassIndex(static_cast<uint16_t>(index ^ 0x100));
    XContainerClass::ContainerClassesReindexed().Emit();
    for (XMatrixEntry* entry : entries)
        EXPECT_EQ(entry->GetClassIndex(), index);
    // A visitor's reference pair leaves a pooled entry alive.
    entries[1]->AddRef();
    entries[1]->Release();
    EXPECT_EQ(entries[1]->m_matrix.m[3][0], 1.0f);
}
} // namespace
