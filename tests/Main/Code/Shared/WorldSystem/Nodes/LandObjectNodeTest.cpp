// The land object: its reader against its reset values, what it writes reading back the same,
// mirroring and facing, the model named after the kind in the editor only, copies and their
// descriptors, and the fort generator's keep rule.
#include <gtest/gtest.h>

#include "PrefabTestKit.h"
#include "WorldSystem/Nodes/WS_SGNodeLandObject.h"
#include "XMath/XMatrix4.h"

using namespace PrefabTest;
using NodeTest::Bits;

namespace
{
class LandObject : public NodeTest::WorldNodes
{
protected:
    // An empty block leaves the land object's member out altogether, while "{}" writes it with
    // nothing inside. The base member is there in both cases, so a test can tell a missing block
    // from an empty one.
    WS_SGNodeLandObject* ReadObject(const std::string& block)
    {
        const std::string member = block.empty() ? "" : ", \"WS_SGNodeLandObject\": " + block;
        return Read<WS_SGNodeLandObject>(kLandObject, "{\"WS_SGNodeBase\": {}" + member + "}");
    }
    // Updates the node with everything marked dirty under an identity matrix, so the node's own
    // translation is also its final position.
    void Update(WS_SGNodeBase* node)
    {
        XMatrix4f identity;
        XMatrix4::SetIdentity(identity);
        node->__ED_Update(kWSDirty_All, true, identity, 0.0f);
    }
};
} // namespace

TEST_F(LandObject, AMissingMemberReadsTheKeysDefaultsNotTheReset)
{
    // A node that was made but never read shows the reset values: kind 4, on the ground, green.
    // The reader's defaults below differ, so values left over from the reset would be noticed.
    auto* fresh = Make<WS_SGNodeLandObject>(kLandObject);
    EXPECT_EQ(fresh->GetLandObjectData()->m_eType, 4);
    EXPECT_TRUE(fresh->GetLandObjectData()->m_bPlaceOnGround);
    EXPECT_EQ(Bits(fresh->GetColour().y), Bits(1.0f));
    EXPECT_EQ(Bits(fresh->GetColour().x), Bits(0.0f));

    const WS_SGNodeLandObject* node = ReadObject("");
    const LandObjectData* data = node->GetLandObjectData();
    EXPECT_EQ(data->m_eType, 0);
    EXPECT_EQ(data->m_nVehicleType, 0);
    EXPECT_EQ(data->m_nCrateType, 0);
    EXPECT_EQ(data->m_nFacing, 0);
    for (uint32_t i = 0; i < LandObjectData::kContentCount; ++i)
    {
        // An absent content index is -1, while an absent ammo entry is 0.
        EXPECT_EQ(data->m_nContentIndex[i], -1);
        EXPECT_EQ(data->m_nCustomAmmo[i], 0);
    }
    EXPECT_FALSE(data->m_bAttract);
    EXPECT_FALSE(data->m_bEverlasting);
    EXPECT_FALSE(data->m_bPlaceOnGround);
    EXPECT_EQ(Bits(node->GetHUXObjectScale().z), Bits(1.0f));
}

TEST_F(LandObject, FlagsReadAsNumbersOrAsTheLiteralTrue)
{
    struct Case
    {
        const char* value;
        bool attract;
    };
    // Any nonzero number counts as true, 2.5 included, but a string does not, even "1". The null
    // entry leaves the key out.
    for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"true", true}, Case{"false", false},
                          Case{"\"1\"", false}, Case{"2.5", true}, Case{nullptr, false}})
    {
        const std::string block = c.value != nullptr ? std::string("{\"bAttract\": ") + c.value + "}" : "{}";
        EXPECT_EQ(ReadObject(block)->GetLandObjectData()->m_bAttract, c.attract) << block;
    }
    // The keys count from 1 and the arrays from 0, so nContentIndex_2 lands in element 1. A value
    // of the wrong kind gives 0 where a missing key gives -1, and the negative index is kept as it
    // stands.
    const LandObjectData* data =
        ReadObject(R"({"eType": "x", "nContentIndex_2": "x", "nContentIndex_3": -7, "nCustomAmmo_4": 9})")->GetLandObjectData();
    EXPECT_EQ(data->m_eType, 0) << "not a number";
    EXPECT_EQ(data->m_nContentIndex[1], 0) << "not a number";
    EXPECT_EQ(data->m_nContentIndex[2], -7);
    EXPECT_EQ(data->m_nContentIndex[0], -1);
    EXPECT_EQ(data->m_nCustomAmmo[3], 9);
}

TEST_F(LandObject, WhatIsWrittenReadsBackTheSame)
{
    WS_SGNodeLandObject* node = ReadObject(R"({"m_Filename": "Tank", "m_HUXObjectScale": {"x": 2, "y": 3, "z": 4},
        "m_StringIdentifier": "gate", "eType": 3, "nVehicleType": 2, "nCrateType": 3, "nFacing": 1,
        "nContentIndex_1": 5, "nCustomAmmo_1": 2, "nContentIndex_4": 8, "nCustomAmmo_4": 1,
        "bAttract": 1, "bEverlasting": 1, "bPlaceOnGround": 1})");
    const std::string text = NodeTest::Write(*node);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find("\"bAttract\":true"), std::string::npos) << "booleans";
    // The written text goes straight to Read, because it is already the whole node and not just
    // the block that ReadObject wraps.
    const WS_SGNodeLandObject* back = Read<WS_SGNodeLandObject>(kLandObject, text);
    const LandObjectData* a = node->GetLandObjectData();
    const LandObjectData* b = back->GetLandObjectData();
    EXPECT_STREQ(back->GetFilename(), "Tank");
    EXPECT_STREQ(back->GetStringIdentifier(), "gate");
    EXPECT_EQ(Bits(back->GetHUXObjectScale().y), Bits(3.0f));
    EXPECT_EQ(b->m_eType, a->m_eType);
    EXPECT_EQ(b->m_nVehicleType, 2);
    EXPECT_EQ(b->m_nCrateType, 3);
    EXPECT_EQ(b->m_nFacing, 1);
    // Contents 2 and 3 were not in the input, so the loop also checks that their defaults survive
    // being written and read.
    for (uint32_t i = 0; i < LandObjectData::kContentCount; ++i)
    {
        EXPECT_EQ(b->m_nContentIndex[i], a->m_nContentIndex[i]) << i;
        EXPECT_EQ(b->m_nCustomAmmo[i], a->m_nCustomAmmo[i]) << i;
    }
    EXPECT_TRUE(b->m_bAttract);
    EXPECT_TRUE(b->m_bEverlasting);
    EXPECT_TRUE(b->m_bPlaceOnGround);
}

TEST_F(LandObject, MirroringTogglesTheFacingBetweenZeroAndOne)
{
    WS_SGNodeLandObject* node = Make<WS_SGNodeLandObject>(kLandObject);
    node->MirrorX();
    EXPECT_EQ(node->GetLandObjectData()->m_nFacing, 1);
    node->MirrorX();
    EXPECT_EQ(node->GetLandObjectData()->m_nFacing, 0);
    // Only 0 and 1 are swapped; another facing passes through mirroring unchanged.
    node->GetLandObjectData()->m_nFacing = 2;
    node->MirrorX();
    EXPECT_EQ(node->GetLandObjectData()->m_nFacing, 2);
}

TEST_F(LandObject, TheEditorNamesTheModelAfterTheKind)
{
    WS_SGNodeLandObject* game = ReadObject(R"({"eType": 1, "m_Filename": "Crane"})");
    Update(game);
    EXPECT_STREQ(game->GetFilename(), "Crane") << "the game keeps the model it read";
    EXPECT_EQ(game->GetRenderPriority(), 20u);

    // The editor mode applies from here on, so the game's case has to come before it.
    NodeTest::RunMode editor(1);
    WS_SGNodeLandObject* node = ReadObject(R"({"eType": 1, "m_Filename": "Crane"})");
    Update(node);
    EXPECT_STREQ(node->GetFilename(), "SentryGun");
    EXPECT_FALSE(node->IsModelLoaded()) << "no such model here";
    // The name follows the kind at each update, so changing the kind of a live node replaces the
    // name that the last update gave it.
    node->GetLandObjectData()->m_eType = 2;
    Update(node);
    EXPECT_STREQ(node->GetFilename(), "Electromagnet");
    // Kind 4 has no model name of its own, so even the editor keeps the one that was read.
    WS_SGNodeLandObject* kept = ReadObject(R"({"eType": 4, "m_Filename": "Crane"})");
    Update(kept);
    EXPECT_STREQ(kept->GetFilename(), "Crane");
}

TEST_F(LandObject, ACopyOutlivesItsSourceAndItsDescriptorsAddressItsOwnData)
{
    WS_SGNodeLandObject* node = ReadObject(R"({"eType": 2, "nCrateType": 3, "nContentIndex_3": 6})");
    WS_SGNodeLandObject* copy = node->Clone();
    ASSERT_NE(copy, nullptr);
    // The source is deleted before the copy is looked at, so a descriptor still aimed at the
    // source's data would point to freed memory. The source pointer must not be used after this.
    World().DeleteNode(*node->GetID());
    const LandObjectData* data = copy->GetLandObjectData();
    EXPECT_EQ(data->m_eType, 2);
    // The expected addresses in descriptor order: vehicle, crate, facing, then the four contents.
    // The kind and the ammo entries have no descriptor.
    const void* fields[LandObjectData::kDescriptorCount] = {&data->m_nVehicleType,     &data->m_nCrateType,
                                                            &data->m_nFacing,          &data->m_nContentIndex[0],
                                                            &data->m_nContentIndex[1], &data->m_nContentIndex[2],
                                                            &data->m_nContentIndex[3]};
    for (uint32_t i = 0; i < LandObjectData::kDescriptorCount; ++i)
    {
        EXPECT_EQ(data->m_Args[i].m_pValue, fields[i]) << i;
        EXPECT_TRUE(data->m_Args[i].m_bIsEnum);
        EXPECT_EQ(data->m_Args[i].m_Size, 0);
        EXPECT_STREQ(data->m_Args[i].m_Type, "");
        EXPECT_STREQ(data->m_Args[i].m_Name, i == 1 ? "Crate Type" : "") << i;
    }
    // Descriptor 5 is content element 2, which the key nContentIndex_3 filled with 6.
    EXPECT_EQ(*static_cast<const int32_t*>(data->m_Args[5].m_pValue), 6);

    // A record copied into a list (the world header's fort lists) also points at itself.
    const LandObjectData assigned = *data;
    EXPECT_EQ(assigned.m_Args[1].m_pValue, &assigned.m_nCrateType);
    // The clone is deleted by the test itself and not through the world.
    delete copy;
}

TEST_F(LandObject, TheFortGeneratorKeepsAKindForItsExtra)
{
    struct Case
    {
        int32_t kind, crate, extra;
        bool kept;
    };
    // Kinds 0 to 2 are kept when the extra is the kind plus one, so kind 1 goes with 2 but not
    // with 1. Kind 3 goes with 4 only when its crate type is 3. An extra of 0 does not keep kind
    // 0.
    for (const Case& c : {Case{0, 0, 1, true}, Case{1, 0, 2, true}, Case{2, 0, 3, true}, Case{3, 3, 4, true},
                          Case{3, 1, 4, false}, Case{0, 0, 0, false}, Case{4, 0, 1, false}, Case{1, 0, 1, false}})
    {
        LandObjectData data;
        data.m_eType = c.kind;
        data.m_nCrateType = c.crate;
        EXPECT_EQ(data.IsKeptForFortExtra(c.extra), c.kept) << c.kind << " " << c.crate << " " << c.extra;
    }
}

TEST_F(LandObject, TheDataTakesTheNodesFinalPosition)
{
    WS_SGNodeLandObject* node = Make<WS_SGNodeLandObject>(kLandObject);
    node->SetTranslation(12.5f, -40.0f);
    Update(node);
    // The position is copied into the data as a separate step after the update; the test keeps
    // that order so the translation has been applied by then.
    node->UpdateDataPosition();
    EXPECT_EQ(Bits(node->GetLandObjectData()->m_Position.x), Bits(12.5f));
    EXPECT_EQ(Bits(node->GetLandObjectData()->m_Position.y), Bits(-40.0f));
}
