// Prefab documents as an outside file may make them: cycles through every prefab class and
// through random groups, nesting that is not a cycle, and members of the wrong JSON kind. Each
// load ends, answers and leaves a node that can be used and deleted.
#include <gtest/gtest.h>

#include "PrefabTestKit.h"
#include "WorldSystem/Nodes/WS_SGNodePrefab.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabBuilding.h"
#include "WorldSystem/Nodes/WS_SGNodePrefabRandom.h"
#include "WorldSystem/SceneGraph/WS_PrefabDocument.h"

using namespace PrefabTest;

namespace
{
class PrefabHostile : public PrefabNodes
{
protected:
    // A prefab of kind holding a root and one node of class type naming inner.
    XID Around(uint16_t kind, uint16_t index, uint16_t type, XID inner)
    {
        return AddPrefab(kind, index, Document({Entry(kRoot, 1, "WS_SGNodeRoot"), PrefabEntry(type, 2, inner)}));
    }
    // A random group whose context-0 random node has one candidate naming inner.
    XID GroupAround(uint16_t index, XID inner)
    {
        return AddPrefab(kRandomGroup, index,
                         Document({Entry(kRandom, 1, "WS_SGNodeRandom", R"({"m_uWorldContextId": 0})"),
                                   PrefabEntry(kPrefab, 2, inner, Parent(kRandom, 1))}));
    }
};
} // namespace

// A cycle is refused whichever prefab class closes it, from a world read and from LoadLocal.
TEST_F(PrefabHostile, CyclesThroughEveryPrefabClassAndThroughARandomGroupFail)
{
    struct Case
    {
        const char* shape;
        uint16_t outerType; // the class placing the first prefab in the world
        uint16_t innerType; // the class closing the cycle inside it
        bool viaGroup;
    };
    for (const Case& c : {Case{"building in itself", kBuilding, kBuilding, false},
                          Case{"random prefab in itself", kPrefabRandom, kPrefabRandom, false},
                          Case{"plain around building around plain", kPrefab, kBuilding, false},
                          Case{"group candidate naming its group", kPrefabRandom, kPrefab, true}})
    {
        m_resources->Reset();
        m_resources->CreateKindTables();
        World().Initialise();
        XID first;
        if (c.viaGroup)
            first = GroupAround(1, XID(kRandomGroup, 1));
        else
        {
            const XID a(kLand, 1), b(kBuildingKind, 2);
            Around(kLand, 1, c.innerType, c.outerType == c.innerType ? a : b);
            Around(kBuildingKind, 2, kPrefab, a);
            first = a;
        }
        EXPECT_FALSE(ReadWorld(Document({PrefabEntry(c.outerType, 1, first)}))) << c.shape;
        std::vector<XID> failed;
        WS_SceneGraph graph;
        EXPECT_FALSE(WS_System::GetInstance()->LoadPrefab(first, &graph, nullptr, nullptr, &failed)) << c.shape;
        ASSERT_FALSE(failed.empty()) << c.shape;
        EXPECT_EQ(failed.back(), first) << c.shape;
        auto* node = Make<WS_SGNodePrefab>(kPrefab);
        EXPECT_FALSE(node->LoadLocal(first)) << c.shape;
        World().DeleteNode(*node->GetID());
    }
}

// The same prefab placed twice side by side, and one placed at two depths, is no cycle.
TEST_F(PrefabHostile, APrefabPlacedTwiceWithoutACycleLoads)
{
    const XID leaf = AddPrefab(kLand, 1, Document({Entry(kRoot, 1, "WS_SGNodeRoot")}));
    const XID middle = Around(kLand, 2, kPrefab, leaf);
    const XID twice =
        AddPrefab(kLand, 3, Document({PrefabEntry(kPrefab, 1, leaf), PrefabEntry(kPrefab, 2, middle),
                                      PrefabEntry(kPrefab, 3, leaf)}));
    ASSERT_TRUE(ReadWorld(Document({PrefabEntry(kPrefab, 1, twice), PrefabEntry(kPrefab, 2, twice)})));
    std::vector<XID> failed;
    WS_SceneGraph graph;
    EXPECT_TRUE(WS_System::GetInstance()->LoadPrefab(twice, &graph, nullptr, nullptr, &failed));
    EXPECT_TRUE(failed.empty());
    auto* outer = dynamic_cast<WS_SGNodePrefab*>(World().GetNode(2));
    ASSERT_NE(outer, nullptr);
    auto* inner = dynamic_cast<WS_SGNodePrefab*>(outer->GetLocalSceneGraph()->GetNode(2));
    ASSERT_NE(inner, nullptr);
    EXPECT_NE(inner->GetLocalSceneGraph()->GetNode(2), nullptr) << "the leaf inside the middle";
}

// Members of the wrong JSON kind take defaults or fail the load; none crashes it.
TEST_F(PrefabHostile, DocumentsOfTheWrongShapeAnswerWithoutCrashing)
{
    struct Case
    {
        const char* text;
        bool loads;
    };
    const std::string root = Entry(kRoot, 1, "WS_SGNodeRoot");
    const Case cases[] = {
        {"[]", true},
        {"5", true},
        {"\"scenegraph\"", true},
        {R"({"scenegraph": []})", true},
        {R"({"scenegraph": 7})", true},
        {R"({"scenegraph": {"nodeloop": -1, "Node_[0]": 3, "Node_[1]": [], "Node_[2]": "x"}})", true},
        {R"({"scenegraph": {"nodeloop": 4294967295}})", true},
        {R"({"prefab": [1, 2], "scenegraph": {}})", true},
        {R"({"prefab": {"title": [], "version": "v", "type": -1, "themeID": 1e300}, "scenegraph": {}})", true},
    };
    uint16_t index = 1;
    for (const Case& c : cases)
    {
        const XID id = AddPrefab(kLand, index++, c.text);
        auto* node = Make<WS_SGNodePrefab>(kPrefab);
        EXPECT_EQ(node->LoadLocal(id), c.loads) << c.text;
        WS_SGNodePrefab* copy = node->Clone();
        World().DeleteNode(*node->GetID());
        delete copy;
    }
    // Node entries of the wrong kinds inside a prefab placed by a world.
    const std::string odd = "{\"WSIDBase\": {\"m_ID\": " + std::to_string(XID(kPrefab, 2).GetFull()) +
                            "}, \"WS_SGNodeBase\": {\"m_ResID\": \"x\"}, \"WS_SGNodePrefab\": 5}";
    const std::string odd2 = "{\"WSIDBase\": {\"m_ID\": " + std::to_string(XID(kPrefab, 3).GetFull()) +
                             "}, \"WS_SGNodeBase\": [], \"WS_SGNodePrefab\": {}}";
    const XID holder = AddPrefab(kLand, 60, Document({root, odd, odd2}));
    World().Initialise();
    ReadWorld(Document({PrefabEntry(kPrefab, 1, holder)}));
    World().Initialise();
}
