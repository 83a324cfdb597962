// The leaderboard access point: its button stands on systems from 14.0 on; the first five
// updates only count, the sixth announces the platform's button once, and leaving withdraws it.
// The screen opens as the front end's return target says, lets the platform's dialogs show, and
// answers the platform's report that its button was used only after the first five updates; a
// press on its own button shows the platform's board once while the platform has not answered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenInputKit.h"
#include "Skurls/Gui/FrontEnd/FrontEndBytes.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Screens/FrontEndMarks.h"
#include "Skurls/Screens/MasterMenuScenes.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "host/UIDevice.h"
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

namespace
{
// Records the pages the game sends through the portal.
class RecordingModule : public QuietPlatform
{
public:
    // Writes each page as its form and the value of its "Active" field, with " -" for a page that
    // has no such field. A page that announces the button reads "AccessPointDisplay on", and the
    // request for the board reads "PortalShowSystemLeaderboard -".
    HRESULT SendPortalRequest(const HuxPlatform::DataPage& page) override
    {
        bool active = false;
        const bool has = page.GetBool("Active", &active);
        sent.push_back(std::string(page.GetForm()) + (has ? (active ? " on" : " off") : " -"));
        return S_OK;
    }
    std::vector<std::string> sent;
};

// The version has to be compared by its numbers: as text, "9.10" would sort after "14.0" and pass.
// An empty or null version counts as unsupported.
TEST(AccessPointSystemTest, TheButtonStandsFromSystem14On)
{
    const struct
    {
        const char* version;
        bool supported;
    } cases[] = {{"13.9", false}, {"14.0", true}, {"14.0.1", true}, {"16.0", true}, {"9.10", false}, {"", false}};
    for (const auto& c : cases)
        EXPECT_EQ(AccessPointSupported(c.version), c.supported) << c.version;
    EXPECT_FALSE(AccessPointSupported(nullptr));
}

// Sends the screen's messages straight to its callback: 1 enters, 2 updates, 9 leaves and 3
// closes. The update count and the announced mark outlast a single call, so a test that enters
// more than once closes the screen in between.
class AccessPointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XID_TypeIDSystem::GetInstance();
        Platform::SetModule(&module);
        ASSERT_TRUE(scene.Initialise(0));
        button = MakeFocusableItem(scene, cIP2_2DButton::kType, 2, "BTN_Leaderboards");
        master = scene.CreateItem(cIP2_2DPoly::kType, 3, 0);
        master->SetName("MNU_Master");
        // The three events are created up front because Playing() and StopAll() use what GetEvent
        // returns without a null check.
        for (int32_t event : {kAccessPointSinglePlayerEvent, kAccessPointMultiplayerEvent, kAccessPointReturnEvent})
            master->GetOrCreateEventSystem()->GetOrCreateEvent(event);
    }
    void TearDown() override
    {
        // The close goes first, while the module and the scene still exist, so that a button still
        // announced is withdrawn through this test's module and not carried into the next test.
        UICallback_LeaderboardAccessPoint(scene.GetRoot(), 3);
        Platform::SetModule(nullptr);
        Platform::SetAccessPointUsed(false);
        NetLeaderboards::GetInstance()->Reset();
        ResetFrontEndBytes();
        FrontEndMarks::Get().Reset();
        host::UIDevice::currentDevice().SetSystemVersion(m_version);
        cIP2_2DSystem::GetInstance()->m_LastInputType = 0;
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
    }
    bool Playing(int32_t event) const { return master->GetEventSystem()->GetEvent(event)->m_active; }
    // Nothing here advances the events, so a started one keeps its flag until it is cleared by
    // hand.
    void StopAll()
    {
        for (int32_t event : {kAccessPointSinglePlayerEvent, kAccessPointMultiplayerEvent, kAccessPointReturnEvent})
            master->GetEventSystem()->GetEvent(event)->m_active = false;
    }
    // Handles the press in one update, which also counts towards the first five; a test that wants
    // the button announced beforehand has to run its updates first.
    void PressLeaderboards()
    {
        ScreenInputKit::FocusAndAccept(scene, button);
        UICallback_LeaderboardAccessPoint(scene.GetRoot(), 2);
    }

    RecordingModule module;
    // Declared before the scene, so it is built first and destroyed after it.
    cIP2_2DSystem ui;
    cIP2_2DScene scene;
    cIP2_2DP* button = nullptr;
    cIP2_2DP* master = nullptr;
    // Read when the fixture is built, before a test can change the version, so that TearDown can
    // put the shared device back as it was.
    const std::string m_version = host::UIDevice::currentDevice().systemVersion();
};

TEST_F(AccessPointTest, TheButtonFollowsTheDevicesSystemVersion)
{
    for (const char* version : {"13.9", "14.0"})
    {
        host::UIDevice::currentDevice().SetSystemVersion(version);
        UICallback_LeaderboardAccessPoint(scene.GetRoot(), 1);
        EXPECT_EQ(button->IsActive(), std::string(version) == "14.0") << version;
        // Closes the screen so that the second version is judged by an entry of its own.
        UICallback_LeaderboardAccessPoint(scene.GetRoot(), 3);
    }
}

TEST_F(AccessPointTest, FiveUpdatesOnlyCountThenTheButtonIsAnnouncedOnceAndWithdrawnOnLeave)
{
    UICallback_LeaderboardAccessPoint(scene.GetRoot(), 1);
    for (uint32_t update = 1; update <= 5; ++update)
    {
        UICallback_LeaderboardAccessPoint(scene.GetRoot(), 2);
        EXPECT_EQ(AccessPointUpdateCount(), update);
        EXPECT_TRUE(module.sent.empty()) << "update " << update;
    }
    // The sixth update sends the page and the seventh sends nothing, so the list holds exactly one
    // entry after both.
    UICallback_LeaderboardAccessPoint(scene.GetRoot(), 2);
    UICallback_LeaderboardAccessPoint(scene.GetRoot(), 2);
    EXPECT_EQ(module.sent, std::vector<std::string>{"AccessPointDisplay on"});

    // Leaving also sets the count back to 0, so that a new visit waits through its five updates
    // again.
    UICallback_LeaderboardAccessPoint(scene.GetRoot(), 9);
    EXPECT_EQ(module.sent, (std::vector<std::string>{"AccessPointDisplay on", "AccessPointDisplay off"}));
    EXPECT_EQ(AccessPointUpdateCount(), 0u);
}
// A reset of the flow's history closes the scene without a leave (messages 7 and 3): the
// platform's button is withdrawn all the same, and a close after a leave sends nothing more.
TEST_F(AccessPointTest, AScreenClosedWithoutALeaveStillWithdrawsTheButtonOnce)
{
    // Both ways out must give the same two pages. With {9, 3} the leave withdraws the button and
    // the close has to see that this is done; with {7, 3} the withdrawal has to happen without
    // message 9.
    for (const bool leaveFirst : {false, true})
    {
        SCOPED_TRACE(leaveFirst);
        module.sent.clear();
        UICallback_LeaderboardAccessPoint(scene.GetRoot(), 1);
        for (int update = 0; update < 6; ++update)
            UICallback_LeaderboardAccessPoint(scene.GetRoot(), 2);
        for (uint32_t message : leaveFirst ? std::vector<uint32_t>{9, 3} : std::vector<uint32_t>{7, 3})
            UICallback_LeaderboardAccessPoint(scene.GetRoot(), message);
        EXPECT_EQ(module.sent, (std::vector<std::string>{"AccessPointDisplay on", "AccessPointDisplay off"}));
    }
    // Entered and closed with no update between, so the button was not announced and there is
    // nothing to withdraw: an "off" without its "on" would be wrong.
    module.sent.clear();
    UICallback_LeaderboardAccessPoint(scene.GetRoot(), 1);
    UICallback_LeaderboardAccessPoint(scene.GetRoot(), 3);
    EXPECT_TRUE(module.sent.empty()) << "closed before it was announced";
}

// Targets 1 and 2 open the single player side, 3 and 4 the multiplayer side, and 0 and 5 start
// neither event. Target 4 alone is used up: it reads 0 after the entry, while the others keep
// their value, so 3 would open the multiplayer side again on the next entry.
TEST_F(AccessPointTest, ItOpensAsTheReturnTargetSaysAndLetsThePlatformsDialogsShow)
{
    const struct
    {
        uint32_t target;
        bool singlePlayer, multiplayer;
        uint32_t targetAfter;
    } cases[] = {{0, false, false, 0}, {1, true, false, 1}, {2, true, false, 2},
                 {3, false, true, 3},  {4, false, true, 0}, {5, false, false, 5}};
    cIP2_RFlowSystem flow;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.target);
        StopAll();
        // Forbidden again before each entry, so that finding it allowed afterwards is the work of
        // this entry and not of an earlier one.
        flow.SetSystemDialogAllowed(false);
        FrontEndMarks::Get().ReturnTarget = c.target;
        UICallback_LeaderboardAccessPoint(scene.GetRoot(), 1);
        EXPECT_EQ(Playing(kAccessPointSinglePlayerEvent), c.singlePlayer);
        EXPECT_EQ(Playing(kAccessPointMultiplayerEvent), c.multiplayer);
        EXPECT_EQ(FrontEndMarks::Get().ReturnTarget, c.targetAfter);
        EXPECT_TRUE(flow.IsSystemDialogAllowed());
        UICallback_LeaderboardAccessPoint(scene.GetRoot(), 3);
    }
}

TEST_F(AccessPointTest, TheUsedReportIsAnsweredOnlyAfterTheFirstFiveUpdates)
{
    UICallback_LeaderboardAccessPoint(scene.GetRoot(), 1);
    // Reported before the first update, so that it is pending through all five counting updates.
    // They must leave both the event and the report alone; a report taken early would be lost.
    Platform::SetAccessPointUsed(true);
    for (int update = 0; update < 5; ++update)
        UICallback_LeaderboardAccessPoint(scene.GetRoot(), 2);
    EXPECT_FALSE(Playing(kAccessPointReturnEvent));
    EXPECT_TRUE(Platform::GetAccessPointUsed()) << "kept for later";

    // Running already, the event starts over.
    master->GetEventSystem()->GetEvent(kAccessPointReturnEvent)->m_active = true;
    // A time well into the event: the check for 0 below tells a restart from an event that was
    // merely left running.
    master->GetEventSystem()->GetEvent(kAccessPointReturnEvent)->m_last_time = 30.0f;
    UICallback_LeaderboardAccessPoint(scene.GetRoot(), 2);
    EXPECT_TRUE(Playing(kAccessPointReturnEvent));
    EXPECT_EQ(master->GetEventSystem()->GetEvent(kAccessPointReturnEvent)->m_last_time, 0.0f);
    EXPECT_FALSE(Platform::GetAccessPointUsed());
    // Stopped by hand, so that a second answer to the same report would show as the event playing
    // again.
    StopAll();
    UICallback_LeaderboardAccessPoint(scene.GetRoot(), 2);
    EXPECT_FALSE(Playing(kAccessPointReturnEvent)) << "answered once";
}

TEST_F(AccessPointTest, APressShowsThePlatformsBoardOnceWhileItHasNotAnswered)
{
    // The scene on show, so that its items take the focus.
    cIP2_RFlowSystem flow;
    cIP2_RFlowBase shown;
    // Made the current scene so that the button can be focused, but it is not put on the flow as
    // its top scene, which is why the accept input is still there after the press.
    flow.SetCurrentScene(&shown);
    scene.SetFlowScene(&shown);
    UICallback_LeaderboardAccessPoint(scene.GetRoot(), 1);
    for (int update = 0; update < 6; ++update)
        UICallback_LeaderboardAccessPoint(scene.GetRoot(), 2);
    // Drops the "on" page that the sixth update sent, leaving only what the presses send.
    module.sent.clear();
    PressLeaderboards();
    EXPECT_EQ(module.sent, std::vector<std::string>{"PortalShowSystemLeaderboard -"});
    EXPECT_EQ(cIP2_2DSystem::GetInstance()->m_LastInputType, kCountdownAcceptInput)
        << "not the top scene: the press stays";
    // The module returned S_OK but gave no word that the board was closed, so the screen has to
    // treat it as still up and send nothing.
    PressLeaderboards();
    EXPECT_EQ(module.sent.size(), 1u) << "the board is still up";
    // The flow scene is a local of this test while the scene belongs to the fixture and is used
    // again in TearDown, so the link is cut before the local goes.
    scene.SetFlowScene(nullptr);
}
} // namespace
