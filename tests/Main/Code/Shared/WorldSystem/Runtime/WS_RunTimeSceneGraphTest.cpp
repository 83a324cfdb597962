// The run-time graph's walks: which triggers the lists take and in what order, the split of
// engine objects and texts, registration under event ids, the editor's copies of a world's
// triggers (nested ones travel with their parent, positions kept in world terms, a full pool
// leaking nothing) and the release and re-binding of engine objects.
#include <gtest/gtest.h>

#include <vector>

#include "Main/Code/Shared/WorldSystem/Nodes/NodeTestKit.h"
#include "WorldSystem/ES_EntityManager.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Runtime/WS_RSGNodeEntity.h"
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"
#include "WorldSystem/Runtime/WS_RSGNodeText.h"
#include "WorldSystem/Runtime/WS_RunTimeSceneGraph.h"
#include "XBase/IXUnknown.h"
#include "XMath/XMatrix4.h"

using NodeTest::Bits;

namespace
{
constexpr uint16_t kPlacement = 2002;
constexpr uint16_t kPrefab = 2008;
constexpr uint16_t kTrigger = 2016;
constexpr uint16_t kHUXObject = 2018;
constexpr uint16_t kEntity = 2019;
constexpr uint16_t kText = 2021;

// A counted engine object that records its last release.
class RunTimeGraph : public NodeTest::WorldNodes
{
protected:
    void SetUp() override
    {
        NodeTest::WorldNodes::SetUp();
        ES_EntityManager::Clear();
        ES_EntityManager::SetActive(true);
        runtime = new WS_RunTimeSceneGraph;
    }
    void TearDown() override
    {
        delete runtime;
        ES_EntityManager::Clear();
        NodeTest::WorldNodes::TearDown();
    }
    // A node of the run-time graph's own, made by type number.
    template <class T> T* MakeRuntime(uint16_t type, const XID* parent = nullptr)
    {
        WS_SGNodeBase* node = runtime->GetSceneGraph().CreateNode(type, 0, parent, true, false);
        EXPECT_NE(node, nullptr);
        return dynamic_cast<T*>(node);
    }
    template <class T> T* MakeIn(WS_SceneGraph& graph, uint16_t type, const XID* parent = nullptr)
    {
        WS_SGNodeBase* node = graph.CreateNode(type, 0, parent, true, false);
        EXPECT_NE(node, nullptr);
        return dynamic_cast<T*>(node);
    }
    void UpdateWorld()
    {
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        World().UpdateEditor(nullptr, true, identity, 0.0f);
    }
    std::vector<WS_RSGNodeTrigger*> Triggers() const
    {
        std::vector<WS_RSGNodeTrigger*> out;
        for (uint32_t i = 0; i < runtime->GetTriggerCount(); ++i)
            out.push_back(runtime->GetTrigger(i));
        return out;
    }

    WS_RunTimeSceneGraph* runtime = nullptr;
};
} // namespace

TEST_F(RunTimeGraph, TheTriggerListKeepsTheFirstHundredActiveTriggersInWalkOrder)
{
    WS_RSGNodeTrigger* inactive = MakeRuntime<WS_RSGNodeTrigger>(kTrigger);
    WS_RSGNodeTrigger* belowInactive = MakeRuntime<WS_RSGNodeTrigger>(kTrigger, inactive->GetID());
    inactive->SetActive(false);
    std::vector<WS_RSGNodeTrigger*> made;
    for (int i = 0; i < 120; ++i)
        made.push_back(MakeRuntime<WS_RSGNodeTrigger>(kTrigger));

    runtime->RT_InitFromSceneGraph();

    ASSERT_EQ(runtime->GetTriggerCount(), 100u);
    const std::vector<WS_RSGNodeTrigger*> expected(made.begin(), made.begin() + 100);
    EXPECT_EQ(Triggers(), expected);
    EXPECT_EQ(runtime->GetTrigger(100), nullptr);
    // An inactive trigger hides what lies below it.
    for (WS_RSGNodeTrigger* listed : Triggers())
        EXPECT_TRUE(listed != inactive && listed != belowInactive);
    EXPECT_EQ(runtime->GetCollidableCount(), 0u);

    // A second initialisation starts from empty lists.
    runtime->RT_InitFromSceneGraph();
    EXPECT_EQ(runtime->GetTriggerCount(), 100u);
}

TEST_F(RunTimeGraph, TextsSitInBothListsAndEngineObjectsSplitOnTheirCollidableFlag)
{
    struct Case
    {
        uint16_t type;
        bool collidable;
        bool inTriggers, inCollidables, inTexts;
    };
    const Case cases[] = {
        {kTrigger, false, true, false, false},
        {kText, false, true, false, true},
        {kHUXObject, false, true, false, false},
        {kHUXObject, true, false, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.type << " collidable " << c.collidable);
        runtime->Clear();
        auto* node = MakeRuntime<WS_RSGNodeTrigger>(c.type);
        ASSERT_NE(node, nullptr);
        if (auto* object = dynamic_cast<WS_RSGNodeHUXObject*>(node))
            object->SetCollidable(c.collidable);
        runtime->RT_InitFromSceneGraph();
        EXPECT_EQ(runtime->GetTriggerCount(), c.inTriggers ? 1u : 0u);
        EXPECT_EQ(runtime->GetTrigger(0), c.inTriggers ? node : nullptr);
        EXPECT_EQ(runtime->GetCollidable(0), c.inCollidables ? node : nullptr);
        EXPECT_EQ(runtime->GetTextNodes().size(), c.inTexts ? 1u : 0u);
    }
}

TEST_F(RunTimeGraph, AFullListDropsTheRestSilentlyButTextsAreStillListed)
{
    for (int i = 0; i < 100; ++i)
        MakeRuntime<WS_RSGNodeTrigger>(kTrigger);
    WS_RSGNodeTrigger* text = MakeRuntime<WS_RSGNodeTrigger>(kText);
    for (int i = 0; i < 101; ++i)
        MakeRuntime<WS_RSGNodeHUXObject>(kHUXObject)->SetCollidable(true);

    runtime->RT_InitFromSceneGraph();
    EXPECT_EQ(runtime->GetTriggerCount(), 100u);
    EXPECT_EQ(runtime->GetCollidableCount(), 100u);
    ASSERT_EQ(runtime->GetTextNodes().size(), 1u);
    EXPECT_EQ(runtime->GetTextNodes()[0], text);
}

TEST_F(RunTimeGraph, ActiveTriggersRegisterUnderTheirEventIds)
{
    auto* on = MakeRuntime<WS_RSGNodeTrigger>(kTrigger);
    on->SetEventID(XID(kTrigger, 7));
    auto* off = MakeRuntime<WS_RSGNodeTrigger>(kText);
    off->SetEventID(XID(kTrigger, 8));
    off->SetActive(false);

    runtime->RT_InitFromSceneGraph();
    EXPECT_EQ(ES_EntityManager::Find(XID(kTrigger, 7)), on);
    EXPECT_EQ(ES_EntityManager::Find(XID(kTrigger, 8)), nullptr);

    // A switched-off registry takes nothing.
    ES_EntityManager::Clear();
    ES_EntityManager::SetActive(false);
    runtime->RegisterToEventSystem();
    EXPECT_EQ(ES_EntityManager::GetCount(), 0u);
}

// The ids come from the world file: one of another kind of object (a creature's) is not taken,
// nor the id a live object holds already; the five node types are.
TEST_F(RunTimeGraph, ATriggerRegistersOnlyUnderANodeTypeAndNeverOverALiveHolder)
{
    int creature = 0;
    ES_EntityManager::Register(XID(13003, 4), &creature);
    int node = 0;
    ES_EntityManager::Register(XID(kTrigger, 5), &node);
    auto* posing = MakeRuntime<WS_RSGNodeTrigger>(kTrigger);
    posing->SetEventID(XID(13003, 4));
    auto* taking = MakeRuntime<WS_RSGNodeTrigger>(kTrigger);
    taking->SetEventID(XID(kTrigger, 5));
    std::vector<WS_RSGNodeTrigger*> kinds;
    for (const uint16_t type : {uint16_t(2016), uint16_t(2017), uint16_t(2018), uint16_t(2020), uint16_t(2021)})
    {
        kinds.push_back(MakeRuntime<WS_RSGNodeTrigger>(kTrigger));
        kinds.back()->SetEventID(XID(type, 6));
    }
    runtime->RT_InitFromSceneGraph();
    EXPECT_EQ(ES_EntityManager::Find(XID(13003, 4)), &creature);
    EXPECT_EQ(ES_EntityManager::Find(XID(kTrigger, 5)), &node);
    for (WS_RSGNodeTrigger* trigger : kinds)
        EXPECT_EQ(ES_EntityManager::Find(trigger->GetEventID()), trigger) << trigger->GetEventID().GetType();
    ES_EntityManager::Clear();
}

// A trigger stored with its type but no number takes the pool's next one; when the pool is full
// it stays out of the registry instead of taking the bare type's entry from another object.
TEST_F(RunTimeGraph, ATriggerWithoutANumberTakesOneOrStaysUnregistered)
{
    ES_EntityManager::InitialisePools();
    ES_EntityManager::Find(kTrigger)->ReserveID(1);
    auto* numbered = MakeRuntime<WS_RSGNodeTrigger>(kTrigger);
    numbered->SetEventID(XID(kTrigger, 0));
    runtime->RT_InitFromSceneGraph();
    EXPECT_EQ(numbered->GetEventID().GetFull(), XID(kTrigger, 2).GetFull());
    EXPECT_EQ(ES_EntityManager::Find(XID(kTrigger, 2)), numbered);

    runtime->Clear();
    EXPECT_EQ(ES_EntityManager::Find(XID(kTrigger, 2)), nullptr);
    EXPECT_FALSE(ES_EntityManager::Find(kTrigger)->IsIDUsed(2)) << "its number goes back to the pool";

    XUID* pool = ES_EntityManager::Find(kTrigger);
    while (pool->AllocateID() != 0)
    {
    }
    int other = 0;
    ES_EntityManager::Register(XID(kTrigger, 0), &other);
    auto* unnumbered = MakeRuntime<WS_RSGNodeTrigger>(kTrigger);
    unnumbered->SetEventID(XID(kTrigger, 0));
    runtime->RT_InitFromSceneGraph();
    EXPECT_EQ(unnumbered->GetEventID().GetIndex(), 0u);
    EXPECT_EQ(ES_EntityManager::Find(XID(kTrigger, 0)), &other);
    EXPECT_EQ(ES_EntityManager::GetCount(), 1u);
    ES_EntityManager::InitialisePools();
}

TEST_F(RunTimeGraph, TheEditorCopiesTopTriggersWithTheirWorldPositionsAndLeavesTheSourceAlone)
{
    auto* holder = Make<WS_SGNodeBase>(kPlacement);
    holder->SetTranslation(100.0f, 50.0f);
    auto* trigger = MakeIn<WS_RSGNodeTrigger>(World(), kTrigger, holder->GetID());
    trigger->SetTranslation(10.0f, 5.0f);
    trigger->SetEventID(XID(13003, 3));
    auto* nested = MakeIn<WS_RSGNodeTrigger>(World(), kText, trigger->GetID());
    auto* top = MakeIn<WS_RSGNodeHUXObject>(World(), kHUXObject);
    top->SetCollidable(true);
    UpdateWorld();

    runtime->ED_InitFromSceneGraph(&World());

    // The nested text travels inside its parent's copy; it is not copied on its own.
    ASSERT_EQ(runtime->GetTriggerCount(), 1u);
    ASSERT_EQ(runtime->GetCollidableCount(), 1u);
    EXPECT_TRUE(runtime->GetTextNodes().empty());
    WS_RSGNodeTrigger* copy = runtime->GetTrigger(0);
    EXPECT_NE(copy, trigger);
    EXPECT_EQ(copy->GetXIDType(), kTrigger);
    EXPECT_EQ(copy->GetEventID(), XID(13003, 3));
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(copy->GetParentID(), XID());
    EXPECT_EQ(Bits(copy->GetTranslationX()), Bits(110.0f));
    EXPECT_EQ(Bits(copy->GetTranslationY()), Bits(55.0f));
    EXPECT_EQ(runtime->GetSceneGraph().GetNode(copy->GetID()->GetIndex()), copy);
    EXPECT_EQ(copy->GetSceneGraph(), &runtime->GetSceneGraph());
    ASSERT_NE(copy->GetChildList(), nullptr);
    EXPECT_EQ(copy->GetChildList()->GetXIDType(), kText);
    EXPECT_EQ(runtime->GetCollidable(0)->GetXIDType(), kHUXObject);
    EXPECT_NE(runtime->GetCollidable(0), top);

    // The source keeps its nodes where they were.
    EXPECT_EQ(trigger->GetParent(), holder);
    EXPECT_EQ(holder->GetChildList(), trigger);
    EXPECT_EQ(trigger->GetNext(), nullptr);
    EXPECT_EQ(nested->GetParent(), trigger);
    EXPECT_EQ(Bits(trigger->GetTranslationX()), Bits(10.0f));
    EXPECT_EQ(trigger->GetSceneGraph(), &World());
}

TEST_F(RunTimeGraph, CopiesThePoolCannotTakeAreDeletedNotListed)
{
    // The world's own triggers and those of a prefab's local graph together outnumber the ids.
    for (int i = 0; i < 1000; ++i)
        MakeIn<WS_RSGNodeTrigger>(World(), kTrigger);
    auto* prefab = Make<WS_SGNodePrefab>(kPrefab);
    ASSERT_TRUE(prefab->GetLocalSceneGraph()->Initialise());
    for (int i = 0; i < 600; ++i)
        MakeIn<WS_RSGNodeTrigger>(*prefab->GetLocalSceneGraph(), kText);

    runtime->ED_InitFromSceneGraph(&World());

    WS_SceneGraph& graph = runtime->GetSceneGraph();
    EXPECT_EQ(graph.GetUID().PeekNextID(), 0u);
    uint32_t held = 0;
    for (uint32_t i = 0; i <= WS_SceneGraph::kMaxNodes; ++i)
        held += graph.GetNode(i) != nullptr ? 1u : 0u;
    EXPECT_GT(held, 1400u);
    EXPECT_EQ(runtime->GetTriggerCount(), 100u);
    // Every listed text is one the graph holds; the rest were deleted (the leak check sees them).
    EXPECT_EQ(runtime->GetTextNodes().size(), held - 1000u);
    for (WS_RSGNodeTrigger* text : runtime->GetTextNodes())
        EXPECT_EQ(runtime->GetSceneGraph().GetNode(text->GetID()->GetIndex()), text);
}

TEST_F(RunTimeGraph, RestartReachesEveryTriggerActiveOrNot)
{
    struct Counting : WS_RSGNodeTrigger
    {
        void Restart() override { ++restarts; }
        int restarts = 0;
    };
    auto* on = new Counting;
    auto* off = new Counting;
    off->SetActive(false);
    ASSERT_TRUE(runtime->GetSceneGraph().AddNode(on, XID(kTrigger, 1), false));
    ASSERT_TRUE(runtime->GetSceneGraph().AddNode(off, XID(kTrigger, 2), false));
    runtime->Restart();
    EXPECT_EQ(on->restarts, 1);
    EXPECT_EQ(off->restarts, 1);
}

// Scripts find triggers by id after the graph that registered them is gone: the registry must
// not hand out nodes the graph has deleted, nor lose the entry of a node that took the id since.
TEST_F(RunTimeGraph, DeletedTriggersLeaveTheEventRegistry)
{
    struct Case
    {
        const char* how;
        void (*drop)(WS_RunTimeSceneGraph*& runtime, WS_SceneGraph& source);
    };
    const Case cases[] = {
        {"cleared", [](WS_RunTimeSceneGraph*& r, WS_SceneGraph&) { r->Clear(); }},
        {"destroyed", [](WS_RunTimeSceneGraph*& r, WS_SceneGraph&) { delete r; r = nullptr; }},
        {"editor view rebuilt", [](WS_RunTimeSceneGraph*& r, WS_SceneGraph& s) { r->ED_InitFromSceneGraph(&s); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.how);
        if (runtime == nullptr)
            runtime = new WS_RunTimeSceneGraph;
        auto* trigger = MakeRuntime<WS_RSGNodeTrigger>(kTrigger);
        trigger->SetEventID(XID(kTrigger, 7));
        auto* later = MakeRuntime<WS_RSGNodeTrigger>(kTrigger);
        later->SetEventID(XID(kTrigger, 9));
        runtime->RT_InitFromSceneGraph();
        // Switched off after registering: still registered, and still the graph's to drop.
        trigger->SetActive(false);
        ASSERT_EQ(ES_EntityManager::Find(XID(kTrigger, 7)), trigger);

        // Another object took id 9 since: it keeps it.
        int other = 0;
        ES_EntityManager::Register(XID(kTrigger, 9), &other);
        WS_SceneGraph empty;
        empty.Initialise();
        c.drop(runtime, empty);
        EXPECT_EQ(ES_EntityManager::Find(XID(kTrigger, 7)), nullptr);
        EXPECT_EQ(ES_EntityManager::Find(XID(kTrigger, 9)), &other);
        ES_EntityManager::Clear();
    }
}
