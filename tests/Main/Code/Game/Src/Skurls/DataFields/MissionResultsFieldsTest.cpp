// The mission fields over a campaign group of five missions and the primary user's save: the
// medal boundaries, the texts and their creature-name tokens, the lists by kind, and the two
// leaderboard reads polled over a stepped clock and the leaderboard service driven by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Catalogue/CatalogueKit.h"
#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "../Profile/SaveDataTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/MissionResultsFields.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Screens/LeaderboardScenes.h"
#include "Skurls/WorldSystem/GameXIDResolvers.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/HuxStartup.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"
#include "ui/UiTextureKit.h"
#include "ui/Widgets/cIP2_2DTxt.h"

namespace
{
constexpr uint64_t kGamer = 100; // the primary user's, as the signed-in players have it

// The clock is a free function without arguments, so the time it gives has to live at file scope.
// SetUp puts it back to 10 for each test and a test steps it by adding to it.
float s_now = 0.0f;
float SteppedClock()
{
    return s_now;
}

// Turns a zero-based catalogue position into a mission id: the type number in the high half, the
// position plus one in the low half. Row(0) ends in 1 and Row(4) in 5, so a low half of 0 stands
// for no mission. The type number is read at each call.
uint32_t Row(uint32_t position)
{
    return uint32_t(g_XIDTypeNumbers.GAME_MISSION) << 16 | (position + 1);
}

// Keeps the high half of the default texture's id and puts the index in the low half, so the
// result differs from the default only in its index.
uint32_t Texture(uint32_t index)
{
    return (cNDS_CallbackData::kDefaultTexture & 0xFFFF0000u) | index;
}

class MissionResultsFieldsTest : public ::testing::Test
{
protected:
    // The order in which entries are added fixes the positions that Row() counts on, so a new
    // entry belongs at the end of the list or every expected row after it shifts. A failed ASSERT
    // leaves SetUp at once, and the later steps, the cache and the clock among them, are then not
    // done.
    void SetUp() override
    {
        // Missions are found from their ids as the program's start-up lets them be, in whichever
        // registry lives now.
        GameXIDResolvers::Install(*XID_TypeIDSystem::GetInstance());
        HuxRegisterClasses();
        groups = HuxPtr<ResourceGroupMan>(new ResourceGroupMan);
        // Positions: 0 and 1 trainings, 2 a campaign mission, 3 a base bonus, 4 a content bonus.
        for (const std::string& text :
             {Entry("Train1", "Index = 1; Title = \"T.Train1\"; Briefing = \"Brief.Plain\"; "
                              "MedalTimes = { Gold = 30; Silver = 60; Bronze = 90; } Hat = \"HatA\";"),
              Entry("Train2", "Index = 2; Briefing = \"Hello %SkurlName0% and #SkurlName3#\"; "
                              "MedalTimes = { Gold = 30; Silver = 60; Bronze = 90; }"),
              Entry("Camp1", "Index = 1; Type = \"Campaign\";"), Entry("Bonus1", "Index = 1; Type = \"Bonus\";"),
              Entry("Bonus2", "Index = 2; Type = \"Bonus\"; DLC = \"Pack1\";")})
            ASSERT_EQ(CatalogueKit::Add(*groups, RGM_Mission, text), S_OK) << text;
        cache = MakeCache();
        ASSERT_TRUE(cache);
        // The leaderboard service is a singleton that outlives a test, so it is reset here as well
        // as in TearDown; rows, errors or states of an earlier test would otherwise answer this
        // one's polls.
        NetLeaderboards::GetInstance()->Reset();
        LeaderboardScreen::SetClock(&SteppedClock);
        s_now = 10.0f;
    }
    // Undoes what lives outside the fixture: the screen's clock pointer, the leaderboard service,
    // the teams of owner 0 and the save. The cache is dropped before the mission groups, the
    // reverse of the order in which SetUp made them.
    void TearDown() override
    {
        LeaderboardScreen::SetClock(nullptr);
        NetLeaderboards::GetInstance()->Reset();
        UserTeamMan::GetInstance()->RemoveUserTeams(0);
        cache.Reset();
        groups.Reset();
        SaveDataKit::Reset();
    }
    // Wraps a mission's block in a named catalogue entry. With the name Bonus1 and the block Index
    // = 1; Type = "Bonus"; it gives Bonus1 = { Type = "Mission"; Mission = { Index = 1; Type =
    // "Bonus"; } }. The outer Type is the entry's, the inner one the mission's own kind.
    static std::string Entry(const char* name, const std::string& block)
    {
        return std::string(name) + " = { Type = \"Mission\"; Mission = { " + block + " } }";
    }
    // Puts the given training records in a save that also has the first campaign mission
    // completed, whatever the caller passes. A failed ASSERT here returns from this helper only;
    // the calling test goes on, with the failure recorded.
    static void Save(const std::string& trainings)
    {
        const std::string text = "MainData = { TrainingInfo = { " + trainings +
                                 " } CampaignInfo = { Campaign01Completed = 1; } }";
        ASSERT_EQ(SaveDataKit::ReadText(kGamer, text.c_str()), S_OK);
    }
    // The request is passed on by address, so the caller reads the field's output from the same
    // object after the call.
    static uint32_t Call(uint32_t index, cNDS_FieldRequest& request)
    {
        return CallField(&RegisterMissionResultsFields, index, &request);
    }
    static cNDS_FieldRequest For(uint32_t context)
    {
        cNDS_FieldRequest request;
        request.m_InID = context;
        return request;
    }

    // The mount is built from the folder's path, so the folder has to be declared before it.
    // Members are destroyed in reverse order, which also keeps the folder in place until the mount
    // is gone.
    GameTestKit::ScratchFolder folder;
    SchemeTestKit::ScriptsMount mount{folder.path};
    SchemeTestKit::SignedInPlayers players;
    std::unique_ptr<cRM_System> ui = UiTextureKit::OwnUi();
    HuxPtr<ResourceGroupMan> groups;
    HuxPtr<NUI_Cache> cache;
};
} // namespace

// The expected list is in the order the kit returns it, which is not numeric: 188 stands before
// 49. Adding or moving a registration therefore changes this test.
TEST_F(MissionResultsFieldsTest, RegistersTheThirtyTwoFieldsAndTheSilentOnesAnswerZero)
{
    EXPECT_EQ(RegisteredFields(&RegisterMissionResultsFields),
              (std::vector<uint32_t>{2,   3,   4,   5,   48,  50,  57,  141, 188, 49,  51,  52,  53,  54,  55,  56,
                                     58,  59,  184, 185, 186, 187, 189, 190, 197, 198, 199, 200, 365, 429, 478, 658}));
    // A null request has to be answered with 0 by every registered field, so none of them may read
    // the request before checking it.
    for (uint32_t index : RegisteredFields(&RegisterMissionResultsFields))
        EXPECT_EQ(CallField(&RegisterMissionResultsFields, index, nullptr), 0u) << index;
    // These five answer 0 even for a real mission, which tells them apart from fields that answer
    // 0 only because the request is null.
    for (uint32_t index : {48u, 50u, 57u, 141u, 188u})
    {
        cNDS_FieldRequest request = For(Row(0));
        EXPECT_EQ(Call(index, request), 0u) << index;
    }
}

// Gold at or below the gold time (the one medal rule of the results and the screens), silver at
// or below the silver time, bronze only below the bronze time.
TEST_F(MissionResultsFieldsTest, TheTrainingMedalFollowsTheBestTime)
{
    // A texture is added under each index the medals use, so that the field has something to find.
    // In the cases below 181 goes with gold, 184 with silver, 178 with bronze and 82 with a
    // completed campaign mission.
    for (uint32_t medal : {181u, 184u, 178u, 82u})
        ASSERT_NE(UiTextureKit::AddTexture(("t" + std::to_string(medal) + ".png").c_str(), 2, 2, int32_t(medal)),
                  nullptr);
    struct Case
    {
        const char* save;
        uint32_t texture;
        const char* best;
        int32_t value;
    };
    // The first training's times are 30, 60 and 90. The value drops the fraction: 30.5 shows as
    // 00:30.50 but has the value 30 and still earns gold, while 31.0 is silver. A time of 89 is
    // bronze and 90 earns nothing. A time of 10 in a mission that is not completed shows its time
    // without a medal, and a completed mission with no time recorded counts as having none, not as
    // an unbeatable 0.
    const Case cases[] = {
        {"Training1 = { Completed = 1; MedalTime = 30.0; }", Texture(181), "00:30.00", 30},
        {"Training1 = { Completed = 1; MedalTime = 30.5; }", Texture(181), "00:30.50", 30},
        {"Training1 = { Completed = 1; MedalTime = 31.0; }", Texture(184), "00:31.00", 31},
        {"Training1 = { Completed = 1; MedalTime = 89.0; }", Texture(178), "01:29.00", 89},
        {"Training1 = { Completed = 1; MedalTime = 90.0; }", cNDS_CallbackData::kDefaultTexture, "01:30.00", 90},
        {"Training1 = { Completed = 0; MedalTime = 10.0; }", cNDS_CallbackData::kDefaultTexture, "00:10.00", 10},
        {"Training1 = { Completed = 1; }", cNDS_CallbackData::kDefaultTexture, "00:00.00", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.save);
        // Each case starts from an empty save, so nothing of the previous case's record can show
        // through.
        SaveDataKit::Reset();
        Save(c.save);
        cNDS_FieldRequest medal = For(Row(0));
        EXPECT_EQ(Call(197, medal), 1u);
        EXPECT_EQ(medal.m_TextureID, c.texture);
        cNDS_FieldRequest best = For(Row(0));
        EXPECT_EQ(Call(52, best), 1u);
        EXPECT_STREQ(best.m_Text.GetBuffer(), c.best);
        EXPECT_EQ(best.m_Value, c.value);
    }
    // The campaign mission has no times of its own. Its picture comes from the completed mark that
    // Save() writes each time, here the one left by the last case.
    cNDS_FieldRequest done = For(Row(2));
    EXPECT_EQ(Call(199, done), 1u);
    EXPECT_EQ(done.m_TextureID, Texture(82));
}

// No save is read here, so a best time is shown as 00:00.00. The contexts also cover ids that name
// no mission: Row(9) is past the five entries, one id has another type's high half, and one has
// the mission type with a low half of 0.
TEST_F(MissionResultsFieldsTest, TextsAndTimesOfAMissionOrTheirPlaceholders)
{
    struct Case
    {
        uint32_t field;
        uint32_t context;
        const char* text;
        int32_t value;
    };
    // Fields 54, 55 and 56 give the first training's 30, 60 and 90 as both text and whole seconds.
    // The id 0x00010001 has the low half of the first mission, so its answer of "0" instead of
    // 00:30.00 shows that the type is checked too. Field 3 carries the position in its value and
    // leaves the text at "0".
    const Case cases[] = {
        {54, Row(0), "00:30.00", 30},     {55, Row(0), "01:00.00", 60},      {56, Row(0), "01:30.00", 90},
        {189, Row(0), "01:00.00", 60},    {54, Row(9), "0", 0},              {54, 0x00010001u, "0", 0},
        {3, Row(3), "0", 3},              {3, Row(0) & 0xFFFF0000u, "0", 0}, {49, Row(9), "0", 0},
        {51, Row(0), "Brief.Plain", 0},   {51, Row(9), " ", 0},              {58, Row(0), "0", 0},
        {59, Row(0), " ", 0},             {52, Row(2), "00:00.00", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.field) + " " + std::to_string(c.context & 0xFFFF));
        cNDS_FieldRequest request = For(c.context);
        EXPECT_EQ(Call(c.field, request), 1u);
        // Even a context that names no mission is answered with 1 and handed back unchanged, so an
        // item bound to it gets a placeholder and keeps its context.
        EXPECT_EQ(request.m_OutID, c.context);
        EXPECT_STREQ(request.m_Text.GetBuffer(), c.text);
        EXPECT_EQ(request.m_Value, c.value);
        EXPECT_EQ(request.m_bTextLocalised, 1);
    }
    // The title and the pass line are answered as text ids, not as finished text, so m_TextID is
    // checked here and not m_Text.
    cNDS_FieldRequest title = For(Row(0));
    EXPECT_EQ(Call(2, title), 1u);
    EXPECT_STREQ(title.m_TextID.GetBuffer(), "T.Train1");
    cNDS_FieldRequest pass = For(0);
    EXPECT_EQ(Call(190, pass), 1u);
    EXPECT_STREQ(pass.m_TextID.GetBuffer(), "FE.BronzeMedal.Pass");
    // The request names another mission than the remembered one, so the answer shows that a read
    // ignores the context it is given.
    cache->RememberedMission = Row(1);
    cNDS_FieldRequest remembered = For(Row(4));
    EXPECT_EQ(Call(365, remembered), 1u);
    EXPECT_EQ(remembered.m_OutID, Row(1));
}

// A mission list's pick sets the remembered mission through its field: the chosen mission is
// remembered and answered (the briefing's context), its move-on flag cleared; a set with no
// mission, or a read, leaves the remembered one.
TEST_F(MissionResultsFieldsTest, APickRemembersTheChosenMission)
{
    // Row(40) has the right type but a low half of 41, well past the five entries, so it has to be
    // refused like no mission at all.
    const struct
    {
        const char* label;
        bool set;
        uint32_t chosen, remembered;
    } cases[] = {
        {"a pick", true, Row(2), Row(2)},
        {"a pick of no mission", true, 0, Row(1)},
        {"a pick past the catalogue", true, Row(40), Row(1)},
        {"a read", false, Row(2), Row(1)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Both values are set again for each case, since a successful pick changes them and the
        // next case expects to start from Row(1).
        cache->RememberedMission = Row(1);
        cache->RememberedMissionMoveOn = 1;
        cNDS_FieldRequest request = For(c.chosen);
        request.m_bSet = c.set;
        EXPECT_EQ(Call(365, request), 1u);
        EXPECT_EQ(cache->RememberedMission, c.remembered);
        EXPECT_EQ(request.m_OutID, c.remembered);
        // The flag stays 1 exactly where the remembered mission did not change. This holds because
        // no case picks Row(1) itself; such a case would need an expected flag of its own.
        EXPECT_EQ(cache->RememberedMissionMoveOn, c.remembered == Row(1) ? 1 : 0);
    }
}

// Both token forms take the selected team's creature names; without a team they stay.
TEST_F(MissionResultsFieldsTest, BriefingTokensTakeTheSelectedTeamsCreatureNames)
{
    // Read before any team exists, so the tokens of the second training's briefing are expected
    // back as they were written.
    cNDS_FieldRequest untouched = For(Row(1));
    EXPECT_EQ(Call(51, untouched), 1u);
    EXPECT_STREQ(untouched.m_Text.GetBuffer(), "Hello %SkurlName0% and #SkurlName3#");

    // Owner 0 and the selected mark are what let GetSelectedTeam(0) find this team. Only slots 0
    // and 3 are named, the two that the briefing's tokens ask for, one in each token form.
    UserTeam team;
    team.SetTeamName("Mine");
    team.SetOwner(0);
    team.SetSelected(true);
    team.SetSkurlName(0, "Ada");
    team.SetSkurlName(3, "Dot");
    ASSERT_TRUE(UserTeamMan::GetInstance()->AddTeam(team));
    ASSERT_NE(UserTeamMan::GetInstance()->GetSelectedTeam(0), nullptr);
    cNDS_FieldRequest named = For(Row(1));
    EXPECT_EQ(Call(51, named), 1u);
    // The expected names are taken from the team's own display names instead of the literals, so
    // the test holds in whatever form the team shows a name.
    EXPECT_STREQ(named.m_Text.GetBuffer(),
                 ("Hello " + std::string(UserTeamMan::GetInstance()->GetSelectedTeam(0)->GetDisplaySkurlName(0)) +
                  " and " + std::string(UserTeamMan::GetInstance()->GetSelectedTeam(0)->GetDisplaySkurlName(3)))
                     .c_str());
    EXPECT_EQ(named.m_bTextResolved, 1);
}

// The two bonus missions differ in that one has a DLC entry: it appears only in the list of field
// 658 and the other only in that of 478. A kind without missions still answers 1 and fills the
// store with an empty list.
TEST_F(MissionResultsFieldsTest, ListsByKindWithTheContentPacksBonusApart)
{
    struct Case
    {
        uint32_t field;
        std::vector<uint32_t> rows;
    };
    const Case cases[] = {
        {184, {Row(0), Row(1)}}, {5, {Row(2)}}, {185, {}}, {478, {Row(3)}}, {658, {Row(4)}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        cNDS_Store store;
        cNDS_FieldRequest request;
        request.m_pStore = &store;
        EXPECT_EQ(Call(c.field, request), 1u);
        // The cast relies on the field having put an id store in the store. Each case has a new
        // store, so rows cannot carry over from the case before.
        auto* ids = static_cast<cNDS_ID_Store*>(store.GetTyped());
        ASSERT_NE(ids, nullptr);
        EXPECT_EQ(std::vector<uint32_t>(ids->GetValues(), ids->GetValues() + ids->GetRowCount()), c.rows);
        cNDS_FieldRequest noStore;
        EXPECT_EQ(Call(c.field, noStore), 0u);
    }
}

// A campaign mission has no board: " " at once. A training's read is sent, awaited on the
// stepped clock, and a reply older than the request or for another board is passed over.
TEST_F(MissionResultsFieldsTest, TheWorldRecordIsPolledFromTheMissionsBoard)
{
    NetLeaderboards& boards = *NetLeaderboards::GetInstance();
    cNDS_FieldRequest campaign = For(Row(2));
    EXPECT_EQ(Call(53, campaign), 1u);
    EXPECT_STREQ(campaign.m_Text.GetBuffer(), " ");

    std::vector<std::string> trace;
    // Each poll uses a new request, so whatever carries the read from one poll to the next is in
    // the cache and the service. The line records the answer, text, value, request state and
    // pending flag; an answer of 0 means still waiting and 1 means finished.
    const auto poll = [&](const char* what) {
        cNDS_FieldRequest request = For(Row(0));
        const uint32_t answer = Call(53, request);
        trace.push_back(std::string(what) + ": " + std::to_string(answer) + " " + request.m_Text.GetBuffer() + " " +
                        std::to_string(request.m_Value) + " state " + std::to_string(cache->ScorePost1State) +
                        " busy " + std::to_string(cache->ScorePostPending));
    };
    // The platform takes the read and leaves it pending: the service is busy until rows come.
    poll("sent");
    s_now += 1.0f;
    poll("still waiting");
    // An entry's third number is its index in this board list. The row below has 0, which is
    // "Other", while the mission's board "Train1" is index 1.
    boards.SetBoards({"Other", "Train1"});
    boards.SetEntries({{7, 61250, 0, 1, "Rival"}});
    // The reply is stamped one second before the request, so it belongs to an earlier read and the
    // request stays pending.
    boards.SetResults(true, cache->ScorePost1Time - 1.0f);
    boards.SetStates(0, 0, 0);
    poll("an older reply");
    // The time is now 13 and the reply is stamped with it, so it is recent enough to end the read.
    // Its row is on the wrong board, though, so nothing is shown and the answer stays 0.
    s_now += 2.0f;
    boards.SetResults(true, s_now);
    poll("another board");
    // The previous poll ended the request, so it is put back to pending by hand. Polling instead
    // would send a new read.
    cache->ScorePost1State = 1;
    cache->ScorePost1Time = s_now;
    cache->ScorePostPending = 1;
    // The record is taken from the first row on the board, not from the user's own. Scores are in
    // milliseconds: 61250 is one minute and 1250 ms, shown as 01:01.25.
    boards.SetEntries({{7, 61250, 1, 1, "Rival"}, {kGamer, 70000, 1, 2, "Me"}});
    poll("its board");
    // A read the platform did not take fails at the next poll.
    cache->ScorePost1State = 2;
    // The failure shows the same dashes as a pending read; the answer of 1 and the value of -1 are
    // what set it apart.
    boards.SetLastError(NetLeaderboards::kError_NotSent);
    poll("not made");
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "sent: 0 --:--.-- 0 state 1 busy 1",
                         "still waiting: 0 --:--.-- 0 state 1 busy 1",
                         "an older reply: 0 --:--.-- 0 state 1 busy 1",
                         "another board: 0 --:--.-- 0 state 0 busy 0",
                         "its board: 1 01:01.25 61250 state 0 busy 0",
                         "not made: 1 --:--.-- -1 state 0 busy 0",
                     }));
}

// The rank's read waits on the second request and finds the user's own row by gamer code; a
// board without the user's row shows " - ".
TEST_F(MissionResultsFieldsTest, TheRankIsTheUsersOwnRow)
{
    // With a single board listed, the rows below use board index 0.
    NetLeaderboards& boards = *NetLeaderboards::GetInstance();
    boards.SetBoards({"Train1"});
    const auto answer = [&](std::vector<NetLeaderboards::Entry> rows, const char* text, int32_t value) {
        SCOPED_TRACE(text);
        // The second request is marked as already sent, so the call goes straight to reading the
        // reply. The reply is stamped with the very time of the request, and that still counts as
        // new enough.
        cache->ScorePost2State = 1;
        cache->ScorePost2Time = s_now;
        boards.SetEntries(std::move(rows));
        boards.SetResults(true, s_now);
        cNDS_FieldRequest request = For(Row(0));
        EXPECT_EQ(Call(198, request), 1u);
        EXPECT_STREQ(request.m_Text.GetBuffer(), text);
        EXPECT_EQ(request.m_Value, value);
        EXPECT_EQ(cache->ScorePost2State, 0u);
        EXPECT_EQ(cache->ScorePost1State, 0u) << "the world record's read is another";
    };
    // The user's row is second in the list but carries rank 14, so the text has to come from the
    // row's rank and not from its position.
    answer({{7, 100, 0, 1, "Rival"}, {kGamer, 200, 0, 14, "Me"}}, "14", 14);
    answer({{7, 100, 0, 1, "Rival"}}, " - ", -1);
}

// A read given up when its item is hidden; the service's failure shows the failure text.
TEST_F(MissionResultsFieldsTest, AHiddenItemDropsItsReadAndAFailureEndsIt)
{
    NetLeaderboards& boards = *NetLeaderboards::GetInstance();
    // The service is set as still working, so it is the hidden item that ends the request and not
    // a finished read.
    boards.SetStates(1, 0, 0);
    cache->ScorePost1State = 1;
    cache->ScorePostPending = 1;
    cIP2_2DTxt hidden;
    hidden.SetActive(false);
    cNDS_FieldRequest request = For(Row(0));
    request.m_pItem = &hidden;
    EXPECT_EQ(Call(53, request), 0u);
    EXPECT_EQ(cache->ScorePost1State, 0u);
    EXPECT_EQ(cache->ScorePostPending, 0);

    // The same ending is checked on the second request, which has its own state but shares the
    // pending flag with the first.
    cache->ScorePost2State = 1;
    cache->ScorePostPending = 1;
    boards.SetLastError(5);
    cNDS_FieldRequest failed = For(Row(0));
    EXPECT_EQ(Call(198, failed), 1u);
    EXPECT_STREQ(failed.m_Text.GetBuffer(), " - ");
    EXPECT_EQ(failed.m_Value, -1);
    EXPECT_EQ(cache->ScorePost2State, 0u);
    EXPECT_EQ(cache->ScorePostPending, 0);
    // The field clears the error once it has shown it, so the next read does not fail on an old
    // one.
    EXPECT_EQ(boards.GetLastError(), 0u);
}
