// The default traversal over small graphs: the order a walk visits a built graph in, each
// handler's visiting and status rule as a table of cases, the current group across nested
// groups, null children, and full-screen quads stopping the walk.
#include <gtest/gtest.h>

#include <functional>

#include "XCtr/HuxArray.h"
#include "XCtr/IXActionDispatchTable.h"
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/geometry/XFullScreenQuad.h"
#include "XS/geometry/XIndexedGeoSet.h"
#include "XS/nodes/XShape.h"
#include "XS/progeometry/XPsMultiGeoSet.h"
#include "XS/progeometry/XPsMultiShape.h"
#include "XS/progeometry/XPsGeoBatch.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaders/XSimpleShader.h"
#include "XS/selectors/XBinSelector.h"
#include "XS/selectors/XChildSelector.h"
#include "XS/selectors/XContainerSelector.h"
#include "XS/selectors/XDetail.h"
#include "XS/selectors/XDisplayList.h"
#include "XS/selectors/XExternalReference.h"
#include "XS/selectors/XPlatformSelector.h"
#include "XS/selectors/XSwitch.h"
#include "XS/selectors/XTraversalMask.h"
#include "XS/skinning/XSkin.h"
#include "XS/transforms/XTransform.h"
#include "HUX/src/XS/XSPsTestSupport.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"

namespace
{
using namespace XSTest;
// Names of the probes in the order they were visited. Comparing whole logs catches a missing,
// extra or repeated visit as well as a wrong order.
typedef std::vector<std::string> Log;

// Builds a node of the given type with its children in list order. A null pointer is allowed in
// the list and becomes a null child, which one of the cases below relies on.
template <class T> HuxPtr<T> WithChildren(std::initializer_list<XContainer*> children)
{
    HuxPtr<T> node = Make<T>();
    AddChildren(node, children);
    return node;
}

// A core that lets its group be visited only when its mask shares a bit with the action's flag
// word. That word starts with bit 0 set and bit 1 clear, so 2 & 1 = 0 hides the group and 3 & 1 =
// 1 shows it.
HuxPtr<XTraversalMask> Mask(uint32_t mask)
{
    HuxPtr<XTraversalMask> core = Make<XTraversalMask>();
    core->m_mask = mask;
    return core;
}

// Either argument may be null, which leaves that slot empty. The check comes first so that Ref is
// only given a real node.
HuxPtr<XShape> Shape(XContainer* shader, XContainer* geometry)
{
    HuxPtr<XShape> shape = Make<XShape>();
    shape->m_shader = shader != nullptr ? Ref(shader) : nullptr;
    shape->m_geometry = geometry != nullptr ? Ref(geometry) : nullptr;
    return shape;
}

TEST(XSDefaultTraversal, AWalkVisitsABuiltGraphInItsOrder)
{
    HuxPtr<XSwitch> switchCore = Make<XSwitch>();
    // The mask is zero, yet both "b" and "c" are expected below, so the default handler treats a
    // switch like a core that visits every child.
    switchCore->m_childMask = 0; // not consulted
    HuxPtr<XContainerSelector> selector = Make<XContainerSelector>();
    Append(selector.Get(), &XContainerSelector::m_choices, Probe("unchosen"));
    Append(selector.Get(), &XContainerSelector::m_choices, Probe("chosen"));
    // Choices count from zero, so 1 picks the second one appended. "unchosen" must not turn up in
    // the log.
    selector->m_currentChoice = 1;
    HuxPtr<XSkin> skin = WithChildren<XSkin>({Probe("skinned")});
    skin->m_skeleton = Ref(Probe("skeleton"));
    HuxPtr<XTransform> place = Make<XTransform>();

    // Three probes here must stay out of the log: the unchosen choice, the child under mask 2 and
    // the platform selector's child. The transform core at the top must still lead on to all the
    // root's children. The skin's skeleton is logged before its child, although the child was
    // added first.
    HuxPtr<XGroup> root =
        Group(place, {Group(nullptr, {Probe("a"), Group(switchCore, {Probe("b"), Probe("c")})}),
                      Group(Mask(2), {Probe("masked out")}), Group(Mask(3), {Probe("d")}),
                      Shape(Probe("shader"), Probe("geometry")), Group(Make<XDetail>(), {Probe("e")}),
                      selector, WithChildren<XPlatformSelector>({Probe("other platform")}), skin});
    HuxPtr<IXAction> action = BaseAction();
    // Starts as a failure, so the S_OK expected afterwards has to be written by the walk.
    HRESULT hr = E_FAIL;
    EXPECT_EQ(Walk(action, root, &hr),
              (Log{"a", "b", "c", "d", "shader", "geometry", "e", "chosen", "skeleton", "skinned"}));
    EXPECT_EQ(hr, S_OK);
}

// One handler rule: a node built by the test, walked by the status action.
struct Case
{
    const char* rule;
    // A function rather than a finished node, so each graph is built just before its own walk.
    std::function<HuxPtr<XContainer>()> make;
    Log visits;
    // What the walk answers under the status action. There a probe whose name begins with "fail"
    // answers E_FAIL, one named "one" answers S_FALSE, and the other names answer S_OK. This lets
    // a case tell a passed-on success code from a plain 0.
    HRESULT status;
};

// Gives nodes of different types the single pointer type that Case::make returns.
template <class T> HuxPtr<XContainer> As(const HuxPtr<T>& node)
{
    return HuxPtr<XContainer>(node.Get());
}

// Fills every set that the handler might visit. Binormal and tangent are given probes too, though
// no expected log contains them, so a visit to either would fail the case. The weight probe fails
// on purpose, to show that its status is dropped.
HuxPtr<XContainer> Indexed(XContainer* indexSet)
{
    HuxPtr<XIndexedGeoSet> set = Make<XIndexedGeoSet>();
    set->m_indexSet = indexSet != nullptr ? Ref(indexSet) : nullptr;
    set->m_coordSet = Ref(Probe("coord"));
    set->m_colorSet = Ref(Probe("color"));
    set->m_normalSet = Ref(Probe("normal"));
    set->m_binormalSet = Ref(Probe("binormal"));
    set->m_tangentSet = Ref(Probe("tangent"));
    set->m_texCoordSet = Ref(Probe("texcoord"));
    set->m_weightSet = Ref(Probe("fail weight"));
    return As(set);
}

// Writes the addresses straight into the list's storage and takes no references. The caller must
// keep the nodes alive until the walk is over, and a null element is stored as it is.
HuxPtr<XContainer> DisplayList(std::initializer_list<XContainer*> nodes)
{
    HuxPtr<XDisplayList> list = Make<XDisplayList>();
    // The array is resized to the full count first, with one pointer per element, so that the loop
    // below can fill the slots by index.
    auto** slots = static_cast<void**>(
        HuxArray::Resize(list->m_children.GetField(), static_cast<uint32_t>(nodes.size()), sizeof(void*), 0));
    uint32_t i = 0;
    for (XContainer* node : nodes)
        slots[i++] = node;
    return As(list);
}

// Each case fixes two things: which probes are reached, and which of their statuses comes out.
// Failing probes are often placed early, so that a handler which stops and one which goes on give
// different logs.
TEST(XSDefaultTraversal, EachHandlerVisitsAndAnswersByItsRule)
{
    // Kept alive for the display lists, whose elements are plain addresses.
    HuxPtr<XSceneFunc> listed[] = {Probe("fail first"), Probe("a"), Probe("one")};
    const Case cases[] = {
        {"children stop at the first failure",
         [] {
             return As(WithChildren<XInteriorNode>({Probe("a"), Probe("fail"), Probe("after")}));
         },
         {"a", "fail"},
         E_FAIL},
        {"a null child is passed over",
         [] {
             return As(WithChildren<XInteriorNode>({nullptr, Probe("a")}));
         },
         {"a"},
         S_OK},
        {"a group without a core visits its children",
         [] {
             // The last child answers S_FALSE but the group answers S_OK. The detail case below
             // has the same two children and does pass S_FALSE on, which is the difference between
             // the two handlers.
             return As(Group(nullptr, {Probe("a"), Probe("one")}));
         },
         {"a", "one"},
         S_OK},
        {"a core reached with no group recorded visits nothing", [] { return As(Make<XCore>()); }, {}, S_OK},
        {"a core answers 0 after successes",
         [] { return As(Group(Make<XCore>(), {Probe("one")})); },
         {"one"},
         S_OK},
        {"a detail answers the last child's status",
         [] {
             return As(Group(Make<XDetail>(), {Probe("a"), Probe("one")}));
         },
         {"a", "one"},
         S_FALSE},
        {"a detail stops at a failure",
         [] {
             return As(Group(Make<XDetail>(), {Probe("fail"), Probe("after")}));
         },
         {"fail"},
         E_FAIL},
        {"a traversal mask of 2 hides its group from the initial flag word",
         [] { return As(Group(Mask(2), {Probe("a")})); },
         {},
         S_OK},
        {"a bin selector is handled as a group",
         []
         {
             HuxPtr<XBinSelector> selector = WithChildren<XBinSelector>({Probe("a")});
             // The selector gets a core of its own, so its child has to be reached by way of that
             // core, as in an ordinary group.
             selector->m_core = Ref(Make<XCore>());
             return As(selector);
         },
         {"a"},
         S_OK},
        {"nested groups: the outer core goes on with its own children",
         [] {
             // The inner group becomes the current group while the outer core is halfway through
             // its children. The outer core must hold on to its own group: if it read the current
             // group again after the first child, it would be looking at the inner group's single
             // child and "outer" would be missed.
             return As(Group(Make<XCore>(), {Group(Make<XCore>(), {Probe("inner")}), Probe("outer")}));
         },
         {"inner", "outer"},
         S_OK},
        {"a shape ignores its shader and answers its geometry",
         [] { return As(Shape(Probe("fail shader"), Probe("one"))); },
         {"fail shader", "one"},
         S_FALSE},
        {"a programmable shape without geometry answers its shader",
         []
         {
             // With no geometry to answer, the shader's S_FALSE comes through. When geometry is
             // present, as in the plain shape case above, its status is the one returned.
             HuxPtr<XPsShape> shape = Make<XPsShape>();
             shape->m_shader = Ref(Probe("one"));
             return As(shape);
         },
         {"one"},
         S_FALSE},
        {"multi-shape batches all run and the last answers",
         []
         {
             // The failing batch comes first, so both the second visit and the final S_OK show
             // that its status was neither obeyed nor kept.
             HuxPtr<XPsMultiShape> shape = Make<XPsMultiShape>();
             Append(shape.Get(), &XPsMultiShape::m_batches, Probe("fail"));
             Append(shape.Get(), &XPsMultiShape::m_batches, Probe("a"));
             return As(shape);
         },
         {"fail", "a"},
         S_OK},
        {"an indexed set without indices visits none of its sets", [] { return Indexed(nullptr); }, {}, S_OK},
        {"an indexed set answers its index set's failure before its sets",
         [] { return Indexed(Probe("fail index")); },
         {"fail index"},
         E_FAIL},
        {"an indexed set visits five sets in order, ignoring them",
         [] { return Indexed(Probe("index")); },
         {"index", "coord", "color", "normal", "texcoord", "fail weight"},
         S_OK},
        {"a simple shader: attributes to the first failure",
         []
         {
             HuxPtr<XSimpleShader> shader = Make<XSimpleShader>();
             Append(shader.Get(), &XSimpleShader::m_attributes, Probe("a"));
             Append(shader.Get(), &XSimpleShader::m_attributes, Probe("fail"));
             // Texture stages come after the attributes, so the failing attribute keeps this one
             // from being visited.
             Append(shader.Get(), &XSimpleShader::m_textureStages, Probe("stage"));
             return As(shader);
         },
         {"a", "fail"},
         E_FAIL},
        {"a simple shader: only the first texture stage, and 0",
         []
         {
             // The first stage answers S_FALSE, yet the shader answers S_OK, so a stage's success
             // code is not passed on. The second stage is never reached.
             HuxPtr<XSimpleShader> shader = Make<XSimpleShader>();
             Append(shader.Get(), &XSimpleShader::m_textureStages, Probe("one"));
             Append(shader.Get(), &XSimpleShader::m_textureStages, Probe("second"));
             return As(shader);
         },
         {"one"},
         S_OK},
        {"a shader instance ignores its textures and uniforms",
         []
         {
             // The prototype, texture and uniform all fail and the walk still gets to the
             // attribute. The attribute's S_FALSE does not come out either: the answer is S_OK.
             HuxPtr<XPsShaderInstance> shader = Make<XPsShaderInstance>();
             shader->m_prototype = Ref(Probe("fail prototype"));
             Append(shader.Get(), &XPsShaderInstance::m_textures, Probe("fail texture"));
             Append(shader.Get(), &XPsShaderInstance::m_uniforms, Probe("fail uniform"));
             Append(shader.Get(), &XPsShaderInstance::m_shaderAttributes, Probe("one"));
             return As(shader);
         },
         {"fail prototype", "fail texture", "fail uniform", "one"},
         S_OK},
        {"a container selector whose choice is the count visits nothing",
         []
         {
             HuxPtr<XContainerSelector> selector = Make<XContainerSelector>();
             Append(selector.Get(), &XContainerSelector::m_choices, Probe("a"));
             // With one choice appended the only valid index is 0. Index 1 equals the count, the
             // first value that the handler has to refuse before reading the array.
             selector->m_currentChoice = 1;
             return As(selector);
         },
         {},
         S_OK},
        {"an external reference answers its resolved target",
         []
         {
             HuxPtr<XExternalReference> reference = Make<XExternalReference>();
             // The target is set directly, so the case covers a reference that is already resolved
             // and loads nothing.
             reference->m_resolvedTarget = Ref(Probe("one"));
             return As(reference);
         },
         {"one"},
         S_FALSE},
        {"a display list goes on after failures and answers the last one",
         [&listed] {
             // The statuses run E_FAIL, a skipped null, S_OK, S_FALSE. The answer is E_FAIL, so
             // later successes do not replace an earlier failure.
             return DisplayList({listed[0], nullptr, listed[1], listed[2]});
         },
         {"fail first", "a", "one"},
         E_FAIL},
        {"a skin answers its skeleton's failure",
         []
         {
             // The skeleton is visited first, and its failure ends the walk before this child is
             // reached.
             HuxPtr<XSkin> skin = WithChildren<XSkin>({Probe("child")});
             skin->m_skeleton = Ref(Probe("fail skeleton"));
             return As(skin);
         },
         {"fail skeleton"},
         E_FAIL},
        {"a multi-geometry set visits the sets whose visibility byte is set, none past them",
         []
         {
             HuxPtr<XPsMultiGeoSet> multi = Make<XPsMultiGeoSet>();
             for (const char* name : {"fail 0", "1", "2", "3"})
                 Append(multi.Get(), &XPsMultiGeoSet::m_geosets, Probe(name));
             // Three bytes for four sets. Set 0 is visited and its failure ignored, set 1 has a
             // zero byte, set 2 is visited because any nonzero byte counts, and set 3 has no byte
             // and is left out.
             FillArray<uint8_t>(multi, "Visibilities", {1, 0, 2});
             return As(multi);
         },
         {"fail 0", "2"},
         S_OK},
        {"a full-screen quad stops its group",
         [] {
             // The quad logs nothing itself. Its handler answers E_FAIL, which stops the interior
             // node before "after" just as a failed child would.
             return As(WithChildren<XInteriorNode>({Make<XFullScreenQuad>(), Probe("after")}));
         },
         {},
         E_FAIL},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.rule);
        HuxPtr<XContainer> node = c.make();
        // A new action for each case, because the current group outlives a walk. With a shared
        // action, the core that expects no recorded group would find the group of the case before
        // it.
        HuxPtr<IXAction> action = StatusAction();
        HRESULT hr = S_OK;
        EXPECT_EQ(Walk(action, node, &hr), c.visits);
        EXPECT_EQ(hr, c.status);
    }
}

TEST(XSDefaultTraversal, TheFlagWordOpensATraversalMask)
{
    HuxPtr<XGroup> root = Group(nullptr, {Group(Mask(2), {Probe("two")}), Group(Mask(3), {Probe("three")})});
    HuxPtr<IXAction> action = BaseAction();
    EXPECT_EQ(action->GetFlag(0), 1u);
    EXPECT_EQ(Walk(action, root), (Log{"three"}));
    // Flag 1 is bit 1 of the word, so the word goes from 1 to 3. Mask 2 now gives 2 & 3 = 2 and
    // its group opens, while mask 3 was open already. The same graph is walked again unchanged.
    ASSERT_EQ(action->SetFlag(1, true), S_OK);
    EXPECT_EQ(Walk(action, root), (Log{"two", "three"}));
}

// The current group is not saved around a core, nor reset between walks: a core applied on
// its own visits the group the last walk recorded.
TEST(XSDefaultTraversal, ACoreAppliedAloneVisitsTheGroupTheLastWalkLeft)
{
    HuxPtr<XCore> core = Make<XCore>();
    HuxPtr<XGroup> group = Group(core, {Probe("a")});
    HuxPtr<IXAction> action = BaseAction();
    // The order of the three walks matters. The first finds no group recorded, the second records
    // one, and the third applies the same core and visits that group. The group variable stays in
    // scope until the end, so the recorded group still exists.
    EXPECT_EQ(Walk(action, core), Log{});
    EXPECT_EQ(Walk(action, group), (Log{"a"}));
    EXPECT_EQ(Walk(action, core), (Log{"a"}));
}

TEST(XSDefaultTraversal, TheChildSelectorHandlerVisitsTheSelectedChildOnly)
{
    HuxPtr<IXAction> action = BaseAction();
    // The base table has no entry for XChildSelector, which otherwise inherits the core handler
    // and would visit all three children. The handler has to be added to the action to be tested
    // at all.
    ASSERT_EQ(
        action->GetDispatchTable()->AddHandler(XChildSelector::GetStaticClass(), &XSTraverseChildSelector, 0),
        S_OK);
    const struct
    {
        uint32_t selected;
        // Indexes count from zero over "a", "b" and "c". Selecting 3, which equals the number of
        // children, visits nothing.
        Log visits;
    } cases[] = {{0, {"a"}}, {2, {"c"}}, {3, {}}};
    for (const auto& c : cases)
    {
        HuxPtr<XChildSelector> selector = Make<XChildSelector>();
        selector->m_selectedChild = c.selected;
        HuxPtr<XGroup> group = Group(selector, {Probe("a"), Probe("b"), Probe("c")});
        EXPECT_EQ(Walk(action, group), c.visits) << c.selected;
    }
}

TEST(XSDefaultTraversal, ASceneFunctionIsCalledWithTheActionAndTheNode)
{
    // Static because the lambda below has to become a plain function pointer, which is only
    // possible when it captures nothing.
    static XActionBase* s_action = nullptr;
    static XSceneFunc* s_node = nullptr;
    HuxPtr<XSceneFunc> func = Make<XSceneFunc>();
    // The function is stored as an untyped pointer, so the compiler cannot check its signature.
    // The parameters must match those the handler calls it with: the action first, then the node.
    func->m_function = reinterpret_cast<void*>(+[](XActionBase* action, XSceneFunc* node)
                                               {
                                                   s_action = action;
                                                   s_node = node;
                                               });
    HuxPtr<IXAction> action = BaseAction();
    EXPECT_EQ(action->Apply(func), S_OK);
    EXPECT_EQ(s_node, func.Get());
    EXPECT_NE(s_action, nullptr);
    // One read from an archive has no function: nothing is called.
    HuxPtr<XSceneFunc> empty = Make<XSceneFunc>();
    // Cleared so that a call made for the empty node would be noticed. Otherwise the pointer from
    // the first call would still be here.
    s_node = nullptr;
    EXPECT_EQ(action->Apply(empty), S_OK);
    EXPECT_EQ(s_node, nullptr);
}
} // namespace
