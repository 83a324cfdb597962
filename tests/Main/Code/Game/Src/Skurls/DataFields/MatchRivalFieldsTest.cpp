// The in-match pause screen's player list over a match session of the test's participants:
// remote participants only, a name past the participants, and the mute toggle reading the same
// participant it sets.
#include <gtest/gtest.h>

#include <vector>

#include "../Online/QuietPlatformKit.h"
#include "FrontEndUsersKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/MatchRivalFields.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"

namespace
{
// Lets a test decide whether a session is live and who is in it, and notes each mute it is told.
// The participants are handed out as a copy made at each call, so an edit to rivals shows from the
// next call on.
class MatchPlatform final : public QuietPlatform
{
public:
    bool IsConfabActive() override { return live; }
    std::vector<HuxPlatform::Rival> GetConfabRivals() override { return rivals; }
    // Only records the call, in order. The muted state the tests read back is therefore not kept
    // here, and the size of told counts the presses that got as far as the platform.
    void SetRivalVoiceMuted(uint64_t code, bool mute) override { told.push_back({code, mute}); }
    bool live = true;
    std::vector<HuxPlatform::Rival> rivals;
    struct Told
    {
        uint64_t code;
        bool mute;
    };
    std::vector<Told> told;
};

class MatchRivalFieldsTest : public FrontEndUsers<NetSetup>
{
protected:
    void SetUp() override
    {
        FrontEndUsers::SetUp();
        HuxPlatform::Rival local(0xA, "Me");
        // The local participant takes position 0, which puts the remote one at position 1 and so
        // at Row(2).
        local.SetLocalGamer(HuxPlatform::Gamer(0xA, 0, "Me"));
        platform.rivals = {local, HuxPlatform::Rival(0xB, "Rival")};
        Platform::SetModule(&platform);
    }
    void TearDown() override
    {
        // The module is a plain pointer to a fixture member, so it is cleared before that member
        // goes, and before the base takes down its own part.
        Platform::SetModule(nullptr);
        FrontEndUsers::TearDown();
    }
    // Rows count from 1: Row(n) names the participant at position n - 1, and Row(0) names none.
    // The type number sits in the upper 16 bits.
    static uint32_t Row(uint32_t n)
    {
        // The result is dropped; the call only has to come before the type number is read.
        XID_TypeIDSystem::GetInstance();
        return uint32_t(g_XIDTypeNumbers.GAME_RIVAL) << 16 | n;
    }
    static uint32_t Call(uint32_t index, cNDS_FieldRequest& request)
    {
        return CallField(&RegisterMatchRivalFields, index, &request);
    }
    MatchPlatform platform;
};

TEST_F(MatchRivalFieldsTest, TheListHoldsTheRemoteParticipantsByTheirPosition)
{
    std::vector<uint32_t> rows;
    int32_t selected = 0;
    EXPECT_EQ(ListField(&RegisterMatchRivalFields, 548, &rows, &selected), 1u);
    // Leaving out the local participant does not renumber the others: the remote one stays Row(2),
    // so its id still leads back to rivals[1].
    EXPECT_EQ(rows, (std::vector<uint32_t>{Row(2)})) << "the local participant is first";

    platform.live = false;
    EXPECT_EQ(ListField(&RegisterMatchRivalFields, 548, &rows, &selected), 1u) << "no match: rows left as they are";
    cNDS_FieldRequest noStore;
    EXPECT_EQ(Call(548, noStore), 0u);
}

TEST_F(MatchRivalFieldsTest, NamesOfParticipantsAndOfOnesThatLeft)
{
    // Row(1) has a name although the list leaves it out. Row(3) is past the two participants, and
    // Row(0) and 0 name none: these show a single space, not an empty text. The id is passed on in
    // each case.
    const struct
    {
        uint32_t id;
        const char* text;
    } cases[] = {{Row(2), "Rival"}, {Row(1), "Me"}, {Row(3), " "}, {Row(0), " "}, {0, " "}};
    for (const auto& c : cases)
    {
        cNDS_FieldRequest request;
        request.m_InID = c.id;
        EXPECT_EQ(Call(549, request), 1u);
        EXPECT_STREQ(request.m_Text.GetBuffer(), c.text) << std::hex << c.id;
        EXPECT_EQ(request.m_OutID, c.id);
    }
}

TEST_F(MatchRivalFieldsTest, TwoPressesOnOneParticipantRestoreItsMute)
{
    const HuxPlatform::Rival rival = platform.rivals[1];
    cNDS_FieldRequest press;
    press.m_InID = Row(2);
    press.m_bSet = true;
    // The same request is pressed twice. The first press turns unmuted into muted and tells the
    // platform {0xB, true}; the second reads that state back and tells it {0xB, false}.
    EXPECT_EQ(Call(550, press), 1u);
    EXPECT_TRUE(lobby->GetVoiceChat().IsMuted(rival));
    EXPECT_FALSE(lobby->GetVoiceChat().IsMuted(platform.rivals[0])) << "the local one first keeps its state";
    EXPECT_EQ(Call(550, press), 1u);
    EXPECT_FALSE(lobby->GetVoiceChat().IsMuted(rival));
    ASSERT_EQ(platform.told.size(), 2u);
    EXPECT_EQ(platform.told[0].code, 0xBu);
    EXPECT_TRUE(platform.told[0].mute);
    EXPECT_FALSE(platform.told[1].mute);

    // Row(3) would be position 2 of a list of two, so the press answers 1 but tells the platform
    // nothing.
    press.m_InID = Row(3);
    EXPECT_EQ(Call(550, press), 1u);
    EXPECT_EQ(platform.told.size(), 2u) << "a participant that left";
}

// What the pause list's mute mark reads follows the toggle, and the front end's mute of every
// rival and the session's own mark.
TEST_F(MatchRivalFieldsTest, TheRivalsMuteMarkFollowsTheToggle)
{
    cNDS_FieldRequest press;
    press.m_InID = Row(2);
    press.m_bSet = true;
    // This takes the position from 0, not the row number: Row(2) is position 1.
    EXPECT_FALSE(lobby->IsRivalMuted(1));
    Call(550, press);
    EXPECT_TRUE(lobby->IsRivalMuted(1));
    EXPECT_FALSE(lobby->IsRivalMuted(0));
    Call(550, press);
    EXPECT_FALSE(lobby->IsRivalMuted(1));

    // The mute of every rival covers even the local position 0, but the range still counts: 2 and
    // -1 stay unmuted.
    cache->MuteAllRivals = 1;
    EXPECT_TRUE(lobby->IsRivalMuted(0));
    EXPECT_FALSE(lobby->IsRivalMuted(2)) << "past the participants";
    EXPECT_FALSE(lobby->IsRivalMuted(-1));
    cache->MuteAllRivals = 0;
    // Set once the toggle and the mute of every rival are both off, so a true answer can only come
    // from this mark.
    platform.rivals[1].SetStateFlag(true);
    EXPECT_TRUE(lobby->IsRivalMuted(1));
}

// The lobby lives for the whole run: after rivals of earlier matches were muted, a rival of a
// later match is still muted by a press.
TEST_F(MatchRivalFieldsTest, MutesKeepWorkingMatchAfterMatch)
{
    cNDS_FieldRequest press;
    press.m_InID = Row(2);
    press.m_bSet = true;
    for (uint64_t match = 0; match < 6; ++match)
    {
        // The codes run from 0x100 to 0x105 at one position, so the row id stays while the
        // participant changes. A mute kept by position would be undone by the second press, and
        // match 1 would read unmuted.
        platform.rivals[1] = HuxPlatform::Rival(0x100 + match, "Rival");
        Call(550, press);
        EXPECT_TRUE(lobby->GetVoiceChat().IsMuted(platform.rivals[1])) << "match " << match;
    }
    EXPECT_EQ(platform.told.size(), 6u);
}

TEST(MatchPlayerListSceneTest, AnswersOneToEveryMessage)
{
    // The root is null throughout, so the callback must answer without using it.
    for (uint32_t message = 0; message <= 8; ++message)
        EXPECT_EQ(MatchPlayerListScene(nullptr, message), 1u) << message;
}
} // namespace
