// The lobby's offline half: the local players and their names, their own options and how they
// move when one leaves, the option table's reads and writes, and a scheme written into the table
// read back the way the match builders read it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Schemes/SchemeTestKit.h"
#include "HuxScript/Datum.h"
#include "../Match/Harness/SeatedUsersKit.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Schemes/Scheme.h"
#include "Skurls/Schemes/SchemeOptions.h"
#include "XBase/HuxPtr.h"

namespace
{
// Exercises an offline NetSetup: each test gets a fresh lobby with option table 1 selected, seats
// players and reads names and options back. An option is reached by key and holds the index of a
// choice, which is distinct from the value or name that choice stands for. A player's own options
// sit under keys worked out from the seat number, so removing a player brings the later ones'
// names and options down a seat together. The scheme option maps and the primary user live outside
// the lobby, so tests that set them clear them again at their end.
class NetSetupLobbyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lobby = new NetSetup;
        lobby->SetOptionTable(1);
    }
    void TearDown() override { lobby.Reset(); }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (uint32_t i = 0; i < lobby->GetNumPlayers(); ++i)
            names.emplace_back(static_cast<const char*>(lobby->GetPlayerName(int32_t(i))));
        return names;
    }

    HuxPtr<NetSetup> lobby;
};

TEST_F(NetSetupLobbyTest, DefaultNamesTakeTheLowestFreeNumberAndAFifthPlayerFindsNoSeat)
{
    // '+' a human, 'c' a computer, digits remove that seat.
    struct Case
    {
        const char* steps;
        std::vector<std::string> names;
        int32_t lastAnswer;
    };
    const Case cases[] = {
        {"+", {"Player2"}, 0},
        {"+c", {"Player2", "CPU3"}, 1},
        {"+c0c", {"CPU3", "CPU2"}, 1},
        {"+c0+", {"CPU3", "Player2"}, 1},
        {"++++", {"Player2", "Player3", "Player4", "Player5"}, 3},
        {"++++c", {"Player2", "Player3", "Player4", "Player5"}, -1},
        {"+cc1c", {"Player2", "CPU4", "CPU3"}, 2},
    };
    // Humans and computers draw from one run of numbers that starts at 2. For "+cc1c" the seats
    // become Player2, CPU3, CPU4; removing seat 1 leaves Player2, CPU4 and frees 3, so the last
    // computer is CPU3 in seat 2, and 2 is the answer. Names therefore need not follow seat order.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.steps);
        lobby->ClearLocalPlayers();
        // Starts at a value no case expects, so a script that added nobody could not pass by
        // chance. Removals leave it alone, and it ends as the answer of the last add.
        int32_t answer = -2;
        for (const char* step = c.steps; *step != 0; ++step)
        {
            if (*step == '+')
                answer = lobby->AddLocalPlayer("");
            else if (*step == 'c')
                answer = lobby->AddLocalAIPlayer();
            else
                lobby->RemoveLocalPlayer(*step - '0');
        }
        EXPECT_EQ(Names(), c.names);
        EXPECT_EQ(answer, c.lastAnswer);
    }
}

TEST_F(NetSetupLobbyTest, AGivenNameIsKeptAndOnlyComputerPlayersCountAsComputers)
{
    ASSERT_EQ(lobby->AddLocalPlayer("Ann"), 0);
    ASSERT_EQ(lobby->AddLocalAIPlayer(), 1);
    // A given name uses up no number: the computer in seat 1 is CPU2 here, while behind a
    // default-named Player2 it would be CPU3.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ann", "CPU2"}));
    EXPECT_FALSE(lobby->IsPlayerAI(0));
    EXPECT_TRUE(lobby->IsPlayerAI(1));
    EXPECT_FALSE(lobby->IsPlayerAI(2));
}

TEST_F(NetSetupLobbyTest, APlayersOwnOptionsStartAtTheirDefaultsAndMoveDownWithTheirPlayer)
{
    lobby->AddLocalPlayer("A");
    lobby->AddLocalAIPlayer();
    lobby->AddLocalAIPlayer();
    EXPECT_EQ(lobby->GetOptionChoiceCount(lobby->GetPlayerAILevelKey(1)), 5u);
    EXPECT_EQ(lobby->GetOption(lobby->GetPlayerAILevelKey(1)), 2); // "3"
    EXPECT_EQ(lobby->GetOptionValue(lobby->GetPlayerSkurlCountKey(1)), 4u);
    EXPECT_EQ(lobby->GetOptionValue(lobby->GetPlayerOptionKey(2)), 3u); // its own colour
    // Choice names run one ahead of the index: choice 3 reads "4", just as AI level choice 2 reads
    // "3".
    EXPECT_EQ(lobby->GetOptionChoiceName(lobby->GetPlayerOptionKey(2), 3), "4");

    // Moved off the default of 2, so the 4 found in seat 1 after the removal can only have come
    // down with this player. The team name serves the same end.
    lobby->SetOption(lobby->GetPlayerAILevelKey(2), 4);
    UserTeam team;
    team.SetTeamName(XString("Reds"));
    lobby->SetPlayerUserTeam(2, 0, &team);
    lobby->RemoveLocalPlayer(1);

    ASSERT_EQ(lobby->GetNumPlayers(), 2u);
    EXPECT_EQ(lobby->GetPlayerName(1), "CPU3");
    EXPECT_EQ(lobby->GetOption(lobby->GetPlayerAILevelKey(1)), 4);
    EXPECT_EQ(lobby->GetPlayerUserTeam(1, 0).GetDisplayTeamName(), "Reds");
    EXPECT_EQ(lobby->GetOptionChoiceName(lobby->GetPlayerTeamOptionKey(1), 0), "Reds");
    EXPECT_TRUE(lobby->IsPlayerAI(1));
    // The seat left behind holds nothing.
    EXPECT_EQ(lobby->GetPlayerAILevelKey(2), NetSetup::kNoOption);
    // The key accessor already answers kNoOption for an empty seat, so the key is worked out by
    // hand from the base and the per-seat stride. This shows that the option itself is gone, not
    // just the way to its key.
    EXPECT_EQ(lobby->GetOption(NetSetup::kPlayerOptionKeyBase + 2 * NetSetup::kPlayerOptionKeys + 1),
              NetSetup::kNoOption);
    EXPECT_EQ(lobby->GetPlayerName(2), "");
}

TEST_F(NetSetupLobbyTest, SelectingAChoiceStaysInsideTheOptionAndThePlayerCountAboveTheSeated)
{
    for (int i = 0; i < 3; ++i)
        lobby->AddLocalPlayer("");
    struct Case
    {
        int32_t key;
        int32_t choice;
        int32_t selected;
    };
    const Case cases[] = {
        {NetSetup::kNumPlayersOption, 0, 1},  // three seated: never "2"
        {NetSetup::kNumPlayersOption, 3, 3},  // "5"
        {NetSetup::kNumPlayersOption, 40, 4}, // "6", the last
        {NetSetup::kSchemeChangedOption, 1, 1},
        {NetSetup::kSchemeChangedOption, -3, 0},
        {9999, 1, NetSetup::kNoOption}, // missing: nothing
    };
    // The cases share one lobby, so their order matters. The scheme-changed option stands at 1
    // when -3 arrives, and reading 0 afterwards proves the choice was clamped rather than ignored.
    // For the player count, index 0 means "2", so three seated players raise the lowest choice to
    // index 1.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key * 100 + c.choice);
        lobby->SetOption(c.key, c.choice);
        EXPECT_EQ(lobby->GetOption(c.key), c.selected);
    }
}

TEST_F(NetSetupLobbyTest, MissingOptionsAnswerTheirPlaceholdersAndTheTablesAreApart)
{
    EXPECT_EQ(lobby->GetOption(12), NetSetup::kNoOption);
    EXPECT_EQ(lobby->GetOptionValue(12), 0u);
    EXPECT_EQ(lobby->GetOptionChoiceCount(12), 0u);
    EXPECT_EQ(lobby->GetOptionChoiceName(12, 0), " ");
    EXPECT_EQ(lobby->GetOptionChoiceName(47, 7), " ");
    EXPECT_EQ(lobby->GetSchemeWeapon(0), NetSetup::kNoSchemeWeapon);
    EXPECT_EQ(lobby->GetPlayerAILevelKey(0), NetSetup::kNoOption);

    // A value written into one table is not the other's, and changes the table's mark once.
    lobby->GetCurrentTable().TakeChanged();
    lobby->SetOptionValue(7, 1234);
    EXPECT_TRUE(lobby->GetCurrentTable().TakeChanged());
    lobby->SetOptionValue(7, 1234);
    // The TakeChanged before it cleared the mark, and writing the 1234 already held does not set
    // it again. Only a write that alters a value counts as a change.
    EXPECT_FALSE(lobby->GetCurrentTable().TakeChanged());
    EXPECT_EQ(lobby->GetOptionValue(7), 1234u);
    lobby->SetOptionTable(0);
    EXPECT_EQ(lobby->GetOptionValue(7), 0u);
    lobby->SetOptionTable(1);
    lobby->ResetOfflineOptions();
    EXPECT_EQ(lobby->GetOptionValue(7), 0u);

    // The stand-in answered while no lobby exists has no options at all.
    lobby.Reset();
    EXPECT_EQ(NetSetup::GetLobby().GetOption(NetSetup::kNumPlayersOption), NetSetup::kNoOption);
}

TEST_F(NetSetupLobbyTest, ASchemeWrittenIntoTheTableReadsBackAsTheMatchBuildersReadIt)
{
    SchemeTestKit::ScriptsMount mount{SchemeTestKit::BundleScripts()};
    // The option maps outlive a test, so any left loaded are dropped before loading, and dropped
    // again at the end to let the next test start without them.
    SchemeOptions::Unload();
    SchemeOptions::Load();
    HuxPtr<HuxScript::Datum> tree = HuxScript::Datum::Load("scripts:/Scripts/Schemes/Pro.txt");
    ASSERT_TRUE(tree);
    const Scheme scheme(HuxPlatform::Gamer(), tree, Scheme::kKind_Working, 0, Scheme::kId_BuiltIn);

    lobby->SetOptionsFromScheme(scheme);
    EXPECT_EQ(lobby->GetOptionChoiceName(NetSetup::kSchemeNameOption, lobby->GetOption(NetSetup::kSchemeNameOption)),
              scheme.GetDisplayName());
    uint32_t mirrored = 0;
    for (uint32_t m = 0; m < kMappingCount; ++m)
    {
        const SchemeOptionMapping mapping = static_cast<SchemeOptionMapping>(m);
        const int32_t key = NetSetup::GetSchemeOptionKey(mapping);
        if (key == NetSetup::kNoOption)
            continue;
        ++mirrored;
        SCOPED_TRACE(SchemeOptions::GetMappingName(m));
        // The table holds a choice index and the scheme a value, so the index is turned back into
        // a value before the two are compared.
        EXPECT_EQ(SchemeOptions::GetValueAt(mapping, lobby->GetOption(key)), scheme.GetOption(mapping));
    }
    // The loop skips mappings that have no key; without this count it would still pass if every
    // one were skipped.
    EXPECT_EQ(mirrored, 40u);
    // Every equipment the scheme lists travels packed in the weapons option.
    uint32_t listed = 0;
    for (uint32_t equip = 0; equip < 51; ++equip)
    {
        const HuxScript::Datum* entry = scheme.FindEquipment(GetEquipName(equip));
        if (entry == nullptr)
            continue;
        ++listed;
        // The low byte of the packed number is the ammo. The mask removes whatever is packed above
        // it, and the comparison is made as text because the entry is read as text.
        const uint32_t packed = lobby->GetSchemeWeapon(equip);
        const HuxScript::Datum* ammo = entry->Find("ammo");
        if (ammo != nullptr)
        {
            EXPECT_EQ(std::to_string(packed & 0xFFu), std::string(ammo->GetValueText())) << GetEquipName(equip);
        }
    }
    EXPECT_GT(listed, 0u);
    // Another table keeps none of it.
    lobby->SetOptionTable(0);
    // Key 10 holds the turn time, one of the options just written into table 1.
    EXPECT_EQ(lobby->GetOption(10), NetSetup::kNoOption);
    SchemeOptions::Unload();
}
TEST_F(NetSetupLobbyTest, QuickOptionsWrittenBeforeTheOptionMapsLoadAreMadeWhenTheyLoad)
{
    SchemeTestKit::ScriptsMount mount{SchemeTestKit::BundleScripts()};
    SchemeOptions::Unload();
    HuxPtr<HuxScript::Datum> tree = HuxScript::Datum::Load("scripts:/Scripts/Schemes/Pro.txt");
    ASSERT_TRUE(tree);
    const Scheme scheme(HuxPlatform::Gamer(), tree, Scheme::kKind_Working, 0, Scheme::kId_BuiltIn);
    lobby->SetOptionsFromScheme(scheme);
    EXPECT_EQ(lobby->GetOptionChoiceCount(10), 0u) << "no map, no choices";

    SchemeOptions::Load();
    // Written again to the same lobby: the first write left option 10 without choices, and that
    // must not keep it from getting them once the maps are loaded.
    lobby->SetOptionsFromScheme(scheme);
    ASSERT_GT(lobby->GetOptionChoiceCount(10), 1u);
    EXPECT_EQ(SchemeOptions::GetValueAt(kMapping_TurnTime, lobby->GetOption(10)), scheme.GetOption(kMapping_TurnTime));
    SchemeOptions::Unload();
}
TEST_F(NetSetupLobbyTest, AnEmptyLobbySeatsThePrimaryUsersPlayerFirst)
{
    MatchHarness::SeatedUsers users;
    MatchHarness::SeatedUsers::Seat(0, GamerSibling(), UserMan::kNoPlayer);
    UserMan::SetPrimaryUser(0);
    lobby->UpdateEveryFrame(0.0f);
    EXPECT_EQ(lobby->GetNumPlayers(), 0u) << "a primary user without a gamer has no player yet";

    MatchHarness::SeatedUsers::Seat(0, GamerSibling(HuxPlatform::Gamer(77, 0, "Ann"), 0), UserMan::kNoPlayer);
    lobby->UpdateEveryFrame(0.0f);
    // The second frame finds a player seated and must add nothing, or Ann would be listed twice.
    lobby->UpdateEveryFrame(0.0f);
    EXPECT_EQ(Names(), std::vector<std::string>({"Ann"}));
    EXPECT_FALSE(lobby->IsPlayerAI(0));
    // The set-up's added players follow it.
    lobby->AddLocalAIPlayer();
    EXPECT_EQ(Names(), std::vector<std::string>({"Ann", "CPU2"}));
    // A lobby emptied (the local game closed) seats it again; one with players is left alone.
    lobby->RemoveLocalPlayer(0);
    lobby->UpdateEveryFrame(0.0f);
    EXPECT_EQ(Names(), std::vector<std::string>({"CPU2"}));
    lobby->ClearLocalPlayers();
    lobby->UpdateEveryFrame(0.0f);
    EXPECT_EQ(Names(), std::vector<std::string>({"Ann"}));
    // The primary user is not part of the lobby and would otherwise carry over into later tests.
    UserMan::SetPrimaryUser(UserMan::kNoUser);
}
} // namespace
