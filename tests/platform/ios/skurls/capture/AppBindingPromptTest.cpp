// The press-a-control prompt in the program on its shipped data: once the legal screen stands a
// host pad is plugged in, the prompt's shipped scene is opened through the scene callback the
// program registered, for an action of a working copy bound to that pad's "X"; the pad's "A" is pressed
// and let go, the prompt writes it and closes, and the apply field the data set names takes the
// copy into the player's bindings and asks for a save.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "HuxScript/Datum.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Screens/ControlBindingEditor.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "host/GCController.h"
#include "ios/ViewController.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SaveChainWatch.h"
#include "platform/ios/skurls/capture/LegalScreenKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "ui/Animation/cIP2_2DEvent.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Flow/cIP2_CallbackRecord.h"
#include "ui/Flow/cIP2_RFlowScene.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
using SteppedClockKit::DisplayFrames;

// Ages in frames, each built on the one before: the prompt opens at 30, the press falls at 34, the
// release at 40 and the read at 50. Moving an early one shifts all that follow and keeps the gaps.
constexpr uint32_t kPlugFrames = 20;
constexpr uint32_t kOpenAt = kPlugFrames + 10;
constexpr uint32_t kPressAt = kOpenAt + 4;
constexpr uint32_t kLetGoAt = kPressAt + 6;
constexpr uint32_t kReadAt = kLetGoAt + 10;
// Counted from the frame the legal screen was found, and tested only while the front-end cache is
// still absent.
constexpr uint32_t kGiveUpAt = 600;
constexpr uint32_t kSceneIndex = 28;
// The type number sits in the high 16 bits and the index in the low 16; the shift binds tighter
// than the or, so no brackets are needed.
constexpr uint32_t kApplyField = 12002u << 16 | 611u;

// The second argument is the phase: the probe passes 1 once after loading the scene, 2 on the
// frames up to the read, and 3 when it finishes.
typedef uint32_t (*SceneCallback)(cIP2_2DP*, uint32_t);

// Drives the whole scenario from the display callback, one stage at a time: wait for the legal
// screen, plug the pad in, wait for the cache, open the prompt, press, let go, read back, quit.
// Results stay in the public fields, which the test checks after the run.
class PromptProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++DisplayFrames();
        ++frames;
        // Frames that arrive after Finish must stop here, since host is null by then and the scene
        // has been released.
        if (done)
            return;
        if (!legalShown)
        {
            FindLegal();
            return;
        }
        // Gives the program 30 frames with the pad connected before a pad source is looked for.
        if (frames - startFrame < kOpenAt)
            return;
        // The front-end cache comes with the services after the legal screen.
        if (openFrame == 0)
        {
            if (NUI_Cache::GetInstance() != nullptr)
            {
                Open();
                // Set even when Open gave up; Finish has then set done, so the stages below are
                // not reached.
                openFrame = frames;
            }
            else if (frames - startFrame > kGiveUpAt)
                Finish();
            return;
        }
        // Puts the opening frame at 30 however long the cache took. If the prompt opened at frame
        // 500, frame 504 gives 504 - 500 + 30 = 34, the press.
        const uint32_t since = frames - openFrame + kOpenAt;
        // Runs before the button changes below, so a press set at 34 can first be met by the call
        // at 35. The last call is at 49; the read frame makes none.
        if (opened && since < kReadAt)
            scene(host, 2);
        if (since == kPressAt)
            pad->extendedGamepad()->buttonA()->setValue(1.0f);
        if (since == kLetGoAt)
            pad->extendedGamepad()->buttonA()->setValue(0.0f);
        if (since == kReadAt)
        {
            Read();
            Finish();
        }
    }
    void Finish()
    {
        // Phase 3 is sent only if phase 1 was, and before the scene is released below, because
        // host comes from that scene.
        if (opened)
            scene(host, 3);
        opened = false;
        host = nullptr;
        closeEvent = nullptr;
        shipped.reset();
        if (pad != nullptr)
            host::GCController::Disconnect(pad.get());
        if (GameApp* app = GameShell::Process().GetApplication())
            app->RequestQuit();
        done = true;
    }

    uint32_t frames = 0;
    uint32_t startFrame = 0;
    uint32_t openFrame = 0;
    bool legalShown = false;
    bool opened = false;
    bool done = false;
    std::shared_ptr<host::GCController> pad;
    // Read back.
    std::string padName;
    int32_t mode = -1;
    // stillSuspended starts true and the others false, so a run that stops before Read fails the
    // test's checks instead of passing on defaults.
    bool suspended = false, closed = false, stillSuspended = true, applyFound = false, shippedScene = false;
    std::string control, other;
    // A call made while the manager is idle that asks for a save leaves it running a chain.
    SaveChainWatch saveChains;
    uint32_t savesBefore = 0, savesAfter = 0;
    std::string saveState = "no save manager";

private:
    void FindLegal()
    {
        if (!LegalScreenKit::IsLegalShown())
            return;
        legalShown = true;
        startFrame = frames;
        pad = host::GCController::Make("PromptPad", false, false, true);
        host::GCController::Connect(pad);
    }
    // The copy bound to the connected pad, and the prompt opened on its first action.
    void Open()
    {
        char name[16];
        // Tries GamePad0 to GamePad11 and keeps the first connected source; the longest name, nine
        // characters, fits the buffer with its terminator.
        for (uint32_t i = 0; i < 12 && padName.empty(); ++i)
        {
            std::snprintf(name, sizeof(name), "GamePad%u", i);
            const InputSource* source = FindInputSource(name);
            if (source != nullptr && source->GetDeviceState() == InputSource::kDeviceState_Connected)
                padName = name;
        }
        NUI_Cache* cache = NUI_Cache::GetInstance();
        cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished();
        if (padName.empty() || cache == nullptr || ui == nullptr)
            return Finish();
        XID_TypeIDSystem::GetInstance();
        const cIP2_CallbackRecord* record =
            ui->GetCallbackRegistry().Find(uint32_t(g_XIDTypeNumbers.IP2CB_SCENE) << 16 | kSceneIndex);
        // The record holds an untyped callback, so SceneCallback must match the registered
        // function's real signature; the compiler can't check this cast.
        scene = record != nullptr ? reinterpret_cast<SceneCallback>(record->GetCallback()) : nullptr;
        if (scene == nullptr)
            return Finish();
        // SkipReplay starts on "A", the very control that will be pressed for DropCrate, so the
        // press has to produce a clash.
        const std::string copy = "Binder = { DropCrate = Get { Source = \"" + padName + "\"; Action = \"X\"; }"
                                 " SkipReplay = Get { Source = \"" + padName + "\"; Action = \"A\"; } }";
        cache->BindingsCopy = HuxScript::Datum::Load("copy", copy.data(), copy.data() + copy.size());
        cache->BindingDevice = 1;
        // The prompt's scene as the data set ships it, on the copy's first action.
        shipped = std::make_unique<cIP2_RFlowScene>();
        shipped->m_MenuFilename = "menus/controlbinding.json";
        // Each lookup from here on passes a null along, so a failure at any link ends as a null
        // closeEvent and shippedScene stays false.
        cIP2_2DScene* prompt = shipped->Load() ? shipped->GetScene() : nullptr;
        host = prompt != nullptr ? prompt->GetRoot() : nullptr;
        menu = prompt != nullptr ? prompt->GetItemByName("MNU_Master") : nullptr;
        const cIP2_2DEventSys* events = menu != nullptr ? menu->GetEventSystem() : nullptr;
        closeEvent = events != nullptr ? events->GetEvent(ControlBindingEditor::kCloseEvent) : nullptr;
        shippedScene = closeEvent != nullptr;
        if (host == nullptr || closeEvent == nullptr || !cache->BindingsCopy)
            return Finish();
        // Names the action to rebind and so goes before phase 1. prompt can't be null here, as
        // host was taken from it and has just been checked.
        prompt->SetContextID(uint32_t(g_XIDTypeNumbers.GAME_CONTROL_REMAP) << 16 | 1u);
        scene(host, 1);
        opened = true;
        // Read in the opening frame, before any press, to catch the prompt while it is listening.
        mode = ControlBindingEditor::Get().GetMode();
        suspended = ControlBindingEditor::Get().IsInputSuspended();
    }
    void Read()
    {
        NUI_Cache* cache = NUI_Cache::GetInstance();
        if (cache == nullptr || !cache->BindingsCopy)
            return;
        // Both texts are copied out before the fix below overwrites SkipReplay, so the test still
        // sees what the prompt itself wrote.
        const HuxScript::Datum* action = cache->BindingsCopy->Find("DropCrate.Action");
        const HuxScript::Datum* taken = cache->BindingsCopy->Find("SkipReplay.Action");
        control = action != nullptr ? action->GetValueText() : "<none>";
        other = taken != nullptr ? taken->GetValueText() : "<none>";
        closed = closeEvent != nullptr && closeEvent->m_active;
        stillSuspended = ControlBindingEditor::Get().IsInputSuspended();
        // The clash left SkipReplay without a control: the copy is complete once it has one.
        if (HuxScript::Datum* fix = cache->BindingsCopy->Find("SkipReplay.Action"))
            fix->SetValue("B");
        const cNDS_Field* field = cIP2_2DSystem::GetPublished()->GetNDS().GetField(kApplyField);
        applyFound = field != nullptr;
        if (field == nullptr)
            return;
        // Looked at right before the apply, so that saves made earlier in the run don't count
        // towards the difference.
        savesBefore = saveChains.Look();
        if (const SaveGameMan* saves = SaveGameMan::GetInstance())
            saveState = std::string(saves->GetStateName()) + (saves->IsSaveWaiting() ? " waiting" : "") + " gamers " +
                        std::to_string(SaveData::GetGamerCount());
        cNDS_FieldRequest request;
        // Marks the request as a write; the field's callback is then called directly, with no
        // control on screen involved.
        request.m_bSet = true;
        request.m_pItem = host;
        field->GetCallback()(&request);
        savesAfter = saveChains.Look();
    }

    SceneCallback scene = nullptr;
    std::unique_ptr<cIP2_RFlowScene> shipped;
    // Shares its name with the host namespace, yet host::GCController still resolves in these
    // methods: a name before :: is looked up only among namespaces, types and templates.
    cIP2_2DP* host = nullptr;
    cIP2_2DP* menu = nullptr;
    cIP2_2DEvent* closeEvent = nullptr;
};

struct PromptRun : ProgramRunKit::StagedRun
{
    PromptProbe probe;
};

PromptRun& RunOnce()
{
    return SteppedClockKit::RunOnceOnShippedBundleWith<PromptRun>(&host::GCController::DisconnectAll,
                                                                  &host::GCController::DisconnectAll, 900);
}
} // namespace

// The assertions follow the order of the stages, so the first one to fail tells how far the run
// got.
TEST(AppBindingPromptTest, AHostPadPressRebindsTheActionClearsTheClashAndApplyTakesTheCopy)
{
    PromptRun& run = RunOnce();
    ASSERT_TRUE(run.probe.legalShown) << "the legal screen was shown";
    ASSERT_FALSE(run.probe.padName.empty()) << "the host pad reached a pad source";
    ASSERT_TRUE(run.probe.shippedScene) << "the data set's prompt scene, with its master item's close event";
    EXPECT_EQ(run.probe.mode, ControlBindingEditor::kMode_Plain);
    EXPECT_TRUE(run.probe.suspended) << "the prompt holds the users' input while it listens";
    EXPECT_EQ(run.probe.control, "A");
    // Pressing "A" for DropCrate takes it from SkipReplay, whose action is left with this marker
    // in place of a control.
    EXPECT_EQ(run.probe.other, "DUPLICATE");
    EXPECT_TRUE(run.probe.closed);
    EXPECT_FALSE(run.probe.stillSuspended);
    ASSERT_TRUE(run.probe.applyFound) << "the data set names the apply field";
    EXPECT_EQ(run.probe.savesAfter, run.probe.savesBefore + 1) << run.probe.saveState;
}
