// The in-match team fields over a match description of the test's and round statistics made by
// class: the order of registration, rows that are no rows, the placing list and badges, the team
// colour's bytes, the player name's cut, the rounds won and a player outside the local slots.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/MatchTeamFields.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Online/NetSetup.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"

namespace
{
uint32_t TeamRow(uint32_t index)
{
    XID_TypeIDSystem::GetInstance();
    return uint32_t(g_XIDTypeNumbers.GAME_TEAM) << 16 | index;
}

uint32_t Texture(uint32_t index)
{
    return (cNDS_CallbackData::kDefaultTexture & 0xFFFF0000u) | index;
}

class MatchTeamFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XID_TypeIDSystem::GetInstance();
        MatchSpec::Reset();
        MatchSpec::BeginEdit();
        MatchSpec::SetNumTeams(4);
        for (uint32_t t = 0; t < 4; ++t)
        {
            MatchSpec::SetTeamTitle(t, false, XString(("Team" + std::to_string(t)).c_str()));
            MatchSpec::SetTeamColourIndex(t, t);
        }
        MatchSpec::EndEdit();
        HuxRegisterClasses();
        // Made objects start uncounted: the pointer takes the first reference, so the reset frees it.
        round = HuxPtr<BaseRoundStats>(static_cast<BaseRoundStats*>(
            static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(&CLSID_BaseRoundStats))));
        ASSERT_NE(round, nullptr);
    }
    void TearDown() override
    {
        round.Reset();
        MatchSpec::Reset();
    }
    uint32_t Call(uint32_t index, cNDS_FieldRequest& request)
    {
        return CallField(&RegisterMatchTeamFields, index, &request);
    }
    // The round's placings as a snapshot of the statistics would bring them.
    void Place(const std::vector<int32_t>& placings)
    {
        std::vector<uint8_t> bytes(round->GetSnapshotSize(0));
        round->SaveSnapshot(bytes.data());
        BaseRoundStats::Block block = round->GetBlock();
        for (size_t t = 0; t < placings.size(); ++t)
            block.teamPlacing[t] = placings[t];
        std::memcpy(bytes.data(), &block, sizeof(block));
        round->LoadSnapshot(bytes.data());
        for (size_t t = 0; t < placings.size(); ++t)
            ASSERT_EQ(round->GetTeamPlacing(uint32_t(t)), placings[t]);
    }

    HuxPtr<BaseRoundStats> round;
};

TEST_F(MatchTeamFieldsTest, RegistersTheTwentyOneFieldsInOrder)
{
    EXPECT_EQ(RegisteredFields(&RegisterMatchTeamFields),
              (std::vector<uint32_t>{77, 78, 79, 139, 140, 142, 143, 144, 145, 161, 178, 360, 361, 364, 422, 423,
                                     462, 463, 477, 562, 568}));
    for (uint32_t index : RegisteredFields(&RegisterMatchTeamFields))
        EXPECT_EQ(CallField(&RegisterMatchTeamFields, index, nullptr), 0u) << index;
}

// A team id of index 0, and one past the match's teams, are no rows: the fields that answer 1
// copy the context and leave the rest.
TEST_F(MatchTeamFieldsTest, ContextsThatAreNoRowsLeaveTheItem)
{
    for (uint32_t context : {TeamRow(0), TeamRow(5)})
        for (uint32_t index : {77u, 79u, 143u, 360u})
        {
            SCOPED_TRACE(std::to_string(index) + " " + std::to_string(context & 0xFFFF));
            cNDS_FieldRequest request;
            request.m_InID = context;
            EXPECT_EQ(Call(index, request), 1u);
            EXPECT_EQ(request.m_OutID, context);
            EXPECT_STREQ(request.m_Text.GetBuffer(), "-");
            EXPECT_EQ(request.m_Value, 0);
        }
}

TEST_F(MatchTeamFieldsTest, TeamNameCarriesTheColourBytes)
{
    cNDS_FieldRequest request;
    request.m_InID = TeamRow(2);
    EXPECT_EQ(Call(77, request), 1u);
    EXPECT_STREQ(request.m_Text.GetBuffer(), "Team1");
    const uint32_t colour = MatchSpec::GetTeamColour(1);
    EXPECT_EQ(request.m_ColourCode[0], uint8_t(colour >> 24));
    EXPECT_EQ(request.m_ColourCode[1], uint8_t(colour));
    EXPECT_EQ(request.m_ColourCode[2], uint8_t(colour >> 8));
    EXPECT_EQ(request.m_ColourCode[3], uint8_t(colour >> 16));
}

TEST_F(MatchTeamFieldsTest, ListsTeamsByPlaceAndTeam)
{
    struct Case
    {
        const char* name;
        std::vector<int32_t> placings;
        std::vector<uint32_t> rows;
    };
    const Case cases[] = {
        {"two teams at place 0 before place 1", {1, 0, 0, 2}, {2, 3, 1, 4}},
        {"places outside the teams are left out", {-1, 0, 4, -2}, {2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Place(c.placings);
        cNDS_Store store;
        cNDS_FieldRequest request;
        request.m_pStore = &store;
        EXPECT_EQ(Call(142, request), c.rows.size());
        const auto* ids = static_cast<const cNDS_ID_Store*>(store.GetTyped());
        ASSERT_NE(ids, nullptr);
        std::vector<uint32_t> rows;
        for (int32_t i = 0; ids->IsValidRow(i); ++i)
            rows.push_back(ids->GetID(i) & 0xFFFFu);
        EXPECT_EQ(rows, c.rows);
    }
    // Without a store the list is not made.
    cNDS_FieldRequest bare;
    EXPECT_EQ(Call(142, bare), 0u);
}

TEST_F(MatchTeamFieldsTest, PlacingBadgeOfEachPlace)
{
    struct Case
    {
        int32_t placing;
        uint32_t answer;
        uint32_t texture;
    };
    const Case cases[] = {
        {0, 1, Texture(73)}, {1, 1, Texture(74)}, {2, 1, Texture(75)}, {-2, 1, Texture(98)},
        {3, 1, Texture(0)},
        // Unplaced: the item keeps the badge it shows.
        {-1, 0, cNDS_CallbackData::kDefaultTexture},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.placing);
        Place({c.placing});
        cNDS_FieldRequest request;
        request.m_InID = TeamRow(1);
        EXPECT_EQ(Call(178, request), c.answer);
        // The badge's id is the answer; the item shows it once the UI holds that texture.
        EXPECT_EQ(request.m_OutID, c.answer == 1 ? c.texture : TeamRow(1));
        if (c.answer == 0)
        {
            EXPECT_EQ(request.m_TextureID, cNDS_CallbackData::kDefaultTexture);
        }
    }
}

TEST_F(MatchTeamFieldsTest, NamesPastSixteenCodePointsAreCut)
{
    struct Case
    {
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
        {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP..."},
        // Sixteen code points in seventeen bytes are whole; the seventeenth is never split.
        {"ABCDEFGHIJKLMNO\xC3\xA9", "ABCDEFGHIJKLMNO\xC3\xA9"},
        {"ABCDEFGHIJKLMNO\xC3\xA9Z", "ABCDEFGHIJKLMNO\xC3\xA9..."},
        {"ABCDEFGHIJKLMNOP\xE2\x82\xAC", "ABCDEFGHIJKLMNOP..."},
        // A broken sequence ends the name where it starts.
        {"ABC\xE2\x82", "ABC..."},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(CutPlayerName(XString(c.name)), c.shown) << c.name;

    // Through the row's player name: the lobby's local player of the team's slot.
    HuxPtr<NetSetup> lobby(new NetSetup);
    lobby->AddLocalPlayer("ABCDEFGHIJKLMNOPQ");
    cNDS_FieldRequest request;
    request.m_InID = TeamRow(1);
    EXPECT_EQ(Call(360, request), 1u);
    EXPECT_STREQ(request.m_Text.GetBuffer(), "ABCDEFGHIJKLMNOP...");
}

TEST_F(MatchTeamFieldsTest, RoundsWonAndTheLocalSlot)
{
    HuxPtr<NUI_Cache> cache = MakeCache();
    ASSERT_TRUE(cache);
    cache->SetRoundsWon(2, 3);
    cNDS_FieldRequest won;
    won.m_InID = TeamRow(3);
    EXPECT_EQ(Call(477, won), 1u);
    EXPECT_EQ(won.m_Value, 3);
    EXPECT_STREQ(won.m_Text.GetBuffer(), "3");

    // A player in no local slot: -1 and a team id of index 0.
    cNDS_FieldRequest slot;
    slot.m_InID = TeamRow(1);
    EXPECT_EQ(Call(568, slot), 1u);
    EXPECT_EQ(slot.m_Value, -1);
    EXPECT_EQ(slot.m_OutID, TeamRow(0));
}
} // namespace
