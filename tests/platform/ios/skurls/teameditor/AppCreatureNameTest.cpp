// A creature named in the team editor as the player names one on the shipped bundle: start pressed
// on the title, the local set-up's team button tapped, then the second row of the creature list
// (the finger slides a little on it, as a finger does, and the list follows it). The shared
// text-entry dialog comes up over the editor; a tap on its box brings the host keyboard up with
// the creature's name, a new name is typed and returned, OK takes it, and the editor's save
// writes it. A fresh start reads the edited team with that name for its second creature from the
// main file the first start wrote.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "host/DisplayLink.h"
#include "host/UITouch.h"
#include "ios/ViewController.h"
#include "platform/ios/skurls/NamingRunKit.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/ScreenFrameKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TapProbeKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "ui/Flow/cIP2_RFlowBase.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DList.h"

namespace
{
constexpr int kFrameLimit = 3000;
constexpr uint32_t kSettle = 40;
constexpr uint32_t kRest = 20;
constexpr uint32_t kSecondCreature = 1;
constexpr const char* kName = "Zed";
constexpr uint32_t kDialogScene = 10001u << 16 | 120u;

std::filesystem::path PlayerSaveFolder()
{
    return std::filesystem::path(ProgramRunKit::ProcessSupportFolder()) /
           std::to_string(static_cast<long>(Platform::kDevicePlayerCode));
}

std::string EditedTeamName()
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    return cache != nullptr ? static_cast<const char*>(cache->EditedTeam.GetDisplayTeamName()) : "";
}

// The creature's name in the user's listed team of that name; "-" without the team.
std::string ListedCreature(const std::string& team, uint32_t creature)
{
    const UserTeamMan* teams = UserTeamMan::GetInstance();
    const UserTeam* found = teams != nullptr ? teams->FindTeam(UserMan::GetPrimaryUser(), team.c_str()) : nullptr;
    return found != nullptr ? static_cast<const char*>(found->GetDisplaySkurlName(creature)) : "-";
}

// The dialog when it is the system menu on show; null otherwise.
const cIP2_2DScene* ShownDialog(const cIP2_RFlowSystem* flow)
{
    const cIP2_2DScene* scene = flow != nullptr ? flow->GetCurrentSystemScene2D() : nullptr;
    const cIP2_RFlowBase* item = scene != nullptr ? scene->GetFlowScene() : nullptr;
    return item != nullptr && item->GetID() == kDialogScene ? scene : nullptr;
}

// A host finger on points of the scenes' units: down, a slide of some units, up.
class Finger
{
public:
    bool Busy() const { return m_touch != nullptr; }
    void Tap(float x, float y, float slide = 0.0f)
    {
        m_x = x, m_y = y, m_slide = slide, m_frame = 0;
        ViewController* controller = ViewController::GetPublished();
        m_touch = std::make_unique<host::UITouch>(controller->view(), ScreenFrameKit::ScenePoint(controller, x, y));
        controller->touchesBegan({m_touch.get()}, nullptr);
    }
    void Tap(const cIP2_2DScene* scene, const char* name)
    {
        if (const cIP2_2DP* item = scene != nullptr ? scene->GetItemByName(name) : nullptr)
            Tap(item->GetX(), item->GetY());
    }
    // Once a display frame while down: the slide on the second frame, the lift on the fourth.
    void Frame()
    {
        if (m_touch == nullptr)
            return;
        ViewController* controller = ViewController::GetPublished();
        ++m_frame;
        if (m_frame == 2 && m_slide != 0.0f)
        {
            m_touch->SetLocation(ScreenFrameKit::ScenePoint(controller, m_x, m_y - m_slide));
            controller->touchesMoved({m_touch.get()}, nullptr);
        }
        if (m_frame == 4)
        {
            controller->touchesEnded({m_touch.get()}, nullptr);
            m_touch.reset();
        }
    }

private:
    std::unique_ptr<host::UITouch> m_touch;
    float m_x = 0.0f, m_y = 0.0f, m_slide = 0.0f;
    uint32_t m_frame = 0;
};

struct NamingRead
{
    std::string team;
    std::string before, inDialog, afterOk, listedAfterSave;
    bool dialogUp = false, dialogDownAfterOk = false;
    NamingRunKit::Typing typing;
    std::vector<uint8_t> diskBefore, diskAfter;
};

class NamingProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        if (step == kDone)
            return;
        press.Frame();
        const cIP2_RFlowSystem* flow = shown.Frame();
        ++at;
        if (finger.Busy())
            return finger.Frame();
        if (shown.frames < kSettle || flow == nullptr)
            return;
        Step(flow, shown.name);
    }

    TitlePressKit::StartPress press;
    NamingRead read;

private:
    enum Steps
    {
        kMenu,
        kSetUp,
        kArrive,
        kDialog,
        kKeyboard,
        kOk,
        kClosed,
        kSaved,
        kDone
    };

    void Go(Steps next)
    {
        step = next;
        at = 0;
    }
    void Step(const cIP2_RFlowSystem* flow, const std::string& name)
    {
        const cIP2_2DScene* scene = flow->GetCurrentScene2D();
        if (step == kMenu && name == "MasterMenu")
            return finger.Tap(scene, "BTN_LocalMatch"), Go(kSetUp);
        if (step == kSetUp && name == "LocalSetUp")
            return finger.Tap(scene, "BTN_EditTeams"), Go(kArrive);
        if (step == kArrive && name == "TeamEditor")
        {
            read.team = EditedTeamName();
            read.before = ListedCreature(read.team, kSecondCreature);
            TapCreatureRow(scene, int32_t(kSecondCreature));
            return Go(kDialog);
        }
        if (step == kDialog && at >= kRest)
        {
            const cIP2_2DScene* dialog = ShownDialog(flow);
            if (dialog == nullptr)
                return at > 10 * kRest ? Go(kDone) : void();
            read.dialogUp = true;
            finger.Tap(dialog, "ENT_Text");
            return Go(kKeyboard);
        }
        if (step == kKeyboard && at >= kRest)
        {
            if (NamingRunKit::TypeOver(kName, &read.typing) || at > 10 * kRest)
                Go(kOk);
            return;
        }
        if (step == kOk && at >= kRest)
        {
            read.inDialog = read.typing.shownText;
            finger.Tap(ShownDialog(flow), "BTN_Ok");
            return Go(kClosed);
        }
        if (step == kClosed && at >= kRest && name == "TeamEditor")
        {
            if (const NUI_Cache* cache = NUI_Cache::GetInstance())
                read.afterOk = static_cast<const char*>(cache->EditedTeam.GetDisplaySkurlName(kSecondCreature));
            read.dialogDownAfterOk = ShownDialog(flow) == nullptr;
            read.diskBefore = NamingRunKit::ReadDisk();
            finger.Tap(scene, "BTN_Save");
            return Go(kSaved);
        }
        if (step == kSaved && at >= 3 * kRest)
        {
            read.listedAfterSave = ListedCreature(read.team, kSecondCreature);
            read.diskAfter = NamingRunKit::ReadDisk();
            Go(kDone);
            host::DisplayLink::Main().Stop();
        }
    }
    // The row's place in the list, and a slide within it: a tap that stays still picks the
    // list's highlighted row.
    void TapCreatureRow(const cIP2_2DScene* scene, int32_t row)
    {
        const auto* list = scene != nullptr ? dynamic_cast<const cIP2_2DList*>(scene->GetItemByName("LST_Creatures"))
                                            : nullptr;
        if (list == nullptr)
            return;
        const float h = float(list->GetRowHeight());
        const float y = list->GetY() + list->GetHeight() / 2.0f - h * (float(row) + 0.3f);
        finger.Tap(list->GetX(), y, h * 0.3f);
    }

    ScreenFrameKit::ShownScreen shown;
    Finger finger;
    Steps step = kMenu;
    uint32_t at = 0;
};

struct NamingRun : ProgramRunKit::StagedRun
{
    NamingProbe probe;
    std::vector<std::string> uiLog;
};

// A start that reads the edited team's second creature once the player is in.
class ReloadProbe : public MasterMenuReadProbe
{
public:
    ReloadProbe() : MasterMenuReadProbe(kSettle) {}

    // The team the naming start edited.
    const std::string* team = nullptr;
    std::string creature = "-";

private:
    void Read() override { creature = ListedCreature(*team, kSecondCreature); }
};

using ReloadRun = NamingRunKit::ReloadRunOf<ReloadProbe>;

struct NamingRuns
{
    NamingRuns() { reload.probe.team = &save.probe.read.team; }
    NamingRun save;
    ReloadRun reload;
};

// Both starts on a save folder of their own, once for the process.
const NamingRuns& NamingRunsOnce()
{
    static NamingRuns* runs = []
    {
        std::error_code ignored;
        std::filesystem::remove_all(PlayerSaveFolder(), ignored);
        auto* made = new NamingRuns;
        NamingRunKit::RunSaveThenReload(made, kFrameLimit, kFrameLimit);
        std::filesystem::remove_all(PlayerSaveFolder(), ignored);
        return made;
    }();
    return *runs;
}
} // namespace

// The creature row's pick brings the dialog up; the keyboard shows the creature's name, the typed
// name taken by OK closes the dialog and names the edited team's second creature.
TEST(AppCreatureNameTest, TheDialogNamesTheSecondCreatureFromTheHostKeyboard)
{
    const NamingRun& run = NamingRunsOnce().save;
    ASSERT_EQ(run.result, 0) << run.log;
    const NamingRead& r = run.probe.read;
    ASSERT_FALSE(r.team.empty()) << "the editor was never shown";
    ASSERT_TRUE(r.dialogUp);
    ASSERT_TRUE(r.typing.keyboardUp);
    EXPECT_EQ(r.typing.shownText, r.before) << "the keyboard opens on the creature's name";
    EXPECT_TRUE(r.typing.typed);
    EXPECT_EQ(r.afterOk, kName);
    EXPECT_TRUE(r.dialogDownAfterOk);
}

// The editor's save writes the name; a fresh start reads it back from the file.
TEST(AppCreatureNameTest, TheSavedNameIsReadBackByAFreshStart)
{
    const NamingRuns& runs = NamingRunsOnce();
    ASSERT_EQ(runs.save.result, 0) << runs.save.log;
    ASSERT_EQ(runs.reload.result, 0) << runs.reload.log;
    const NamingRead& r = runs.save.probe.read;
    EXPECT_EQ(r.listedAfterSave, kName);
    EXPECT_NE(r.diskAfter, r.diskBefore) << "the main file was written";
    EXPECT_EQ(runs.reload.diskBefore, r.diskAfter) << "the fresh start reads the file the save left";
    ASSERT_TRUE(runs.reload.probe.done);
    EXPECT_EQ(runs.reload.probe.creature, kName);
}
