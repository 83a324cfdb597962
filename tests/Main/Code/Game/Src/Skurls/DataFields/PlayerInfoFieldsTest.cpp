// The player rows' fields: names of local gamers, lobby players and board rows cut by
// characters, the gamer code and second name by position, the primary user's row, and the rank
// tier texts and buttons over the rank services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Online/QuietPlatformKit.h"
#include "FrontEndUsersKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/PlayerInfoFields.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/TeamColourTable.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetRank.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/RankInfoMan.h"
#include "Skurls/Online/RankedMatchResult.h"
#include "Skurls/Profile/ProfileMan.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Resources/cRM_System.h"

namespace
{
// The tests call one registered field at a time through Show, which sends a query with a context
// id and returns the answer, the text and the out id. The context's type chooses where a name
// comes from: the local gamers of the fake platform, the lobby or the leaderboard. Its index is a
// position that starts at 1, so 0 stands for nobody. The rank tests make the rank services
// themselves and set the points on the shared match result. That result, the leaderboard and the
// primary user's gamer outlive a test and are put back afterwards.
class PortalPlatform final : public QuietPlatform
{
public:
    // Returns a copy made at each call, so a test changes what the fields see by assigning to the
    // list.
    std::vector<HuxPlatform::Gamer> GetPortalGamers() override { return gamers; }
    std::vector<HuxPlatform::Gamer> gamers;
};

// Lobby player n's colour option has key 100 + n; only the keys the test sets have a choice.
class ColourLobby final : public NetSetup
{
public:
    int32_t GetPlayerOptionKey(int32_t player) const override { return 100 + player; }
    // Only player 1, whose key is 101, can have a colour; player 0 asks for key 100 and gets -1,
    // which means unset.
    int32_t GetOption(int32_t key) const override { return key == 101 ? colour : -1; }
    int32_t colour = -1;
};

// Packs type and position into the 32-bit context that the fields take; the position is in the low
// 16 bits, which the failure messages below mask out.
uint32_t Id(uint16_t type, uint16_t index)
{
    return XID(type, index).GetFull();
}

class PlayerInfoFieldsTest : public FrontEndUsers<ColourLobby>
{
protected:
    void SetUp() override
    {
        FrontEndUsers::SetUp();
        // Follows the base's SetUp, so that nothing done there can replace this platform.
        Platform::SetModule(&platform);
        // Points left by an earlier test would otherwise decide the tiers and the previous points
        // here.
        RankedMatchResult::Discard();
    }
    void TearDown() override
    {
        RankedMatchResult::Discard();
        NetLeaderboards::GetInstance()->Reset();
        // The platform is a member of this fixture, so the plain pointer to it is withdrawn before
        // the member is destroyed.
        Platform::SetModule(nullptr);
        FrontEndUsers::TearDown();
    }

    struct Shown
    {
        uint32_t answer;
        std::string text;
        uint32_t out;
    };
    // Sends a query, not a press: m_bSet is left as it was built. When seen is given it receives
    // the whole request, for the colour, value and texture that Shown does not carry.
    static Shown Show(uint32_t field, uint32_t context, cNDS_FieldRequest* seen = nullptr)
    {
        cNDS_FieldRequest request;
        request.m_InID = context;
        // The starting text tells a field that writes a blank from one that leaves the text alone,
        // as 711 does.
        request.m_Text.Set("keep");
        const uint32_t answer = CallField(&RegisterPlayerInfoFields, field, &request);
        if (seen != nullptr)
            *seen = request;
        return {answer, request.m_Text.GetBuffer(), request.m_OutID};
    }

    PortalPlatform platform;
};

TEST_F(PlayerInfoFieldsTest, NamesAreCutAfterSixteenCharactersNeverInsideOne)
{
    EXPECT_EQ(RegisteredFields(&RegisterPlayerInfoFields),
              (std::vector<uint32_t>{103, 104, 105, 106, 107, 137, 138, 201, 404, 405, 406, 407, 428, 438, 451, 558,
                                     565, 711, 747}));
    // One character in two UTF-8 bytes, so that a count of bytes and a count of characters give
    // different results.
    const std::string twoByte = "\xC3\xA9";
    std::string tenTwoByte, seventeenTwoByte;
    for (int i = 0; i < 10; ++i)
        tenTwoByte += twoByte;
    for (int i = 0; i < 17; ++i)
        seventeenTwoByte += twoByte;
    // The limit is 16 characters, whatever their bytes: ten of two bytes make 20 bytes and pass
    // whole, while seventeen make 34 and are cut to 32 bytes and "...". A malformed sequence ends
    // the name where it starts and adds the dots even to a short name, so "ab", a stray byte and
    // "cd" show as "ab...". The literals are split after the escape because a hex escape would
    // otherwise take the letters c, d, e and f as further digits.
    const struct
    {
        const char* what;
        std::string name;
        std::string shown;
    } cases[] = {
        {"sixteen", "abcdefghijklmnop", "abcdefghijklmnop"},
        {"seventeen", "abcdefghijklmnopq", "abcdefghijklmnop..."},
        {"ten of two bytes", tenTwoByte, tenTwoByte},
        {"seventeen of two bytes", seventeenTwoByte, seventeenTwoByte.substr(0, 32) + "..."},
        {"a lone continuation byte", "ab\x80" "cd", "ab..."},
        {"a cut three-byte sequence", "abcdefghijklmno\xE2\x82", "abcdefghijklmno..."},
        {"a cut sequence inside", "abc\xE2\x82" "def", "abc..."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        platform.gamers = {HuxPlatform::Gamer(41, 0, c.name.c_str())};
        // Position 1 is the single gamer just put in the list.
        const Shown shown = Show(103, Id(g_XIDTypeNumbers.GAME_USER, 1));
        EXPECT_EQ(shown.answer, 1u);
        EXPECT_EQ(shown.text, c.shown);
    }
}

TEST_F(PlayerInfoFieldsTest, EachKindOfPlayerTakesItsNameFromItsSource)
{
    const XID_TypeNumbers& types = g_XIDTypeNumbers;
    platform.gamers = {HuxPlatform::Gamer(41, 0, "Local")};
    // The lobby counts its players from 0 and the context from 1, so rival 2 below is "Lobby1".
    ASSERT_EQ(lobby->AddLocalPlayer("Lobby0"), 0);
    ASSERT_EQ(lobby->AddLocalPlayer("Lobby1"), 1);
    NetLeaderboards::Entry named{};
    named.name = "Boarder";
    // A board row without a name still exists: it answers 1 with an empty text, unlike position 3,
    // which is past the end and answers 0 with a blank.
    NetLeaderboards::Entry unnamed{};
    NetLeaderboards::GetInstance()->SetEntries({named, unnamed});
    // Answer 0 marks somebody who was looked for and not found. Position 0 of a user and a team
    // answer 1 with a blank instead. The last value of each expected row is not compared.
    const struct
    {
        uint32_t context;
        Shown expected;
    } cases[] = {
        {Id(types.GAME_USER, 1), {1, "Local", 0}},
        {Id(types.GAME_USER, 2), {0, " ", 0}},
        {Id(types.GAME_GAMER_ID, 1), {1, "Lobby0", 0}},
        {Id(types.GAME_RIVAL, 2), {1, "Lobby1", 0}},
        {Id(types.GAME_RIVAL, 4), {0, " ", 0}},       // no such lobby player
        {Id(types.GAME_LEADERBOARD_ENTRY, 1), {1, "Boarder", 0}},
        {Id(types.GAME_LEADERBOARD_ENTRY, 2), {1, "", 0}},
        {Id(types.GAME_LEADERBOARD_ENTRY, 3), {0, " ", 0}},
        {Id(types.GAME_XGLOBAL_PLAYER, 1), {0, " ", 0}},
        {Id(types.GAME_USER, 0), {1, " ", 0}},
        {Id(types.GAME_TEAM, 1), {1, " ", 0}},
    };
    for (const auto& c : cases)
    {
        const Shown shown = Show(103, c.context);
        EXPECT_EQ(shown.answer, c.expected.answer) << std::hex << c.context;
        EXPECT_EQ(shown.text, c.expected.text) << std::hex << c.context;
        // The out id has to repeat the context, whether or not a name was found.
        EXPECT_EQ(shown.out, c.context);
    }

    // A lobby player's colour option colours the name; unset, the item keeps its own colour.
    cNDS_FieldRequest seen;
    // Rival 2 is lobby player 1, whose option is still -1 here, so the four colour bytes stay at
    // 255.
    Show(103, Id(types.GAME_RIVAL, 2), &seen);
    EXPECT_EQ(std::vector<uint8_t>(seen.m_ColourCode, seen.m_ColourCode + 4), (std::vector<uint8_t>(4, 255)));
    lobby->colour = 2;
    Show(103, Id(types.GAME_RIVAL, 2), &seen);
    // The table keeps alpha as the fourth byte and the request wants it in front, so bytes 0 to 3
    // are expected in the order 3, 0, 1, 2.
    const auto* colour = reinterpret_cast<const uint8_t*>(TeamColourTable::Get(2));
    // Alpha first in the request's colour.
    EXPECT_EQ(std::vector<uint8_t>(seen.m_ColourCode, seen.m_ColourCode + 4),
              (std::vector<uint8_t>{colour[3], colour[0], colour[1], colour[2]}));
}

TEST_F(PlayerInfoFieldsTest, TheGamerAtAPositionIsNamedByAnyTypeButPositionZeroIsNone)
{
    // The second code is the largest 64-bit value, so field 105 must print it unsigned and in
    // full: 18446744073709551615.
    platform.gamers = {HuxPlatform::Gamer(41, 0, "First"), HuxPlatform::Gamer(~uint64_t(0), 0, "Second")};
    const XID_TypeNumbers& types = g_XIDTypeNumbers;
    // Fields 105 and 107 use the position and ignore the type: a team id with position 2 finds the
    // second gamer just as a user id would. Position 0 and a position past the end both answer 0
    // with a blank.
    const struct
    {
        uint32_t field;
        uint32_t context;
        Shown expected;
    } cases[] = {
        {105, Id(types.GAME_USER, 1), {1, "41", 0}},
        {105, Id(types.GAME_TEAM, 2), {1, "18446744073709551615", 0}},
        {105, Id(types.GAME_USER, 0), {0, " ", 0}},
        {105, Id(types.GAME_USER, 3), {0, " ", 0}},
        {107, Id(types.GAME_RIVAL, 2), {1, "Second", 0}},
        {107, Id(types.GAME_USER, 0), {0, " ", 0}},
    };
    for (const auto& c : cases)
    {
        const Shown shown = Show(c.field, c.context);
        EXPECT_EQ(shown.answer, c.expected.answer) << c.field << " " << (c.context & 0xFFFFu);
        EXPECT_EQ(shown.text, c.expected.text) << c.field << " " << (c.context & 0xFFFFu);
    }

    // The primary user's gamer row: found at its position, or none to answer with.
    UserMan::SetUserGamerSibling(primary, GamerSibling(HuxPlatform::Gamer(~uint64_t(0), 0), 0));
    cNDS_FieldRequest row;
    EXPECT_EQ(Show(405, 0, &row).answer, 1u);
    // The row is given twice: as an id with the position from 1, here 2, and as a value counted
    // from 0, here 1.
    EXPECT_EQ(row.m_OutID, Id(types.GAME_USER, 2));
    EXPECT_EQ(row.m_Value, 1);
    UserMan::SetUserGamerSibling(primary, GamerSibling(HuxPlatform::Gamer(77, 0), 0));
    EXPECT_EQ(Show(405, 0).answer, 0u) << "no local gamer is the primary user's";
    // Cleared by hand, because UserMan is static and would carry this gamer into the next test.
    UserMan::SetUserGamerSibling(primary, GamerSibling());
}

// The active gamer is the primary user's: the last local gamer with its code is its row. The
// tier icon of a local gamer is the tier of the primary user's points; anyone else has none.
TEST_F(PlayerInfoFieldsTest, TheActiveGamersRowAndTheTierIconOfALocalGamer)
{
    const XID_TypeNumbers& types = g_XIDTypeNumbers;
    // Two gamers share code 41, at positions 2 and 3. The row must be the later one, so the id has
    // position 3 and the value is 2.
    platform.gamers = {HuxPlatform::Gamer(7, 0), HuxPlatform::Gamer(41, 0), HuxPlatform::Gamer(41, 0)};
    // Has to be asked before the primary user gets a gamer. The context 9 plays no part in the row
    // that is found.
    EXPECT_EQ(Show(138, 9).answer, 0u) << "no active gamer";
    UserMan::SetUserGamerSibling(primary, GamerSibling(HuxPlatform::Gamer(41, 0), 0));
    cNDS_FieldRequest active;
    EXPECT_EQ(Show(138, 9, &active).answer, 1u);
    EXPECT_EQ(active.m_OutID, Id(types.GAME_USER, 3));
    EXPECT_EQ(active.m_Value, 2);

    cRM_System resources;
    ASSERT_TRUE(resources.Initialise(cIPB_PathSystem::GetInstance(), cRM_System::kLoadMode_Game, false));
    // Textures 31 and 32 are the tier icons that the table below refers to.
    for (const int32_t icon : {31, 32, 141})
        ASSERT_NE(resources.CreateResource(cRM_System::kType_Texture, icon), nullptr) << icon;
    const uint16_t tex = types.RMUI_TYPE_TEXTURE;
    HuxPtr<RankInfoMan> ranks(new RankInfoMan);
    ranks->SetTables({{0, XID()}, {100, XID(), false, "Silver", XID(tex, 31)}, {300, XID(), false, "Gold", XID(tex, 32)}},
                     {});
    // 320 points reach the threshold of 300, so the tier is "Gold" and its icon is texture 32.
    RankedMatchResult::Obtain().SetPoints(320);
    const uint32_t dflt = cNDS_CallbackData::kDefaultTexture;
    // A gamer matches by code, so position 2 gets the icon as well as the last row would. Whoever
    // has no icon still gets answer 1, with the default texture.
    const struct
    {
        uint32_t context;
        uint32_t texture;
    } cases[] = {
        {Id(types.GAME_USER, 2), XID(tex, 32).GetFull()},  // the primary user's gamer
        {Id(types.GAME_USER, 1), dflt},                    // another gamer: no points known
        {Id(types.GAME_USER, 4), dflt},                    // no such gamer
        {Id(types.GAME_USER, 0), dflt},
        {Id(types.GAME_TEAM, 1), dflt},                    // no ranked network match
    };
    for (const auto& c : cases)
    {
        cNDS_FieldRequest icon;
        EXPECT_EQ(Show(404, c.context, &icon).answer, 1u);
        EXPECT_EQ(icon.m_TextureID, c.texture) << std::hex << c.context;
    }
    // 40 points lie between the unnamed row at 0 and "Silver" at 100, and the row at 0 brings no
    // icon.
    RankedMatchResult::Obtain().SetPoints(40);
    cNDS_FieldRequest below;
    Show(404, Id(types.GAME_USER, 2), &below);
    EXPECT_EQ(below.m_TextureID, dflt) << "below every tier";
    UserMan::SetUserGamerSibling(primary, GamerSibling());
}

// Tiers from 100 and 300 points: below 100 there is no tier (left to us: "-").
TEST_F(PlayerInfoFieldsTest, TheRankTextsFollowTheReadPoints)
{
    HuxPtr<RankInfoMan> ranks(new RankInfoMan);
    ranks->SetTables({{0, XID()}, {100, XID(), false, "Silver"}, {300, XID(), false, "Gold"}}, {});
    HuxPtr<NetRank> rank(new NetRank);
    HuxPtr<ProfileMan> profiles(new ProfileMan);
    // The points to the next tier are its threshold less the points held: 300 - 100 = 200 on the
    // "Silver" threshold and 300 - 250 = 50 in between. The top tier has none above it and shows
    // "-", and so does 40 points, rather than the 60 missing to "Silver".
    const struct
    {
        const char* what;
        bool ready;
        uint32_t points;
        std::string tier;
        std::string toNext;
    } cases[] = {
        {"reading", false, 150, Gui::Translate("FE.Busy.Title"), Gui::Translate("FE.Busy.Title")},
        {"on a threshold", true, 100, "Silver", "200"},
        {"between", true, 250, "Silver", "50"},
        {"the top", true, 300, "Gold", "-"},
        {"below every tier", true, 40, "-", "-"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // State 5 means that the points have been read. In state 2 both texts show the busy title,
        // whatever points are set.
        rank->SetState(c.ready ? 5 : 2);
        RankedMatchResult::Obtain().SetPoints(c.points);
        EXPECT_EQ(Show(406, 0).text, c.tier);
        EXPECT_EQ(Show(407, 0).text, c.toNext);
        EXPECT_EQ(Show(407, 0).answer, 1u);
    }
    // The constant is a bit number, so it is shifted to make the gamer's status word.
    platform.gamers = {HuxPlatform::Gamer(41, 1u << ProfileMan::kFlaggedGamerStatus)};
    EXPECT_EQ(Show(406, 0).text, "-") << "a flagged gamer";
    profiles.Reset();
    platform.gamers.clear();
    EXPECT_EQ(Show(407, 0).text, "-") << "no profile service";
}

TEST_F(PlayerInfoFieldsTest, TheRankButtonsActOnlyWhenSetAndAReadUnderWayIsLeft)
{
    HuxPtr<NetRank> rank(new NetRank);
    // Show sends queries, so a press needs its own request with m_bSet on.
    const auto press = [](uint32_t field)
    {
        cNDS_FieldRequest request;
        request.m_bSet = true;
        return CallField(&RegisterPlayerInfoFields, field, &request);
    };
    // A press during a read is accepted with answer 1 but must not start the read over, so the
    // state stays at 3.
    rank->SetState(3);
    EXPECT_EQ(press(565), 1u);
    EXPECT_EQ(rank->GetState(), 3u) << "still reading: nothing asked again";
    rank->SetState(0);
    EXPECT_EQ(Show(565, 0).answer, 1u);
    EXPECT_EQ(rank->GetState(), 0u) << "not set: nothing";
    press(565);
    EXPECT_EQ(rank->GetState(), 1u);
    // Finished points do not block a new read: the press takes the state from 5 back to 1, as it
    // did from 0.
    rank->SetState(5);
    press(565);
    EXPECT_EQ(rank->GetState(), 1u) << "points read: read again";
    EXPECT_EQ(rank->GetReadReason(), 1u);

    RankedMatchResult::Obtain().SetPoints(640);
    // A query leaves the previous points at 0; the press that follows copies the current 640 into
    // them.
    Show(428, 0);
    EXPECT_EQ(RankedMatchResult::Obtain().GetPreviousPoints(), 0u);
    press(428);
    EXPECT_EQ(RankedMatchResult::Obtain().GetPreviousPoints(), 640u);

    EXPECT_EQ(Show(558, 3).text, "deprecated rank number");
    EXPECT_EQ(Show(747, 3).text, " ");
    // The text put in by Show comes back, so this field writes none, while 747 above overwrites it
    // with a blank.
    EXPECT_EQ(Show(711, 3).text, "keep");
    for (const uint32_t stub : {104u, 201u, 438u})
        EXPECT_EQ(Show(stub, 3).answer, 0u) << stub;
}
} // namespace
