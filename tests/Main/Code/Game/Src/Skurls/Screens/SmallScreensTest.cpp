// The lobby wait screen over a lobby the test plays: it hosts once the lobby takes the request,
// closes through "MNU_Master" 9 writing the scheme and new landscape options in the lobby's
// order, fails through 10 once, and a cancel counts only while the lobby is busy. Also the gamer
// card's one request by the kind of row it shows, the tabs screen's return target, the quit
// menu bound to the scene's context, the listener's cancel of a browse and the OK screen's
// session-lost mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Screens/FocusableItemKit.h"
#include "Main/Code/Game/Src/Skurls/Online/QuietPlatformKit.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "Skurls/Screens/TitleScenes.h"
#include "XBase/HuxClock.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Items/cIP2_FocusSystem.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DPoly.h"
#include "ui/Widgets/cIP2_2DTabButton.h"

namespace
{
// Plays the lobby service under the screen callbacks, which take just the scene root and a number,
// so a test drives them through these fields and reads back what they asked for. Nothing changes
// active or error by itself: a test has to flip them to move the lobby on.
class WaitLobby final : public NetSetup
{
public:
    bool IsActive() const override { return active; }
    uint32_t GetLastError() const override { return error; }
    bool StartHostLobby() override
    {
        // Refused requests are counted too, so a test can see the screen asking again.
        ++hostRequests;
        return takesHost;
    }
    void RequestCancel() override { ++cancels; }
    // Both setters push into the same list and drop the value, so a test can compare the order of
    // keys across the two kinds of write.
    void SetOption(int32_t key, int32_t) override { written.push_back(key); }
    void SetOptionData(int32_t key, uint32_t) override { written.push_back(key); }
    const HuxPlatform::Gamer* GetPlayerGamer(int32_t player) const override
    {
        // Player numbers start at 0 while the ids on the card start at 1: the lobby gamer row with
        // index 2 reaches player 1 and gets 0x6A, and index 1 reaches player 0 and gets null.
        return player == 1 ? &playerGamer : nullptr;
    }
    void RequestGamerDetails(uint64_t requester, uint64_t target, bool forLeaderboard, int32_t id) override
    {
        // Recorded before the forwarding choice, so requests fills in either mode. With
        // sendsDetails false nothing reaches the platform, no answer is awaited, and the card
        // closes at its first update.
        requests.push_back({target, forLeaderboard, id});
        if (sendsDetails)
            NetSetup::RequestGamerDetails(requester, target, forLeaderboard, id);
    }
    // The requests go on to the platform as the lobby service sends them.
    bool sendsDetails = false;
    struct Request
    {
        uint64_t target;
        bool forLeaderboard;
        int32_t id;
    };
    bool active = false;
    bool takesHost = true;
    uint32_t error = 0;
    uint32_t hostRequests = 0;
    uint32_t cancels = 0;
    std::vector<int32_t> written;
    std::vector<Request> requests;
    HuxPlatform::Gamer playerGamer{0x6A, 0};
};

// Keeps each portal request open: the answer handle is stored instead of being called, and S_OK
// reports the request as accepted. The test later calls Answer on the stored handle to decide when
// and how the request ends.
class SessionPlatform final : public QuietPlatform
{
public:
    HRESULT SendAwaitedPortalRequest(const HuxPlatform::DataPage&, const HuxPlatform::Gopher& answer) override
    {
        answers.push_back(answer);
        return S_OK;
    }
    std::vector<HuxPlatform::Gopher> answers;
    bool IsConfabActive() override { return confab; }
    // The rival is returned whether or not confab is set, so the rows without a session show that
    // the screen goes by IsConfabActive and not by an empty list.
    std::vector<HuxPlatform::Rival> GetConfabRivals() override { return {HuxPlatform::Rival(0x7B)}; }
    bool confab = false;
};

// Drives the screens by calling their callbacks directly with the scene root and a reason: 1 on
// entry, 2 for each update, 3 on exit. Members are destroyed in reverse order of declaration, so
// the scene goes before the flow, the 2D system and the platform it was used with.
class SmallScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XID_TypeIDSystem::GetInstance();
        Platform::SetModule(&platform);
        lobby = HuxPtr<WaitLobby>(new WaitLobby);
        flow.SetCurrentScene(&shown);
        scene.SetFlowScene(&shown);
        ASSERT_TRUE(scene.Initialise(0));
        master = Make(cIP2_2DPoly::kType, 2, "MNU_Master");
        // Playing and StopEvents dereference what GetEvent returns without a check, so both
        // timelines have to exist before a test body starts.
        master->GetOrCreateEventSystem()->GetOrCreateEvent(9);
        master->GetOrCreateEventSystem()->GetOrCreateEvent(10);
        cancel = Make(cIP2_2DButton::kType, 3, "BTN_Cancel");
    }
    void TearDown() override
    {
        // The wait screen's progress outlives a single call, so exit is sent here even when a test
        // ended early, and before the lobby is released. A test that already sent exit gets a
        // second one.
        UICallback_LobbyWait(scene.GetRoot(), 3);
        // The input type, the global focus, the leaderboard entries and the front-end marks are
        // reached through process-wide accessors, so values left in them would carry into the next
        // test.
        cIP2_2DSystem::GetInstance()->m_LastInputType = 0;
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
        NetLeaderboards::GetInstance()->SetEntries({});
        FrontEndMarks::Get().Reset();
        // Released while the platform module is still installed, the reverse of the order in
        // SetUp.
        lobby = nullptr;
        Platform::SetModule(nullptr);
    }
    cIP2_2DP* Make(uint16_t type, uint32_t index, const char* name) { return MakeFocusableItem(scene, type, index, name); }
    // Runs the given number of updates, each of which has to return 1. A failed ASSERT leaves just
    // this helper, not the calling test, which goes on to its own checks.
    void Wait(uint32_t updates = 1)
    {
        for (uint32_t i = 0; i < updates; ++i)
            ASSERT_EQ(UICallback_LobbyWait(scene.GetRoot(), 2), 1u);
    }
    // Focuses the cancel button, posts input type 11, which the screens take as accept, and runs
    // one update. The focus list is rebuilt first so that it includes the items made in SetUp. The
    // input has to be cleared even when the lobby is idle and no cancel is passed on.
    void AcceptCancel()
    {
        scene.GetFocusSystem().Rebuild(nullptr);
        ASSERT_TRUE(scene.GetFocusSystem().FocusItem(cancel, 0));
        cIP2_2DSystem::GetInstance()->m_LastInputType = 11;
        Wait();
        EXPECT_EQ(cIP2_2DSystem::GetInstance()->m_LastInputType, 0u) << "the input is taken";
    }
    // Reads the raised flag alone. It stays up until StopEvents lowers it, which is how the tests
    // tell a second play from the first.
    bool Playing(int32_t event) const { return master->GetEventSystem()->GetEvent(event)->m_active; }
    void StopEvents()
    {
        master->GetEventSystem()->GetEvent(9)->m_active = false;
        master->GetEventSystem()->GetEvent(10)->m_active = false;
    }

    SessionPlatform platform;
    cIP2_2DSystem ui;
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    cIP2_2DScene scene;
    HuxPtr<WaitLobby> lobby;
    cIP2_2DP* master = nullptr;
    cIP2_2DP* cancel = nullptr;
};

TEST_F(SmallScreensTest, TheHostedLobbyClosesTheScreenWithTheOptionsWrittenInTheLobbysOrder)
{
    UICallback_LobbyWait(scene.GetRoot(), 1);
    lobby->takesHost = false;
    // Three updates give two requests, so one of them goes by without asking; both requests are
    // refused.
    Wait(3);
    EXPECT_EQ(lobby->hostRequests, 2u) << "asked again until the lobby takes it";
    lobby->takesHost = true;
    // Set together with takesHost because accepting a request does not make this lobby busy. The
    // next three updates then add a single request, from 2 to 3: once taken, it is not repeated.
    lobby->active = true;
    Wait(3);
    EXPECT_EQ(lobby->hostRequests, 3u);
    EXPECT_FALSE(Playing(9)) << "still hosting";
    lobby->active = false;
    Wait(2);
    EXPECT_TRUE(Playing(9));
    EXPECT_FALSE(Playing(10));
    // The keys are not in ascending order, and comparing whole vectors also proves that each was
    // written exactly once up to here.
    EXPECT_EQ(lobby->written, (std::vector<int32_t>{4, 7, 5, 6, 9, 8}));
    StopEvents();
    Wait();
    EXPECT_TRUE(Playing(9)) << "again each update until the flow leaves";
}

TEST_F(SmallScreensTest, AFailedLobbyPlaysTheFailureOnceAndACancelCountsOnlyWhileTheLobbyIsBusy)
{
    UICallback_LobbyWait(scene.GetRoot(), 1);
    AcceptCancel();
    EXPECT_EQ(lobby->cancels, 0u) << "idle: nothing to cancel";
    lobby->active = true;
    Wait(2);
    // The lobby stops with a nonzero error, which sends the screen to timeline 10 instead of 9 and
    // keeps it from writing options.
    lobby->active = false;
    lobby->error = 2;
    Wait(2);
    EXPECT_TRUE(Playing(10));
    EXPECT_FALSE(Playing(9));
    StopEvents();
    Wait(3);
    EXPECT_FALSE(Playing(10)) << "once";
    EXPECT_TRUE(lobby->written.empty());

    // Leaves and enters again so that the cancel half starts afresh. The error has to be put back
    // to 0 by hand, since the lobby object is the same one and would still report the failure.
    UICallback_LobbyWait(scene.GetRoot(), 3);
    StopEvents();
    lobby->error = 0;
    UICallback_LobbyWait(scene.GetRoot(), 1);
    Wait(2);
    lobby->active = true;
    AcceptCancel();
    EXPECT_EQ(lobby->cancels, 1u);
    // The cancel has been passed on but active is still true, so these updates must not close the
    // screen.
    Wait(2);
    EXPECT_FALSE(Playing(9)) << "closes once the lobby has stopped";
    lobby->active = false;
    Wait();
    EXPECT_TRUE(Playing(9));
    EXPECT_TRUE(lobby->written.empty()) << "a cancelled lobby writes no options";
}

// Over the game's own lobby service, which cannot host without the online service, the wait
// screen asks once and takes its failure path, once.
TEST_F(SmallScreensTest, OverTheGamesOwnLobbyTheWaitScreenTakesItsFailurePathOnce)
{
    // The test lobby is dropped before the real service is made, so that the screen finds the new
    // one.
    lobby = nullptr;
    HuxPtr<NetSetup> service(new NetSetup);
    UICallback_LobbyWait(scene.GetRoot(), 1);
    Wait(4);
    // Shows that the request did reach the service, so timeline 10 comes from the failed hosting
    // and not from a screen that never asked.
    EXPECT_EQ(service->GetLastOperation(), NetSetup::kOperation_HostLobby);
    EXPECT_TRUE(Playing(10));
    EXPECT_FALSE(Playing(9));
    StopEvents();
    Wait(3);
    EXPECT_FALSE(Playing(10)) << "once";
    // Sent here because the service is a local that is gone by the time TearDown sends its own
    // exit.
    UICallback_LobbyWait(scene.GetRoot(), 3);
}

TEST_F(SmallScreensTest, TheGamerCardAsksOnceForTheGamerItsRowNames)
{
    // Ids count from 1, so index 1 names the entry 0x1EAD on board 12. The second entry gives no
    // third value, and its row expects board -1. Index 3 is past the two entries and asks for
    // nothing.
    NetLeaderboards::GetInstance()->SetEntries({{0x1EAD, 1500, 12}, {0x2EAD, 900}});
    const XID_TypeNumbers& t = g_XIDTypeNumbers;
    const struct
    {
        const char* label;
        uint16_t type, index;
        bool session;
        bool asks;
        uint64_t target;
        bool forLeaderboard;
        int32_t boardId;
    } rows[] = {
        {"leaderboard row", t.GAME_LEADERBOARD_ENTRY, 1, false, true, 0x1EAD, true, 12},
        {"leaderboard row of no named board", t.GAME_LEADERBOARD_ENTRY, 2, false, true, 0x2EAD, true, -1},
        {"leaderboard row past the board", t.GAME_LEADERBOARD_ENTRY, 3, false, false, 0, false, -1},
        {"a rival of the session", t.GAME_RIVAL, 1, true, true, 0x7B, false, -1},
        {"a user without a session", t.GAME_USER, 1, false, false, 0, false, -1},
        {"past the rivals", t.GAME_USER, 2, true, false, 0, false, -1},
        {"a lobby gamer", t.GAME_GAMER_ID, 2, true, true, 0x6A, false, -1},
        {"a lobby slot without a gamer", t.GAME_GAMER_ID, 1, true, false, 0, false, -1},
        {"index 0", t.GAME_RIVAL, 0, true, false, 0, false, -1},
        {"another type", t.GAME_MISSION, 1, true, false, 0, false, -1},
    };
    for (const auto& row : rows)
    {
        lobby->requests.clear();
        platform.confab = row.session;
        // The context carries type and index packed into one id, and has to be set before entry,
        // since that is the call that makes the request.
        scene.SetContextID(XID(row.type, row.index).GetFull());
        UICallback_GamerCard(scene.GetRoot(), 1);
        ASSERT_EQ(lobby->requests.size(), row.asks ? 1u : 0u) << row.label;
        if (row.asks)
        {
            EXPECT_EQ(lobby->requests[0].target, row.target) << row.label;
            EXPECT_EQ(lobby->requests[0].forLeaderboard, row.forLeaderboard) << row.label;
            EXPECT_EQ(lobby->requests[0].id, row.boardId) << row.label;
        }
        // Timeline 9 is still raised from the row before, which would let the closing check pass
        // without the card having done anything.
        StopEvents();
        UICallback_GamerCard(scene.GetRoot(), 2);
        EXPECT_TRUE(Playing(9)) << "nothing held: the card closes";
        UICallback_GamerCard(scene.GetRoot(), 3);
    }
}

// A card the platform shows stays until the platform answers its request; the device's own
// platform has no card to show, and the screen closes at its first update.
TEST_F(SmallScreensTest, TheGamerCardClosesOnceThePlatformHasAnsweredItsRequest)
{
    NetLeaderboards::GetInstance()->SetEntries({{0x1EAD, 1500, 12}});
    lobby->sendsDetails = true;
    scene.SetContextID(XID(g_XIDTypeNumbers.GAME_LEADERBOARD_ENTRY, 1).GetFull());
    // Success and failure have to close the card alike: what counts is that the request has ended,
    // not how.
    for (HuxPlatform::Result answer : {HuxPlatform::kResult_Success, HuxPlatform::kResult_Failure})
    {
        SCOPED_TRACE(answer);
        // Emptied each round so that answers[0] is the request this entry makes and not the
        // finished one before it.
        platform.answers.clear();
        StopEvents();
        UICallback_GamerCard(scene.GetRoot(), 1);
        ASSERT_EQ(platform.answers.size(), 1u);
        for (int update = 0; update < 3; ++update)
            UICallback_GamerCard(scene.GetRoot(), 2);
        EXPECT_FALSE(Playing(9)) << "the card stands while the platform shows it";
        // An answer of Running is a progress report and does not end the request, so the card has
        // to stay.
        platform.answers[0].Answer(HuxPlatform::kResult_Running);
        UICallback_GamerCard(scene.GetRoot(), 2);
        EXPECT_FALSE(Playing(9));
        platform.answers[0].Answer(answer);
        UICallback_GamerCard(scene.GetRoot(), 2);
        EXPECT_TRUE(Playing(9));
        UICallback_GamerCard(scene.GetRoot(), 3);
    }

    Platform::SetModule(nullptr);
    StopEvents();
    UICallback_GamerCard(scene.GetRoot(), 1);
    // The list is not cleared in this test: two rounds of the loop and this entry make three.
    ASSERT_EQ(lobby->requests.size(), 3u);
    UICallback_GamerCard(scene.GetRoot(), 2);
    EXPECT_TRUE(Playing(9)) << "the device's platform ends the request at once";
    UICallback_GamerCard(scene.GetRoot(), 3);
}

TEST_F(SmallScreensTest, TheTabsScreenOpensOnTheTabItsReturnTargetNames)
{
    // The downcasts hold because the items are made with the tab button's own type number.
    auto* first = static_cast<cIP2_2DTabButton*>(Make(cIP2_2DTabButton::kType, 4, "TAB_01"));
    auto* second = static_cast<cIP2_2DTabButton*>(Make(cIP2_2DTabButton::kType, 5, "TAB_02"));
    const struct
    {
        uint32_t target;
        bool first, second;
        uint32_t after;
    } rows[] = {{2, false, true, 0}, {1, true, false, 0}, {3, false, false, 3}, {4, false, false, 4}, {0, false, false, 0}};
    for (const auto& row : rows)
    {
        // Both tabs start unselected, otherwise the tab chosen in one row would still be selected
        // in the next.
        first->Deselect();
        second->Deselect();
        FrontEndMarks::Get().ReturnTarget = row.target;
        UICallback_TabsScreen(scene.GetRoot(), 1);
        EXPECT_EQ(first->IsSelected(), row.first) << row.target;
        EXPECT_EQ(second->IsSelected(), row.second) << row.target;
        EXPECT_EQ(FrontEndMarks::Get().ReturnTarget, row.after) << row.target;
    }
}
} // namespace

namespace
{
TEST_F(SmallScreensTest, TheQuitMenuFollowsTheScenesContextAndHoldsItsOpeningAtItsStart)
{
    cIP2_2DP* menu = Make(cIP2_2DPoly::kType, 6, "MNU_Quit");
    cIP2_2DEvent* opening = menu->GetOrCreateEventSystem()->GetOrCreateEvent(11);
    scene.SetContextID(0x33DD0002u);
    UICallback_QuitScreen(scene.GetRoot(), 1);
    UICallback_QuitScreen(scene.GetRoot(), 2);
    EXPECT_EQ(menu->GetNDSGlobalContext(), 0x33DD0002u);
    EXPECT_TRUE(opening->m_active);
    // Moves the opening timeline to 0.7 as if it had been running, so the 0 read after the next
    // update has to come from the callback.
    opening->m_time_offset = opening->m_last_time = 0.7f;
    scene.SetContextID(0x33DD0003u);
    UICallback_QuitScreen(scene.GetRoot(), 2);
    EXPECT_EQ(menu->GetNDSGlobalContext(), 0x33DD0003u) << "the current value, each update";
    EXPECT_EQ(opening->m_time_offset, 0.0f);
    UICallback_QuitScreen(scene.GetRoot(), 3);
}

TEST_F(SmallScreensTest, LeavingTheListenerCancelsABrowseThatWasCancelledWhileTheLobbyIsBusy)
{
    const struct
    {
        bool signal, busy;
        uint32_t cancels;
    } rows[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}};
    for (const auto& row : rows)
    {
        lobby->cancels = 0;
        lobby->active = row.busy;
        UICallback_ListenerScreen(scene.GetRoot(), 1);
        UICallback_ListenerScreen(scene.GetRoot(), 2);
        // Raised after the last update, so exit is the call that has to act on it. Exit also
        // clears it when the lobby is idle and nothing is cancelled.
        if (row.signal)
            scene.SetSignal("Browse_Cancelled", 1);
        UICallback_ListenerScreen(scene.GetRoot(), 3);
        EXPECT_EQ(lobby->cancels, row.cancels) << row.signal << row.busy;
        EXPECT_EQ(scene.GetSignal("Browse_Cancelled", false), 0) << "the signal is taken";
    }
}
} // namespace

namespace
{
// Kept at file level because the clock is handed over as a plain function pointer, which cannot
// carry state of its own.
float s_okNow = 0.0f;
float OKNow()
{
    return s_okNow;
}

// An accept on "BTN_OK" counts only once more than two seconds have passed since entry, and is
// left pending until then; after that each accept is taken, and only one on "BTN_OK" raises the
// front end's session-lost mark (the one the session-lost exception takes) and plays its timeline.
// The title-ready mark is cleared each update; entry and exit take the input.
TEST_F(SmallScreensTest, TheOKButtonAnswersOnlyAfterItsTwoSecondsAndEachAcceptIsTakenThen)
{
    cIP2_2DP* ok = Make(cIP2_2DButton::kType, 7, "BTN_OK");
    cIP2_2DEvent* played = ok->GetOrCreateEventSystem()->GetOrCreateEvent(9);
    // Installed before entry, because entry marks the start of the wait: here 100.0.
    SetOKScreenClock(&OKNow);
    cIP2_2DSystem* ui2d = cIP2_2DSystem::GetInstance();
    s_okNow = 100.0f;
    ui2d->m_LastInputType = 11;
    ASSERT_EQ(UICallback_OKScreen(scene.GetRoot(), 1), 1u);
    EXPECT_EQ(ui2d->m_LastInputType, 0u) << "entry takes the input";
    scene.GetFocusSystem().Rebuild(nullptr);
    // The steps share one entry and run in order. At 102.0 exactly 2.0 seconds have passed, which
    // is not more than two, so the accept stays pending; at 102.25 it is answered. These times are
    // exact in a float, so rounding cannot blur the limit.
    const struct
    {
        const char* label;
        float at;
        cIP2_2DP* focus;
        bool pending, lost;
    } steps[] = {
        {"half a second in", 100.5f, ok, true, false},
        {"two seconds exactly", 102.0f, ok, true, false},
        {"past two seconds", 102.25f, ok, false, true},
        {"an accept on another item", 103.0f, cancel, false, false},
        {"a second accept on OK", 104.0f, ok, false, true},
    };
    for (const auto& step : steps)
    {
        ASSERT_TRUE(scene.GetFocusSystem().FocusItem(step.focus, 0)) << step.label;
        // The marks and the timeline flag are reset before each step, so what is read afterwards
        // was set by this one update. TitleReady is raised instead, to show that it is cleared
        // even while the accept is still pending.
        FrontEndMarks::Get().SessionLost = 0;
        played->m_active = false;
        FrontEndMarks::Get().TitleReady = 1;
        s_okNow = step.at;
        ui2d->m_LastInputType = 11;
        ASSERT_EQ(UICallback_OKScreen(scene.GetRoot(), 2), 1u);
        EXPECT_EQ(ui2d->m_LastInputType == 11, step.pending) << step.label;
        EXPECT_EQ(FrontEndMarks::Get().SessionLost != 0, step.lost) << step.label;
        EXPECT_EQ(played->m_active, step.lost) << step.label;
        EXPECT_EQ(FrontEndMarks::Get().TitleReady, 0u) << step.label;
    }
    ui2d->m_LastInputType = 11;
    ASSERT_EQ(UICallback_OKScreen(scene.GetRoot(), 3), 1u);
    EXPECT_EQ(ui2d->m_LastInputType, 0u) << "exit takes the input";
    FrontEndMarks::Get().SessionLost = 0;
    // The clock setting outlives the test, so null takes OKNow out again before another test
    // enters the screen.
    SetOKScreenClock(nullptr);
}
} // namespace

namespace
{
// The listener's backing panel is laid at the origin on entry, wherever the scene file put it.
TEST_F(SmallScreensTest, TheListenerLaysItsBackingPanelAtTheOrigin)
{
    cIP2_2DP* backing = Make(cIP2_2DPoly::kType, 8, "TEX_BackingPanel");
    backing->SetPosition(120.0f, -40.0f);
    ASSERT_EQ(UICallback_ListenerScreen(scene.GetRoot(), 1), 1u);
    // Start away from 0, so the checks cannot pass on values GetPosition never wrote.
    float x = 1.0f, y = 1.0f;
    backing->GetPosition(&x, &y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    ASSERT_EQ(UICallback_ListenerScreen(scene.GetRoot(), 3), 1u);
}
} // namespace
