// The branch, decal and building-area markers: their class members read and written, counts
// from files past any list refused, picks that follow the world seed, the building area's empty
// answers, copies, and the render priorities the editor update gives them.
#include <gtest/gtest.h>

#include <string>

#include "NodeTestKit.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "WorldSystem/Nodes/WS_SGNodeBranch.h"
#include "WorldSystem/Nodes/WS_SGNodeBuildingArea.h"
#include "WorldSystem/Nodes/WS_SGNodeDecal.h"
#include "WorldSystem/Random/WS_RandomNumberGenerator.h"
#include "XMath/XMatrix4.h"

using namespace NodeTest;

namespace
{
// Fixture for the three marker types. It takes their type numbers from the global table at call
// time and builds the small documents the tests read.
class RandomMarkers : public WorldNodes
{
protected:
    uint16_t BranchType() const { return g_XIDTypeNumbers.WS_TYPE_NODE_BRANCH; }
    uint16_t DecalType() const { return g_XIDTypeNumbers.WS_TYPE_NODE_DECAL; }
    uint16_t AreaType() const { return g_XIDTypeNumbers.WS_TYPE_NODE_BUILDING_AREA; }

    // A node object with an empty base member and the class member given.
    static std::string Document(const char* member, const std::string& body)
    {
        // The body is pasted in unquoted, so it can be any JSON value: "7" gives
        // "WS_SGNodeBranch": 7, and "null" gives a real null rather than a string.
        return std::string(R"({"WS_SGNodeBase": {}, ")") + member + R"(": )" + body + "}";
    }
    // Runs one editor update from the given node with an identity transform. The update reaches
    // children too, which the decal priorities below depend on.
    static void EditorUpdate(WS_SGNodeBase* root)
    {
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        root->__ED_Update(0, true, identity, 0.0f);
    }
};
} // namespace

TEST_F(RandomMarkers, TheListIsSizedByItsCountAndMissingEntriesAreNamedNoName)
{
    struct Case
    {
        const char* name;
        const char* body;
        bool answer;
        std::vector<std::string> files;
    };
    // The count alone decides the length: without a numeric one the list is empty, even when
    // Node_[0] is present. Within the count, a missing entry or definition is named "NoName",
    // while a filename of the wrong type gives an empty string. Only a null member makes the read
    // answer false; a member of another wrong type still answers true with an empty list.
    const Case cases[] = {
        {"count 2, only entry 0",
         R"({"NumberOfRandomGroups": 2, "Node_[0]": {"RandomResourceDef": {"m_Filename": "hill"}}})",
         true,
         {"hill", "NoName"}},
        {"no count", R"({"Node_[0]": {"RandomResourceDef": {"m_Filename": "hill"}}})", true, {}},
        {"a count that is not a number", R"({"NumberOfRandomGroups": "3"})", true, {}},
        {"an entry without its definition and one with a number name",
         R"({"NumberOfRandomGroups": 2, "Node_[0]": {}, "Node_[1]": {"RandomResourceDef": {"m_Filename": 4}}})",
         true,
         {"NoName", ""}},
        {"the most a list holds", R"({"NumberOfRandomGroups": 1000})", true,
         std::vector<std::string>(1000, "NoName")},
        {"a member that is not an object", "7", true, {}},
        {"the member null", "null", false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Branches and decals share one list format and differ only in the member name, so each
        // case runs on both.
        for (const uint16_t type : {BranchType(), DecalType()})
        {
            const char* member = type == BranchType() ? "WS_SGNodeBranch" : "WS_SGNodeDecal";
            bool answer = false;
            auto* node = Read<WS_SGNodeBase>(type, Document(member, c.body), &answer);
            // The list interface is reached by a cast across from the node base, which gives null
            // if the class does not implement it; the ASSERT stops the test before that pointer is
            // used.
            auto* list = dynamic_cast<WS_IRandomInformationProvider*>(node);
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(answer, c.answer);
            // This has to be an ASSERT, since the loop below indexes the list by the expected
            // size.
            ASSERT_EQ(list->GetResourceCount(), c.files.size());
            for (uint32_t i = 0; i < c.files.size(); ++i)
                EXPECT_STREQ(list->GetResource(i).m_Filename, c.files[i].c_str());
            EXPECT_EQ(list->HasResources(), !c.files.empty());
        }
    }
}

TEST_F(RandomMarkers, ACountAboveAThousandIsRefusedAndTheListLeftAsItWas)
{
    // 1001 is the first count past the limit of 1000, 4294967295 is the largest 32-bit unsigned
    // value, and -1 would become that same value if it were converted to unsigned.
    for (const char* count : {"1001", "4294967295", "-1"})
    {
        SCOPED_TRACE(count);
        auto* node = Read<WS_SGNodeBranch>(
            BranchType(),
            Document(
                "WS_SGNodeBranch",
                R"({"NumberOfRandomGroups": 1, "Node_[0]": {"RandomResourceDef": {"m_Filename": "kept"}}})"));
        ASSERT_EQ(node->GetResourceCount(), 1u);
        // The second document goes into a node that already holds one entry, so a refusal that
        // cleared or resized the list first would show up as a lost "kept".
        const rapidjson::Document doc =
            Parse(Document("WS_SGNodeBranch", std::string(R"({"NumberOfRandomGroups": )") + count + "}"));
        EXPECT_FALSE(node->SerialiseIn(doc));
        ASSERT_EQ(node->GetResourceCount(), 1u);
        EXPECT_STREQ(node->GetResource(0).m_Filename, "kept");
    }
}

TEST_F(RandomMarkers, ADecalSavedWithThreeEntriesReadsBackInTheSameOrder)
{
    auto* decal = Make<WS_SGNodeDecal>(DecalType());
    decal->SetResourceCount(3);
    decal->SetResourceFilename(0, "moss");
    decal->SetResourceFilename(1, "crack");
    decal->SetResourceFilename(2, "puddle");
    const std::string text = Write(*decal);
    EXPECT_NE(text.find(R"("NumberOfRandomGroups":3)"), std::string::npos) << text;

    auto* back = ReadBack<WS_SGNodeDecal>(DecalType(), decal);
    ASSERT_EQ(back->GetResourceCount(), 3u);
    EXPECT_STREQ(back->GetResource(0).m_Filename, "moss");
    EXPECT_STREQ(back->GetResource(1).m_Filename, "crack");
    EXPECT_STREQ(back->GetResource(2).m_Filename, "puddle");
    // Comparing the whole text also covers members that the three filename checks do not look at.
    EXPECT_EQ(Write(*back), text);
}

TEST_F(RandomMarkers, PicksAreTheSeededTableModTheListSize)
{
    auto* branch = Make<WS_SGNodeBranch>(BranchType());
    EXPECT_EQ(branch->GetPickedIndex(), -1);
    // Picking from an empty list must leave the index at -1, as there is no size to take the
    // remainder by.
    branch->PickRandomResource();
    EXPECT_EQ(branch->GetPickedIndex(), -1) << "an empty list picks nothing";
    EXPECT_FALSE(branch->HasPickedResource());
    EXPECT_FALSE(branch->GetPickedResource().IsSpecified());

    branch->SetResourceCount(7);
    for (uint32_t i = 0; i < 7; ++i)
        branch->SetResourceFilename(i, std::to_string(i).c_str());
    // The world generator and a plain XRandom start from the same seed and advance side by side.
    // Each pick must therefore draw exactly one number; an extra draw would put the two out of
    // step for the picks that follow.
    WS_RandomNumberGenerator::GetInstance()->SetWorldSeed(1234);
    XRandom plain;
    plain.Seed(1234);
    for (int k = 0; k < 20; ++k)
    {
        branch->PickRandomResource();
        // The remainder is taken on the unsigned value, so the index stays within 0 to 6. Each
        // filename is its own index, which lets the next check tie the picked resource to it.
        const int32_t expected = static_cast<int32_t>(plain.GetRandU() % 7u);
        ASSERT_EQ(branch->GetPickedIndex(), expected);
        EXPECT_STREQ(branch->GetPickedResource().m_Filename, std::to_string(expected).c_str());
    }

    // A copy keeps the list and the pick; a reset forgets the pick.
    WS_SGNodeBranch* copy = branch->Clone();
    EXPECT_EQ(copy->GetPickedIndex(), branch->GetPickedIndex());
    EXPECT_EQ(copy->GetResourceCount(), 7u);
    // The clone belongs to the caller, so the test deletes it.
    delete copy;
    branch->Reset();
    EXPECT_EQ(branch->GetPickedIndex(), -1);
    EXPECT_EQ(branch->GetResourceCount(), 7u);
}

TEST_F(RandomMarkers, ABuildingAreaAnswersItsEmptyDefinitionAndNeverPicks)
{
    bool answer = false;
    auto* area = Read<WS_SGNodeBuildingArea>(
        AreaType(), Document("WS_SGNodeBuildingArea", R"({"nothing_here_yet": 0})"), &answer);
    EXPECT_TRUE(answer);
    // The area accepts these list calls but keeps nothing from them: the count is still 0
    // afterwards and the pick finds no resource.
    area->SetResourceCount(5);
    area->SetResourceFilename(0, "tower");
    area->PickRandomResource();
    EXPECT_EQ(area->GetResourceCount(), 0u);
    EXPECT_FALSE(area->HasResources());
    EXPECT_FALSE(area->HasPickedResource());
    const WS_SGNodeBuildingArea* constant = area;
    // Indexes 0, 1 and 3 all lie past the empty list, yet each call returns a usable, unspecified
    // definition. The cast on the last one, which comes from the non-const overload, gives the
    // braced list a single element type.
    for (const RandomResourceDef* def :
         {&area->GetPickedResource(), &constant->GetResource(0), &constant->GetResource(3),
          static_cast<const RandomResourceDef*>(&area->GetResource(1))})
    {
        EXPECT_FALSE(def->IsSpecified());
        EXPECT_EQ(Bits(def->m_SpawnProbability), Bits(1.0f));
        EXPECT_FALSE(def->m_bFlipped);
    }
    EXPECT_NE(Write(*area).find(R"("WS_SGNodeBuildingArea":{"nothing_here_yet":0})"), std::string::npos);

    const rapidjson::Document missing = Parse(R"({"WS_SGNodeBase": {}})");
    EXPECT_FALSE(area->SerialiseIn(missing));
}

TEST_F(RandomMarkers, TheEditorUpdateGivesBranchesTwentyAndDecalsOneAboveTheirParent)
{
    auto* branch = Make<WS_SGNodeBranch>(BranchType());
    auto* area = Make<WS_SGNodeBuildingArea>(AreaType());
    area->SetRenderPriority(6, false);
    EditorUpdate(branch);
    EditorUpdate(area);
    // A branch gets 20 from the update, whereas the area keeps the 6 set above.
    EXPECT_EQ(branch->GetRenderPriority(), 20u);
    EXPECT_EQ(area->GetRenderPriority(), 6u) << "a building area keeps its own";

    auto* loose = Make<WS_SGNodeDecal>(DecalType());
    EditorUpdate(loose);
    EXPECT_EQ(loose->GetRenderPriority(), 20u) << "no parent";

    // A decal takes its parent's priority plus one, up to 20: a parent at 7 gives 8 and one at 19
    // gives 20, but one at 20 gives 0 instead of 21.
    for (const auto& [parentPriority, expected] :
         {std::pair{7u, 8u}, std::pair{19u, 20u}, std::pair{20u, 0u}})
    {
        auto* parent = Make<WS_SGNodeBuildingArea>(AreaType());
        auto* decal = Make<WS_SGNodeDecal>(DecalType());
        decal->SetParent(parent, true);
        parent->SetRenderPriority(parentPriority, false);
        // Only the parent is updated. Being a building area, it keeps the priority just set, and
        // that is the value the decal builds on.
        EditorUpdate(parent);
        EXPECT_EQ(decal->GetRenderPriority(), expected) << "parent " << parentPriority;
    }
}

TEST_F(RandomMarkers, NewMarkersCarryTheirColoursAndTheDecalItsSquare)
{
    auto* branch = Make<WS_SGNodeBranch>(BranchType());
    auto* decal = Make<WS_SGNodeDecal>(DecalType());
    auto* area = Make<WS_SGNodeBuildingArea>(AreaType());
    const auto expectColour = [](const WS_SGNodeBase* n, float r, float g, float b, float a)
    {
        EXPECT_EQ(Bits(n->GetColour().x), Bits(r));
        EXPECT_EQ(Bits(n->GetColour().y), Bits(g));
        EXPECT_EQ(Bits(n->GetColour().z), Bits(b));
        EXPECT_EQ(Bits(n->GetColour().w), Bits(a));
    };
    expectColour(branch, 1, 0, 1, 1);
    // 128/255 is about 0.502, so it does not have the same bits as the 0.5f expected for the area
    // below.
    expectColour(decal, 128.0f / 255.0f, 128.0f / 255.0f, 0, 1);
    expectColour(area, 1, 0.5f, 0, 0.75f);
    // The square is centred on the origin: a side of 64 puts its left and bottom edges at -32.
    EXPECT_EQ(Bits(decal->GetBounds().left), Bits(-32.0f));
    EXPECT_EQ(Bits(decal->GetBounds().bottom), Bits(-32.0f));
    decal->SetWidth(10.0f);
    // Reset brings back the default width of 64, unlike a branch's resource list, which survives a
    // reset.
    decal->Reset();
    EXPECT_EQ(Bits(decal->GetWidth()), Bits(64.0f));
}
