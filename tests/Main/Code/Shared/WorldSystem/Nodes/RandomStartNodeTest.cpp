// The random-start node's block: tolerances, origin, chains and their steps, the map-size
// colours, counts a file may not ask for, and the block written back.
#include <gtest/gtest.h>

#include "PrefabTestKit.h"
#include "WorldSystem/Nodes/WS_SGNodeRandomStart.h"

using namespace PrefabTest;
using NodeTest::Bits;

namespace
{
// Reads random-start nodes from JSON text and checks the fields the reader fills in, including
// what it puts in place of missing or mistyped members. Object wraps a block with the base class
// member, and ReadStart makes a node from the result and passes on whether the read succeeded.
// Some tests call SerialiseIn a second time on the same node to see what a new read replaces or
// leaves alone. The last one sends a node through Write and back, then through Clone.
class RandomStart : public NodeTest::WorldNodes
{
protected:
    // The block is pasted in as it is, so it must itself be the text of a JSON object.
    std::string Object(const std::string& block) { return "{\"WS_SGNodeBase\": {}, \"WS_SGNodeRandomStart\": " + block + "}"; }
    WS_SGNodeRandomStart* ReadStart(const std::string& block, bool* answer = nullptr)
    {
        // The node comes back even when the read fails, so a caller can look at what a refused
        // block left behind.
        return Read<WS_SGNodeRandomStart>(kRandomStart, Object(block), answer);
    }
};
} // namespace

TEST_F(RandomStart, TheBlockReadsAsItsEdgeCasesSay)
{
    bool read = false;
    // Three chains are announced but only two described. The first has one step without a file
    // name and one whose name is a number; the second has a zero direction and a number where a
    // boolean belongs.
    WS_SGNodeRandomStart* node = ReadStart(R"({"NumberOfChains": 3,
        "m_OriginNodeDef": {"m_Filename": "hill", "m_SpawnProbability": 0.25}, "m_OriginNodeMaxAngleVariation": 12,
        "m_BranchNodeTolerance": 0.5,
        "Direction_0": {"m_vDirection": {"x": 3, "y": 4}, "m_Name": "up", "m_Enabled": true, "NumberOfChainSteps": 2,
                        "m_MaxAngleVariation": 30, "Node_[0]": {"RandomResourceDef": {"m_SpawnProbability": 0.5}},
                        "Node_[1]": {"RandomResourceDef": {"m_Filename": 7}}},
        "Direction_1": {"m_vDirection": {"x": 0, "y": 0}, "m_Enabled": 1}})", &read);
    ASSERT_TRUE(read);
    EXPECT_EQ(Bits(node->GetPlacementNodeTolerance()), Bits(0.8f)) << "missing: the default";
    EXPECT_EQ(Bits(node->GetBranchNodeTolerance()), Bits(0.5f));
    EXPECT_STREQ(node->GetOriginNode().m_Filename, "hill");
    EXPECT_EQ(Bits(node->GetOriginNode().m_SpawnProbability), Bits(0.25f));
    EXPECT_EQ(node->GetOriginNodeMaxAngleVariation(), 12);
    ASSERT_EQ(node->GetChainCount(), 3u);

    const RandomChain& up = node->GetChain(0);
    EXPECT_TRUE(up.IsEnabled());
    // Directions are normalised on reading: (3, 4) has length 5 and becomes (0.6, 0.8).
    EXPECT_EQ(Bits(up.GetDirection().x), Bits(0.6f));
    EXPECT_EQ(Bits(up.GetDirection().y), Bits(0.8f));
    EXPECT_EQ(up.GetMaxAngleVariation(), 30);
    ASSERT_EQ(up.GetLenght(), 2u);
    // A missing name and a mistyped one end differently: the first becomes "NoName" and counts as
    // specified, the second becomes an empty string.
    EXPECT_STREQ(up.GetRes(0).m_Filename, "NoName");
    EXPECT_TRUE(up.GetRes(0).IsSpecified());
    EXPECT_EQ(Bits(up.GetRes(0).m_SpawnProbability), Bits(0.5f));
    EXPECT_STREQ(up.GetRes(1).m_Filename, "") << "not a string";
    EXPECT_FALSE(up.GetRes(1).m_bFlipped);

    EXPECT_FALSE(node->GetChain(1).IsEnabled()) << "1 is not the literal true";
    // A vector of length zero cannot be normalised and stays zero.
    EXPECT_EQ(Bits(node->GetChain(1).GetDirection().x), Bits(0.0f));
    EXPECT_EQ(Bits(node->GetChain(1).GetDirection().y), Bits(0.0f));
    // The announced count makes the chain exist even without its "Direction_2" member; it is
    // disabled, has no steps and points nowhere.
    const RandomChain& missing = node->GetChain(2);
    EXPECT_FALSE(missing.IsEnabled());
    EXPECT_EQ(missing.GetLenght(), 0u);
    EXPECT_EQ(Bits(missing.GetDirection().y), Bits(0.0f));
    EXPECT_EQ(missing.GetMaxAngleVariation(), 0);

    // Read again with fewer chains: the surplus goes.
    const rapidjson::Document again = NodeTest::Parse(Object(R"({"NumberOfChains": 1})"));
    ASSERT_TRUE(node->SerialiseIn(again));
    // The count is 1, not 4, because a second read replaces the chains instead of adding to them.
    EXPECT_EQ(node->GetChainCount(), 1u);
}

TEST_F(RandomStart, TheMapSizeTintsTheNode)
{
    // The member text goes into an otherwise empty block, so an empty string tests the default.
    struct Case
    {
        const char* member;
        int32_t size;
        float r, g, b;
    };
    // A missing size gives 2 and cyan, but one that is not a number gives 0 and yellow, the same
    // as an explicit 0.
    for (const Case& c : {Case{"", 2, 0, 1, 1}, Case{R"("m_eRandomMapSize": "big")", 0, 1, 1, 0},
                          Case{R"("m_eRandomMapSize": 1)", 1, 0, 1, 0}, Case{R"("m_eRandomMapSize": 0)", 0, 1, 1, 0}})
    {
        WS_SGNodeRandomStart* node = ReadStart(std::string("{") + c.member + "}");
        EXPECT_EQ(node->GetRandomMapSize(), c.size) << c.member;
        EXPECT_EQ(Bits(node->GetColour().x), Bits(c.r)) << c.member;
        EXPECT_EQ(Bits(node->GetColour().y), Bits(c.g)) << c.member;
        EXPECT_EQ(Bits(node->GetColour().z), Bits(c.b)) << c.member;
    }
    // Any other number leaves the colour as it was.
    auto* node = Make<WS_SGNodeRandomStart>(kRandomStart);
    // Not one of the size colours, so it shows whether the read touched it.
    node->SetColour(0.25f, 0.5f, 0.75f, 1.0f);
    const rapidjson::Document doc = NodeTest::Parse(Object(R"({"m_eRandomMapSize": 7})"));
    ASSERT_TRUE(node->SerialiseIn(doc));
    // The unknown size itself is stored; only the colour ignores it.
    EXPECT_EQ(node->GetRandomMapSize(), 7);
    EXPECT_EQ(Bits(node->GetColour().x), Bits(0.25f));
}

TEST_F(RandomStart, CountsAboveAThousandAreRefusedAndAMissingBlockFails)
{
    bool read = true;
    WS_SGNodeRandomStart* node = ReadStart(R"({"NumberOfChains": 1001})", &read);
    EXPECT_FALSE(read);
    // The count is checked before any chain is made, so a refused read leaves none.
    EXPECT_EQ(node->GetChainCount(), 0u);
    // The largest unsigned 32-bit value, which must be refused as it stands rather than wrap round
    // to a small count.
    ReadStart(R"({"NumberOfChains": 4294967295})", &read);
    EXPECT_FALSE(read);
    // A bad step count inside one chain fails the read of the whole node.
    ReadStart(R"({"NumberOfChains": 1, "Direction_0": {"NumberOfChainSteps": 1001}})", &read);
    EXPECT_FALSE(read);
    // A thousand is still allowed for both counts, so the limit is inclusive.
    ReadStart(R"({"NumberOfChains": 1000, "Direction_0": {"NumberOfChainSteps": 1000}})", &read);
    EXPECT_TRUE(read);
    Read<WS_SGNodeRandomStart>(kRandomStart, R"({"WS_SGNodeBase": {}})", &read);
    EXPECT_FALSE(read);
}

TEST_F(RandomStart, WhatIsWrittenReadsBackTheSame)
{
    WS_SGNodeRandomStart* node = ReadStart(R"({"NumberOfChains": 1, "m_PlacementNodeTolerance": 0.7,
        "m_eRandomMapSize": 1, "m_OriginNodeDef": {"m_Filename": "hill"},
        "Direction_0": {"m_vDirection": {"x": 1, "y": 1}, "m_Name": "diag", "m_Enabled": true,
                        "NumberOfChainSteps": 1, "Node_[0]": {"RandomResourceDef": {"m_Filename": "step", "m_SpawnProbability": 0.5}}}})");
    const std::string text = NodeTest::Write(*node);
    ASSERT_FALSE(text.empty());
    bool read = false;
    // Write gives the complete node object, base member included, so the text is read without
    // going through Object.
    WS_SGNodeRandomStart* back = Read<WS_SGNodeRandomStart>(kRandomStart, text, &read);
    ASSERT_TRUE(read);
    // The single precision value survives the trip through decimal text bit for bit.
    EXPECT_EQ(Bits(back->GetPlacementNodeTolerance()), Bits(0.7f));
    EXPECT_EQ(back->GetRandomMapSize(), 1);
    EXPECT_STREQ(back->GetOriginNode().m_Filename, "hill");
    ASSERT_EQ(back->GetChainCount(), 1u);
    EXPECT_TRUE(back->GetChain(0).IsEnabled());
    EXPECT_STREQ(back->GetChain(0).GetName(), "diag");
    // Read back, the written unit vector is normalised once more, which may move its last bit.
    EXPECT_FLOAT_EQ(back->GetChain(0).GetDirection().x, node->GetChain(0).GetDirection().x);
    ASSERT_EQ(back->GetChain(0).GetLenght(), 1u);
    EXPECT_STREQ(back->GetChain(0).GetRes(0).m_Filename, "step");

    WS_SGNodeRandomStart* copy = node->Clone();
    ASSERT_NE(copy, nullptr);
    // The copy must own its chains and their steps, since the source is deleted before they are
    // read.
    World().DeleteNode(*node->GetID());
    EXPECT_STREQ(copy->GetChain(0).GetRes(0).m_Filename, "step");
    delete copy;
}
