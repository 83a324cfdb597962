// The control layout editor in the running program on the shipped bundle: the scene callback and
// the accept field as the program registered them, the touches sent to the view as the phone
// sends them. A finger lands where the editor's "A" button is put, drags it, and the accept
// field stores the moved, grid-snapped place in the live pad layout in layout units.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Gui/TouchTracker.h"
#include "Skurls/Input/PrimaryGamer.h"
#include "Skurls/Input/RawInputTranslator.h"
#include "Skurls/Input/VirtualDPadSettings.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Screens/ControlLayoutEditor.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "host/DisplayLink.h"
#include "host/UITouch.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/SaveChainWatch.h"
#include "platform/ios/skurls/SteppedClockKit.h"
#include "ui/DataBinding/cNDS_CallbackData.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Flow/cIP2_CallbackRecord.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Items/cIP2_2DSystem.h"
#include "ui/Widgets/cIP2_2DPoly.h"

namespace
{
constexpr int kFrameLimit = 900;
constexpr uint32_t kAcceptField = 12002u << 16 | 735u;
constexpr uint32_t kSceneIndex = 39;
constexpr float kGrid = 10.0f; // the shipped "AdjustmentGridSize"

typedef uint32_t (*SceneCallback)(cIP2_2DP*, uint32_t);

class EditorProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        ++SteppedClockKit::DisplayFrames();
        if (done)
            return;
        if (start == 0)
        {
            if (Ready() && ++readyFrames > 30)
                start = SteppedClockKit::DisplayFrames();
            return;
        }
        Step(static_cast<uint32_t>(SteppedClockKit::DisplayFrames() - start));
    }

    // Read back.
    bool reached = false, sceneFound = false, fieldFound = false;
    float landed[2] = {NAN, NAN}, held[2] = {NAN, NAN}, placed[2] = {NAN, NAN}, expected[2] = {NAN, NAN};
    float savedX = NAN, savedY = NAN, screenScaleX = NAN;
    int32_t selected = -2;
    // A call made while the manager is idle that asks for a save leaves it running a chain.
    SaveChainWatch saveChains;
    uint32_t savesBefore = 0, savesAfter = 0;
    bool saveDataHeld = false;
    float saveDataX = NAN;
    bool done = false;

private:
    bool Ready()
    {
        cIP2_2DSystem* ui = cIP2_2DSystem::GetPublished();
        controller = ViewController::GetPublished();
        if (ui == nullptr || !ui->IsInitialised() || controller == nullptr || RawInputTranslator::GetInstance() == nullptr)
            return false;
        XID_TypeIDSystem::GetInstance();
        const cIP2_CallbackRecord* record =
            ui->GetCallbackRegistry().Find(uint32_t(g_XIDTypeNumbers.IP2CB_SCENE) << 16 | kSceneIndex);
        scene = record != nullptr ? reinterpret_cast<SceneCallback>(record->GetCallback()) : nullptr;
        field = ui->GetNDS().GetField(kAcceptField);
        sceneFound = scene != nullptr;
        fieldFound = field != nullptr;
        return sceneFound && fieldFound;
    }
    // A point of the view as a share of its size.
    host::CGPoint At(double x, double y) const
    {
        const host::CGRect bounds = controller->view()->bounds();
        return host::CGPoint{bounds.size.width * x, bounds.size.height * y};
    }
    bool ReadFinger(float out[2]) const
    {
        TouchTracker* tracker = RawInputTranslator::GetInstance()->GetTouchTracker();
        const TouchTracker::Touch* touch = tracker->GetFirstTouch();
        if (touch == nullptr)
            return false;
        tracker->GetUiPosition(*touch, &out[0], &out[1]);
        return true;
    }
    void Step(uint32_t at)
    {
        ControlLayoutEditor& editor = ControlLayoutEditor::Get();
        if (at >= 8 && at < 22 && host != nullptr)
            scene(host, 2);
        switch (at)
        {
        case 1: // a finger where the button will be, to learn where the program puts it
            finger = std::make_unique<host::UITouch>(controller->view(), At(0.5, 0.3));
            controller->touchesBegan({finger.get()}, nullptr);
            break;
        case 4:
            ReadFinger(landed);
            controller->touchesEnded({finger.get()}, nullptr);
            finger.reset();
            break;
        case 6:
        {
            // "A" stored there, and the editor's scene entered.
            owned.Initialise(0);
            host = owned.CreateItem(cIP2_2DPoly::kType, 2, 0);
            if (host == nullptr)
                return Finish();
            scene(host, 1);
            screenScaleX = editor.GetScreenScale().x;
            const XVector2f scale = editor.GetScreenScale();
            GetVirtualDPadSettings().entries[kVDPad_A] = {landed[0] / scale.x, landed[1] / scale.y, 1.0f};
            scene(host, 1);
            break;
        }
        case 8:
            finger = std::make_unique<host::UITouch>(controller->view(), At(0.5, 0.3));
            controller->touchesBegan({finger.get()}, nullptr);
            break;
        case 12:
            selected = editor.GetSelectedIndex();
            finger->SetLocation(At(0.56, 0.37));
            controller->touchesMoved({finger.get()}, nullptr);
            break;
        case 16:
        {
            // The button started under the finger: its centre follows the finger, snapped.
            ReadFinger(held);
            for (int i = 0; i < 2; ++i)
                expected[i] = std::floor(held[i] / kGrid + 0.5f) * kGrid;
            placed[0] = editor.GetButton(kVDPad_A).position.x;
            placed[1] = editor.GetButton(kVDPad_A).position.y;
            controller->touchesEnded({finger.get()}, nullptr);
            finger.reset();
            break;
        }
        case 24:
        {
            savesBefore = saveChains.Look();
            cNDS_FieldRequest request;
            request.m_bSet = true;
            field->GetCallback()(&request);
            savesAfter = saveChains.Look();
            savedX = GetVirtualDPadSettings().entries[kVDPad_A].x;
            savedY = GetVirtualDPadSettings().entries[kVDPad_A].y;
            uint64_t gamer = 0;
            if (PrimaryGamerCode(&gamer))
            {
                HuxPtr<HuxScript::Datum> main = SaveData::GetMainData(gamer);
                const HuxScript::Datum* layout = main ? HuxScript::GetDatum(main, kVirtualDPadSettingsKey) : nullptr;
                const HuxScript::Datum* a = layout != nullptr && layout->GetChildCount() > kVDPad_A
                                                ? layout->GetChild(kVDPad_A)->Find("x")
                                                : nullptr;
                saveDataHeld = a != nullptr && HuxScript::ToNumber(a, &saveDataX) >= 0;
            }
            reached = true;
            Finish();
            break;
        }
        default:
            break;
        }
    }
    void Finish()
    {
        done = true;
        host = nullptr;
        owned.Clear();
        ControlLayoutEditor::Get().Clear();
        host::DisplayLink::Main().Stop();
    }

    ViewController* controller = nullptr;
    SceneCallback scene = nullptr;
    const cNDS_Field* field = nullptr;
    cIP2_2DScene owned;
    cIP2_2DP* host = nullptr;
    std::unique_ptr<host::UITouch> finger;
    uint64_t start = 0;
    int readyFrames = 0;
};

struct EditorRun : ProgramRunKit::StagedRun
{
    EditorProbe probe;
};

EditorRun& EditorProgram()
{
    static EditorRun* run = []
    {
        auto* made = new EditorRun;
        SteppedClockKit::DisplayFrames() = 0;
        SteppedClockKit::RunOnShippedBundle(&made->probe, kFrameLimit, made);
        return made;
    }();
    return *run;
}
} // namespace

TEST(AppControlLayoutEditorTest, AHostDragOfAMovesItOnTheGridAndTheAcceptFieldStoresIt)
{
    EditorRun& run = EditorProgram();
    ASSERT_EQ(run.result, 0) << run.nslog;
    ASSERT_TRUE(run.probe.sceneFound) << "the program registers the editor's scene callback";
    ASSERT_TRUE(run.probe.fieldFound) << "the data set names the accept field";
    ASSERT_TRUE(run.probe.reached);
    ASSERT_TRUE(std::isfinite(run.probe.landed[0]) && std::isfinite(run.probe.held[0]));
    EXPECT_EQ(run.probe.selected, static_cast<int32_t>(kVDPad_A)) << "the finger landed on A";
    EXPECT_EQ(run.probe.placed[0], run.probe.expected[0]);
    EXPECT_EQ(run.probe.placed[1], run.probe.expected[1]);
    EXPECT_NE(run.probe.placed[0], run.probe.landed[0]) << "the drag moved it";
    // In layout units, the screen's scale taken out.
    EXPECT_FLOAT_EQ(run.probe.savedX, run.probe.placed[0] / run.probe.screenScaleX);
    EXPECT_EQ(run.probe.savesAfter, run.probe.savesBefore + (run.probe.saveDataHeld ? 1u : 0u));
    if (run.probe.saveDataHeld)
    {
        EXPECT_FLOAT_EQ(run.probe.saveDataX, run.probe.savedX);
    }
}
