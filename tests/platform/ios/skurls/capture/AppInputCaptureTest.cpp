// The control capture in the program on its shipped data, headless: once the legal screen
// stands a host pad is plugged in, the capture watches the twelve "GamePad%u" sources, and the
// pad's right trigger is pushed and let go; then, captured again, its left stick. Each is taken
// with the value the pad's source held: the trigger reaches the program as a button, the stick
// as an axis after the engine's dead zone. The engine clock moves one display frame each frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "HuxInput/InputService.h"
#include "Skurls/App/GameApp.h"
#include "Skurls/App/GameShell.h"
#include "Skurls/Flow/GameFlow.h"
#include "Skurls/Gui/FrontEnd/FeInputCapture.h"
#include "Skurls/Input/InputSource.h"
#include "Skurls/Input/InputTables.h"
#include "host/DisplayLink.h"
#include "host/GCController.h"
#include "ios/ViewController.h"
#include "platform/ios/skurls/ProgramRunKit.h"
#include "platform/ios/skurls/capture/LegalScreenKit.h"
#include "platform/ios/skurls/SteppedClockKit.h"

namespace
{
using SteppedClockKit::DisplayFrames;

// Frames here count from the one that found the legal screen. The sums give capture start 20, push
// 24, let go 30, second capture 36, stick out 38, stick back 44, end 54, so moving one constant
// shifts all the later ones.
constexpr uint32_t kPlugFrames = 20;
constexpr uint32_t kPushAt = kPlugFrames + 4;
constexpr uint32_t kLetGoAt = kPushAt + 6;
constexpr uint32_t kAgainAt = kLetGoAt + 6;
constexpr uint32_t kStickAt = kAgainAt + 2;
constexpr uint32_t kStickBackAt = kStickAt + 6;
constexpr uint32_t kEndAt = kStickBackAt + 10;
// Short of full travel, so a trigger passed on as an axis could not be mistaken for the 1.0 of a
// button.
constexpr float kPush = 0.7f;
constexpr float kStick = -0.7f;

// One capture's result as Keep copies it; the defaults stand if the run ends before Keep is
// reached.
struct Taken
{
    bool captured = false;
    std::string control;
    float value = 0.0f;
    // The strongest value the control's pad source held while the capture watched.
    float sourcePeak = 0.0f;
};

class CaptureProbe : public host::FrameSource
{
public:
    uint32_t GetPreferredFramesPerSecond() const override { return 60; }
    void OnDisplayFrame() override
    {
        // Counted ahead of the done check, so the clock keeps moving after Finish while the
        // program is quitting.
        ++DisplayFrames();
        ++frames;
        if (done)
            return;
        if (!legalShown)
        {
            FindLegal();
            return;
        }
        // The frame that finds the screen returns early, so the first value seen here is 1.
        const uint32_t since = frames - startFrame;
        if (since == kPlugFrames)
        {
            char name[16];
            // Every source is added, so the test does not depend on which slot the pad was given.
            for (uint32_t i = 0; i < FeInputCapture::kMaxSources; ++i)
            {
                std::snprintf(name, sizeof(name), "GamePad%u", i);
                capture.AddSource(name);
            }
            capture.Start();
            started = true;
        }
        if (since == kPushAt)
            pad->extendedGamepad()->rightTrigger()->setValue(kPush);
        if (since == kLetGoAt)
            pad->extendedGamepad()->rightTrigger()->setValue(0.0f);
        if (since == kAgainAt)
        {
            // The first result is kept before the capture is restarted. The trigger was let go six
            // frames earlier, and watching changes before this frame's ReadPeak, so the second
            // peak is built from LeftX alone.
            Keep(&trigger);
            capture.Stop();
            capture.Start();
            watching = "LeftX";
        }
        if (since == kStickAt)
            pad->extendedGamepad()->leftThumbstick()->SetValues(kStick, 0.0f);
        if (since == kStickBackAt)
            pad->extendedGamepad()->leftThumbstick()->SetValues(0.0f, 0.0f);
        // The peak is read before Update, so it includes the value the capture is about to look
        // at. Once the capture has ended neither runs, and the peak stays as it was.
        if (started && capture.IsCapturing())
        {
            ReadPeak();
            capture.Update();
        }
        // Comes after this frame's Update and one frame before Finish disconnects the pad.
        if (since == kEndAt - 1)
            Keep(&stick);
        if (since == kEndAt)
            Finish();
    }
    void Finish()
    {
        if (pad != nullptr)
            host::GCController::Disconnect(pad.get());
        if (GameApp* app = GameShell::Process().GetApplication())
            app->RequestQuit();
        done = true;
    }

    uint32_t frames = 0;
    uint32_t startFrame = 0;
    bool legalShown = false;
    bool started = false;
    bool done = false;
    std::shared_ptr<host::GCController> pad;
    FeInputCapture capture;
    // The control name ReadPeak looks up on each source; it has to match the control being moved.
    const char* watching = "RTrigger";
    float sourcePeak = 0.0f;
    Taken trigger;
    Taken stick;

private:
    void FindLegal()
    {
        if (!LegalScreenKit::IsLegalShown())
            return;
        legalShown = true;
        startFrame = frames;
        pad = host::GCController::Make("CapturePad", false, false, true);
        host::GCController::Connect(pad);
    }
    // Clears the peak after copying it, so the next capture starts from zero.
    void Keep(Taken* taken)
    {
        taken->captured = capture.HasCaptured();
        taken->control = capture.GetCapturedControl();
        taken->value = capture.GetCapturedValue();
        taken->sourcePeak = sourcePeak;
        sourcePeak = 0.0f;
    }
    void ReadPeak()
    {
        char name[16];
        for (uint32_t i = 0; i < FeInputCapture::kMaxSources; ++i)
        {
            std::snprintf(name, sizeof(name), "GamePad%u", i);
            const InputSource* source = FindInputSource(name);
            uint32_t index = 0;
            // The tests run left to right: the device is asked for the control only when the
            // source exists and is connected.
            if (source == nullptr || source->GetDeviceState() != InputSource::kDeviceState_Connected ||
                source->GetDevice()->FindControlIndex(watching, &index) != S_OK)
                continue;
            const float value = source->GetValue(index);
            // Compared by size but stored with its sign, so a stick pushed to the negative side
            // keeps a negative peak.
            if (std::fabs(value) > std::fabs(sourcePeak))
                sourcePeak = value;
        }
    }
};

struct CaptureRun : ProgramRunKit::StagedRun
{
    CaptureProbe probe;
};

CaptureRun& RunOnce()
{
    return SteppedClockKit::RunOnceOnShippedBundleWith<CaptureRun>(&host::GCController::DisconnectAll,
                                                                   &host::GCController::DisconnectAll, 900);
}
} // namespace

TEST(AppInputCaptureTest, APadTriggerPushedAndLetGoIsCapturedWithTheValueItsSourceHeld)
{
    CaptureRun& run = RunOnce();
    ASSERT_TRUE(run.probe.legalShown) << "the legal screen was shown";
    ASSERT_TRUE(run.probe.started);
    const Taken& t = run.probe.trigger;
    ASSERT_TRUE(t.captured) << "the trigger was not taken";
    EXPECT_EQ(t.control, "RTrigger");
    // Exact equality is meant: the captured value should be the source's own, not a rescaled one.
    // The raw push was 0.7, yet 1.0 is expected below.
    EXPECT_EQ(t.value, t.sourcePeak);
    EXPECT_EQ(t.value, 1.0f) << "a button to the program";
}

TEST(AppInputCaptureTest, AStickIsCapturedAfterTheEnginesDeadZone)
{
    CaptureRun& run = RunOnce();
    const Taken& s = run.probe.stick;
    ASSERT_TRUE(s.captured) << "the stick was not taken";
    // The probe never calls Stop after the second Start, so the capture must have ended by itself
    // on taking the stick.
    EXPECT_FALSE(run.probe.capture.IsCapturing());
    EXPECT_EQ(s.control, "LeftX");
    EXPECT_EQ(s.value, s.sourcePeak);
    EXPECT_EQ(s.value, InputService::ApplyDeadZone(kStick));
    // Without this, the check above would also pass if ApplyDeadZone handed -0.7 back unchanged.
    EXPECT_NE(s.value, kStick) << "the engine's dead zone applies";
}
