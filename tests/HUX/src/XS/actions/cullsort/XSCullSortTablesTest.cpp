// The cull-sort actions as the program makes them: by class id after start-up, with the
// handler arrays their two tables build (what each node class is dispatched to, inherited
// entries and sealed transform entries included); the sizes of their storage (record chunks
// of 256 places yielding 255, world entries in blocks of 512, camera entries in blocks of 32,
// a display list sized 5 words a record and 2 a non-empty enabled bin); the most world entries
// and light scopes a record can index; the sort key's fold of a shader instance's number; and a
// skinned shape's 48 bytes per bone.
#include <gtest/gtest.h>

#include <cstring>

#include "XBase/Huxmo.h"
#include "XCtr/IXActionDispatchTable.h"
#include "XMath/XMatrix4.h"
#include "XS/actions/cullsort/XCullSortHandlers.h"
#include "XS/actions/cullsort/threaded/XThreadedCullSortHandlers.h"
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/progeometry/XPsSkinShape.h"
#include "XS/skinning/XBone.h"
#include "XS/skinning/XSkin.h"
#include "XS/selectors/XTraversalMask.h"
#include "HUX/src/XS/XSPsTestSupport.h"
#include "HUX/src/XS/actions/cullsort/XSCullSortTestSupport.h"

namespace
{
using namespace XSTest;

XContainerClass* ClassNamed(const char* name)
{
    HuxClass* record = Huxmo::GetInstance()->FindClassByName(name);
    if (record != nullptr && !record->IsInitialised())
        HuxClass::Initialise(record);
    return XContainerClass::FromRecord(record);
}

XActionHandler HandlerOf(IXCullSortAction* action, const char* className)
{
    XContainerClass* record = ClassNamed(className);
    EXPECT_NE(record, nullptr) << className;
    const XActionHandler* handlers = action->GetDispatchTable()->GetHandlers();
    return record != nullptr && handlers != nullptr ? handlers[record->GetClassIndex()] : nullptr;
}

struct TableRow
{
    const char* className;
    XActionHandler cullSort;
    XActionHandler threaded;
};

TEST(XSCullSortTables, ActionsMadeByClassIdDispatchEachClassAsTheirTablesSay)
{
    const TableRow rows[] = {
        {"XCore", &XSTraverseCore, &XSTraverseCore},
        // No entry of its own: the core entry reaches it, so the action flag word is not tested.
        {"XTraversalMask", &XSTraverseCore, &XSTraverseCore},
        {"XChildSelector", &XSTraverseChildSelector, &XSTraverseChildSelector},
        {"XSwitch", &XSTraverseSwitch, &XSTraverseSwitch},
        {"XNode", &XSTraverseNothing, &XSTraverseNothing},
        {"XSceneCamera", &XSTraverseNothing, &XSTraverseNothing},
        {"XGeometry", &XSTraverseNothing, &XSTraverseNothing},
        {"XPsGeoSet", &XSTraverseNothing, &XSTraverseNothing},
        {"XPlatformSelector", &XSTraversePlatformSelector, &XSTraversePlatformSelector},
        {"XDetailSwitch", &XCullSortDetailSwitch, &XCullSortDetailSwitch},
        {"XMatrix", &XCullSortMatrix, &XCullSortMatrix},
        {"XQuatTransform", &XCullSortMatrix, &XCullSortMatrix},
        // Sealed in the base table: updated first, then handled as the action's XMatrix.
        {"XTransform", &XSTraverseTransform, &XSTraverseTransform},
        {"XViewPlaneAlignTransform", &XSTraverseViewPlaneAlignTransform, &XSTraverseViewPlaneAlignTransform},
        {"XInteriorNode", &XSTraverseInteriorNode, &XSTraverseInteriorNode},
        {"XGroup", &XCullSortGroup, &XCullSortGroup},
        {"XSkeletonRoot", &XCullSortGroup, &XCullSortGroup},
        {"XBinSelector", &XSTraverseBinSelector, &XSTraverseBinSelector},
        {"XBinModifier", &XSTraverseBinModifier, &XSTraverseBinModifier},
        {"XPsShape", &XCullSortPsShape, &XThreadedCullSortPsShape},
        {"XPsMultiShape", &XCullSortPsShape, &XThreadedCullSortPsShape},
        {"XShape", &XCullSortShape, &XThreadedCullSortShape},
        {"XSkinShape", &XCullSortShape, &XThreadedCullSortShape},
        {"XDetail", &XCullSortDetail, &XCullSortDetail},
        {"XBone", &XCullSortBone, &XCullSortBone},
        {"XSkin", &XCullSortSkin, &XCullSortSkin},
        {"XPsSkinShape", &XCullSortPsSkinShape, &XCullSortPsSkinShape},
        {"XPsShaderInstance", &XCullSortShaderFold, &XCullSortShaderFold},
        {"XPsTexFont", &XCullSortShaderFold, &XCullSortShaderFold},
        {"XLightScope", &XCullSortLightScope, &XSTraverseCore},
        {"XPfxEffectBase", &XCullSortParticleEffect, &XSTraverseNothing},
        {"XPfxEmitterBase", &XCullSortParticleEmitter, &XSTraverseNothing},
        {"XPsLight", &XCullSortLight, &XSTraverseNothing},
        {"XPsParticleSet", &XCullSortParticleSet, &XCullSortParticleSet},
        // Classes neither table names keep the base action's handlers.
        {"XSimpleShader", &XSTraverseSimpleShader, &XSTraverseSimpleShader},
        {"XSceneFunc", &XSTraverseSceneFunc, &XSTraverseSceneFunc},
        {"XDisplayList", &XSTraverseDisplayList, &XSTraverseDisplayList},
    };
    HuxPtr<IXCullSortAction> cullSort = NewCullSort();
    HuxPtr<IXCullSortAction> threaded = NewThreadedCullSort();
    ASSERT_NE(cullSort, nullptr);
    ASSERT_NE(threaded, nullptr);
    for (const TableRow& row : rows)
    {
        EXPECT_EQ(HandlerOf(cullSort, row.className), row.cullSort) << row.className;
        EXPECT_EQ(HandlerOf(threaded, row.className), row.threaded) << row.className << " (threaded)";
    }
}

TEST(XSCullSortTables, ATraversalMaskHidesNothingFromTheCullSort)
{
    HuxPtr<XTraversalMask> mask = Make<XTraversalMask>();
    mask->m_mask = 2; // the action flag word is 1: the base action would hide the children
    HuxPtr<XGroup> root = Group(mask, {PsShape("under the mask", Shader(0))});
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->SetBinCount(2), S_OK);
    ASSERT_EQ(action->Apply(root), S_OK);
    EXPECT_EQ(DumpBin(AsCullSort(action), 0), (std::vector<std::string>{"under the mask m=0 s=0"}));
    EXPECT_EQ(Walk(BaseAction(), Group(mask, {Probe("hidden")})), std::vector<std::string>{});
}

TEST(XSCullSortTables, RecordChunksYield255RecordsOf256PlacesAndAreReusedEveryFrame)
{
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->SetBinCount(2), S_OK);
    ASSERT_EQ(action->SetBinSortMode(0, kBinSortMode_None), S_OK);
    HuxPtr<XPsShaderInstance> shader = Shader(0);
    HuxPtr<XGroup> root = Group(nullptr, {});
    for (int i = 0; i < 300; ++i)
        AddChildren(root, {PsShape("s", shader)});
    std::vector<std::vector<const XCullSortRecord*>> frames;
    for (int frame = 0; frame < 3; ++frame)
    {
        ASSERT_EQ(action->ResetBins(), S_OK);
        ASSERT_EQ(action->Apply(root), S_OK);
        const XCullSortAction* cull = AsCullSort(action);
        ASSERT_EQ(cull->GetBinShapeCount(0), 300u);
        std::vector<const XCullSortRecord*> records;
        for (uint32_t i = 0; i < 300; ++i)
            records.push_back(cull->GetBinShape(0, i));
        // The first 255 lie side by side in one chunk; the 256th place is never handed out.
        for (uint32_t i = 0; i + 1 < 255; ++i)
            ASSERT_EQ(records[i + 1], records[i] + 1) << i;
        EXPECT_NE(records[255], records[254] + 1);
        for (uint32_t i = 255; i + 1 < 300; ++i)
            ASSERT_EQ(records[i + 1], records[i] + 1) << i;
        frames.push_back(records);
    }
    // The second chunk went in at the head of the list: later frames fill it first, then the
    // first one, and make no third.
    EXPECT_EQ(frames[1][0], frames[0][255]);
    EXPECT_EQ(frames[1][255], frames[0][0]);
    EXPECT_EQ(frames[2], frames[1]);
}

// The world entries of n shapes, each under a matrix push of its own.
std::vector<const XMatrixEntry*> WorldEntries(IXCullSortAction* action, uint32_t n)
{
    HuxPtr<XPsShaderInstance> shader = Shader(0);
    HuxPtr<XGroup> root = Group(nullptr, {});
    for (uint32_t i = 0; i < n; ++i)
        AddChildren(root, {Group(Translate(static_cast<float>(i), 0, 0), {PsShape("s", shader)})});
    EXPECT_EQ(action->ResetBins(), S_OK);
    EXPECT_EQ(action->Apply(root), S_OK);
    std::vector<const XMatrixEntry*> entries;
    for (uint32_t i = 0; i < AsCullSort(action)->GetMatrixCount(); ++i)
        entries.push_back(AsCullSort(action)->GetMatrix(i));
    return entries;
}

// Whether the entries lie side by side as the elements of one array do.
bool SideBySide(const void* a, const void* b, ptrdiff_t step)
{
    return static_cast<const char*>(b) - static_cast<const char*>(a) == step;
}

TEST(XSCullSortTables, WorldEntriesComeInBlocksOf512)
{
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->SetBinCount(2), S_OK);
    const std::vector<const XMatrixEntry*> entries = WorldEntries(action, 600);
    ASSERT_EQ(entries.size(), 600u);
    const ptrdiff_t step = reinterpret_cast<const char*>(entries[1]) - reinterpret_cast<const char*>(entries[0]);
    for (uint32_t i = 1; i + 1 < 512; ++i)
        ASSERT_TRUE(SideBySide(entries[i], entries[i + 1], step)) << i;
    EXPECT_FALSE(SideBySide(entries[511], entries[512], step));
    for (uint32_t i = 512; i + 1 < 600; ++i)
        ASSERT_TRUE(SideBySide(entries[i], entries[i + 1], step)) << i;
    // The next frame takes the same entries again.
    EXPECT_EQ(WorldEntries(action, 600), entries);
}

TEST(XSCullSortTables, CameraEntriesComeInBlocksOf32)
{
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->SetBinCount(2), S_OK);
    HuxPtr<IXCamera> camera = NewCamera();
    ASSERT_EQ(action->ResetBins(), S_OK);
    ASSERT_EQ(action->Apply(Group(nullptr, {PsShape("s", Shader(0))})), S_OK);
    EnablePair(action, 0, 1, camera);
    // One list, rewritten by every request; each request takes a projection and a view entry.
    std::vector<const void*> projections;
    std::vector<const void*> views;
    for (int i = 0; i < 40; ++i)
    {
        XDisplayList* list = action->SortAndBuildDisplayList();
        ASSERT_EQ(list->m_children.GetCount(), 5u);
        IXSerializable* const* words = list->m_children.GetElementsAs<IXSerializable*>();
        projections.push_back(XContainer::FromSerializable(words[0]));
        views.push_back(XContainer::FromSerializable(words[1]));
    }
    for (const std::vector<const void*>* entries : {&projections, &views})
    {
        const auto& e = *entries;
        const ptrdiff_t step = static_cast<const char*>(e[1]) - static_cast<const char*>(e[0]);
        for (uint32_t i = 1; i + 1 < 32; ++i)
            ASSERT_TRUE(SideBySide(e[i], e[i + 1], step)) << i;
        EXPECT_FALSE(SideBySide(e[31], e[32], step));
        for (uint32_t i = 32; i + 1 < 40; ++i)
            ASSERT_TRUE(SideBySide(e[i], e[i + 1], step)) << i;
    }
}

TEST(XSCullSortTables, ADisplayListHasRoomForFiveWordsARecordAndTwoANonEmptyEnabledBin)
{
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->SetBinCount(3), S_OK);
    // Three opaque shapes in bin 0, two blended in bin 1, bin 2 enabled and empty.
    HuxPtr<XPsShaderInstance> opaque = Shader(0), blended = Shader(1);
    HuxPtr<XGroup> root = Group(nullptr, {PsShape("a", opaque), PsShape("b", opaque), PsShape("c", opaque),
                                          PsShape("d", blended), PsShape("e", blended)});
    ASSERT_EQ(action->ResetBins(), S_OK);
    ASSERT_EQ(action->Apply(root), S_OK);
    ASSERT_EQ(action->EnableBinPair(0, 1, 1), S_OK);
    ASSERT_EQ(action->EnableBin(2, 1), S_OK);
    XDisplayList* list = action->SortAndBuildDisplayList();
    // Written: one world entry, one scope, five shapes (no camera).
    EXPECT_EQ(list->m_children.GetCount(), 7u);
    EXPECT_EQ(list->m_children.Get()->GetCapacity(), (5u * 5u + 2u * 2u) * sizeof(void*));
}

TEST(XSCullSortTables, TheSortKeyFoldsTheShaderInstancesNumberIntoItsHighHalf)
{
    const struct
    {
        uint32_t serial;
        uint32_t key;
    } cases[] = {
        {0x00000001u, 0x00010000u},
        {0x0000FFFFu, 0xFFFF0000u},
        {0x00010001u, 0x00000000u}, // the high half folds onto the low one
        {0x12345678u, 0x444C0000u}, // 0x5678 xor 0x1234
        {0xFFFF0000u, 0xFFFF0000u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XCullSortShaderKey(c.serial), c.key) << std::hex << c.serial;

    // A filed shape carries its instance's fold, and shapes of one instance share it.
    HuxPtr<XPsShaderInstance> shader = Shader(0);
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->SetBinCount(2), S_OK);
    ASSERT_EQ(action->Apply(Group(nullptr, {PsShape("1", shader), PsShape("2", shader)})), S_OK);
    const uint32_t key = XCullSortShaderKey(shader->GetSerialNumber());
    EXPECT_EQ(AsCullSort(action)->GetBinShape(0, 0)->key, key);
    EXPECT_EQ(AsCullSort(action)->GetBinShape(0, 1)->key, key);
    EXPECT_EQ(key & 0xFFFFu, 0u);
}

TEST(XSCullSortTables, ASkinnedShapeTakes48BytesABoneRowsOfItsTransform)
{
    HuxPtr<XBone> first = Make<XBone>(), second = Make<XBone>();
    XMatrix4::MakeTranslation(first->m_poseMatrix, 1, 2, 3);
    XMatrix4::MakeTranslation(second->m_poseMatrix, 4, 5, 6);
    HuxPtr<XGroup> skeleton = Group(nullptr, {first, second});
    HuxPtr<XPsSkinShape> skinned = Make<XPsSkinShape>();
    Append(skinned.Get(), &XPsSkinShape::m_bones, first);
    Append(skinned.Get(), &XPsSkinShape::m_bones, second);
    HuxPtr<XSkin> skin = Make<XSkin>();
    skin->m_skeleton = Ref(skeleton);
    AddChildren(skin, {skinned});
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->SetUpdateStamp(1), S_OK);
    ASSERT_EQ(action->Apply(Group(nullptr, {skin})), S_OK);
    ASSERT_EQ(skinned->m_boneTransforms.GetCount(), 96u);
    float rows[24];
    std::memcpy(rows, skinned->m_boneTransforms->GetElements(), sizeof(rows));
    // Per bone its four rows, x, y and z of each: the translation is the fourth row.
    const float expected[24] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 1, 4, 5, 6};
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(rows[i], expected[i]) << i;
}

// A group whose children are n times the same node.
HuxPtr<XGroup> Repeated(XContainer* node, uint32_t n)
{
    HuxPtr<XGroup> group = Group(nullptr, {});
    for (uint32_t i = 0; i < n; ++i)
        Append(group.Get(), &XInteriorNode::m_children, node);
    return group;
}

TEST(XSCullSortTables, AFrameFilesNoMoreShapesThanItsRecordsCanIndexMatricesFor)
{
    // One group under a matrix, met 65,537 times: every meeting is a push of its own, so a
    // world entry of its own. A record indexes 65,536 entries; the last shape is not filed
    // rather than drawn under entry 0.
    HuxPtr<XGroup> placed = Group(Translate(1, 2, 3), {PsShape("s", Shader(0))});
    HuxPtr<XGroup> root = Repeated(Repeated(placed, 256), 256);
    Append(root.Get(), &XInteriorNode::m_children, placed);
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->SetBinCount(2), S_OK);
    ASSERT_EQ(action->SetBinSortMode(0, kBinSortMode_None), S_OK);
    ASSERT_EQ(action->ResetBins(), S_OK);
    ASSERT_EQ(action->Apply(root), S_OK);
    const XCullSortAction* cull = AsCullSort(action);
    ASSERT_EQ(cull->GetBinShapeCount(0), 65536u);
    for (uint32_t i = 0; i < 65536; ++i)
        ASSERT_EQ(cull->GetBinShape(0, i)->GetMatrixIndex(), i) << i;
    EXPECT_EQ(cull->GetDroppedShapeCount(), 1u);
}

TEST(XSCullSortTables, AFrameFilesNoMoreShapesThanItsRecordsCanIndexLightScopesFor)
{
    // Two light scopes met in turn 32,768 times: each meeting appends its scope, and a record
    // indexes scopes 0 to 32,767 (0 the default).
    HuxPtr<XPsShaderInstance> shader = Shader(0);
    HuxPtr<XGroup> a = Group(Make<XLightScope>(), {PsShape("a", shader)});
    HuxPtr<XGroup> b = Group(Make<XLightScope>(), {PsShape("b", shader)});
    HuxPtr<XGroup> root = Repeated(Repeated(Group(nullptr, {a, b}), 128), 128);
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->SetBinCount(2), S_OK);
    ASSERT_EQ(action->SetBinSortMode(0, kBinSortMode_None), S_OK);
    ASSERT_EQ(action->ResetBins(), S_OK);
    ASSERT_EQ(action->Apply(root), S_OK);
    const XCullSortAction* cull = AsCullSort(action);
    ASSERT_EQ(cull->GetBinShapeCount(0), 32767u);
    for (uint32_t i = 0; i < 32767; ++i)
        ASSERT_EQ(cull->GetBinShape(0, i)->GetScopeIndex(), i + 1) << i;
    EXPECT_EQ(cull->GetDroppedShapeCount(), 1u);
    // The next frame starts from the default scope again.
    ASSERT_EQ(action->ResetBins(), S_OK);
    ASSERT_EQ(action->Apply(Group(nullptr, {b})), S_OK);
    EXPECT_EQ(cull->GetBinShape(0, 0)->GetScopeIndex(), 1u);
}
} // namespace
