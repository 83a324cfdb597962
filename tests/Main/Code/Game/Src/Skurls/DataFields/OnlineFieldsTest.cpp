// The match browser over a table of found matches and sort modes, the search preferences as
// they are chosen and sent, the chat panel over a match session of the test's participants, and
// the invite screen's placeholders. Found matches and participants are other machines' data.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../Match/MatchSpecFixture.h"
#include "../Online/QuietPlatformKit.h"
#include "FrontEndUsersKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/ChatFields.h"
#include "Skurls/DataFields/InviteScreenFields.h"
#include "Skurls/DataFields/MatchBrowserFields.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/TeamColourTable.h"
#include "Skurls/Online/NetChat.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "host/DataPage.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

namespace
{
// The id system's instance is asked for first, so that it exists by the time a caller reads the
// type numbers.
const XID_TypeNumbers& Types()
{
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers;
}

// Builds an id with the type in the high half and the index in the low half. Rows count from 1, so
// index 2 is the second found match or participant.
uint32_t Id(uint16_t type, uint32_t index)
{
    return uint32_t(type) << 16 | index;
}

// A lobby whose joins, member slots and colour choices the test sets.
class BrowserLobby final : public NetSetup
{
public:
    bool IsActive() const override { return active; }
    bool IsSessionRunning() const override { return running; }
    // Only records the zero-based match it was asked to join and reports success; the tests then
    // compare the list.
    bool JoinFoundMatch(uint32_t match) override { return joined.push_back(match), true; }
    // A gamer code that the test has not put in a slot gives -1, the case of a participant who is
    // in the session but not in the lobby.
    int32_t GetMemberSlot(uint64_t code) const override
    {
        const auto found = slots.find(code);
        return found != slots.end() ? found->second : -1;
    }
    // Each slot's choice has its own key, counted up from 60: slot 1 reads the choice stored under
    // 61. The tests fill the choices by these keys.
    int32_t GetPlayerOptionKey(int32_t player) const override { return 60 + player; }
    // A key without an entry reads as kNoOption, so a slot can exist without a colour having been
    // chosen for it.
    int32_t GetOption(int32_t key) const override
    {
        const auto found = choices.find(key);
        return found != choices.end() ? found->second : kNoOption;
    }

    bool active = false;
    bool running = false;
    std::vector<uint32_t> joined;
    std::map<uint64_t, int32_t> slots;
    std::map<int32_t, int32_t> choices;
};

// The portal and the match session: the requests sent, the participants and the pages they get.
class SessionPlatform final : public QuietPlatform
{
public:
    // Keeps a copy of each page and reports success, so the tests can count the requests and look
    // into their contents.
    HRESULT SendPortalRequest(const HuxPlatform::DataPage& page) override { return sent.push_back(page), S_OK; }
    bool IsConfabActive() override { return live; }
    std::vector<HuxPlatform::Rival> GetConfabRivals() override { return rivals; }
    HRESULT SendConfabPage(const HuxPlatform::DataPage& page) override { return toRivals.push_back(page), S_OK; }

    bool live = false;
    std::vector<HuxPlatform::Rival> rivals;
    std::vector<HuxPlatform::DataPage> sent, toRivals;
};

// The base fixture supplies the lobby, the front-end cache and the primary user. This one adds the
// platform and ways to call a field of one registrar by its index.
class OnlineFieldsTest : public FrontEndUsers<BrowserLobby>
{
protected:
    // The base is set up first and the test's platform installed after it, so the platform in
    // force during the test is this one.
    void SetUp() override
    {
        FrontEndUsers::SetUp();
        Platform::SetModule(&platform);
    }
    void TearDown() override
    {
        // The platform is a member of the fixture, so its pointer has to be taken back before the
        // fixture goes; otherwise a later test would reach a destroyed object.
        Platform::SetModule(nullptr);
        // One test builds the default match description, which is kept outside the fixture.
        // Dropping it here lets the next test start without one.
        MatchSpec::Invalidate();
        FrontEndUsers::TearDown();
    }
    static uint32_t Call(cIP2_RegisterFunc registrar, uint32_t index, cNDS_FieldRequest* request)
    {
        // An ASSERT cannot be used in a function that returns a value, so a missing field is
        // recorded as a failure and then answered with 0 instead of being called through a null
        // pointer.
        const cNDS_FieldCallback field = FieldCallback(registrar, index);
        EXPECT_NE(field, nullptr) << index;
        return field != nullptr ? field(request) : 0u;
    }
    static uint32_t Browser(uint32_t index, cNDS_FieldRequest* request)
    {
        return Call(&RegisterMatchBrowserFields, index, request);
    }
    static uint32_t Chat(uint32_t index, cNDS_FieldRequest* request)
    {
        return Call(&RegisterChatFields, index, request);
    }
    // The browser's rows in order, as the found matches' host names.
    std::vector<std::string> ListedHosts()
    {
        // The list field fills the store with row ids, and each id is then given to the host name
        // field. An expected list of names thus checks the order of the rows and that their ids
        // lead back to the right matches.
        cNDS_Store store;
        cNDS_FieldRequest list;
        list.m_pStore = &store;
        EXPECT_EQ(Browser(224, &list), 1u);
        const auto* ids = static_cast<const cNDS_ID_Store*>(store.GetTyped());
        std::vector<std::string> hosts;
        // Without an id store the loop does not run, so the result is an empty list and not a
        // crash.
        for (int32_t r = 0; ids != nullptr && r < ids->GetRowCount(); ++r)
        {
            cNDS_FieldRequest host;
            host.m_InID = ids->GetID(r);
            Browser(226, &host);
            hosts.push_back(host.m_Text.GetBuffer());
        }
        return hosts;
    }
    // A commit is a request with the set flag. Each commit made through this helper is expected to
    // answer 1, also where the field has nothing to change.
    void Commit(uint32_t index)
    {
        cNDS_FieldRequest press;
        press.m_bSet = true;
        EXPECT_EQ(Browser(index, &press), 1u) << index;
    }
    static NetSetup::FoundMatch Found(const char* host, const char* scheme, const char* map, uint32_t taken,
                                      uint32_t slots)
    {
        NetSetup::FoundMatch found;
        found.hostName = host;
        found.schemeName = scheme;
        found.mapName = map;
        found.slotsTaken = taken;
        found.slots = slots;
        return found;
    }

    SessionPlatform platform;
};
} // namespace

TEST_F(OnlineFieldsTest, TheBrowserListsTheFoundMatchesInEachSortModesOrder)
{
    // Each column has a tie in it: B and C have one slot taken, "Classic" and "classic" differ
    // only in case, and so do no two maps but A and C share one. This shows both the folding of
    // case and the order of equal rows.
    lobby->SetFoundMatches({Found("A", "pro", "Moon", 3, 4), Found("B", "Classic", "arctic", 1, 2),
                            Found("C", "classic", "Moon", 1, 6), Found("D", "", "", 2, 4)});
    // Modes 4 to 6 are modes 1 to 3 with the order turned round, but equal rows keep their found
    // order either way. Mode 1 gives B, C, D, A for 1, 1, 2, 3 taken slots; mode 4 gives A, D, B,
    // C and not A, D, C, B.
    const struct
    {
        uint32_t mode;
        std::vector<std::string> hosts;
    } cases[] = {
        {0, {"A", "B", "C", "D"}}, // as found
        {1, {"B", "C", "D", "A"}}, // taken slots; the tie keeps its found order
        {4, {"A", "D", "B", "C"}},
        {2, {"D", "B", "C", "A"}}, // scheme, upper-cased: "" < CLASSIC = CLASSIC < PRO
        {5, {"A", "B", "C", "D"}},
        {3, {"D", "B", "A", "C"}}, // map
        {6, {"A", "C", "B", "D"}},
    };
    for (const auto& c : cases)
    {
        cache->ListSortMode = c.mode;
        EXPECT_EQ(ListedHosts(), c.hosts) << c.mode;
    }
    lobby->SetFoundMatches({});
    // An empty result is still answered with 1, which ListedHosts() checks; only a request without
    // a store, or no request, gives 0.
    EXPECT_EQ(ListedHosts(), std::vector<std::string>{});
    cNDS_FieldRequest list;
    EXPECT_EQ(Browser(224, &list), 0u) << "no store";
    EXPECT_EQ(Browser(224, nullptr), 0u);
}

TEST_F(OnlineFieldsTest, TheSortColumnsReverseOnTheSecondPressAndJoiningSortsAsFound)
{
    // A column's first press selects its forward mode and a second one adds 3 for the reverse.
    // Field 391 goes from 0 to 1, from 1 to 4 and from 4 back to 1. Coming from another column, as
    // 392 does from 5, starts forward again at 3. Field 394 goes back to the found order, mode 0.
    const struct
    {
        uint32_t field;
        uint32_t before;
        uint32_t after;
    } cases[] = {
        {391, 0, 1}, {391, 1, 4}, {391, 4, 1}, {393, 1, 2}, {393, 2, 5},
        {392, 5, 3}, {392, 3, 6}, {392, 6, 3}, {394, 6, 0},
    };
    for (const auto& c : cases)
    {
        cache->ListSortMode = c.before;
        Commit(c.field);
        EXPECT_EQ(cache->ListSortMode, c.after) << c.field << " from " << c.before;
        // The same field without the set flag still answers 1 but has to leave the mode alone.
        cNDS_FieldRequest look;
        EXPECT_EQ(Browser(c.field, &look), 1u);
        EXPECT_EQ(cache->ListSortMode, c.after) << "only a commit sorts";
    }
    // With no cache there is no mode to change, yet the commit is still answered with 1.
    cache.Reset();
    Commit(391);

    cache = MakeCache();
    lobby->SetFoundMatches({Found("A", "s", "m", 1, 2), Found("B", "s", "m", 1, 2)});
    // A mode other than 0, so that the return to the found order after a join can be seen.
    cache->ListSortMode = 4;
    cNDS_FieldRequest join;
    join.m_bSet = true;
    // Row 2 is the second match, so the lobby is expected to be asked for match 1, counted from
    // zero.
    join.m_InID = Id(Types().GAME_NETWORK_GAME, 2);
    // Each of the two conditions is tried alone, so either of them is enough to hold the join
    // back. The field answers 1 all the same.
    for (const auto& busy : {std::pair<bool, bool>{true, false}, {false, true}})
    {
        lobby->active = busy.first;
        lobby->running = busy.second;
        EXPECT_EQ(Browser(230, &join), 1u);
    }
    EXPECT_TRUE(lobby->joined.empty()) << "not while the lobby is busy or a session runs";
    EXPECT_EQ(cache->ListSortMode, 4u);
    lobby->active = lobby->running = false;
    EXPECT_EQ(Browser(230, &join), 1u);
    EXPECT_EQ(join.m_OutID, join.m_InID);
    EXPECT_EQ(lobby->joined, std::vector<uint32_t>{1});
    EXPECT_EQ(cache->ListSortMode, 0u);
    // There are only two matches, so row 3 must not reach the lobby; the list of joins stays at
    // the one made before.
    join.m_InID = Id(Types().GAME_NETWORK_GAME, 3);
    EXPECT_EQ(Browser(230, &join), 1u);
    EXPECT_EQ(lobby->joined.size(), 1u) << "a row past the found matches";
}

TEST_F(OnlineFieldsTest, ARowShowsItsMatchAsTextOnlyAndAVanishedRowShowsNothing)
{
    // Longer than the 3071 characters a text can show, so the cut is exercised with a name that a
    // peer could send.
    const std::string longHost(5000, 'h');
    lobby->SetFoundMatches({Found(longHost.c_str(), "Mine", "NoSuchTheme", 3, 4), Found("%s%n", "", "", 0, 2)});
    const struct
    {
        uint32_t index;
        uint32_t row;
        std::string text;
        int32_t value;
    } cases[] = {
        {225, 1, "3/4", 3},
        {226, 1, std::string(3071, 'h'), 0}, // cut where every text is
        {227, 1, "Mine", 0},
        {225, 2, "0/2", 0},
        {226, 2, "%s%n", 0}, // a peer's text is never a format
        {227, 2, " ", 0},
        {228, 2, " ", 0},
        {225, 3, " ", 0}, // vanished: past the found matches
        {226, 0, " ", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.index) + " row " + std::to_string(c.row));
        cNDS_FieldRequest field;
        field.m_InID = Id(Types().GAME_NETWORK_GAME, c.row);
        // A leftover value is put in first, so the expected zeros show that the field writes the
        // value and does not just leave it.
        field.m_Value = 77;
        EXPECT_EQ(Browser(c.index, &field), 1u);
        EXPECT_EQ(std::string(field.m_Text.GetBuffer()), c.text);
        EXPECT_EQ(field.m_Value, c.value);
        EXPECT_EQ(field.m_OutID, field.m_InID);
    }
    // The index is that of an existing match but the type is a user's, so finding a host name here
    // would mean the type was ignored.
    cNDS_FieldRequest other;
    other.m_InID = Id(Types().GAME_USER, 1);
    EXPECT_EQ(Browser(226, &other), 1u);
    EXPECT_STREQ(other.m_Text.GetBuffer(), " ") << "a row of another type";

    // A gamer who hides user-made names sees the stand-in for every scheme name.
    UserMan::SetUserGamerSibling(primary, GamerSibling(HuxPlatform::Gamer(5, 1u << 7), 0));
    cNDS_FieldRequest scheme;
    scheme.m_InID = Id(Types().GAME_NETWORK_GAME, 1);
    EXPECT_EQ(Browser(227, &scheme), 1u);
    EXPECT_STREQ(scheme.m_Text.GetBuffer(), "Gui.Custom");
    EXPECT_EQ(scheme.m_TextID.GetLength(), 0);
}

TEST_F(OnlineFieldsTest, ASlotsTextThatDoesNotStartWithADigitCountsAsNone)
{
    // The usual lobby builds the slots text from numbers, so this one hands out raw text instead.
    // It reports one match, which makes row 1 valid, and gives the same string for whichever text
    // is asked.
    class TextLobby final : public NetSetup
    {
    public:
        uint32_t GetFoundMatchCount() const override { return 1; }
        XString GetFoundMatchText(uint32_t, uint32_t) const override { return XString(text.c_str()); }
        std::string text;
    };
    // The fixture's lobby goes first, so that the one made next is the lobby the fields find.
    lobby.Reset();
    HuxPtr<TextLobby> peer(new TextLobby);
    // Reading stops at the first character that is not a digit, so "12/16" gives 12. A minus sign
    // is not a digit, so "-3/4" gives 0. A number too large for 32 bits is held at 2147483647 and
    // does not wrap.
    for (const auto& c : {std::pair<const char*, int32_t>{"12/16", 12}, {"x/4", 0}, {"-3/4", 0}, {"", 0},
                          {"99999999999/2", 2147483647}})
    {
        peer->text = c.first;
        cNDS_FieldRequest slots;
        slots.m_InID = Id(Types().GAME_NETWORK_GAME, 1);
        EXPECT_EQ(Browser(225, &slots), 1u);
        EXPECT_EQ(slots.m_Value, c.second) << c.first;
    }
}

TEST_F(OnlineFieldsTest, ThePreferencesAreChosenOneInEachGroupAndSentInOrder)
{
    // The steps build on each other, and each set is the whole state expected after its press. A
    // player count replaces the previous one and leaves the scheme choices alone. Among the
    // schemes, 743 replaces the beginner choice, 498 adds pro beside fort, and 744 then clears
    // both.
    const struct
    {
        uint32_t field;
        std::vector<uint32_t> set;
    } steps[] = {
        {509, {NetSetup::kAttr_NumPlayers2}},
        {511, {NetSetup::kAttr_NumPlayers4}},
        {496, {NetSetup::kAttr_NumPlayers4, NetSetup::kAttr_SchemeBeginner}},
        {743, {NetSetup::kAttr_NumPlayers4, NetSetup::kAttr_SchemeFort}},
        {498, {NetSetup::kAttr_NumPlayers4, NetSetup::kAttr_SchemeFort, NetSetup::kAttr_SchemePro}},
        {744, {NetSetup::kAttr_NumPlayers4, NetSetup::kAttr_SchemeAny}},
        {513, {NetSetup::kAttr_NumPlayers6, NetSetup::kAttr_SchemeAny}},
    };
    // Those the fields never touch keep what they hold.
    lobby->SetMatchAttr(NetSetup::kAttr_NumPlayersAny, 1);
    // These start at 1, so a field that cleared its whole group would be caught.
    lobby->SetMatchAttr(NetSetup::kAttr_SchemeCustom, 1);
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.field);
        Commit(step.field);
        // All attributes are looked at after each press, not only the expected ones, so a choice
        // left standing by mistake also fails.
        for (uint32_t attr = 0; attr < NetSetup::kMatchAttrCount; ++attr)
        {
            const bool untouched = attr == NetSetup::kAttr_NumPlayersAny || attr == NetSetup::kAttr_SchemeCustom;
            const bool set = untouched || std::find(step.set.begin(), step.set.end(), attr) != step.set.end();
            EXPECT_EQ(lobby->GetMatchAttr(attr), set ? 1u : 0u) << NetSetup::GetMatchAttrName(attr);
        }
    }
    // A read shows whether the choice is the current one: the last step chose field 513, so it
    // gives 1 and field 509 gives 0. Using one request for both shows that the value is written in
    // either case.
    cNDS_FieldRequest shown;
    EXPECT_EQ(Browser(513, &shown), 1u);
    EXPECT_EQ(shown.m_Value, 1);
    EXPECT_EQ(Browser(509, &shown), 1u);
    EXPECT_EQ(shown.m_Value, 0);

    // Nothing has been sent up to this point, since the choices only change the lobby. This commit
    // sends a single page with one boolean for each attribute, under the attribute's name,
    // including those that are off.
    Commit(503);
    EXPECT_EQ(lobby->GetStartKind(), 2u);
    ASSERT_EQ(platform.sent.size(), 1u);
    EXPECT_STREQ(platform.sent[0].GetForm(), "MatchAttr");
    for (uint32_t attr = 0; attr < NetSetup::kMatchAttrCount; ++attr)
    {
        bool value = false;
        EXPECT_TRUE(platform.sent[0].GetBool(NetSetup::GetMatchAttrName(attr), &value)) << attr;
        EXPECT_EQ(value, lobby->GetMatchAttr(attr) != 0) << NetSetup::GetMatchAttrName(attr);
    }

    for (const uint32_t field : {496u, 499u, 503u, 509u, 512u, 740u})
        EXPECT_EQ(Browser(field, nullptr), 0u) << field;
    // These are registered, as Call() would fail otherwise, but they answer 0 even to a proper
    // request.
    for (const uint32_t field : {524u, 525u, 745u, 746u})
    {
        cNDS_FieldRequest reserved;
        EXPECT_EQ(Browser(field, &reserved), 0u) << field;
    }
    // Without a lobby there is nowhere to keep a choice, so commits answer 0 and no further page
    // goes out.
    lobby.Reset();
    cNDS_FieldRequest noLobby;
    noLobby.m_bSet = true;
    for (const uint32_t field : {496u, 500u, 503u, 511u, 741u})
        EXPECT_EQ(Browser(field, &noLobby), 0u) << field;
    EXPECT_EQ(platform.sent.size(), 1u);
}

TEST_F(OnlineFieldsTest, TheChatLineIsSentOnCommitAndTheEntryEmptiedEitherWay)
{
    HuxPtr<NetChat> chat(new NetChat);
    cIP2_2DScene scene;
    // The scene is initialised before it creates the entry.
    scene.Initialise(0);
    auto* entry = static_cast<cIP2_2DTextEntry*>(scene.CreateItem(cIP2_2DTextEntry::kType, 5, 0));
    platform.live = true;
    // A typed line and an empty one go through the same checks: the field answers with an empty
    // text and forces it on the entry, and only afterwards is the number of sent lines compared.
    for (const char* typed : {"hello", ""})
    {
        SCOPED_TRACE(typed);
        entry->SetText(typed, 0);
        cNDS_FieldRequest commit;
        commit.m_pItem = entry;
        commit.m_bSet = true;
        EXPECT_EQ(Chat(637, &commit), 1u);
        EXPECT_EQ(commit.m_bForceText, 1);
        EXPECT_EQ(commit.m_Text.GetLength(), 0);
    }
    ASSERT_EQ(platform.toRivals.size(), 1u) << "the empty line is not sent";
    std::string line;
    EXPECT_TRUE(platform.toRivals[0].GetString("Text", &line));
    EXPECT_EQ(line, "hello");
    // The session is over, so the line is dropped, though the commit is still answered with 1. The
    // count of one is that of "hello" before.
    platform.live = false;
    entry->SetText("later", 0);
    cNDS_FieldRequest offline;
    offline.m_pItem = entry;
    offline.m_bSet = true;
    EXPECT_EQ(Chat(637, &offline), 1u);
    EXPECT_EQ(platform.toRivals.size(), 1u) << "no line without a match session";

    // A received line sets the unread mark. The same request is used first as a read and then,
    // with the set flag, as the commit that clears it.
    chat->ReceiveLine();
    EXPECT_TRUE(chat->IsUnread());
    cNDS_FieldRequest look;
    EXPECT_EQ(Chat(649, &look), 1u);
    EXPECT_TRUE(chat->IsUnread()) << "only a commit marks it read";
    look.m_bSet = true;
    EXPECT_EQ(Chat(649, &look), 1u);
    EXPECT_FALSE(chat->IsUnread());
    EXPECT_EQ(Chat(637, nullptr), 0u);
    EXPECT_EQ(Chat(649, nullptr), 0u);
}

TEST_F(OnlineFieldsTest, TheParticipantsAreListedWithTheirNamesInTheirSlotsColours)
{
    cNDS_Store store;
    cNDS_FieldRequest list;
    list.m_pStore = &store;
    // No session and a session without participants both answer 0; with participants the answer is
    // their number, 4 below, and not a plain 1.
    EXPECT_EQ(Chat(638, &list), 0u) << "no session";
    platform.live = true;
    EXPECT_EQ(Chat(638, &list), 0u) << "no participants";
    const std::string longName(5000, 'n');
    // The names come from other machines, so one holds format characters and one is far too long.
    // Both have to come out as plain text, the long one cut to 3071 characters.
    platform.rivals = {HuxPlatform::Rival(11, "Ann"), HuxPlatform::Rival(12, "%n%s"),
                       HuxPlatform::Rival(13, longName.c_str()), HuxPlatform::Rival(14, "Dee")};
    EXPECT_EQ(Chat(638, &list), 4u);
    // A colour is found in steps: gamer code to slot, slot to option key, key to choice, choice to
    // table. Ann has code 11, slot 0, key 60 and choice 2, hence the table's entry 2. Choices 9
    // and -7 are outside the table and give white, as does code 14, which has no slot.
    lobby->slots = {{11, 0}, {12, 1}, {13, 2}};
    lobby->choices = {{60, 2}, {61, 9}, {62, -7}};
    const uint8_t* blue = reinterpret_cast<const uint8_t*>(TeamColourTable::Get(2));
    // The colour has four bytes: 255 first, then the table's three. A row past the participants
    // answers 1 with a blank name, while row 0 answers 0.
    const struct
    {
        uint32_t row;
        uint32_t answer;
        std::string name;
        std::vector<uint8_t> colour;
    } cases[] = {
        {1, 1, "Ann", {255, blue[0], blue[1], blue[2]}},
        {2, 1, "%n%s", {255, 255, 255, 255}},                   // a choice past the table
        {3, 1, std::string(3071, 'n'), {255, 255, 255, 255}},   // a negative choice
        {4, 1, "Dee", {255, 255, 255, 255}},                    // no lobby slot
        {5, 1, " ", {255, 255, 255, 255}},                      // past the participants
        {0, 0, " ", {255, 255, 255, 255}},
    };
    // The names and colours have to be the same whether or not a match description has been built,
    // so every row is checked in both states.
    for (const bool described : {false, true})
    {
        if (described)
            MatchSpecTesting::BuildDefaults();
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.row) + (described ? " described" : ""));
            cNDS_FieldRequest name;
            name.m_InID = Id(Types().GAME_USER, c.row);
            EXPECT_EQ(Chat(639, &name), c.answer);
            EXPECT_EQ(std::string(name.m_Text.GetBuffer()), c.name);
            EXPECT_EQ(std::vector<uint8_t>(name.m_ColourCode, name.m_ColourCode + 4), c.colour);
        }
    }
    // Once the session ends, both fields answer 0 although the participants are still in the
    // platform's list.
    platform.live = false;
    cNDS_FieldRequest ended;
    ended.m_InID = Id(Types().GAME_USER, 1);
    EXPECT_EQ(Chat(639, &ended), 0u);
    EXPECT_EQ(Chat(638, &list), 0u);
}

TEST_F(OnlineFieldsTest, TheInviteScreensFieldsKeepItsItemsNeutral)
{
    EXPECT_EQ(RegisteredFields(&RegisterInviteScreenFields),
              (std::vector<uint32_t>{713, 714, 715, 716, 717, 718, 719, 720}));
    EXPECT_EQ(RegisteredFields(&RegisterChatFields), (std::vector<uint32_t>{637, 638, 639, 640, 649}));
    const uint32_t context = Id(Types().GAME_USER, 3);
    // The answer to a null request differs by field: 713, 716 and 720 give 1, while 714 and 719
    // give 0. Field 720 is the only one here with a texture other than the default: the same high
    // half, with index 1018.
    const struct
    {
        uint32_t index;
        uint32_t answer;
        uint32_t nullAnswer;
        const char* text;
        uint32_t texture;
    } cases[] = {
        {713, 1, 1, "", cNDS_CallbackData::kDefaultTexture},
        {714, 1, 0, " ", cNDS_CallbackData::kDefaultTexture},
        {716, 1, 1, "-", cNDS_CallbackData::kDefaultTexture},
        {719, 1, 0, "-", cNDS_CallbackData::kDefaultTexture},
        {720, 1, 1, " ", (cNDS_CallbackData::kDefaultTexture & 0xFFFF0000u) | 1018u},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.index);
        cNDS_FieldRequest request;
        request.m_InID = context;
        request.m_Value = request.m_MaxValue = 5;
        EXPECT_EQ(Call(&RegisterInviteScreenFields, c.index, &request), c.answer);
        EXPECT_STREQ(request.m_Text.GetBuffer(), c.text);
        EXPECT_EQ(request.m_TextureID, c.texture);
        EXPECT_EQ(Call(&RegisterInviteScreenFields, c.index, nullptr), c.nullAnswer);
    }
    cNDS_Store store;
    cNDS_FieldRequest list;
    // Without a store the list answers 0. With one it answers 1 and leaves an id store without
    // rows, so the screen gets a valid empty list.
    EXPECT_EQ(Call(&RegisterInviteScreenFields, 715, &list), 0u);
    list.m_pStore = &store;
    EXPECT_EQ(Call(&RegisterInviteScreenFields, 715, &list), 1u);
    const auto* ids = static_cast<const cNDS_ID_Store*>(store.GetTyped());
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(ids->GetRowCount(), 0);
    // After all these calls the screen's shared state still has to be at rest, with no request
    // under way.
    EXPECT_EQ(GetInviteScreenState().state, 0u);
    EXPECT_FALSE(GetInviteScreenState().request.IsValid());
}
