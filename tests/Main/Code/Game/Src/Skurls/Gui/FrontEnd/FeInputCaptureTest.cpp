// The binding screen's capture over pad sources of the test's own: runs of values on a control
// as a table (captured or not, and with what), two releases in one update, a pad that drops out
// or comes back with fewer controls, sources missing at the start and a thirteenth source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Input/InputTestKit.h"
#include "Skurls/Gui/FrontEnd/FeInputCapture.h"

namespace
{
using InputTestKit::AddSource;
using InputTestKit::BootedInput;
using InputTestKit::MakeDevice;

// Drives a capture by hand: each test sets values on registered sources, calls Update and checks
// what was taken. A control is captured when it is pushed far enough and then comes back to rest,
// so one press needs at least two updates, one that sees the push and one that sees the release.
// The fixture keeps one connected source, GamePad3, over a three-control device, and the tests
// name it to the capture before Start. Sources are registered outside the fixture, so whatever a
// test adds must be removed again.
class FeInputCaptureTest : public BootedInput
{
protected:
    void SetUp() override
    {
        BootedInput::SetUp();
        pad = MakeDevice("TestPad", {{"A", 0}, {"LeftX", 1}, {"RightTrigger", 2}});
        source = AddSource("GamePad3", pad);
        source->SetDeviceState(InputSource::kDeviceState_Connected);
    }
    void TearDown() override
    {
        // The source leaves the registry and both references are dropped before the base class
        // tears the input down.
        if (source)
            RemoveInputSource(source);
        source.Reset();
        pad.Reset();
        BootedInput::TearDown();
    }
    // One update a value.
    void Run(FeInputCapture& capture, uint32_t control, const std::vector<float>& values)
    {
        for (float v : values)
        {
            source->SetValue(control, v);
            // A capture ends itself on the release, so values left in the run after that are set
            // but no longer fed to it.
            if (capture.IsCapturing())
                capture.Update();
        }
    }

    HuxPtr<InputDevice> pad;
    HuxPtr<InputSource> source;
};

TEST_F(FeInputCaptureTest, RunsOfValuesAsATable)
{
    struct Case
    {
        const char* what;
        uint32_t control;
        std::vector<float> values;
        bool captured;
        const char* name;
        float value;
    };
    // The value reported is the last one pushed before the release, sign included: -0.9, -0.5, 0
    // gives -0.5, not the furthest push. A push of 0.3 is too light while 0.5 counts, and -0.1 is
    // not yet rest.
    const Case cases[] = {
        {"a light push", 2, {0.0f, 0.3f, 0.0f}, false, "", 0.0f},
        {"a trigger half way", 2, {0.0f, 0.5f, 0.0f}, true, "RightTrigger", 0.5f},
        {"a stick pushed left", 1, {0.0f, -0.9f, 0.0f}, true, "LeftX", -0.9f},
        {"a stick eased back", 1, {0.0f, -0.9f, -0.5f, 0.0f}, true, "LeftX", -0.5f},
        {"a stick that never comes to rest", 1, {-0.9f, -0.2f, -0.1f}, false, "", 0.0f},
        {"a button", 0, {1.0f, 0.0f}, true, "A", 1.0f},
    };
    for (const Case& c : cases)
    {
        FeInputCapture capture;
        capture.AddSource("GamePad3");
        capture.Start();
        // Shows that Start found the source; without it the rows that expect no capture could pass
        // with nothing being read.
        ASSERT_EQ(capture.GetControlCount(0), 3) << c.what;
        Run(capture, c.control, c.values);
        EXPECT_EQ(capture.HasCaptured(), c.captured) << c.what;
        EXPECT_EQ(capture.IsCapturing(), !c.captured) << c.what;
        EXPECT_EQ(capture.GetCapturedControl(), c.name) << c.what;
        EXPECT_EQ(capture.GetCapturedValue(), c.value) << c.what;
        // The never-resting row leaves its stick at -0.1, so values are cleared for the next row
        // to begin at rest.
        source->Clear();
    }
}

TEST_F(FeInputCaptureTest, OfTwoReleasesInOneUpdateTheLaterWins)
{
    HuxPtr<InputSource> second = AddSource("GamePad7", pad);
    second->SetDeviceState(InputSource::kDeviceState_Connected);
    FeInputCapture capture;
    capture.AddSource("GamePad3");
    capture.AddSource("GamePad7");
    capture.Start();
    source->SetValue(2, 0.8f);
    source->SetValue(0, 1.0f);
    // 0.6 differs from the first pad's 1.0 on the same control, so the value tells which source
    // won when the name cannot.
    second->SetValue(0, 0.6f);
    capture.Update();
    source->SetValue(2, 0.0f);
    source->SetValue(0, 0.0f);
    second->SetValue(0, 0.0f);
    capture.Update();
    EXPECT_EQ(capture.GetCapturedControl(), "A");
    EXPECT_EQ(capture.GetCapturedValue(), 0.6f) << "the second source's";
    RemoveInputSource(second);
}

TEST_F(FeInputCaptureTest, APadThatDropsOutForgetsItsPress)
{
    FeInputCapture capture;
    capture.AddSource("GamePad3");
    capture.Start();
    Run(capture, 2, {0.0f, 0.9f});
    source->SetDeviceState(InputSource::kDeviceState_Unknown);
    // This update has to run while the pad is away, as it is where the press is dropped; the 0
    // after the reconnection then has no push to release.
    capture.Update();
    source->SetDeviceState(InputSource::kDeviceState_Connected);
    Run(capture, 2, {0.0f});
    EXPECT_FALSE(capture.HasCaptured());
    EXPECT_TRUE(capture.IsCapturing());
}

// The same name comes back over a device with one control: the trigger pushed before is past
// its end and reads no value of its own.
TEST_F(FeInputCaptureTest, APadBackWithFewerControlsIsReadNoFurtherThanItHas)
{
    FeInputCapture capture;
    capture.AddSource("GamePad3");
    capture.Start();
    Run(capture, 2, {0.0f, 0.9f});
    RemoveInputSource(source);
    HuxPtr<InputDevice> small = MakeDevice("SmallPad", {{"A", 0}});
    // Kept in the fixture's member so that TearDown removes the replacement; the old source is
    // already gone.
    source = AddSource("GamePad3", small);
    source->SetDeviceState(InputSource::kDeviceState_Connected);
    // Control 2 no longer exists here, and its absence must not pass for a return to rest, which
    // would capture the trigger.
    capture.Update();
    EXPECT_FALSE(capture.HasCaptured()) << capture.GetCapturedControl();
    EXPECT_TRUE(capture.IsCapturing());
    Run(capture, 0, {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(capture.GetCapturedControl(), "A");
}

TEST_F(FeInputCaptureTest, ASourceMissingAtTheStartIsSkippedEvenWhenItComesLater)
{
    FeInputCapture capture;
    capture.AddSource("GamePad9");
    capture.AddSource("GamePad3");
    capture.Start();
    // The missing source keeps its place in the list with no controls, so GamePad3 stays at index
    // 1.
    EXPECT_EQ(capture.GetControlCount(0), 0);
    HuxPtr<InputSource> late = AddSource("GamePad9", pad);
    late->SetDeviceState(InputSource::kDeviceState_Connected);
    late->SetValue(0, 1.0f);
    capture.Update();
    late->SetValue(0, 0.0f);
    capture.Update();
    EXPECT_FALSE(capture.HasCaptured());
    RemoveInputSource(late);
}

TEST_F(FeInputCaptureTest, AThirteenthSourceIsRefusedAndStopAndClearStartOver)
{
    FeInputCapture capture;
    char name[16];
    for (uint32_t i = 0; i < 12; ++i)
    {
        std::snprintf(name, sizeof(name), "GamePad%u", i);
        EXPECT_TRUE(capture.AddSource(name));
    }
    EXPECT_FALSE(capture.AddSource("Keyboard"));
    EXPECT_EQ(capture.GetSourceCount(), 12u);
    EXPECT_EQ(capture.GetSourceName(11), "GamePad11");
    capture.Start();
    // Of the twelve names just GamePad3 is registered, and it was added at index 3.
    EXPECT_EQ(capture.GetControlCount(3), 3);
    Run(capture, 0, {0.0f, 1.0f, 0.0f});
    EXPECT_EQ(capture.GetCapturedControl(), "A");
    capture.Stop();
    // Stop drops the control counts taken at Start, while Clear below also empties the names and
    // the captured result.
    EXPECT_EQ(capture.GetControlCount(3), 0);
    EXPECT_FALSE(capture.IsCapturing());
    capture.Clear();
    EXPECT_EQ(capture.GetSourceCount(), 0u);
    EXPECT_EQ(capture.GetSourceName(0), "");
    EXPECT_FALSE(capture.HasCaptured());
    EXPECT_EQ(capture.GetCapturedValue(), 0.0f);
}
} // namespace
