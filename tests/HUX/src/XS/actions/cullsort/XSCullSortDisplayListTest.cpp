// The cull-sort action's display lists and bin set-up: lists handed out in turn after each
// Apply and bounded by the lists the action owns, empty frames, the enabled range, the bin
// cameras, the depth sorts and the depth override.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "HUX/src/XS/actions/cullsort/XSCullSortTestSupport.h"

namespace
{
using namespace XSTest;
using Lines = std::vector<std::string>;

// Runs an action through whole frames and reads back what it filed and what it wrote. A frame goes
// in a fixed order: ResetBins empties the bins, Apply files the scene's shapes in them, bins are
// enabled, and SortAndBuildDisplayList writes the enabled ones into a list. The fixture supplies
// two bins and a scene of one shape, which lands in bin 0; tests replace the scene or the bin
// set-up before culling. Results are read as a list's child count, as its dumped lines, or as the
// bin's own records through AsCullSort.
class CullSortLists : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a null
        // action.
        ASSERT_NE(action, nullptr);
        ASSERT_EQ(action->SetBinCount(2), S_OK);
        root = Group(nullptr, {PsShape("s", Shader(0))});
    }

    // A frame with the layer in bins 0 and 1.
    void Cull()
    {
        // A failed ASSERT here returns from Cull only; the calling test records the failure and
        // carries on.
        ASSERT_EQ(action->ResetBins(), S_OK);
        ASSERT_EQ(action->Apply(root), S_OK);
        EnablePair(action, 0, 1, camera);
    }

    HuxPtr<IXCullSortAction> action = NewCullSort();
    HuxPtr<IXCamera> camera = NewCamera();
    HuxPtr<XGroup> root;
};

TEST_F(CullSortLists, RequestsBeyondTheOwnedListsAreRefusedWithAnEmptyList)
{
    ASSERT_EQ(action->SetDisplayListCount(3), S_OK);
    EXPECT_EQ(AsCullSort(action)->GetDisplayListCount(), 3u);
    Cull();
    XDisplayList* first = action->SortAndBuildDisplayList();
    XDisplayList* second = action->SortAndBuildDisplayList();
    XDisplayList* third = action->SortAndBuildDisplayList();
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    // Compared separately because inequality does not carry over: two lists handed out in turn as
    // A, B, A would pass the two checks above.
    EXPECT_NE(first, third);
    // Five children: projection, view, world entry, scope and the shape. The third request of a
    // frame is as complete as the first.
    EXPECT_EQ(third->m_children.GetCount(), 5u);
    XDisplayList* fourth = action->SortAndBuildDisplayList();
    // A refused request still returns a list, so a caller that draws whatever it gets draws
    // nothing.
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->m_children.GetCount(), 0u);
    EXPECT_NE(fourth, first);
    EXPECT_EQ(AsCullSort(action)->GetRefusedDisplayListCount(), 1u);
    // The lists handed out are untouched by the refusal, and the next Apply starts again.
    EXPECT_EQ(first->m_children.GetCount(), 5u);
    Cull();
    EXPECT_EQ(action->SortAndBuildDisplayList(), first);
    // Still 1: the count runs on across frames, and the request after the new Apply was not
    // refused.
    EXPECT_EQ(AsCullSort(action)->GetRefusedDisplayListCount(), 1u);
}

TEST_F(CullSortLists, OneListIsRewrittenByEveryRequest)
{
    // SetDisplayListCount is not called, so the action has its initial single list, which is
    // rewritten rather than refused.
    Cull();
    XDisplayList* list = action->SortAndBuildDisplayList();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(action->SortAndBuildDisplayList(), list);
    EXPECT_EQ(AsCullSort(action)->GetRefusedDisplayListCount(), 0u);
    // Five requests leave five lines, not 25, so each one replaces the contents instead of
    // appending.
    EXPECT_EQ(Dump(list), (Lines{"projection", "view", "world 0 0 0", "scope default", "s"}));
}

TEST_F(CullSortLists, AFrameWithNothingToDrawGivesAnEmptyListThatKeepsItsRoom)
{
    Cull();
    XDisplayList* list = action->SortAndBuildDisplayList();
    // Kept for its address only, to compare after the list has been emptied.
    const HuxArray* array = list->m_children.Get();
    ASSERT_EQ(action->ResetBins(), S_OK);
    XDisplayList* empty = action->SortAndBuildDisplayList();
    ASSERT_EQ(empty, list);
    EXPECT_EQ(empty->m_children.GetCount(), 0u);
    // Emptied in place, so the next frame writes into the same room.
    EXPECT_EQ(empty->m_children.Get(), array);
}

TEST_F(CullSortLists, EnabledRangeDecidesWhatIsDrawn)
{
    // The fixture's action already has a bin count, so a new one is needed here.
    HuxPtr<IXCullSortAction> fresh = NewCullSort();
    ASSERT_EQ(fresh->Apply(root), S_OK);
    // No enabled table before the first SetBinCount: nothing is drawn, nothing can be enabled.
    EXPECT_EQ(fresh->EnableBin(0, 1), E_INVALIDARG);
    EXPECT_EQ(fresh->SortAndBuildDisplayList()->m_children.GetCount(), 0u);

    ASSERT_EQ(action->SetBinCount(4), S_OK);
    // Sends shapes of render bin 0 to bin 3, and is set before Apply, which does the filing.
    ASSERT_EQ(action->SetRenderBinTarget(0, 3), S_OK);
    ASSERT_EQ(action->Apply(root), S_OK);
    // Switched off: the range widens to bin 3 without drawing it.
    EXPECT_EQ(action->EnableBin(3, 0), S_OK);
    EXPECT_EQ(action->SortAndBuildDisplayList()->m_children.GetCount(), 0u);
    EXPECT_EQ(action->EnableBin(1, 1), S_OK);
    EXPECT_EQ(action->EnableBin(3, 1), S_OK);
    // No camera was set, so the projection and view lines are absent. Bin 1 is enabled but empty
    // and adds no lines.
    EXPECT_EQ(Dump(action->SortAndBuildDisplayList()), (Lines{"world 0 0 0", "scope default", "s"}));
    EXPECT_EQ(action->DisableAllBins(), S_OK);
    EXPECT_EQ(action->SortAndBuildDisplayList()->m_children.GetCount(), 0u);
    EXPECT_EQ(action->EnableBin(4, 1), E_INVALIDARG);
    // Bin 3 is valid, but one bad index is enough to refuse the pair.
    EXPECT_EQ(action->EnableBinPair(3, 4, 1), E_INVALIDARG);
}

TEST_F(CullSortLists, BinCamerasAreHeldPerBin)
{
    EXPECT_EQ(action->SetBinCamera(2, camera), E_FAIL);
    EXPECT_EQ(action->GetBinCamera(2), nullptr);
    EXPECT_EQ(action->SetBinPairCamera(1, 5, camera), E_FAIL);
    // The failed pair call still stored the camera for its valid first bin.
    EXPECT_EQ(action->GetBinCamera(1), camera.Get());
    EXPECT_EQ(action->GetBinCamera(0), nullptr);
    EXPECT_EQ(action->SetBinCamera(1, nullptr), S_OK);
    EXPECT_EQ(action->GetBinCamera(1), nullptr);
    EXPECT_EQ(action->Reserved1(), E_NOTIMPL);
    EXPECT_EQ(action->Reserved2(), S_OK);
}

TEST_F(CullSortLists, SetBinCountKeepsTheFirstBinsAndResetsTheEnabledTable)
{
    ASSERT_EQ(action->SetBinSortMode(1, kBinSortMode_DepthDescending), S_OK);
    ASSERT_EQ(action->SetBinCount(5), S_OK);
    EXPECT_EQ(action->GetBinCount(), 5u);
    EXPECT_EQ(action->GetBinSortMode(0), kBinSortMode_Key);
    EXPECT_EQ(action->GetBinSortMode(1), kBinSortMode_DepthDescending);
    EXPECT_EQ(action->GetBinSortMode(4), kBinSortMode_Key);
    ASSERT_EQ(action->SetBinCount(1), S_OK);
    EXPECT_EQ(action->GetBinCount(), 1u);
    // A bin past the count reads as 0 rather than failing.
    EXPECT_EQ(action->GetBinSortMode(1), 0u);
}

struct DepthCase
{
    const char* name;
    uint32_t mode;
    // 0 means no override; the depths then come from the shapes' bounds.
    float depthOverride;
    // Left empty when the order is not fixed; only the number of names is then checked.
    Lines order;
};

TEST_F(CullSortLists, DepthModesSortByViewDepth)
{
    const DepthCase cases[] = {
        {"ascending", kBinSortMode_DepthAscending, 0.0f, {"near", "middle", "far"}},
        {"descending", kBinSortMode_DepthDescending, 0.0f, {"far", "middle", "near"}},
        // Every depth the same: the sort has nothing to order by, the records are all there.
        {"overridden", kBinSortMode_DepthAscending, 7.0f, {}},
    };
    for (const DepthCase& c : cases)
    {
        HuxPtr<XPsShaderInstance> blended = Shader(1);
        // The group's shift of 4 is added to each centre: middle 4 + 1 = 5, far 4 + 6 = 10, near 4
        // - 3 = 1.
        root = Group(Translate(0, 0, 4),
                     {PsShape("middle", blended, {0, 0, 1}), PsShape("far", blended, {0, 0, 6}),
                      PsShape("near", blended, {0, 0, -3})});
        ASSERT_EQ(action->SetBinSortMode(1, c.mode), S_OK);
        ASSERT_EQ(action->SetDepthOverride(c.depthOverride), S_OK);
        Cull();
        ASSERT_EQ(action->EnableBin(0, 0), S_OK);
        Lines names = Dump(action->SortAndBuildDisplayList());
        names.erase(names.begin(), names.begin() + 4); // camera, world entry, scope
        if (!c.order.empty())
            EXPECT_EQ(names, c.order) << c.name;
        else
            EXPECT_EQ(names.size(), 3u) << c.name;
        for (uint32_t i = 0; i < AsCullSort(action)->GetBinShapeCount(1); ++i)
        {
            const float depth = AsCullSort(action)->GetBinShape(1, i)->depth;
            if (c.depthOverride != 0.0f)
                EXPECT_EQ(depth, c.depthOverride);
            else
                EXPECT_EQ(depth, 4.0f + AsCullSort(action)->GetBinShape(1, i)->node->m_bounds.center.z);
        }
    }
    // The override outlives the frame, so this is the last case's value; a case added at the end
    // changes it.
    EXPECT_EQ(action->GetDepthOverride(), 7.0f);
}

TEST_F(CullSortLists, DepthsThatAreNotNumbersStillSortWithinTheBin)
{
    // A scene with broken bounds: the sort must stay inside the bin and keep every record.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    root = Group(nullptr, {});
    HuxPtr<XPsShaderInstance> blended = Shader(1);
    // Every third shape, 22 of the 64, has a NaN depth; the others repeat whole numbers from 0 to
    // 10, so there are ties too.
    for (int i = 0; i < 64; ++i)
        AddChildren(root, {PsShape(i % 3 == 0 ? "nan" : "number", blended,
                                   {0, 0, i % 3 == 0 ? nan : static_cast<float>((i * 37) % 11)})});
    // No sort mode is set, so the order rests on the action's own setting for bin 1.
    Cull();
    ASSERT_EQ(action->EnableBin(0, 0), S_OK);
    const Lines names = Dump(action->SortAndBuildDisplayList());
    EXPECT_EQ(names.size(), 64u + 4u);
    // Below the smallest real depth, 0, so the first number passes.
    float last = -1.0f;
    for (uint32_t i = 0; i < AsCullSort(action)->GetBinShapeCount(1); ++i)
    {
        const float depth = AsCullSort(action)->GetBinShape(1, i)->depth;
        // Comparisons with NaN are false, so checking one would fail, and keeping it in last would
        // fail every number after it.
        if (std::isnan(depth))
            continue;
        EXPECT_GE(depth, last);
        last = depth;
    }
}
} // namespace
