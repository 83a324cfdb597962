// The activators as the registrar hands them to the UI: each found by its local index and asked
// with a context, an item and the services a case makes, answering what the item compares.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Main/Code/Game/Src/Skurls/Equip/CraftingTestKit.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Main/Code/Game/Src/Skurls/Match/Harness/SeatedUsersKit.h"
#include "Main/Code/Game/Src/Skurls/Profile/SaveDataTestKit.h"
#include "Main/Code/Game/Src/Skurls/Schemes/SchemeTestKit.h"
#include "Main/Code/Game/Src/Skurls/Screens/RecordingCallbacks.h"
#include "Main/Code/Game/Src/Skurls/Screens/ScreenServiceFakes.h"
#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseRoundStats.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetRank.h"
#include "Skurls/Online/NewsMan.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Online/RankInfoMan.h"
#include "Skurls/Online/RankedMatchResult.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Screens/ScreenActivators.h"
#include "Skurls/Screens/ScreenCallbacks.h"
#include "Skurls/WorldSystem/GameXIDResolvers.h"
#include "Main/Code/Game/Src/Skurls/Profile/SaveRequestKit.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
// Collects the activators by letting them register with a recording object, then calls them by
// local index. A test asks with a context id and an item, usually once before the service behind
// the activator exists and again after making it. Services such as the cache, the round, the lobby
// and the rank are not passed in: the activators find the current instance, so holding one in a
// HuxPtr is enough to bring it into play. State that outlives a test, such as the leaderboards,
// the platform module and the text-entry request, has to be put back by the test or the fixture.
class ActivatorTable
{
public:
    ActivatorTable()
    {
        // The result is dropped: the call is there so that the type id system exists before the
        // activators register.
        XID_TypeIDSystem::GetInstance();
        RecordingCallbacks callbacks;
        RegisterActivators(&callbacks);
        // Only the low 16 bits of the recorded id are the local index, so 0x00050082 would be
        // stored under 130. Two activators with the same low half would collide, and the later one
        // would stay.
        for (const RecordingCallbacks::Call& call : callbacks.calls)
            m_byLocal[call.local & 0xFFFFu] = reinterpret_cast<cIP2_ActivatorFunc>(call.function);
    }
    // The context is a copy whose address is handed on, so an activator may use it only during the
    // call. An index that was not registered fails the expectation and answers 0xDEAD, which
    // matches none of the expected answers, instead of calling through the end iterator.
    uint32_t Ask(uint32_t local, uint32_t context, cIP2_2DP* item) const
    {
        const auto found = m_byLocal.find(local);
        EXPECT_NE(found, m_byLocal.end()) << local;
        return found != m_byLocal.end() ? found->second(&context, item) : 0xDEADu;
    }

private:
    std::map<uint32_t, cIP2_ActivatorFunc> m_byLocal;
};

// Packs a context id with the type in the upper 16 bits and the index in the lower: type 5 with
// index 3 gives 0x00050003. In many of the contexts below the index counts from 1, and 0 names
// nothing.
uint32_t Id(uint16_t type, uint16_t index)
{
    return static_cast<uint32_t>(type) << 16 | index;
}

// Makes the round through the class factory by its class id. The cast goes through IXSerializable
// first, so that the step down to BaseRoundStats starts from the interface pointer. Callers assert
// the result before they use it.
HuxPtr<BaseRoundStats> MakeRound()
{
    return HuxPtr<BaseRoundStats>(static_cast<BaseRoundStats*>(
        static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(&CLSID_BaseRoundStats))));
}

// The activators take no team count, so tests set it in the match spec, inside the BeginEdit and
// EndEdit pair.
void SetTeams(uint32_t count)
{
    MatchSpec::BeginEdit();
    MatchSpec::SetNumTeams(count);
    MatchSpec::EndEdit();
}

// Counts the runs of the check, which lets a test tell an answer of 0 given by the check from one
// given without asking it.
uint32_t s_checkedText = 0;
uint32_t CheckNonEmpty(const char* text)
{
    ++s_checkedText;
    return text != nullptr && *text != '\0' ? 1u : 0u;
}

// Four players: 1 plays here, 0 and 3 are ready, 2 is a computer; none past them.
class FourPlayerLobby : public NetSetup
{
public:
    uint32_t GetNumPlayers() const override { return 4; }
    bool IsPlayerLocal(int32_t p) const override { return p == 1; }
    bool IsPlayerReady(int32_t p) const override { return p == 0 || p == 3; }
    bool IsPlayerAI(int32_t p) const override { return p == 2; }
    bool IsOnline() const override { return online; }
    bool online = false;
};

// Gives each test its own table and a plain item, with the text-entry request and the match spec
// cleared before and after. The table is a member, so the activators register before SetUp starts
// the class passes, and registering must not depend on them.
struct ScreenActivatorsTest : ::testing::Test
{
    void SetUp() override
    {
        // A failed assertion here makes gtest skip the test body, though TearDown still runs.
        ASSERT_TRUE(GameTestKit::StartClassPasses());
        TextEntryFields::GetRequest().Clear();
        MatchSpec::Reset();
    }
    void TearDown() override
    {
        TextEntryFields::GetRequest().Clear();
        MatchSpec::Reset();
        // The input method is shared by all tests and the tag test changes it, so it goes back to
        // 0.
        RawInputTranslator::SetLastInputMethod(0);
    }
    ActivatorTable table;
    cIP2_2DP item;
};
} // namespace

TEST_F(ScreenActivatorsTest, ContextAndItemRulesHoldForTheStartUpCallAndRealItems)
{
    const uint16_t team = g_XIDTypeNumbers.GAME_TEAM;
    // A row without an item stands for the start-up call. Activator 1 needs a team context with an
    // index above 0: team 0 and type 0 with index 3 fail, team 3 holds, and team 3 without an item
    // does not. Activator 11 shows that an answer can be a plain number and not only 0 or 1.
    const struct
    {
        uint32_t local;
        uint32_t context;
        bool withItem;
        uint32_t answer;
    } cases[] = {
        {1, 0, true, 0},              {1, Id(team, 0), true, 0},    {1, Id(0, 3), true, 0},
        {1, Id(team, 3), true, 1},    {1, Id(team, 3), false, 0},   {11, 0, true, 777777},
        {48, 0, true, 0},             {67, 0, false, 1},            {110, 0, false, 0},
        {110, 0, true, 1},            {122, 0, false, 1},           {127, 0, false, 1},
        {127, Id(team, 1), true, 0},  {129, 0, false, 1},           {129, Id(team, 1), true, 0},
        {130, 0, true, 0},            {130, 0, false, 0},           {2, Id(team, 1), false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.Ask(c.local, c.context, c.withItem ? &item : nullptr), c.answer)
            << "activator " << c.local << " context " << std::hex << c.context << " item " << c.withItem;
}

TEST_F(ScreenActivatorsTest, TheTextEntryCheckDecidesOnlyOnceInstalled)
{
    // A reference to the shared request, so the changes below are what the activator sees.
    TextEntryRequest& request = TextEntryFields::GetRequest();
    request.EnteredText = "Bob";
    EXPECT_EQ(table.Ask(130, 0, &item), 0u) << "no check installed";
    request.ValidateAction = &CheckNonEmpty;
    s_checkedText = 0;
    EXPECT_EQ(table.Ask(130, 0, &item), 1u);
    request.EnteredText = "";
    EXPECT_EQ(table.Ask(130, 0, &item), 0u);
    // Both calls with an item ran the check, the refused one too. The start-up call below must
    // leave the count at 2.
    EXPECT_EQ(s_checkedText, 2u);
    EXPECT_EQ(table.Ask(130, 0, nullptr), 0u) << "the start-up call runs no check";
    EXPECT_EQ(s_checkedText, 2u);
}

// A naming screen's check may tidy the shared request (a new entered text, or the whole request
// reset once the name is refused) before it has read the text it was handed.
namespace
{
// Assigns a longer text and then clears the request before reading its argument. If the activator
// handed over the buffer of EnteredText itself, the pointer would be stale by the comparison, so
// it has to pass a copy that lives through the call.
uint32_t CheckAfterRewritingTheRequest(const char* text)
{
    TextEntryFields::GetRequest().EnteredText = "a text of another length that moves the buffer";
    TextEntryFields::GetRequest().Clear();
    return text != nullptr && std::string(text) == "Bobby" ? 1u : 0u;
}
} // namespace

TEST_F(ScreenActivatorsTest, TheTextEntryCheckReadsTheTextItWasHandedEvenWhenItRewritesTheRequest)
{
    TextEntryRequest& request = TextEntryFields::GetRequest();
    request.EnteredText = "Bobby";
    request.ValidateAction = &CheckAfterRewritingTheRequest;
    EXPECT_EQ(table.Ask(130, 0, &item), 1u);
    // The activator must not write the request back after the check, or the reset made inside it
    // would be lost.
    EXPECT_EQ(request.ValidateAction, nullptr) << "the check's own reset stands";
    EXPECT_EQ(table.Ask(130, 0, &item), 0u) << "and uninstalled it";
}

TEST_F(ScreenActivatorsTest, EveryLanguageIndexShowsOnlyItsOwnTag)
{
    // The position is the language index. Indices 0 and 1 share the English tag, so twelve indices
    // have eleven different tags.
    const char* const tags[] = {"[en]", "[en]", "[cs]", "[fr]", "[de]",    "[it]",
                                "[jp]", "[pl]", "[ru]", "[es]", "[pt-br]", "[chs]"};
    std::string everyOther;
    for (uint32_t language = 0; language < 12; ++language)
    {
        EXPECT_TRUE(ScreenActivators::NameHasLanguageTag((std::string("Logo") + tags[language]).c_str(), language))
            << tags[language];
        // Joins the tags of the other languages into one name. The comparison is by text and not
        // by position, so for index 0 the second English entry is left out too; otherwise the name
        // would rightly match.
        std::string others = "Logo";
        for (const char* tag : tags)
            if (std::string(tag) != tags[language])
                others += tag;
        EXPECT_FALSE(ScreenActivators::NameHasLanguageTag(others.c_str(), language)) << "language " << language;
        everyOther += tags[language];
    }
    // The name now carries the tags of all twelve languages, so a false answer can only come from
    // the index being out of range.
    for (uint32_t language : {12u, 13u, 0xFFFFFFFFu})
        EXPECT_FALSE(ScreenActivators::NameHasLanguageTag(everyOther.c_str(), language)) << "language " << language;
}

TEST_F(ScreenActivatorsTest, TheSoleLeaderIsTheFirstStrictMaximumAndNoneOnATieOrZero)
{
    HuxPtr<BaseRoundStats> round = MakeRound();
    ASSERT_TRUE(round);
    // Only the first teams entries count. Healths 5, 20, 3, 20 tie with four teams and give -1,
    // but with three teams the last 20 is ignored and index 1 leads. All zeros give no leader, a
    // single team with health leads alone, and no teams give -1.
    const struct
    {
        int32_t health[4];
        uint32_t teams;
        int32_t leader;
    } cases[] = {
        {{10, 30, 20, 0}, 3, 1}, {{30, 30, 20, 0}, 3, -1}, {{5, 20, 3, 20}, 4, -1},
        {{5, 20, 3, 20}, 3, 1},  {{0, 0, 0, 0}, 2, -1},     {{0, 7, 0, 0}, 2, 1},
        {{9, 0, 0, 0}, 1, 0},    {{9, 8, 0, 0}, 0, -1},
    };
    for (const auto& c : cases)
    {
        // Writes all four healths even when fewer teams play, so nothing is left over from the
        // case before.
        for (uint32_t t = 0; t < 4; ++t)
            round->SetTeamHealth(t, c.health[t]);
        EXPECT_EQ(ScreenActivators::SoleHealthLeader(*round, c.teams), c.leader) << c.health[0] << "," << c.health[1];
        SetTeams(c.teams);
        // Through the activator: only the leader's context holds, one past the teams never.
        for (uint16_t n = 1; n <= 5; ++n)
            EXPECT_EQ(table.Ask(2, Id(g_XIDTypeNumbers.GAME_TEAM, n), &item),
                      c.leader >= 0 && n - 1 == c.leader ? 1u : 0u)
                << "team " << n << " of " << c.teams;
    }
    // Another context type names no team.
    round->SetTeamHealth(0, 50);
    SetTeams(2);
    EXPECT_EQ(table.Ask(2, Id(g_XIDTypeNumbers.GAME_MISSION, 1), &item), 0u);
    EXPECT_EQ(table.Ask(2, Id(g_XIDTypeNumbers.GAME_TEAM, 1), &item), 1u);
}

TEST_F(ScreenActivatorsTest, MedalsAreEarnedAtOrBelowTheirTimeAndNeverAfterAFailedMission)
{
    HuxPtr<NUI_Cache> cache = HuxCreateObjectOf<NUI_Cache>();
    HuxPtr<BaseRoundStats> round = MakeRound();
    ASSERT_TRUE(cache && round);
    // Gold, silver and bronze limits in that order, all in the unit of the round's elapsed time.
    cache->MedalTimes[0] = 30.0f, cache->MedalTimes[1] = 60.0f, cache->MedalTimes[2] = 90.0f;
    // A time equal to the limit still earns the medal: 30.0 is gold while 30.5 drops to silver,
    // and 90.5 earns nothing. A faster time earns the lower medals as well. The two failed rows
    // would earn all three by their times alone.
    const struct
    {
        float elapsed;
        bool failed;
        uint32_t gold, silver, bronze;
    } cases[] = {
        {10.0f, false, 1, 1, 1}, {30.0f, false, 1, 1, 1}, {30.5f, false, 0, 1, 1},
        {60.0f, false, 0, 1, 1}, {90.0f, false, 0, 0, 1}, {90.5f, false, 0, 0, 0},
        {10.0f, true, 0, 0, 0},  {0.0f, true, 0, 0, 0},
    };
    // AddElapsedTime adds to the round, so each case passes the difference from the time already
    // reached. Going from 90.5 back to 10.0 adds -80.5. The times are multiples of one half, which
    // floats hold exactly, so the limits are hit without rounding.
    float at = 0.0f;
    for (const auto& c : cases)
    {
        round->AddElapsedTime(c.elapsed - at);
        at = c.elapsed;
        cache->MissionFailed = c.failed ? 1 : 0;
        EXPECT_EQ(table.Ask(16, 0, &item), c.gold) << c.elapsed << " failed " << c.failed;
        EXPECT_EQ(table.Ask(17, 0, &item), c.silver) << c.elapsed << " failed " << c.failed;
        EXPECT_EQ(table.Ask(18, 0, &item), c.bronze) << c.elapsed << " failed " << c.failed;
        EXPECT_EQ(table.Ask(15, 0, &item), c.failed ? 1u : 0u);
    }
}

TEST_F(ScreenActivatorsTest, ServicesThatDoNotExistAnswerZero)
{
    // Both must be gone after earlier tests; an instance left behind would make the zeros below
    // mean nothing.
    ASSERT_EQ(NUI_Cache::GetInstance(), nullptr);
    ASSERT_EQ(BaseRoundStats::GetInstance(), nullptr);
    // The context is a valid team and an item is given, so the missing service is what is left to
    // cause the zero.
    for (uint32_t local : {2u, 3u, 6u, 15u, 16u, 17u, 18u, 20u, 36u, 40u, 41u, 42u, 98u})
        EXPECT_EQ(table.Ask(local, Id(g_XIDTypeNumbers.GAME_TEAM, 1), &item), 0u) << local;
    // Unlike the activators above, 118 answers 1 when its service is absent.
    EXPECT_EQ(table.Ask(118, 0, &item), 1u) << "no generator is an idle one";
}

TEST_F(ScreenActivatorsTest, NameTagsAreFoundLowerCasedForTheLanguageAndTheInput)
{
    // The letters of the name may be upper case, but the whole tag with its brackets must match:
    // "[pt]" is not the tag of language 10, which is "[pt-br]". Language 12 has no tag, and an
    // empty or null name shows nothing.
    const struct
    {
        const char* name;
        uint32_t language;
        bool shown;
    } languages[] = {
        {"Flag[DE]", 4, true},     {"Flag[de]", 3, false},    {"x[EN]", 0, true},      {"x[en]", 1, true},
        {"[pt-br]x", 10, true},    {"[pt]x", 10, false},      {"a[CHS]b", 11, true},   {"a[chs]", 12, false},
        {"[cs][fr]", 3, true},     {"[jp]", 6, true},         {"", 0, false},          {nullptr, 0, false},
    };
    for (const auto& c : languages)
        EXPECT_EQ(ScreenActivators::NameHasLanguageTag(c.name, c.language), c.shown)
            << (c.name ? c.name : "(null)") << " language " << c.language;

    // The name needs the [ios] tag to be shown. An added [pad] tag hides it while the last input
    // method is 4, but not for 0 or 2, and [pad] alone is not enough.
    const struct
    {
        const char* name;
        uint32_t input;
        uint32_t shown;
    } ios[] = {
        {"Button[iOS]", 4, 1}, {"Button[ios][pad]", 4, 0}, {"Button[IOS][PAD]", 0, 1},
        {"Button[ios][pad]", 2, 1}, {"Button[pad]", 2, 0},  {"Button", 4, 0},
    };
    for (const auto& c : ios)
    {
        item.SetName(c.name);
        RawInputTranslator::SetLastInputMethod(c.input);
        // Activators 51 and 120 follow the same rule, so both are asked for each row.
        EXPECT_EQ(table.Ask(51, 0, &item), c.shown) << c.name << " input " << c.input;
        EXPECT_EQ(table.Ask(120, 0, &item), c.shown) << c.name << " input " << c.input;
    }
}

TEST_F(ScreenActivatorsTest, LobbyPlayerRowsAddressPlayerNMinusOne)
{
    for (uint32_t local : {21u, 22u, 27u, 29u, 30u, 50u, 97u, 117u})
        EXPECT_EQ(table.Ask(local, Id(g_XIDTypeNumbers.GAME_GAMER_ID, 1), &item), 0u) << local << " without a lobby";
    // The lobby is not handed to the table: making it is what lets the activators find it.
    HuxPtr<FourPlayerLobby> lobby(new FourPlayerLobby);
    const uint16_t gamer = g_XIDTypeNumbers.GAME_GAMER_ID;
    // Slot n is player n - 1. Slot 2 is therefore player 1, who plays here, slots 1 and 4 are the
    // ready players 0 and 3, and slot 3 is the computer player 2. Slots 0 and 5 fall outside and
    // answer 0 throughout.
    const struct
    {
        uint16_t n;
        uint32_t local, ready, ai;
    } cases[] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {2, 1, 0, 0}, {3, 0, 0, 1}, {4, 0, 1, 0}, {5, 0, 0, 0}};
    for (const auto& c : cases)
    {
        // Activators 22 and 29 are asked with context 0 and take the slot from the item's binding,
        // while 50 is given it in the context.
        item.GetBinding().m_ID = Id(gamer, c.n);
        EXPECT_EQ(table.Ask(22, 0, &item), c.local) << "slot " << c.n;
        EXPECT_EQ(table.Ask(29, 0, &item), c.ready) << "player " << c.n;
        EXPECT_EQ(table.Ask(50, Id(gamer, c.n), &item), c.ai) << "player " << c.n;
        EXPECT_EQ(table.Ask(50, Id(gamer, c.n), nullptr), 0u);
    }
    // A gamer context of another type is not a lobby slot.
    item.GetBinding().m_ID = Id(g_XIDTypeNumbers.GAME_TEAM, 2);
    EXPECT_EQ(table.Ask(22, 0, &item), 0u);
    EXPECT_EQ(table.Ask(27, 0, &item), 0u);
    // The item still has its team binding, so the change from 0 to 1 comes from the online mark
    // alone.
    lobby->online = true;
    EXPECT_EQ(table.Ask(27, 0, &item), 1u);
    EXPECT_EQ(table.Ask(27, 0, nullptr), 0u);
    // Two attributes are raised, and of the six activators from 81 to 86 just 83 and 85 may answer
    // 1. The others show that one attribute does not light its neighbours.
    lobby->SetMatchAttr(NetSetup::kAttr_NumPlayers4, 1);
    lobby->SetMatchAttr(NetSetup::kAttr_SchemePro, 1);
    for (const auto& mark : {std::pair<uint32_t, uint32_t>{81, 0}, {82, 0}, {83, 1}, {84, 0}, {85, 1}, {86, 0}})
    {
        EXPECT_EQ(table.Ask(mark.first, 0, &item), mark.second) << mark.first;
        EXPECT_EQ(table.Ask(mark.first, 0, nullptr), 0u) << mark.first;
    }
    lobby->SetGameType(1);
    EXPECT_EQ(table.Ask(117, 0, &item), 1u);
    lobby->SetGameType(2);
    EXPECT_EQ(table.Ask(117, 0, &item), 0u);
}

namespace
{
// A lobby of a number of players, for the player-row activators.
class CountedLobby : public NetSetup
{
public:
    uint32_t GetNumPlayers() const override { return players; }
    uint32_t players = 0;
};
} // namespace

TEST_F(ScreenActivatorsTest, DataRowsCountFromTheirParentsFirstShownEntry)
{
    HuxPtr<CountedLobby> lobby(new CountedLobby);
    // Three players, so entries 0 to 2 are player rows and entry 3 is the first past them.
    lobby->players = 3;
    cIP2_2DScene scene;
    cIP2_2DP parent;
    // The row refers to its parent by full id and not by pointer, so the parent needs an id of its
    // own and goes into the same scene as the row.
    parent.SetID(XID(7001, 2));
    scene.AddItem(&parent);
    cIP2_2DP row;
    scene.AddItem(&row);
    // A row's entry is top plus offset. With top 2 and offset 2 it is entry 4, the last of five.
    // With top 1 and offset 1 it is entry 2, the last of the three players. Being a player row
    // depends on the lobby's count and not on the number of entries, so it holds even when the
    // parent has none. A hidden row, an offset of -1 or a missing parent makes all three answers
    // 0.
    const struct
    {
        const char* what;
        bool shown, bound;
        // The row's place among the rows shown, the entry the first row shows, and the number of
        // entries the parent holds.
        int32_t offset, top, entries;
        uint32_t last, lastPlayer, player;
    } cases[] = {
        {"first of five", true, true, 0, 0, 5, 0, 0, 1},
        {"last of five", true, true, 4, 0, 5, 1, 0, 0},
        {"scrolled to the last", true, true, 2, 2, 5, 1, 0, 0},
        {"the players' last", true, true, 1, 1, 9, 0, 1, 1},
        {"one past the players", true, true, 3, 0, 9, 0, 0, 0},
        {"only entry", true, true, 0, 0, 1, 1, 0, 1},
        {"no entries", true, true, 0, 0, 0, 0, 0, 1},
        {"hidden", false, true, 4, 0, 5, 0, 0, 0},
        {"no row index", true, true, -1, 0, 0, 0, 0, 0},
        {"no data parent", true, false, 0, 0, 1, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        row.SetVisible(c.shown);
        // An id of 0 leaves the row without a data parent.
        row.GetBinding().m_DataParentID = c.bound ? parent.GetFullID() : 0;
        row.GetBinding().m_OffsetIndex = c.offset;
        parent.SetNDSDataIndex(c.top);
        parent.SetNDSDataMaxElements(c.entries);
        EXPECT_EQ(table.Ask(23, 0, &row), c.last) << c.what;
        EXPECT_EQ(table.Ask(107, 0, &row), c.last) << c.what;
        EXPECT_EQ(table.Ask(131, 0, &row), c.lastPlayer) << c.what;
        EXPECT_EQ(table.Ask(135, 0, &row), c.player) << c.what;
        // Activator 31 asks only for the data parent, so it still answers 1 for the hidden row and
        // for the one without a row index.
        EXPECT_EQ(table.Ask(31, 0, &row), c.bound ? 1u : 0u) << c.what;
    }
    for (uint32_t local : {23u, 31u, 107u, 131u, 135u})
        EXPECT_EQ(table.Ask(local, 0, nullptr), 0u) << local;
}

TEST_F(ScreenActivatorsTest, ThePrimaryGamersSaveDataAnswersCraftedWeaponsAndItsDialogs)
{
    const uint64_t code = 0xC0DE;
    MatchHarness::SeatedUsers users;
    for (uint32_t local : {44u, 87u})
        EXPECT_EQ(table.Ask(local, 0, &item), 0u) << local << " without a primary user";
    // The welcome dialog is the exception: with no gamer to have seen it, the answer is 1 and not
    // 0.
    EXPECT_EQ(table.Ask(95, 0, &item), 1u) << "no gamer: the welcome is due";
    MatchHarness::SeatedUsers::Seat(0, GamerSibling(HuxPlatform::Gamer(code, 0), 0), UserMan::kNoPlayer);
    // Seating a user is not enough; the activators answer for the primary user, who is chosen
    // here.
    UserMan::SetPrimaryUser(0);
    SaveDataKit::Reset();
    // Equipment context n reads the count stored as e(n - 1). In the first text context 1 finds e0
    // = 2 and context 3 finds e2 = 5, while 0 and 4 name nothing. The welcome answer is the
    // inverse of its saved mark, so a text that lacks the mark gives 1, whereas a missing layout
    // mark gives 0.
    const struct
    {
        const char* mainData;
        uint32_t owned[4]; // equipment contexts 0, 1, 3 (the last listed), 4 (one past)
        uint32_t layoutSeen, welcome;
    } cases[] = {
        {"MainData = { CraftedWeaponCount = { e0 = 2; e1 = 0; e2 = 5; } SeenControlLayoutDialog = true; }",
         {0, 1, 1, 0}, 1, 1},
        {"MainData = { CraftedWeaponCount = { e2 = 1; } SeenControlLayoutDialog = true; SeenWelcomeDialog = true; }",
         {0, 0, 1, 0}, 1, 0},
        {"MainData = { SeenWelcomeDialog = true; }", {0, 0, 0, 0}, 0, 1},
    };
    const uint16_t equip = g_XIDTypeNumbers.GAME_EQUIP;
    for (const auto& c : cases)
    {
        // Each text replaces what was read before: the last one names neither weapons nor the
        // layout mark, and those answers fall back to 0.
        ASSERT_EQ(SaveDataKit::ReadText(code, c.mainData), S_OK) << c.mainData;
        const uint16_t indices[] = {0, 1, 3, 4};
        for (uint32_t i = 0; i < 4; ++i)
        {
            item.GetBinding().m_ID = Id(equip, indices[i]);
            EXPECT_EQ(table.Ask(44, 0, &item), c.owned[i]) << c.mainData << " index " << indices[i];
        }
        item.GetBinding().m_ID = Id(g_XIDTypeNumbers.GAME_TEAM, 1);
        EXPECT_EQ(table.Ask(44, 0, &item), 0u) << "another type names no equipment";
        EXPECT_EQ(table.Ask(87, 0, &item), c.layoutSeen) << c.mainData;
        EXPECT_EQ(table.Ask(95, 0, &item), c.welcome) << c.mainData;
        EXPECT_EQ(table.Ask(95, 0, nullptr), 0u);
    }
    SaveDataKit::Reset();
}

TEST_F(ScreenActivatorsTest, LeaderboardRowsAndTeamRoomAnswerForThePrimaryUser)
{
    const uint64_t code = 0xB0B;
    MatchHarness::SeatedUsers users;
    MatchHarness::SeatedUsers::Seat(0, GamerSibling(HuxPlatform::Gamer(code, 0), 0), UserMan::kNoPlayer);
    UserMan::SetPrimaryUser(0);
    NetLeaderboards* boards = NetLeaderboards::GetInstance();
    ASSERT_NE(boards, nullptr);
    // The primary user's code stands in the second and fourth places. Rows count from 1, so rows 2
    // and 4 hold, and row 5 is past the four entries.
    boards->SetEntries({{7, 100}, {code, 90}, {9, 80}, {code, 70}});
    const uint16_t row = g_XIDTypeNumbers.GAME_LEADERBOARD_ENTRY;
    const std::pair<uint16_t, uint32_t> rows[] = {{0, 0}, {1, 0}, {2, 1}, {4, 1}, {5, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(table.Ask(65, Id(row, r.first), &item), r.second) << "row " << r.first;
    EXPECT_EQ(table.Ask(65, Id(g_XIDTypeNumbers.GAME_TEAM, 2), &item), 0u);
    // The leaderboards are not made by this test and keep their entries, so they are emptied by
    // hand.
    boards->SetEntries({});

    UserTeamMan* teams = UserTeamMan::GetInstance();
    // Starts from no teams, so that the loop below reaches the limit exactly at its end.
    teams->RemoveUserTeams(0);
    for (uint32_t n = 0; n < UserTeamMan::kMaxUserTeamsPerUser; ++n)
    {
        // Asked before each team is added, so the list must count as not full from 0 teams up to
        // one short of the limit.
        EXPECT_EQ(table.Ask(75, 0, &item), 0u) << n << " teams";
        UserTeam team;
        team.SetTeamName(("Team " + std::to_string(n)).c_str());
        teams->AddTeam(team);
    }
    EXPECT_EQ(table.Ask(75, 0, &item), 1u) << "twenty teams fill the list";
    EXPECT_EQ(table.Ask(75, 0, nullptr), 0u);
    teams->RemoveUserTeams(0);
    EXPECT_EQ(table.Ask(76, 0, &item), 0u) << "no user schemes";
}

TEST_F(ScreenActivatorsTest, RewardsAnswerByTheirIndexAndGroupsByEntryNMinusOne)
{
    // The shipped catalogue.
    SchemeTestKit::ScriptsMount mount(SchemeTestKit::BundleScripts());
    // Made after the scripts are mounted, so that the catalogue can be read from them.
    HuxPtr<RewardsMan> rewards = HuxCreateObjectOf<RewardsMan>();
    ASSERT_TRUE(rewards);
    const uint16_t reward = g_XIDTypeNumbers.GAME_REWARD;
    const uint16_t group = g_XIDTypeNumbers.GAME_REWARD_TYPE;
    EXPECT_EQ(table.Ask(47, 0, &item), 0u) << "nothing unlocked";
    const uint32_t count = rewards->GetIndexCount();
    ASSERT_GT(count, 2u);
    // The first real reward of the eyes' list and the last index.
    int32_t eyes = -1;
    // An index may have no reward behind it, so null ones are skipped. The loop stops as soon as
    // eyes is no longer negative.
    for (uint32_t i = 0; i < count && eyes < 0; ++i)
        if (rewards->GetReward(i) != nullptr && rewards->GetRewardType(int32_t(i)) == RewardsMan::kEyes)
            eyes = int32_t(i);
    ASSERT_GE(eyes, 0);
    rewards->UnlockReward(eyes, "test");
    // A reward context uses the index as it is, from 0, unlike the group contexts further down.
    // Activator 46 answers 0 for a reward not yet seen, whether locked or just unlocked, and 1 for
    // an index without a reward. What stands at the last index depends on the catalogue, so its
    // expected values are read from the manager. The index count is one past the end: nothing is
    // unlocked there, yet 43 and 46 answer 1.
    const struct
    {
        uint32_t index;
        uint32_t unlocked, seenOrMissing, wearable;
    } rows[] = {
        {0, 0, 0, 0},
        {uint32_t(eyes), 1, 0, 1},
        {count - 1, 0, rewards->GetReward(count - 1) == nullptr ? 1u : 0u,
         rewards->GetRewardType(int32_t(count - 1)) > RewardsMan::kGravestone ? 1u : 0u},
        {count, 0, 1, 1},
    };
    for (const auto& r : rows)
    {
        item.GetBinding().m_ID = Id(reward, uint16_t(r.index));
        EXPECT_EQ(table.Ask(45, 0, &item), r.unlocked) << "reward " << r.index;
        EXPECT_EQ(table.Ask(43, 0, &item), r.wearable) << "reward " << r.index;
        EXPECT_EQ(table.Ask(46, Id(reward, uint16_t(r.index)), &item), r.seenOrMissing) << "reward " << r.index;
    }
    // Group n-1 holds the new reward; 0, the other groups and one past the twelve do not.
    const std::pair<uint16_t, uint32_t> groups[] = {
        {0, 0}, {1, 0}, {uint16_t(RewardsMan::kEyes + 1), 1}, {RewardsMan::kTypeCount, 0}, {RewardsMan::kTypeCount + 1, 0}};
    for (const auto& g : groups)
        EXPECT_EQ(table.Ask(46, Id(group, g.first), &item), g.second) << "group " << g.first;
    // Activator 47 tells whether an unlocked reward is still unseen: 0 before the unlock, 1 here,
    // and 0 again once the only one is marked seen.
    EXPECT_EQ(table.Ask(47, 0, &item), 1u);
    rewards->MarkRewardSeen(eyes);
    EXPECT_EQ(table.Ask(47, 0, &item), 0u);
    EXPECT_EQ(table.Ask(46, Id(reward, uint16_t(eyes)), &item), 1u) << "seen";
}

namespace
{
// A lobby whose answers per player come from small tables: players 0 and 2 muted, 1 and 2
// speaking, slot 1 the host's own, local entries 0 and 3 taken.
class SessionLobby : public NetSetup
{
public:
    bool IsAllReadyLong() const override { return allReady; }
    bool IsRivalMuted(int32_t r) const override { return r == 0 || r == 2; }
    bool GetRivalVoiceMark(int32_t r) const override { return r == 1 || r == 2; }
    bool IsPlayerSlotHostLocal(int32_t s) const override { return s == 1; }
    bool IsLocalPlayerPresent(int32_t p) const override { return p == 0 || p == 3; }
    bool IsSessionHost() const override { return host; }
    bool GetShowCancelButton() const override { return true; }
    uint32_t GetSearchMode() const override { return 2; }
    bool allReady = true, host = true;
};

// A session of three participants: the first flagged, the second not, the third empty.
class RivalsModule : public QuietPlatform
{
public:
    bool IsConfabActive() override { return true; }
    std::vector<HuxPlatform::Rival> GetConfabRivals() override
    {
        // The list is built anew for each call, with the flag on the first participant only; the
        // third has no identity.
        std::vector<HuxPlatform::Rival> rivals = {HuxPlatform::Rival(1), HuxPlatform::Rival(2), HuxPlatform::Rival()};
        rivals[0].SetStateFlag(true);
        return rivals;
    }
};
} // namespace

TEST_F(ScreenActivatorsTest, LobbySessionRowsAddressRivalAndSlotNMinusOne)
{
    const uint16_t gamer = g_XIDTypeNumbers.GAME_GAMER_ID;
    const uint16_t rival = g_XIDTypeNumbers.GAME_RIVAL;
    for (uint32_t local : {28u, 32u, 39u, 54u, 73u, 80u, 94u, 99u})
        EXPECT_EQ(table.Ask(local, Id(gamer, 1), &item), 0u) << local << " without a lobby";
    HuxPtr<SessionLobby> lobby(new SessionLobby);
    RivalsModule module;
    // The platform keeps a pointer to this local object, so it has to be taken out again before
    // the test ends.
    Platform::SetModule(&module);
    // Row n stands for index n - 1. Row 2 is rival 1, who speaks and is not muted, so the voice
    // mark shows; row 3 is rival 2, who speaks but is muted, so it does not. Every slot from 1 up
    // can be removed except row 2, which is slot 1, the host's own. Rows 1 and 4 are the local
    // entries 0 and 3.
    const struct
    {
        uint16_t n;
        uint32_t voice, mutedRow, rivalFlag, removable, present;
    } rows[] = {
        {0, 0, 0, 0, 0, 0}, {1, 0, 1, 1, 1, 1}, {2, 1, 0, 0, 0, 0}, {3, 0, 1, 0, 1, 0}, {4, 0, 0, 1, 1, 1}, {5, 0, 0, 1, 1, 0},
        // A six-player lobby's last players are the host's to remove as well.
        {6, 0, 0, 1, 1, 0},
    };
    for (const auto& r : rows)
    {
        item.GetBinding().m_ID = Id(gamer, r.n);
        EXPECT_EQ(table.Ask(32, 0, &item), r.voice) << "rival " << r.n;
        EXPECT_EQ(table.Ask(54, 0, &item), r.mutedRow) << "player " << r.n;
        // Activator 54 goes by the type of the binding: a gamer is looked up among the lobby's
        // muted players, a rival among the session's participants.
        item.GetBinding().m_ID = Id(rival, r.n);
        // The session's participants: 1 flagged, 2 not, 3 empty, 4 and on beyond the list.
        EXPECT_EQ(table.Ask(54, 0, &item), r.rivalFlag) << "rival " << r.n;
        EXPECT_EQ(table.Ask(73, Id(gamer, r.n), &item), r.removable) << "slot " << r.n;
        EXPECT_EQ(table.Ask(80, Id(gamer, r.n), &item), r.present) << "local player " << r.n;
    }
    EXPECT_EQ(table.Ask(73, Id(g_XIDTypeNumbers.GAME_TEAM, 1), &item), 0u) << "a slot is a gamer context";
    lobby->host = false;
    // Slot 1 was removable while the lobby was the host, so the host mark alone changes the
    // answer.
    EXPECT_EQ(table.Ask(73, Id(gamer, 1), &item), 0u) << "only the host removes";
    for (uint32_t local : {28u, 94u, 99u})
    {
        EXPECT_EQ(table.Ask(local, 0, &item), 1u) << local;
        EXPECT_EQ(table.Ask(local, 0, nullptr), 0u) << local;
    }
    EXPECT_EQ(table.Ask(39, 0, &item), 0u) << "no session mark";
    NetGame::SetSessionMark(true);
    EXPECT_EQ(table.Ask(39, 0, &item), 1u);
    // The session mark is not part of the lobby and would carry over to later tests.
    NetGame::SetSessionMark(false);
    Platform::SetModule(nullptr);
    EXPECT_EQ(table.Ask(54, Id(rival, 1), &item), 1u) << "no session holds no rival list";
}

TEST_F(ScreenActivatorsTest, NewsLeaderboardAndRankStatesAnswerFromTheirServices)
{
    const uint16_t article = g_XIDTypeNumbers.GAME_NEWS_ARTICLE;
    for (uint32_t local : {57u, 104u, 105u, 49u})
        EXPECT_EQ(table.Ask(local, Id(article, 1), &item), 0u) << local << " without its service";
    HuxPtr<NewsMan> news(new NewsMan);
    std::vector<NewsArticle> feed(3);
    // Three layouts out of order, so that an activator matching the article's position in place of
    // its layout would be caught. Only the second article is read.
    feed[0].layout = 1, feed[1].layout = 5, feed[1].read = true, feed[2].layout = 3;
    news->SetArticles(feed);
    // Articles count from 1: article 2 is the second entry with layout 5, and its read mark clears
    // activator 105. Articles 0 and 4 do not exist and answer 0 everywhere, so a missing article
    // is not taken for an unread one.
    const struct
    {
        uint16_t n;
        uint32_t kind; // the one kind activator that holds (0: none)
        uint32_t flagClear;
    } rows[] = {{0, 0, 0}, {1, 1, 1}, {2, 5, 0}, {3, 3, 1}, {4, 0, 0}};
    for (const auto& r : rows)
    {
        // Kinds 1 to 5 belong to activators 57 to 61, and at most one of them may hold for an
        // article.
        for (uint32_t kind = 1; kind <= 5; ++kind)
            EXPECT_EQ(table.Ask(56 + kind, Id(article, r.n), &item), kind == r.kind ? 1u : 0u)
                << "article " << r.n << " kind " << kind;
        EXPECT_EQ(table.Ask(105, Id(article, r.n), &item), r.flagClear) << "article " << r.n;
    }
    EXPECT_EQ(table.Ask(57, Id(g_XIDTypeNumbers.GAME_TEAM, 1), &item), 0u);
    EXPECT_EQ(table.Ask(104, 0, &item), 0u);
    news->SetMark(1);
    EXPECT_EQ(table.Ask(104, 0, &item), 1u);

    NetLeaderboards* boards = NetLeaderboards::GetInstance();
    boards->SetStates(0, 0, 0);
    EXPECT_EQ(table.Ask(62, 0, &item), 0u);
    EXPECT_EQ(table.Ask(72, 0, &item), 0u);
    boards->SetStates(3, 1, 0);
    EXPECT_EQ(table.Ask(62, 0, &item), 1u);
    EXPECT_EQ(table.Ask(72, 0, &item), 1u);
    // Put back because the leaderboards outlive this test.
    boards->SetStates(0, 0, 0);

    HuxPtr<FakeRank> rank(new FakeRank);
    // Activator 49 needs a ready rank service and a comparison of exactly 1; neither 2 nor a 1
    // from a service that is not ready counts.
    const struct
    {
        bool ready;
        uint32_t compare, promoted;
    } ranks[] = {{true, 1, 1}, {true, 2, 0}, {true, 0, 0}, {false, 1, 0}};
    for (const auto& r : ranks)
    {
        rank->ready = r.ready, rank->compare = r.compare;
        EXPECT_EQ(table.Ask(49, 0, &item), r.promoted) << r.ready << " " << r.compare;
    }
}

TEST_F(ScreenActivatorsTest, TheProfileSignInAndTheRankServiceDecideTheRankedRows)
{
    EXPECT_EQ(table.Ask(77, 0, &item), 0u) << "no profile manager";
    EXPECT_EQ(table.Ask(119, 0, &item), 0u);
    HuxPtr<ProfileMan> profiles(new ProfileMan);
    HuxPtr<FakeRank> rank(new FakeRank);
    // Activator 77 follows the sign-in alone, while 119 needs the sign-in and a ready rank service
    // together.
    const struct
    {
        bool signedIn, ready;
        uint32_t signedInRow, rankedRow;
    } cases[] = {{false, false, 0, 0}, {true, false, 1, 0}, {false, true, 0, 0}, {true, true, 1, 1}};
    for (const auto& c : cases)
    {
        profiles->SetSignedIn(c.signedIn);
        rank->ready = c.ready;
        EXPECT_EQ(table.Ask(77, 0, &item), c.signedInRow) << c.signedIn << " " << c.ready;
        EXPECT_EQ(table.Ask(119, 0, &item), c.rankedRow) << c.signedIn << " " << c.ready;
        EXPECT_EQ(table.Ask(119, 0, nullptr), 0u);
    }
}

TEST_F(ScreenActivatorsTest, RecipeResultsAreCountedForEquipmentNMinusOne)
{
    using namespace CraftingTestKit;
    Round round;
    // The recipes are put in before Make is called, so that the round is made with them.
    round.rows.Put(ManRound::kGunRow, Recipe({{2, 0, 0, 0}}, 2));
    round.rows.Put(36, Recipe({{1, 0, 0, 0}}, 1, "Shotgun"));
    ASSERT_NE(round.Make(), nullptr);
    const uint16_t equip = g_XIDTypeNumbers.GAME_EQUIP;
    // Equipment n reads row n - 1, so the gun row is asked for as kGunRow + 1. Real equipment
    // without a recipe answers 1 to activator 42, but 0 and one past the count answer 0 to all
    // three, so no equipment is kept apart from equipment without recipes.
    const struct
    {
        uint32_t n;
        uint32_t two, one, none;
    } rows[] = {
        {0, 0, 0, 0},
        {1, 0, 0, 1},
        {ManRound::kGunRow + 1, 0, 1, 0},
        {kEquipCount, 0, 0, 1},
        {kEquipCount + 1, 0, 0, 0},
    };
    for (const auto& r : rows)
    {
        item.GetBinding().m_ID = Id(equip, uint16_t(r.n));
        EXPECT_EQ(table.Ask(40, 0, &item), r.two) << "equipment " << r.n;
        EXPECT_EQ(table.Ask(41, 0, &item), r.one) << "equipment " << r.n;
        EXPECT_EQ(table.Ask(42, 0, &item), r.none) << "equipment " << r.n;
    }
}

namespace
{
// The own profile made as the profile service makes it: once the game server knows the player.
PlayerProfile* MakeOwnProfile(ProfileMan& profiles, NetServer& server)
{
    // Both codes have to be set before the update, which is the step that makes the profile. The
    // pointer returned belongs to the profile manager, and callers assert it before use.
    server.SetServerCode(7);
    server.SetGamerCode(0x0E0);
    profiles.UpdateScheduled(0.0f);
    return profiles.GetOwnProfile();
}

// A lobby whose three status marks the case sets.
class MarkedLobby : public NetSetup
{
public:
    StatusMarks GetStatusMarks() const override { return marks; }
    StatusMarks marks;
};
} // namespace

TEST_F(ScreenActivatorsTest, TheCurrentProfileTheBoardsAndTheRankServiceDecideTheSignInAndRankedRows)
{
    // The answers in the table below are listed in this order, so a change here has to be made in
    // each row too.
    const uint32_t locals[] = {77, 96, 111, 112, 113, 114, 116};
    for (uint32_t local : locals)
        EXPECT_EQ(table.Ask(local, 0, &item), 0u) << local << " without the profile service";
    HuxPtr<ProfileMan> profiles(new ProfileMan);
    HuxPtr<NetServer> server(new NetServer);
    HuxPtr<FakeRank> rank(new FakeRank);
    HuxPtr<RankInfoMan> ranks(new RankInfoMan);
    NetLeaderboards* boards = NetLeaderboards::GetInstance();
    ASSERT_NE(boards, nullptr);
    // With an own profile, 77 follows its sign-in and not the manager's; 96 accepts either. The
    // tier rows 111 to 113 need a sign-in that is not pending, or the ranked mark: tier 2 lights
    // 111 and 112, tier 3 adds 113, tier 1 gives 111 alone. Activator 114 needs scores as well.
    // Activator 116 wants the manager signed in, an own profile that is not, idle boards, a ready
    // rank service and a tier table; the last three rows each take one of the latter away.
    const struct
    {
        const char* what;
        bool own, managerMark, ownSignedIn, pending, ranked;
        uint32_t tier;
        bool scores, boardsBusy, ready, tableLoaded;
        uint32_t answers[7]; // in the order of locals
    } cases[] = {
        {"no own profile, manager signed out", false, false, false, false, false, 0, false, false, true, true,
         {0, 0, 0, 0, 0, 0, 0}},
        {"no own profile: the manager's mark", false, true, false, false, false, 0, false, false, true, true,
         {1, 1, 0, 0, 0, 0, 0}},
        {"own profile signed out: its mark, not the manager's", true, true, false, false, false, 2, true, false, true,
         true, {0, 1, 0, 0, 0, 0, 1}},
        {"signed in, tier 2 with scores", true, false, true, false, false, 2, true, false, true, true,
         {1, 1, 1, 1, 0, 1, 0}},
        {"a sign-in pending hides the tier", true, false, true, true, false, 3, true, false, true, true,
         {1, 1, 0, 0, 0, 0, 0}},
        {"ranked though pending shows it", true, false, true, true, true, 3, false, false, true, true,
         {1, 1, 1, 1, 1, 0, 0}},
        {"ranked signed out, tier 1", true, false, false, false, true, 1, true, false, true, true,
         {0, 0, 1, 0, 0, 1, 0}},
        {"boards at work", true, true, false, false, false, 0, false, true, true, true, {0, 1, 0, 0, 0, 0, 0}},
        {"rank not ready", true, true, false, false, false, 0, false, false, false, true, {0, 1, 0, 0, 0, 0, 0}},
        {"no tier table", true, true, false, false, false, 0, false, false, true, false, {0, 1, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        // Drops the profile made for the case before, and code 0 keeps the server from counting as
        // known, so a case without an own profile starts with none.
        profiles->Restart();
        server->SetServerCode(0);
        if (c.own)
        {
            PlayerProfile* own = MakeOwnProfile(*profiles, *server);
            ASSERT_NE(own, nullptr) << c.what;
            ProfileOnlineState& state = own->GetOnlineState();
            state.signedIn = c.ownSignedIn, state.signInPending = c.pending, state.ranked = c.ranked;
            state.tier = c.tier, state.hasScores = c.scores;
        }
        profiles->SetSignedIn(c.managerMark);
        boards->SetStates(0, 0, c.boardsBusy ? 1u : 0u);
        rank->ready = c.ready;
        // Two tiers stand for a loaded table and an empty list for one that is not loaded.
        ranks->SetTables(c.tableLoaded ? std::vector<RankInfoMan::Tier>{{0, XID()}, {0, XID()}}
                                       : std::vector<RankInfoMan::Tier>{},
                         {});
        for (size_t i = 0; i < std::size(locals); ++i)
        {
            EXPECT_EQ(table.Ask(locals[i], 0, &item), c.answers[i]) << c.what << ": activator " << locals[i];
            EXPECT_EQ(table.Ask(locals[i], 0, nullptr), 0u) << c.what << ": activator " << locals[i];
        }
    }
    // A lobby's status marks: its first without its second, or its third clear, is work under way.
    HuxPtr<MarkedLobby> lobby(new MarkedLobby);
    // The last case left a signed-out own profile, which activator 116 needs in the checks below.
    ASSERT_NE(profiles->GetOwnProfile(), nullptr);
    // The last case also left the tier table empty, so it is filled again; otherwise 116 would
    // answer 0 whatever the lobby says.
    ranks->SetTables({{0, XID()}, {0, XID()}}, {});
    rank->ready = true;
    profiles->SetSignedIn(true);
    const struct
    {
        bool first, second, third;
        uint32_t busy;
    } marks[] = {{false, false, true, 0}, {true, false, true, 1}, {true, true, true, 0}, {false, false, false, 1}};
    for (const auto& m : marks)
    {
        lobby->marks = {m.first, m.second, m.third};
        EXPECT_EQ(table.Ask(116, 0, &item), m.busy != 0 ? 0u : 1u) << m.first << m.second << m.third;
        // With the manager signed out too, the lobby's work is all that can make 96 answer 1. The
        // mark is raised again afterwards because 116 needs it on the next turn.
        profiles->SetSignedIn(false);
        EXPECT_EQ(table.Ask(96, 0, &item), m.busy) << m.first << m.second << m.third;
        profiles->SetSignedIn(true);
    }
    boards->SetStates(0, 0, 0);
}

TEST_F(ScreenActivatorsTest, ProfileContextsResolveThroughTheDataResolver)
{
    // The resolvers turn a leaderboard row into a player's profile; they are installed before any
    // context is asked.
    GameXIDResolvers::Install(*XID_TypeIDSystem::GetInstance());
    const uint16_t row = g_XIDTypeNumbers.GAME_LEADERBOARD_ENTRY;
    EXPECT_EQ(table.Ask(79, Id(row, 1), &item), 0u) << "no profile service";
    EXPECT_EQ(table.Ask(90, Id(row, 1), &item), 0u);
    HuxPtr<ProfileMan> profiles(new ProfileMan);
    HuxPtr<NetServer> server(new NetServer);
    PlayerProfile* own = MakeOwnProfile(*profiles, *server);
    ASSERT_NE(own, nullptr);
    own->GetOnlineState().kind = 1;
    own->GetOnlineState().signedIn = true;
    // Row 2 is the own player's; row 1 opens the looked-up record for another player, whose kind
    // and sign-in start cleared; row 3 is past the board and names no profile.
    NetLeaderboards* boards = NetLeaderboards::GetInstance();
    // The second entry uses the code of the own profile itself, so row 2 is sure to lead back to
    // it.
    boards->SetEntries({{0x1234, 10}, {own->GetPlayerCode(), 5}});
    // When a context resolves, the sign-in comes from that profile: row 1 answers 0 although the
    // manager is signed in. Row 3 finds no profile and falls back to the manager's mark, giving 1
    // or 0 with it. Row 0 and an empty context answer 0 even with the mark set.
    const struct
    {
        uint32_t context;
        bool managerMark;
        uint32_t kind1, signedIn;
    } cases[] = {
        {Id(row, 2), false, 1, 1}, {Id(row, 1), true, 0, 0}, {Id(row, 3), true, 0, 1},
        {Id(row, 3), false, 0, 0}, {Id(row, 0), true, 0, 0}, {0, true, 0, 0},
    };
    for (const auto& c : cases)
    {
        profiles->SetSignedIn(c.managerMark);
        EXPECT_EQ(table.Ask(79, c.context, &item), c.kind1) << std::hex << c.context;
        EXPECT_EQ(table.Ask(90, c.context, &item), c.signedIn) << std::hex << c.context;
        EXPECT_EQ(table.Ask(79, c.context, nullptr), 0u);
        EXPECT_EQ(table.Ask(90, c.context, nullptr), 0u);
    }
    boards->SetEntries({});
}

TEST_F(ScreenActivatorsTest, TheEditedTeamTheSaveManagerAndTheWorldTierAnswerTheirRows)
{
    EXPECT_EQ(table.Ask(35, 0, &item), 0u) << "no cache";
    EXPECT_EQ(table.Ask(66, 0, &item), 0u) << "no save manager";
    EXPECT_EQ(table.Ask(115, 0, &item), 0u) << "no tier table";
    {
        // The cache lives only inside this block, so it is released before the later checks.
        HuxPtr<NUI_Cache> cache = HuxCreateObjectOf<NUI_Cache>();
        ASSERT_TRUE(cache);
        for (bool editable : {true, false})
        {
            cache->EditedTeam.SetEditable(editable);
            EXPECT_EQ(table.Ask(35, 0, &item), editable ? 1u : 0u);
            EXPECT_EQ(table.Ask(35, 0, nullptr), 0u);
        }
    }
    {
        SaveRequestCounter saves;
        EXPECT_EQ(table.Ask(66, 0, &item), 0u) << "idle";
        // Keeps a save running until Release, so the busy answer can be seen between two idle
        // ones.
        saves.Hold();
        EXPECT_EQ(table.Ask(66, 0, &item), 1u) << "a save runs";
        EXPECT_EQ(table.Ask(66, 0, nullptr), 0u);
        saves.Release();
        EXPECT_EQ(table.Ask(66, 0, &item), 0u) << "idle again";
    }
    // Tiers from 0, 100 (a world-ranking tier) and 500: the player's current rating picks one.
    HuxPtr<RankInfoMan> ranks(new RankInfoMan);
    RankInfoMan::Tier world{100, XID()};
    world.worldRanking = true;
    // A rating belongs to the highest tier whose start it reaches: 100 and 499 fall in the
    // world-ranking tier, 50 stays below it and 500 is already in the next.
    ranks->SetTables({{0, XID()}, {0, XID()}, world, {500, XID()}}, {});
    // When there is a second rating it is the current one: 50 followed by 120 answers 1, and 120
    // followed by 600 leaves the world tier and answers 0.
    const struct
    {
        uint32_t first, second;
        bool hasSecond;
        uint32_t answer;
    } ratings[] = {{50, 0, false, 0}, {100, 0, false, 1}, {499, 0, false, 1}, {500, 0, false, 0},
                   {50, 120, true, 1}, {120, 600, true, 0}};
    for (const auto& r : ratings)
    {
        RankedMatchResult& record = RankedMatchResult::Obtain();
        // All three values are written for each case, because the record is shared and would
        // otherwise keep the second rating of the case before.
        record.SetRating(0, r.first), record.SetRating(1, r.second), record.SetHasSecondValue(r.hasSecond);
        EXPECT_EQ(table.Ask(115, 0, &item), r.answer) << r.first << " " << r.second << " " << r.hasSecond;
    }
    EXPECT_EQ(table.Ask(115, 0, nullptr), 0u);
    // The record does not belong to this test's objects, so it is dropped explicitly.
    RankedMatchResult::Discard();
}
