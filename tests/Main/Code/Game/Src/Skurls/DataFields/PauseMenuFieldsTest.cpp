// The pause menu's buttons over the front-end cache, turn statistics made by class, a lobby of
// the test's game type and a recording analytics sink: the answers, the events by action and
// game type, a mission name longer than the event's buffer, resume without a pause, and the
// surrender offline and online.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Gui/FrontEnd/NUI_CacheKit.h"
#include "../Match/Harness/FakeLog.h"
#include "../Match/Harness/Fakes.h"
#include "../Profile/ProfileKit.h"
#include "Main/Code/Game/Src/Skurls/DataFields/FieldCallbackKit.h"
#include "Skurls/DataFields/PauseMenuFields.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Replay/ReplayFile.h"
#include "Skurls/Replay/ReplayFileMan.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/Screens/SearchDialogSteps.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/HuxByteOrder.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "ui/DataBinding/cNDS_CallbackData.h"

namespace
{
// Each test presses a button by calling its registered field through Press and then reads the
// effects from the cache, the game's pause count, the harness log and the lines gathered by the
// analytics sink. The fixture starts offline with two teams and no lobby, so a test that needs a
// game type calls UseLobby first. The match description, the pause count, the installed team logic
// and the log outlive a single test, so both SetUp and TearDown put them back. Surrenders go to a
// fake team logic, which writes a log line with the team's number and the reason.
class RecordingAnalytics final : public SearchDialogSteps::AnalyticsSink
{
public:
    void Event(const char* name, const char* category, const char* label, int32_t value) override
    {
        // The four parts become one string so that a whole event compares in one step, as in
        // "Mission07_QUIT|SinglePlayer|-|-1". A null label turns into "-" because building a
        // std::string from null is undefined; name and category get no such check and must not be
        // null.
        lines.push_back(std::string(name) + "|" + category + "|" + (label != nullptr ? label : "-") + "|" +
                        std::to_string(value));
    }
    void Timing(const char*, const char*, int64_t) override {}
    void Error(const char*) override {}
    std::vector<std::string> lines;
};

// Stands in for the lobby with a team ownership the test chooses, so the online surrender can be
// tried for this machine's team and for another's.
class TypedLobby final : public NetSetup
{
public:
    bool IsTeamLocal(int32_t team) const override { return team == localTeam; }
    // With -1 no team from 0 upwards is local, so a test of the online surrender has to set this
    // after UseLobby, which makes a fresh lobby.
    int32_t localTeam = -1;
};

class PauseMenuFieldsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before CreateInstance below, which makes the turn statistics by class id.
        HuxRegisterClasses();
        ResetInGameHud();
        MatchSpec::Reset();
        // Changes to the match description are made between BeginEdit and EndEdit, here and in the
        // tests.
        MatchSpec::BeginEdit();
        MatchSpec::SetNumTeams(2);
        MatchSpec::SetNetworkGame(false);
        MatchSpec::EndEdit();
        cache = MakeCache();
        ASSERT_TRUE(cache);
        // Single player events start with this name, which is why the expected lines below begin
        // with "Mission07_".
        cache->MissionName = "Mission07";
        IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_BaseTurnStats);
        // The cast steps down through IXSerializable to reach the object's own type. Neither
        // static_cast checks the type at run time, so the class id and the target type have to
        // agree. A null result stays null through both casts and is caught by the assertion that
        // follows.
        turn = HuxPtr<BaseTurnStats>(static_cast<BaseTurnStats*>(static_cast<IXSerializable*>(made)));
        ASSERT_TRUE(turn);
        MatchHarness::ClearLog();
        TeamLogic::Install(teams.Get());
        // The count is global and can be above one, so it is taken down step by step; resume is
        // tested against a count of exactly 0.
        while (Game::GetPauseCount() > 0)
            Game::Unpause();
    }
    void TearDown() override
    {
        // The installed pointer is a plain one to the fake held by the fixture, so it is taken out
        // before the fixture's members are destroyed.
        TeamLogic::Install(nullptr);
        while (Game::GetPauseCount() > 0)
            Game::Unpause();
        lobby.Reset();
        turn.Reset();
        cache.Reset();
        // Cleared by hand ahead of the reset, because values of the description can outlive Reset
        // and an online flag would change how the next test's surrender behaves.
        SetNetworkGame(false);
        MatchSpec::Reset();
        ResetInGameHud();
        MatchHarness::ClearLog();
    }
    // Calls the field with a request that has no item and no context, and hands back the field's
    // answer. A press is a set request; with set false the same field is merely queried.
    static uint32_t Press(uint32_t index, bool set = true)
    {
        cNDS_FieldRequest request;
        request.m_bSet = set;
        return CallField(&RegisterPauseMenuFields, index, &request);
    }
    void UseLobby(uint32_t gameType)
    {
        // Let go first, as the assignment alone would build the new lobby while the fixture still
        // held the old one.
        lobby.Reset();
        lobby = HuxPtr<TypedLobby>(new TypedLobby);
        lobby->SetGameType(gameType);
    }
    void SetNetworkGame(bool on)
    {
        MatchSpec::BeginEdit();
        MatchSpec::SetNetworkGame(on);
        MatchSpec::EndEdit();
    }

    HuxPtr<NUI_Cache> cache;
    HuxPtr<BaseTurnStats> turn;
    HuxPtr<TypedLobby> lobby;
    HuxPtr<MatchHarness::FakeTeamLogic> teams{new MatchHarness::FakeTeamLogic};
    RecordingAnalytics analytics;
};

TEST_F(PauseMenuFieldsTest, RegistersTheFiveButtonsAndOnlyTheRestartAsksAgain)
{
    // The comparison depends on order: 728 is registered ahead of 156 to 159.
    EXPECT_EQ(RegisteredFields(&RegisterPauseMenuFields), (std::vector<uint32_t>{728, 156, 157, 158, 159}));
    for (uint32_t index : RegisteredFields(&RegisterPauseMenuFields))
    {
        SCOPED_TRACE(index);
        // Every button accepts a missing request and answers 1. The restart differs once there is
        // a request: it answers 0 both when queried and, as the last check shows, when pressed.
        EXPECT_EQ(CallField(&RegisterPauseMenuFields, index, nullptr), 1u);
        EXPECT_EQ(Press(index, false), index == 157 ? 0u : 1u);
    }
    // Without a set request nothing was done.
    EXPECT_TRUE(analytics.lines.empty());
    // Has to stand before the final press, which is a real restart.
    EXPECT_EQ(cache->QuitRequested, 0);
    EXPECT_EQ(Press(157), 0u);
}

TEST_F(PauseMenuFieldsTest, EachActionReportsItsEventByGameType)
{
    struct Case
    {
        uint32_t field;
        int32_t gameType; // -1: no lobby
        const char* line; // null: no event
    };
    // The network flag stays off for the whole table, so the event follows the lobby's game type
    // alone: type 1 gives the ranked online line even here. Without a lobby the restart reports as
    // single player, the same as type 0. Game types without a line of their own differ by button:
    // the surrender stays silent for 2, while the quit sends an "Error" event for 2 and 9.
    const Case cases[] = {
        {157, -1, "Mission07_RESTARTED|SinglePlayer|-|-1"},
        {157, 0, "Mission07_RESTARTED|SinglePlayer|-|-1"},
        {157, 5, "LocalMultiplayer_RESTARTED|LocalMultiplayer|-|-1"},
        {157, 1, nullptr},
        {157, 4, nullptr},
        {158, 1, "Ranked_Surrender|OnlineMuliplayer|Online|-1"},
        {158, 3, "Unranked_Surrender|OnlineMuliplayer|Online|-1"},
        {158, 4, "Unranked_Surrender|OnlineMuliplayer|Online|-1"},
        {158, 5, "Local_Surrender|LocalMuliplayer|Offline|-1"},
        {158, 0, nullptr},
        {158, 2, nullptr},
        {159, 0, "Mission07_QUIT|SinglePlayer|-|-1"},
        {159, 1, "Ranked_QUIT|OnlineMultiplayer|-|-1"},
        {159, 2, "Error|Error|-|-1"},
        {159, 3, "Unranked_QUIT|OnlineMultiplayer|-|-1"},
        {159, 4, "Matchmaking_QUIT|OnlineMultiplayer|-|-1"},
        {159, 5, "QUIT|LocalMultiplayer_QUIT|-|-1"},
        {159, 9, "Error|Error|-|-1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.field) + " type " + std::to_string(c.gameType));
        // Dropped in each round so that a row with -1 runs without a lobby wherever it stands in
        // the table.
        lobby.Reset();
        if (c.gameType >= 0)
            UseLobby(uint32_t(c.gameType));
        // The rows share one sink, and the check below compares its complete contents, so a second
        // event from the same press would fail too.
        analytics.lines.clear();
        Press(c.field);
        if (c.line == nullptr)
            EXPECT_TRUE(analytics.lines.empty());
        else
            EXPECT_EQ(analytics.lines, std::vector<std::string>{c.line});
    }
}

TEST_F(PauseMenuFieldsTest, ALongMissionNameIsCutToTheEventsBuffer)
{
    // 80 letters and "_QUIT" would make 85 characters. The expected 63 are what a buffer of 64
    // holds beside its terminator, so the suffix is lost entirely and the name is nothing but
    // letters.
    cache->MissionName = std::string(80, 'm').c_str();
    Press(159);
    ASSERT_EQ(analytics.lines.size(), 1u);
    // The event's name is the part before the first bar, which works because the mission name
    // holds no bar itself.
    const std::string name = analytics.lines[0].substr(0, analytics.lines[0].find('|'));
    EXPECT_EQ(name, std::string(63, 'm'));
}

TEST_F(PauseMenuFieldsTest, ResumeClosesTheMenuAndUnpausesOnlyAPausedGame)
{
    // First round: the menu is open but nothing is paused, so the count must stay at 0 rather than
    // be lowered.
    cache->SetInGameMenuOpen(true, true);
    EXPECT_EQ(Press(156), 1u);
    EXPECT_FALSE(cache->IsInGameMenuOpen());
    EXPECT_EQ(Game::GetPauseCount(), 0);

    cache->SetInGameMenuOpen(true, true);
    Game::SetPaused(true);
    ASSERT_TRUE(Game::IsPaused());
    EXPECT_EQ(Press(156), 1u);
    EXPECT_FALSE(cache->IsInGameMenuOpen());
    EXPECT_FALSE(Game::IsPaused());
}

TEST_F(PauseMenuFieldsTest, QuitAsksTheMatchToLeave)
{
    EXPECT_EQ(Press(159), 1u);
    EXPECT_EQ(cache->QuitRequested, 1);
}

// Leaving an unranked online match from the menu counts as a lost game on the player's own
// profile; a ranked match, a local one and the single player's count nothing here.
TEST_F(PauseMenuFieldsTest, QuittingAnUnrankedOnlineMatchCountsALoss)
{
    ProfileKit::SignedIn signedIn;
    HuxPtr<NetServer> server = ProfileKit::Make<NetServer>(CLSID_NetServer);
    // The server gets the signed-in gamer's code and a server code before the profiles are
    // updated; after that update the gamer's own profile has to exist.
    server->SetGamerCode(ProfileKit::kGamer);
    server->SetServerCode(77);
    signedIn.profiles->UpdateScheduled(0.0f);
    PlayerProfile* own = signedIn.profiles->GetOwnProfile();
    ASSERT_NE(own, nullptr);
    // A loss needs both the network flag and game type 3 or 4: type 3 counts online and leaves the
    // counter alone offline.
    const struct
    {
        bool network;
        uint32_t gameType;
        uint32_t lost;
    } cases[] = {{true, 3, 1}, {true, 4, 1}, {true, 1, 0}, {true, 2, 0}, {false, 5, 0}, {false, 3, 0}, {false, 0, 0}};
    for (const auto& c : cases)
    {
        SetNetworkGame(c.network);
        UseLobby(c.gameType);
        // The counter keeps growing over the rows, to 1 after the first and 2 after the second, so
        // each row checks the difference made by its own press.
        const uint32_t before = own->GetCounter(PlayerProfile::UnrankedLost);
        EXPECT_EQ(Press(159), 1u);
        EXPECT_EQ(own->GetCounter(PlayerProfile::UnrankedLost) - before, c.lost)
            << (c.network ? "online" : "offline") << " game type " << c.gameType;
        EXPECT_EQ(own->GetCounter(PlayerProfile::RankedLost), 0u);
    }
}

TEST_F(PauseMenuFieldsTest, TheRestartResetsTheCachesRoundFlagsAndFailTitle)
{
    cache->SetInGameMenuOpen(true, true);
    // Both flags are raised first, so that the zeros below can come only from the restart.
    cache->RoundOver = 1;
    cache->FirstTurnOpened = 1;
    EXPECT_EQ(Press(157), 0u);
    EXPECT_FALSE(cache->IsInGameMenuOpen());
    EXPECT_EQ(cache->RoundOver, 0);
    EXPECT_EQ(cache->FirstTurnOpened, 0);
    EXPECT_EQ(cache->HudResetRequested, 1);
    // The cache holds the text's key here, not a translated title.
    EXPECT_STREQ(cache->ResultTitle, "FE.TrainingFailed.Title");
}

// Offline the turn's team gives up at once; between turns (no team) nothing surrenders.
TEST_F(PauseMenuFieldsTest, AnOfflineSurrenderGivesUpTheTurnsTeam)
{
    UseLobby(5);
    cache->SetInGameMenuOpen(true, true);
    // With -1 there is no team to give up. The button still answers 1, and the menu stays open
    // because no surrender took place.
    turn->SetCurrentTeam(-1);
    EXPECT_EQ(Press(158), 1u);
    EXPECT_TRUE(MatchHarness::LinesWith("SurrenderTeam").empty());
    EXPECT_TRUE(cache->IsInGameMenuOpen());

    // The lobby's localTeam is still -1, so offline the surrender does not depend on the team
    // being local.
    turn->SetCurrentTeam(1);
    EXPECT_EQ(Press(158), 1u);
    EXPECT_EQ(MatchHarness::LinesWith("SurrenderTeam"), std::vector<std::string>{"TeamLogic.SurrenderTeam(1, Surrender)"});
    EXPECT_FALSE(cache->IsInGameMenuOpen());
}

// The menu opens in the computer's turn too, but the surrender is the player's: a team the
// computer plays is never given up from it (that would hand the player the match), nor is one
// recorded into the replay; the player's own team still is.
TEST_F(PauseMenuFieldsTest, AnOfflineSurrenderNeverGivesUpTheComputersTeam)
{
    HuxPtr<ReplayFileMan> replay = HuxCreateObjectOf<ReplayFileMan>();
    replay->StartFile(ReplayFileMan::kMode_Recording, "computer");
    MatchSpec::BeginEdit();
    // Team 1 gets a computer character and team 0 stays a player's, so the two presses differ just
    // in whose turn it is.
    MatchSpec::SetTeamAICharacter(1, XString("Bot"));
    MatchSpec::EndEdit();
    UseLobby(0);
    cache->SetInGameMenuOpen(true, true);
    turn->SetCurrentTeam(1);
    turn->SetTurnInProgress(true);
    EXPECT_EQ(Press(158), 1u);
    EXPECT_TRUE(MatchHarness::LinesWith("SurrenderTeam").empty());
    uint32_t size = 0;
    // Index 0 asks for the first surrender chunk, so null means that none has been recorded.
    EXPECT_EQ(replay->GetFile().FindChunk(ReplayFile::kChunk_Surrender, 0, &size), nullptr);
    EXPECT_TRUE(cache->IsInGameMenuOpen());

    turn->SetCurrentTeam(0);
    EXPECT_EQ(Press(158), 1u);
    EXPECT_EQ(MatchHarness::LinesWith("SurrenderTeam"), std::vector<std::string>{"TeamLogic.SurrenderTeam(0, Surrender)"});
    EXPECT_NE(replay->GetFile().FindChunk(ReplayFile::kChunk_Surrender, 0, &size), nullptr);
    EXPECT_FALSE(cache->IsInGameMenuOpen());
    // The description's values outlive its reset: the next case finds two players' teams.
    MatchSpec::BeginEdit();
    MatchSpec::SetTeamAICharacter(1, XString());
    MatchSpec::EndEdit();
}

TEST_F(PauseMenuFieldsTest, AnOnlineSurrenderActsOnlyForThisMachinesTeamInItsTurn)
{
    SetNetworkGame(true);
    UseLobby(1);
    // The three presses change one condition at a time: another machine's team in its turn, then
    // the local team without a turn, then the local team in the hot seat. Only the last may
    // surrender and close the menu.
    lobby->localTeam = 0;
    turn->SetCurrentTeam(1);
    turn->SetTurnInProgress(true);
    cache->SetInGameMenuOpen(true, true);
    EXPECT_EQ(Press(158), 1u);
    EXPECT_TRUE(MatchHarness::LinesWith("SurrenderTeam").empty());
    EXPECT_TRUE(cache->IsInGameMenuOpen());

    turn->SetCurrentTeam(0);
    turn->SetTurnInProgress(false);
    EXPECT_EQ(Press(158), 1u);
    EXPECT_TRUE(MatchHarness::LinesWith("SurrenderTeam").empty()) << "no turn and no hot seat";

    // The hot seat is enough for the surrender even though no turn is in progress.
    turn->SetInHotSeat(true);
    EXPECT_EQ(Press(158), 1u);
    EXPECT_EQ(MatchHarness::LinesWith("SurrenderTeam"), std::vector<std::string>{"TeamLogic.SurrenderTeam(0, Surrender)"});
    EXPECT_FALSE(cache->IsInGameMenuOpen());
}

// A surrender played on this machine goes into the replay being recorded with its team: offline,
// and online while no match connection carries it to the other machines.
TEST_F(PauseMenuFieldsTest, EverySurrenderPlayedHereIsKeptInTheReplay)
{
    HuxPtr<ReplayFileMan> replay = HuxCreateObjectOf<ReplayFileMan>();
    replay->StartFile(ReplayFileMan::kMode_Recording, "surrender");
    const struct
    {
        bool network;
        uint32_t gameType;
        int32_t team;
    } cases[] = {{false, 5, 1}, {true, 3, 0}};
    // Serves as the count of surrenders so far and as the index of the chunk expected next: 0 for
    // the offline row, 1 for the online one.
    uint32_t recorded = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.network ? "online" : "offline");
        SetNetworkGame(c.network);
        UseLobby(c.gameType);
        // Needed for the online row, where the surrender is refused unless the team is local.
        lobby->localTeam = c.team;
        turn->SetCurrentTeam(c.team);
        turn->SetTurnInProgress(true);
        EXPECT_EQ(Press(158), 1u);
        uint32_t size = 0;
        const uint8_t* chunk = replay->GetFile().FindChunk(ReplayFile::kChunk_Surrender, recorded, &size);
        // Stops the test here, since the lines below read through the pointer.
        ASSERT_NE(chunk, nullptr) << "the surrender is missing from the replay";
        ASSERT_EQ(size, 12u);
        // The team sits at byte 4 of the 12-byte chunk, stored little-endian; the loader reads it
        // the same way on any host.
        EXPECT_EQ(HuxLoadLE32(chunk + 4), uint32_t(c.team));
        ++recorded;
    }
    // The log agrees with the replay: two presses, two chunks and two surrenders played, none of
    // them twice.
    EXPECT_EQ(MatchHarness::LinesWith("SurrenderTeam").size(), recorded);
}
} // namespace
