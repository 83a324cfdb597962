// The compare-graphs action: equal and differing graphs in each compare mode, the disabled
// tests that compare equal whatever else they hold, and the cases the action settles itself
// (no reference graph, cycles).
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "XBase/Huxmo.h"
#include "XS/actions/compare/XCompareGraphsAction.h"
#include "XS/attributes/XAlphaTest.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XStencilTest.h"
#include "XS/geometry/XGeoSet.h"
#include "XS/nodes/XShape.h"
#include "XS/nodes/XSkeletonRoot.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaders/XSimpleShader.h"
#include "XS/transforms/XFullPivotTransform.h"
#include "XS/transforms/XJointTransform.h"
#include "XS/transforms/XTransformCompose.h"
#include "XS/transforms/XViewPlaneAlignTransform.h"
#include "HUX/src/XS/XSPsTestSupport.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"

namespace
{
using namespace XSTest;

// The mode is set only on an action that was really created; a failed creation is recorded by the
// EXPECT and an empty pointer is returned.
HuxPtr<IXCompareGraphsAction> NewCompare(uint32_t mode)
{
    HuxPtr<IXCompareGraphsAction> action;
    EXPECT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XCompareGraphsAction, &IID_IXCompareGraphsAction,
                                                     action.ReceiveVoid()),
              S_OK);
    if (action != nullptr)
        action->SetCompareMode(mode);
    return action;
}

// A shape over a geometry set, with a shader; the arguments make it differ.
HuxPtr<XShape> Shape(uint32_t sortKey = 0, uint32_t geometryFlags = 0)
{
    HuxPtr<XGeoSet> geometry = Make<XGeoSet>();
    // This value lies one reference below the shape, whereas the sort key is on the shape itself.
    // The two arguments let a case differ either deep in the graph or directly in the child.
    geometry->m_flags = geometryFlags;
    HuxPtr<XShape> shape = Make<XShape>();
    shape->m_geometry = Ref(geometry);
    shape->m_shader = Ref(Make<XSimpleShader>());
    shape->m_sortKey = sortKey;
    return shape;
}

// Each call uses a new action, so no reference graph or visited state carries over between
// comparisons. S_FALSE, the answer for unequal graphs, is a success code: results have to be
// tested against S_OK, as SUCCEEDED would accept both.
HRESULT Compare(uint32_t mode, XContainer* subject, XContainer* reference)
{
    HuxPtr<IXCompareGraphsAction> action = NewCompare(mode);
    action->SetReferenceGraph(reference);
    return action->Apply(subject);
}

struct GraphCase
{
    const char* what;
    // The graphs are given as functions, not objects, so that every mode gets a newly built pair.
    // A transform whose matrix was built during one comparison would no longer be fresh in the
    // next.
    std::function<HuxPtr<XContainer>()> subject;
    std::function<HuxPtr<XContainer>()> reference;
    HRESULT byMode[3]; // modes 0, 1, 2
};

HuxPtr<XContainer> GroupOf(std::initializer_list<XContainer*> children)
{
    // The group returned by Group is a temporary. The new pointer takes its own reference before
    // that temporary is released, so the group survives the return.
    return HuxPtr<XContainer>(Group(nullptr, children).Get());
}

// A fresh transform core of class T (its matrix not yet built) moved by x along each axis, with
// its own components set where it has them.
template <class T> HuxPtr<XContainer> Moved(float x)
{
    HuxPtr<T> transform = Make<T>();
    transform->SetTranslate({x, x, x});
    transform->SetRotate({0.5f, 0.25f, 0.0f});
    // The calls are compiled only for types that have them. is_base_of also holds for the class
    // itself, so XPivotTransform gets its rotate pivot here, as does any class derived from it.
    if constexpr (std::is_base_of_v<XPivotTransform, T>)
        transform->SetRotatePivot({1.0f, 2.0f, 3.0f});
    if constexpr (std::is_base_of_v<XFullPivotTransform, T>)
        transform->SetScalePivotTrans({0.0f, 4.0f, 0.0f});
    if constexpr (std::is_same_v<XJointTransform, T>)
        transform->SetJointOrientation({0.0f, 0.0f, 0.75f});
    return HuxPtr<XContainer>(transform.Get());
}

// The same, with its matrix already built by an earlier walk.
template <class T> HuxPtr<XContainer> MovedAndBuilt(float x)
{
    HuxPtr<XContainer> transform = Moved<T>(x);
    // T must derive from XTransform for this cast. Building the matrix changes derived state only,
    // so the result should still compare equal to a fresh transform with the same components.
    XUpdateTransformMatrix(static_cast<XTransform*>(transform.Get()));
    return transform;
}

TEST(XSCompareGraphs, GraphsCompareByStructureOrIdentityAsTheModeSays)
{
    // Created once and captured by reference, so subject and reference hold the very same child
    // although their groups are distinct.
    const HuxPtr<XShape> sharedShape = Shape();
    // Mode 0 follows every reference and compares values. Mode 1 wants the same object behind each
    // reference, and mode 2 wants that for single references only. In the first case mode 2 passes
    // through the array into the shapes, then fails on their distinct shaders and geometries. The
    // two roots are compared by value in every mode, which is why lone transforms match even in
    // mode 1.
    const GraphCase cases[] = {
        {"equal but distinct children",
         [] { return GroupOf({Shape()}); },
         [] { return GroupOf({Shape()}); },
         {S_OK, S_FALSE, S_FALSE}},
        {"the same child objects",
         [&] { return GroupOf({sharedShape}); },
         [&] { return GroupOf({sharedShape}); },
         {S_OK, S_OK, S_OK}},
        // Mode 2 looks through array elements but not through single references.
        {"equal children in an array, by identity of single references",
         [] { return GroupOf({Group(nullptr, {}).Get()}); },
         [] { return GroupOf({Group(nullptr, {}).Get()}); },
         {S_OK, S_FALSE, S_OK}},
        {"a value deep down differs",
         [] { return GroupOf({Shape(0, 2)}); },
         [] { return GroupOf({Shape(0, 4)}); },
         {S_FALSE, S_FALSE, S_FALSE}},
        {"a value of the child differs",
         [] { return GroupOf({Shape(1)}); },
         [] { return GroupOf({Shape(2)}); },
         {S_FALSE, S_FALSE, S_FALSE}},
        {"arrays of different lengths",
         [] { return GroupOf({Shape()}); },
         [] {
             // The first shape equals the only one on the other side, so in mode 0 nothing but the
             // length can make the difference.
             return GroupOf({Shape(), Shape()});
         },
         {S_FALSE, S_FALSE, S_FALSE}},
        {"a null element against an object",
         [] { return GroupOf({nullptr}); },
         [] { return GroupOf({Shape()}); },
         {S_FALSE, S_FALSE, S_FALSE}},
        {"a subclass against its base",
         [] { return HuxPtr<XContainer>(Make<XSkeletonRoot>().Get()); },
         [] { return HuxPtr<XContainer>(Make<XGroup>().Get()); },
         {S_FALSE, S_FALSE, S_FALSE}},
        // Transform cores built apart from equal components, their matrices not yet built.
        {"equal fresh transforms",
         [] { return Moved<XTransform>(2); },
         [] { return Moved<XTransform>(2); },
         {S_OK, S_OK, S_OK}},
        {"equal fresh pivot transforms",
         [] { return Moved<XPivotTransform>(2); },
         [] { return Moved<XPivotTransform>(2); },
         {S_OK, S_OK, S_OK}},
        {"equal fresh full pivot transforms",
         [] { return Moved<XFullPivotTransform>(2); },
         [] { return Moved<XFullPivotTransform>(2); },
         {S_OK, S_OK, S_OK}},
        {"equal fresh joint transforms",
         [] { return Moved<XJointTransform>(2); },
         [] { return Moved<XJointTransform>(2); },
         {S_OK, S_OK, S_OK}},
        {"equal fresh view-aligned transforms",
         [] { return Moved<XViewPlaneAlignTransform>(2); },
         [] { return Moved<XViewPlaneAlignTransform>(2); },
         {S_OK, S_OK, S_OK}},
        {"a fresh transform against one a walk has built",
         [] { return Moved<XTransform>(2); },
         [] { return MovedAndBuilt<XTransform>(2); },
         {S_OK, S_OK, S_OK}},
        {"a built transform against a fresh one",
         [] { return MovedAndBuilt<XPivotTransform>(2); },
         [] { return Moved<XPivotTransform>(2); },
         {S_OK, S_OK, S_OK}},
        {"fresh transforms moved apart",
         [] { return Moved<XTransform>(2); },
         [] { return Moved<XTransform>(3); },
         {S_FALSE, S_FALSE, S_FALSE}},
        {"a transform against its subclass",
         [] { return Moved<XTransform>(2); },
         [] { return Moved<XViewPlaneAlignTransform>(2); },
         {S_FALSE, S_FALSE, S_FALSE}},
        {"groups over equal fresh transforms",
         [] { return HuxPtr<XContainer>(Group(Moved<XJointTransform>(1), {}).Get()); },
         [] { return HuxPtr<XContainer>(Group(Moved<XJointTransform>(1), {}).Get()); },
         {S_OK, S_FALSE, S_FALSE}},
    };
    for (const GraphCase& c : cases)
    {
        for (uint32_t mode = 0; mode < 3; ++mode)
        {
            HuxPtr<XContainer> subject = c.subject();
            HuxPtr<XContainer> reference = c.reference();
            EXPECT_EQ(Compare(mode, subject, reference), c.byMode[mode]) << c.what << ", mode " << mode;
        }
    }
}

TEST(XSCompareGraphs, DistinctEqualSingleReferencesDifferInModeTwoOnly)
{
    HuxPtr<XShape> a = Shape();
    HuxPtr<XShape> b = Shape();
    // The shapes are equal in value but have separate shaders and geometries. Mode 0 accepts that,
    // while modes 1 and 2 both reject it.
    EXPECT_EQ(Compare(0, a, b), S_OK);
    EXPECT_EQ(Compare(1, a, b), S_FALSE);
    EXPECT_EQ(Compare(2, a, b), S_FALSE);
    // Once both single references point to the same objects, mode 2 accepts the pair. The shapes
    // themselves are still two objects, so identity is asked of what they refer to, not of the
    // graphs' roots.
    b->m_shader = a->m_shader;
    b->m_geometry = a->m_geometry;
    EXPECT_EQ(Compare(2, a, b), S_OK);
}

struct TestCase
{
    const char* what;
    bool enabled;
    // Given to the second test only; the first keeps the function it was created with. A row
    // differs in its fields only if this value is not that default.
    uint32_t secondFunction;
    bool sharedMarks;
    HRESULT expected;
};

template <class Test> HRESULT CompareTests(const TestCase& c)
{
    HuxPtr<Test> a = Make<Test>();
    HuxPtr<Test> b = Make<Test>();
    a->m_enable = c.enabled;
    b->m_enable = c.enabled;
    b->m_compareFunction = c.secondFunction;
    // The mark is set alike on both tests, so the rows cover both marked and neither marked, but
    // not a mixed pair.
    a->SetDefaultMark(c.sharedMarks);
    b->SetDefaultMark(c.sharedMarks);
    return Compare(0, a, b);
}

TEST(XSCompareGraphs, DisabledTestsAreEqualWhateverTheirFunctions)
{
    // A disabled alpha test matches regardless of its function only when both sides carry the
    // mark. Without it the fields decide: Less against the default differs, while Always equals
    // the default and matches. Enabling the tests brings the function back into play even with the
    // marks set.
    const TestCase alpha[] = {
        {"disabled, both shared", false, kCompareFunctionLess, true, S_OK},
        {"disabled, neither shared", false, kCompareFunctionLess, false, S_FALSE},
        {"disabled, equal fields, neither shared", false, kCompareFunctionAlways, false, S_OK},
        {"enabled, both shared", true, kCompareFunctionLess, true, S_FALSE},
    };
    for (const TestCase& c : alpha)
        EXPECT_EQ(CompareTests<XAlphaTest>(c), c.expected) << "alpha test " << c.what;

    // The depth and stencil tests need no shared mark.
    const TestCase others[] = {
        {"disabled", false, kCompareFunctionNever, false, S_OK},
        {"enabled", true, kCompareFunctionNever, false, S_FALSE},
    };
    for (const TestCase& c : others)
    {
        EXPECT_EQ(CompareTests<XDepthTest>(c), c.expected) << "depth test " << c.what;
        EXPECT_EQ(CompareTests<XStencilTest>(c), c.expected) << "stencil test " << c.what;
    }
    // A disabled test against another class is no match.
    HuxPtr<XAlphaTest> test = Make<XAlphaTest>();
    HuxPtr<XDepthTest> depth = Make<XDepthTest>();
    depth->m_enable = false;
    // The subject is disabled, which would otherwise be grounds for a match, so the class has to
    // be checked before that shortcut is taken.
    EXPECT_EQ(Compare(0, depth, test), S_FALSE);
}

TEST(XSCompareGraphs, WithoutAReferenceGraphOrObjectTheCompareFails)
{
    HuxPtr<IXCompareGraphsAction> action = NewCompare(0);
    HuxPtr<XShape> shape = Shape();
    // E_FAIL says that no comparison took place, which is different from S_FALSE for graphs that
    // were compared and differ.
    EXPECT_EQ(action->Apply(shape), E_FAIL);
    action->SetReferenceGraph(shape);
    EXPECT_EQ(action->Apply(nullptr), E_FAIL);
    // The failed call with a null object leaves the reference graph in place, so the action can be
    // used again without setting it up anew.
    EXPECT_EQ(action->Apply(shape), S_OK);
    EXPECT_EQ(action->GetCompareMode(), 0u);
    action->SetCompareMode(2);
    EXPECT_EQ(action->GetCompareMode(), 2u);
}

TEST(XSCompareGraphs, CyclesAreComparedOnce)
{
    // a -> b -> a against c -> d -> c.
    HuxPtr<XGroup> a = Group(nullptr, {});
    HuxPtr<XGroup> b = Group(nullptr, {a});
    AddChildren(a, {b});
    HuxPtr<XGroup> c = Group(nullptr, {});
    HuxPtr<XGroup> d = Group(nullptr, {c});
    AddChildren(c, {d});
    // Coming back to a and c, the action must treat the pair as already handled. Following it
    // again would never end.
    EXPECT_EQ(Compare(0, a, c), S_OK);
    // The changed field is on the second node of one cycle. It must still be found, so stopping at
    // a repeated pair may not cut the walk short before d is compared.
    d->m_visible = 0;
    EXPECT_EQ(Compare(0, a, c), S_FALSE);
    // Break the cycles so the groups go.
    for (XGroup* group : {a.Get(), c.Get()})
        XContainer::RemoveArrayFieldItems(group, XFieldOffsetOf(&XInteriorNode::m_children), 0, 1);
}

TEST(XSCompareGraphs, RunTimeFieldsNeverMakeTwoObjectsDiffer)
{
    HuxPtr<XPsShape> a = Make<XPsShape>();
    HuxPtr<XPsShape> b = Make<XPsShape>();
    // Only b gets these flags and handles, so the objects really do differ in memory. Each mode
    // has to leave the fields out, not just the structural one.
    b->m_geometryParameterHandlesValid = true;
    b->m_textureParameterHandlesValid = true;
    FillArray<uint32_t>(b, "GeometryParameterHandles", {3, 4});
    for (uint32_t mode = 0; mode < 3; ++mode)
        EXPECT_EQ(Compare(mode, a, b), S_OK) << "mode " << mode;
    // A stored field still counts.
    b->m_passTag = 0x41414141;
    // The difference found here shows that the matches above come from skipping particular fields
    // and not from ignoring the contents of this class.
    EXPECT_EQ(Compare(0, a, b), S_FALSE);
}
} // namespace
