// The cull-sort action over built scenes: what is culled, kept and sorted into which bin, and
// the display list written from the bins, compared line by line; matrix entries shared under
// one push; degenerate matrices; closed bins; the render-bin routing; detail levels and ranges.
#include <gtest/gtest.h>

#include "XCtr/IXActionDispatchTable.h"
#include "XS/lights/XPsLight.h"
#include "XS/nodes/XShape.h"
#include "XS/selectors/XDetail.h"
#include "XS/selectors/XDetailSwitch.h"
#include "XS/transforms/XTransform.h"
#include "HUX/src/XS/XSPsTestSupport.h"
#include "HUX/src/XS/actions/cullsort/XSCullSortTestSupport.h"

namespace
{
using namespace XSTest;
using Lines = std::vector<std::string>;

// The values are the ascending depths at which one child's band ends and the next begins: with {8,
// 20}, child 0 is drawn below 8 and child 1 from 8 up to 20.
HuxPtr<XDetailSwitch> DetailRanges(const std::vector<float>& range)
{
    HuxPtr<XDetailSwitch> core = Make<XDetailSwitch>();
    FillArray<float>(core, "Range", range);
    return core;
}

// A frame of the render manager's single-threaded path for one layer in bins 0 and 1.
XDisplayList* CullOneLayer(IXCullSortAction* action, XContainer* root, IXCamera* camera)
{
    // The reset comes first so that a repeated frame on the same action starts with empty bins
    // instead of adding to the last frame's records. EXPECT is used because the function returns a
    // value.
    EXPECT_EQ(action->ResetBins(), S_OK);
    EXPECT_EQ(action->Apply(root), S_OK);
    // Applying only files shapes. Which bins reach the list is decided afterwards, by turning all
    // of them off and then enabling this one pair.
    EXPECT_EQ(action->DisableAllBins(), S_OK);
    // The camera may be null, in which case the list has no projection or view entries.
    EnablePair(action, 0, 1, camera);
    return action->SortAndBuildDisplayList();
}

TEST(XSCullSortAction, BuiltSceneGivesItsBinsAndDisplayList)
{
    // Opaque shaders in the order their keys sort; the blended ones sort by depth.
    HuxPtr<XPsShaderInstance> sa = Shader(0), sc = Shader(2), sd = Shader(0), sn = Shader(0), sf = Shader(0);
    // One instance with render-bin value 1 is shared by B and E, so nothing but depth can order
    // them: E at 5 - 1 = 4 comes before B at 10 + 2 = 12.
    HuxPtr<XPsShaderInstance> blended = Shader(1);
    HuxPtr<XPsShape> a = PsShape("A", sa), b = PsShape("B", blended, {0, 0, 2}), c = PsShape("C", sc);
    HuxPtr<XPsShape> d = PsShape("D", sd), e = PsShape("E", blended, {0, 0, -1});
    HuxPtr<XPsShape> hidden = PsShape("H", sa);
    HuxPtr<XPsShape> near = PsShape("Near", sn, {0, 0, 6}), far = PsShape("Far", sf, {0, 0, 25});
    HuxPtr<XShape> plain = Make<XShape>();
    // The dumps identify shapes by name. This one has no shader and its flags stay at their
    // default, which files it in bin 0.
    plain->m_name = "P";
    HuxPtr<XLightScope> scope = Make<XLightScope>();
    HuxPtr<XPsLight> sun = Make<XPsLight>();

    // The flag sits on the group, not on the shape, so H missing from both bins shows that the
    // walk skips everything below a hidden node.
    HuxPtr<XGroup> hiddenGroup = Group(nullptr, {hidden});
    hiddenGroup->SetFlags(hiddenGroup->GetFlags() | XCullSortActionBase::kHiddenFlag);
    // Three matrix entries come out of this tree: 0 for the translation by 10, 1 for the
    // translation by 5, and 2 for Near, Far and P, which all lie under the root's own matrix. D
    // and E are the shapes inside the light scope, hence s=1.
    HuxPtr<XGroup> root = Group(nullptr, {Group(Translate(0, 0, 10), {a, b, c}),
                                          Group(scope, {Group(Translate(0, 0, 5), {d, e})}), hiddenGroup,
                                          Group(DetailRanges({8, 20}), {near, far}), sun, plain});

    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->SetBinCount(2), S_OK);
    HuxPtr<IXCamera> camera = NewCamera();
    XDisplayList* list = CullOneLayer(action, root, camera);
    ASSERT_NE(list, nullptr);

    // The bins are read through the concrete class, as the dumps and counts work on its records.
    XCullSortAction* cull = AsCullSort(action);
    // Sorted: bin 0 by key (the plain shape has none), bin 1 by depth; the far detail level is
    // still filed and only left out of the list.
    EXPECT_EQ(DumpBin(cull, 0), (Lines{"P m=2 s=0", "A m=0 s=0", "C m=0 s=0", "D m=1 s=1",
                                       "Near m=2 s=0 ranged", "Far m=2 s=0 ranged"}));
    // E has the shorter depth and leads, although B was filed first.
    EXPECT_EQ(DumpBin(cull, 1), (Lines{"E m=1 s=1", "B m=0 s=0"}));
    // World and scope lines appear only when the value changes from the shape before: C follows A
    // without either, and Near needs both again after D. The camera lines are written once for the
    // two bins. Far, at depth 25, is past the end of its band at 20.
    EXPECT_EQ(Dump(list, {{scope.Get(), "L"}}), (Lines{"projection",
                                                       "view",
                                                       "world 0 0 0",
                                                       "scope default",
                                                       "P",
                                                       "world 0 0 10",
                                                       "A",
                                                       "C",
                                                       "world 0 0 5",
                                                       "scope L",
                                                       "D",
                                                       "world 0 0 0",
                                                       "scope default",
                                                       "Near",
                                                       "world 0 0 5",
                                                       "scope L",
                                                       "E",
                                                       "world 0 0 10",
                                                       "scope default",
                                                       "B"}));
    // Programmable shapes take their shader's render-bin value.
    EXPECT_EQ(b->m_flags, 2u);
    // The flags hold the render-bin value shifted left by one, so B's 1 reads as 2 and C's 2 as 4.
    // C is nevertheless in bin 0, because value 2 follows the target of value 0.
    EXPECT_EQ(c->m_flags, 4u);
    // The light is gathered in a list of its own during the walk and takes no place in a bin; the
    // light scope isn't counted as a light.
    ASSERT_EQ(action->GetLights()->GetCount(), 1u);
    EXPECT_EQ((*action->GetLights())[0].light, sun.Get());
}

TEST(XSCullSortAction, ShapesUnderOnePushShareAWorldEntry)
{
    HuxPtr<XPsShaderInstance> shader = Shader(0);
    HuxPtr<XPsShape> first = PsShape("1", shader), second = PsShape("2", shader),
                     after = PsShape("3", shader);
    HuxPtr<XPsShape> again = PsShape("4", shader);
    // The second group has the same matrix values, but a new push: a new entry.
    HuxPtr<XGroup> root = Group(
        nullptr, {Group(Translate(1, 0, 0), {first, second}), after, Group(Translate(1, 0, 0), {again})});
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->SetBinCount(2), S_OK);
    // Without sorting, the records stay in filing order, so the matrix indices below can be read
    // as the order of the pushes.
    ASSERT_EQ(action->SetBinSortMode(0, kBinSortMode_None), S_OK);
    XDisplayList* list = CullOneLayer(action, root, nullptr);
    EXPECT_EQ(DumpBin(AsCullSort(action), 0), (Lines{"1 m=0 s=0", "2 m=0 s=0", "3 m=1 s=0", "4 m=2 s=0"}));
    // One for the first group, one for the shape directly under the root and one for the last
    // group, even though the first and last hold equal values.
    EXPECT_EQ(AsCullSort(action)->GetMatrixCount(), 3u);
    // Without a camera no camera matrices are written.
    EXPECT_EQ(Dump(list),
              (Lines{"world 1 0 0", "scope default", "1", "2", "world 0 0 0", "3", "world 1 0 0", "4"}));
}

// The cull setting is a byte because the action takes it through a pointer; filed is the number of
// records expected in bin 0, which is 0 or 1 for the single shape.
struct DegenerateCase
{
    const char* name;
    XVector3f scale;
    uint8_t cull;
    uint32_t filed;
};

TEST(XSCullSortAction, DegenerateMatricesAreCulledOnlyWhenAsked)
{
    // The last two rows bracket the limit on the product of the scales: 1e-3 * 1e-3 * 1e-2 = 1e-8
    // is kept and 1e-3 * 1e-3 * 1e-4 = 1e-10 is culled. No single small axis is enough, since 1e-3
    // appears in both.
    const DegenerateCase cases[] = {
        {"x scaled by 0, culling", {0, 1, 1}, 1, 0},
        {"y scaled by 0, culling", {1, 0, 1}, 1, 0},
        {"z scaled by 0, culling", {1, 1, 0}, 1, 0},
        {"x scaled by 0, not culling", {0, 1, 1}, 0, 1},
        {"tiny but not degenerate", {1e-3f, 1e-3f, 1e-2f}, 1, 1},
        {"product below 1e-9", {1e-3f, 1e-3f, 1e-4f}, 1, 0},
    };
    for (const DegenerateCase& c : cases)
    {
        HuxPtr<XTransform> core = Make<XTransform>();
        core->SetScale(c.scale);
        HuxPtr<XGroup> root = Group(core, {PsShape("s", Shader(0))});
        HuxPtr<IXCullSortAction> action = NewCullSort();
        ASSERT_EQ(action->SetBinCount(2), S_OK);
        // Must come before the frame, because the test for degenerate matrices decides what gets
        // filed during the walk.
        ASSERT_EQ(action->SetCullDegenerate(&c.cull, 512), S_OK);
        // The returned list isn't needed; the frame is run for the records it files.
        CullOneLayer(action, root, nullptr);
        EXPECT_EQ(action->GetBinCount(), 2u);
        // Culling happens before filing, so a degenerate shape leaves no record at all, unlike a
        // shape outside its detail band, which is filed and only left out of the list.
        EXPECT_EQ(AsCullSort(action)->GetBinShapeCount(0), c.filed) << c.name;
    }
}

struct RoutingCase
{
    uint32_t renderBin;
    uint32_t bin;
};

TEST(XSCullSortAction, RenderBinValuesRouteThroughTheTargets)
{
    // Targets 0 -> 2 and 1 -> 3; value 3 always goes to bin 0.
    const RoutingCase cases[] = {{0, 2}, {1, 3}, {2, 2}, {3, 0}};
    for (const RoutingCase& c : cases)
    {
        // Shape and action are new for each case, so no flags, targets or records carry over.
        HuxPtr<XPsShape> shape = PsShape("s", Shader(c.renderBin));
        HuxPtr<IXCullSortAction> action = NewCullSort();
        // The bins have to exist first: a target that names a bin beyond the count is refused, as
        // the end of this test shows.
        ASSERT_EQ(action->SetBinCount(4), S_OK);
        ASSERT_EQ(action->SetRenderBinTarget(0, 2), S_OK);
        ASSERT_EQ(action->SetRenderBinTarget(1, 3), S_OK);
        ASSERT_EQ(action->Apply(Group(nullptr, {shape})), S_OK);
        // Every bin is checked, not just the expected one, so a shape filed twice or in a second
        // place would be noticed.
        for (uint32_t bin = 0; bin < 4; ++bin)
            EXPECT_EQ(AsCullSort(action)->GetBinShapeCount(bin), bin == c.bin ? 1u : 0u)
                << "value " << c.renderBin << " bin " << bin;
        // The flags keep the shader's value, not the bin it was routed to: value 0 lands in bin 2
        // here and still gives flags of 0.
        EXPECT_EQ(shape->m_flags, c.renderBin << 1);
    }
    // A fresh action shows the limits and the default: only values 0 and 1 have a target that can
    // be set, and value 1 starts out pointing at bin 1.
    HuxPtr<IXCullSortAction> action = NewCullSort();
    EXPECT_EQ(action->SetRenderBinTarget(0, 2), E_INVALIDARG) << "no bin 2 yet";
    EXPECT_EQ(action->SetRenderBinTarget(2, 0), E_INVALIDARG);
    EXPECT_EQ(action->GetRenderBinTarget(1), 1u);
}

TEST(XSCullSortAction, ClosedBinReceivesNothingAndAPlainShapeKeepsItsFlags)
{
    // For a shape without a shader the flags are the input of the routing, whereas a programmable
    // shape has them overwritten from its shader. Reaching bin 1 shows that the 2 set here
    // survived.
    HuxPtr<XShape> plain = Make<XShape>();
    plain->m_flags = 2; // render bin 1
    plain->m_name = "plain";
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->SetBinCount(2), S_OK);
    ASSERT_EQ(action->SetBinSortMode(0, kBinSortMode_Closed), S_OK);
    ASSERT_EQ(action->Apply(Group(nullptr, {PsShape("opaque", Shader(0)), plain})), S_OK);
    // The opaque shape is dropped. It isn't moved to the open bin, which holds only the plain
    // shape.
    EXPECT_EQ(AsCullSort(action)->GetBinShapeCount(0), 0u);
    EXPECT_EQ(DumpBin(AsCullSort(action), 1), (Lines{"plain m=0 s=0"}));
    // With two bins the valid indices are 0 and 1, so 2 is the first one refused.
    EXPECT_EQ(action->SetBinSortMode(2, 0), E_INVALIDARG);
}

TEST(XSCullSortAction, KeyModeKeepsFilingOrderExceptInTheFirstSortAfterTheModeChange)
{
    // The shader made first has the lower key; the shapes are filed high first.
    HuxPtr<XPsShaderInstance> low = Shader(0), high = Shader(0);
    // Filing order is the reverse of key order, so each dump tells which of the two was used.
    HuxPtr<XGroup> root = Group(nullptr, {PsShape("high", high), PsShape("low", low)});
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->SetBinCount(2), S_OK);
    HuxPtr<IXCamera> camera = NewCamera();
    // A new bin's last mode is 3, so the first frame in mode 0 sorts.
    EXPECT_EQ(Dump(CullOneLayer(action, root, camera)),
              (Lines{"projection", "view", "world 0 0 0", "scope default", "low", "high"}));
    // Later frames keep the filing order.
    EXPECT_EQ(Dump(CullOneLayer(action, root, camera)),
              (Lines{"projection", "view", "world 0 0 0", "scope default", "high", "low"}));
    // A frame has to run in the other mode before switching back, so that mode 0 counts as a
    // change again and sorts once.
    ASSERT_EQ(action->SetBinSortMode(0, kBinSortMode_None), S_OK);
    CullOneLayer(action, root, camera);
    ASSERT_EQ(action->SetBinSortMode(0, kBinSortMode_Key), S_OK);
    // The last entry is enough to decide: sorted by key the list ends in high, in filing order it
    // would end in low.
    EXPECT_EQ(Dump(CullOneLayer(action, root, camera)).back(), "high");
}

TEST(XSCullSortAction, RangedRecordsKeepTheirBand)
{
    // Child 0 is drawn below depth 10, child 1 in [10, 20); the third child has no band.
    HuxPtr<XGroup> first = Group(
        nullptr, {PsShape("0 at 9.5", Shader(0), {0, 0, 9.5f}), PsShape("0 at 10", Shader(0), {0, 0, 10})});
    // The depths sit on and just inside the ends of the band: 10 belongs to this child and not to
    // the first, and 20 belongs to neither.
    HuxPtr<XGroup> second = Group(nullptr, {PsShape("1 at 10", Shader(0), {0, 0, 10}),
                                            PsShape("1 at 19.9", Shader(0), {0, 0, 19.9f}),
                                            PsShape("1 at 20", Shader(0), {0, 0, 20})});
    // Two ranges: a third child is not walked at all.
    HuxPtr<XGroup> root = Group(DetailRanges({10, 20}), {first, second, PsShape("third", Shader(0))});
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->SetBinCount(2), S_OK);
    // Filing order keeps the dump independent of the shaders' keys.
    ASSERT_EQ(action->SetBinSortMode(0, kBinSortMode_None), S_OK);
    HuxPtr<IXCamera> camera = NewCamera();
    XDisplayList* list = CullOneLayer(action, root, camera);
    // Both children contribute all of their shapes, two and three, whatever their depth. The band
    // is applied when the list is built, which is why only three names follow.
    EXPECT_EQ(AsCullSort(action)->GetBinShapeCount(0), 5u);
    EXPECT_EQ(Dump(list), (Lines{"projection", "view", "world 0 0 0", "scope default", "0 at 9.5", "1 at 10",
                                 "1 at 19.9"}));
    // The first band starts at -1e38.
    const XCullSortRecord* record = AsCullSort(action)->GetBinShape(0, 0);
    EXPECT_EQ(record->rangeMinimum, -1e38f);
    // The upper end is the first range value, and it is exclusive: the shape at 9.5 is listed and
    // the one at 10 is not.
    EXPECT_EQ(record->rangeMaximum, 10.0f);
}

TEST(XSCullSortAction, KeyModeGivesRangedRecordsTheDepthsOfEachFrame)
{
    // The depths start at 2 and 10, inside the bands below 8 and from 8 to 20.
    HuxPtr<XGroup> root = Group(DetailRanges({8, 20}), {PsShape("near", Shader(0), {0, 0, 2}),
                                                        PsShape("far", Shader(0), {0, 0, 10})});
    HuxPtr<IXCullSortAction> action = NewCullSort();
    ASSERT_EQ(action->SetBinCount(2), S_OK);
    HuxPtr<IXCamera> camera = NewCamera();
    const Lines both = {"projection", "view", "world 0 0 0", "scope default", "near", "far"};
    EXPECT_EQ(Dump(CullOneLayer(action, root, camera)), both);
    // Later frames do not sort the bin again (its mode stays 0), yet each tests its levels
    // against its own depths: 5 further back both stay in their bands, 11 back neither does.
    camera->SetPosition({0, 0, -5});
    // The target moves by the same amount as the position, so the viewing direction stays and
    // every depth simply grows by 5, to 7 and 15.
    camera->SetTarget({0, 0, -6});
    EXPECT_EQ(Dump(CullOneLayer(action, root, camera)), both);
    // The depth stored in the record is this frame's, so it is refreshed even when the bin isn't
    // sorted.
    EXPECT_EQ(AsCullSort(action)->GetBinShape(0, 1)->depth, 15.0f);
    camera->SetPosition({0, 0, -11});
    camera->SetTarget({0, 0, -12});
    // The depths are now 13 and 21, each past the end of its band. With no shape left to draw the
    // list is completely empty, without even the camera lines.
    EXPECT_EQ(CullOneLayer(action, root, camera)->m_children.GetCount(), 0u);
}

struct DetailCase
{
    float detail;
    const char* walked;
};

TEST(XSCullSortAction, DetailLevelWalksOneChild)
{
    // The fraction is cut off, so 1.7 walks child 1, and values outside the children are held to
    // the nearest end: -2 walks child 0 and 9 walks child 2.
    const DetailCase cases[] = {{1.7f, "1"}, {-2.0f, "0"}, {9.0f, "2"}, {0.0f, "0"}, {2.0f, "2"}};
    for (const DetailCase& c : cases)
    {
        HuxPtr<XDetail> core = Make<XDetail>();
        core->m_detail = c.detail;
        // Each shape is named after its index, so the name in the bin tells which child was
        // walked.
        HuxPtr<XGroup> root =
            Group(core, {PsShape("0", Shader(0)), PsShape("1", Shader(0)), PsShape("2", Shader(0))});
        HuxPtr<IXCullSortAction> action = NewCullSort();
        // Bin 0 is there without a call to SetBinCount, and filing needs neither a camera nor a
        // sort.
        ASSERT_EQ(action->Apply(root), S_OK);
        // The dump must be this single line, so walking a second child would break the match.
        EXPECT_EQ(DumpBin(AsCullSort(action), 0), (Lines{std::string(c.walked) + " m=0 s=0"})) << c.detail;
    }
}

// A handler with the signature the dispatch table expects. It fails for whatever node it is given,
// which gives the walk an error to pass on.
HRESULT FailingFunction(XActionBase*, XContainer*)
{
    return E_FAIL;
}

TEST(XSCullSortAction, ApplyToNothingFailsAndAFailingChildStopsTheWalk)
{
    HuxPtr<IXCullSortAction> action = NewCullSort();
    EXPECT_EQ(action->Apply(nullptr), E_FAIL);
    // Registered for the class of scene function nodes, so the walk runs it when it comes to the
    // probe placed between the two shapes.
    ASSERT_EQ(action->GetDispatchTable()->AddHandler(XSceneFunc::GetStaticClass(), &FailingFunction, 0),
              S_OK);
    HuxPtr<XGroup> root =
        Group(nullptr, {PsShape("before", Shader(0)), Probe("fails"), PsShape("after", Shader(0))});
    // The child's own result comes back through the group to the caller of Apply.
    EXPECT_EQ(action->Apply(root), E_FAIL);
    // The walk isn't undone: what was filed before the error stays in the bin, and the shape after
    // the probe is not reached. A caller that goes on after an error has to reset the bins first.
    EXPECT_EQ(DumpBin(AsCullSort(action), 0), (Lines{"before m=0 s=0"}));
}
} // namespace
