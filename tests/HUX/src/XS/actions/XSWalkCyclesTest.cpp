// Graphs that lead back into themselves, walked by every scene walk: a child holding its
// parent, a group holding itself, a node listing its parent twice, a core whose group lies below
// it, an external reference resolved to an ancestor, a shader that is an ancestor, a skeleton
// holding the skin's parent, and the same
// graph read back from a binary archive. Every walk ends with E_ACTION_CYCLE and never goes
// round; shared nodes (one shape under two groups, one core under two nested groups, a graph
// of many paths to one leaf) are still visited at each place. Handlers that grow the array
// being walked leave the walk on the elements it started with.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "XBase/Huxmo.h"
#include "XBase/XMemoryStream.h"
#include "XCtr/XActionBase.h"
#include "XS/actions/scene/IXGatherSceneAction.h"
#include "XS/actions/scene/IXScene.h"
#include "XS/actions/scene/XGatherSceneAction.h"
#include "XS/actions/scene/XScene.h"
#include "XS/actions/verify/XVerifyAction.h"
#include "XS/core/XSClassKind.h"
#include "XS/nodes/XShape.h"
#include "XS/selectors/XChildSelector.h"
#include "XS/selectors/XContainerSelector.h"
#include "XS/selectors/XDetail.h"
#include "XS/selectors/XExternalReference.h"
#include "XS/skinning/XBone.h"
#include "XS/skinning/XSkin.h"
#include "XS/transforms/XTransform.h"
#include "HUX/src/XS/actions/XSActionTestSupport.h"
#include "HUX/src/XS/actions/bound/XSBoundTestSupport.h"
#include "HUX/src/XS/actions/cullsort/XSCullSortTestSupport.h"

namespace
{
using namespace XSTest;

HuxPtr<IXAction> NewCullSortForFrame()
{
    HuxPtr<IXCullSortAction> cull = NewCullSort();
    cull->ResetBins();
    return HuxPtr<IXAction>(cull.Get());
}

HuxPtr<IXAction> NewVerify()
{
    HuxPtr<IXVerifyAction> verify = ByClassId<IXVerifyAction>(CLSID_XVerifyAction, IID_IXVerifyAction);
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    verify->SetOutputStream(stream);
    return HuxPtr<IXAction>(verify.Get());
}

HuxPtr<IXAction> NewGather()
{
    HuxPtr<IXGatherSceneAction> gather =
        ByClassId<IXGatherSceneAction>(CLSID_XGatherSceneAction, IID_IXGatherSceneAction);
    gather->SetScene(ByClassId<IXScene>(CLSID_XScene, IID_IXScene));
    return HuxPtr<IXAction>(gather.Get());
}

// Every walk of the scene module, made by class id and set up as its owner sets it up.
struct WalkKind
{
    const char* name;
    HuxPtr<IXAction> (*make)();
    // Whether the walk runs the probes' functions, and visits only the picked child below a
    // detail core.
    bool runsProbes;
    bool picksDetail;
};

const std::vector<WalkKind>& Walks()
{
    static const std::vector<WalkKind> walks = {
        {"default traversal", [] { return BaseAction(); }, true, false},
        {"bound", [] { return HuxPtr<IXAction>(NewBoundAction().Get()); }, true, false},
        {"cull-sort", &NewCullSortForFrame, true, true},
        {"threaded cull-sort", [] { return HuxPtr<IXAction>(NewThreadedCullSort().Get()); }, true, true},
        {"verify", &NewVerify, false, false},
        {"gather", &NewGather, true, false},
    };
    return walks;
}

// Every node reachable through the reference fields the fixtures use, each once.
void Reach(XContainer* node, std::set<XContainer*>& seen, std::vector<HuxPtr<XContainer>>& held)
{
    if (node == nullptr || !seen.insert(node).second)
        return;
    held.emplace_back(node);
    auto follow = [&](IXSerializable* next) { Reach(next != nullptr ? XContainer::FromSerializable(next) : nullptr, seen, held); };
    if (auto* interior = XSCast<XInteriorNode>(node))
    {
        for (uint32_t i = 0; i < interior->GetChildCount(); ++i)
            follow(interior->GetChild(i));
    }
    if (auto* group = XSCast<XGroup>(node))
        follow(group->m_core.Get());
    if (auto* shape = XSCast<XShape>(node))
    {
        follow(shape->m_shader.Get());
        follow(shape->m_geometry.Get());
    }
    if (auto* reference = XSCast<XExternalReference>(node))
        follow(reference->m_resolvedTarget.Get());
    if (auto* skin = XSCast<XSkin>(node))
        follow(skin->m_skeleton.Get());
}

// Drops every link between the nodes reachable from root, so a graph with cycles can go.
void Unlink(XContainer* root)
{
    std::set<XContainer*> seen;
    std::vector<HuxPtr<XContainer>> held;
    Reach(root, seen, held);
    for (const HuxPtr<XContainer>& node : held)
    {
        if (auto* interior = XSCast<XInteriorNode>(node.Get()))
            interior->m_children = HuxArrayRef<HuxContainerArray>();
        if (auto* group = XSCast<XGroup>(node.Get()))
            group->m_core = nullptr;
        if (auto* shape = XSCast<XShape>(node.Get()))
            shape->m_shader = nullptr;
        if (auto* reference = XSCast<XExternalReference>(node.Get()))
            reference->m_resolvedTarget = nullptr;
        if (auto* skin = XSCast<XSkin>(node.Get()))
            skin->m_skeleton = nullptr;
    }
}

struct CycleCase
{
    const char* name;
    // The graph's root; the walk starts there.
    std::function<HuxPtr<XGroup>()> build;
    // Walks that do not follow the link that closes the cycle, and so end well.
    std::set<std::string> notFollowing;
};

const std::vector<CycleCase>& Cycles()
{
    static const std::vector<CycleCase> cycles = {
        {"a child holds its parent",
         []
         {
             HuxPtr<XGroup> a = Group(nullptr, {Probe("a")});
             HuxPtr<XGroup> b = Group(nullptr, {Probe("b"), a});
             AddChildren(a, {b});
             return Group(nullptr, {a});
         },
         {}},
        {"a group holds itself",
         []
         {
             HuxPtr<XGroup> a = Group(nullptr, {Probe("a")});
             AddChildren(a, {a});
             return Group(nullptr, {a});
         },
         {}},
        {"a node lists its parent twice",
         []
         {
             // With a bound on depth alone this would take 2^depth visits.
             HuxPtr<XGroup> a = Group(nullptr, {});
             HuxPtr<XGroup> b = Group(nullptr, {a, Probe("b"), a});
             AddChildren(a, {b});
             return Group(nullptr, {a});
         },
         {}},
        {"a core's group lies below the core",
         []
         {
             HuxPtr<XMatrix> core = Translate(1, 2, 3);
             HuxPtr<XGroup> a = Group(core, {Probe("a")});
             AddChildren(a, {core});
             return Group(nullptr, {a});
         },
         {}},
        {"the way back follows a placed group",
         []
         {
             // The placed group's core leaves the current group set when its walk ends: the
             // way back still counts as the same root, and the walk does not go round once more.
             HuxPtr<XGroup> root = Group(nullptr, {});
             AddChildren(root, {Group(Translate(1, 0, 0), {Probe("placed")}), Group(nullptr, {root})});
             return root;
         },
         {}},
        {"an external reference resolves to an ancestor",
         []
         {
             HuxPtr<XGroup> root = Group(nullptr, {});
             HuxPtr<XExternalReference> reference = Make<XExternalReference>();
             reference->m_resolvedTarget = Ref(root);
             AddChildren(root, {Group(nullptr, {Probe("a"), reference})});
             return root;
         },
         {"verify"}},
        {"a shape's shader is its ancestor",
         []
         {
             // The shader's status is not looked at by the shape: the walk goes on, and fails.
             HuxPtr<XGroup> root = Group(nullptr, {});
             HuxPtr<XShape> shape = Make<XShape>();
             shape->m_shader = Ref(root);
             AddChildren(root, {shape, Probe("after")});
             return root;
         },
         {"bound", "gather"}},
        {"a skin's skeleton holds the skin's parent",
         []
         {
             // The cull-sorts walk the skeleton under their skin lock, once per update stamp.
             HuxPtr<XGroup> root = Group(nullptr, {});
             HuxPtr<XBone> bone = Make<XBone>();
             AddChildren(bone, {root});
             HuxPtr<XSkin> skin = Make<XSkin>();
             skin->m_skeleton = Ref(bone);
             AddChildren(skin, {Probe("skinned")});
             AddChildren(root, {skin});
             return root;
         },
         {"verify"}},
    };
    return cycles;
}

TEST(XSWalkCycles, EveryWalkEndsAtACycleBuiltInCodeWithAFailure)
{
    for (const WalkKind& walk : Walks())
    {
        for (const CycleCase& cycle : Cycles())
        {
            HuxPtr<XGroup> root = cycle.build();
            HuxPtr<IXAction> action = walk.make();
            ASSERT_NE(action, nullptr) << walk.name;
            const HRESULT expected = cycle.notFollowing.count(walk.name) != 0 ? S_OK : E_ACTION_CYCLE;
            HRESULT status = S_OK;
            const std::vector<std::string> visited = Walk(action, root, &status);
            EXPECT_EQ(status, expected) << walk.name << ": " << cycle.name;
            // The graph is not walked round: no probe is met twice.
            std::set<std::string> once(visited.begin(), visited.end());
            EXPECT_EQ(once.size(), visited.size()) << walk.name << ": " << cycle.name;
            // The same action walks a sound graph afterwards.
            HuxPtr<XGroup> sound = Group(nullptr, {Probe("sound")});
            EXPECT_EQ(Walk(action, sound, &status).size(), walk.runsProbes ? 1u : 0u) << walk.name;
            EXPECT_EQ(status, S_OK) << walk.name << ": " << cycle.name;
            Unlink(root);
        }
    }
}

TEST(XSWalkCycles, EveryWalkEndsAtACycleReadFromAnArchive)
{
    // root -> a -> b -> a, where b also leads to an ancestor through its external reference.
    HuxPtr<XGroup> a = Group(nullptr, {});
    HuxPtr<XGroup> b = Group(nullptr, {a});
    AddChildren(a, {b});
    HuxPtr<XGroup> root = Group(nullptr, {a});
    const std::vector<uint8_t> bytes = WriteArchive(Ref(root));
    Unlink(root);

    HuxPtr<IXSerializable> read;
    ASSERT_EQ(ReadArchive(bytes, read), S_OK);
    XGroup* readRoot = XSCast<XGroup>(read.Get());
    ASSERT_NE(readRoot, nullptr);
    XGroup* readA = XSCast<XGroup>(readRoot->GetChild(0));
    ASSERT_NE(readA, nullptr);
    XGroup* readB = XSCast<XGroup>(readA->GetChild(0));
    ASSERT_NE(readB, nullptr);
    ASSERT_EQ(readB->GetChild(0), Ref(readA)) << "the archive keeps the back reference";
    for (const WalkKind& walk : Walks())
    {
        HuxPtr<IXAction> action = walk.make();
        EXPECT_EQ(action->Apply(readRoot), E_ACTION_CYCLE) << walk.name;
    }
    Unlink(readRoot);
}

TEST(XSWalkCycles, AChainDeeperThanThePathIsRefusedWithoutRunningTheStackOut)
{
    HuxPtr<XGroup> root = Group(nullptr, {});
    XGroup* last = root;
    for (uint32_t i = 0; i < XActionPath::kMaxDepth + 10; ++i)
    {
        HuxPtr<XGroup> next = Group(nullptr, {});
        AddChildren(last, {next});
        last = next;
    }
    AddChildren(last, {Probe("deep")});
    for (const WalkKind& walk : Walks())
    {
        HRESULT status = S_OK;
        EXPECT_TRUE(Walk(walk.make(), root, &status).empty()) << walk.name;
        EXPECT_EQ(status, E_ACTION_TOO_DEEP) << walk.name;
    }
    // Taken apart from the bottom, so releasing the chain does not recurse its whole length.
    std::vector<HuxPtr<XGroup>> chain;
    for (XGroup* node = root; node != nullptr;)
    {
        chain.emplace_back(node);
        node = node->GetChildCount() != 0 ? XSCast<XGroup>(node->GetChild(0)) : nullptr;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->m_children = HuxArrayRef<HuxContainerArray>();
}

struct SharedCase
{
    const char* name;
    std::function<HuxPtr<XGroup>()> build;
    size_t visits;
};

TEST(XSWalkCycles, SharedNodesAreNoCycleAndAreVisitedAtEachPlace)
{
    const SharedCase cases[] = {
        {"one shape under two groups",
         []
         {
             HuxPtr<XSceneFunc> leaf = Probe("leaf");
             return Group(nullptr, {Group(nullptr, {leaf}), Group(nullptr, {leaf})});
         },
         2},
        {"one core under two nested groups",
         []
         {
             HuxPtr<XMatrix> core = Translate(0, 1, 0);
             return Group(core, {Group(core, {Probe("leaf")}), Probe("leaf")});
         },
         2},
        {"one transform placing a group twice",
         []
         {
             HuxPtr<XTransform> core = Make<XTransform>();
             HuxPtr<XGroup> placed = Group(core, {Probe("leaf")});
             return Group(nullptr, {placed, Group(nullptr, {placed})});
         },
         2},
        {"ten levels, each holding the next twice",
         []
         {
             HuxPtr<XGroup> root = Group(nullptr, {});
             XGroup* level = root;
             for (int i = 0; i < 10; ++i)
             {
                 HuxPtr<XGroup> next = Group(nullptr, {});
                 AddChildren(level, {next, next});
                 level = next;
             }
             AddChildren(level, {Probe("leaf")});
             return root;
         },
         1024},
    };
    for (const WalkKind& walk : Walks())
    {
        for (const SharedCase& shared : cases)
        {
            HuxPtr<XGroup> root = shared.build();
            HRESULT status = E_FAIL;
            const size_t visits = Walk(walk.make(), root, &status).size();
            EXPECT_EQ(status, S_OK) << walk.name << ": " << shared.name;
            EXPECT_EQ(visits, walk.runsProbes ? shared.visits : 0u) << walk.name << ": " << shared.name;
        }
    }
}

// ---- handlers that edit the array being walked ---------------------------------------------

XGroup* g_grown = nullptr;

// Grows the group well past its array's room, so the array it had moves.
void GrowGroup(XActionBase*, XSceneFunc*)
{
    ProbeLog().push_back("grow");
    for (int i = 0; i < 64; ++i)
        AddChildren(g_grown, {Probe("added")});
}

// Replaces the group's children with an empty array: the old one and its children would go.
void DropChildren(XActionBase*, XSceneFunc*)
{
    ProbeLog().push_back("drop");
    g_grown->m_children = HuxArrayRef<HuxContainerArray>();
}

HuxPtr<XSceneFunc> Editor(void (*edit)(XActionBase*, XSceneFunc*))
{
    HuxPtr<XSceneFunc> editor = Make<XSceneFunc>();
    editor->m_function = reinterpret_cast<void*>(edit);
    editor->m_params = const_cast<char*>("editor");
    return editor;
}

TEST(XSWalkEdits, AHandlerThatEditsTheChildrenBeingWalkedLeavesTheWalkOnTheOnesItStartedWith)
{
    struct Edit
    {
        const char* name;
        void (*edit)(XActionBase*, XSceneFunc*);
    };
    const Edit edits[] = {{"grow", &GrowGroup}, {"drop", &DropChildren}};
    // Without a core (the interior-node loops), under a matrix core (the core loops) and under
    // a detail core (the detail loops).
    const char* cores[] = {"none", "matrix", "detail"};
    for (const WalkKind& walk : Walks())
    {
        if (!walk.runsProbes)
            continue;
        for (const Edit& edit : edits)
        {
            for (const char* coreKind : cores)
            {
                HuxPtr<XContainer> core;
                if (std::string(coreKind) == "matrix")
                    core = Translate(0, 0, 1).Get();
                else if (std::string(coreKind) == "detail")
                    core = Make<XDetail>().Get();
                HuxPtr<XGroup> group = Group(core, {Editor(edit.edit), Probe("next"), Probe("last")});
                g_grown = group;
                HRESULT status = E_FAIL;
                const std::vector<std::string> visited = Walk(walk.make(), Group(nullptr, {group}), &status);
                const std::string label = std::string(walk.name) + ", " + edit.name + ", core " + coreKind;
                EXPECT_EQ(status, S_OK) << label;
                // The cull-sort's detail core visits the picked child only.
                const std::vector<std::string> expected =
                    std::string(coreKind) == "detail" && walk.picksDetail ? std::vector<std::string>{edit.name}
                                                      : std::vector<std::string>{edit.name, "next", "last"};
                EXPECT_EQ(visited, expected) << label;
                g_grown = nullptr;
            }
        }
    }
}
// ---- handlers that drop the array a picked child came from -----------------------------------

HuxArrayRef<HuxContainerArray>* g_pickedFrom = nullptr;

void DropPickedFrom(XActionBase*, XSceneFunc*)
{
    ProbeLog().push_back("drop");
    *g_pickedFrom = HuxArrayRef<HuxContainerArray>();
}

// A shape whose shader drops the array that holds the shape, and so the shape, while the shape's
// own visit goes on.
HuxPtr<XShape> ShapeThatDropsItsArray()
{
    HuxPtr<XShape> shape = Make<XShape>();
    shape->m_shader = Ref(Editor(&DropPickedFrom));
    shape->m_geometry = Ref(Probe("geometry"));
    return shape;
}

TEST(XSWalkEdits, AHandlerThatDropsTheArrayOfAPickedChildLeavesThePickedChildAlive)
{
    // A container selector's choice (every walk), and a child picked by a detail or a child
    // selector core (the cull-sorts pick one).
    const char* pickers[] = {"choice", "detail", "selected child"};
    for (const WalkKind& walk : Walks())
    {
        for (const char* picker : pickers)
        {
            const bool isChoice = std::string(picker) == "choice";
            if (!isChoice && !walk.picksDetail)
                continue;
            HuxPtr<XContainer> child;
            if (isChoice)
            {
                HuxPtr<XContainerSelector> selector = Make<XContainerSelector>();
                XContainer::AppendToArrayField(selector, XFieldOffsetOf(&XContainerSelector::m_choices),
                                               Ref(ShapeThatDropsItsArray()));
                g_pickedFrom = &selector->m_choices;
                child = selector.Get();
            }
            else
            {
                HuxPtr<XContainer> core = std::string(picker) == "detail"
                                              ? HuxPtr<XContainer>(Make<XDetail>().Get())
                                              : HuxPtr<XContainer>(Make<XChildSelector>().Get());
                HuxPtr<XGroup> group = Group(core, {ShapeThatDropsItsArray()});
                g_pickedFrom = &group->m_children;
                child = group.Get();
            }
            HRESULT status = E_FAIL;
            const std::vector<std::string> visited = Walk(walk.make(), Group(nullptr, {child}), &status);
            const std::string label = std::string(walk.name) + ", " + picker;
            EXPECT_EQ(status, S_OK) << label;
            // The default traversal goes on to the geometry of the shape whose array went.
            if (std::string(walk.name) == "default traversal")
            {
                EXPECT_EQ(visited, (std::vector<std::string>{"drop", "geometry"})) << label;
            }
            g_pickedFrom = nullptr;
        }
    }
}
} // namespace
