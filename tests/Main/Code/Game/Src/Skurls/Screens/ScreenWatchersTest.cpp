// The flow exceptions and monitors as the registrar hands them to the UI, polled frame after
// frame as the flow and the data fields poll them: each event fires as often as it happened.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/GameTestKit.h"
#include "Main/Code/Game/Src/Skurls/Landscape/LandscapeKit.h"
#include "Main/Code/Game/Src/Skurls/Screens/RecordingCallbacks.h"
#include "Main/Code/Game/Src/Skurls/Screens/ScreenServiceFakes.h"
#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Screens/InGameHudScene.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Landscape/RandomLandscapeGenerator.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Match/TeamLogic.h"
#include "Skurls/Online/NetChat.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Online/NetRank.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/NewsMan.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/RankedMatchResult.h"
#include "Skurls/Profile/ProfileMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "Skurls/Screens/ScreenCallbacks.h"
#include "Skurls/Screens/ScreenWatchers.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "XApp/HuxAppCreate.h"
#include "XBase/HuxPtr.h"
#include "XBase/Huxmo.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/FlowTestKit.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
// A platform module whose portal reports the case's result.
class PortalModule : public QuietPlatform
{
public:
    // Each poll reads the field afresh, so a case moves the portal on by assigning `result`
    // between two polls.
    HuxPlatform::Result GetPortalResult() override { return result; }
    HuxPlatform::Result result = HuxPlatform::kResult_Success;
};

// Records how a lost session is ended. `active` picks the path: while false the tests expect
// LeaveSession with its reason, while true RequestCancel and no further leave. Making the object
// is enough for the polled functions to reach it; the tests never pass it to them.
class LeavingLobby : public NetSetup
{
public:
    bool IsActive() const override { return active; }
    // The comma expression stores the reason and then answers true, so the caller sees every leave
    // succeed.
    bool LeaveSession(uint32_t reason) override { return leaves.push_back(reason), true; }
    void RequestCancel() override { ++cancels; }
    bool active = false;
    std::vector<uint32_t> leaves;
    int cancels = 0;
};

// Holds the functions the registrars hand out, so a test calls them by number just as the UI
// would, without naming one of them. Exceptions and monitors need separate maps because their
// numbers overlap: 5, 7 and 17, for example, exist in both.
class WatcherTable
{
public:
    WatcherTable()
    {
        // The type id system is brought up before either registrar runs; the tests also read type
        // numbers from g_XIDTypeNumbers to build their contexts.
        XID_TypeIDSystem::GetInstance();
        RecordingCallbacks exceptions;
        RegisterFlowExceptions(&exceptions);
        // Only the low 16 bits of the id serve as the key. The recorder keeps the function under a
        // general type, so it must be cast back to its exact signature before it is called. Two
        // ids with the same low half would leave just the later one.
        for (const RecordingCallbacks::Call& call : exceptions.calls)
            m_exceptions[call.local & 0xFFFFu] = reinterpret_cast<cIP2_ExceptionFunc>(call.function);
        RecordingCallbacks monitors;
        RegisterMonitors(&monitors);
        for (const RecordingCallbacks::Call& call : monitors.calls)
            m_monitors[call.local & 0xFFFFu] = reinterpret_cast<cIP2_MonitorFunc>(call.function);
    }
    // Polls one exception. A null `exception` stands for the start-up call, a real one for a
    // frame's poll. An unregistered number makes at() throw, which fails the test instead of
    // calling a null function.
    uint32_t Raise(uint32_t local, cIP2_RFlowBase* exception) const
    {
        return m_exceptions.at(local)(nullptr, exception);
    }
    // Polls one monitor. Where a context is used, its high 16 bits carry a type number and its low
    // 16 bits an index, so player 1 is `uint32_t(gamer) << 16 | 1`. Monitors that address nothing
    // get 0.
    uint32_t Poll(uint32_t local, uint32_t context = 0, cIP2_2DP* item = nullptr) const
    {
        return m_monitors.at(local)(context, item);
    }

private:
    std::map<uint32_t, cIP2_ExceptionFunc> m_exceptions;
    std::map<uint32_t, cIP2_MonitorFunc> m_monitors;
};

// The watched state is largely global and the exceptions keep latches between polls, so the
// fixture clears both around each test. `exception` carries no data for the tests; its address
// only tells a poll from the start-up call.
struct ScreenWatchersTest : ::testing::Test
{
    void SetUp() override
    {
        // The platform keeps a pointer to a member of this fixture, so TearDown has to take it
        // back before the fixture is destroyed.
        Platform::SetModule(&module);
        Platform::ResetInvite();
        FrontEndMarks::Get().Reset();
        TextEntryFields::GetRequest().Clear();
        // The team lists and the pad bindings live for the run; what an earlier test changed is
        // not this one's.
        UserTeamMan::GetInstance()->ConsumeListChanged();
        UserMan::ClearPadBindings();
    }
    void TearDown() override
    {
        // The latches of exceptions 4 and 17 end clear: the portal stops running, the mark falls.
        module.result = HuxPlatform::kResult_Success;
        // This poll has to come before SetModule(nullptr), as it is this module's result that lets
        // the latch go. If the portal was still running, the poll may answer 1; the answer is
        // dropped on purpose.
        table.Raise(4, &exception);
        TextEntryFields::GetRequest().Clear();
        // Exception 17 notices the fallen mark only when polled, so the request is cleared first
        // and polled after.
        table.Raise(17, &exception);
        Platform::SetModule(nullptr);
        Platform::ResetInvite();
        FrontEndMarks::Get().Reset();
    }
    PortalModule module;
    WatcherTable table;
    cIP2_RFlowBase exception;
};
} // namespace

// The exception fires on the step from running to not running. Success at the start gives 0
// because no running was seen, Running gives 0 and arms it, and Aborted then gives 1 and disarms
// it. The end need not be a success.
TEST_F(ScreenWatchersTest, TheClosedPortalFiresOnceAndOnlyAfterItRan)
{
    module.result = HuxPlatform::kResult_Success;
    EXPECT_EQ(table.Raise(4, &exception), 0u) << "never seen running";
    module.result = HuxPlatform::kResult_Running;
    EXPECT_EQ(table.Raise(4, &exception), 0u);
    EXPECT_EQ(table.Raise(4, nullptr), 0u) << "the start-up call reads nothing";
    EXPECT_EQ(table.Raise(4, &exception), 0u);
    module.result = HuxPlatform::kResult_Aborted;
    EXPECT_EQ(table.Raise(4, &exception), 1u);
    EXPECT_EQ(table.Raise(4, &exception), 0u) << "once";
}

// The mark is consumed by the poll that answers 1, whichever way the session ends. There is no
// flow here, so neither a loading screen nor a busy flow can hold the loss back.
TEST_F(ScreenWatchersTest, TheLostSessionIsTakenOnceAndLeavesOrCancels)
{
    HuxPtr<LeavingLobby> lobby(new LeavingLobby);
    EXPECT_EQ(table.Raise(5, &exception), 0u) << "nothing lost";
    FrontEndMarks::Get().SessionLost = 1;
    // The start-up call must not consume the mark, or the real poll on the next line would find
    // nothing to report.
    EXPECT_EQ(table.Raise(5, nullptr), 0u);
    EXPECT_EQ(table.Raise(5, &exception), 1u);
    EXPECT_EQ(lobby->leaves, (std::vector<uint32_t>{321}));
    EXPECT_EQ(FrontEndMarks::Get().SessionLost, 0);
    EXPECT_EQ(table.Raise(5, &exception), 0u);
    FrontEndMarks::Get().SessionLost = 1;
    lobby->active = true;
    EXPECT_EQ(table.Raise(5, &exception), 1u);
    EXPECT_EQ(lobby->cancels, 1);
    // Still one leave, from the first loss: an active lobby is cancelled and not left as well.
    EXPECT_EQ(lobby->leaves.size(), 1u);
}

namespace
{
// The flow of the kit shows one scene of the file and name, as its top scene.
bool ShowTopScene(FlowTest::Kit& kit, const std::string& file, const std::string& name)
{
    using namespace FlowTest;
    // The scene file has to be known to the kit before Start, whose single item refers to it.
    kit.Scene(file);
    // The name is pasted into the scene's JSON as it is, so it must hold no quotes or backslashes.
    // False comes back only when the kit does not start; whether the scene really is on top is
    // left to the caller to check.
    if (!kit.Start({Item(Id(kScene, 1), SceneKeys(file, "\"m_Name\": \"" + name + "\""))}))
        return false;
    // The navigation is followed by one frame, so that callers find the scene on top when they
    // poll.
    kit.flow.Navigate(kit.flow.FindFlowItem(Id(kScene, 1)), nullptr, 0);
    kit.Frame();
    return true;
}
} // namespace

TEST_F(ScreenWatchersTest, TheLostSessionWaitsWhileTheLoadingScreenIsOnTop)
{
    using namespace FlowTest;
    // `fires` doubles as the expected number of leaves, because the lobby is inactive and each
    // loss taken leaves once. The front end is the counter-case: the same set-up with a file that
    // does not hold the loss back.
    const struct
    {
        const char* file;
        uint32_t fires;
    } cases[] = {{"Qyv_LoadingScreen.json", 0}, {"Qyv_LoadingScreen_Match.json", 0}, {"Qyv_FrontEnd.json", 1}};
    for (const auto& c : cases)
    {
        // A kit for each round gives every case a flow of its own, with no scene left over from
        // the round before.
        Kit kit;
        ASSERT_TRUE(ShowTopScene(kit, c.file, "Top"));
        // With no flow at all the loss is taken at once, as the previous test shows. Without this
        // check the front end's case could pass although its scene never came up.
        ASSERT_NE(std::string(ScreenWatchers::TopSceneFile()).find(c.file), std::string::npos) << c.file;
        HuxPtr<LeavingLobby> lobby(new LeavingLobby);
        FrontEndMarks::Get().SessionLost = 1;
        EXPECT_EQ(table.Raise(5, &exception), c.fires) << c.file;
        EXPECT_EQ(FrontEndMarks::Get().SessionLost, c.fires != 0 ? 0 : 1) << c.file << ": the loss waits for the screen";
        EXPECT_EQ(lobby->leaves.size(), c.fires) << c.file;
        FrontEndMarks::Get().SessionLost = 0;
    }
}

// The front end does not hold a loss back by itself, so here the open dialog alone delays it. A
// held poll must change nothing: it answers 0, the mark stays 1 and the lobby is not left, so a
// later poll can still do the whole job.
TEST_F(ScreenWatchersTest, TheLostSessionWaitsWhileTheFlowIsBusy)
{
    FlowTest::Kit kit;
    ASSERT_TRUE(ShowTopScene(kit, "Qyv_FrontEnd.json", "Top"));
    ASSERT_FALSE(kit.flow.IsBusy());
    HuxPtr<LeavingLobby> lobby(new LeavingLobby);
    FrontEndMarks::Get().SessionLost = 1;
    // An open dialog keeps the flow busy: the loss is taken once it has closed.
    ASSERT_NE(kit.flow.RequestDialog(0, "Title", "Body", nullptr, nullptr, nullptr, 0, 0), 0u);
    ASSERT_TRUE(kit.flow.IsBusy());
    EXPECT_EQ(table.Raise(5, &exception), 0u);
    EXPECT_EQ(FrontEndMarks::Get().SessionLost, 1);
    EXPECT_TRUE(lobby->leaves.empty());
    kit.flow.ResetDialogRequests();
    ASSERT_FALSE(kit.flow.IsBusy());
    EXPECT_EQ(table.Raise(5, &exception), 1u);
    EXPECT_EQ(FrontEndMarks::Get().SessionLost, 0);
    EXPECT_EQ(lobby->leaves, (std::vector<uint32_t>{321}));
}

// Result 16 belongs to exception 10 and 17 to exception 11; 2 and 5 go to 9, while 0 and 1 raise
// none. Exception 9 is polled first in each round, so it has to pass over 16 and 17 or the other
// two would never see them.
TEST_F(ScreenWatchersTest, EachJoinResultFiresItsOwnExceptionExactlyOnce)
{
    const struct
    {
        uint32_t result;
        uint32_t fires; // 0: none
    } cases[] = {{0, 0}, {1, 0}, {16, 10}, {17, 11}, {2, 9}, {5, 9}};
    for (const auto& c : cases)
    {
        Platform::SetInviteJoinResult(c.result);
        std::map<uint32_t, int> fired;
        // Four rounds are summed to catch a repeat. For result 16, the first round gives 0, 1, 0
        // and sets the result back to 0, so the other three add nothing and the sum for exception
        // 10 stays 1.
        for (int poll = 0; poll < 4; ++poll)
            for (uint32_t local : {9u, 10u, 11u})
                fired[local] += static_cast<int>(table.Raise(local, &exception));
        for (uint32_t local : {9u, 10u, 11u})
            EXPECT_EQ(fired[local], local == c.fires ? 1 : 0) << "result " << c.result << " exception " << local;
        // A result without an exception is left alone: 1 still reads 1 after twelve polls.
        EXPECT_EQ(Platform::GetInviteJoinResult(), c.fires != 0 ? 0u : c.result) << "taken by its exception";
    }
}

// Exceptions 7 and 8 share one invite state and are told apart by the invite flag: 8 answers when
// it is set. The one that is not meant must leave the state at TRIGGER_EXCEPTION, or the invite
// would be lost to the other.
TEST_F(ScreenWatchersTest, AnInviteIsServicedByTheExceptionOfItsFlag)
{
    HuxPtr<NUI_Cache> cache = HuxCreateObjectOf<NUI_Cache>();
    Platform::SetInviteState(Platform::UIINVITE_PROCEEDFLAG_TRIGGER_EXCEPTION);
    Platform::SetInviteFlag(true);
    EXPECT_EQ(table.Raise(7, &exception), 0u) << "the flag is set: 8's invite";
    EXPECT_EQ(Platform::GetInviteState(), Platform::UIINVITE_PROCEEDFLAG_TRIGGER_EXCEPTION);
    // No flow: the top scene is neither the match nor the menu, so the flow diverts.
    EXPECT_EQ(table.Raise(8, &exception), 1u);
    EXPECT_EQ(Platform::GetInviteState(), Platform::UIINVITE_PROCEEDFLAG_SERVICED);
    EXPECT_EQ(table.Raise(8, &exception), 0u) << "serviced once";
    EXPECT_EQ(cache->InviteInputLock, 0) << "the input lock is the match's alone";
}

// The answer follows the level of the mark, the copy only its rise. The exception keeps answering
// 1 while Requested is set, but InitialText goes to EnteredText on the first of those polls alone.
TEST_F(ScreenWatchersTest, TheEditorsTextIsCopiedOncePerRiseOfItsMark)
{
    TextEntryRequest& request = TextEntryFields::GetRequest();
    request.InitialText = "Team One";
    EXPECT_EQ(table.Raise(17, &exception), 0u);
    request.Requested = 1;
    EXPECT_EQ(table.Raise(17, &exception), 1u);
    EXPECT_STREQ(static_cast<const char*>(request.EnteredText), "Team One");
    // Stands for typing while the editor is open; copying on every poll would overwrite it with
    // "Team One" again.
    request.EnteredText = "Team Two";
    EXPECT_EQ(table.Raise(17, &exception), 1u);
    EXPECT_STREQ(static_cast<const char*>(request.EnteredText), "Team Two") << "what the player typed stays";
    request.Requested = 0;
    // The fallen mark has to be seen by a poll. Were Requested lowered and raised between two
    // polls, the exception would see no new rise and would not copy.
    EXPECT_EQ(table.Raise(17, &exception), 0u);
    request.Requested = 1;
    EXPECT_EQ(table.Raise(17, &exception), 1u);
    EXPECT_STREQ(static_cast<const char*>(request.EnteredText), "Team One") << "a new rise copies again";
}

// Monitors 18 and 21 clear what they report, so the second poll gives 0. Monitor 6 has nothing to
// consume and gives the same number each time.
TEST_F(ScreenWatchersTest, ClearedMarksAnswerOnceAndThePlaceholderAlways)
{
    HuxPtr<NUI_Cache> cache = HuxCreateObjectOf<NUI_Cache>();
    cache->ContentChanged = 1;
    EXPECT_EQ(table.Poll(18), 1u);
    EXPECT_EQ(table.Poll(18), 0u);
    for (int poll = 0; poll < 3; ++poll)
        EXPECT_EQ(table.Poll(6), 777777u);
    SetInputDevicesChanged(true);
    EXPECT_EQ(table.Poll(21), 1u);
    EXPECT_EQ(table.Poll(21), 0u);
    EXPECT_EQ(table.Poll(1), 0u) << "no turn statistics";
}

// An answer of 0 has more than one meaning: the invite carries the other flag, it was already
// serviced, or the menu is on top and the flow can stay there. The invite state tells them apart,
// since in the menu's case it still moves to SERVICED.
TEST_F(ScreenWatchersTest, AnInviteInTheMatchLocksItsInputAndOneInTheMenuLeavesTheFlowThere)
{
    HuxPtr<NUI_Cache> cache = HuxCreateObjectOf<NUI_Cache>();
    NetGame::ClearInputLocks();
    const struct
    {
        const char* scene;
        uint32_t diverts;
        uint8_t locked;
    } cases[] = {{"Main Game", 1, 1}, {"Main Menu", 0, 0}, {"Front End", 1, 0}, {"", 1, 0}};
    for (const auto& c : cases)
    {
        cache->InviteInputLock = 0;
        NetGame::ClearInputLocks();
        Platform::SetInviteState(Platform::UIINVITE_PROCEEDFLAG_TRIGGER_EXCEPTION);
        Platform::SetInviteFlag(false);
        // Asked with the wrong flag first, so that the next line also proves this call left the
        // invite untouched.
        EXPECT_EQ(ScreenWatchers::ServiceInvite(true, c.scene), 0u) << "another flag's invite";
        EXPECT_EQ(ScreenWatchers::ServiceInvite(false, c.scene), c.diverts) << c.scene;
        EXPECT_EQ(Platform::GetInviteState(), Platform::UIINVITE_PROCEEDFLAG_SERVICED) << c.scene;
        EXPECT_EQ(cache->InviteInputLock, c.locked) << c.scene;
        // This lock goes together with the cache's InviteInputLock: both are set for "Main Game"
        // and for none of the other names.
        EXPECT_EQ(NetGame::IsInputLocked(4), c.locked != 0) << c.scene;
        EXPECT_EQ(ScreenWatchers::ServiceInvite(false, c.scene), 0u) << "serviced once";
    }
    // The locks are not part of the fixture's clean-up, so a test that may set them clears them
    // itself.
    NetGame::ClearInputLocks();
}

// Here the scene name comes from the running flow and not from an argument. "Main Game Over" shows
// that the whole name is compared: a match on the beginning would lock the input there too.
TEST_F(ScreenWatchersTest, TheInviteExceptionReadsTheNameOfTheFlowsTopScene)
{
    using namespace FlowTest;
    HuxPtr<NUI_Cache> cache = HuxCreateObjectOf<NUI_Cache>();
    const struct
    {
        const char* name;
        uint32_t diverts;
        uint8_t locked;
    } cases[] = {{"Main Game", 1, 1}, {"Main Menu", 0, 0}, {"Main Game Over", 1, 0}};
    for (const auto& c : cases)
    {
        Kit kit;
        ASSERT_TRUE(ShowTopScene(kit, "top.json", c.name));
        cache->InviteInputLock = 0;
        NetGame::ClearInputLocks();
        Platform::SetInviteState(Platform::UIINVITE_PROCEEDFLAG_TRIGGER_EXCEPTION);
        Platform::SetInviteFlag(true);
        EXPECT_EQ(table.Raise(8, &exception), c.diverts) << c.name;
        EXPECT_EQ(cache->InviteInputLock, c.locked) << c.name;
        EXPECT_EQ(NetGame::IsInputLocked(4), c.locked != 0) << c.name;
    }
    NetGame::ClearInputLocks();
}

namespace
{
// Creates an object through the class registry; the callers here run GameTestKit::StartClassPasses
// first. The casts are static and check nothing, so T must be the class that `id` creates. A null
// result stays null, which is why callers assert on the pointer.
template <typename T>
HuxPtr<T> MakeByClass(const CLSID& id)
{
    return HuxPtr<T>(static_cast<T*>(static_cast<IXSerializable*>(Huxmo::GetInstance()->CreateInstance(&id))));
}
} // namespace

TEST_F(ScreenWatchersTest, ServiceMarksAreTakenAcknowledgedOrReadAsEachMonitorSays)
{
    // Has to run before the services below are made, since it checks that each of these monitors
    // answers 0 without them.
    for (uint32_t local : {2u, 3u, 5u, 7u, 8u, 11u, 12u, 14u, 16u, 17u, 19u, 20u})
        EXPECT_EQ(table.Poll(local), 0u) << local << " without its service";
    HuxPtr<LeavingLobby> lobby(new LeavingLobby);
    HuxPtr<NewsMan> news(new NewsMan);
    HuxPtr<FakeRank> rank(new FakeRank);
    HuxPtr<NetChat> chat(new NetChat);
    HuxPtr<ProfileMan> profiles(new ProfileMan);
    UserTeamMan* teams = UserTeamMan::GetInstance();
    // How a poll treats a raised mark. Taken: the poll lowers it. Acknowledged: the poll leaves it
    // up but notes that it was seen, and the service's Settle lowers it. Read: the poll changes
    // nothing, so Settle does not lower it either.
    enum Kind
    {
        kTaken,
        kAcknowledged,
        kRead
    };
    // Some monitors share a mark: 2 and 19 watch the lobby's, 11 and 12 watch kMark_C. Each round
    // therefore puts its mark back to a fresh one at the end, or the next monitor would fail its
    // "before the change" check.
    const struct
    {
        uint32_t monitor;
        ChangeMark* mark;
        Kind kind;
    } rows[] = {
        {2, &lobby->GetMark(NetSetup::kMark_Lobby), kAcknowledged},
        {19, &lobby->GetMark(NetSetup::kMark_Lobby), kAcknowledged},
        {3, &lobby->GetMark(NetSetup::kMark_HostOptions), kRead},
        {5, &lobby->GetMark(NetSetup::kMark_A), kTaken},
        {7, &lobby->GetMark(NetSetup::kMark_B), kTaken},
        {11, &lobby->GetMark(NetSetup::kMark_C), kAcknowledged},
        {12, &lobby->GetMark(NetSetup::kMark_C), kAcknowledged},
        {14, &lobby->GetMark(NetSetup::kMark_D), kAcknowledged},
        {8, &news->GetChangedMark(), kAcknowledged},
        {20, &chat->GetNewMessageMark(), kAcknowledged},
        {17, &profiles->GetProfileChangedMark(), kTaken},
    };
    for (const auto& r : rows)
    {
        EXPECT_EQ(table.Poll(r.monitor), 0u) << r.monitor << " before the change";
        r.mark->Raise();
        EXPECT_EQ(table.Poll(r.monitor), 1u) << r.monitor;
        // The second poll separates taken from the other two kinds; the acknowledged field then
        // separates those. For monitor 8 the answers run 0, 1, 1, and 0 once settled; for 5 they
        // run 0, 1, 0, 0; for 3 they run 0, 1, 1, 1.
        EXPECT_EQ(table.Poll(r.monitor), r.kind == kTaken ? 0u : 1u) << r.monitor << " polled again";
        EXPECT_EQ(r.mark->acknowledged, r.kind == kAcknowledged ? 1 : 0) << r.monitor;
        // The service settles what was acknowledged; a mark only read stays until its service
        // lowers it.
        r.mark->Settle();
        EXPECT_EQ(table.Poll(r.monitor), r.kind == kRead ? 1u : 0u) << r.monitor << " after the service settled";
        *r.mark = ChangeMark();
    }
    // A list change is taken by the teams' monitor.
    EXPECT_EQ(table.Poll(26), 0u) << "before the change";
    // Called for the list change it reports. The teams are a singleton that outlives the test, and
    // the first poll can expect 0 because SetUp consumed any earlier change.
    teams->RemoveUserTeams(3);
    EXPECT_EQ(table.Poll(26), 1u);
    EXPECT_EQ(table.Poll(26), 0u);
    // A rank arrives only at a ready service.
    rank->GetNewRankMark().Raise();
    // A poll while the service is not ready must keep the mark: it is raised once only, and the
    // poll after `ready` is set still finds it.
    EXPECT_EQ(table.Poll(16), 0u) << "not ready";
    rank->ready = true;
    EXPECT_EQ(table.Poll(16), 1u);
}

// Indices in a context count from 1 and the entries behind them from 0. Index 0 and the index one
// past the last entry are the edges that an error in the subtraction would get wrong.
TEST_F(ScreenWatchersTest, LocalPlayerAndEquipmentMonitorsAddressEntryNMinusOne)
{
    HuxPtr<LeavingLobby> lobby(new LeavingLobby);
    const uint16_t gamer = g_XIDTypeNumbers.GAME_GAMER_ID;
    // Players 0 and 3 (the last of the four) changed; one past the four is no player.
    lobby->GetLocalPlayerMark(0)->Raise();
    lobby->GetLocalPlayerMark(3)->Raise();
    // Pairs of index and expected answer. Marks 0 and 3 are raised, so indices 1 and 4 answer 1;
    // index 2 is entry 1, unmarked; index 5 would be entry 4, for which GetLocalPlayerMark gives
    // null.
    const std::pair<uint16_t, uint32_t> players[] = {{1, 1}, {2, 0}, {4, 1}, {5, 0}};
    for (const auto& p : players)
    {
        EXPECT_EQ(table.Poll(2, uint32_t(gamer) << 16 | p.first), p.second) << "player " << p.first;
        EXPECT_EQ(table.Poll(19, uint32_t(gamer) << 16 | p.first), p.second) << "player " << p.first;
    }
    EXPECT_EQ(table.Poll(2, uint32_t(gamer) << 16), 0u) << "index 0 is the lobby's own mark";
    EXPECT_EQ(lobby->GetLocalPlayerMark(0)->acknowledged, 1);
    EXPECT_EQ(lobby->GetLocalPlayerMark(4), nullptr);

    const uint16_t equip = g_XIDTypeNumbers.GAME_EQUIP;
    EXPECT_EQ(table.Poll(9, uint32_t(equip) << 16 | 1), 0u) << "no team logic";
    ASSERT_TRUE(GameTestKit::StartClassPasses());
    HuxPtr<TeamLogic> teams = MakeByClass<TeamLogic>(CLSID_TeamLogic);
    ASSERT_TRUE(teams);
    // Creating the object also makes it the current team logic. The test has to uninstall it at
    // the end, before the local pointer lets it go.
    ASSERT_EQ(TeamLogic::Get(), teams.Get());
    // The panel's owner is global state; it is kept here and put back at the end.
    const int32_t panelTeam = GetWeaponPanelTeam();
    StageWeaponPanelOwner(1);
    teams->MarkEquipChanged(1, 0);
    teams->MarkEquipChanged(1, kEquipCount - 1);
    teams->MarkEquipChanged(0, 5);
    // The panel shows team 1, whose first and last entries are marked, so indices 1 and
    // kEquipCount answer 1. Index 6 is entry 5, marked for team 0 only, and answers 0.
    const std::pair<uint32_t, uint32_t> rows[] = {{0, 0}, {1, 1}, {kEquipCount, 1}, {kEquipCount + 1, 0}, {6, 0}};
    for (const auto& r : rows)
        EXPECT_EQ(table.Poll(9, uint32_t(equip) << 16 | r.first), r.second) << "equipment " << r.first;
    EXPECT_EQ(table.Poll(9, uint32_t(equip) << 16 | 1), 0u) << "cleared when read";
    EXPECT_EQ(table.Poll(9, uint32_t(g_XIDTypeNumbers.GAME_TEAM) << 16 | 1), 0u);
    StageWeaponPanelOwner(-1);
    EXPECT_EQ(table.Poll(9, uint32_t(equip) << 16 | 1), 0u) << "no panel team";
    EXPECT_TRUE(teams->IsEquipChanged(0, 5)) << "another side's mark stays";
    StageWeaponPanelOwner(panelTeam);
    TeamLogic::Install(nullptr);
}

// The record is discarded first so that the poll itself has to make it. A new record's mark reads
// 0, and reading does not lower a mark that is set.
TEST_F(ScreenWatchersTest, TheRankedResultMonitorMakesItsRecordAndReadsItsMark)
{
    RankedMatchResult::Discard();
    EXPECT_EQ(table.Poll(24), 0u);
    ASSERT_NE(RankedMatchResult::GetCurrent(), nullptr) << "made on first use";
    RankedMatchResult::Obtain().SetMark(1);
    EXPECT_EQ(table.Poll(24), 1u);
    EXPECT_EQ(table.Poll(24), 1u) << "a plain read";
    RankedMatchResult::Discard();
}

// Both cases pass the scene name "Main Game" and both divert, so only the game state can make the
// difference in pauses. In the match two invites leave the count at 1, because the second must not
// pause again.
TEST_F(ScreenWatchersTest, AnInviteInAMatchOfThisDevicePausesTheGameOnce)
{
    Game::ResetPauseState();
    const struct
    {
        int32_t state;
        uint32_t invites;
        int32_t pauses;
    } cases[] = {{kGameState_InMatch, 2, 1}, {kGameState_FrontEnd, 1, 0}};
    for (const auto& c : cases)
    {
        GameState::Destroy();
        GameState* state = GameState::Create();
        // The state is requested and then applied, so that it is the current one when the invite
        // arrives.
        state->Request(c.state);
        state->Apply();
        Platform::ResetInvite();
        for (uint32_t invite = 0; invite < c.invites; ++invite)
        {
            // Servicing leaves the state at SERVICED, so each invite has to be triggered anew or
            // the next call would answer 0.
            Platform::SetInviteState(Platform::UIINVITE_PROCEEDFLAG_TRIGGER_EXCEPTION);
            EXPECT_EQ(ScreenWatchers::ServiceInvite(false, "Main Game"), 1u);
        }
        EXPECT_EQ(Game::GetPauseCount(), c.pauses) << GameState::GetName(c.state);
        Game::ResetPauseState();
    }
    GameState::Destroy();
    // Servicing under the name "Main Game" sets input locks, which would otherwise carry over into
    // later tests.
    NetGame::ClearInputLocks();
}

// A new turn refreshes the panel and all equipment; a gadget hint refreshes the equipment alone.
// Polls only acknowledge these marks, and the turn's Update lowers those that were seen.
TEST_F(ScreenWatchersTest, TheTurnsRefreshMarksAreAcknowledgedUntilTheTurnClearsThem)
{
    const uint16_t equip = g_XIDTypeNumbers.GAME_EQUIP;
    EXPECT_EQ(table.Poll(13), 0u) << "no turn statistics";
    ASSERT_TRUE(GameTestKit::StartClassPasses());
    HuxPtr<TeamLogic> teams = MakeByClass<TeamLogic>(CLSID_TeamLogic);
    HuxPtr<BaseTurnStats> turn = MakeByClass<BaseTurnStats>(CLSID_BaseTurnStats);
    ASSERT_TRUE(teams && turn);
    const int32_t panelTeam = GetWeaponPanelTeam();
    StageWeaponPanelOwner(0);
    // A new record starts on a new turn.
    EXPECT_EQ(table.Poll(13), 1u);
    // The poll above has seen the new record's mark, so this update lowers it and the cases start
    // from nothing raised.
    turn->Update(0.0f);
    // (new turn, gadget hint) -> monitor 13, monitor 9 for equipment 1, the last, 0 and one past.
    const struct
    {
        bool newTurn, hint;
        uint32_t panel, equipment;
    } cases[] = {{false, false, 0, 0}, {true, false, 1, 1}, {false, true, 0, 1}, {true, true, 1, 1}};
    for (const auto& c : cases)
    {
        if (c.newTurn)
            turn->SetNewTurnLatch();
        if (c.hint)
            turn->LatchGadgetHint();
        // Polled twice between updates to show that a poll does not clear the mark: both rounds
        // must give the same answers.
        for (int poll = 0; poll < 2; ++poll)
        {
            EXPECT_EQ(table.Poll(13), c.panel) << c.newTurn << c.hint << " poll " << poll;
            EXPECT_EQ(table.Poll(9, uint32_t(equip) << 16 | 1), c.equipment) << c.newTurn << c.hint;
            EXPECT_EQ(table.Poll(9, uint32_t(equip) << 16 | kEquipCount), c.equipment) << c.newTurn << c.hint;
            EXPECT_EQ(table.Poll(9, uint32_t(equip) << 16), 0u) << "index 0";
            EXPECT_EQ(table.Poll(9, uint32_t(equip) << 16 | (kEquipCount + 1)), 0u) << "one past the table";
        }
        // Seen, a mark falls with the turn's next update; the hint behind a new turn is seen on
        // the poll after.
        turn->Update(0.0f);
        EXPECT_EQ(table.Poll(13), 0u);
        // With both raised, the new turn answers for the equipment and the hint goes unseen, so it
        // survives this update. This poll sees it and the next update lowers it. A hint alone was
        // already seen in the loop and is gone here.
        EXPECT_EQ(table.Poll(9, uint32_t(equip) << 16 | 1), c.newTurn && c.hint ? 1u : 0u);
        turn->Update(0.0f);
        EXPECT_EQ(table.Poll(9, uint32_t(equip) << 16 | 1), 0u);
    }
    StageWeaponPanelOwner(panelTeam);
    TeamLogic::Install(nullptr);
}

// Monitor 10 answers 1 for an idle generator and 0 when there is none or it has work. Monitor 3
// has two sources, the generator's theme change and the lobby's options, and asks the generator
// first.
TEST_F(ScreenWatchersTest, TheGeneratorsThemeChangeAndItsIdleStateReachTheirMonitors)
{
    EXPECT_EQ(table.Poll(10), 0u) << "no generator";
    LandscapeKit::BundleMounts mounts;
    LandscapeKit::FakeWorld world;
    RLGRules::GetCurrent() = RLGRules();
    // The theme is set before the generator is made, so starting on "china" counts as no change,
    // while "jungle" does.
    RLGRules::GetCurrent().SetThemeName("china");
    HuxPtr<RandomLandscapeGenerator> generator =
        LandscapeKit::MakeByClassId<RandomLandscapeGenerator>(CLSID_RandomLandscapeGenerator);
    ASSERT_TRUE(generator);
    EXPECT_EQ(table.Poll(10), 1u) << "idle";
    EXPECT_EQ(table.Poll(3), 0u) << "nothing changed";
    generator->StartGenerationForTheme("jungle");
    EXPECT_EQ(table.Poll(10), 0u) << "its steps are raised";
    EXPECT_EQ(table.Poll(3), 1u) << "another theme";
    EXPECT_EQ(table.Poll(3), 0u) << "taken when read";
    generator->StartGenerationForTheme("Jungle");
    EXPECT_EQ(table.Poll(3), 0u) << "the same theme in other letters";
    // The generator's change is taken before the lobby's options, which stay for the lobby.
    HuxPtr<LeavingLobby> lobby(new LeavingLobby);
    lobby->GetMark(NetSetup::kMark_HostOptions).Raise();
    // Both sources are now raised. The first poll takes the generator's change and the second
    // reads the lobby's mark, which stays at 1 because this monitor never lowers it.
    generator->StartGenerationForTheme("china");
    EXPECT_EQ(table.Poll(3), 1u);
    EXPECT_EQ(table.Poll(3), 1u) << "now the lobby's";
    EXPECT_EQ(lobby->GetMark(NetSetup::kMark_HostOptions).mark, 1);
    // The generator is released before the shared rules are put back to their defaults.
    generator = nullptr;
    RLGRules::GetCurrent() = RLGRules();
}

// The monitor finds the scene through the item it is given, so `field` reports a change of `menu`.
// It compares the top menu with the one last drawn, and as nothing is drawn here the difference
// remains.
TEST_F(ScreenWatchersTest, TheSceneMonitorSeesAnotherTopMenuThanTheLastDraws)
{
    cIP2_2DScene scene;
    cIP2_2DP field, menu;
    scene.AddItem(&field);
    scene.AddItem(&menu);
    cIP2_2DP loose;
    EXPECT_EQ(table.Poll(15, 0, nullptr), 0u);
    EXPECT_EQ(table.Poll(15, 0, &loose), 0u) << "an item of no scene";
    EXPECT_EQ(table.Poll(15, 0, &field), 0u) << "no top menu yet";
    scene.SetTopMenu(1, &menu);
    EXPECT_EQ(table.Poll(15, 0, &field), 1u);
    EXPECT_EQ(table.Poll(15, 0, &field), 1u) << "a plain read until the next draw";
}

// Exception 13 works by its side effect: it answers 0 every time, so the kept steps are what the
// test checks. Only the scene named "Front End" counts as a visit.
TEST_F(ScreenWatchersTest, TheFrontEndsFirstVisitAsksTheSaveDataOnceAndNeverRaises)
{
    using namespace FlowTest;
    FrontEndMarks::Steps& kept = FrontEndMarks::Get().Kept;
    EXPECT_EQ(table.Raise(13, nullptr), 0u);
    {
        // The inner block ends this kit before the next one starts, so the two flows never exist
        // side by side.
        Kit kit;
        ASSERT_TRUE(ShowTopScene(kit, "top.json", "Main Menu"));
        EXPECT_EQ(table.Raise(13, &exception), 0u);
        EXPECT_FALSE(kept.FrontEndVisited) << "another scene";
    }
    Kit kit;
    ASSERT_TRUE(ShowTopScene(kit, "top.json", "Front End"));
    for (int poll = 0; poll < 3; ++poll)
        EXPECT_EQ(table.Raise(13, &exception), 0u) << poll;
    EXPECT_TRUE(kept.FrontEndVisited);
    EXPECT_TRUE(kept.FirstVisitAnswer);
    // The answer is kept: a later visit does not ask again.
    kept.FirstVisitAnswer = false;
    // The false planted above would turn true again if the save data were asked once more; that it
    // stays false shows the visited step stops the question.
    EXPECT_EQ(table.Raise(13, &exception), 0u);
    EXPECT_FALSE(kept.FirstVisitAnswer);
}
