// The local match set-up's fields over a lobby made by class and the booted users: adding and
// removing players with their teams and users, the colour, count and skill rows, the quick
// scheme options, and what an online match or a row outside the lists leaves alone.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../../../../../../ui/UiTextureKit.h"
#include "../Landscape/LandscapeKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "FrontEndUsersKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/LocalMatchFields.h"
#include "Skurls/DataFields/LocalPlayerFields.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/RLGRules.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Schemes/Scheme.h"
#include "Skurls/Schemes/SchemeList.h"
#include "Skurls/Schemes/SchemeOptions.h"
#include "WorldSystem/Driver/WS_System.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Items/cIP2_2DP.h"

namespace
{
class PlainItem : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return 7001; }
};

// A lobby the test can turn online, and whose stored choices it can put anywhere.
class SwitchableLobby final : public NetSetup
{
public:
    bool IsOnline() const override { return online; }
    void StoreChoice(int32_t key, int32_t choice)
    {
        if (LobbyOption* option = FindOption(key))
            option->selected = choice;
    }
    bool online = false;
};

// The type numbers are filled when the type system is first made.
const XID_TypeNumbers& Types()
{
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers;
}
uint32_t Player(uint32_t n)
{
    return uint32_t(Types().GAME_OFFLINE_LOBBY_USER) << 16 | n;
}
uint32_t Choice(uint32_t n)
{
    return uint32_t(Types().GAME_LOBBY_OPTION) << 16 | n;
}
uint32_t SchemeRow(uint32_t n)
{
    return uint32_t(Types().GAME_SCHEME) << 16 | n;
}

class LocalMatchFieldsTest : public FrontEndUsers<SwitchableLobby>
{
protected:
    void SetUp() override
    {
        FrontEndUsers::SetUp();
        // The rows' items: a row's parent names the player (skill), its parent's parent too
        // (colour and count).
        row.SetParent(&list);
        list.SetParent(&panel);
    }
    void TearDown() override
    {
        if (WS_System* world = WS_System::GetInstance())
            world->SetFortMode(false);
        for (int32_t user : cache->LocalUsers)
            if (user >= 0 && static_cast<uint32_t>(user) != primary)
                UserMan::RemoveUser(static_cast<uint32_t>(user));
        row.SetParent(nullptr);
        list.SetParent(nullptr);
        FrontEndUsers::TearDown();
    }
    void AddTeams(const std::vector<const char*>& names)
    {
        for (const char* name : names)
        {
            UserTeam team;
            team.SetTeamName(name);
            team.GetRewards().Set(0, "Rank5");
            team.SetOwner(primary);
            UserTeamMan::GetInstance()->AddTeam(team);
        }
    }
    uint32_t Call(uint32_t index, cNDS_FieldRequest& request)
    {
        const cNDS_FieldCallback field = FieldCallback(&RegisterLocalMatchFields, index);
        EXPECT_NE(field, nullptr) << index;
        return field != nullptr ? field(&request) : 0u;
    }
    uint32_t Press(uint32_t index, uint32_t context = 0)
    {
        cNDS_FieldRequest request;
        request.m_InID = context;
        request.m_bSet = true;
        return Call(index, request);
    }
    // A row request under the player's panel.
    cNDS_FieldRequest RowRequest(uint32_t player, uint32_t context, bool set)
    {
        panel.SetValue(Player(player));
        list.SetValue(Player(player));
        cNDS_FieldRequest request;
        request.m_pItem = &row;
        request.m_InID = context;
        request.m_bSet = set;
        return request;
    }
    std::string Team(int32_t player) const
    {
        return static_cast<const char*>(lobby->GetPlayerUserTeam(player, 0).GetDisplayTeamName());
    }

    PlainItem panel, list, row;
};

TEST_F(LocalMatchFieldsTest, AddedPlayersStepPastTakenTeamsGetUsersAndAFullLobbyStops)
{
    AddTeams({"Reds", "Blues"});
    ASSERT_EQ(Press(241), 1u);
    ASSERT_EQ(Press(242), 1u);
    ASSERT_EQ(Press(241), 1u);
    ASSERT_EQ(lobby->GetNumPlayers(), 3u);
    // Player 1 steps past player 0's Reds; player 2 past Reds, then past Blues back to Reds.
    EXPECT_EQ(Team(0), "Reds");
    EXPECT_EQ(Team(1), "Blues");
    EXPECT_EQ(Team(2), "Reds");
    EXPECT_FALSE(lobby->GetPlayerUserTeam(1, 0).GetRewards().Contains("Rank5")) << "the copy's rewards are cleared";
    EXPECT_TRUE(lobby->IsPlayerAI(1));
    for (uint32_t seat = 0; seat < 3; ++seat)
    {
        SCOPED_TRACE(seat);
        ASSERT_GE(cache->LocalUsers[seat], 0);
        EXPECT_EQ(UserMan::GetUserPlayerIndex(uint32_t(cache->LocalUsers[seat])), seat);
    }
    EXPECT_TRUE(UserMan::IsGuestUser(uint32_t(cache->LocalUsers[0])));
    EXPECT_FALSE(UserMan::IsGuestUser(uint32_t(cache->LocalUsers[1])));

    ASSERT_EQ(Press(242), 1u);
    const int32_t fourth = cache->LocalUsers[3];
    // A fifth finds no seat: no user, no player -1.
    EXPECT_EQ(Press(241), 1u);
    EXPECT_EQ(Press(242), 1u);
    EXPECT_EQ(lobby->GetNumPlayers(), 4u);
    EXPECT_EQ(cache->LocalUsers[3], fourth);
}

TEST_F(LocalMatchFieldsTest, AUserWithoutTeamsSeatsTheDefaultTeam)
{
    ASSERT_EQ(Press(241), 1u);
    ASSERT_EQ(Press(241), 1u);
    ASSERT_EQ(lobby->GetNumPlayers(), 2u);
    EXPECT_EQ(Team(1), Team(0));
}

TEST_F(LocalMatchFieldsTest, RemovingAPlayerMovesTheLaterUsersDown)
{
    AddTeams({"Reds"});
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Press(242), 1u);
    const int32_t third = cache->LocalUsers[2];
    EXPECT_EQ(Press(397, Player(0)), 1u) << "index 0 removes nothing";
    EXPECT_EQ(lobby->GetNumPlayers(), 3u);
    EXPECT_EQ(Press(397, Player(2)), 1u);
    ASSERT_EQ(lobby->GetNumPlayers(), 2u);
    EXPECT_EQ(lobby->GetPlayerName(1), "CPU4");
    EXPECT_EQ(cache->LocalUsers[1], third);
    EXPECT_EQ(cache->LocalUsers[2], NUI_Cache::kNoUser);
    EXPECT_EQ(cache->LocalUserSlotValues[1], -1);
    EXPECT_EQ(UserMan::GetUserPlayerIndex(uint32_t(third)), 1u);
}

// The primary user's own seat is not removed (its user would stay and the guest moved into its
// slot would never be released); a user moved down with no seat keeps having none.
TEST_F(LocalMatchFieldsTest, RemovingKeepsThePrimarysSeatAndASeatlessUserStaysUnseated)
{
    AddTeams({"Reds"});
    ASSERT_EQ(lobby->AddLocalPlayer("Host"), 0);
    cache->LocalUsers[0] = static_cast<int32_t>(primary);
    UserMan::SetUserPlayerIndex(primary, 0);
    ASSERT_EQ(Press(242), 1u);
    ASSERT_EQ(Press(242), 1u);
    const int32_t second = cache->LocalUsers[1], third = cache->LocalUsers[2];
    ASSERT_GE(third, 0);

    EXPECT_EQ(Press(397, Player(1)), 1u);
    EXPECT_EQ(lobby->GetNumPlayers(), 3u);
    EXPECT_EQ(lobby->GetPlayerName(0), "Host");
    EXPECT_EQ(cache->LocalUsers[0], static_cast<int32_t>(primary));

    UserMan::SetUserPlayerIndex(uint32_t(third), UserMan::kNoPlayer);
    EXPECT_EQ(Press(397, Player(2)), 1u);
    ASSERT_EQ(lobby->GetNumPlayers(), 2u);
    EXPECT_NE(cache->LocalUsers[1], second);
    EXPECT_EQ(cache->LocalUsers[1], third);
    EXPECT_EQ(UserMan::GetUserPlayerIndex(uint32_t(third)), UserMan::kNoPlayer);
}

TEST_F(LocalMatchFieldsTest, FortColoursFoldIntoTheTwoRowsAndCountsAreTheirChoices)
{
    ASSERT_NE(WS_System::GetInstance(), nullptr);
    lobby->AddLocalAIPlayer();
    lobby->AddLocalAIPlayer();
    lobby->AddLocalAIPlayer();
    lobby->AddLocalAIPlayer();
    WS_System::GetInstance()->SetFortMode(true);
    // Seat n's own colour is n: Green (2) becomes Blue (1), Purple (3) Red (0).
    const struct
    {
        uint32_t player;
        int32_t shown;
        const char* text;
    } cases[] = {{3, 1, "Gui.Colour.Blue"}, {4, 0, "Gui.Colour.Red"}, {2, 1, "Gui.Colour.Blue"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.player);
        cNDS_Store store;
        cNDS_FieldRequest rows = RowRequest(c.player, 0, false);
        rows.m_pStore = &store;
        EXPECT_EQ(Call(325, rows), 2u);
        EXPECT_EQ(lobby->GetOption(lobby->GetPlayerOptionKey(int32_t(c.player) - 1)), c.shown);
        cNDS_FieldRequest value;
        value.m_InID = Player(c.player);
        EXPECT_EQ(Call(326, value), 1u);
        EXPECT_STREQ(value.m_TextID.GetBuffer(), c.text);
        EXPECT_EQ(value.m_OutID, Choice(uint32_t(c.shown) + 1));
    }
    // Picking a row sets the row player's colour.
    cNDS_FieldRequest pick = RowRequest(1, Choice(2), true);
    EXPECT_EQ(Call(326, pick), 1u);
    EXPECT_EQ(lobby->GetOption(lobby->GetPlayerOptionKey(0)), 1);

    cNDS_Store store;
    cNDS_FieldRequest counts = RowRequest(2, 0, false);
    counts.m_pStore = &store;
    EXPECT_EQ(Call(323, counts), 4u);
    EXPECT_EQ(static_cast<const cNDS_ID_Store*>(store.GetTyped())->m_SelectedRow, 3);
    cNDS_FieldRequest two = RowRequest(2, Choice(2), true);
    EXPECT_EQ(Call(324, two), 1u);
    EXPECT_EQ(lobby->GetOptionValue(lobby->GetPlayerSkurlCountKey(1)), 2u);
    EXPECT_STREQ(two.m_Text.GetBuffer(), "2");
}

TEST_F(LocalMatchFieldsTest, SkillRowsOutsideTheFiveShowTheDefaultIcon)
{
    // The icons as the UI resources hold them; the legendary one packed with others.
    std::unique_ptr<cRM_System> ui = UiTextureKit::OwnUi();
    ASSERT_NE(UiTextureKit::AddTexture("FE_Skill_VeryEasy", 8, 8, 308), nullptr);
    cRM_Texture* legendary = UiTextureKit::AddTexture("FE_Skill_Legendary", 8, 8, 312);
    ASSERT_NE(legendary, nullptr);
    legendary->SetTextureRect(0.5f, 0.0f, 0.75f, 1.0f);
    lobby->AddLocalAIPlayer();
    const struct
    {
        uint32_t row;
        bool set;
        const char* text;
        uint32_t texture;
        int32_t level;
        float left;
    } cases[] = {
        {1, false, "FE.AIDifficulty.VeryEasy", 308, 2, 0.0f},
        {5, true, "FE.AIDifficulty.Legendary", 312, 4, 0.5f},
        {6, true, "", 141, 4, 0.0f},
        {0, true, "", 141, 4, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        cNDS_FieldRequest request = RowRequest(1, Choice(c.row), c.set);
        EXPECT_EQ(Call(432, request), 1u);
        EXPECT_STREQ(request.m_TextID.GetBuffer(), c.text);
        // A shown skill leaves no placeholder text: the item would draw that over the skill's name.
        EXPECT_STREQ(request.m_Text.GetBuffer(), *c.text != '\0' ? "" : " ");
        EXPECT_EQ(request.m_TextureID & 0xFFFFu, c.texture);
        EXPECT_EQ(request.m_TextureRect[0], c.left);
        EXPECT_EQ(lobby->GetOption(lobby->GetPlayerAILevelKey(0)), c.level);
    }
    cNDS_FieldRequest shown;
    shown.m_InID = Player(1);
    EXPECT_EQ(Call(432, shown), 1u);
    EXPECT_STREQ(shown.m_TextID.GetBuffer(), "FE.AIDifficulty.Legendary");
    EXPECT_STREQ(shown.m_Text.GetBuffer(), "");
    EXPECT_EQ(shown.m_TextureRect[0], 0.5f);
    // An icon the resources lack shows the default one.
    cNDS_FieldRequest missing = RowRequest(1, Choice(3), false);
    EXPECT_EQ(Call(432, missing), 1u);
    EXPECT_STREQ(missing.m_TextID.GetBuffer(), "FE.AIDifficulty.Medium");
    EXPECT_EQ(missing.m_TextureID & 0xFFFFu, 141u);
    UiTextureKit::RemoveTextures({"FE_Skill_VeryEasy", "FE_Skill_Legendary"});
}

TEST_F(LocalMatchFieldsTest, APlayerRowPastItsOptionsChoicesChangesNothing)
{
    lobby->AddLocalAIPlayer();
    const struct
    {
        uint32_t index;
        int32_t key;
        uint32_t pastRow;
    } cases[] = {
        {324, lobby->GetPlayerSkurlCountKey(0), 5},
        {326, lobby->GetPlayerOptionKey(0), 5},
        {432, lobby->GetPlayerAILevelKey(0), 6},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        cNDS_FieldRequest first = RowRequest(1, Choice(1), true);
        Call(c.index, first);
        ASSERT_EQ(lobby->GetOption(c.key), 0);
        cNDS_FieldRequest past = RowRequest(1, Choice(c.pastRow), true);
        Call(c.index, past);
        EXPECT_EQ(lobby->GetOption(c.key), 0) << "no row of the screen's names that choice";
    }
}

TEST_F(LocalMatchFieldsTest, AnOnlineMatchLeavesTheLobbyAlone)
{
    AddTeams({"Reds"});
    lobby->online = true;
    for (uint32_t index : {241u, 242u, 308u, 319u, 320u, 323u, 325u, 431u, 432u, 297u})
    {
        SCOPED_TRACE(index);
        cNDS_FieldRequest request = RowRequest(1, Choice(1), true);
        EXPECT_EQ(Call(index, request), 1u);
    }
    EXPECT_EQ(lobby->GetNumPlayers(), 0u);
    EXPECT_EQ(lobby->GetOptionTable(), 0u) << "the online table stays selected";
}

TEST_F(LocalMatchFieldsTest, TheRoundCaptionAndThePlayerNames)
{
    cNDS_FieldRequest caption;
    EXPECT_EQ(Call(515, caption), 1u);
    EXPECT_STREQ(caption.m_Text.GetBuffer(), "Gui.Versus.Round 1");

    lobby->AddLocalPlayer("Ann");
    const struct
    {
        uint32_t context;
        const char* text;
    } cases[] = {{Player(1), "Ann"}, {Player(2), ""}, {Player(0), " "}, {Choice(1), " "}};
    for (const auto& c : cases)
    {
        cNDS_FieldRequest request;
        request.m_InID = c.context;
        EXPECT_EQ(CallField(&RegisterLocalPlayerFields, 239, &request), 1u);
        EXPECT_STREQ(request.m_Text.GetBuffer(), c.text);
    }
}

TEST_F(LocalMatchFieldsTest, QuickOptionRowsNeedTheirRowType)
{
    // No scheme written: the option is missing, its table is empty.
    cNDS_Store store;
    cNDS_FieldRequest rows;
    rows.m_pStore = &store;
    EXPECT_EQ(Call(297, rows), 0u);
    cNDS_FieldRequest wrong;
    wrong.m_bSet = true;
    wrong.m_InID = Player(1);
    EXPECT_EQ(Call(299, wrong), 0u);
    cNDS_FieldRequest rounds;
    rounds.m_bSet = true;
    rounds.m_InID = Choice(1);
    EXPECT_EQ(Call(306, rounds), 1u);
}
// The quick options and the scheme list over the shipped schemes and option maps, a lobby and
// four signed-in players (user 0 primary).
class LocalMatchSchemeFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SchemeList::SetCatalogue(&catalogue);
        SchemeList::SetStorage(&storage);
        SchemeList::Load();
        ASSERT_EQ(SchemeList::GetCount(), 3u);
        SchemeOptions::Unload();
        SchemeOptions::Load();
        lobby = new NetSetup;
    }
    void TearDown() override
    {
        lobby.Reset();
        SchemeOptions::Unload();
        SchemeTestKit::ShutdownSchemeList();
    }
    // A set on a value field or a choice table (the refilled tables answer their row count).
    uint32_t Press(uint32_t index, uint32_t context)
    {
        cNDS_Store store;
        cNDS_FieldRequest request;
        request.m_pStore = &store;
        request.m_InID = context;
        request.m_bSet = true;
        return CallField(&RegisterLocalMatchFields, index, &request);
    }

    SchemeTestKit::ScriptsMount mount{SchemeTestKit::BundleScripts()};
    SchemeTestKit::ManifestCatalogue catalogue;
    SchemeTestKit::MemoryStorage storage;
    SchemeTestKit::SignedInPlayers players;
    HuxPtr<NetSetup> lobby;
};

TEST_F(LocalMatchSchemeFieldsTest, AQuickOptionRowWritesItsValueAndARowPastTheChoicesWritesNothing)
{
    ASSERT_TRUE(SchemeList::SelectScheme(2));
    g_CurrentScheme.SetModified(false);
    // Nothing of the scheme is in the lobby yet: no option to take a row.
    const uint32_t turnTime = g_CurrentScheme.GetOption(kMapping_TurnTime);
    EXPECT_EQ(Press(302, Choice(1)), 1u);
    EXPECT_EQ(g_CurrentScheme.GetOption(kMapping_TurnTime), turnTime);
    EXPECT_FALSE(g_CurrentScheme.IsModified());
    EXPECT_EQ(lobby->GetOption(NetSetup::kSchemeChangedOption), 0);

    lobby->SetOptionTable(1);
    lobby->SetOptionsFromScheme(g_CurrentScheme);
    const struct
    {
        uint32_t index;
        int32_t key;
        SchemeOptionMapping mapping; // kMappingCount: a table, the scheme untouched
    } cases[] = {
        {301, 11, kMapping_RoundTimer},      {302, 10, kMapping_TurnTime},  {303, 12, kMapping_NumberOfRounds},
        {304, 18, kMapping_TeleportIn},      {305, 16, kMapping_SkurlHealth}, {297, 11, kMappingCount},
        {298, 10, kMappingCount},            {299, 18, kMappingCount},      {300, 16, kMappingCount},
        {306, 12, kMappingCount},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        const uint32_t count = lobby->GetOptionChoiceCount(c.key);
        ASSERT_GE(count, 2u);
        lobby->SetOption(c.key, 0);
        lobby->SetOption(NetSetup::kSchemeChangedOption, 0);
        g_CurrentScheme.SetModified(false);
        const uint32_t before = c.mapping < kMappingCount ? g_CurrentScheme.GetOption(c.mapping) : 0u;

        EXPECT_NE(Press(c.index, Choice(count + 1)), 0u);
        EXPECT_EQ(lobby->GetOption(c.key), 0);
        EXPECT_EQ(lobby->GetOption(NetSetup::kSchemeChangedOption), 0);
        EXPECT_FALSE(g_CurrentScheme.IsModified());
        if (c.mapping < kMappingCount)
        {
            EXPECT_EQ(g_CurrentScheme.GetOption(c.mapping), before);
        }

        // The last row is taken, and a value row writes its value into the scheme.
        EXPECT_NE(Press(c.index, Choice(count)), 0u);
        EXPECT_EQ(lobby->GetOption(c.key), int32_t(count) - 1);
        if (c.mapping < kMappingCount)
        {
            EXPECT_EQ(g_CurrentScheme.GetOption(c.mapping), SchemeOptions::GetValueAt(c.mapping, int32_t(count) - 1));
            EXPECT_EQ(lobby->GetOption(NetSetup::kSchemeChangedOption), 1);
        }
    }
}

TEST_F(LocalMatchSchemeFieldsTest, TheSchemeListSelectsTheCurrentSchemesOwnRow)
{
    // Another player's scheme is in the list but not among the rows.
    SchemeList::AddUserScheme(1, SchemeTestKit::Parse("Scheme = { Name = \"Theirs\"; TurnTime = \"60\"; }"));
    SchemeList::AddUserScheme(0, SchemeTestKit::Parse("Scheme = { Name = \"Mine\"; TurnTime = \"60\"; }"));
    ASSERT_EQ(SchemeList::GetCount(), 5u);
    ASSERT_EQ(SchemeList::GetScheme(4).GetDisplayName(), "Mine");
    lobby->SetOptionTable(1);
    const struct
    {
        uint32_t scheme;
        int32_t row;
    } cases[] = {{1, 1}, {4, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.scheme);
        lobby->SetOptionsFromScheme(SchemeList::GetScheme(c.scheme));
        cNDS_Store store;
        cNDS_FieldRequest request;
        request.m_pStore = &store;
        ASSERT_EQ(CallField(&RegisterLocalMatchFields, 321, &request), 4u);
        const auto* ids = static_cast<const cNDS_ID_Store*>(store.GetTyped());
        ASSERT_NE(ids, nullptr);
        EXPECT_EQ(ids->m_SelectedRow, c.row);
        EXPECT_EQ(ids->GetID(c.row), uint32_t(Types().GAME_SCHEME) << 16 | (c.scheme + 1));
    }
}
} // namespace

namespace
{
// A stored count past the four rows (an older lobby's, or a peer's) is put back on the last one,
// in the table and in the value the row shows.
TEST_F(LocalMatchFieldsTest, ACountPastTheRowsIsStoredBackAsTheLast)
{
    lobby->AddLocalAIPlayer();
    lobby->SetOptionTable(1);
    const int32_t key = lobby->GetPlayerSkurlCountKey(0);
    for (const char* field : {"table", "value"})
    {
        SCOPED_TRACE(field);
        lobby->StoreChoice(key, 4);
        ASSERT_EQ(lobby->GetOption(key), 4);
        cNDS_Store store;
        cNDS_FieldRequest rows = RowRequest(1, 0, false);
        rows.m_pStore = &store;
        cNDS_FieldRequest value;
        value.m_InID = Player(1);
        if (std::string(field) == "table")
        {
            EXPECT_EQ(Call(323, rows), 4u);
            EXPECT_EQ(static_cast<const cNDS_ID_Store*>(store.GetTyped())->m_SelectedRow, 3);
        }
        else
        {
            EXPECT_EQ(Call(324, value), 1u);
            EXPECT_STREQ(value.m_Text.GetBuffer(), "4");
            EXPECT_EQ(value.m_OutID, Choice(4));
        }
        EXPECT_EQ(lobby->GetOption(key), 3);
    }
}

// Built-in scheme names show translated in brackets; the current one shows " *" once one of its
// quick options changed, and picking a scheme clears that mark.
TEST_F(LocalMatchFieldsTest, SchemeNamesShowTheirKindAndTheChangedMark)
{
    GameTestKit::ScratchFolder folder;
    SchemeTestKit::ScriptsMount mount{folder.path};
    SchemeTestKit::ManifestCatalogue catalogue;
    SchemeList::SetCatalogue(&catalogue);
    SchemeTestKit::LoadBuiltInSchemes(folder, {"Classic", "Pro"});
    // The quick options take their choices from the shipped option maps.
    std::ifstream shipped(SchemeTestKit::BundleScripts() + "/Scripts/SchemeOptions_NX.txt", std::ios::binary);
    folder.Write("Scripts/SchemeOptions_NX.txt", std::string(std::istreambuf_iterator<char>(shipped), {}));
    SchemeOptions::Unload();
    SchemeOptions::Load();
    auto name = [this](uint32_t context, bool set)
    {
        cNDS_FieldRequest request;
        request.m_InID = context;
        request.m_bSet = set;
        EXPECT_EQ(Call(320, request), 1u);
        return std::string(request.m_Text.GetBuffer());
    };
    EXPECT_EQ(name(SchemeRow(1), true), "[Classic]");
    EXPECT_EQ(name(SchemeRow(2), false), "[Pro]");
    cNDS_FieldRequest turnTime;
    turnTime.m_InID = Choice(1);
    turnTime.m_bSet = true;
    ASSERT_EQ(Call(302, turnTime), 1u);
    EXPECT_EQ(name(SchemeRow(1), false), "Classic *");
    EXPECT_EQ(name(SchemeRow(2), false), "[Pro]");
    cNDS_FieldRequest current;
    EXPECT_EQ(Call(320, current), 1u);
    EXPECT_STREQ(current.m_Text.GetBuffer(), "Classic *");
    EXPECT_EQ(current.m_OutID, SchemeRow(1));

    EXPECT_EQ(name(SchemeRow(2), true), "[Pro]");
    EXPECT_EQ(name(SchemeRow(1), false), "[Classic]");
    EXPECT_EQ(name(SchemeRow(3), true), std::string(cNDS_FieldRequest().m_Text.GetBuffer()))
        << "a scheme past the list selects nothing and shows nothing";
    EXPECT_EQ(lobby->GetOptionChoiceName(NetSetup::kSchemeNameOption, 0), XString("Pro"));

    SchemeOptions::Unload();
    SchemeTestKit::ShutdownSchemeList();
}

// A new landscape is rolled only while the generator has nothing pending.
TEST_F(LocalMatchFieldsTest, ANewLandscapeWaitsWhileTheGeneratorIsBusy)
{
    LandscapeKit::BundleMounts mounts;
    LandscapeKit::Themes themes;
    LandscapeKit::FakeWorld world;
    GameVars::Create();
    RLGRules::GetCurrent() = RLGRules();
    RLGRules::GetCurrent().SetThemeName("china");
    HuxPtr<RandomLandscapeGenerator> generator =
        LandscapeKit::MakeByClassId<RandomLandscapeGenerator>(CLSID_RandomLandscapeGenerator);
    ASSERT_TRUE(generator);
    ASSERT_FALSE(generator->IsBusy());

    // A theme change is pending: the press queues nothing, so once the change is withdrawn the
    // generator has nothing to do.
    generator->SetPendingTheme("jungle");
    ASSERT_TRUE(generator->IsBusy());
    EXPECT_EQ(Press(308), 1u);
    generator->SetPendingTheme("china");
    EXPECT_FALSE(generator->IsBusy());

    EXPECT_EQ(Press(308), 1u);
    EXPECT_TRUE(generator->IsBusy()) << "an idle generator rolls the new landscape";
    EXPECT_STREQ(static_cast<const char*>(RLGRules::GetCurrent().GetWorldTheme()), "china");

    generator = nullptr;
    RLGRules::GetCurrent() = RLGRules();
    GameVars::Destroy();
}
} // namespace
