// The controls screen in the running program on the shipped bundle, with a host game pad
// plugged in, reached as a player reaches it: start pressed on the title, the master menu's
// options, the options' controls (which starts a working copy of the player's saved bindings).
// Host taps choose the game pad in the device list and then the camera's horizontal axis in the
// list of actions, which opens the press-a-control prompt for it; the pad's right stick pushed
// up and let go binds that axis there and takes it from the vertical one, and the prompt closes
// back to the list. The vertical axis is then given the horizontal stick the same way, apply
// stores the copy in the player's bindings and profile (a save asked for), and back leads to
// the options with a fresh copy that holds what was applied.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/InputBinder.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Screens/ControlBindingEditor.h"
#include "host/GCController.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SaveChainWatch.h"
#include "platform/ios/skurls/ScreenTouchKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "platform/ios/skurls/TitlePressKit.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DList.h"

namespace
{
constexpr int kFrameLimit = 3000;
// Frames a screen is on show before it is touched: its scene loaded, entered and its lists built.
constexpr uint32_t kSettle = 30;
// Frames the stick is held pushed, and the frames a step may take before the run gives up.
constexpr uint32_t kPushFrames = 6, kStepLimit = 240;

std::shared_ptr<host::GCController>& Pad()
{
    static std::shared_ptr<host::GCController> pad = host::GCController::Make("RemapPad", false, false, true);
    return pad;
}

// The working copy's action the list's entry names, or "".
std::string ActionOf(uint32_t entry)
{
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    const uint32_t index = entry & 0xFFFFu;
    if (cache == nullptr || !cache->BindingsCopy || index == 0 || index > cache->BindingsCopy->GetChildCount())
        return "";
    return cache->BindingsCopy->GetChild(index - 1)->GetNameText();
}

// The pad control an axis action of a binder datum reads, or "<none>".
std::string AxisControl(const HuxScript::Datum* binder, const char* action)
{
    const HuxScript::Datum* control =
        binder != nullptr ? binder->Find((std::string(action) + ".Mapper.Action").c_str()) : nullptr;
    return control != nullptr ? control->GetValueText() : "<none>";
}

class RemapProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        ++frames;
        if (done)
            return;
        saveChains.Look();
        press.Frame();
        Step();
    }
    void Finish()
    {
        touch.Up();
        press.Release();
        done = true;
        // The program ends as it does for the player, its front end's cache and copy with it.
        if (GameApp* app = GameShell::Process().GetApplication())
            app->RequestQuit();
    }

    TitlePressKit::StartPress press;
    ScreenTouchKit::Finger touch;
    uint32_t frames = 0;
    bool done = false;
    // Read back.
    bool copyMade = false, applied = false, backAtOptions = false;
    int32_t deviceRows = -1;
    uint32_t device = 99;
    // Each prompt: the action its row named, the mode it opened in, and after it closed the two
    // axes' controls in the working copy.
    struct Prompt
    {
        std::string action;
        int32_t mode = -1;
        std::string horizontal, vertical;
    } prompts[2];
    uint32_t promptsDone = 0;
    std::string savedHorizontal, savedVertical, liveHorizontal, freshHorizontal;
    SaveChainWatch saveChains;
    uint32_t savesBefore = 0, savesAfter = 0;
    std::string trace;

private:
    enum class Stage
    {
        kMenu,
        kOptions,
        kDevice,
        kRow,
        kPrompt,
        kReturn,
        kApply,
        kBack,
    };

    cIP2_2DList* List(const char* name) const
    {
        cIP2_2DScene* scene = ScreenTouchKit::ShownScene();
        return scene != nullptr ? dynamic_cast<cIP2_2DList*>(scene->GetItemByName(name)) : nullptr;
    }
    // A tap on the list's row showing the entry that passes the test; false when none shows.
    template <class Pick> bool TapRow(cIP2_2DList* list, Pick pick)
    {
        for (int32_t row = 0; list != nullptr && row < list->GetRowItemCount(); ++row)
        {
            const cIP2_2DP* item = list->GetRowItem(row);
            if (item != nullptr && pick(list->GetTopIndex() + row, list->GetEntry(list->GetTopIndex() + row)))
            {
                m_tapX = item->GetFinalPos()[0];
                m_tapY = item->GetFinalPos()[1];
                return true;
            }
        }
        return false;
    }
    void Fail(const std::string& why)
    {
        trace += why + " (at " + ScreenTouchKit::Shown() + ")";
        Finish();
    }
    void ReadAxes(Prompt* prompt) const
    {
        const NUI_Cache* cache = NUI_Cache::GetInstance();
        const HuxScript::Datum* copy = cache != nullptr ? cache->BindingsCopy.Get() : nullptr;
        prompt->horizontal = AxisControl(copy, "CameraAxisX");
        prompt->vertical = AxisControl(copy, "CameraAxisY");
    }

    void Step()
    {
        const uint32_t now = frames;
        switch (m_stage)
        {
        case Stage::kMenu:
            if (press.SignedIn() && touch.OnShow("MasterMenu") >= kSettle &&
                !touch.Tap("BTN_Options", kSettle, touch.Since()))
                return Fail("no options entry");
            if (touch.OnShow("Options") > 0)
                m_stage = Stage::kOptions;
            return;
        case Stage::kOptions:
            if (touch.OnShow("Options") >= kSettle && !touch.Tap("BTN_Controls", kSettle, touch.Since()))
                return Fail("no controls entry");
            if (touch.OnShow("ControlRemap") > 0)
            {
                m_stage = Stage::kDevice;
                m_at = 0;
            }
            return;
        case Stage::kDevice:
        {
            if (touch.OnShow("ControlRemap") < kSettle)
                return;
            cIP2_2DList* devices = List("LST_Devices");
            if (m_at == 0)
            {
                const NUI_Cache* cache = NUI_Cache::GetInstance();
                copyMade = cache != nullptr && cache->BindingsCopy && cache->BindingsCopy->GetChildCount() > 0;
                deviceRows = devices != nullptr ? devices->GetEntryCount() : -1;
                // The second device row: the game pad.
                if (!TapRow(devices, [](int32_t index, uint32_t) { return index == 1; }))
                    return Fail("no game pad row");
                m_at = now + 1;
            }
            touch.TapRowAt(m_tapX, m_tapY, m_at, now);
            if (now == m_at + 10)
            {
                const NUI_Cache* cache = NUI_Cache::GetInstance();
                device = cache != nullptr ? cache->BindingDevice : 99;
                m_stage = Stage::kRow;
                m_at = 0;
            }
            return;
        }
        case Stage::kRow:
        {
            Prompt& prompt = prompts[promptsDone];
            const char* wanted = promptsDone == 0 ? "CameraAxisX" : "CameraAxisY";
            if (m_at == 0)
            {
                if (!TapRow(List("LST_Actions"), [&](int32_t, uint32_t entry) { return ActionOf(entry) == wanted; }))
                    return Fail(std::string("no row for ") + wanted);
                prompt.action = wanted;
                m_at = now + 1;
            }
            touch.TapRowAt(m_tapX, m_tapY, m_at, now);
            if (touch.OnShow("ControlBinding") > 0)
            {
                m_stage = Stage::kPrompt;
                m_at = 0;
            }
            else if (now > m_at + kStepLimit)
                Fail("the row opened no prompt");
            return;
        }
        case Stage::kPrompt:
        {
            // The horizontal axis takes the stick pushed up, the vertical one the stick pushed
            // right.
            host::GCControllerAxisInput* axis = promptsDone == 0 ? Pad()->extendedGamepad()->rightThumbstick()->yAxis()
                                                           : Pad()->extendedGamepad()->rightThumbstick()->xAxis();
            const uint32_t since = touch.OnShow("ControlBinding");
            if (since == kSettle)
                prompts[promptsDone].mode = ControlBindingEditor::Get().GetMode();
            if (since == kSettle + 1)
                axis->setValue(1.0f);
            if (since == kSettle + 1 + kPushFrames)
                axis->setValue(0.0f);
            if (since == 0 && touch.OnShow("ControlRemap") > 0)
            {
                ReadAxes(&prompts[promptsDone]);
                ++promptsDone;
                m_stage = promptsDone < 2 ? Stage::kReturn : Stage::kApply;
                m_at = 0;
            }
            else if (since > kStepLimit)
                Fail("the prompt never closed, its mode " + std::to_string(prompts[promptsDone].mode));
            return;
        }
        case Stage::kReturn:
            if (touch.OnShow("ControlRemap") >= kSettle)
                m_stage = Stage::kRow;
            return;
        case Stage::kApply:
            if (touch.OnShow("ControlRemap") < kSettle)
                return;
            if (m_at == 0)
            {
                savesBefore = saveChains.Look();
                m_at = now + 1;
            }
            if (!touch.Tap("BTN_Apply", m_at, now))
                return Fail("no apply button");
            if (now == m_at + 10)
            {
                ReadApplied();
                m_stage = Stage::kBack;
                m_at = now + 1;
            }
            return;
        case Stage::kBack:
            if (!backAtOptions && !touch.Tap("BTN_Back", m_at, now) && touch.OnShow("Options") == 0)
                return Fail("no back button");
            if (touch.OnShow("Options") > 0)
            {
                backAtOptions = true;
                const NUI_Cache* cache = NUI_Cache::GetInstance();
                freshHorizontal = AxisControl(cache != nullptr ? cache->BindingsCopy.Get() : nullptr, "CameraAxisX");
                return Finish();
            }
            if (now > m_at + kStepLimit)
                Fail("back never reached the options");
            return;
        }
    }
    void ReadApplied()
    {
        savesAfter = saveChains.Look();
        const uint32_t primary = UserMan::GetPrimaryUser();
        HuxPtr<HuxScript::Datum> saved = SaveData::GetSiblingBinder(UserMan::GetUserGamerSibling(primary));
        applied = saved != nullptr;
        savedHorizontal = AxisControl(saved.Get(), "CameraAxisX");
        savedVertical = AxisControl(saved.Get(), "CameraAxisY");
        const InputBinder* binder = UserMan::GetUserBinder(primary);
        HuxPtr<HuxScript::Datum> live = binder != nullptr ? binder->Save() : HuxPtr<HuxScript::Datum>();
        liveHorizontal = AxisControl(live.Get(), "CameraAxisX");
    }

    Stage m_stage = Stage::kMenu;
    uint32_t m_at = 0;
    float m_tapX = 0.0f, m_tapY = 0.0f;
};

struct RemapRun : ProgramRunKit::StagedRun
{
    RemapProbe probe;
};

RemapRun& RemapProgram()
{
    return SteppedClockKit::RunOnceOnShippedBundleWith<RemapRun>([] { host::GCController::Connect(Pad()); },
                                                                 &host::GCController::DisconnectAll, kFrameLimit);
}
} // namespace

TEST(AppControlRemapTest, TheOptionsLeadToTheControlsWithACopyAndThePadAmongTheDevices)
{
    RemapRun& run = RemapProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const RemapProbe& probe = run.probe;
    ASSERT_TRUE(probe.press.SignedIn());
    const std::vector<std::string>& reached = probe.touch.reached;
    EXPECT_NE(std::find(reached.begin(), reached.end(), "ControlRemap"), reached.end()) << probe.trace;
    EXPECT_TRUE(probe.copyMade) << "entering made a working copy of the saved bindings";
    EXPECT_EQ(probe.deviceRows, 2) << "the keyboard and the plugged-in pad";
    EXPECT_EQ(probe.device, 1u) << "the game pad row was chosen";
}

// Each row opened the prompt for its action; the stick bound it there, took it from the other
// axis, and the prompt closed back to the list.
TEST(AppControlRemapTest, ARowOpensThePromptWhereAStickPushBindsItsActionAndClearsTheClash)
{
    RemapRun& run = RemapProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const RemapProbe& probe = run.probe;
    ASSERT_EQ(probe.promptsDone, 2u) << probe.trace;
    const struct
    {
        const char* action;
        const char* horizontal;
        const char* vertical;
    } expected[] = {{"CameraAxisX", "RightY", "DUPLICATE"}, {"CameraAxisY", "RightY", "RightX"}};
    for (uint32_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(expected[i].action);
        EXPECT_EQ(probe.prompts[i].action, expected[i].action);
        EXPECT_EQ(probe.prompts[i].mode, ControlBindingEditor::kMode_FullAxis);
        EXPECT_EQ(probe.prompts[i].horizontal, expected[i].horizontal);
        EXPECT_EQ(probe.prompts[i].vertical, expected[i].vertical);
    }
}

// Apply took the copy into the player's live bindings and profile and asked for a save; back
// started a fresh copy from what was saved.
TEST(AppControlRemapTest, ApplyStoresTheBindingsInThePlayersProfileAndBackLeadsToTheOptions)
{
    RemapRun& run = RemapProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    const RemapProbe& probe = run.probe;
    ASSERT_TRUE(probe.applied) << probe.trace;
    EXPECT_EQ(probe.savedHorizontal, "RightY");
    EXPECT_EQ(probe.savedVertical, "RightX");
    EXPECT_EQ(probe.liveHorizontal, "RightY");
    EXPECT_EQ(probe.savesAfter, probe.savesBefore + 1u);
    EXPECT_TRUE(probe.backAtOptions) << probe.trace;
    EXPECT_EQ(probe.freshHorizontal, "RightY");
}
