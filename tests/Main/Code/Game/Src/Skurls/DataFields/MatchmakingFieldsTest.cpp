// The quick-match screens' fields over the lobby's matchmaking status as the service would fill
// it: found and searching seats, the search time, the searched counts and the player-count
// buttons, and the local group of a found player.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "FrontEndUsersKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/MatchmakingFields.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/WorldSystem/GameXIDResolvers.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Base/cIPB_PathSystem.h"
#include "ui/Resources/cRM_System.h"

namespace
{
// A lobby whose local players' gamers are set directly by the test, so that a found seat can be
// matched to a local player.
class StatusLobby final : public NetSetup
{
public:
    const HuxPlatform::Gamer* GetPlayerGamer(int32_t player) const override
    {
        // The range is tested before the index is used. A player outside 0 to 3, or one whose
        // gamer is not valid, gives null; otherwise the pointer leads into this lobby and lasts
        // only as long as it does.
        return player >= 0 && player < 4 && gamers[player].IsValid() ? &gamers[player] : nullptr;
    }
    HuxPlatform::Gamer gamers[4];
};

// A test fills the status with Seat, hands it to the lobby with Publish and then asks the fields.
class MatchmakingFieldsTest : public FrontEndUsers<StatusLobby>
{
protected:
    void SetUp() override
    {
        FrontEndUsers::SetUp();
        GameXIDResolvers::Install(*XID_TypeIDSystem::GetInstance());
    }
    // Seat n of the status is row Player(n + 1), so Player(0) names no seat.
    static uint32_t Player(uint32_t n) { return uint32_t(g_XIDTypeNumbers.GAME_MATCHMAKING_PLAYER) << 16 | n; }
    static uint32_t Call(uint32_t index, cNDS_FieldRequest& request)
    {
        return CallField(&RegisterMatchmakingFields, index, &request);
    }
    // Marks the seat as in use and fills the fixture's own status only; the lobby gets it through
    // Publish. The index is not checked, so n must be a seat the status has.
    MatchmakingStatus& Seat(uint32_t n, bool found, const char* name, uint64_t code)
    {
        status.slots[n].slotInUse = true;
        status.slots[n].playerFound = found;
        status.slots[n].playerName = name;
        status.slots[n].confabCode = code;
        return status;
    }
    void Publish() { lobby->SetLobbyMembers(status); }
    MatchmakingStatus status;
};

TEST_F(MatchmakingFieldsTest, RowsAreSeatsInUseAndOnlyFoundOnesOnceMatchingIsComplete)
{
    // Seats 0 and 2 are used and seat 1 is left free. The rows are 1 and 3, so a free seat leaves
    // a gap in the numbers and does not shift later seats.
    Seat(0, true, "Ann", 11);
    Seat(2, false, "", 0);
    Publish();
    std::vector<uint32_t> rows;
    int32_t selected = 0;
    EXPECT_EQ(ListField(&RegisterMatchmakingFields, 534, &rows, &selected), 1u);
    EXPECT_EQ(rows, (std::vector<uint32_t>{Player(1), Player(3)})) << "a seat still searched keeps its row";

    status.matchingComplete = true;
    Publish();
    ListField(&RegisterMatchmakingFields, 534, &rows, &selected);
    EXPECT_EQ(rows, (std::vector<uint32_t>{Player(1)}));
}

TEST_F(MatchmakingFieldsTest, NamesAreCutSearchingSeatsSayItAndBadIdsShowNothing)
{
    Seat(0, true, "ABCDEFGHIJKLMNOPQRST", 11);
    Seat(1, false, "not yet", 0);
    Publish();
    // A found seat shows its name, here 20 letters cut to 16 and "...". A searching seat shows the
    // searching text and ignores its stored name "not yet". Index 0 or an id of another type
    // empties the text and answers 1, while an index past the seats answers 0 and leaves the text
    // alone.
    const struct
    {
        uint32_t id;
        uint32_t answer;
        const char* text; // null: untouched (the field answers 0)
    } cases[] = {
        {Player(1), 1, "ABCDEFGHIJKLMNOP..."},
        {Player(2), 1, "Gui.Common.Searching"},
        {Player(0), 1, ""},
        {Player(5), 0, nullptr},
        {Player(0xFFFF), 0, nullptr},
        {uint32_t(g_XIDTypeNumbers.GAME_TEAM) << 16 | 1, 1, ""},
    };
    for (const auto& c : cases)
    {
        cNDS_FieldRequest request;
        request.m_InID = c.id;
        // Starting from "-" tells a text that was emptied from one that was never touched.
        request.m_Text.Set("-");
        EXPECT_EQ(Call(535, request), c.answer) << std::hex << c.id;
        EXPECT_STREQ(request.m_Text.GetBuffer(), c.text != nullptr ? c.text : "-") << std::hex << c.id;
        if (c.text != nullptr && c.text[0] != '\0')
        {
            EXPECT_EQ(request.m_bTextLocalised, 1);
        }
    }
}

TEST_F(MatchmakingFieldsTest, SearchTimeSchemeLevelAndSearchedCount)
{
    // The time is cut toward zero, so 42.9 gives 42. Values beyond int32_t are held at its limits
    // and NaN gives 0, as a plain cast of these would be undefined. A negative time keeps its
    // value but shows a space.
    const struct
    {
        float time;
        int32_t value;
        const char* text;
    } times[] = {{-3.0f, -3, " "},
                 {0.0f, 0, "0"},
                 {42.9f, 42, "42"},
                 {1e20f, INT32_MAX, "2147483647"},
                 {-std::numeric_limits<float>::infinity(), INT32_MIN, " "},
                 {std::numeric_limits<float>::quiet_NaN(), 0, "0"}};
    for (const auto& t : times)
    {
        status.time = t.time;
        Publish();
        cNDS_FieldRequest request;
        EXPECT_EQ(Call(537, request), 1u);
        EXPECT_EQ(request.m_Value, t.value);
        EXPECT_STREQ(request.m_Text.GetBuffer(), t.text);
    }

    // The largest count that is set wins: with all three set the answer is 6. A chosen count is
    // given as a text id with the plain text emptied; with none chosen it is the other way round.
    const struct
    {
        bool two, four, six;
        const char* textId;
        const char* text;
        int32_t value;
    } counts[] = {
        {false, false, false, "", "NO PLAYERS SELECTED", 0},
        {true, false, false, "FE.Multiplayer.2Players", "", 2},
        {true, true, false, "FE.Multiplayer.4Players", "", 4},
        {true, true, true, "FE.Multiplayer.6Players", "", 6},
    };
    for (const auto& c : counts)
    {
        status.numPlayers2 = c.two, status.numPlayers4 = c.four, status.numPlayers6 = c.six;
        Publish();
        cNDS_FieldRequest request;
        EXPECT_EQ(Call(539, request), 1u);
        EXPECT_STREQ(request.m_TextID.GetBuffer(), c.textId);
        EXPECT_STREQ(request.m_Text.GetBuffer(), c.text);
        EXPECT_EQ(request.m_Value, c.value);
    }

    // All attributes are cleared first, so the "no scheme set" answer does not depend on what the
    // lobby starts with.
    for (uint32_t attr = 0; attr < NetSetup::kMatchAttrCount; ++attr)
        lobby->SetMatchAttr(attr, 0);
    cNDS_FieldRequest none;
    EXPECT_EQ(Call(538, none), 1u);
    EXPECT_STREQ(none.m_Text.GetBuffer(), "no scheme set");
    // Both levels are set at once to show the precedence: Intermediate is answered ahead of Pro.
    lobby->SetMatchAttr(NetSetup::kAttr_SchemePro, 1);
    lobby->SetMatchAttr(NetSetup::kAttr_SchemeIntermediate, 1);
    cNDS_FieldRequest level;
    Call(538, level);
    EXPECT_STREQ(level.m_TextID.GetBuffer(), "FE.Scheme.Intermediate");
}

TEST_F(MatchmakingFieldsTest, PlayerCountButtonsAreRadioButtons)
{
    // The order must match fields 540, 541 and 542, since one index picks both the button and its
    // attribute.
    const uint32_t attrs[] = {NetSetup::kAttr_NumPlayers2, NetSetup::kAttr_NumPlayers4, NetSetup::kAttr_NumPlayers6};
    for (uint32_t pressed = 0; pressed < 3; ++pressed)
    {
        // The lobby is kept between presses, so each later press must also clear the one before:
        // pressing the second button sets the four-player attribute to 1 and the two-player one
        // back to 0.
        cNDS_FieldRequest press;
        press.m_bSet = true;
        EXPECT_EQ(Call(540 + pressed, press), 1u);
        EXPECT_EQ(press.m_Value, 1);
        for (uint32_t b = 0; b < 3; ++b)
        {
            EXPECT_EQ(lobby->GetMatchAttr(attrs[b]), b == pressed ? 1 : 0) << pressed << " pressed";
            // Without m_bSet the field only reports its state, so asking does not count as a
            // press.
            cNDS_FieldRequest shown;
            Call(540 + b, shown);
            EXPECT_EQ(shown.m_Value, b == pressed ? 1 : 0);
        }
    }
}

TEST_F(MatchmakingFieldsTest, LocalGroupOfAFoundPlayer)
{
    lobby->AddLocalPlayer("Ann");
    lobby->AddLocalPlayer("Bo");
    // Local player 1 gets code 22, the same as seat 0. That seat answers value 1 and team index 2;
    // the stranger's code 99 belongs to no local player and answers -1 and index 0. The team index
    // is the value plus 1 in both cases.
    lobby->gamers[1] = HuxPlatform::Gamer(22, 0);
    Seat(0, true, "Bo", 22);
    Seat(1, true, "Stranger", 99);
    Publish();
    const uint16_t team = g_XIDTypeNumbers.GAME_TEAM;
    const struct
    {
        uint32_t id;
        int32_t value;
        uint32_t out;
    } cases[] = {{Player(1), 1, uint32_t(team) << 16 | 2}, {Player(2), -1, uint32_t(team) << 16}};
    for (const auto& c : cases)
    {
        cNDS_FieldRequest request;
        request.m_InID = c.id;
        EXPECT_EQ(Call(569, request), 1u);
        EXPECT_EQ(request.m_Value, c.value);
        EXPECT_EQ(request.m_OutID, c.out);
    }
}

TEST_F(MatchmakingFieldsTest, AvatarIsThePlaceholderUntilAPlayerIsFound)
{
    cRM_System resources;
    ASSERT_TRUE(resources.Initialise(cIPB_PathSystem::GetInstance(), cRM_System::kLoadMode_Game, false));
    // Made before the field is asked, since an item shows a texture only once the UI holds it.
    ASSERT_NE(resources.CreateResource(cRM_System::kType_Texture, 436), nullptr);
    Seat(0, false, "", 0);
    Publish();
    // A seat still searching, an index past the seats and an id of 0 all answer 1 with the
    // placeholder, unlike the name field, which answers 0 past the seats.
    for (uint32_t id : {Player(1), Player(7), 0u})
    {
        cNDS_FieldRequest request;
        request.m_InID = id;
        EXPECT_EQ(Call(536, request), 1u);
        EXPECT_EQ(request.m_TextureID, uint32_t(g_XIDTypeNumbers.RMUI_TYPE_TEXTURE) << 16 | 436) << std::hex << id;
    }
}

TEST_F(MatchmakingFieldsTest, EveryFieldAnswersZeroWithoutTheLobby)
{
    // The lobby is dropped before any field is called. Walking the registered list, not fixed
    // numbers, brings a newly registered field under this check too.
    lobby.Reset();
    for (uint32_t index : RegisteredFields(&RegisterMatchmakingFields))
    {
        cNDS_FieldRequest request;
        request.m_InID = Player(1);
        EXPECT_EQ(Call(index, request), 0u) << index;
    }
}
} // namespace
