// The bound action over built graphs: transformed, quantised and empty geometry, sphere merges,
// static nodes and static marking, skins, the fixed box of interleaved sets, and the state
// operations the handlers share.
#include <cfloat>
#include <cstring>
#include <functional>

#include "XCtr/IXActionDispatchTable.h"
#include "XMath/XMathFunctions.h"
#include "XS/geometry/XInterleavedGeoSet.h"
#include "XS/skinning/XSkin.h"
#include "XS/transforms/XTransform.h"
#include "XS/vertexsets/XCoord3sSet_1uScale.h"
#include "XS/vertexsets/XCoord3sSet_4fScale.h"
#include "XS/vertexsets/XCoord4fSet.h"
#include "HUX/src/XS/actions/bound/XSBoundTestSupport.h"

namespace
{
using namespace XSTest;

// Builds small scene graphs by hand, runs a bound action over them and checks two kinds of result:
// the bounds the walk writes into nodes, and the sphere, boxes and matrix the action itself holds.
// Floats are matched bit for bit, so some expected values are spelled out as arithmetic to get the
// same rounding. Shapes in static mode stand in as children with a known sphere, which keeps
// coordinate reading out of the merge, matrix and skin tests. The table tests build new nodes and
// a new action for each case, so no state passes from one case to the next.
constexpr XBoundBox kUnitBox = {{-1, -1, -1}, {1, 1, 1}};

TEST(XSBoundAction, TransformedGeometryBoundsItsShapeAndItsGroupInTheParentsSpace)
{
    HuxPtr<XShape> shape = ShapeOf(GeoSetOf(Coords({{-1, 1, -1}, {1, -1, 1}, {0, 0, 0}})));
    HuxPtr<XTransform> place = Make<XTransform>();
    place->SetScale({2, 2, 2});
    place->SetTranslate({10, 0, 0});
    HuxPtr<XGroup> group = Group(place, {shape});
    HuxPtr<XGroup> root = Group(nullptr, {group});
    HuxPtr<IXBoundAction> action = NewBoundAction();
    ASSERT_EQ(action->Apply(root), S_OK);

    // The box is 2 long on each axis, so its squared diagonal is 4 + 4 + 4 = 12 and the radius is
    // half the root, about 1.732.
    const float radius = XMath::Sqrt(12.0f) / 2.0f;
    ExpectSphere(shape->m_bounds, {{0, 0, 0}, radius});
    // Scaled by 2, so the radius doubles; moved to the core's translation.
    ExpectSphere(group->m_bounds, {{10, 0, 0}, radius * 2.0f});
    // The root has no core, so the group's sphere passes up as it is, neither moved nor scaled
    // again.
    ExpectSphere(root->m_bounds, {{10, 0, 0}, radius * 2.0f});
    // Coordinate sets add their own boxes, untransformed, to the walk's box.
    ExpectBox(*action->GetTotalBox(), kUnitBox);
    // The root's box and sphere are therefore in different spaces: the box still spans -1 to 1
    // while the sphere is centred at x = 10.
    ExpectBox(root->m_boundBox, kUnitBox);
    ExpectBox(GeoSetOf(nullptr)->m_boundBox, XNode::kEmptyBox);
    EXPECT_EQ(action->Apply(nullptr), E_FAIL);
}

struct CoordCase
{
    const char* set;
    // A factory rather than a ready node, so the coordinates are built inside the loop, under the
    // trace that names the case.
    std::function<HuxPtr<XContainer>()> make;
    XBoundBox box;
};

// Gives the lambdas of the table one return type, whichever coordinate set they build.
template <class T> HuxPtr<XContainer> As(const HuxPtr<T>& node)
{
    return HuxPtr<XContainer>(node.Get());
}

TEST(XSBoundAction, CoordinateSetsGiveTheBoxesOfTheirPoints)
{
    const CoordCase cases[] = {
        {"float triples",
         [] {
             return As(Coords({{1, 2, 3}, {-4, 5, -6}}));
         },
         {{-4, 2, -6}, {1, 5, 3}}},
        {"float triples with every x negative: max x is the smallest normal float",
         [] {
             // A maximum stays at FLT_MIN unless a point exceeds it. Zero does not, so y and z end
             // at FLT_MIN here just as the negative x does.
             return As(Coords({{-1, 0, 0}, {-2, 0, 0}}));
         },
         {{-2, 0, 0}, {FLT_MIN, FLT_MIN, FLT_MIN}}},
        {"float triples, none", [] { return As(Coords({})); }, XNode::kEmptyBox},
        {"float quadruples, the fourth ignored",
         []
         {
             HuxPtr<XCoord4fSet> set = Make<XCoord4fSet>();
             FillArray<XCoord4f>(set, "Coord", {{1, 1, 1, 99}, {2, 3, 4, -99}});
             return As(set);
         },
         {{1, 1, 1}, {2, 3, 4}}},
        {"16-bit with a float scale of 2^-15 steps, from the first point",
         []
         {
             HuxPtr<XCoord3sSet_4fScale> set = Make<XCoord3sSet_4fScale>();
             // Each value is multiplied by its axis scale and 2^-15: x gives -16384 x 2 / 32768 =
             // -1 and then 1, y gives -2 and 1, z gives 4 and -8.
             set->m_scale = {2, 4, 8, 0};
             FillArray<XCoord3s>(set, "Coord", {{-16384, -16384, 16384}, {16384, 8192, -32768}});
             return As(set);
         },
         {{-1, -2, -8}, {1, 1, 4}}},
        {"16-bit with fractional bits, taken modulo 32",
         []
         {
             HuxPtr<XCoord3sSet_1uScale> set = Make<XCoord3sSet_1uScale>();
             // 36 modulo 32 leaves 4 fractional bits, a division by 16: x runs from -16 / 16 = -1
             // to 48 / 16 = 3, and z from -0.5 to 0.5.
             set->m_fractionalBits = 36;
             FillArray<XCoord3s>(set, "Coord", {{-16, 32, 8}, {48, 16, -8}});
             return As(set);
         },
         {{-1, 1, -0.5f}, {3, 2, 0.5f}}},
        {"16-bit, none: nothing to add", [] { return As(Make<XCoord3sSet_4fScale>()); }, XNode::kEmptyBox},
    };
    for (const CoordCase& c : cases)
    {
        SCOPED_TRACE(c.set);
        HuxPtr<XContainer> coords = c.make();
        HuxPtr<XGeoSet> set = GeoSetOf(coords);
        HuxPtr<IXBoundAction> action = NewBoundAction();
        ASSERT_EQ(action->Apply(ShapeOf(set)), S_OK);
        // With no transform above the set, its own box, the total box and the current box must all
        // agree.
        ExpectBox(set->m_boundBox, c.box);
        ExpectBox(*action->GetTotalBox(), c.box);
        ExpectBox(*action->GetBoundBox(), c.box);
        // A minimum above its maximum marks the empty box. The matching sphere is checked only for
        // a negative radius, which is what makes a sphere empty.
        if (c.box.min.x > c.box.max.x)
        {
            EXPECT_LT(action->GetBoundSphere()->radius, 0.0f);
        }
    }
}

TEST(XSBoundAction, SpheresMergeByTheRule)
{
    // Spheres that are apart merge to a radius of (distance + both radii) / 2: (4 + 1 + 1) / 2 =
    // 3, centred at x = 2, which spans -1 to 5. For nearly equal centres the radius still grows by
    // that formula, though the centre stays on the first sphere.
    const struct
    {
        const char* rule;
        XBoundSphere a;
        XBoundSphere b;
        XBoundSphere merged;
    } cases[] = {
        {"the larger holds the smaller", {{0, 0, 0}, 5}, {{1, 1, 0}, 1}, {{0, 0, 0}, 5}},
        {"the smaller comes first", {{1, 1, 0}, 1}, {{0, 0, 0}, 5}, {{0, 0, 0}, 5}},
        {"apart: joined along the line", {{0, 0, 0}, 1}, {{4, 0, 0}, 1}, {{2, 0, 0}, 3}},
        {"centres closer than 1e-6 do not move",
         {{0, 0, 0}, 1},
         {{0, 5e-7f, 0}, 1},
         {{0, 0, 0}, (5e-7f + 2) / 2}},
        {"an empty sphere adds nothing", {{3, 3, 3}, 2}, {{9, 9, 9}, -1}, {{3, 3, 3}, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rule);
        HuxPtr<XInteriorNode> node = Make<XInteriorNode>();
        // The walk merges children in order, so swapping a and b, as the first two cases do, tests
        // both directions of containment.
        AddChildren(node, {StaticSphere(c.a), StaticSphere(c.b)});
        HuxPtr<IXBoundAction> action = NewBoundAction();
        ASSERT_EQ(action->Apply(node), S_OK);
        ExpectSphere(node->m_bounds, c.merged);
        ExpectSphere(*action->GetBoundSphere(), c.merged);
    }
    HuxPtr<XInteriorNode> empty = Make<XInteriorNode>();
    // A stale sphere is planted first, so the check shows that a walk over no children overwrites
    // it with the empty one.
    empty->m_bounds = {{1, 1, 1}, 1};
    ASSERT_EQ(NewBoundAction()->Apply(empty), S_OK);
    ExpectSphere(empty->m_bounds, XNode::kEmptySphere);
}

TEST(XSBoundAction, AStaticNodeAnswersItsStoredBoundsWithoutVisiting)
{
    HuxPtr<XShape> child = ShapeOf(GeoSetOf(Coords({{1, 1, 1}})));
    HuxPtr<XInteriorNode> node = Make<XInteriorNode>();
    AddChildren(node, {child});
    node->m_boundMode = kUpdateModeStatic;
    node->m_bounds = {{7, 8, 9}, 3};
    HuxPtr<IXBoundAction> action = NewBoundAction();
    // This flag would turn a visited shape static, so a child that is still dynamic afterwards
    // proves that the walk stopped at the node.
    action->SetBoundFlags(IXBoundAction::kStaticShapes);
    ASSERT_EQ(action->Apply(node), S_OK);
    ExpectSphere(*action->GetBoundSphere(), {{7, 8, 9}, 3});
    // The box is derived from the stored sphere, centre minus and plus radius: 7 - 3 = 4 and 7 + 3
    // = 10 on x.
    ExpectBox(*action->GetBoundBox(), {{4, 5, 6}, {10, 11, 12}});
    EXPECT_EQ(child->m_boundMode, uint32_t(kUpdateModeDynamic)) << "the child was not visited";
}

TEST(XSBoundAction, StaticMarkingLetsASecondWalkReuseTheFirst)
{
    HuxPtr<XCoord3fSet> coords = Coords({{0, 0, 0}, {2, 2, 2}});
    HuxPtr<XGeoSet> set = GeoSetOf(coords);
    HuxPtr<XShape> shape = ShapeOf(set);
    // A plain core leaves the sphere where it is. The later check that the group's sphere equals
    // the shape's depends on that.
    HuxPtr<XGroup> group = Group(Make<XCore>(), {shape});
    HuxPtr<XGroup> root = Group(nullptr, {group});
    HuxPtr<IXBoundAction> action = NewBoundAction();
    action->SetBoundFlags(IXBoundAction::kStaticGeometry | IXBoundAction::kStaticShapes |
                          IXBoundAction::kStaticInteriors);
    ASSERT_EQ(action->Apply(root), S_OK);
    // One walk with all three flags set marks every level: the geometry set, the shape and both
    // groups.
    for (XNode* node : std::initializer_list<XNode*>{shape, group, root})
        EXPECT_EQ(node->m_boundMode, uint32_t(kUpdateModeStatic));
    EXPECT_EQ(set->m_boundMode, uint32_t(kUpdateModeStatic));
    // Taken as a copy, because the next walk could write to the root's own sphere.
    const XBoundSphere first = root->m_bounds;

    // The points move, but static nodes answer what they stored.
    FillArray<XCoord3f>(coords, "Coord", {{50, 50, 50}});
    ASSERT_EQ(action->Apply(root), S_OK);
    ExpectSphere(root->m_bounds, first);
    ExpectSphere(*action->GetBoundSphere(), first);

    // With recompute-static set, a static group is computed once more from its children (the
    // shape answers its stored sphere) and stays static.
    group->m_bounds = {{0, 0, 0}, 100};
    action->SetRecomputeStatic(1);
    // The walk starts at the group itself. The planted radius of 100 would survive if the group
    // merely answered its stored sphere.
    ASSERT_EQ(action->Apply(group), S_OK);
    ExpectSphere(group->m_bounds, shape->m_bounds);
    EXPECT_EQ(group->m_boundMode, uint32_t(kUpdateModeStatic));
}

TEST(XSBoundAction, AHiddenGroupIsLeftAlone)
{
    HuxPtr<XGroup> group = Group(nullptr, {StaticSphere({{1, 1, 1}, 1})});
    // This sphere differs from the child's, so either a merge or a reset would show.
    group->m_bounds = {{5, 5, 5}, 5};
    // The bit is added to the flags already present, so the group's other flags keep their values.
    group->SetInternalFlags(group->GetInternalFlags() | 0x04);
    HuxPtr<IXBoundAction> action = NewBoundAction();
    ASSERT_EQ(action->Apply(group), S_OK);
    ExpectSphere(group->m_bounds, {{5, 5, 5}, 5});
    ExpectSphere(*action->GetBoundSphere(), XNode::kEmptySphere);
}

TEST(XSBoundAction, AMatrixCoreScalesTheRadiusUnlessTheScaleIsWithinOnePercent)
{
    // Scales of 1.004 and 0.996 leave the radius at exactly 1, while 1.01 is applied. That last
    // radius is written as the root of a square, not as 1.01, because the comparison is by bits
    // and must see the same rounding.
    const struct
    {
        float scale;
        float radius;
    } cases[] = {{2.0f, 2.0f}, {1.004f, 1.0f}, {0.996f, 1.0f}, {1.01f, XMath::Sqrt(1.01f * 1.01f)}};
    for (const auto& c : cases)
    {
        HuxPtr<XMatrix> core = Make<XMatrix>();
        XMatrix43f m = XMatrix::kIdentity;
        m.m[0][0] = m.m[1][1] = m.m[2][2] = c.scale;
        core->SetMatrix(m);
        HuxPtr<XGroup> group = Group(core, {StaticSphere({{1, 0, 0}, 1})});
        ASSERT_EQ(NewBoundAction()->Apply(group), S_OK);
        // The centre takes the scale in every case, even when the radius is left alone.
        ExpectSphere(group->m_bounds, {{c.scale, 0, 0}, c.radius});
    }
}

TEST(XSBoundAction, ASkinIsMovedByItsDynamicSkeletonOnly)
{
    // Only the dynamic skeleton shifts the skin's sphere, by the centre of its own: (1, 1, 1) +
    // (5, 0, 0) = (6, 1, 1). The radius stays 2, so the skeleton's radius of 1 plays no part.
    const struct
    {
        uint32_t skeletonMode;
        XBoundSphere expected;
    } cases[] = {{kUpdateModeDynamic, {{6, 1, 1}, 2}},
                 {kUpdateModeIgnore, {{1, 1, 1}, 2}},
                 {kUpdateModeStatic, {{1, 1, 1}, 2}}};
    for (const auto& c : cases)
    {
        HuxPtr<XGroup> skeleton = Group(nullptr, {StaticSphere({{5, 0, 0}, 1})});
        skeleton->m_boundMode = c.skeletonMode;
        HuxPtr<XSkin> skin = Make<XSkin>();
        AddChildren(skin, {StaticSphere({{1, 1, 1}, 2})});
        skin->m_skeleton = Ref(skeleton);
        HuxPtr<IXBoundAction> action = NewBoundAction();
        ASSERT_EQ(action->Apply(skin), S_OK);
        ExpectSphere(*action->GetBoundSphere(), c.expected);
    }
}

TEST(XSBoundAction, AnInterleavedSetAlwaysHasTheFixedBox)
{
    HuxPtr<XInterleavedGeoSet> set = Make<XInterleavedGeoSet>();
    // The set is given a real point to show that it is not read: it would otherwise give a box of
    // (1, 1, 1) alone.
    set->m_coordSet = Ref(Coords({{1, 1, 1}}));
    HuxPtr<IXBoundAction> action = NewBoundAction();
    ASSERT_EQ(action->Apply(ShapeOf(set)), S_OK);
    ExpectBox(set->m_boundBox, {{-10000, -10000, -10000}, {10000, 10000, 10000}});
    // The fixed box stays on the set and is not added to the walk's total.
    ExpectBox(*action->GetTotalBox(), XNode::kEmptyBox);
}

// A handler that does nothing but fail, put in the dispatch table to break a walk partway through
// the children.
HRESULT Failing(XActionBase*, XContainer*)
{
    return E_FAIL;
}

TEST(XSBoundAction, AFailingChildStopsItsParent)
{
    HuxPtr<XShape> after = ShapeOf(GeoSetOf(Coords({{1, 1, 1}})));
    HuxPtr<XInteriorNode> node = Make<XInteriorNode>();
    AddChildren(node, {nullptr, Make<XSceneFunc>(), after});
    HuxPtr<IXBoundAction> action = NewBoundAction();
    ASSERT_EQ(action->GetDispatchTable()->AddHandler(XSceneFunc::GetStaticClass(), &Failing, 0), S_OK);
    EXPECT_EQ(action->Apply(node), E_FAIL);
    // Had the walk gone on, this shape would hold a sphere centred at (1, 1, 1).
    ExpectSphere(after->m_bounds, XNode::kEmptySphere);
}

TEST(XSBoundAction, TheStateOperationsKeepSpheresAndBoxesTogether)
{
    HuxPtr<IXBoundAction> action = NewBoundAction();
    action->SetBoundSphere({{1, 2, 3}, 2});
    ExpectBox(*action->GetBoundBox(), {{-1, 0, 1}, {3, 4, 5}});
    action->SetBoundSphere({{1, 2, 3}, -1});
    ExpectBox(*action->GetBoundBox(), XNode::kEmptyBox);
    // The sides 2, 4 and 4 give a diagonal of 6, hence a radius of 3 about the middle (1, 2, 2).
    action->SetBoundBox({{0, 0, 0}, {2, 4, 4}});
    ExpectSphere(*action->GetBoundSphere(), {{1, 2, 2}, 3});
    action->SetBoundBox(XNode::kEmptyBox);
    ExpectSphere(*action->GetBoundSphere(), {{1, 2, 2}, -1}); // the centre stays
    action->ExpandTotalBox({{-1, 5, 0}, {0, 6, 1}});
    action->ExpandTotalBox({{2, -5, 0}, {3, -4, 0}});
    ExpectBox(*action->GetTotalBox(), {{-1, -5, 0}, {3, 6, 1}});

    // The concatenation applies the new matrix first: a point scaled by 2, then moved by 10.
    XMatrix43f move = XMatrix::kIdentity;
    // Row 3 holds the translation, since points are multiplied as rows from the left.
    move.m[3][0] = 10;
    XMatrix43f scale = XMatrix::kIdentity;
    scale.m[0][0] = scale.m[1][1] = scale.m[2][2] = 2;
    action->SetMatrix(move);
    action->ConcatMatrix(scale);
    const XMatrix43f& m = *action->GetMatrix();
    EXPECT_EQ(m.m[0][0], 2.0f);
    // In the opposite order the translation would be scaled as well and come out as 20.
    EXPECT_EQ(m.m[3][0], 10.0f);
    // The centre goes to 1 x 2 + 10 = 12 and the radius doubles to 2.
    action->SetTransformedBoundSphere({{1, 0, 0}, 1}, m);
    ExpectSphere(*action->GetBoundSphere(), {{12, 0, 0}, 2});
    // The source may be the current sphere itself.
    action->SetTransformedBoundSphere(*action->GetBoundSphere(), m);
    // Starting from the last result, 12 x 2 + 10 = 34 and the radius is 4. The input must be read
    // before the output overwrites it, since both are the same object.
    ExpectSphere(*action->GetBoundSphere(), {{34, 0, 0}, 4});

    IXUnknown* as = nullptr;
    for (const IID* iid : {&IID_IXBoundAction, &IID_IXAction, &IID_IXTypedObject})
    {
        ASSERT_EQ(action->QueryInterface(iid, reinterpret_cast<void**>(&as)), S_OK);
        // Each successful query hands out a reference of its own, which must be given back or the
        // action would outlive its HuxPtr.
        as->Release();
    }
}
} // namespace
