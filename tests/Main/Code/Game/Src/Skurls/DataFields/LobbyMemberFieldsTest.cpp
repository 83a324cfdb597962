// The online lobby's member list fields over a lobby whose seats, names, ready states and gamers
// the test sets: cut names, the voice list with voice off, a non-member row, the avatar that
// arrives late, the host-only kick, the colour and creature-count rows of a member's panel.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../Online/QuietPlatformKit.h"
#include "FrontEndUsersKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/LobbyMemberFields.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/TeamColourTable.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "host/DataPage.h"
#include "ui/Items/cIP2_2DP.h"

namespace
{
// The smallest concrete item. The fixture links three of these by parent, so a field given a row
// can climb to the panel whose value names a member.
class PlainItem : public cIP2_2DP
{
public:
    uint16_t GetType() const override { return 7001; }
};

// Only the answers overridden here are set by the test. Seats, names, options and mutes still run
// through the real NetSetup, so the tests exercise its logic for those.
class MemberLobby final : public NetSetup
{
public:
    // A seat outside 0 to 3 is simply not ready, which keeps a bad index from reading past the
    // array.
    bool IsPlayerReady(int32_t member) const override { return member >= 0 && member < 4 && ready[member]; }
    bool IsSessionHost() const override { return host; }
    // Gives null for an index out of range and also for a seat whose gamer was not made valid, so
    // a player can be seated and still have no gamer behind it.
    const HuxPlatform::Gamer* GetPlayerGamer(int32_t player) const override
    {
        return player >= 0 && player < 4 && gamers[player].IsValid() ? &gamers[player] : nullptr;
    }
    uint32_t GetGamerAvatar(const HuxPlatform::Gamer&, uint32_t, int32_t) override
    {
        // The ask is counted before the comparison: asks 1 and 2 return 0, meaning no picture yet,
        // and the third and later ones return a nonzero id.
        return ++avatarAsks >= 3 ? (9003u << 16 | 77u) : 0u;
    }
    bool ready[4] = {};
    bool host = false;
    HuxPlatform::Gamer gamers[4];
    uint32_t avatarAsks = 0;
};

// Poses as a running session and records what the fields send, so a test can check the effect on
// the platform and not just a field's return value.
class SessionPlatform final : public QuietPlatform
{
public:
    bool IsConfabActive() override { return true; }
    // The comma expression stores a copy of the page first and then yields S_OK, so the sender
    // always sees success.
    HRESULT SendConfabPage(const HuxPlatform::DataPage& page) override { return sent.push_back(page), S_OK; }
    std::vector<HuxPlatform::Rival> GetConfabRivals() override { return rivals; }
    void SetRivalVoiceMuted(uint64_t code, bool mute) override { muted[code] = mute; }
    std::vector<HuxPlatform::DataPage> sent;
    std::vector<HuxPlatform::Rival> rivals;
    // Last mute flag received per gamer code. Reading an unknown code with [] adds it as false, so
    // an expected mute that never arrived fails the check.
    std::map<uint64_t, bool> muted;
};

class LobbyMemberFieldsTest : public FrontEndUsers<MemberLobby>
{
protected:
    void SetUp() override
    {
        FrontEndUsers::SetUp();
        Platform::SetModule(&platform);
        row.SetParent(&list);
        list.SetParent(&panel);
    }
    // Items are destroyed in reverse order of declaration, the panel first, so the parent links
    // are cut before any item goes away. The module pointer is cleared for the same reason: the
    // platform is a member of this fixture.
    void TearDown() override
    {
        row.SetParent(nullptr);
        list.SetParent(nullptr);
        Platform::SetModule(nullptr);
        FrontEndUsers::TearDown();
    }
    // Builds a member's id: type number in the high 16 bits, one-based seat in the low 16.
    // Member(2) is player index 1, and Member(0) has the right type but names nobody. A larger n
    // than 16 bits would spill into the type.
    static uint32_t Member(uint32_t n)
    {
        // Making the type system fills the type numbers, so this has to come before the read
        // below.
        XID_TypeIDSystem::GetInstance();
        return uint32_t(g_XIDTypeNumbers.GAME_GAMER_ID) << 16 | n;
    }
    static uint32_t Call(uint32_t index, cNDS_FieldRequest& request)
    {
        return CallField(&RegisterLobbyMemberFields, index, &request);
    }
    // A request of a row under member n's panel (0: a panel naming nobody).
    cNDS_FieldRequest RowRequest(uint32_t member, uint32_t context, bool set)
    {
        // Every request shares this one panel, so a later RowRequest also changes whom an earlier
        // request refers to. Call the field before building the next request.
        panel.SetValue(member != 0 ? Member(member) : 0u);
        cNDS_FieldRequest request;
        request.m_pItem = &row;
        request.m_InID = context;
        request.m_bSet = set;
        return request;
    }
    // Asks for the voice list afresh and returns its row ids in order; the selected row is not
    // checked.
    std::vector<uint32_t> HeardRows()
    {
        std::vector<uint32_t> rows;
        int32_t selected = 0;
        ListField(&RegisterLobbyMemberFields, 307, &rows, &selected);
        return rows;
    }
    SessionPlatform platform;
    PlainItem row, list, panel;
};

TEST_F(LobbyMemberFieldsTest, NamesAreWholeUpToSixteenCharacters)
{
    lobby->AddLocalPlayer("ABCDEFGHIJKLMNOP");
    // Seventeen characters: the first sixteen are kept and three dots follow, so the shown text is
    // longer than the name itself.
    lobby->AddLocalPlayer("ABCDEFGHIJKLMNOPQ");
    const struct
    {
        uint32_t id;
        const char* shown;
    } cases[] = {{Member(1), "ABCDEFGHIJKLMNOP"}, {Member(2), "ABCDEFGHIJKLMNOP..."}, {Member(3), ""},
                 {Member(9), " "},        {Member(0), " "},                     {0, " "}};
    for (const auto& c : cases)
    {
        // A new request for each case, so text left by the previous one cannot satisfy the check.
        cNDS_FieldRequest request;
        request.m_InID = c.id;
        EXPECT_EQ(Call(210, request), 1u);
        EXPECT_STREQ(request.m_Text.GetBuffer(), c.shown) << std::hex << c.id;
    }
}

TEST_F(LobbyMemberFieldsTest, ReadyStateShowsForMembersAndNotReadyForOthers)
{
    lobby->AddLocalPlayer("Ann");
    lobby->AddLocalPlayer("Bo");
    lobby->ready[1] = true;
    const struct
    {
        uint32_t id;
        int32_t value;
        const char* textId;
        const char* text;
        const char* mark; // field 212
    } cases[] = {
        {Member(1), 0, "FE.Multiplayer.NotReady", "", " "},
        {Member(2), 1, "FE.Multiplayer.Ready", "", " "},
        {Member(0), 0, "", "Not Ready", "-"},
        {uint32_t(g_XIDTypeNumbers.GAME_TEAM) << 16 | 1, 0, "", "Not Ready", "-"},
    };
    // A member's state arrives as a text id with no literal text, any other row's as a literal
    // with no id. The last case has low half 1, a filled seat, but the team type, so the type must
    // be checked too.
    for (const auto& c : cases)
    {
        cNDS_FieldRequest ready;
        ready.m_InID = c.id;
        EXPECT_EQ(Call(223, ready), 1u) << "answered, so the state shows";
        EXPECT_EQ(ready.m_Value, c.value);
        EXPECT_STREQ(ready.m_TextID.GetBuffer(), c.textId);
        EXPECT_STREQ(ready.m_Text.GetBuffer(), c.text);
        cNDS_FieldRequest mark;
        mark.m_InID = c.id;
        EXPECT_EQ(Call(212, mark), 1u);
        EXPECT_STREQ(mark.m_Text.GetBuffer(), c.mark);
    }
}

TEST_F(LobbyMemberFieldsTest, VoiceListLeavesOutMutedMembersAndIsEmptyWithVoiceOff)
{
    uint64_t code = 0xA0;
    for (const char* name : {"Ann", "Bo", "Cy"})
    {
        lobby->AddLocalPlayer(name);
        platform.rivals.push_back(HuxPlatform::Rival(++code, name));
    }
    EXPECT_EQ(HeardRows(), (std::vector<uint32_t>{Member(1), Member(2), Member(3)}));

    cNDS_FieldRequest mute;
    mute.m_InID = Member(2);
    mute.m_bSet = true;
    // Field 527 flips the mute on each press; m_bSet marks the press and is not the wanted state.
    EXPECT_EQ(Call(527, mute), 1u);
    EXPECT_EQ(HeardRows(), (std::vector<uint32_t>{Member(1), Member(3)}));
    EXPECT_EQ(Call(527, mute), 1u);
    EXPECT_EQ(HeardRows().size(), 3u) << "a second press unmutes";

    cache->VoiceOff = 1;
    EXPECT_TRUE(HeardRows().empty());
    // Two presses while voice is off leave each member's own mute as it was.
    for (uint32_t n : {1u, 2u})
    {
        // Ann and Bo both start unmuted here; the block after it repeats the pair of presses with
        // Bo already muted.
        mute.m_InID = Member(n);
        EXPECT_EQ(Call(527, mute), 1u);
        EXPECT_EQ(Call(527, mute), 1u);
    }
    cache->VoiceOff = 0;
    EXPECT_EQ(HeardRows().size(), 3u);
    mute.m_InID = Member(2);
    Call(527, mute);
    cache->VoiceOff = 1;
    Call(527, mute);
    Call(527, mute);
    cache->VoiceOff = 0;
    EXPECT_EQ(HeardRows(), (std::vector<uint32_t>{Member(1), Member(3)})) << "a mute kept through voice off";
    // Unmutes Bo again, so that the final count of three can show that the ids below muted nobody.
    Call(527, mute);

    for (uint32_t id : {Member(0), Member(5), Member(0xFFFF)})
    {
        // Low half 0 would become index -1, 5 lies past the four seats and 0xFFFF is the largest
        // value that fits. Both fields still answer 1.
        cNDS_FieldRequest outside;
        outside.m_InID = id;
        outside.m_bSet = true;
        EXPECT_EQ(Call(527, outside), 1u);
        EXPECT_EQ(Call(526, outside), 1u);
    }
    EXPECT_EQ(HeardRows().size(), 3u);
}

// A mute belongs to the player: it reaches the voice, it is the one the match's player list
// reads, and when an earlier member leaves it moves with its player to the lower seat.
TEST_F(LobbyMemberFieldsTest, AMuteStaysWithItsPlayerWhenAnotherMemberLeaves)
{
    for (const char* name : {"Ann", "Bo", "Cy"})
        lobby->AddLocalPlayer(name);
    platform.rivals = {HuxPlatform::Rival(0xA1, "Ann"), HuxPlatform::Rival(0xB2, "Bo"), HuxPlatform::Rival(0xC3, "Cy")};
    cNDS_FieldRequest mute;
    mute.m_InID = Member(2);
    mute.m_bSet = true;
    EXPECT_EQ(Call(527, mute), 1u);
    EXPECT_TRUE(platform.muted[0xB2]) << "the platform silences Bo";
    EXPECT_TRUE(lobby->GetVoiceChat().IsMuted(platform.rivals[1]));

    // Ann has to leave the voice session as well as the lobby, so that rivals and seats describe
    // the same people.
    platform.rivals.erase(platform.rivals.begin());
    // Takes a zero-based index, unlike the ids: Bo moves from 1 to 0 and Cy from 2 to 1, which
    // makes Cy Member(2) in the list below.
    lobby->RemoveLocalPlayer(0);
    EXPECT_TRUE(lobby->IsPlayerMuted(0)) << "Bo, now the first member";
    EXPECT_FALSE(lobby->IsPlayerMuted(1)) << "Cy";
    EXPECT_EQ(HeardRows(), (std::vector<uint32_t>{Member(2)}));
}

TEST_F(LobbyMemberFieldsTest, AvatarIsAskedUntilItArrives)
{
    lobby->AddLocalPlayer("Ann");
    lobby->gamers[0] = HuxPlatform::Gamer(0x51, 0, "Ann");
    // The return value tells whether the picture is final: 0 with the default texture while
    // waiting, then 1 on the third call.
    for (uint32_t expected : {0u, 0u, 1u})
    {
        cNDS_FieldRequest request;
        request.m_InID = Member(1);
        EXPECT_EQ(Call(214, request), expected);
        if (expected == 0)
        {
            EXPECT_EQ(request.m_TextureID, cNDS_CallbackData::kDefaultTexture);
        }
    }
    EXPECT_EQ(lobby->avatarAsks, 3u);
    // With no member named there is nothing to wait for, so the default texture is final at once.
    cNDS_FieldRequest nobody;
    EXPECT_EQ(Call(214, nobody), 1u);
    EXPECT_EQ(nobody.m_TextureID, cNDS_CallbackData::kDefaultTexture);
}

TEST_F(LobbyMemberFieldsTest, OnlyTheHostOfARunningSessionAsksAMemberToLeave)
{
    lobby->AddLocalPlayer("Ann");
    lobby->AddLocalPlayer("Bo");
    lobby->gamers[1] = HuxPlatform::Gamer(0xB0, 0, "Bo");
    cNDS_FieldRequest kick;
    kick.m_InID = Member(2);
    kick.m_bSet = true;
    // The field answers 1 whether or not anything is sent, so only the recorded pages tell a
    // refused kick from a real one.
    EXPECT_EQ(Call(526, kick), 1u);
    EXPECT_TRUE(platform.sent.empty()) << "a guest sends nothing";

    lobby->host = true;
    EXPECT_EQ(Call(526, kick), 1u);
    // Stops the test here if nothing was sent, since the next lines read the first page.
    ASSERT_EQ(platform.sent.size(), 1u);
    EXPECT_STREQ(platform.sent[0].GetForm(), "FriendlyKickMessage");
    uint64_t code = 0;
    EXPECT_TRUE(platform.sent[0].GetUint64("GamerCode", &code));
    EXPECT_EQ(code, 0xB0u);

    kick.m_InID = Member(1);
    EXPECT_EQ(Call(526, kick), 1u);
    EXPECT_EQ(platform.sent.size(), 1u) << "a member without a gamer";
}

TEST_F(LobbyMemberFieldsTest, ColourRowsSetAndShowTheRowMembersColour)
{
    lobby->AddLocalPlayer("Ann");
    lobby->AddLocalPlayer("Bo");
    const int32_t key = lobby->GetPlayerOptionKey(1);
    // Option rows count from one and choices from zero, so row 3 stands for choice 2.
    const uint32_t colourRow = uint32_t(g_XIDTypeNumbers.GAME_LOBBY_OPTION) << 16 | 3;
    cNDS_FieldRequest set = RowRequest(2, colourRow, true);
    EXPECT_EQ(Call(215, set), 1u);
    EXPECT_EQ(lobby->GetOption(key), 2);
    EXPECT_EQ(set.m_OutID, colourRow);
    // The table's colour is compared byte by byte, shifted by one: its byte 0 lands in
    // m_ColourCode[1] and its byte 2 in m_ColourCode[3].
    const uint8_t* green = reinterpret_cast<const uint8_t*>(TeamColourTable::Get(2));
    EXPECT_EQ(set.m_ColourCode[1], green[0]);
    EXPECT_EQ(set.m_ColourCode[3], green[2]);

    // With the member's own id as context and no set, the field shows the stored choice instead of
    // taking a row.
    cNDS_FieldRequest shown = RowRequest(2, Member(2), false);
    EXPECT_EQ(Call(215, shown), 1u);
    EXPECT_STREQ(shown.m_Text.GetBuffer(), lobby->GetOptionChoiceName(key, 2));
    EXPECT_EQ(shown.m_ColourCode[2], green[1]);
    EXPECT_EQ(lobby->GetOptionTable(), 0u) << "the host lobby's options";

    cNDS_FieldRequest nobody = RowRequest(4, colourRow, true);
    EXPECT_EQ(Call(215, nobody), 1u);
    EXPECT_EQ(lobby->GetOption(key), 2) << "an empty seat changes nothing";
}

TEST_F(LobbyMemberFieldsTest, CreatureCountNeedsARowMemberToSet)
{
    lobby->AddLocalPlayer("Ann");
    const int32_t key = lobby->GetPlayerSkurlCountKey(0);
    const uint32_t countRow = uint32_t(g_XIDTypeNumbers.GAME_LOBBY_OPTION) << 16 | 2;
    cNDS_FieldRequest set = RowRequest(1, countRow, true);
    EXPECT_EQ(Call(216, set), 1u);
    EXPECT_EQ(lobby->GetOption(key), 1);
    EXPECT_STREQ(set.m_Text.GetBuffer(), lobby->GetOptionChoiceName(key, 1));

    // No member at all, then an empty seat: both answer 0, whereas the colour field answers 1 for
    // an empty seat.
    for (uint32_t member : {0u, 3u})
    {
        cNDS_FieldRequest none = RowRequest(member, countRow, true);
        EXPECT_EQ(Call(216, none), 0u) << member;
    }
    cNDS_FieldRequest shown = RowRequest(1, Member(1), false);
    EXPECT_EQ(Call(216, shown), 1u);
    EXPECT_STREQ(shown.m_Text.GetBuffer(), lobby->GetOptionChoiceName(key, 1));
}

TEST_F(LobbyMemberFieldsTest, RowIdFields)
{
    const uint32_t team = uint32_t(g_XIDTypeNumbers.GAME_TEAM) << 16 | 1;
    const struct
    {
        uint32_t id;
        uint32_t isGamer, isMember; // 675, 676
        uint32_t memberOut;
    } cases[] = {{Member(2), 1, 1, Member(2)}, {Member(0), 1, 0, 0}, {team, 0, 0, 0}, {0, 0, 0, 0}};
    for (const auto& c : cases)
    {
        cNDS_FieldRequest a, b;
        a.m_InID = b.m_InID = c.id;
        // A marker value beforehand proves that both fields write m_OutID themselves, even when
        // they answer 0.
        a.m_OutID = b.m_OutID = 0xDEAD;
        // Field 675 looks at the type alone, so Member(0) passes it, while 676 also needs a
        // nonzero member number and hands the whole id back.
        EXPECT_EQ(Call(675, a), c.isGamer) << std::hex << c.id;
        EXPECT_EQ(a.m_OutID, 0u);
        EXPECT_EQ(Call(676, b), c.isMember) << std::hex << c.id;
        EXPECT_EQ(b.m_OutID, c.memberOut);
    }
    for (uint32_t unused : {211u, 213u, 217u})
    {
        cNDS_FieldRequest request;
        EXPECT_EQ(Call(unused, request), 0u) << unused;
    }
}
} // namespace
