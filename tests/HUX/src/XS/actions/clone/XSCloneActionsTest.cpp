// The clone actions over one small graph: which objects each mode copies and which it shares
// (identity), that copies hold the source's values (compared as graphs), shared children and
// cycles copied once, and the conservative clone copying exactly the chains down to what its
// decision names.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "XBase/Huxmo.h"
#include "XS/actions/clone/XCloneAction.h"
#include "XS/actions/clone/XConservativeCloneAction.h"
#include "XS/actions/compare/XCompareGraphsAction.h"
#include "XS/geometry/XGeoSet.h"
#include "XS/nodes/XShape.h"
#include "XS/shaders/XSimpleShader.h"
#include "XS/transforms/XTransform.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"

namespace
{
using namespace XSTest;

// The node must be a non-null interior node, as the cast is unchecked. An index past the end gives
// null instead of reading beyond the array. The result is a plain pointer that the tests use as
// borrowed, so the parent has to stay alive while it is used.
XContainer* Child(XContainer* node, uint32_t index)
{
    const auto& children = static_cast<XInteriorNode*>(node)->m_children;
    return index < children.GetCount()
               ? XContainer::FromSerializable(children.GetElementsAs<IXSerializable*>()[index])
               : nullptr;
}

// The cast is unchecked, so this may only be called with a shape. The same holds for the geometry
// and core helpers below with their own types.
XContainer* ShaderOf(XContainer* shape)
{
    return XContainer::FromSerializable(static_cast<XShape*>(shape)->m_shader.Get());
}

XContainer* GeometryOf(XContainer* shape)
{
    return XContainer::FromSerializable(static_cast<XShape*>(shape)->m_geometry.Get());
}

XContainer* CoreOf(XContainer* group)
{
    return XContainer::FromSerializable(static_cast<XGroup*>(group)->m_core.Get());
}

// root (a group with a transform core) holding an interior node with shape "a" and shape "b";
// both shapes use one shader, each its own geometry.
struct Scene
{
    HuxPtr<XGroup> root;
    HuxPtr<XTransform> core;
    HuxPtr<XInteriorNode> inner;
    HuxPtr<XShape> a;
    HuxPtr<XShape> b;
    HuxPtr<XSimpleShader> shader;
    HuxPtr<XGeoSet> geometryA;
    HuxPtr<XGeoSet> geometryB;

    Scene()
    {
        core = Make<XTransform>();
        core->SetTranslate({1, 2, 3});
        shader = Make<XSimpleShader>();
        shader->m_name = "shader";
        geometryA = Make<XGeoSet>();
        // A non-default value, so a copy that lost its fields would fail the graph comparison and
        // not pass as another empty geometry set.
        geometryA->m_primitiveCount = 7;
        geometryB = Make<XGeoSet>();
        a = Make<XShape>();
        a->m_name = "a";
        a->m_shader = Ref(shader);
        a->m_geometry = Ref(geometryA);
        b = Make<XShape>();
        b->m_name = "b";
        b->m_shader = Ref(shader);
        b->m_geometry = Ref(geometryB);
        inner = Make<XInteriorNode>();
        AddChildren(inner, {a});
        // The order matters: Counterparts finds the inner node as child 0 and shape b as child 1.
        root = Group(core, {inner, b});
        root->m_name = "root";
    }
};

// The clone's counterpart of every source object, found by position.
struct Counterparts
{
    // Members are initialised in declaration order, whatever the order of the initialiser list.
    // inner has to precede a, and a and b have to precede their shaders and geometries, because
    // each is reached through the one before. Moving a declaration would read a pointer that is
    // not yet set.
    XContainer* root;
    XContainer* core;
    XContainer* inner;
    XContainer* a;
    XContainer* b;
    XContainer* shaderOfA;
    XContainer* shaderOfB;
    XContainer* geometryA;
    XContainer* geometryB;

    explicit Counterparts(XContainer* copy)
        : root(copy), core(CoreOf(copy)), inner(Child(copy, 0)), a(Child(inner, 0)), b(Child(copy, 1)),
          shaderOfA(ShaderOf(a)), shaderOfB(ShaderOf(b)), geometryA(GeometryOf(a)), geometryB(GeometryOf(b))
    {
    }
};

// Returning 0 shares the object with the source. For everything else the action's own default is
// handed back, so the callback changes exactly one decision. The user data must be the Scene whose
// geometry is to be kept.
int32_t KeepGeometryBShared(XContainer* object, uint32_t defaultDecision, void* userData)
{
    return object == static_cast<Scene*>(userData)->geometryB.Get() ? 0
                                                                    : static_cast<int32_t>(defaultDecision);
}

struct ModeCase
{
    const char* what;
    uint32_t mode;
    // When set, XShader is registered as a shared class before Apply.
    bool shareShaders;
    bool callback;
    // copied: root, core, inner, a, b, shader, geometry a, geometry b
    bool copied[8];
};

TEST(XSCloneAction, EachModeCopiesWhatItNamesAndSharesTheRest)
{
    // Mode 0 copies the root alone, so its copy points at the original core and children. Mode 1
    // also copies the core and the inner node but stops at shapes. Mode 2 copies everything except
    // registered classes. Mode 3 follows the callback: only geometry b gets 0, so shape b is
    // copied and its copy refers to the original geometry.
    const ModeCase cases[] = {
        {"root only", 0, false, false, {true, false, false, false, false, false, false, false}},
        {"structure", 1, false, false, {true, true, true, false, false, false, false, false}},
        {"everything", 2, false, false, {true, true, true, true, true, true, true, true}},
        {"everything but shaders", 2, true, false, {true, true, true, true, true, false, true, true}},
        {"everything, one geometry kept", 3, false, true, {true, true, true, true, true, true, true, false}},
    };
    for (const ModeCase& c : cases)
    {
        Scene scene;
        auto action = ByClassId<IXCloneAction>(CLSID_XCloneAction, IID_IXCloneAction);
        action->SetCloneMode(c.mode);
        // The graph holds an XSimpleShader, yet registering XShader is enough to share it, so the
        // match is not limited to the exact class.
        if (c.shareShaders)
            action->AddSharedClass(XShader::GetStaticClass());
        if (c.callback)
            action->SetCloneCallback(&KeepGeometryBShared, &scene);
        ASSERT_EQ(action->Apply(scene.root), S_OK) << c.what;
        // The smart pointer takes its own reference, so the copy stays alive through the checks
        // independently of the action.
        HuxPtr<XContainer> copy(action->GetCloneResult());
        ASSERT_NE(copy, nullptr) << c.what;
        const Counterparts got(copy);
        // Both arrays follow the order of the copied flags: root, core, inner, a, b, shader,
        // geometry a, geometry b. A change to one needs the same change in the other two.
        const XContainer* sources[] = {scene.root, scene.core,   scene.inner,     scene.a,
                                       scene.b,    scene.shader, scene.geometryA, scene.geometryB};
        const XContainer* copies[] = {got.root, got.core,      got.inner,     got.a,
                                      got.b,    got.shaderOfA, got.geometryA, got.geometryB};
        for (size_t i = 0; i < 8; ++i)
        {
            // A null would differ from its source and so pass as copied in the next check; it has
            // to be ruled out first.
            ASSERT_NE(copies[i], nullptr) << c.what << ", object " << i;
            EXPECT_EQ(copies[i] != sources[i], c.copied[i]) << c.what << ", object " << i;
        }
        // One shader copied once: both shapes' copies share it.
        EXPECT_EQ(got.shaderOfA, got.shaderOfB) << c.what;
        // The copy holds the source's values: as graphs they compare equal.
        HuxPtr<IXCompareGraphsAction> compare =
            ByClassId<IXCompareGraphsAction>(CLSID_XCompareGraphsAction, IID_IXCompareGraphsAction);
        // No compare mode is set, so the action's starting mode applies. It has to compare by
        // structure, since in most cases here the copied objects are distinct from their sources.
        compare->SetReferenceGraph(scene.root);
        EXPECT_EQ(compare->Apply(copy), S_OK) << c.what;
        // The source is untouched.
        EXPECT_EQ(Child(scene.root, 1), scene.b.Get()) << c.what;
    }
}

TEST(XSCloneAction, SharedChildrenAndCyclesAreCopiedOnce)
{
    // Two parents of one child: the copies share one copied child.
    HuxPtr<XShape> child = Make<XShape>();
    HuxPtr<XInteriorNode> left = Make<XInteriorNode>();
    HuxPtr<XInteriorNode> right = Make<XInteriorNode>();
    AddChildren(left, {child});
    AddChildren(right, {child});
    HuxPtr<XGroup> root = Group(nullptr, {left, right});
    auto action = ByClassId<IXCloneAction>(CLSID_XCloneAction, IID_IXCloneAction);
    action->SetCloneMode(2);
    ASSERT_EQ(action->Apply(root), S_OK);
    // This pointer is borrowed from the action and is used only until the next Apply below.
    XContainer* copy = action->GetCloneResult();
    XContainer* copiedChild = Child(Child(copy, 0), 0);
    EXPECT_NE(copiedChild, child.Get());
    EXPECT_EQ(Child(Child(copy, 1), 0), copiedChild);

    // a -> b -> a copies to a' -> b' -> a'.
    HuxPtr<XInteriorNode> a = Make<XInteriorNode>();
    HuxPtr<XInteriorNode> b = Make<XInteriorNode>();
    AddChildren(a, {b});
    AddChildren(b, {a});
    // The same action runs a second time, so nothing from the first graph may affect the second.
    // The copy must be registered before its children are followed; otherwise the way back from b
    // to a would start another copy, and so on without end.
    ASSERT_EQ(action->Apply(a), S_OK);
    HuxPtr<XContainer> copiedA(action->GetCloneResult());
    XContainer* copiedB = Child(copiedA, 0);
    EXPECT_NE(copiedA.Get(), a.Get());
    EXPECT_NE(copiedB, b.Get());
    EXPECT_EQ(Child(copiedB, 0), copiedA.Get());
    // Reference counting cannot free a cycle, so one link is cut in the source pair and one in the
    // copied pair. Cutting b' -> a' is harmless to the checks because copiedA still holds a'.
    for (XInteriorNode* node : {a.Get(), static_cast<XInteriorNode*>(copiedB)})
        XContainer::RemoveArrayFieldItems(node, XFieldOffsetOf(&XInteriorNode::m_children), 0, 1);
    // A null root is reported as a failure, even on an action that has worked before.
    EXPECT_EQ(action->Apply(nullptr), E_FAIL);
}

// The decision for each object by name; objects without a name in the table are kept.
struct Decisions
{
    // asked records the names in the order in which the action requests decisions, so a test can
    // check the walk as well as its result.
    std::map<std::string, int32_t> byName;
    std::vector<std::string> asked;
};

// Each object that is asked about must return a non-null name, because a std::string is built from
// it. Unlike the clone action's callback, this one gets no default decision, so 0 has to be
// supplied for names that are not in the table.
int32_t DecideByName(XContainer* object, void* userData)
{
    auto* decisions = static_cast<Decisions*>(userData);
    const char* name = object->GetName();
    decisions->asked.push_back(name);
    const auto found = decisions->byName.find(name);
    return found != decisions->byName.end() ? found->second : 0;
}

// root { left { shape "leaf" over geometry "deep" }, right { shape "other" } }.
struct Tree
{
    HuxPtr<XGroup> root;
    HuxPtr<XGroup> left;
    HuxPtr<XGroup> right;
    HuxPtr<XShape> leaf;
    HuxPtr<XShape> other;
    HuxPtr<XSimpleShader> deep; // a named object below the leaf

    Tree()
    {
        deep = Make<XSimpleShader>();
        deep->m_name = "deep";
        leaf = Make<XShape>();
        leaf->m_name = "leaf";
        // "deep" hangs from the leaf's shader reference, which is why the tests reach it through
        // ShaderOf.
        leaf->m_shader = Ref(deep);
        other = Make<XShape>();
        other->m_name = "other";
        // The groups have no core, so the six named objects are the whole graph and each has a row
        // in the table of expected copies.
        left = Group(nullptr, {leaf});
        left->m_name = "left";
        right = Group(nullptr, {other});
        right->m_name = "right";
        root = Group(nullptr, {left, right});
        root->m_name = "root";
    }
};

struct ConservativeCase
{
    const char* what;
    std::map<std::string, int32_t> decisions;
    // copied: root, left, leaf, deep, right, other
    bool copied[6];
};

TEST(XSConservativeClone, OnlyTheChainsDownToWhatIsNamedAreCopied)
{
    // 0 keeps an object, 1 copies it, and 3 copies it with everything below; 2 behaves like 0. A
    // copied object forces copies of its ancestors, since a parent can only point at the copy if
    // it is itself a copy. Naming "deep" thus copies leaf, left and root, while right and other
    // stay the originals.
    const ConservativeCase cases[] = {
        {"nothing named", {}, {false, false, false, false, false, false}},
        {"one object deep down", {{"deep", 1}}, {true, true, true, true, false, false}},
        {"a node and all below it", {{"left", 3}}, {true, true, true, true, false, false}},
        {"a leaf", {{"other", 1}}, {true, false, false, false, true, true}},
        {"a value other than 0, 1 and 3", {{"deep", 2}}, {false, false, false, false, false, false}},
    };
    for (const ConservativeCase& c : cases)
    {
        Tree tree;
        Decisions decisions{c.decisions, {}};
        auto action = ByClassId<IXConservativeCloneAction>(CLSID_XConservativeCloneAction,
                                                           IID_IXConservativeCloneAction);
        action->SetCloneCallback(&DecideByName, &decisions);
        ASSERT_EQ(action->Apply(tree.root), S_OK) << c.what;
        // With nothing named, the result is the source root itself, not a copy and not null.
        // Callers cannot assume that they received a separate graph.
        HuxPtr<XContainer> root(action->GetCloneResult());
        XContainer* left = Child(root, 0);
        XContainer* leaf = Child(left, 0);
        XContainer* right = Child(root, 1);
        const XContainer* sources[] = {tree.root, tree.left, tree.leaf, tree.deep, tree.right, tree.other};
        const XContainer* got[] = {root, left, leaf, ShaderOf(leaf), right, Child(right, 0)};
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(got[i] != sources[i], c.copied[i]) << c.what << ", object " << i;
    }
}

TEST(XSConservativeClone, BelowACopyAllDecisionTheFunctionIsOverruled)
{
    Tree tree;
    // The function says keep for everything below "left"; 3 copies them all the same.
    Decisions decisions{{{"left", 3}, {"leaf", 0}, {"deep", 0}}, {}};
    auto action =
        ByClassId<IXConservativeCloneAction>(CLSID_XConservativeCloneAction, IID_IXConservativeCloneAction);
    action->SetCloneCallback(&DecideByName, &decisions);
    ASSERT_EQ(action->Apply(tree.root), S_OK);
    XContainer* leaf = Child(Child(action->GetCloneResult(), 0), 0);
    EXPECT_NE(leaf, tree.leaf.Get());
    EXPECT_NE(ShaderOf(leaf), tree.deep.Get());
    // The inherited decision ends with the sub-graph: "right" is kept.
    EXPECT_EQ(Child(action->GetCloneResult(), 1), tree.right.Get());
}

TEST(XSConservativeClone, WithoutADecisionFunctionApplyFails)
{
    Tree tree;
    auto action =
        ByClassId<IXConservativeCloneAction>(CLSID_XConservativeCloneAction, IID_IXConservativeCloneAction);
    // The missing function makes Apply fail before any result exists, rather than falling back to
    // keeping or copying everything.
    EXPECT_EQ(action->Apply(tree.root), E_FAIL);
    EXPECT_EQ(action->GetCloneResult(), nullptr);
    EXPECT_EQ(action->NoOperation(), S_OK);
    // The mode is stored and handed back as given, even for a value outside the 0 to 3 used with
    // the plain clone action.
    action->SetCloneMode(5);
    EXPECT_EQ(action->GetCloneMode(), 5u);
}

TEST(XSConservativeClone, ACycleThroughKeptObjectsIsWalkedOnce)
{
    // a -> b -> {a, c}; only c is named.
    HuxPtr<XGroup> a = Group(nullptr, {});
    a->m_name = "a";
    HuxPtr<XShape> c = Make<XShape>();
    c->m_name = "c";
    HuxPtr<XGroup> b = Group(nullptr, {a, c});
    b->m_name = "b";
    // a has to exist before b can list it, so the link that closes the cycle is added last.
    AddChildren(a, {b});
    Decisions decisions{{{"c", 1}}, {}};
    auto action =
        ByClassId<IXConservativeCloneAction>(CLSID_XConservativeCloneAction, IID_IXConservativeCloneAction);
    action->SetCloneCallback(&DecideByName, &decisions);
    ASSERT_EQ(action->Apply(a), S_OK);
    // Parents are asked before their children, and children in array order. a is met again below b
    // but is not asked a second time, which is what ends the walk.
    EXPECT_EQ(decisions.asked, (std::vector<std::string>{"a", "b", "c"}));
    HuxPtr<XContainer> copiedA(action->GetCloneResult());
    XContainer* copiedB = Child(copiedA, 0);
    EXPECT_NE(copiedA.Get(), a.Get());
    EXPECT_NE(copiedB, b.Get());
    // The copied chain closes on the original.
    EXPECT_EQ(Child(copiedB, 0), a.Get());
    EXPECT_NE(Child(copiedB, 1), c.Get());
    // Only the source forms a cycle. The copies run a' -> b' -> a and end in it, so cutting a -> b
    // is enough to let everything go.
    XContainer::RemoveArrayFieldItems(a, XFieldOffsetOf(&XInteriorNode::m_children), 0, 1);
}

TEST(XSConservativeClone, AnObjectKeptOnOnePathIsCopiedBelowACopyAllDecision)
{
    // root { shared, joint { shared } }: the first visit keeps "shared"; below the joint's 3 it
    // is met again and copied like everything there.
    HuxPtr<XGroup> shared = Group(nullptr, {});
    shared->m_name = "shared";
    HuxPtr<XGroup> joint = Group(nullptr, {shared});
    joint->m_name = "joint";
    HuxPtr<XGroup> root = Group(nullptr, {shared, joint});
    root->m_name = "root";
    // "shared" is not in the table and gets 0 on the first visit. An earlier keep must not be
    // final, or the copy of the joint would still point at the original.
    Decisions decisions{{{"joint", 3}}, {}};
    auto action =
        ByClassId<IXConservativeCloneAction>(CLSID_XConservativeCloneAction, IID_IXConservativeCloneAction);
    action->SetCloneCallback(&DecideByName, &decisions);
    ASSERT_EQ(action->Apply(root), S_OK);
    HuxPtr<XContainer> copy(action->GetCloneResult());
    EXPECT_NE(copy.Get(), root.Get());
    // One source object ends up in the result twice: as the original below the root and as a copy
    // below the joint. Sharing between the two places is lost.
    EXPECT_EQ(Child(copy, 0), shared.Get());
    XContainer* copiedJoint = Child(copy, 1);
    EXPECT_NE(copiedJoint, joint.Get());
    XContainer* copiedShared = Child(copiedJoint, 0);
    EXPECT_NE(copiedShared, shared.Get());
    EXPECT_EQ(static_cast<XNode*>(copiedShared)->m_name, shared->m_name);
}
} // namespace
