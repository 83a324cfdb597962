// The online lobby's fields over a lobby the test fills: the players' rows with their alliance,
// colour and team guards, the host's option rows, lists and read-only texts with what a commit
// writes into the current scheme, the scheme names and their marks, the weapons' packed
// settings, and the switches (private, ready) that only move one way or only while online.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../GameTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "FrontEndUsersKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/LobbyFields.h"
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
// A bare item, used twice by the fixture: `panel` carries the player's id as its value and `row`,
// its child, is what a request names as its item.
class PlainItem : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return 7001; }
};

// A lobby online or not as the test says, whose players' alliances live in the host table
// (key 100 + player) and whose stored choices the test can put anywhere.
class FakeLobby final : public NetSetup
{
public:
    bool IsOnline() const override { return online; }
    // Only the local player can be ready, so a field that asked about another player would be told
    // no whatever `ready` holds.
    bool IsPlayerReady(int32_t player) const override { return player == GetLocalPlayerIndex() && ready; }
    void ToggleReady() override
    {
        ready = !ready;
        // Counted apart from `ready`, since two toggles would leave the flag as it was while the
        // count still shows them.
        ++toggles;
    }
    int32_t GetPlayerAllianceKey(int32_t player) const override
    {
        // Player 0 has key 100 and player 2 key 102. The sign is tested before the cast, and a
        // player who is not seated gets `kNoOption` rather than a key.
        return player >= 0 && uint32_t(player) < GetNumPlayers() ? 100 + player : kNoOption;
    }
    void StoreChoice(int32_t key, int32_t choice)
    {
        // Writes the field of the option itself, so a test can leave a choice such as -1 there and
        // see how a lobby field copes with it. A key without an option is ignored.
        if (LobbyOption* option = FindOption(key))
            option->selected = choice;
    }
    bool online = true;
    bool ready = false;
    int toggles = 0;
};

const XID_TypeNumbers& Types()
{
    // The instance is asked for before the global is read, so the type numbers are taken after
    // anything its creation sets up.
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers;
}
uint32_t Id(uint16_t type, uint32_t index)
{
    // The type takes the high 16 bits and the index the low 16: type 2 with index 3 gives 0x20003.
    // An index above 0xFFFF would spill into the type.
    return uint32_t(type) << 16 | index;
}
uint32_t Choice(uint32_t n)
{
    // Row ids count from 1 while selected choices count from 0, so `Choice(2)` stands for selected
    // index 1 throughout these tests.
    return Id(Types().GAME_LOBBY_OPTION, n);
}
uint32_t Gamer(uint32_t n)
{
    // One-based like `Choice`: `Gamer(1)` is player 0, whose alliance key is 100.
    return Id(Types().GAME_GAMER_ID, n);
}

std::vector<LobbyOption::Choice> Named(const std::vector<std::pair<const char*, uint32_t>>& rows)
{
    // The order given is kept, because an option's `selected` is a position in this vector. The
    // value beside each name is separate from that position and may repeat.
    std::vector<LobbyOption::Choice> choices;
    for (const auto& row : rows)
        choices.push_back({XString(row.first), row.second});
    return choices;
}

class LobbyFieldsTest : public FrontEndUsers<FakeLobby>
{
protected:
    void SetUp() override
    {
        FrontEndUsers::SetUp();
        // A row request names `row`, but the player's id is put on `panel`, so the link must be
        // there before a field looks for the player.
        row.SetParent(&panel);
        lobby->SetOptionTable(0);
    }
    void TearDown() override
    {
        // The colour test turns fort mode on in a world shared through its singleton. Resetting it
        // here also covers a test that stopped early, so the next one does not start with two
        // colour rows.
        if (WS_System* world = WS_System::GetInstance())
            world->SetFortMode(false);
        row.SetParent(nullptr);
        FrontEndUsers::TearDown();
    }
    uint32_t Call(uint32_t index, cNDS_FieldRequest& request)
    {
        const cNDS_FieldCallback field = FieldCallback(&RegisterLobbyFields, index);
        // An `EXPECT` is used because the `ASSERT` macros return without a value and so need a
        // void function. A missing field therefore records a failure and answers 0.
        EXPECT_NE(field, nullptr) << index;
        return field != nullptr ? field(&request) : 0u;
    }
    // A request from an item in player n's row (1-based), about the context.
    cNDS_FieldRequest RowRequest(uint32_t player, uint32_t context, bool set, cNDS_Store* store = nullptr)
    {
        // The player lives on the shared panel, not in the request. Building a second row request
        // changes the player of the first, so each one must be called before the next is built.
        panel.SetValue(Gamer(player));
        cNDS_FieldRequest request;
        request.m_pItem = &row;
        request.m_InID = context;
        request.m_bSet = set;
        request.m_pStore = store;
        return request;
    }
    void SeatPlayers(uint32_t n)
    {
        for (uint32_t i = 0; i < n; ++i)
        {
            lobby->AddLocalPlayer("");
            // Five alliances are offered so that a stored 4 is a real choice of the option and
            // still lies above the highest alliance the fields allow. Keys start at 100 on each
            // call, so a second call in one test would write over the first players' options.
            lobby->GetCurrentTable().Put(100 + int32_t(i), Named({{"A1", 0}, {"A2", 1}, {"A3", 2}, {"A4", 3}, {"A5", 4}}));
        }
    }
    static int32_t Selected(const cNDS_Store& store)
    {
        // `GetTyped` is called on a non-const store, hence the cast. The result is taken to be an
        // id store without a check, so this suits only stores filled by list fields.
        const auto* ids = static_cast<const cNDS_ID_Store*>(const_cast<cNDS_Store&>(store).GetTyped());
        // -99 differs from the -1 and the row numbers used as choices here, so a store left
        // unfilled cannot pass for a selection.
        return ids != nullptr ? ids->m_SelectedRow : -99;
    }

    PlainItem panel, row;
};

TEST_F(LobbyFieldsTest, ThePlayersRowsTheCountAndTheLocalPlayer)
{
    SeatPlayers(3);
    cNDS_Store store;
    cNDS_FieldRequest list;
    list.m_pStore = &store;
    EXPECT_EQ(Call(173, list), 3u);
    const auto* ids = static_cast<const cNDS_ID_Store*>(store.GetTyped());
    ASSERT_NE(ids, nullptr);
    // Store rows count from 0 and player ids from 1, so the third row, row 2, holds `Gamer(3)`.
    EXPECT_EQ(ids->GetID(2), Gamer(3));

    cNDS_FieldRequest count;
    count.m_InID = 1234;
    EXPECT_EQ(Call(120, count), 0u) << "filled, yet the item keeps what it shows";
    EXPECT_STREQ(count.m_Text.GetBuffer(), "3");
    EXPECT_EQ(count.m_Value, 3);
    // The context id comes back unchanged although the answer is 0, so this field fills the
    // request without pointing it at another row.
    EXPECT_EQ(count.m_OutID, 1234u);

    cNDS_FieldRequest local;
    EXPECT_EQ(Call(251, local), 1u);
    EXPECT_EQ(local.m_OutID, Gamer(1));
    // The same seated player is still there; going offline alone makes the field answer 0 and give
    // no id.
    lobby->online = false;
    cNDS_FieldRequest offline;
    EXPECT_EQ(Call(251, offline), 0u);
    EXPECT_EQ(offline.m_OutID, 0u);
}

TEST_F(LobbyFieldsTest, AllianceAboveThreeOrMissingIsShownAndWrittenAsThree)
{
    SeatPlayers(2);
    const struct
    {
        int32_t stored;
        int32_t shown;
    } cases[] = {{0, 0}, {3, 3}, {4, 3}, {-1, 3}};
    // Choice 4 exists in the option ("A5") but is above the limit, and -1 names no choice. Both
    // must end as 3, while 3 itself must stay.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        for (const bool asList : {false, true})
        {
            // Stored again for each form, because the field called before has already written the
            // corrected value back. Without this the list form would start from 3 and prove
            // nothing for 4 and -1.
            lobby->StoreChoice(101, c.stored);
            cNDS_Store store;
            cNDS_FieldRequest request = asList ? RowRequest(2, 0, false, &store) : RowRequest(2, Gamer(2), false);
            if (asList)
            {
                // Four rows for five choices: the list stops at the highest alliance allowed, so
                // "A5" is never offered.
                EXPECT_EQ(Call(348, request), 4u);
                EXPECT_EQ(Selected(store), c.shown);
            }
            else
            {
                EXPECT_EQ(Call(116, request), 1u);
                // A shown alliance of 3 becomes `Choice(4)` with the text "A4", since both the id
                // and the name count from 1.
                EXPECT_EQ(request.m_OutID, Choice(uint32_t(c.shown) + 1));
                EXPECT_EQ(std::string(request.m_Text.GetBuffer()), "A" + std::to_string(c.shown + 1));
            }
            // Reading is enough to correct the option: after a stored 4 or -1 it now holds 3,
            // though no commit was made.
            EXPECT_EQ(lobby->GetOption(101), c.shown);
        }
    }
    // A pick in the drop-down sets the row player's alliance; without a row player it answers 0.
    cNDS_FieldRequest pick = RowRequest(2, Choice(2), true);
    EXPECT_EQ(Call(116, pick), 1u);
    EXPECT_EQ(lobby->GetOption(101), 1);
    // This request has no item, so there is no parent panel to give a player, even though its
    // choice is valid.
    cNDS_FieldRequest stray;
    stray.m_InID = Choice(1);
    stray.m_bSet = true;
    EXPECT_EQ(Call(116, stray), 0u);
    cNDS_Store store;
    cNDS_FieldRequest noPlayer;
    noPlayer.m_pStore = &store;
    EXPECT_EQ(Call(348, noPlayer), 0u);
}

TEST_F(LobbyFieldsTest, ColourChoicesWrapIntoTheRowsOfTheWorld)
{
    SeatPlayers(1);
    const int32_t key = lobby->GetPlayerOptionKey(0);
    const struct
    {
        bool forts;
        int32_t stored;
        int32_t shown;
        uint32_t rows;
    } cases[] = {
        {false, 1, 1, 4}, {false, 4, 0, 4}, {false, 5, 1, 4}, {false, -1, 3, 4},
        {true, 1, 1, 2},  {true, 2, 1, 2},  {true, 3, 0, 2},  {true, -1, 0, 2},
    };
    ASSERT_NE(WS_System::GetInstance(), nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.stored) + (c.forts ? " forts" : ""));
        // Set before the list is called, since the number of rows and the wrapping both depend on
        // the world's mode at that moment.
        WS_System::GetInstance()->SetFortMode(c.forts);
        lobby->StoreChoice(key, c.stored);
        cNDS_Store store;
        cNDS_FieldRequest list = RowRequest(1, 0, false, &store);
        EXPECT_EQ(Call(349, list), c.rows);
        EXPECT_EQ(Selected(store), c.shown);
        // As with alliances, listing writes the wrapped choice back, so a stored 5 without forts
        // is 1 afterwards.
        EXPECT_EQ(lobby->GetOption(key), c.shown);
    }
    // The value shows the colour as alpha, red, green, blue; a pick sets it.
    WS_System::GetInstance()->SetFortMode(false);
    cNDS_FieldRequest pick = RowRequest(1, Choice(3), true);
    EXPECT_EQ(Call(117, pick), 1u);
    EXPECT_EQ(lobby->GetOption(key), 2);
    // A commit leaves the text as a single space; the colour's number appears only when the field
    // is read, as the next request does.
    EXPECT_STREQ(pick.m_Text.GetBuffer(), " ");
    cNDS_FieldRequest shown = RowRequest(1, Gamer(1), false);
    EXPECT_EQ(Call(117, shown), 1u);
    EXPECT_EQ(shown.m_OutID, Choice(3));
    EXPECT_STREQ(shown.m_Text.GetBuffer(), "3");
    // The first byte is alpha, so the colour is shown fully opaque.
    EXPECT_EQ(shown.m_ColourCode[0], 255);
}

TEST_F(LobbyFieldsTest, APlayerLimitBelowTheSeatedPicksTheSeatedCount)
{
    SeatPlayers(3);
    // Choices 2, 3, 3, 5: a limit of 2 for three players takes the last choice of 3.
    lobby->GetCurrentTable().Put(NetSetup::kNumPlayersOption, Named({{"2", 2}, {"3", 3}, {"3b", 3}, {"5", 5}}));
    const struct
    {
        uint32_t row;
        int32_t selected;
    } cases[] = {{4, 3}, {1, 2}, {2, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.row);
        cNDS_FieldRequest request;
        request.m_InID = Choice(c.row);
        request.m_bSet = true;
        EXPECT_EQ(Call(205, request), 1u);
        EXPECT_EQ(lobby->GetOption(NetSetup::kNumPlayersOption), c.selected);
    }
    // No choice of three: the limit stays.
    lobby->GetCurrentTable().Put(NetSetup::kNumPlayersOption, Named({{"2", 2}, {"4", 4}}));
    // Starts on the limit of 4, so a refused pick, which leaves index 1, can be told from an
    // accepted one, which would give index 0.
    lobby->StoreChoice(NetSetup::kNumPlayersOption, 1);
    cNDS_FieldRequest request;
    request.m_InID = Choice(1);
    request.m_bSet = true;
    EXPECT_EQ(Call(205, request), 1u);
    EXPECT_EQ(lobby->GetOption(NetSetup::kNumPlayersOption), 1);
}

TEST_F(LobbyFieldsTest, PrivacyOnlyClosesAndReadyTogglesOnlyOnline)
{
    cNDS_FieldRequest shown;
    EXPECT_EQ(Call(123, shown), 1u);
    EXPECT_STREQ(shown.m_TextID.GetBuffer(), "FE.Multiplayer.Public");
    EXPECT_EQ(shown.m_Value, 1);
    // The second press checks that the field does not flip back: a lobby that is already private
    // stays so.
    for (int press = 0; press < 2; ++press)
    {
        cNDS_FieldRequest request;
        request.m_bSet = true;
        EXPECT_EQ(Call(123, request), 1u);
        EXPECT_STREQ(request.m_TextID.GetBuffer(), "FE.Multiplayer.Private");
        EXPECT_EQ(request.m_Value, 0);
        EXPECT_TRUE(lobby->IsPrivate());
    }
    // Called directly because `Call` takes a reference and cannot pass null. The field must answer
    // 1 without touching the request.
    EXPECT_EQ(FieldCallback(&RegisterLobbyFields, 123)(nullptr), 1u);

    SeatPlayers(1);
    // Offline runs first, as `toggles` adds up over both passes: it must still be 0 after the
    // first press and 1 after the second.
    for (const bool online : {false, true})
    {
        SCOPED_TRACE(online);
        lobby->online = online;
        cNDS_FieldRequest press;
        press.m_bSet = true;
        EXPECT_EQ(Call(128, press), 1u);
        EXPECT_EQ(lobby->toggles, online ? 1 : 0);
        // The text is the opposite of the state: once the press has made the player ready, it
        // reads NotReady while the value is 1.
        EXPECT_STREQ(press.m_TextID.GetBuffer(), online ? "FE.Multiplayer.NotReady" : "FE.Multiplayer.Ready");
        EXPECT_EQ(press.m_Value, online ? 1 : 0);
    }
}

TEST_F(LobbyFieldsTest, ReadOnlyOptionTextsNameTheirKeys)
{
    // The pairs are listed because the keys do not follow the field numbers by a fixed step: 572
    // reads key 15 but 573 reads 17, and 704 and 705 read 50 and 49.
    const struct
    {
        uint32_t index;
        int32_t key;
    } members[] = {{570, 13}, {571, 14}, {572, 15}, {573, 17}, {574, 19}, {575, 20}, {576, 21}, {577, 22}, {578, 23},
                   {579, 24}, {580, 26}, {581, 27}, {582, 28}, {583, 29}, {584, 30}, {585, 31}, {586, 32}, {587, 33},
                   {588, 34}, {589, 35}, {590, 36}, {591, 37}, {592, 38}, {593, 39}, {594, 40}, {595, 41}, {599, 42},
                   {600, 43}, {601, 44}, {602, 45}, {603, 46}, {704, 50}, {705, 49}, {709, 51}};
    // Every option is in place before the first field is called, each with a name of its own, so a
    // field that reads a neighbour's key shows the wrong text. The temporary string lives to the
    // end of the statement, long enough for `Named` to read its pointer.
    for (const auto& m : members)
        lobby->GetCurrentTable().Put(m.key, Named({{"zero", 0}, {("key" + std::to_string(m.key)).c_str(), 1}}));
    for (const auto& m : members)
    {
        SCOPED_TRACE(m.index);
        // The second choice is selected, so a field that showed the first one regardless would
        // give "zero" and fail.
        lobby->StoreChoice(m.key, 1);
        cNDS_FieldRequest request;
        EXPECT_EQ(Call(m.index, request), 1u);
        const std::string want = "key" + std::to_string(m.key);
        EXPECT_EQ(std::string(request.m_Text.GetBuffer()), want);
        EXPECT_EQ(std::string(request.m_TextID.GetBuffer()), want);
        EXPECT_EQ(request.m_OutID, Choice(2));
    }
    // A missing option shows " " with an id of index 0.
    lobby->GetCurrentTable().Clear();
    cNDS_FieldRequest missing;
    EXPECT_EQ(Call(570, missing), 1u);
    EXPECT_STREQ(missing.m_Text.GetBuffer(), " ");
    EXPECT_EQ(missing.m_OutID, Choice(0));
}

TEST_F(LobbyFieldsTest, ATeamPickSeatsTheUsersTeamAndTheListFollowsIt)
{
    for (const char* name : {"Reds", "Blues", "Greens"})
    {
        UserTeam team;
        team.SetTeamName(name);
        team.SetOwner(primary);
        UserTeamMan::GetInstance()->AddTeam(team);
    }
    SeatPlayers(2);
    const uint32_t count = UserTeamMan::GetInstance()->GetNumTeams();
    // The position is looked up rather than assumed, so the test holds whatever order the manager
    // keeps and whatever teams it already had.
    const uint32_t blues = UserTeamMan::GetInstance()->FindTeamIndex(primary, "Blues");
    ASSERT_LT(blues, count);
    // Team ids are one-based like the others, hence the added 1; the list's selected row below is
    // compared with the plain index.
    cNDS_FieldRequest pick = RowRequest(2, Id(Types().GAME_USER_TEAM, blues + 1), true);
    EXPECT_EQ(Call(347, pick), 1u);
    EXPECT_STREQ(pick.m_Text.GetBuffer(), "Blues");
    EXPECT_EQ(std::string(lobby->GetPlayerUserTeam(1, 0).GetDisplayTeamName()), "Blues");
    // The other seated player is checked too, so a pick that reached the wrong seat or both seats
    // would fail.
    EXPECT_NE(std::string(lobby->GetPlayerUserTeam(0, 0).GetDisplayTeamName()), "Blues");

    cNDS_Store store;
    cNDS_FieldRequest list = RowRequest(2, 0, false, &store);
    EXPECT_EQ(Call(346, list), count);
    EXPECT_EQ(Selected(store), int32_t(blues));
    cNDS_FieldRequest shown = RowRequest(2, Gamer(2), false);
    EXPECT_EQ(Call(347, shown), 1u);
    EXPECT_STREQ(shown.m_Text.GetBuffer(), "Blues");
    // A team row past the list shows nothing and seats nothing.
    cNDS_FieldRequest past = RowRequest(1, Id(Types().GAME_USER_TEAM, count + 1), true);
    EXPECT_EQ(Call(347, past), 1u);
    EXPECT_STREQ(past.m_Text.GetBuffer(), " ");
}

TEST_F(LobbyFieldsTest, TheRegistrarHasEightySevenFieldsAndReservedOnesAnswerZero)
{
    const std::vector<uint32_t> fields = RegisteredFields(&RegisterLobbyFields);
    EXPECT_EQ(fields.size(), 87u);
    // `Call` also fails when a number has no field, so this loop checks that the reserved fields
    // are registered as well as that they answer 0.
    for (const uint32_t index : {108u, 113u, 127u, 504u, 508u})
    {
        cNDS_FieldRequest request;
        EXPECT_EQ(Call(index, request), 0u) << index;
    }
}

// The option rows and lists over the shipped option maps and two built-in schemes.
class LobbySchemeFieldsTest : public LobbyFieldsTest
{
protected:
    void SetUp() override
    {
        LobbyFieldsTest::SetUp();
        // The order matters: the catalogue is given before the schemes are loaded, the option maps
        // are in place before a scheme is selected, and the lobby copies its options from the
        // current scheme last.
        SchemeList::SetCatalogue(&catalogue);
        SchemeTestKit::LoadBuiltInSchemes(folder, {"Classic", "Pro"});
        std::ifstream shipped(SchemeTestKit::BundleScripts() + "/Scripts/SchemeOptions_NX.txt", std::ios::binary);
        folder.Write("Scripts/SchemeOptions_NX.txt", std::string(std::istreambuf_iterator<char>(shipped), {}));
        // Unloading first drops maps left from before, so the load that follows reads the file
        // just written to the scratch folder.
        SchemeOptions::Unload();
        SchemeOptions::Load();
        ASSERT_TRUE(SchemeList::SelectScheme(0));
        lobby->SetOptionsFromScheme(g_CurrentScheme);
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so the catalogue handed to the scheme list still
        // exists while the list is shut down.
        SchemeOptions::Unload();
        SchemeTestKit::ShutdownSchemeList();
        LobbyFieldsTest::TearDown();
    }
    uint32_t Press(uint32_t index, uint32_t context, cNDS_FieldRequest* out = nullptr)
    {
        cNDS_FieldRequest request;
        request.m_InID = context;
        request.m_bSet = true;
        const uint32_t answer = Call(index, request);
        if (out != nullptr)
            *out = request;
        return answer;
    }

    // Declared before `mount`, which is built from its path. Members are destroyed in reverse
    // order, so the mount goes before the folder does.
    GameTestKit::ScratchFolder folder;
    SchemeTestKit::ScriptsMount mount{folder.path};
    SchemeTestKit::ManifestCatalogue catalogue;
};

// The option rows over the shipped schemes and option maps.
class LobbyShippedSchemeFieldsTest : public LobbyFieldsTest
{
protected:
    void SetUp() override
    {
        LobbyFieldsTest::SetUp();
        SchemeList::SetCatalogue(&catalogue);
        // Both the catalogue and the storage are handed over before `Load`, and as members they
        // outlive the shutdown in `TearDown`.
        SchemeList::SetStorage(&storage);
        SchemeList::Load();
        SchemeOptions::Unload();
        SchemeOptions::Load();
        ASSERT_TRUE(SchemeList::SelectScheme(2));
        lobby->SetOptionsFromScheme(g_CurrentScheme);
    }
    void TearDown() override
    {
        SchemeOptions::Unload();
        SchemeTestKit::ShutdownSchemeList();
        LobbyFieldsTest::TearDown();
    }
    uint32_t Press(uint32_t index, uint32_t context, cNDS_FieldRequest* out)
    {
        cNDS_FieldRequest request;
        request.m_InID = context;
        request.m_bSet = true;
        const uint32_t answer = Call(index, request);
        *out = request;
        return answer;
    }

    SchemeTestKit::ScriptsMount mount{SchemeTestKit::BundleScripts()};
    SchemeTestKit::ManifestCatalogue catalogue;
    SchemeTestKit::MemoryStorage storage;
};

TEST_F(LobbyShippedSchemeFieldsTest, OptionRowsWriteTheMapValueAndAChoicePastTheMapWritesZero)
{
    // `text` and `label` tell which of the two strings carries the choice's name. Field 207 gives
    // only the label and leaves "-" as its text, while 203 gives only the text.
    const struct
    {
        uint32_t index;
        int32_t key;
        SchemeOptionMapping mapping; // kMappingCount: no scheme update
        bool text;
        bool label;
    } cases[] = {
        {203, 10, kMapping_TurnTime, true, false},       {204, 11, kMapping_RoundTimer, true, true},
        {206, 12, kMapping_NumberOfRounds, true, false}, {207, 18, kMapping_TeleportIn, false, true},
        {556, 16, kMapping_SkurlHealth, true, true},     {119, 2, kMappingCount, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        const uint32_t count = lobby->GetOptionChoiceCount(c.key);
        ASSERT_GE(count, 2u);
        // Cleared for each row, so the 1 expected after the press can only come from this commit
        // and not from the row before.
        lobby->SetOption(NetSetup::kSchemeChangedOption, 0);
        cNDS_FieldRequest request;
        EXPECT_EQ(Press(c.index, Choice(2), &request), 1u);
        EXPECT_EQ(lobby->GetOption(c.key), 1);
        EXPECT_EQ(request.m_OutID, Choice(2));
        const std::string name = static_cast<const char*>(lobby->GetOptionChoiceName(c.key, 1));
        EXPECT_EQ(std::string(request.m_Text.GetBuffer()), c.text ? name : std::string("-"));
        EXPECT_EQ(std::string(request.m_TextID.GetBuffer()), c.label ? name : std::string(""));
        if (c.mapping == kMappingCount)
            continue;
        const uint32_t mapped = SchemeOptions::GetValueAt(c.mapping, 1);
        // `kMapping_TeleportIn` is kept as 0 or 1, so a mapped value of 5 would be stored as 1.
        // The other mappings store the map's value as it is.
        EXPECT_EQ(g_CurrentScheme.GetOption(c.mapping), c.mapping == kMapping_TeleportIn ? uint32_t(mapped != 0) : mapped);
        EXPECT_EQ(lobby->GetOption(NetSetup::kSchemeChangedOption), 1);

        // The host's option holds one choice more than this machine's map: the row writes 0.
        const uint32_t mapCount = SchemeOptions::GetMap(c.mapping)->GetCount();
        // With a map of 5 entries the option gets 6 choices and `Choice(6)` selects index 5. The
        // map has no value there, and the 77 shows that the choice's own value is not written in
        // its place.
        lobby->GetCurrentTable().Find(c.key)->choices.resize(mapCount + 1, {XString("extra"), 77});
        EXPECT_EQ(Press(c.index, Choice(mapCount + 1), &request), 1u);
        EXPECT_EQ(lobby->GetOption(c.key), int32_t(mapCount));
        EXPECT_EQ(g_CurrentScheme.GetOption(c.mapping), 0u);
    }
}

TEST_F(LobbySchemeFieldsTest, OptionListsSelectOnCommitAndTeleportAnswersWithoutFilling)
{
    const struct
    {
        uint32_t index;
        int32_t key;
        bool fills;
    } cases[] = {{246, 10, true}, {247, 11, true}, {248, 12, true}, {249, 2, true}, {250, 18, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        cNDS_Store store;
        cNDS_FieldRequest request;
        request.m_pStore = &store;
        request.m_InID = Choice(2);
        request.m_bSet = true;
        const uint32_t count = lobby->GetOptionChoiceCount(c.key);
        // A list that fills answers its number of rows; field 250 commits the choice just the same
        // but answers 1 and has no selection to check.
        EXPECT_EQ(Call(c.index, request), c.fills ? count : 1u);
        EXPECT_EQ(lobby->GetOption(c.key), 1);
        if (c.fills)
        {
            EXPECT_EQ(Selected(store), 1);
        }
        cNDS_FieldRequest wrongRow;
        wrongRow.m_pStore = &store;
        // A player's id is no option row, so the request is refused although it has a store and
        // asks for a commit.
        wrongRow.m_InID = Gamer(1);
        wrongRow.m_bSet = true;
        EXPECT_EQ(Call(c.index, wrongRow), 0u);
        cNDS_FieldRequest noStore;
        EXPECT_EQ(Call(c.index, noStore), 0u);
    }
}

TEST_F(LobbySchemeFieldsTest, BuiltInNamesAreBracketedAndTheEditedCurrentOneIsMarked)
{
    auto name = [this](uint32_t context, bool set)
    {
        cNDS_FieldRequest request;
        request.m_InID = context;
        request.m_bSet = set;
        EXPECT_EQ(Call(112, request), 1u);
        return std::string(request.m_Text.GetBuffer());
    };
    const uint32_t classic = Id(Types().GAME_SCHEME, 1);
    const uint32_t pro = Id(Types().GAME_SCHEME, 2);
    EXPECT_EQ(name(classic, false), "[Classic]");
    // A context of 0 names no row and shows the current scheme, so this follows `classic` now and
    // `pro` after the commit below.
    EXPECT_EQ(name(0, false), "[Classic]");
    // Changing one option marks the scheme as edited: the brackets give way to a star for the
    // current scheme, while the other built-in name keeps its brackets.
    ASSERT_EQ(Press(203, Choice(2)), 1u);
    EXPECT_EQ(name(classic, false), "Classic *");
    EXPECT_EQ(name(pro, false), "[Pro]");
    EXPECT_EQ(name(0, false), "Classic *");
    // Choosing another scheme drops the edit: the changed option returns to 0 and the new name is
    // bracketed again.
    EXPECT_EQ(name(pro, true), "[Pro]");
    EXPECT_EQ(lobby->GetOptionChoiceName(NetSetup::kSchemeNameOption, 0), XString("Pro"));
    EXPECT_EQ(lobby->GetOption(NetSetup::kSchemeChangedOption), 0);
    EXPECT_EQ(name(0, false), "[Pro]");

    cNDS_Store store;
    cNDS_FieldRequest list;
    list.m_pStore = &store;
    EXPECT_EQ(Call(315, list), 2u);
    EXPECT_EQ(Selected(store), 1);
}

TEST_F(LobbySchemeFieldsTest, WeaponFieldsReadTheirBitsOfThePackedSetting)
{
    // Equipment 0's packed word (ammo bits 0-7, delay 8-15, can-drop bit 16) of each map's
    // second entry.
    const uint32_t setting = (SchemeOptions::GetValueAt(kMapping_Ammo, 1) & 0xFFu) |
                             (SchemeOptions::GetValueAt(kMapping_Delay, 1) & 0xFFu) << 8 |
                             (SchemeOptions::GetValueAt(kMapping_CanDrop, 1) & 1u) << 16;
    lobby->GetCurrentTable().Find(NetSetup::kSchemeWeaponsOption)->choices[0].value = setting;
    // Confirms that choice 0 of the weapons option is what the lobby reads for equipment 0, before
    // the fields are judged by it.
    ASSERT_EQ(lobby->GetWeaponSetting(0), setting);
    const struct
    {
        uint32_t index;
        SchemeOptionMapping mapping;
        uint32_t bits;
    } cases[] = {{596, kMapping_Ammo, setting & 0xFFu},
                 {597, kMapping_Delay, (setting >> 8) & 0xFFu},
                 {598, kMapping_CanDrop, (setting >> 16) & 1u}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        const ValueMapBase* map = SchemeOptions::GetMap(c.mapping);
        ASSERT_NE(map, nullptr);
        std::string want;
        for (uint32_t i = 0; i < map->GetCount(); ++i)
            if (SchemeOptions::GetValueAt(c.mapping, int32_t(i)) == c.bits)
            {
                want = map->GetDisplayString(i);
                break;
            }
        cNDS_FieldRequest request;
        request.m_InID = Id(Types().GAME_EQUIP, 1);
        EXPECT_EQ(Call(c.index, request), 1u);
        // Stops here if no entry equals the extracted bits, as would happen for a map value too
        // wide for its mask.
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(std::string(request.m_TextID.GetBuffer()), want);
        EXPECT_EQ(request.m_OutID, Id(Types().GAME_EQUIP, 1));
        cNDS_FieldRequest other;
        other.m_InID = Choice(1);
        // For an id that is no equipment, field 598 answers 0 while 596 and 597 still answer 1.
        EXPECT_EQ(Call(c.index, other), c.index == 598 ? 0u : 1u);
    }
}
} // namespace

namespace
{
// A scheme row past the list names no scheme: its commit keeps the lobby's and the current
// scheme, rather than taking the empty one in their place.
TEST_F(LobbySchemeFieldsTest, ASchemeRowPastTheListChoosesNothing)
{
    // The scheme is edited first, so the checks below can tell a scheme left alone from one
    // selected afresh, which would clear the changed option.
    ASSERT_EQ(Press(203, Choice(2)), 1u);
    const int32_t turnTime = lobby->GetOption(10);
    const XString before = g_CurrentScheme.GetDisplayName();
    // An empty name here would match the empty scheme and let the comparisons below pass for the
    // wrong reason.
    ASSERT_FALSE(before.IsEmpty());
    // Two schemes are loaded, so 3 is the first row past the end, and 0xFFFF is the largest index
    // an id can hold.
    for (const uint32_t index : {3u, 0xFFFFu})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(Press(112, Id(Types().GAME_SCHEME, index)), 1u);
        EXPECT_EQ(g_CurrentScheme.GetDisplayName(), before);
        EXPECT_EQ(lobby->GetOptionChoiceName(NetSetup::kSchemeNameOption, 0), before);
        EXPECT_EQ(lobby->GetOption(10), turnTime);
        EXPECT_EQ(lobby->GetOption(NetSetup::kSchemeChangedOption), 1) << "the edit stays marked";
    }
}
} // namespace
