// The flow questions as the registrar hands them to the flow: found by local index, asked with a
// question item, the game variables and a lobby the case sets up, across as many visits as the
// flow makes; the answers are the links the flow follows and the marks the screens read.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Catalogue/CatalogueKit.h"
#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Main/Code/Game/Src/Skurls/Match/Harness/SeatedUsersKit.h"
#include "Main/Code/Game/Src/Skurls/Profile/SaveDataTestKit.h"
#include "Main/Code/Game/Src/Skurls/Screens/RecordingCallbacks.h"
#include "Main/Code/Game/Src/Skurls/Screens/ScreenServiceFakes.h"
#include "Skurls/App/GameVars.h"
#include "Skurls/DataFields/FrontEndBackgroundScene.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetRank.h"
#include "Skurls/Online/NetServer.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/WorldSystem/GameXIDResolvers.h"
#include "Skurls/Online/RankedMatchResult.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Gui/FrontEnd/FrontEndBytes.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "Skurls/Screens/ScreenCallbacks.h"
#include "Skurls/Screens/ScreenQuestions.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "XApp/HuxAppCreate.h"
#include "WorldSystem/Driver/WS_System.h"
#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_InputSystem.h"
#include "Main/Code/Game/Src/Skurls/Profile/SaveRequestKit.h"

namespace
{
// A lobby whose session answers as the case says and that records what it was asked to do.
class FakeLobby : public NetSetup
{
public:
    bool IsOnline() const override { return online; }
    bool IsActive() const override { return active; }
    uint32_t GetLastError() const override { return lastError; }
    bool IsConfabConnected() const override { return connected; }
    bool IsAdvertising() const override { return advertising; }
    // The reason is recorded before the answer is given, so a refused leave is listed too. That is
    // how a case with canLeave false can still check which reasons were tried, and in what order.
    bool LeaveSession(uint32_t reason) override
    {
        leaves.push_back(reason);
        return canLeave;
    }
    void ClearState() override { ++clears; }
    void AdvertiseAgain() override { ++advertised; }
    // The comma operator records the request and then answers startable, so a request that could
    // not start is counted as well. The list holds 1 for play access with the leaderboard, 0 for
    // play access without it, and 2 for online access.
    bool RequestPlayAccess(bool leaderboard) override { return requests.push_back(leaderboard ? 1 : 0), startable; }
    bool RequestOnlineAccess() override { return requests.push_back(2), startable; }
    uint32_t GetRoundsToWin() const override { return roundsToWin; }
    void SendMatchAttr() override { ++sent; }
    int sent = 0;

    // The defaults describe a lobby that is offline, idle and free of errors, lets its session go
    // and starts any request. A case sets just what it departs from. Two rounds win a match unless
    // roundsToWin is changed.
    bool online = false, active = false, connected = false, advertising = false, canLeave = true, startable = true;
    uint32_t lastError = 0, roundsToWin = 2;
    std::vector<uint32_t> leaves;
    std::vector<int> requests;
    int clears = 0, advertised = 0;
};

// A rewards service that counts its reset and its start.
class CountingRewards : public RewardsMan
{
public:
    // Each call appends a letter instead of raising a count, so one string shows both how often
    // the two ran and which came first: "CL" is one reset followed by one start.
    void Clear() override { order += "C"; }
    void LoadRewards() override { order += "L"; }
    std::string order;
};

// A rank service whose data is still on its way until a case clears the flag, which lets the
// loaded-match question be asked once while waiting and once after.
class PendingRank : public NetRank
{
public:
    bool HasPending() const override { return pending; }
    bool pending = true;
};

// Runs the flow questions' registrar against a recorder and keeps the functions by local index, so
// a case asks a question by the number it is registered under and not by the name of its function.
// A question that moves to another index shows up here as a wrong answer or a missing entry.
class QuestionTable
{
public:
    QuestionTable()
    {
        // Brought up before the registrar runs, because the local ids carry a type number in their
        // high 16 bits.
        XID_TypeIDSystem::GetInstance();
        RecordingCallbacks callbacks;
        RegisterFlowQuestions(&callbacks);
        // The low 16 bits are the local index and become the key. The recorder holds functions of
        // all kinds under one pointer type, so the pointer is cast back to the question signature
        // before it can be called.
        for (const RecordingCallbacks::Call& call : callbacks.calls)
            m_byLocal[call.local & 0xFFFFu] = reinterpret_cast<cIP2_QuestionFunc>(call.function);
    }
    // Asks as the flow does; a null question stands for the start-up call. The scratch value is
    // new and zero on each visit, so a question that remembers a step between visits has to keep
    // it elsewhere. An unknown index fails the test and returns a filler value instead of calling
    // through the map's end.
    uint32_t Ask(uint32_t local, cIP2_RFlowBase* question) const
    {
        const auto found = m_byLocal.find(local);
        EXPECT_NE(found, m_byLocal.end()) << local;
        int32_t scratch = 0;
        return found != m_byLocal.end() ? found->second(&scratch, question) : 0xDEADu;
    }

private:
    std::map<uint32_t, cIP2_QuestionFunc> m_byLocal;
};

// Describes a match of the given type and team count inside one edit. Type 0 is the multiplayer
// match in these cases. After MatchSpec::Invalidate this also makes the description available
// again, which the loaded-match case relies on.
void SetMatch(uint32_t type, uint32_t teams)
{
    MatchSpec::BeginEdit();
    MatchSpec::SetMatchType(type);
    MatchSpec::SetNumTeams(teams);
    MatchSpec::EndEdit();
}

// The question table and the item are members, so they are built before SetUp runs: registration
// happens before the game variables exist, while the questions themselves are asked with them in
// place.
struct ScreenQuestionsTest : ::testing::Test
{
    void SetUp() override
    {
        ASSERT_EQ(GameVars::Create(), S_OK);
        FrontEndMarks::Get().Reset();
        MatchSpec::Reset();
    }
    void TearDown() override
    {
        // The marks and the match description belong to the process and not to the fixture. They
        // are put back here as well as in SetUp, so that tests outside this fixture do not meet
        // what a case left behind.
        FrontEndMarks::Get().Reset();
        MatchSpec::Reset();
        GameVars::Destroy();
    }
    QuestionTable table;
    cIP2_RFlowBase question;
};
} // namespace

TEST_F(ScreenQuestionsTest, TheUIModeRoutesByTheVariableIgnoringCaseAndDesignerModeWins)
{
    // The whole word has to match: "NETWORKS" falls back to 0, and "DEVELOPER_LOBBY" gives 5
    // although it begins with the word that gives 2. The DesignerMode variable is separate from
    // the UIMode "Designer": the variable leads to link 2 and overrides UIMode, the mode text
    // leads to 3.
    const struct
    {
        const char* mode;
        bool designer;
        uint32_t link;
    } cases[] = {
        {nullptr, false, 0},      {"NORMAL", false, 0},          {"developer", false, 2},
        {"Designer", false, 3},   {"network", false, 4},         {"DEVELOPER_LOBBY", false, 5},
        {"replay_file", false, 6}, {"NETWORKS", false, 0},       {"", false, 0},
        {"NETWORK", true, 2},     {nullptr, true, 2},
    };
    for (const auto& c : cases)
    {
        // Created again for each row, since a row with a null mode needs UIMode to be absent, not
        // left over from the row before.
        ASSERT_EQ(GameVars::Create(), S_OK);
        if (c.mode != nullptr)
            GameVars::SetText("UIMode", c.mode);
        if (c.designer)
            GameVars::SetBool("DesignerMode", true);
        EXPECT_EQ(table.Ask(3, &question), c.link) << (c.mode ? c.mode : "(none)") << " designer " << c.designer;
        // Asked while the variables of the row are still set, so the 0 comes from the missing item
        // and not from an absent mode.
        EXPECT_EQ(table.Ask(3, nullptr), 0u) << "the start-up call";
    }
}

TEST_F(ScreenQuestionsTest, TheBootQuestionWaitsUntilTheGameHasBooted)
{
    // An absent variable counts as not booted, the same as one set to false. The flow is told to
    // ask again, so the question can stand before anything has written GameBooted.
    EXPECT_EQ(table.Ask(8, &question), ScreenQuestions::kAskAgain) << "absent";
    GameVars::SetBool("GameBooted", false);
    EXPECT_EQ(table.Ask(8, &question), ScreenQuestions::kAskAgain);
    GameVars::SetBool("GameBooted", true);
    EXPECT_EQ(table.Ask(8, &question), 1u);
    EXPECT_EQ(table.Ask(8, nullptr), 0u);
}

TEST_F(ScreenQuestionsTest, QuittingAMatchLeavesTheSessionItsGameTypeRequires)
{
    // For match type 0 the game type decides. Types 1 and 2 leave with reasons 2 and 3, type 5 has
    // no session to leave and returns to target 3. Types 3 and 4 leave with 106 when not connected
    // and with 4 after a clean exit; connected without a clean exit, they stay and advertise
    // again. Game type 0 leaves with 107. Match types 1, 2 and 3 leave nothing and just choose the
    // target.
    const struct
    {
        uint32_t matchType, gameType;
        bool connected, cleanExit, network;
        uint32_t target;
        std::vector<uint32_t> leaves;
        int advertised;
    } cases[] = {
        {0, 1, false, false, false, 4, {2}, 0},    {0, 2, false, false, false, 4, {3}, 0},
        {0, 5, false, false, false, 3, {}, 0},     {0, 3, false, false, false, 4, {106}, 0},
        {0, 4, true, true, false, 4, {4}, 0},      {0, 3, true, false, false, 4, {}, 1},
        {0, 0, false, false, false, 0, {107}, 0},  {1, 1, false, false, false, 1, {}, 0},
        {3, 1, false, false, false, 2, {}, 0},     {2, 1, false, false, false, 0, {}, 0},
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ(GameVars::Create(), S_OK);
        HuxPtr<FakeLobby> lobby(new FakeLobby);
        lobby->SetGameType(c.gameType);
        lobby->connected = c.connected;
        GameVars::SetBool("NUI_CleanExitFromGame", c.cleanExit);
        SetMatch(c.matchType, 2);
        // No row expects 9, so a row whose target is 0 proves that the question wrote it and did
        // not merely leave the mark alone.
        FrontEndMarks::Get().ReturnTarget = 9;
        EXPECT_EQ(table.Ask(19, &question), 0u);
        EXPECT_EQ(FrontEndMarks::Get().ReturnTarget, c.target) << c.matchType << "/" << c.gameType;
        EXPECT_EQ(lobby->leaves, c.leaves) << c.matchType << "/" << c.gameType;
        EXPECT_EQ(lobby->advertised, c.advertised) << c.matchType << "/" << c.gameType;
        bool clean = true;
        // The clean-exit variable is used up by the question that reads it, so it cannot decide
        // the next quit too. The local starts as true, so a read that fails cannot pass for a
        // cleared flag.
        if (c.cleanExit && c.connected)
        {
            EXPECT_TRUE(SUCCEEDED(GameVars::ToBool("?NUI_CleanExitFromGame", &clean)) && !clean) << "taken";
        }
    }
}

TEST_F(ScreenQuestionsTest, AKeptLobbyAdvertisesAgainOnlyWhenNeitherAdvertisingNorFailed)
{
    // Both conditions have to hold. An idle lobby without an error advertises once, while either a
    // running advertisement or a last error, here 3 or 4, stops it; the answer, the target and the
    // kept session are the same in all rows.
    const struct
    {
        uint32_t gameType;
        bool advertising;
        uint32_t lastError;
        int advertised;
    } cases[] = {{3, false, 0, 1}, {4, false, 0, 1}, {3, true, 0, 0}, {4, false, 3, 0}, {3, true, 4, 0}};
    for (const auto& c : cases)
    {
        HuxPtr<FakeLobby> lobby(new FakeLobby);
        lobby->SetGameType(c.gameType);
        // Connected, and with no clean exit noted in the variables, the quit takes the branch that
        // keeps the lobby.
        lobby->connected = true;
        lobby->advertising = c.advertising;
        lobby->lastError = c.lastError;
        SetMatch(0, 2);
        EXPECT_EQ(table.Ask(19, &question), 0u);
        EXPECT_EQ(lobby->advertised, c.advertised) << c.gameType << " advertising " << c.advertising << " error "
                                                    << c.lastError;
        EXPECT_TRUE(lobby->leaves.empty()) << "the lobby stays for another match";
        EXPECT_EQ(FrontEndMarks::Get().ReturnTarget, 4u);
    }
}

TEST_F(ScreenQuestionsTest, AMatchContinuesUntilATeamHasWonItsRounds)
{
    HuxPtr<NUI_Cache> cache = HuxCreateObjectOf<NUI_Cache>();
    HuxPtr<FakeLobby> lobby(new FakeLobby);
    // The fake lobby asks for 2 rounds: 1-1 goes on, 2-0 ends, and 0-1-2 ends through the third
    // team. With 0 teams the counts of 5 are not looked at, so the match goes on. Game type 3 goes
    // on with start kind 4 but ends with kind 3 though nobody has won, and match type 1 has no
    // further round.
    const struct
    {
        uint32_t matchType, gameType, startKind, teams;
        int32_t won[4];
        uint32_t answer;
    } cases[] = {
        {0, 5, 0, 2, {1, 1}, 1}, {0, 5, 0, 2, {2, 0}, 0}, {0, 5, 0, 3, {0, 1, 2}, 0},
        {0, 3, 4, 2, {1, 0}, 1}, {0, 3, 3, 2, {0, 0}, 0}, {1, 5, 0, 2, {0, 0}, 0},
        {0, 5, 0, 0, {5, 5}, 1},
    };
    for (const auto& c : cases)
    {
        SetMatch(c.matchType, c.teams);
        lobby->SetGameType(c.gameType);
        lobby->SetStartKind(c.startKind);
        // All four teams are written, not just those in play. The counts a row leaves out are
        // zero, which wipes what the row before put in the shared cache.
        for (uint32_t t = 0; t < 4; ++t)
            cache->SetRoundsWon(t, c.won[t]);
        EXPECT_EQ(table.Ask(20, &question), c.answer) << c.gameType << " kind " << c.startKind << " teams " << c.teams;
    }
}

// A quit from the match's menu ends the match for good, whatever the rounds won: its results lead
// on to the quit question, never back into a round that will not come.
TEST_F(ScreenQuestionsTest, AMatchThePlayerQuitDoesNotGoOn)
{
    HuxPtr<NUI_Cache> cache = HuxCreateObjectOf<NUI_Cache>();
    HuxPtr<FakeLobby> lobby(new FakeLobby);
    SetMatch(0, 2);
    // Start kind 4 matters for game type 3: with kind 3 the answer would be 0 before anybody quit,
    // and the case would show nothing about the quit.
    for (const auto& [gameType, startKind] : {std::pair<uint32_t, uint32_t>{5, 0}, std::pair<uint32_t, uint32_t>{3, 4}})
    {
        lobby->SetGameType(gameType);
        lobby->SetStartKind(startKind);
        // Cleared first because the cache is shared by both passes; the second would otherwise
        // begin with the first one's quit still marked.
        cache->LeavingMatch = 0;
        EXPECT_EQ(table.Ask(20, &question), 1u) << gameType << ": no team has won its rounds yet";
        cache->LeavingMatch = 1;
        EXPECT_EQ(table.Ask(20, &question), 0u) << gameType << ": the player quit";
    }
}

TEST_F(ScreenQuestionsTest, TheOfflineQuestionDecidesOnlyInAMultiplayerMatch)
{
    SetMatch(1, 2);
    // Outside a multiplayer match neither link is given. In one, 1 means offline and 0 means
    // online, and a missing lobby counts as offline.
    EXPECT_EQ(table.Ask(21, &question), ScreenQuestions::kAskAgain) << "its flow stays on it";
    SetMatch(0, 2);
    EXPECT_EQ(table.Ask(21, &question), 1u) << "no lobby is not online";
    HuxPtr<FakeLobby> lobby(new FakeLobby);
    EXPECT_EQ(table.Ask(21, &question), 1u);
    lobby->online = true;
    EXPECT_EQ(table.Ask(21, &question), 0u);
}

TEST_F(ScreenQuestionsTest, TheAccessRequestsKeepTheirStepBetweenVisits)
{
    HuxPtr<FakeLobby> lobby(new FakeLobby);
    const uint32_t again = ScreenQuestions::kAskAgain;
    // Each question is paired with the error that refuses it: question 28 asks for play access,
    // question 32 for online access. Both walk the same three steps: request, wait while the lobby
    // is active, then read the last error.
    for (const auto& q : {std::pair<uint32_t, uint32_t>{28, NetSetup::kError_NoPermission},
                          std::pair<uint32_t, uint32_t>{32, NetSetup::kError_Offline}})
    {
        lobby->requests.clear();
        lobby->startable = false;
        EXPECT_EQ(table.Ask(q.first, &question), again) << "not started: still step 0";
        lobby->startable = true;
        EXPECT_EQ(table.Ask(q.first, &question), again) << "started";
        lobby->active = true;
        EXPECT_EQ(table.Ask(q.first, &question), again) << "running";
        lobby->active = false;
        // This visit merely sees that the request has ended and moves on to step 2. The error is
        // read on the visit after it, which is why lastError can still be set below.
        EXPECT_EQ(table.Ask(q.first, &question), again) << "finished: step 2";
        lobby->lastError = q.second;
        EXPECT_EQ(table.Ask(q.first, &question), 0u) << "refused";
        lobby->lastError = 0;
        // A refusal puts the step back to 0, so this visit sends a new request. The lobby is not
        // active now, so the next visit goes straight to step 2 and the one after reads no error
        // and answers 1.
        EXPECT_EQ(table.Ask(q.first, &question), again) << "a fresh request from step 0";
        EXPECT_EQ(table.Ask(q.first, &question), again);
        EXPECT_EQ(table.Ask(q.first, &question), 1u) << "granted";
        // Three requests: the one that could not start, the one that was refused and the one that
        // was granted. Visits spent waiting send none.
        EXPECT_EQ(lobby->requests.size(), 3u) << q.first;
        EXPECT_EQ(lobby->requests.front(), q.first == 28 ? 1 : 2);
    }
}

TEST_F(ScreenQuestionsTest, TheReturnToTitleRunsOnWhateverServicesExist)
{
    // The start-up call: no lobby, no cache, no profile services.
    ASSERT_EQ(NetSetup::GetInstance(), nullptr);
    // Holds because lobby and cache are owned by HuxPtr locals in the other cases and go with
    // them; one kept alive longer would break this start-up case.
    ASSERT_EQ(NUI_Cache::GetInstance(), nullptr);
    // Here the start-up call does real work: with a null item the return to the title still runs
    // through and sets TitleReady.
    EXPECT_EQ(table.Ask(29, nullptr), 0u);
    EXPECT_EQ(FrontEndMarks::Get().TitleReady, 1);

    FrontEndMarks::Get().Reset();
    HuxPtr<NUI_Cache> cache = HuxCreateObjectOf<NUI_Cache>();
    HuxPtr<FakeLobby> lobby(new FakeLobby);
    cache->SignedOut = 1;
    cache->MissionFailed = 1;
    // Leaving the session comes first and holds back everything else. While the lobby refuses, the
    // rewards, the cache and the title mark stay as they are, and the flow asks again.
    lobby->canLeave = false;
    HuxPtr<CountingRewards> rewards(new CountingRewards);
    EXPECT_EQ(table.Ask(29, &question), ScreenQuestions::kAskAgain) << "the lobby cannot leave yet";
    EXPECT_EQ(rewards->order, "");
    EXPECT_EQ(FrontEndMarks::Get().TitleReady, 0);
    EXPECT_EQ(cache->MissionFailed, 1) << "nothing reset before the session is left";
    lobby->canLeave = true;
    EXPECT_EQ(table.Ask(29, &question), 0u);
    // Reason 5 twice, once for the refused try and once for the one that went through: the
    // question starts over from the leave on each visit.
    EXPECT_EQ(lobby->leaves, (std::vector<uint32_t>{5, 5}));
    EXPECT_EQ(rewards->order, "CL") << "reset, then started again";
    EXPECT_EQ(cache->SignedOut, 0);
    EXPECT_EQ(cache->MissionFailed, 0);
    EXPECT_EQ(FrontEndMarks::Get().TitleReady, 1);
    EXPECT_EQ(table.Ask(38, &question), 0u) << "the title is ready";
    FrontEndMarks::Get().TitleReady = 0;
    EXPECT_EQ(table.Ask(38, &question), ScreenQuestions::kAskAgain);
}

TEST_F(ScreenQuestionsTest, TheReturnToTitleForgetsEverySaveRestartsTheProfilesAndLetsGoOfTheScene)
{
    const uint64_t code = 0x7177E;
    HuxPtr<SaveGameMan> saves(new SaveGameMan);
    saves->RegisterGamer(HuxPlatform::Gamer(code, 0));
    ASSERT_EQ(SaveDataKit::ReadText(code, "MainData = { SeenWelcomeDialog = true; }"), S_OK);
    ASSERT_EQ(saves->GetGamerCount(), 1u);
    ASSERT_NE(SaveData::FindMainData(code), nullptr);
    HuxPtr<ProfileMan> profiles(new ProfileMan);
    // Fills the profile service in two ways, a profile looked up by player and one cached for a
    // gamer, because the restart has to drop both and they are checked separately below.
    ASSERT_NE(profiles->GetProfileForPlayer(0xBEEF), nullptr);
    PlayerProfile* cached = profiles->GetProfileForGamer(0xFACE, 0);
    ASSERT_NE(cached, nullptr);
    HuxPtr<NetServer> server(new NetServer);
    server->SetServerCode(9), server->SetGamerCode(code);
    cIP2_2DSystem* ui = cIP2_2DSystem::GetInstance();
    ASSERT_FALSE(ui->OwnsActiveScene());
    // The UI system outlives this test and the scene set below lives on its stack, so the earlier
    // scene is kept here and put back at the end.
    cIP2_2DScene* before = ui->GetActiveScene();
    cIP2_2DScene shown;
    ui->SetActiveScene(&shown);

    EXPECT_EQ(table.Ask(29, &question), 0u);
    EXPECT_EQ(saves->GetGamerCount(), 0u);
    EXPECT_EQ(SaveData::FindMainData(code), nullptr) << "the gamer's save data is forgotten";
    EXPECT_EQ(profiles->GetLookedUpProfile(), nullptr) << "the profile service started afresh";
    // The restart empties the cache slots but does not take them away: each slot must still hold a
    // profile, just not the gamer's.
    for (uint32_t slot = 0; slot < ProfileMan::kCachedProfiles; ++slot)
    {
        ASSERT_NE(profiles->GetCachedProfile(slot), nullptr) << slot;
        EXPECT_NE(profiles->GetCachedProfile(slot)->GetPlayerCode(), 0xFACEu) << slot;
    }
    EXPECT_EQ(server->GetServerCode(), 0u);
    EXPECT_EQ(server->GetGamerCode(), 0u);
    EXPECT_EQ(ui->GetActiveScene(), nullptr) << "the next scene the flow makes becomes current";
    ui->SetActiveScene(before);
}

// The next player to sign in must not play on as the last one's profile: the profile service
// starts again with the other progress services.
TEST_F(ScreenQuestionsTest, TheReturnToTitleStartsTheProfilesAgain)
{
    ASSERT_TRUE(GameTestKit::StartClassPasses());
    HuxPtr<NetServer> server(static_cast<NetServer*>(
        static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(&CLSID_NetServer))));
    HuxPtr<ProfileMan> profiles(static_cast<ProfileMan*>(
        static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(&CLSID_ProfileMan))));
    ASSERT_TRUE(server && profiles);
    // Both codes go in before the scheduled update, and the service has its own profile after it.
    // Without that profile, finding none after the return to the title would prove nothing.
    server->SetGamerCode(41);
    server->SetServerCode(77);
    profiles->UpdateScheduled(0.0f);
    ASSERT_NE(profiles->GetOwnProfile(), nullptr);
    profiles->GetCachedProfile(0)->Open(5, 0);
    EXPECT_EQ(table.Ask(29, &question), 0u);
    EXPECT_EQ(profiles->GetOwnProfile(), nullptr);
    // An emptied slot carries the code with all bits set, not 0.
    EXPECT_EQ(profiles->GetCachedProfile(0)->GetPlayerCode(), ~uint64_t(0));
}

TEST_F(ScreenQuestionsTest, ALoadedMatchMayStartOnlyWithItsDescriptionAndSession)
{
    FrontEndMarks& marks = FrontEndMarks::Get();
    // No description (its receive failed): the session is left and no dialog is asked for.
    MatchSpec::Invalidate();
    HuxPtr<FakeLobby> lobby(new FakeLobby);
    // Set to values the refusal has to change, so the checks below see the question's own writes:
    // the target goes to 0 and the lost-session mark is taken back.
    marks.ReturnTarget = 4, marks.SessionLost = 1;
    Platform::SetInviteProceedMark(true);
    EXPECT_EQ(table.Ask(42, &question), 0u);
    EXPECT_FALSE(Platform::GetInviteProceedMark()) << "no match for the invite to wait for";
    EXPECT_EQ(marks.MatchMayRun, 0);
    EXPECT_EQ(marks.ReturnTarget, 0u);
    EXPECT_EQ(marks.DialogsAgain, 1);
    EXPECT_EQ(marks.SessionLost, 0);
    EXPECT_EQ(lobby->leaves, (std::vector<uint32_t>{666}));
    // A session that does not leave is cleared and left again.
    lobby->leaves.clear();
    // With the leave refused, the question does not wait for another visit. It leaves with 666,
    // clears the lobby's state, leaves again with 6666 and answers 0 at once.
    lobby->canLeave = false;
    EXPECT_EQ(table.Ask(42, &question), 0u);
    EXPECT_EQ(lobby->leaves, (std::vector<uint32_t>{666, 6666}));
    EXPECT_EQ(lobby->clears, 1);

    // A described local match may run once the world's collision is set up.
    SetMatch(0, 2);
    // The match needs this besides its description; the order of the two does not matter, but both
    // must be done before question 42 is asked.
    ASSERT_TRUE(WS_System::GetInstance()->PrepareCollision());
    ASSERT_TRUE(MatchSpec::IsAvailable());
    // Game type 5 plays without a session, so the lobby, which still refuses to leave, has no say
    // in the answer.
    lobby->SetGameType(5);
    lobby->leaves.clear();
    marks.Reset();
    EXPECT_EQ(table.Ask(42, &question), 1u);
    EXPECT_EQ(marks.MatchMayRun, 1);
    EXPECT_TRUE(lobby->leaves.empty());
}

TEST_F(ScreenQuestionsTest, TheDesignersMissionIsStoredOnlyAsAPlainLevelName)
{
    // A name is refused when it holds a slash, a backslash, a colon or two dots in a row, wherever
    // they stand: "x.." fails while "a.b" passes. An empty name is accepted and empties the stored
    // level.
    const struct
    {
        const char* mission;
        bool stored;
    } cases[] = {
        {"Mission01", true}, {"", true},       {"../x", false},  {"a/b", false},
        {"a\\b", false},    {"c:x", false},   {"x..", false},   {"a.b", true},
    };
    for (const auto& c : cases)
    {
        // Seeded before each name, so a refused name can be seen to leave the earlier level
        // untouched.
        GameVars::SetText("AutoLoadLevel", "kept");
        EXPECT_EQ(ScreenQuestions::StoreAutoLoadLevel(c.mission), c.stored) << c.mission;
        const char* level = nullptr;
        // Reading the variable may fail after the empty name was stored; level then stays null and
        // is compared as an empty text.
        ASSERT_TRUE(SUCCEEDED(GameVars::AsText("?AutoLoadLevel", &level)) || *c.mission == '\0') << c.mission;
        EXPECT_STREQ(level != nullptr ? level : "", c.stored ? c.mission : "kept") << c.mission;
    }
    // Outside designer mode the ticket names nothing; the question still goes on.
    EXPECT_EQ(table.Ask(11, &question), 1u);
}

TEST_F(ScreenQuestionsTest, TheBackgroundSceneOpensThePlatformDialogsAgainOnItsUpdate)
{
    // The switch is the flow's, the one its navigation reads before it shows a platform dialog.
    cIP2_RFlowSystem flow;
    FrontEndMarks& marks = FrontEndMarks::Get();
    cIP2_2DP root;
    // Question 33 shuts the switch. It is asked again further down before each check that
    // something else opens it.
    EXPECT_EQ(table.Ask(33, &question), 0u);
    EXPECT_FALSE(flow.IsSystemDialogAllowed());
    marks.DialogsAgain = 1;
    // The second argument is the event: 1 is entering and 2 is an update. Of the calls up to the
    // first opening, the mark survives the entering and the null item, and is taken by the first
    // real update.
    EXPECT_EQ(FrontEndBackgroundScene(&root, 1), 1u) << "entering is not an update";
    EXPECT_FALSE(flow.IsSystemDialogAllowed());
    EXPECT_EQ(FrontEndBackgroundScene(nullptr, 2), 1u) << "the start-up call";
    EXPECT_FALSE(flow.IsSystemDialogAllowed());
    EXPECT_EQ(FrontEndBackgroundScene(&root, 2), 1u);
    EXPECT_TRUE(flow.IsSystemDialogAllowed());
    EXPECT_EQ(marks.DialogsAgain, 0);
    EXPECT_EQ(table.Ask(33, &question), 0u);
    EXPECT_EQ(FrontEndBackgroundScene(&root, 2), 1u);
    EXPECT_FALSE(flow.IsSystemDialogAllowed()) << "taken once";
    // The master menu asks for it too, every update it stands.
    GetFrontEndBytes().flowFlagRequest = 1;
    EXPECT_EQ(FrontEndBackgroundScene(&root, 2), 1u);
    EXPECT_TRUE(flow.IsSystemDialogAllowed());
    EXPECT_EQ(GetFrontEndBytes().flowFlagRequest, 0);
    EXPECT_EQ(table.Ask(33, &question), 0u);
    // Question 34 is the counterpart of 33: the switch was shut just before, so finding it open
    // afterwards is its doing.
    EXPECT_EQ(table.Ask(34, &question), 0u);
    EXPECT_TRUE(flow.IsSystemDialogAllowed());
    EXPECT_EQ(table.Ask(33, nullptr), 0u) << "the start-up call";
    EXPECT_TRUE(flow.IsSystemDialogAllowed());
}

TEST_F(ScreenQuestionsTest, ARankedMatchWaitsForItsRankedDataAndStartsOnlyOnIt)
{
    FrontEndMarks& marks = FrontEndMarks::Get();
    SetMatch(0, 2);
    ASSERT_TRUE(WS_System::GetInstance()->PrepareCollision());
    HuxPtr<FakeLobby> lobby(new FakeLobby);
    HuxPtr<PendingRank> rank(new PendingRank);
    // The result is shared by the process. One left ready by another test would let the match
    // start where the first pass expects it to be refused.
    RankedMatchResult::Discard();
    for (uint32_t gameType : {1u, 2u})
    {
        lobby->SetGameType(gameType);
        lobby->leaves.clear();
        rank->pending = true;
        EXPECT_EQ(table.Ask(42, &question), ScreenQuestions::kAskAgain) << gameType;
        EXPECT_TRUE(lobby->leaves.empty());
        // Nothing is pending any more but no ranked data has arrived, so waiting is over and the
        // session is left with 666. Obtaining a result and marking its data ready then turns the
        // same question into a yes.
        rank->pending = false;
        EXPECT_EQ(table.Ask(42, &question), 0u) << "no ranked data: the session is left";
        EXPECT_EQ(lobby->leaves, (std::vector<uint32_t>{666}));
        RankedMatchResult::Obtain().SetRankedDataReady(true);
        marks.Reset();
        EXPECT_EQ(table.Ask(42, &question), 1u) << gameType;
        EXPECT_EQ(marks.MatchMayRun, 1);
        // Dropped again so that game type 2 starts without data, as game type 1 did.
        RankedMatchResult::Discard();
    }
}

TEST_F(ScreenQuestionsTest, TheSearchQuestionsSetTheirPreferencesEvenOnTheStartUpCall)
{
    EXPECT_EQ(table.Ask(39, nullptr), 0u) << "no lobby";
    EXPECT_EQ(table.Ask(40, &question), 0u);
    HuxPtr<FakeLobby> lobby(new FakeLobby);
    // Other player counts and schemes are switched on first, so the checks show that a question
    // clears the competing attributes besides setting its own two.
    for (const uint32_t attr : {NetSetup::kAttr_NumPlayers6, NetSetup::kAttr_SchemeIntermediate,
                                NetSetup::kAttr_SchemeFort, NetSetup::kAttr_SchemeAny})
        lobby->SetMatchAttr(attr, 1);
    // Only the named attributes stay set after each question.
    auto only = [&](std::initializer_list<uint32_t> set)
    {
        for (uint32_t attr = 0; attr < NetSetup::kMatchAttrCount; ++attr)
        {
            const bool expected = std::find(set.begin(), set.end(), attr) != set.end();
            EXPECT_EQ(lobby->GetMatchAttr(attr), expected ? 1u : 0u) << NetSetup::GetMatchAttrName(attr);
        }
    };
    // Unlike most questions asked with a null item here, this one still works: it sets the
    // attributes and the start kind and answers 1 as soon as there is a lobby.
    EXPECT_EQ(table.Ask(39, nullptr), 1u);
    only({NetSetup::kAttr_NumPlayers2, NetSetup::kAttr_SchemeBeginner});
    EXPECT_EQ(lobby->GetStartKind(), 3u);
    EXPECT_EQ(table.Ask(40, &question), 1u);
    only({NetSetup::kAttr_NumPlayers2, NetSetup::kAttr_SchemePro});
    EXPECT_EQ(lobby->GetStartKind(), 1u);
    // One send for each question asked with a lobby; the two asked before it existed had nothing
    // to send to.
    EXPECT_EQ(lobby->sent, 2);
}

namespace
{
// A platform module that records which involvement bits of which gamer were cleared.
class InvolvementModule : public QuietPlatform
{
public:
    void ClearGamerInvolved(uint64_t gamer, uint32_t bit) override { cleared.push_back({gamer, bit}); }
    std::vector<std::pair<uint64_t, uint32_t>> cleared;
};
} // namespace

TEST_F(ScreenQuestionsTest, LeavingAnOnlineMatchEndsThePrimaryGamersPartInIt)
{
    const uint64_t code = 0xFACE;
    InvolvementModule module;
    Platform::SetModule(&module);
    MatchHarness::SeatedUsers users;
    MatchHarness::SeatedUsers::Seat(0, GamerSibling(HuxPlatform::Gamer(code, 0), 0), UserMan::kNoPlayer);
    UserMan::SetPrimaryUser(0);
    HuxPtr<FakeLobby> lobby(new FakeLobby);
    // Quitting clears bit 1 when the match is a network game and the game type is 5. Either
    // condition alone clears nothing.
    const struct
    {
        bool network;
        uint32_t gameType;
        bool cleared;
    } cases[] = {{true, 5, true}, {true, 1, false}, {false, 5, false}};
    for (const auto& c : cases)
    {
        module.cleared.clear();
        lobby->SetGameType(c.gameType);
        MatchSpec::BeginEdit();
        MatchSpec::SetMatchType(0);
        MatchSpec::SetNetworkGame(c.network);
        MatchSpec::EndEdit();
        EXPECT_EQ(table.Ask(19, &question), 0u);
        EXPECT_EQ(module.cleared, (c.cleared ? std::vector<std::pair<uint64_t, uint32_t>>{{code, 1}}
                                             : std::vector<std::pair<uint64_t, uint32_t>>{}))
            << "network " << c.network << " game type " << c.gameType;
    }
    module.cleared.clear();
    // Shut beforehand, so the checks can tell the start-up call, which leaves input as it is, from
    // the real one, which opens it.
    cIP2_InputSystem::SetInputEnabled(false);
    EXPECT_EQ(table.Ask(31, nullptr), 0u);
    EXPECT_TRUE(module.cleared.empty()) << "the start-up call";
    EXPECT_FALSE(cIP2_InputSystem::IsInputEnabled());
    EXPECT_EQ(table.Ask(31, &question), 0u);
    // The comparison fixes the order as well as the bits: 2, then 8, then 1, all for the primary
    // user's gamer.
    EXPECT_EQ(module.cleared, (std::vector<std::pair<uint64_t, uint32_t>>{{code, 2}, {code, 8}, {code, 1}}));
    EXPECT_TRUE(cIP2_InputSystem::IsInputEnabled());
    // The module is a local of this test, so the platform has to let go of it before it is
    // destroyed.
    Platform::SetModule(nullptr);
}

TEST_F(ScreenQuestionsTest, TheRankChangeAndTheTitleResetAskTheRankService)
{
    EXPECT_EQ(table.Ask(23, &question), 0u) << "no rank service";
    HuxPtr<FakeRank> rank(new FakeRank);
    // A service that is not ready gives 0 whatever it would compare, as the first row shows with
    // 1. Once ready, its comparison is the link.
    const struct
    {
        bool ready;
        uint32_t compare, link;
    } cases[] = {{false, 1, 0}, {true, 0, 0}, {true, 1, 1}, {true, 2, 2}};
    for (const auto& c : cases)
    {
        rank->ready = c.ready, rank->compare = c.compare;
        EXPECT_EQ(table.Ask(23, &question), c.link) << c.ready << " " << c.compare;
        EXPECT_EQ(table.Ask(23, nullptr), 0u);
    }
    // The return to the title empties the team lists, opens the UI's input and resets the ranks.
    UserTeam reds;
    reds.SetTeamName("Reds");
    reds.SetOwner(2);
    UserTeamMan::GetInstance()->AddTeam(reds);
    ASSERT_NE(UserTeamMan::GetInstance()->FindTeamIndex(2, "Reds"), UserTeamMan::kNotFound);
    cIP2_InputSystem::SetInputEnabled(false);
    EXPECT_EQ(table.Ask(29, &question), 0u);
    EXPECT_EQ(UserTeamMan::GetInstance()->FindTeamIndex(2, "Reds"), UserTeamMan::kNotFound) << "emptied";
    EXPECT_TRUE(cIP2_InputSystem::IsInputEnabled());
    EXPECT_EQ(rank->resets, 1);
    // Without a flow there is no history to close the HUD in.
    EXPECT_EQ(table.Ask(37, &question), 0u);
    EXPECT_FALSE(ScreenQuestions::CloseSceneOfFile("Qyv_HUD"));
}

TEST_F(ScreenQuestionsTest, AMissionsMovieIsMarkedSeenOnceAndItsSaveAskedForAtOnce)
{
    ASSERT_TRUE(GameTestKit::StartClassPasses());
    // The resolvers and the controllers are in place before the missions are added, because
    // PlayMovieOnce is handed an id and has to find the mission behind it.
    GameXIDResolvers::Install(*XID_TypeIDSystem::GetInstance());
    HuxPtr<ResourceGroupMan> groups(static_cast<ResourceGroupMan*>(
        static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(&CLSID_ResourceGroupMan))));
    ASSERT_TRUE(groups);
    groups->CreateControllers();
    ASSERT_EQ(CatalogueKit::Add(*groups, RGM_Mission, "M1 = { Type = \"Mission\"; Mission = { Index = 1; Movie = 3; } }"),
              S_OK);
    ASSERT_EQ(CatalogueKit::Add(*groups, RGM_Mission, "M2 = { Type = \"Mission\"; Mission = { Index = 2; } }"), S_OK);
    const uint64_t code = 0x3333;
    MatchHarness::SeatedUsers users;
    MatchHarness::SeatedUsers::Seat(0, GamerSibling(HuxPlatform::Gamer(code, 0), 0), UserMan::kNoPlayer);
    UserMan::SetPrimaryUser(0);
    SaveDataKit::Reset();
    // The save data starts with movie 3, the one mission 1 names, as not watched; the number is
    // written with two digits in the field's name.
    ASSERT_EQ(SaveDataKit::ReadText(code, "MainData = { Movies = { WatchedFMV03 = false; } }"), S_OK);
    // A mission's id is its type in the high 16 bits and its index in the low ones, so adding 1 or
    // 2 names the missions above, 3 is past the last and 0 names none.
    const uint32_t mission = uint32_t(g_XIDTypeNumbers.GAME_MISSION) << 16;
    SaveRequestCounter saveRequests;
    // The count so far is the baseline: three calls without a movie leave it alone, the first
    // showing raises it by one, and the repeated call adds nothing.
    const uint32_t saves = saveRequests.Count();
    EXPECT_EQ(ScreenQuestions::PlayMovieOnce(mission | 2), 0u) << "a mission without a movie";
    EXPECT_EQ(ScreenQuestions::PlayMovieOnce(mission | 3), 0u) << "one past the missions";
    EXPECT_EQ(ScreenQuestions::PlayMovieOnce(mission), 0u) << "index 0";
    EXPECT_EQ(saveRequests.Count(), saves);
    EXPECT_EQ(ScreenQuestions::PlayMovieOnce(mission | 1), 1u);
    bool watched = false;
    EXPECT_EQ(SaveData::IsMovieWatched(code, 3, &watched), S_OK);
    EXPECT_TRUE(watched);
    EXPECT_EQ(saveRequests.Count(), saves + 1) << "asked whatever the save manager is doing";
    EXPECT_EQ(ScreenQuestions::PlayMovieOnce(mission | 1), 0u) << "seen";
    EXPECT_EQ(saveRequests.Count(), saves + 1);
    SaveDataKit::Reset();
}
