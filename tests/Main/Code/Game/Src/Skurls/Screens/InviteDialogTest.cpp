// The invite dialog's steps over a platform that answers when the test says: a press on
// "BTN_Invite" asks for the platform's invitation dialog and shows the spinner; the dialog waits
// while the answer is pending, closes (event 9) on any answer but success, and hides the spinner
// a step later. The network error dialog only clears the quick-match byte and the last input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Main/Code/Game/Src/Skurls/Screens/RecordingCallbacks.h"
#include "ScreenInputKit.h"
#include "Skurls/Gui/FrontEnd/FrontEndBytes.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Screens/MasterMenuScenes.h"
#include "Skurls/Screens/ScreenCallbacks.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "host/DataPage.h"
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
// Keeps the answer handles of the requests the game sends; refuses pages when told to.
class AnsweringPlatform : public QuietPlatform
{
public:
    // The form, title and answer handle are stored before the result is chosen, so a refused
    // request leaves its entries in both lists too. Returning E_FAIL answers nothing: the handle
    // stays silent unless a test calls Answer on it.
    HRESULT SendAwaitedPortalRequest(const HuxPlatform::DataPage& page, const HuxPlatform::Gopher& answer) override
    {
        forms.push_back(page.GetForm());
        page.GetString("MsgTitleText", &title);
        answers.push_back(answer);
        return refuse ? E_FAIL : S_OK;
    }
    std::vector<std::string> forms;
    std::vector<HuxPlatform::Gopher> answers;
    std::string title;
    bool refuse = false;
};

// Drives the callback by its message numbers: SetUp sends 1 for the entry, Step sends 2 for an
// update. The dialog keeps its state outside the scene, read through InviteDialogState(), so it
// has to be reset around each test.
class InviteDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        XID_TypeIDSystem::GetInstance();
        ResetInviteDialog();
        Platform::SetModule(&platform);
        ASSERT_TRUE(scene.Initialise(0));
        master = Make(cIP2_2DPoly::kType, 2, kMasterMenuItem);
        // The event has to exist before any test runs, because Closing() reads it through GetEvent
        // with no null check.
        master->GetOrCreateEventSystem()->GetOrCreateEvent(kMasterMenuCloseEvent);
        invite = Make(cIP2_2DButton::kType, 3, "BTN_Invite");
        cancel = Make(cIP2_2DButton::kType, 4, "BTN_Cancel");
        spinner = Make(cIP2_2DPoly::kType, 5, "MNU_Spinner");
        // Hidden at the start, so that a spinner found active after a press was shown by the
        // dialog.
        spinner->SetActive(false);
        ASSERT_EQ(UICallback_InviteDialog(scene.GetRoot(), 1), 1u);
    }
    // The dialog state, the module pointer, the last input and the focus are shared by the whole
    // process. The module is cleared here, while the platform member still exists, so that no
    // pointer to a destroyed fixture member is left behind.
    void TearDown() override
    {
        ResetInviteDialog();
        Platform::SetModule(nullptr);
        cIP2_2DSystem::GetInstance()->m_LastInputType = 0;
        cIP2_FocusSystem::SetGlobalFocus(nullptr);
    }
    cIP2_2DP* Make(uint16_t type, uint32_t index, const char* name)
    {
        return MakeFocusableItem(scene, type, index, name);
    }
    void Step() { UICallback_InviteDialog(scene.GetRoot(), 2); }
    // Includes one update, so the state read after Press is already the one that follows the
    // handled input.
    void Press(cIP2_2DP* on)
    {
        ScreenInputKit::FocusAndAccept(scene, on);
        Step();
    }
    // The flag stays set once the event has been started, so a test that goes through several
    // closes has to clear it between them.
    bool Closing() const { return master->GetEventSystem()->GetEvent(kMasterMenuCloseEvent)->m_active; }

    AnsweringPlatform platform;
    ScreenInputKit::ShownScene shownScene;
    // A reference into shownScene, which must therefore stay declared before it: members are
    // initialised in the order of their declaration.
    cIP2_2DScene& scene = shownScene.scene;
    cIP2_2DP* master = nullptr;
    cIP2_2DP* invite = nullptr;
    cIP2_2DP* cancel = nullptr;
    cIP2_2DP* spinner = nullptr;
};

TEST_F(InviteDialogTest, OnlyAPressOnInviteAsksThePlatform)
{
    // An update without input and a press on the other button both have to leave the state at 0,
    // which shows that the request depends on the item pressed and not on the accept input alone.
    Step();
    Press(cancel);
    EXPECT_EQ(InviteDialogState(), 0u);
    EXPECT_TRUE(platform.forms.empty());

    Press(invite);
    EXPECT_EQ(InviteDialogState(), 1u);
    EXPECT_EQ(platform.forms, std::vector<std::string>{"InvitesReq"});
    EXPECT_EQ(platform.title, "XPlatform.InviteTitle") << "no translation: the id";
    EXPECT_TRUE(spinner->IsActive());
    EXPECT_EQ(cIP2_2DSystem::GetInstance()->m_LastInputType, kCountdownAcceptInput)
        << "not the flow's top scene: the press is left to it";
}

// Each round runs the whole cycle of states on one fixture: 0 before the press, 1 while waiting, 2
// once answered, and 0 again a step later. An answer of kResult_Running counts as an answer like
// the failures do, and closes the dialog.
TEST_F(InviteDialogTest, TheDialogWaitsForTheAnswerAndClosesOnAnyButSuccess)
{
    const struct
    {
        HuxPlatform::Result answer;
        bool closes;
    } cases[] = {{HuxPlatform::kResult_Success, false},
                 {HuxPlatform::kResult_Failure, true},
                 {HuxPlatform::kResult_Aborted, true},
                 {HuxPlatform::kResult_Running, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.answer);
        // Left set by a closing round, the flag would make a later success look like a close.
        master->GetEventSystem()->GetEvent(kMasterMenuCloseEvent)->m_active = false;
        Press(invite);
        ASSERT_EQ(InviteDialogState(), 1u);
        Step();
        Step();
        EXPECT_EQ(InviteDialogState(), 1u) << "pending";
        EXPECT_TRUE(spinner->IsActive());
        // Each round's press adds one handle, so the last one belongs to this round; the earlier
        // handles have been answered already.
        platform.answers.back().Answer(c.answer);
        Step();
        EXPECT_EQ(InviteDialogState(), 2u);
        EXPECT_EQ(Closing(), c.closes);
        Step();
        EXPECT_EQ(InviteDialogState(), 0u) << "ready for another invite";
        EXPECT_FALSE(spinner->IsActive());
    }
}

TEST_F(InviteDialogTest, APageThePortalRefusesClosesTheDialogAtOnce)
{
    // No answer is given in this test, so the close can come from nothing but the failed return of
    // the send.
    platform.refuse = true;
    Press(invite);
    Step();
    EXPECT_EQ(InviteDialogState(), 2u);
    EXPECT_TRUE(Closing());
}

// The request lives on between visits, but not into the next game of the process: its platform
// has gone and will never answer, and the next game's dialog would wait on it for good.
TEST_F(InviteDialogTest, AUiStartDropsTheRequestTheLastGameLeftWaiting)
{
    // The request is left unanswered on purpose, so that the state is still 1 when the callbacks
    // are registered.
    Press(invite);
    ASSERT_EQ(InviteDialogState(), 1u);
    RecordingCallbacks callbacks;
    // Registering the screen callbacks stands for the start of the UI, and it is this call that
    // takes the state from 1 back to 0. Without that, the press below would send no second form.
    ASSERT_TRUE(RegisterScreenCallbacks(&callbacks));
    EXPECT_EQ(InviteDialogState(), 0u);
    ASSERT_EQ(UICallback_InviteDialog(scene.GetRoot(), 1), 1u);
    Press(invite);
    EXPECT_EQ(InviteDialogState(), 1u);
    EXPECT_EQ(platform.forms.size(), 2u) << "the next game's press asks the platform again";
}

TEST(NetworkErrorDialogTest, EntryClearsTheQuickMatchAndUpdatesTakeTheLastInput)
{
    XID_TypeIDSystem::GetInstance();
    cIP2_2DSystem ui;
    cIP2_2DScene scene;
    ASSERT_TRUE(scene.Initialise(0));
    // Set to a value other than 0 first, so that the check after the entry shows a change.
    GetFrontEndBytes().quickMatch = 1;
    EXPECT_EQ(UICallback_NetworkErrorDialog(scene.GetRoot(), 1), 1u);
    EXPECT_EQ(GetFrontEndBytes().quickMatch, 0u);
    ui.m_LastInputType = kCountdownAcceptInput;
    EXPECT_EQ(UICallback_NetworkErrorDialog(scene.GetRoot(), 2), 1u);
    EXPECT_EQ(ui.m_LastInputType, 0u);
    EXPECT_EQ(UICallback_NetworkErrorDialog(scene.GetRoot(), 3), 1u);
    // A missing root is accepted on an update, with the same result of 1 as the other messages.
    EXPECT_EQ(UICallback_NetworkErrorDialog(nullptr, 2), 1u);
    ResetFrontEndBytes();
}
} // namespace
