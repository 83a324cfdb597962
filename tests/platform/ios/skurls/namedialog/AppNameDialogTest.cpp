// The team add dialog as the player uses it: a bundle whose flow starts at a team-editor scene
// of the test's own (the add dialog with its name entry and its OK button, the dialog naming the
// program's team add callback) runs as the shell runs it, on clocks that step a sixtieth of a
// second a frame; the dialog's timeline ends the boot's loading as the shipped first screen's
// does, and the front end signs its user in. A finger taps the entry, which opens the
// platform's keyboard; the test answers it as the platform does (the typed name, then the
// keyboard's return), and a tap on OK confirms: the primary user's team list holds the new team,
// one save was asked for, and the dialog closed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/PlatformHandles.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "host/DisplayLink.h"
#include "host/NSBundle.h"
#include "host/UITouch.h"
#include "host/UIView.h"
#include "ios/ViewController.h"
#include "platform/ios/TempDir.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SaveChainWatch.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/StagingKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/widgets/ButtonFlowBundle.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

namespace
{
namespace fs = std::filesystem;

constexpr int kFrameLimit = 900;
constexpr uint32_t kSettleFrames = 150;
constexpr uint32_t kRootID = 7009u << 16 | 1u;
constexpr uint32_t kDialogID = uint32_t(cIP2_2DP::kType_Dialog) << 16 | 2u;
constexpr uint32_t kEntryID = uint32_t(cIP2_2DTextEntry::kType) << 16 | 3u;
constexpr uint32_t kOkID = uint32_t(cIP2_2DButton::kType) << 16 | 4u;
// The dialog callback of the team add dialog, as the shipped callback database numbers it.
constexpr uint32_t kTeamAddDialog = 11007u << 16 | 2u;
constexpr const char* kName = "Newbies";
// In the scene's centred units (y up).
constexpr float kEntryX = 0.0f, kEntryY = 100.0f, kOkX = 0.0f, kOkY = -150.0f;

// A staged item: its name, parent, place and size, its flags and own record.
std::string Item(uint32_t id, const char* name, uint32_t parent, float x, float y, float w, float h,
                 const std::string& general, const std::string& flags, const std::string& own)
{
    return "{\"general\": {\"m_id\": " + std::to_string(id) + ", \"m_Name\": \"" + name +
           "\", \"m_ParentID\": " + std::to_string(parent) + ", \"m_Rect\": {\"x\": " + std::to_string(x) +
           ", \"y\": " + std::to_string(y) + ", \"w\": " + std::to_string(w) +
           ", \"h\": " + std::to_string(h) +
           "}, \"m_Scale\": {\"x\": 1, \"y\": 1, \"z\": 1}, \"m_Layer\": 10, \"m_Colours\": " +
           StagingKit::WhiteCorners() + general +
           "}, \"flags\": {\"m_bActive\": true, \"m_bParentActive\": true, \"m_bInheritPos\": true, "
           "\"m_bInheritColour\": true, \"m_bInheritScale\": true" +
           flags + "}, " + own + "}";
}

void StageBundle(const fs::path& bundle)
{
    using namespace StagingKit;
    const fs::path shipped = host::NSBundle::mainBundle().bundlePath();
    const fs::path ui = bundle / "uidata";
    const std::string clickable = ", \"m_bClickable\": true, \"m_bFocusable\": true";
    const std::string dialog =
        Item(kDialogID, "DLG_TeamEdit_Add", kRootID, 0.0f, 0.0f, 1000.0f, 600.0f, "", "",
             "\"dialog\": {\"m_CallbackID\": " + std::to_string(kTeamAddDialog) + "}, " +
                 ButtonFlowBundle::LoadingDoneOnEntry());
    const std::string entry =
        Item(kEntryID, "TEXTENTRY_TeamEdit_Add", kDialogID, kEntryX, kEntryY, 600.0f, 80.0f, "", clickable,
             "\"text_entry\": {\"m_FontID\": 0, \"m_fTextOffset\": 10}");
    const std::string ok =
        Item(kOkID, "BTN_Ok", kDialogID, kOkX, kOkY, 320.0f, 96.0f, ", \"m_DialogAction\": 1", clickable,
             "\"PCListFrame\": {}, \"button\": {\"m_Title\": \"OK\", \"m_FontID\": 0}");
    Write(ui / "system/ui_system_mobile.flw", OneSceneFlow("TeamEdit", "menus/teamedit.json", true));
    Write(ui / "menus/teamedit.json", SceneWithRoot("teamedit.json", kRootID, {dialog, entry, ok}));
    LinkShippedRest(shipped, bundle, {"system", "menus"}, {"Audio", "CommonData", "DataIOS"});
}

// The entry shown; a tap on it; the keyboard it opens answered; a tap on OK; the list read.
class AddProbe : public host::FrameSource
{
public:
    enum Step
    {
        kWaitEntry,
        kTapEntry,
        kWaitKeyboard,
        kWaitText,
        kTapOk,
        kWaitAdded,
        kQuit,
        kDone,
    };
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++frames;
        ++SteppedClockKit::DisplayFrames();
        press.Frame();
        saveChains.Look();
        cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
        cIP2_2DScene* scene = flow != nullptr ? flow->GetCurrentScene2D() : nullptr;
        auto* entry =
            scene != nullptr ? dynamic_cast<cIP2_2DTextEntry*>(scene->GetItemByXID(kEntryID)) : nullptr;
        ViewController* controller = ViewController::GetPublished();
        if (Lifting(controller))
            return;
        switch (step)
        {
        case kWaitEntry:
            // Start pressed on the scene signs the player in.
            if (entry == nullptr || controller == nullptr ||
                !UserMan::IsUserActive(UserMan::GetPrimaryUser()))
                return;
            if (shownAt == 0)
                shownAt = frames;
            // The platform's input service comes up some frames after the first scene shows.
            if (frames >= shownAt + kSettleFrames)
                Tap(controller, kEntryX, kEntryY, kWaitKeyboard);
            return;
        case kWaitKeyboard:
        {
            const auto open = HuxPlatform::Osk::GetOpenRequests();
            if (open.empty())
            {
                GiveUpAfter(60);
                return;
            }
            HuxPlatform::Osk::AnswerText(*open[0], kName);
            HuxPlatform::Osk::AnswerClosed(*open[0]);
            Next(kWaitText);
            return;
        }
        case kWaitText:
            if (entry == nullptr || entry->GetText() != kName || entry->IsEditing())
            {
                GiveUpAfter(60);
                return;
            }
            user = UserMan::GetPrimaryUser();
            signedIn = UserMan::IsUserActive(user);
            teamsBefore = UserTeamMan::GetInstance()->CountUserTeams(user);
            savesBefore = saveChains.Look();
            Tap(controller, kOkX, kOkY, kWaitAdded);
            return;
        case kWaitAdded:
        {
            if (frames < at + 20)
                return;
            UserTeamMan* teams = UserTeamMan::GetInstance();
            teamsAfter = teams->CountUserTeams(user);
            if (teams->GetNumTeams() > 0)
                lastTeam = static_cast<const char*>(teams->GetTeam(teams->GetNumTeams() - 1)->GetTeamName());
            saves = saveChains.Look() - savesBefore;
            const cIP2_2DP* dialog = scene != nullptr ? scene->GetItemByXID(kDialogID) : nullptr;
            dialogShownAfter = dialog != nullptr && dialog->IsShown();
            confirmed = true;
            Next(kQuit);
            return;
        }
        case kQuit:
            if (GameApp* app = GameShell::Process().GetApplication())
                app->RequestQuit();
            step = kDone;
            return;
        case kTapEntry:
        case kTapOk:
        case kDone:
            return;
        }
    }

    Step step = kWaitEntry;
    uint32_t frames = 0, shownAt = 0, at = 0;
    SaveChainWatch saveChains;
    uint32_t user = 0, teamsBefore = 0, teamsAfter = 0, saves = 0, savesBefore = 0;
    bool signedIn = false, confirmed = false, dialogShownAfter = true;
    // The player's press of start, which signs the player in.
    TitlePressKit::StartPress press;
    std::string lastTeam;

private:
    void Next(Step next)
    {
        step = next;
        at = frames;
    }
    void GiveUpAfter(uint32_t patience)
    {
        if (frames > at + patience)
            Next(kQuit);
    }
    // A finger down at the point; lifted three frames on, then the next step.
    void Tap(ViewController* controller, float x, float y, Step next)
    {
        finger =
            std::make_unique<host::UITouch>(controller->view(), ScreenFrameKit::ScenePoint(controller, x, y));
        controller->touchesBegan({finger.get()}, nullptr);
        Next(next);
    }
    bool Lifting(ViewController* controller)
    {
        if (finger == nullptr || frames < at + 3)
            return finger != nullptr;
        controller->touchesEnded({finger.get()}, nullptr);
        finger.reset();
        at = frames;
        return true;
    }

    std::unique_ptr<host::UITouch> finger;
};

struct AddRun : ProgramRunKit::StagedRun
{
    AddProbe probe;
};

const AddRun& AddOnce()
{
    return SteppedClockKit::RunOnceOnBundle<AddRun>(
        []
        {
            static TempDir bundle;
            StageBundle(bundle.Path());
            return bundle.Path();
        },
        kFrameLimit);
}
} // namespace

TEST(AppNameDialogTest, ANameTypedIntoTheAddDialogAndConfirmedIsANewTeamSavedOnce)
{
    const AddRun& run = AddOnce();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_NE(run.probe.shownAt, 0u) << "the dialog's entry was never shown";
    ASSERT_TRUE(run.probe.confirmed) << "the keyboard or the typed name never came, step " << run.probe.step;
    EXPECT_TRUE(run.probe.signedIn) << "the front end signs the primary user in";
    EXPECT_EQ(run.probe.teamsAfter, run.probe.teamsBefore + 1);
    EXPECT_EQ(run.probe.lastTeam, kName);
    EXPECT_EQ(run.probe.saves, 1u) << "UserTeamMan::Save asked for one save";
    EXPECT_FALSE(run.probe.dialogShownAfter) << "the accepted name closed the dialog";
}
